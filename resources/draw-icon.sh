#!/usr/bin/env bash
# Draws the program's icon for desktop menus: a dark Zelvix-like panel with two knobs, a row of
# buttons and an orange fader cap. Writes icon/zelvix-mapora.svg (installed as the scalable icon)
# and renders it to PNGs at the usual hicolor sizes with ImageMagick (from scripts/setup.sh).
# The files are kept in the repository; run this again after changing it.
set -euo pipefail
cd "$(dirname "$0")/icon"

cat > zelvix-mapora.svg <<'SVG'
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <rect x="12" y="12" width="232" height="232" rx="40" ry="40" fill="#1d2633"/>
  <rect x="12" y="12" width="232" height="232" rx="40" ry="40" fill="none" stroke="#f28c28" stroke-width="6"/>
  <circle cx="70" cy="78" r="30" fill="#3b4a5e"/>
  <circle cx="70" cy="78" r="22" fill="#536479"/>
  <rect x="66" y="50" width="8" height="26" rx="4" ry="4" fill="#f28c28"/>
  <circle cx="140" cy="78" r="30" fill="#3b4a5e"/>
  <circle cx="140" cy="78" r="22" fill="#536479"/>
  <rect x="114" y="74" width="26" height="8" rx="4" ry="4" fill="#f28c28"/>
  <rect x="40" y="140" width="38" height="26" rx="6" ry="6" fill="#536479"/>
  <rect x="86" y="140" width="38" height="26" rx="6" ry="6" fill="#f28c28"/>
  <rect x="132" y="140" width="38" height="26" rx="6" ry="6" fill="#536479"/>
  <rect x="40" y="180" width="38" height="26" rx="6" ry="6" fill="#536479"/>
  <rect x="86" y="180" width="38" height="26" rx="6" ry="6" fill="#536479"/>
  <rect x="132" y="180" width="38" height="26" rx="6" ry="6" fill="#536479"/>
  <rect x="200" y="44" width="12" height="168" rx="6" ry="6" fill="#0d1117"/>
  <rect x="186" y="98" width="40" height="26" rx="5" ry="5" fill="#f28c28"/>
  <rect x="186" y="109" width="40" height="4" fill="#1d2633"/>
</svg>
SVG

# No time stamps or other metadata: the same script gives the same bytes.
same_bytes=(-depth 8 -strip -define png:exclude-chunks=date,time -define png:color-type=6)
for size in 16 32 48 64 128 256; do
  /usr/bin/convert -background none -density 384 zelvix-mapora.svg -resize "${size}x${size}" \
    "${same_bytes[@]}" "zelvix-mapora-$size.png"
done
identify zelvix-mapora-*.png
