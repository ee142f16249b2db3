#!/usr/bin/env bash
# Sets up the machine, builds the Release editor (and the mapora tool beside it) and starts it.
#   scripts/run-editor.sh              the product: the system's MIDI ports, in build/release
#   scripts/run-editor.sh --simulated  a simulated Zelvix plugged in as "Tarvik Zelvix MIDI",
#                                      in build/simulated; every message it receives is logged to
#                                      zelvix-simulated-wire.log in the temporary folder
# Any other arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh

build_dir=build/release
options=()

if [ "${1:-}" = "--simulated" ]; then
  shift
  build_dir=build/simulated
  options+=(-DMAPORA_SIMULATED_DEVICE=ON)
fi

scripts/setup.sh

mapora_configure_and_build "$build_dir" -DCMAKE_BUILD_TYPE=Release -DMAPORA_BUILD_TESTS=OFF "${options[@]}"

exec "$build_dir/bin/Zelvix Mapora" "$@"
