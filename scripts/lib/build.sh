# Sourced by the scripts under scripts/: the one way they configure and build a build folder.
# Every build shares ccache, with paths taken relative to the source tree so that builds in
# other folders (and other checkouts) hit the same entries.

mapora_source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export CCACHE_BASEDIR="$mapora_source_dir" CCACHE_SLOPPINESS=time_macros

# mapora_configure BUILD_DIR [CMAKE_OPTION...]: a Ninja build of the source tree in BUILD_DIR.
mapora_configure() {
  local build_dir=$1
  shift
  cmake -S "$mapora_source_dir" -B "$build_dir" -G Ninja "$@"
}

# mapora_build BUILD_DIR [CMAKE_BUILD_OPTION...]: builds everything, or what the options name
# (--target T...).
mapora_build() {
  local build_dir=$1
  shift
  cmake --build "$build_dir" "$@"
}

# mapora_configure_and_build BUILD_DIR [CMAKE_OPTION...]: both of the above, building everything.
mapora_configure_and_build() {
  mapora_configure "$@"
  mapora_build "$1"
}

# mapora_build_version BUILD_DIR: the project's version, as the configured build folder holds it.
mapora_build_version() {
  local file=$1/version.txt
  [ -f "$file" ] || { echo "no $file: configure $1 first" >&2; return 1; }
  cat "$file"
}
