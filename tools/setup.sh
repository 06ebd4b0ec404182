#!/usr/bin/env bash
# Installs, from Debian's archive, whatever the build, the run and the tests
# need and this machine lacks. Safe to run again: it installs nothing twice.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libepoxy-dev libassimp-dev libstb-dev libfmt-dev libfreetype-dev fonts-dejavu-core
  # The collision world and its bodies.
  libbullet-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xfonts-base xdotool x11-utils imagemagick mesa-utils libgl1-mesa-dri
  sox libsox-fmt-base
  tesseract-ocr tesseract-ocr-eng tesseract-ocr-deu
  libdw-dev
  # The developer host's recordings: their checksums.
  zlib1g-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
