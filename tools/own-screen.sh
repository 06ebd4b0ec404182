#!/usr/bin/env bash
# Runs a command on a virtual screen of its own and exits with its code.
# Tests that open windows run under this, so several of them can run side by
# side without one's keys, pointer moves or screenshots reaching another.
# Usage: tools/own-screen.sh program [arguments...]
set -u
. "$(dirname "$0")/xvfb.sh"
start_xvfb || exit 1
"$@"
