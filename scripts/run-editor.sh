#!/usr/bin/env bash
# Sets up the machine, builds the Release editor (and the mapora tool beside it in
# build/release/bin) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

export CCACHE_BASEDIR="$PWD" CCACHE_SLOPPINESS=time_macros
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAPORA_BUILD_TESTS=OFF
cmake --build build/release

exec "build/release/bin/Zelvix Mapora" "$@"
