#!/usr/bin/env bash
# Checks the Debian package against the build it was made from:
#   - its files are exactly what `cmake --install` installs, and that is exactly the two programs,
#     the desktop entry, the mapping files' MIME type, the icons and the copyright notice and
#     changelog;
#   - its control fields, with the libraries dpkg-shlibdeps found among its dependencies;
#   - lintian reports no errors (its warnings are printed);
#   - unpacked into a scratch root, every library the programs link resolves, the `mapora` inside
#     runs, the editor opens its window (tests/app/app_window_test.sh, on a display of its own),
#     and the desktop entry validates and names the installed program and icon;
#   - with the MIME and desktop databases built inside the scratch root (as the package's triggers
#     build them on a real system, which this check leaves alone), xdg-mime sees a map that the
#     unpacked mapora wrote as application/x-zelvix-mapora, by its extension and, without one, by
#     its content, and names the editor's desktop entry as the type's default application.
# Usage: check_deb.sh BUILD_DIR PACKAGE.deb
set -euo pipefail

build=$1
deb=$2
# The version the build was configured with; the editor's window test reads it too.
MAPORA_VERSION=$(cat "$build/version.txt")
export MAPORA_VERSION
work=$(mktemp -d "${TMPDIR:-/tmp}/mapora-package-check.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

files_under() {   # root: every file and link below it, relative, sorted
  (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
}

# What `cmake --install` installs, staged as the package's prefix.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr --strip > "$work/install.log"
files_under "$work/stage" > "$work/installed.txt"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort > "$work/packaged.txt"
if diff -u "$work/installed.txt" "$work/packaged.txt"; then
  pass "the package holds exactly what cmake --install installs ($(wc -l < "$work/installed.txt") files)"
else
  fail "the package's files differ from what cmake --install installs"
fi

expected=(usr/bin/mapora usr/bin/zelvix-mapora
          usr/share/applications/zelvix-mapora.desktop
          usr/share/doc/zelvix-mapora/changelog.gz
          usr/share/doc/zelvix-mapora/copyright
          usr/share/mime/packages/zelvix-mapora.xml
          usr/share/icons/hicolor/scalable/apps/zelvix-mapora.svg)
for size in 16 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/zelvix-mapora.png")
done
printf '%s\n' "${expected[@]}" | LC_ALL=C sort > "$work/expected.txt"
if diff -u "$work/expected.txt" "$work/installed.txt"; then
  pass "installed: the two programs, the desktop entry, the MIME type, the icons, the copyright notice and changelog, nothing else"
else
  fail "cmake --install installs something other than the programs, the desktop entry, the MIME type, the icons, notice and changelog"
fi

# Control fields. The version is the one the build was configured with.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(basename "$deb")" = "zelvix-mapora_${MAPORA_VERSION}_amd64.deb" ] || fail "package file name $(basename "$deb")"
[ "$(field Package)" = "zelvix-mapora" ] && [ "$(field Version)" = "$MAPORA_VERSION" ] && [ "$(field Architecture)" = "amd64" ] \
  && pass "Package zelvix-mapora, Version $MAPORA_VERSION, Architecture amd64" || fail "package name, version or architecture"
changelog_version=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/zelvix-mapora/changelog.gz | gzip -dc \
                    | sed -n '1s/^zelvix-mapora (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$MAPORA_VERSION" ] && pass "the changelog's newest entry is $MAPORA_VERSION" \
  || fail "the changelog's newest entry is '$changelog_version'"
depends=$(field Depends)
echo "Depends: $depends"
depends_names=$(tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/ .*//')
for library in libc6 libstdc++6 libasound2 libfreetype6 libcurl3-gnutls libexpat1 libx11-6; do
  grep -qxF "$library" <<< "$depends_names" || fail "Depends lacks $library"
done

# lintian: errors fail, warnings are shown.
lintian --info "$deb" > "$work/lintian.txt" 2>&1 || true
grep -E '^[EW]: ' "$work/lintian.txt" | sed 's/^/  lintian /' || true
if grep -q '^E: ' "$work/lintian.txt"; then
  fail "lintian reports errors"
else
  pass "lintian reports no errors"
fi

# The package unpacked into a scratch root, as dpkg would install it.
dpkg -x "$deb" "$work/root"
for program in mapora zelvix-mapora; do
  binary="$work/root/usr/bin/$program"
  file "$binary" | grep -q ', stripped' || fail "$program is not stripped"
  if ldd "$binary" | grep -q 'not found'; then
    fail "$program links a library that is not there: $(ldd "$binary" | grep 'not found')"
  fi
done

stream_lines=$("$work/root/usr/bin/mapora" stream --protocol mackie 2>/dev/null | wc -l)
[ "$stream_lines" -eq 526 ] && pass "the unpacked mapora runs: 526 messages for the mackie factory map" \
  || fail "the unpacked mapora printed $stream_lines lines for stream --protocol mackie"
"$work/root/usr/bin/mapora" --help | grep -q '^usage: mapora' || fail "the unpacked mapora --help"

# The unpacked editor, stripped and renamed, is the program: its window, one instance, Escape.
if bash "$(dirname "$0")/../app/app_window_test.sh" "$work/root/usr/bin/zelvix-mapora"; then
  pass "the unpacked editor opens its window and quits on Escape"
else
  fail "the unpacked editor"
fi

desktop="$work/root/usr/share/applications/zelvix-mapora.desktop"
if desktop-file-validate "$desktop"; then
  pass "the desktop entry validates"
else
  fail "desktop-file-validate refuses the desktop entry"
fi
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$work/root/usr/bin/$exec_name" ] || fail "the desktop entry starts $exec_name, which the package does not install"
[ -f "$work/root/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] \
  || fail "the desktop entry's icon $icon_name is not in the package"

# The mapping files' type, seen as a desktop sees it. The databases are built inside the scratch
# root, and xdg-mime runs with nothing of the user's or the desktop's around it (no display, no
# desktop session: its generic path, which reads them through mimetype and mimeinfo.cache).
mime_type=application/x-zelvix-mapora
share="$work/root/usr/share"
in_scratch_desktop() {
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
      XDG_CONFIG_HOME="$work/home/config" XDG_CONFIG_DIRS="$work/home/config-dirs" \
      XDG_DATA_DIRS="$share:/usr/share" "$@"
}
mkdir -p "$work/home" "$work/maps"
grep -qxF "MimeType=$mime_type;" "$desktop" && grep -qxF 'Exec=zelvix-mapora %F' "$desktop" \
  && pass "the desktop entry opens files of $mime_type with zelvix-mapora %F" \
  || fail "the desktop entry lacks MimeType=$mime_type; or Exec=zelvix-mapora %F"
grep -qF "<icon name=\"$icon_name\"/>" "$share/mime/packages/zelvix-mapora.xml" \
  || fail "the MIME type's icon is not the desktop entry's $icon_name"
if in_scratch_desktop update-mime-database "$share/mime" > "$work/mime.log" 2>&1 && [ ! -s "$work/mime.log" ] \
   && in_scratch_desktop update-desktop-database "$share/applications" > "$work/desktop.log" 2>&1 \
   && [ ! -s "$work/desktop.log" ]; then
  pass "update-mime-database and update-desktop-database take the package's files without a word"
else
  fail "the MIME or desktop database: $(cat "$work/mime.log" "$work/desktop.log")"
fi

# A map as the program writes it, under several names, and an XML file that is no map.
"$work/root/usr/bin/mapora" edit --protocol usrdef-hui --control 1 --number 1 --output "$work/maps/hui.mapora" \
  > /dev/null || fail "the unpacked mapora could not write a map"
cp "$work/maps/hui.mapora" "$work/maps/hui map"
cp "$work/maps/hui.mapora" "$work/maps/hui.xml"
printf '<?xml version="1.0" encoding="UTF-8"?>\n<mapping version="2"/>\n' > "$work/maps/mapping"
# name | the type expected | why
filetype_cases=(
  "hui.mapora|$mime_type|a map by its extension"
  "hui map|$mime_type|a map without an extension, by its content"
  "mapping|application/xml|XML whose root element only starts like a map's"
  "hui.xml|application/xml|a name decides before content, as for every XML format"
)
for case in "${filetype_cases[@]}"; do
  IFS='|' read -r name expected why <<< "$case"
  got=$(in_scratch_desktop xdg-mime query filetype "$work/maps/$name" 2>&1)
  [ "$got" = "$expected" ] && pass "xdg-mime: '$name' is $expected ($why)" \
    || fail "xdg-mime: '$name' is '$got', not $expected ($why)"
done
default=$(in_scratch_desktop xdg-mime query default "$mime_type" 2>&1)
[ "$default" = "zelvix-mapora.desktop" ] \
  && pass "xdg-mime: the default application for $mime_type is zelvix-mapora.desktop" \
  || fail "xdg-mime: the default application for $mime_type is '$default'"

if [ "$failures" -gt 0 ]; then
  echo "$failures package check(s) failed"
  exit 1
fi
echo "package checks passed"
