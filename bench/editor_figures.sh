#!/bin/sh
# Editor figures for a 1,000,000-cue SubRip file: open (read and first paint),
# last line and back, typing. Builds in Release under build-editor-figures.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-editor-figures}
data=${DATA:-$build/data}
cues=${CUES:-1000000}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMELOX_BENCH=OFF -DMELOX_TESTS=OFF >/dev/null
ninja -C "$build" melox-editor-figures >/dev/null
mkdir -p "$data"
label=$(python3 -c "import sys; c=int(sys.argv[1]); print('%dm' % (c//1000000) if c % 1000000 == 0 else '%dk' % (c//1000) if c % 1000 == 0 else c)" "$cues")
file="$data/cues_$label.srt"
[ -f "$file" ] || python3 "$root/bench/gen_subtitles.py" "$data" --cues "$cues" --formats srt >/dev/null
QT_QPA_PLATFORM=offscreen "$build/src/ui/melox-editor-figures" "$file"
