#!/usr/bin/env bash
# Cross-builds the Windows program on this Debian machine with MinGW-w64, Release, statically
# linked: build/windows/bin/Zelvix Mapora.exe and build/windows/bin/mapora.exe, needing only
# Windows' own DLLs, and their installer build/windows/package/ZelvixMapora-VERSION-setup.exe
# (NSIS). Installs what it needs (idempotent). Debian has no MinGW builds of libpng, libjpeg,
# expat and libsodium, so they are built here from Debian's own source packages.
#   scripts/build-windows.sh            the program, its tests and tools, the installer
#   scripts/build-windows.sh --test     also runs the tests under Wine (and Xvfb when needed),
#                                       and installs and uninstalls the installer silently there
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

# MinGW-w64 with the posix thread model, Wine to run what it builds, zlib for MinGW, dpkg-dev to
# unpack source packages, the autotools for libsodium's, NSIS for the installer.
scripts/setup.sh g++-mingw-w64-x86-64-posix wine libz-mingw-w64-dev dpkg-dev autoconf automake libtool nsis

deps=$top/build/windows-deps
prefix=$deps/prefix
toolchain=$top/cmake/MinGWToolchain.cmake
export MAPORA_WINDOWS_PREFIX=$prefix

# Source packages come through an apt set-up of this script's own, so that the machine's
# package sources stay as they are.
fetch_source() {   # package
  local apt=$deps/apt
  if [ ! -f "$apt/apt.conf" ]; then
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
    echo "deb-src http://deb.debian.org/debian bookworm main" > "$apt/sources.list"
    cat > "$apt/apt.conf" <<EOF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
APT::Sandbox::User "root";
EOF
    APT_CONFIG=$apt/apt.conf apt-get update -q > /dev/null
  fi
  mkdir -p "$deps/src"
  (cd "$deps/src" && APT_CONFIG=$apt/apt.conf apt-get source -q "$1" > /dev/null 2>&1)
}

source_dir() {   # glob under deps/src
  find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$1" | head -n 1
}

build_dependency() {   # name, source glob, cmake options...
  local name=$1 glob=$2
  shift 2
  [ -f "$prefix/.built-$name" ] && return 0
  [ -n "$(source_dir "$glob")" ] || fetch_source "$name"
  local src
  src=$(source_dir "$glob")
  # Some packages keep the library one folder down (expat/expat).
  [ -f "$src/CMakeLists.txt" ] || src=$(dirname "$(find "$src" -mindepth 2 -maxdepth 2 -name CMakeLists.txt | head -n 1)")
  cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" > /dev/null
  # Debian's patches to expat test "#if XML_DTD == 1", as its own (autotools) build defines it;
  # expat's CMake configuration defines it empty.
  [ -f "$deps/build/$name/expat_config.h" ] && sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$deps/build/$name/expat_config.h"
  cmake --build "$deps/build/$name" > /dev/null
  cmake --install "$deps/build/$name" > /dev/null
  touch "$prefix/.built-$name"
}

# libsodium's source package builds with autotools only; its own configure cross-compiles it.
# Debian's source has no configure script: the package's build makes it with autoreconf, as here
# (the source's autogen.sh would also download files).
build_autotools_dependency() {   # name, source glob, configure options...
  local name=$1 glob=$2
  shift 2
  [ -f "$prefix/.built-$name" ] && return 0
  [ -n "$(source_dir "$glob")" ] || fetch_source "$name"
  local src build=$deps/build/$name
  src=$(source_dir "$glob")
  [ -x "$src/configure" ] || (cd "$src" && autoreconf -fi > /dev/null 2>&1)
  rm -rf "$build"
  mkdir -p "$build"
  (cd "$build" && "$src/configure" --host=x86_64-w64-mingw32 --disable-shared --enable-static \
                     --prefix="$prefix" "$@" > /dev/null \
     && make -j "$(nproc)" > /dev/null && make install > /dev/null)
  touch "$prefix/.built-$name"
}

mkdir -p "$prefix"
build_autotools_dependency libsodium 'libsodium-*'
build_dependency libjpeg-turbo 'libjpeg-turbo-*' -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
build_dependency libpng1.6 'libpng1.6-*' -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
                 -DZLIB_USE_STATIC_LIBS=ON
build_dependency expat 'expat-*' -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
                 -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF
if [ ! -f "$prefix/.built-googletest" ]; then
  cmake -S /usr/src/googletest -B "$deps/build/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF > /dev/null
  cmake --build "$deps/build/googletest" > /dev/null
  cmake --install "$deps/build/googletest" > /dev/null
  touch "$prefix/.built-googletest"
fi

# JUCE's MinGW image code includes libjpeg's internal header, and needs the `boolean` typedef
# inside its own namespace even when rpcndr.h has been seen (whose boolean is the same type):
# the Windows jconfig.h skips it then.
jpeg_src=$(source_dir 'libjpeg-turbo-*')
cp "$jpeg_src/jpegint.h" "$prefix/include/"
perl -0pi -e 's/#ifndef __RPCNDR_H__[^\n]*\n(typedef unsigned char boolean;)\n#endif/$1/' "$prefix/include/jconfig.h"

# Test discovery runs the Windows test programs under Wine while building: a Wine set-up of the
# build's own, quiet, without the .NET and HTML installers.
export WINEPREFIX=${WINEPREFIX:-$top/build/windows-wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winealsa.drv="
# Made once, before any test program starts: programs started at once in a prefix that does not
# exist yet each set it up, and one of them may then hang on its way out.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot --init > /dev/null 2>&1 || true
  wineserver -w
fi

mapora_configure_and_build build/windows -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DMAPORA_WINDOWS_PREFIX="$prefix" \
      -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 \
      -Dexpat_DIR="$prefix/lib/cmake/expat-$(ls "$prefix/lib/cmake" | sed -n 's/^expat-//p' | head -n 1)" \
      -DGTest_DIR="$prefix/lib/cmake/GTest"
(cd build/windows && cpack -B package > /dev/null)
installer=build/windows/package/ZelvixMapora-$(mapora_build_version build/windows)-setup.exe
echo "installer: $installer"

if [ "$run_tests" -eq 1 ]; then
  # Wine's server and the services it starts outlive the program that started them and keep its
  # standard error open: ctest would count that first test as running until the last Wine program
  # had ended, near its time limit. Started first, with no output to hold, they serve every test
  # and are ended after the last. A server left from an earlier run is ended first: its desktop
  # may be on an X display that has gone, and the test that started the next one would hold it.
  tests_under_one_wine_server='wineserver -k > /dev/null 2>&1; wineserver -w
    wineserver -p > /dev/null 2>&1; wine wineboot > /dev/null 2>&1; status=0
    ctest --test-dir build/windows --output-on-failure -j 2 --timeout 600 || status=$?
    wineserver -k; exit $status'
  run=(bash -c "$tests_under_one_wine_server")
  if [ -z "${DISPLAY:-}" ]; then
    # -noreset: a test program connecting just as the last one leaves would meet the server's reset.
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "${run[@]}"
  else
    "${run[@]}"
  fi
  tests/package/check_windows_installer.sh "$top/$installer"
fi
