#!/usr/bin/env bash
# The pictures of `mapora render` and `mapora sheet` read back by an OCR reader (tesseract):
#   1. the surface of each factory map and of two edited user maps, at the default layer 1, lower
#      knob bank and jog mode 0: its size, the panel grey at its four corners, and the editor's
#      text of every visible control, on its button or on its caption;
#   2. the sheets of the Mackie and the User Define (HUI) maps: the texts of the 40 channel
#      buttons, the 16 knob turns and pushes, the jog wheel and the jog keys.
# The texts expected are those `mapora show` prints, the editor's own text of each control.
# OCR is not exact: blanks are dropped and O/0 and l/1/I count as one before texts are compared,
# each text must be read once for each time it is drawn, and every miss is printed with what the
# reader made of the picture.
#   picture_ocr_test.sh MAPORA WORK_FOLDER
set -euo pipefail
mapora=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work"

# One thread: on a machine whose cores are busy, tesseract's own threads only wait for each other.
export OMP_THREAD_LIMIT=1

fail() { echo "FAIL: $*" >&2; exit 1; }

# At scale 2 the captions' small text is misread now and then ("A(L)" for "A(1)"); at 4 the
# reader splits or extends some of them ("CC17/"); at 3 it reads them all.
render_scale=3
# On the sheet the reader takes a "#" in the bold 9.5-point texts for "H" or "A" now and then at
# every scale: at 2 it missed 14 of the Mackie sheet's 61 texts, at 3 (enlarged twice) 2, at 4
# as many. Nine in ten must be read, and each miss is printed.
sheet_scale=3
sheet_min_percent=90

# What the surface shows at layer 1, lower bank, jog mode 0. On buttons: channel 1-8, the fader
# and its touch, transport, side buttons, Enter, and the jog wheel 85 on both narrow jog buttons
# ("CC60" under Mackie, narrowed to fit 45 pixels, once on each). On captions: the knobs 77-80
# over their pushes 63-66, the main knob 76 over its push 62, and Record 47.
surface_button_ids="1 2 3 4 5 6 7 8 87 86 45 46 48 49 50 51 52 53 55 56 57 58 59 60 67 85 85"
surface_caption_ids="77 78 79 80 63 64 65 66 76 62 47"
sheet_ids="$(seq -s ' ' 1 40) 77 78 79 80 81 82 83 84 63 64 65 66 72 73 74 75 85 68 69 70 71"

button_fill='srgb(41,41,57)'
panel_grey='srgb(238,238,238)'

# expected_texts IDS MAP_ARGUMENT...: "ID<tab>TEXT" for each of IDS with a text, in the order
# given, as `mapora show` prints them.
expected_texts() {
  local ids=$1
  shift
  "$mapora" show "$@" 2> /dev/null | awk -F'\t' -v ids="$ids" '
    NR > 2 { text[$1] = $8 }
    END {
      n = split(ids, list, " ")
      for (i = 1; i <= n; ++i) {
        t = text[list[i]]
        gsub(/^[ \t]+|[ \t]+$/, "", t)
        if (t != "") print list[i] "\t" t
      }
    }'
}

# pixel IMAGE X Y: the colour there, as "R,G,B".
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# check_frame IMAGE WIDTH HEIGHT R,G,B: the picture's size and the colour of its four corners.
check_frame() {
  local image=$1 width=$2 height=$3 colour=$4 size corner
  size=$(identify -format '%wx%h' "$image")
  [ "$size" = "${width}x${height}" ] || fail "$image is $size, not ${width}x${height}"
  for corner in "0 0" "$((width - 1)) 0" "0 $((height - 1))" "$((width - 1)) $((height - 1))"; do
    # shellcheck disable=SC2086
    [ "$(pixel "$image" $corner)" = "$colour" ] \
      || fail "$image at ($corner) is $(pixel "$image" $corner), not $colour"
  done
}

# button_boxes IMAGE: "WxH+X+Y" of each area of the buttons' fill (the inside of every dark
# button; the greyed ones have another fill and no text to check).
button_boxes() {
  convert "$1" -fuzz 6% -fill black -opaque "$button_fill" -fill white +opaque black -negate \
    -define connected-components:verbose=true -define connected-components:area-threshold=400 \
    -connected-components 8 null: \
    | awk '$NF ~ /255,255,255/ { print $2 }'
}

tiles_per_row=6

# words_by_tile TSV TILE_WIDTH TILE_HEIGHT: the words tesseract found, joined into one text per
# tile of the tiled image (by the middle of each word): "T<tile><tab>TEXT" for each tile with any.
words_by_tile() {
  awk -F'\t' -v w="$2" -v h="$3" -v across="$tiles_per_row" '
    NR > 1 && $1 == 5 && $12 !~ /^[ \t]*$/ {
      t = int(($8 + $10 / 2) / h) * across + int(($7 + $9 / 2) / w)
      text[t] = text[t] $12
      if (t > last) last = t
    }
    END { for (t = 0; t <= last; ++t) if (t in text) print "T" t "\t" text[t] }' "$1"
}

# words_by_line TSV: each line tesseract found as one text, "L<n><tab>TEXT".
words_by_line() {
  awk -F'\t' '
    NR > 1 && $1 == 5 && $12 !~ /^[ \t]*$/ {
      key = $3 " " $4 " " $5
      if (!(key in text)) order[++n] = key
      text[key] = text[key] $12
    }
    END { for (i = 1; i <= n; ++i) print "L" i "\t" text[order[i]] }' "$1"
}

# read_surface IMAGE PREFIX: writes PREFIX.buttons (each button's text as the reader's two ways
# of finding text read it) and PREFIX.captions (one text per caption line). The reader takes dark
# text on a light ground: each button's inside is cut out without its outline, inverted, its
# fill washed out to white and the whole enlarged, and the buttons are laid out in tiles of one
# size; for the captions the buttons are painted over with the panel grey and their lighter
# outlines washed out.
read_surface() {
  local image=$1 prefix=$2 box w h x y psm
  local crops=() paint="" tile_w=0 tile_h=0 inset=$((2 * render_scale))
  while read -r box; do
    IFS='x+' read -r w h x y <<< "$box"
    paint+="rectangle $x,$y $((x + w - 1)),$((y + h - 1)) "
    crops+=( \( -clone 0 -crop "$((w - 2 * inset))x$((h - 2 * inset))+$((x + inset))+$((y + inset))" +repage -resize 150% \) )
    tile_w=$(( w > tile_w ? w : tile_w ))
    tile_h=$(( h > tile_h ? h : tile_h ))
  done < <(button_boxes "$image")
  [ -n "$paint" ] || fail "$image shows no buttons"
  tile_w=$((tile_w * 3 / 2 + 40))
  tile_h=$((tile_h * 3 / 2 + 40))

  # In rows of six tiles: one column of them would pass ImageMagick's height limit.
  convert "$image" -colorspace gray -negate -level 0,75% "${crops[@]}" -delete 0 \
    -background white -gravity center -extent "${tile_w}x${tile_h}" miff:- \
    | montage - -tile "${tiles_per_row}x" -geometry +0+0 -background white "$prefix-buttons.png"
  # A uniform block (6) reads single lines best, sparse text (11) the texts wrapped on two lines.
  for psm in 6 11; do
    tesseract "$prefix-buttons.png" "$prefix-buttons-$psm" --psm "$psm" tsv > /dev/null 2>&1
    words_by_tile "$prefix-buttons-$psm.tsv" "$tile_w" "$tile_h"
  done > "$prefix.buttons"

  convert "$image" -fill "$panel_grey" -draw "$paint" -colorspace gray -level 0,55% "$prefix-captions.png"
  tesseract "$prefix-captions.png" "$prefix-captions" --psm 11 tsv > /dev/null 2>&1
  words_by_line "$prefix-captions.tsv" > "$prefix.captions"
}

# read_sheet IMAGE PREFIX: writes PREFIX.lines, one text per line the reader found on the page.
# Only the editor's texts are in full ink: the names and messages, in the quieter grey, and the
# cells' rules are washed out, which leaves the reader a sixth of the text and halves its misses.
read_sheet() {
  convert "$1" -colorspace gray -resize 200% -level 10%,30% "$2-texts.png"
  tesseract "$2-texts.png" "$2" --psm 11 tsv > /dev/null 2>&1
  words_by_line "$2.tsv" > "$2.lines"
}

# compare WHAT EXPECTED READ MIN_PERCENT: each expected text ("ID<tab>TEXT") must be one text
# read ("SLOT<tab>TEXT", a slot being one button, caption or line, which may have been read more
# than once), each slot counting once. A text that JUCE cut short with an ellipsis to fit its
# button ("Tou..." for "Touch.1"; two letters at least), as the editor shows it, counts as read
# and is named. Prints the share read and each miss with the unmatched text read nearest to it;
# fails when less than MIN_PERCENT of the texts were read.
compare() {
  awk -F'\t' -v what="$1" -v min="$4" '
    function norm(s) { s = toupper(s); gsub(/[ \t]/, "", s); gsub(/O/, "0", s); gsub(/[LI]/, "1", s); return s }
    function distance(a, b,    i, j, la, lb, d, cost) {
      la = length(a); lb = length(b)
      for (i = 0; i <= la; ++i) d[i, 0] = i
      for (j = 0; j <= lb; ++j) d[0, j] = j
      for (i = 1; i <= la; ++i)
        for (j = 1; j <= lb; ++j) {
          cost = substr(a, i, 1) != substr(b, j, 1)
          d[i, j] = d[i - 1, j - 1] + cost
          if (d[i - 1, j] + 1 < d[i, j]) d[i, j] = d[i - 1, j] + 1
          if (d[i, j - 1] + 1 < d[i, j]) d[i, j] = d[i, j - 1] + 1
        }
      return d[la, lb]
    }
    # The text of the unmatched slot closest to `text`: what the reader made of it, most likely.
    function nearest(text,    i, best, bestSlot, dd) {
      best = 1e9
      for (i = 1; i <= ns; ++i)
        if (!used[slots[i]] && (dd = distance(norm(text), norm(first[slots[i]]))) < best) { best = dd; bestSlot = slots[i] }
      return bestSlot == "" ? "" : shown[bestSlot]
    }
    FNR == NR {
      if (!($1 in shown)) { slots[++ns] = $1; shown[$1] = first[$1] = $2 } else shown[$1] = shown[$1] " | " $2
      has[$1, norm($2)] = 1
      cut = norm($2)
      if (sub(/(\.\.\.|…)$/, "", cut) && length(cut) >= 2) cuts[$1] = cut
      next
    }
    { ids[++ne] = $1; texts[ne] = $2 }
    END {
      for (e = 1; e <= ne; ++e)
        for (i = 1; i <= ns && !done[e]; ++i)
          if (!used[slots[i]] && has[slots[i], norm(texts[e])]) { used[slots[i]] = done[e] = 1; ++found }
      for (e = 1; e <= ne; ++e)
        for (i = 1; i <= ns && !done[e]; ++i)
          if (!used[slots[i]] && (slots[i] in cuts) && index(norm(texts[e]), cuts[slots[i]]) == 1) {
            used[slots[i]] = done[e] = 1; ++found
            shortened = shortened sprintf("  cut short by JUCE: control %s \"%s\" shows \"%s\"\n", ids[e], texts[e], shown[slots[i]])
          }
      printf "%s: %d of %d texts read\n%s", what, found, ne, shortened
      for (e = 1; e <= ne; ++e)
        if (!done[e]) {
          printf "  missed control %s: \"%s\", nearest text read: \"%s\"\n", ids[e], texts[e], nearest(texts[e])
          ++missed
        }

      exit found * 100 < min * ne
    }' "$3" "$2"
}

# check_surface NAME MAP_ARGUMENT...: renders the map and checks its picture.
check_surface() {
  local name=$1
  shift
  local image="$work/render-$name.png" status=0
  "$mapora" render "$@" --scale "$render_scale" --output "$image" > /dev/null 2>&1 \
    || fail "mapora render $* failed"
  check_frame "$image" $((701 * render_scale)) $((500 * render_scale)) 238,238,238
  read_surface "$image" "$work/render-$name"
  expected_texts "$surface_button_ids" "$@" > "$work/render-$name.expected-buttons"
  expected_texts "$surface_caption_ids" "$@" > "$work/render-$name.expected-captions"
  compare "render $name, buttons" "$work/render-$name.expected-buttons" "$work/render-$name.buttons" 100 \
    || status=1
  compare "render $name, captions" "$work/render-$name.expected-captions" "$work/render-$name.captions" 100 \
    || status=1
  return "$status"
}

# check_sheet NAME MAP_ARGUMENT...: draws the map's sheet and checks it.
check_sheet() {
  local name=$1
  shift
  local image="$work/sheet-$name.png"
  "$mapora" sheet "$@" --scale "$sheet_scale" --output "$image" > /dev/null 2>&1 \
    || fail "mapora sheet $* failed"
  check_frame "$image" $((620 * sheet_scale)) $((877 * sheet_scale)) 255,255,255
  read_sheet "$image" "$work/sheet-$name"
  expected_texts "$sheet_ids" "$@" > "$work/sheet-$name.expected"
  compare "sheet $name" "$work/sheet-$name.expected" "$work/sheet-$name.lines" "$sheet_min_percent"
}

# in_background CHECK...: runs a check beside the others, two at a time (the machine's cores),
# its output and its status kept in files of its own, numbered in the order the checks start.
checks=0
in_background() {
  checks=$((checks + 1))
  while [ "$(jobs -rp | wc -l)" -ge 2 ]; do wait -n || true; done
  local out="$work/check-$checks"
  ( status=0; ( "$@" ) || status=1; echo "$status" > "$out.status" ) > "$out.log" 2>&1 &
}

"$mapora" edit --protocol usrdef-mcp --control 1 --number 40 --output "$work/user-mcp.mapora" > /dev/null 2>&1 \
  || fail "mapora edit of a User Define (MCP) map failed"
"$mapora" edit --protocol usrdef-hui --control 2 --number 30 --output "$work/user-hui.mapora" > /dev/null 2>&1 \
  || fail "mapora edit of a User Define (HUI) map failed"
[ "$(expected_texts 1 "$work/user-mcp.mapora")" != "$(expected_texts 1 --protocol usrdef-mcp)" ] \
  || fail "the edit changed nothing the surface shows"

in_background check_sheet mackie --protocol mackie
in_background check_sheet usrdef-hui --protocol usrdef-hui
for protocol in mackie logic pro-tools usrdef-mcp usrdef-hui; do
  in_background check_surface "$protocol" --protocol "$protocol"
done
in_background check_surface user-mcp "$work/user-mcp.mapora"
in_background check_surface user-hui "$work/user-hui.mapora"
wait

failures=0
for ((i = 1; i <= checks; ++i)); do
  cat "$work/check-$i.log"
  [ "$(cat "$work/check-$i.status")" = 0 ] || failures=$((failures + 1))
done
[ "$failures" -eq 0 ] || fail "$failures of the $checks pictures missed texts (pictures and readings in $work)"
echo "ok: every visible text of 7 surfaces and at least $sheet_min_percent% of the checked texts of 2 sheets were read back"
