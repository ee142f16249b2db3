#!/usr/bin/env bash
# Builds the Debian package of the program: the Release build in build/release (the one
# scripts/run-editor.sh makes), then build/package/zelvix-mapora_VERSION_amd64.deb with CPack.
# Installs what it needs (idempotent).
#   scripts/package.sh          the package
#   scripts/package.sh --test   also checks it (tests/package/check_deb.sh): its files, lintian,
#                               the programs unpacked into a scratch root, the desktop entry and
#                               the mapping files' type
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh
top=$PWD

run_tests=0
for arg in "$@"; do
  case "$arg" in
    --test) run_tests=1 ;;
    *) echo "unknown option: $arg" >&2; exit 2 ;;
  esac
done

# CPack's Debian generator asks dpkg-shlibdeps (dpkg-dev) for the dependencies; the checks use
# lintian and desktop-file-validate, and see the mapping files' type and the editor that opens them
# as a desktop would (xdg-mime, which reads the MIME database through mimetype from
# libfile-mimeinfo-perl, and the databases that shared-mime-info and desktop-file-utils build).
# The start-up benchmark watches the window's drawing through X DAMAGE (libxdamage-dev).
scripts/setup.sh dpkg-dev file lintian desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl \
                 libxdamage-dev

build=build/release
out=build/package
mapora_configure_and_build "$build" -DCMAKE_BUILD_TYPE=Release -DMAPORA_BUILD_TESTS=OFF -DMAPORA_SIMULATED_DEVICE=OFF \
                           -DMAPORA_BUILD_BENCHMARKS=ON

# A package from an earlier run must not pass for this one.
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$top/$out"
rm -rf "$out/_CPack_Packages"
deb=$out/zelvix-mapora_$(mapora_build_version "$build")_amd64.deb
[ -f "$deb" ] || { echo "CPack made no $deb" >&2; exit 1; }
echo "Package: $deb"

if [ "$run_tests" -eq 1 ]; then
  bash tests/package/check_deb.sh "$build" "$deb"
  # The benchmarks are built only here, in the optimised build where their figures mean
  # something; each runs once, at its smallest size, so that none of them rots unseen.
  bash tests/package/smoke_benchmarks.sh "$build/bench"
fi
