#!/usr/bin/env bash
# Draws the two images the editor embeds: the maker's logo (312 x 100) and the product's title
# artwork (860 x 80). Our own artwork, drawn with ImageMagick and the DejaVu fonts (both from
# scripts/setup.sh). The PNGs are kept in the repository; run this again after changing it.
# Both are drawn at twice the size the panel shows them at 100 %, so that they stay crisp at the
# editor's largest zoom; the panel scales them down to the screen's pixels.
set -euo pipefail
cd "$(dirname "$0")"

convert=/usr/bin/convert
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
plain=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
# No time stamps or other metadata: the same script gives the same bytes.
same_bytes=(-depth 8 -strip -define png:exclude-chunks=date,time -define png:color-type=6)

# The logo: a dark badge with an orange disc holding a white T, and the maker's name.
"$convert" -size 312x100 xc:none \
  -fill '#1d2633' -draw 'roundrectangle 0,0 311,99 20,20' \
  -fill '#f28c28' -draw 'circle 50,50 50,12' \
  -fill white -font "$bold" -pointsize 52 -gravity NorthWest -annotate +32+16 'T' \
  -fill white -font "$bold" -pointsize 42 -annotate +104+22 'TARVIK' \
  -fill '#f28c28' -draw 'rectangle 104,76 293,81' \
  "${same_bytes[@]}" TarvikLogo.png

# The title: the product's name in dark grey and orange between two thin rules, on nothing.
"$convert" -size 860x80 xc:none \
  -fill '#3a3a3a' -draw 'rectangle 0,38 81,43' -draw 'rectangle 778,38 859,43' \
  -font "$bold" -pointsize 56 -gravity Center \
  -fill '#2b2b2b' -annotate -124+0 'ZELVIX' \
  -fill '#e07b14' -annotate +156+0 'MAPORA' \
  "${same_bytes[@]}" zvx.png

identify TarvikLogo.png zvx.png
