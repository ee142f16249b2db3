#!/usr/bin/env bash
# Makes the program's starter maps: each map in resources/library/ID.mapora, their catalogue
# resources/library/catalogue.xml, and each map's sheet in docs/library/ID.png. Every map is made
# by the program's own commands (`mapora edit` and `mapora fill`, the editor's list choices and
# Fill series), starting from a protocol's factory map, so a map holds only what the editor itself
# can make. The outputs are kept in the repository; run this again after changing a map here, and
# the tests (tests/core/StarterMapsTests.cpp) check that each map still does what its entry says.
#   resources/draw-library.sh [BUILD_DIR]   (default build/test, the tests' Debug build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh

build_dir=${1:-build/test}

# The tool is brought up to date first: the maps must be what today's editor makes.
[ -f "$build_dir/CMakeCache.txt" ] || { echo "no build in $build_dir: run scripts/test.sh first" >&2; exit 1; }
mapora_build "$build_dir" --target mapora

mapora=$build_dir/bin/mapora
library=resources/library
pictures=docs/library
mkdir -p "$library" "$pictures"

# The map being made, which every step below edits in place, and the ids of all maps made.
map=
ids=()

# start ID PROTOCOL CONTROL OPTION POS: the protocol's factory map, with a first list choice,
# saved as the library's file ID.mapora (`edit --protocol` always makes the file afresh).
start() {
  map=$library/$1.mapora
  ids+=("$1")
  "$mapora" edit --protocol "$2" --control "$3" "$4" "$5" --output "$map"
}

# choose CONTROL OPTION POS: one choice in one of the control's three lists, as the editor's.
choose() {
  "$mapora" edit "$map" --control "$1" "$2" "$3"
}

# series CONTROLS FIRST TYPE CHANNEL: the first control of CONTROLS gets the type (note or cc,
# as the Message Type list names them) and the MIDI channel, then Fill series gives them all that
# type and channel and the numbers FIRST, FIRST+1, ... in the order CONTROLS names them.
series() {
  local first_control=${1%%[-,]*}
  choose "$first_control" --type "$3"
  choose "$first_control" --channel "$4"
  "$mapora" fill "$map" --controls "$1" --number "$2"
}

# Every control its own message: a note of each button's and jog key's own id, the knobs and the
# jog wheel on controllers MIDI leaves undefined, the fader's pitch bend; all on channel 1.
start learn-every-control usrdef-mcp 87 --type pitchbend
choose 87 --channel 1
series 1-75 1 note 1
series 86 86 note 1
series 76-85 102 cc 1

# General MIDI percussion, 35 (Acoustic Bass Drum) to 74 (Long Guiro) in key order, on the 40
# channel buttons; General MIDI puts percussion on channel 10.
start gm-drums usrdef-mcp 1 --type note
series 1-40 35 note 10

# The channel buttons play the same eight notes on every layer, each layer on its own channel; the
# knobs and the fader send controllers on channel 1. The main knob comes last in its series, so
# the eight knobs keep their factory controllers 16-23 and no two knobs share one.
start layer-channels usrdef-mcp 1 --type note
for layer in 1 2 3 4 5; do
  first=$(( 8 * (layer - 1) + 1 ))
  series "$first-$(( first + 7 ))" 60 note "$layer"
done
series 77-84,76 16 cc 1
series 87 7 cc 1

# HUI strip switches: layer 1 Mute.1-8, layer 2 Solo.1-8, layer 3 Rec.1-8, layer 4 Sel.1-8. Each
# strip k has six functions from 6k-5 on: Touch, Mute, Solo, Mon, Sel, Rec.
start hui-strips usrdef-hui 1 --number 2
layer=1
for offset in 2 3 6 5; do        # Mute, Solo, Rec, Sel
  for strip in 1 2 3 4 5 6 7 8; do
    choose $(( 8 * (layer - 1) + strip )) --number $(( 6 * (strip - 1) + offset ))
  done
  layer=$(( layer + 1 ))
done

# The catalogue: one element per map, every field an attribute, the file's size in bytes and
# the SHA-256 of its exact bytes.
xml_text() {
  sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g' <<< "$1"
}

# entry ID TITLE DESCRIPTION USES: the map's catalogue element; its protocol is the file's own.
entry() {
  local file=$library/$1.mapora
  local protocol size sha256
  protocol=$(sed -n 's/^<map mode="\([a-z-]*\)".*/\1/p' "$file")
  size=$(stat -c %s "$file")
  sha256=$(sha256sum "$file" | cut -d ' ' -f 1)
  printf '  <map id="%s" title="%s"\n       protocol="%s" description="%s"\n' \
    "$1" "$(xml_text "$2")" "$protocol" "$(xml_text "$3")"
  printf '       uses="%s" author="Tarvik" version="1.0"\n       file="%s.mapora" size="%s" sha256="%s"/>\n' \
    "$(xml_text "$4")" "$1" "$size" "$sha256"
}

{
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<mapLibrary version="1">'
  entry learn-every-control "Every control its own message" \
    "All 87 controls send different messages on MIDI channel 1, for a DAW's MIDI learn: each button and jog key a note of its own control number (1-75, 86), the nine knobs and the jog wheel controllers 102-111, which MIDI leaves undefined, and the fader pitch bend." \
    "midi learn any daw every control distinct channel 1"
  entry gm-drums "General MIDI drums on the channel buttons" \
    "The 40 channel buttons send the General MIDI percussion notes 35-74 on MIDI channel 10, in key order from Acoustic Bass Drum on layer 1 to Long Guiro on layer 5; Bass Drum 1, Acoustic Snare and Closed Hi-Hat are on layer 1. Every other control keeps its factory User Define (MCP) message." \
    "drums percussion general midi gm channel 10 pads notes"
  entry layer-channels "One MIDI channel per layer" \
    "The eight channel buttons send notes 60-67 on MIDI channel 1 in layer 1, channel 2 in layer 2, up to channel 5 in layer 5, so the layer picks the channel. The nine knobs send controllers 16-24 and the fader controller 7 instead of pitch bend, on channel 1; every other control keeps its factory User Define (MCP) message." \
    "layers channels notes controllers cc knobs fader"
  entry hui-strips "HUI strip switches on the channel buttons" \
    "For a DAW that takes a HUI control surface: the channel buttons of layers 1-4 hold the strip switches of strips 1-8, the HUI functions Mute.1-8 on layer 1, Solo.1-8 on layer 2, Rec.1-8 on layer 3 and Sel.1-8 on layer 4. Layer 5 and every other control keep their factory User Define (HUI) functions." \
    "hui mute solo record select strips mixing"
  echo '</mapLibrary>'
} > "$library/catalogue.xml"

# Each map's sheet at the default scale, as Export Picture saves it.
for id in "${ids[@]}"; do
  "$mapora" sheet "$library/$id.mapora" --output "$pictures/$id.png"
done
