#!/usr/bin/env bash
# Draws the two images the editor embeds: the maker's logo (156 x 50) and the product's title
# artwork (430 x 40). Our own artwork, drawn with ImageMagick and the DejaVu fonts (both from
# scripts/setup.sh). The PNGs are kept in the repository; run this again after changing it.
set -euo pipefail
cd "$(dirname "$0")"

convert=/usr/bin/convert
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
plain=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
# No time stamps or other metadata: the same script gives the same bytes.
same_bytes=(-depth 8 -strip -define png:exclude-chunks=date,time -define png:color-type=6)

# The logo: a dark badge with an orange disc holding a white T, and the maker's name.
"$convert" -size 156x50 xc:none \
  -fill '#1d2633' -draw 'roundrectangle 0,0 155,49 10,10' \
  -fill '#f28c28' -draw 'circle 25,25 25,6' \
  -fill white -font "$bold" -pointsize 26 -gravity NorthWest -annotate +16+8 'T' \
  -fill white -font "$bold" -pointsize 21 -annotate +52+11 'TARVIK' \
  -fill '#f28c28' -draw 'rectangle 52,38 146,40' \
  "${same_bytes[@]}" TarvikLogo.png

# The title: the product's name in dark grey and orange between two thin rules, on nothing.
"$convert" -size 430x40 xc:none \
  -fill '#3a3a3a' -draw 'rectangle 0,19 40,21' -draw 'rectangle 389,19 429,21' \
  -font "$bold" -pointsize 28 -gravity Center \
  -fill '#2b2b2b' -annotate -62+0 'ZELVIX' \
  -fill '#e07b14' -annotate +78+0 'MAPORA' \
  "${same_bytes[@]}" zvx.png

identify TarvikLogo.png zvx.png
