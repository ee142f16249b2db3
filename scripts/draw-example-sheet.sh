#!/usr/bin/env bash
# Draws docs/mackie-sheet.png, the example sheet the README shows: `mapora sheet` of the Mackie
# factory map at scale 2 (1240 x 1754). At scale 1 the names and messages are 7 pixels high and
# blur into each other: an OCR reader made out none of the sheet's texts there, even enlarged.
# The PNG is kept in the repository; run this again when the sheet's drawing or texts change.
#   scripts/draw-example-sheet.sh [BUILD_DIR]   (default build/release, the editor's Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh

build_dir=${1:-build/release}

# A build folder that is already configured keeps its own options; a new one is configured as
# scripts/run-editor.sh configures build/release.
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  mapora_configure "$build_dir" -DCMAKE_BUILD_TYPE=Release -DMAPORA_BUILD_TESTS=OFF
fi
mapora_build "$build_dir" --target mapora

mkdir -p docs
"$build_dir/bin/mapora" sheet --protocol mackie --scale 2 --output docs/mackie-sheet.png
