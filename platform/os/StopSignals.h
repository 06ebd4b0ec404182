// Requests from outside to end the host: SIGTERM (a supervisor, `timeout`),
// SIGINT (Ctrl-C) and SIGHUP (the terminal went away). Each only records the
// request; the frame loop ends at its next turn as after a close request. The
// one place that cannot wait for the loop is the modal error box: a request
// ends the box's process at once, so the fatal error's exit goes on.
#pragma once

namespace StopSignals {

// Installs the handlers; later calls do nothing. Call it before anything of
// the process's own must be cleaned up (temporary files), since until then
// these signals end the process outright.
void Catch();

// The first stop signal received, 0 when none has come.
int Received();

// The exit code of a run that a stop signal ended: 128 + the signal, as a
// shell reports a process the signal killed; 0 when none has come.
int ExitCode();

// "SIGTERM", "SIGINT" or "SIGHUP"; "another signal" for any other.
const char* Name(int signal);

// While the error box is shown by another process: `group` is that process's
// group, which a stop request kills whole (the box may run in a child of its
// own). A request that came before it is honoured at once. 0 forgets it.
void WatchBox(int group);

}  // namespace StopSignals
