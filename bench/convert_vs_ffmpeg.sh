#!/usr/bin/env bash
# melox-cli convert against ffmpeg on the same 100,000-cue SubRip file:
# .srt -> .srt and .srt -> .ass, with a plain line copy as the floor.
# Prints wall times (best of RUNS), ratios and peak memory (/usr/bin/time -v).
#
#   bench/convert_vs_ffmpeg.sh [MELOX_CLI] [CUES]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cli="${1:-$here/../build/src/cli/melox-cli}"
cues="${2:-100000}"
runs="${RUNS:-3}"

[[ -x "$cli" ]] || { echo "melox-cli not found at $cli (pass its path)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is needed (apt-get install time)" >&2; exit 2; }
if ! command -v ffmpeg >/dev/null; then
    echo "installing ffmpeg ..." >&2
    sudo_cmd=(); [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq && "${sudo_cmd[@]}" apt-get install -y -qq ffmpeg >/dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [[ -f "$here/gen_subtitles.py" ]]; then
    python3 "$here/gen_subtitles.py" "$work" --cues "$cues" --formats srt >/dev/null
    input="$(ls "$work"/cues_*.srt)"
else
    input="$work/input.srt"
    python3 - "$input" "$cues" <<'PY'
import sys
path, n = sys.argv[1], int(sys.argv[2])
with open(path, "wb") as f:
    for i in range(n):
        s, e = i * 3000 + 500, i * 3000 + 2500
        t = lambda ms: "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)
        f.write(("%d\r\n%s --> %s\r\nÁrvíztűrő tükörfúrógép %d.\r\nMásodik sor\r\n\r\n"
                 % (i + 1, t(s), t(e), i)).encode("cp1250"))
PY
fi
bytes=$(stat -c %s "$input")

# best wall seconds and its peak resident kilobytes over $runs runs
measure() {
    local best="" mem=""
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
            echo "failed: $*" >&2; head -5 "$work/err" >&2; exit 1; }
        local wall kb
        wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,p,":"); s=0; for(i=1;i<=n;i++) s=s*60+p[i]; print s}' "$work/time")
        kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
        if [[ -z "$best" ]] || awk "BEGIN{exit !($wall < $best)}"; then best=$wall; mem=$kb; fi
    done
    echo "$best $mem"
}

row() {  # label seconds kb
    printf '%-28s %8.3f s %9.1f MB  (%.2f x input)\n' "$1" "$2" "$(awk "BEGIN{print $3/1024}")" \
        "$(awk "BEGIN{print $3*1024/$bytes}")"
}
ratio() { awk "BEGIN{ if ($2 > 0) printf \"%.1f\", $1/$2; else print \"inf\" }"; }

echo "input: $cues cues, $bytes bytes ($(basename "$input")); best of $runs runs"
read -r copy_s copy_kb < <(measure sed -n "w $work/copy.srt" "$input")
read -r msrt_s msrt_kb < <(measure "$cli" convert "$input" -o "$work/melox.srt")
read -r fsrt_s fsrt_kb < <(measure ffmpeg -v error -y -sub_charenc cp1250 -i "$input" -f srt "$work/ffmpeg.srt")
read -r mass_s mass_kb < <(measure "$cli" convert "$input" -o "$work/melox.ass")
read -r fass_s fass_kb < <(measure ffmpeg -v error -y -sub_charenc cp1250 -i "$input" -f ass "$work/ffmpeg.ass")

row "line copy (sed)" "$copy_s" "$copy_kb"
row "melox-cli .srt -> .srt" "$msrt_s" "$msrt_kb"
row "ffmpeg    .srt -> .srt" "$fsrt_s" "$fsrt_kb"
row "melox-cli .srt -> .ass" "$mass_s" "$mass_kb"
row "ffmpeg    .srt -> .ass" "$fass_s" "$fass_kb"
echo "ffmpeg / melox   srt: $(ratio "$fsrt_s" "$msrt_s")x   ass: $(ratio "$fass_s" "$mass_s")x   (target >= 20x)"
echo "melox / copy     srt: $(ratio "$msrt_s" "$copy_s")x   ass: $(ratio "$mass_s" "$copy_s")x   (target <= 3x)"
echo "melox peak / input srt: $(awk "BEGIN{printf \"%.2f\", $msrt_kb*1024/$bytes}")x   ass: $(awk "BEGIN{printf \"%.2f\", $mass_kb*1024/$bytes}")x   (target < 3x)"
