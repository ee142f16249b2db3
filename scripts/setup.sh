#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the program needs, and the
# packages named as arguments (what the packaging and Windows scripts need besides).
# Idempotent: when everything is present it installs nothing and touches no package list.
#   scripts/setup.sh [PACKAGE...]
set -euo pipefail

packages=(
  # compiler and build
  build-essential cmake ninja-build pkgconf ccache lld
  # JUCE and the libraries its Linux modules link
  juce-modules-source juce-tools
  libasound2-dev libfreetype-dev libcurl4-gnutls-dev
  libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libxrender-dev
  libjpeg-dev libpng-dev zlib1g-dev
  # the XML parser for mapping files and firmware catalogues
  libexpat1-dev
  # Ed25519 signatures of map catalogues, in minisign's format
  libsodium-dev
  # without fonts JUCE draws no text at all
  fonts-dejavu-core fontconfig-config
  # tests: unit framework, headless display, window inspection, test servers, fuzzing
  libgtest-dev xvfb xauth xdotool x11-utils imagemagick python3 openssl
  clang libclang-rt-14-dev
  python3-xlib   # the editor's soak test: close requests and a liveness check through X11
  tesseract-ocr  # the picture tests read the drawn texts back
  minisign       # signatures are checked both ways against the real tool
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
