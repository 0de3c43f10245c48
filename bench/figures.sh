#!/usr/bin/env bash
# The speed and memory figures we hold Melox to, side by side in one run:
#   - melox-cli convert of 100,000 UTF-8 cues to SubRip and to Advanced
#     SubStation Alpha, against ffmpeg on the same file;
#   - 1,000,000 UTF-8 cues to SubRip against a getline line copy of the file,
#     with the peak memory of each;
#   - the Windows-1250 SubRip and the MicroDVD file of the same size;
#   - the editor opening the 1,000,000-cue file (read and grid filled).
# Builds a Release tree, generates the files with bench/gen_subtitles.py once,
# and takes the best wall time of RUNS runs (3) of each process.
#
#   bench/figures.sh [BUILD_DIR]     (default: build-figures)
#
# Environment: RUNS, MELOX_BENCH_DATA (where the ~400 MB of files go,
# default BUILD_DIR/data).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-figures}"
data="${MELOX_BENCH_DATA:-$build/data}"
runs="${RUNS:-3}"

need=()
command -v ffmpeg >/dev/null || need+=(ffmpeg)
[[ -x /usr/bin/time ]] || need+=(time)
if ((${#need[@]})); then
    echo "installing ${need[*]} ..." >&2
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${need[@]}" >/dev/null
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMELOX_TESTS=OFF \
      -DMELOX_BENCH=ON -DMELOX_SANITIZE=OFF -DMELOX_BENCH_DATA="$data" >/dev/null
ninja -C "$build" melox-cli melox_line_copy melox-editor-figures >/dev/null
cli="$build/src/cli/melox-cli"
copy="$build/bench/melox_line_copy"

# The files are deterministic: made once, again only when the generator changed.
stamp="$data/.figures.sha"
want="$(sha1sum "$root/bench/gen_subtitles.py" | cut -d' ' -f1)"
if [[ ! -f "$stamp" || "$(cat "$stamp")" != "$want" ]]; then
    mkdir -p "$data"
    python3 "$root/bench/gen_subtitles.py" "$data" --cues 100000 1000000 --formats srt \
        --encoding utf-8 >/dev/null
    python3 "$root/bench/gen_subtitles.py" "$data" --cues 1000000 >/dev/null
    echo "$want" >"$stamp"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Best wall seconds of $runs runs, and the peak resident kilobytes of that run.
measure() {
    local best="" mem=""
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
            echo "failed: $*" >&2
            head -5 "$work/err" >&2
            exit 1
        }
        local wall kb
        wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,p,":"); s=0;
               for(i=1;i<=n;i++) s=s*60+p[i]; print s}' "$work/time")
        kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
        if [[ -z "$best" ]] || awk "BEGIN{exit !($wall < $best)}"; then
            best=$wall
            mem=$kb
        fi
    done
    echo "$best $mem"
}

size() { stat -c %s "$1"; }
ratio() { awk "BEGIN{ if ($2 > 0) printf \"%.1f\", $1/$2; else print \"inf\" }"; }
# label seconds kilobytes input-file
row() {
    printf '  %-36s %8.3f s %8.1f MB  %5.2fx input\n' "$1" "$2" \
        "$(awk "BEGIN{print $3/1024}")" "$(awk "BEGIN{print $3*1024/$(size "$4")}")"
}
verdict() { awk "BEGIN{ print ($1) ? \"met\" : \"NOT met\" }"; }

k100="$data/cues_100k_utf8.srt"
m1="$data/cues_1m_utf8.srt"
m1cp="$data/cues_1m.srt"
m1sub="$data/cues_1m.sub"

echo "machine: $(nproc) cpus, $(uname -m), load average $(cut -d' ' -f1-3 /proc/loadavg);" \
     "best of $runs runs"

echo
echo "100,000 cues, UTF-8 SubRip ($(awk "BEGIN{printf \"%.1f\", $(size "$k100")/1e6}") MB):"
read -r msrt_s msrt_kb < <(measure "$cli" convert "$k100" -o "$work/m.srt")
read -r fsrt_s fsrt_kb < <(measure ffmpeg -v error -y -i "$k100" -f srt "$work/f.srt")
read -r mass_s mass_kb < <(measure "$cli" convert "$k100" -o "$work/m.ass")
read -r fass_s fass_kb < <(measure ffmpeg -v error -y -i "$k100" -f ass "$work/f.ass")
row "melox-cli .srt -> .srt" "$msrt_s" "$msrt_kb" "$k100"
row "ffmpeg    .srt -> .srt" "$fsrt_s" "$fsrt_kb" "$k100"
row "melox-cli .srt -> .ass" "$mass_s" "$mass_kb" "$k100"
row "ffmpeg    .srt -> .ass" "$fass_s" "$fass_kb" "$k100"

echo
echo "1,000,000 cues ($(awk "BEGIN{printf \"%.1f\", $(size "$m1")/1e6}") MB UTF-8):"
read -r copy_s copy_kb < <(measure "$copy" "$m1" "$work/copy.srt")
read -r m1_s m1_kb < <(measure "$cli" convert "$m1" -o "$work/m1.srt")
read -r cp_s cp_kb < <(measure "$cli" convert "$m1cp" -o "$work/m1cp.srt")
read -r sub_s sub_kb < <(measure "$cli" convert "$m1sub" -o "$work/m1.sub")
row "getline line copy" "$copy_s" "$copy_kb" "$m1"
row "melox-cli UTF-8 .srt -> .srt" "$m1_s" "$m1_kb" "$m1"
row "melox-cli Windows-1250 .srt -> .srt" "$cp_s" "$cp_kb" "$m1cp"
row "melox-cli MicroDVD .sub -> .sub" "$sub_s" "$sub_kb" "$m1sub"

echo
echo "the editor opening the 1,000,000-cue UTF-8 file:"
QT_QPA_PLATFORM=offscreen /usr/bin/time -v -o "$work/time" \
    "$build/src/ui/melox-editor-figures" "$m1" >"$work/editor" 2>"$work/err" || {
    echo "failed: melox-editor-figures" >&2
    head -5 "$work/err" >&2
    exit 1
}
sed -n 's/^/  /; /open total\|open (read/p' "$work/editor"
ed_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
ed_ms=$(awk '/open total/ {print $3}' "$work/editor")
printf '  %-36s %8.1f MB  %5.2fx the file\n' "peak memory (the whole run)" \
    "$(awk "BEGIN{print $ed_kb/1024}")" "$(awk "BEGIN{print $ed_kb*1024/$(size "$m1")}")"

r_srt=$(ratio "$fsrt_s" "$msrt_s")
r_ass=$(ratio "$fass_s" "$mass_s")
r_copy=$(ratio "$m1_s" "$copy_s")
r_mem=$(awk "BEGIN{printf \"%.2f\", $m1_kb*1024/$(size "$m1")}")
r_ed=$(awk "BEGIN{printf \"%.2f\", $ed_kb*1024/$(size "$m1")}")
echo
echo "targets:"
printf '  %-52s %8s  %s\n' \
    "ffmpeg / melox, 100k .srt -> .srt (>= 20x)" "${r_srt}x" "$(verdict "$r_srt >= 20")" \
    "ffmpeg / melox, 100k .srt -> .ass (>= 20x)" "${r_ass}x" "$(verdict "$r_ass >= 20")" \
    "melox / line copy, 1M .srt -> .srt (<= 3x)" "${r_copy}x" "$(verdict "$r_copy <= 3")" \
    "peak memory / input, 1M .srt -> .srt (<= 1.5x)" "${r_mem}x" "$(verdict "$r_mem <= 1.5")" \
    "Windows-1250 / UTF-8, 1M (<= 1x)" "$(ratio "$cp_s" "$m1_s")x" \
    "$(verdict "$cp_s <= $m1_s")" \
    "MicroDVD / UTF-8 SubRip, 1M (<= 1x)" "$(ratio "$sub_s" "$m1_s")x" \
    "$(verdict "$sub_s <= $m1_s")" \
    "editor: open and grid filled, 1M (< 1000 ms)" "${ed_ms} ms" "$(verdict "$ed_ms < 1000")" \
    "editor: peak memory / file, 1M (<= 2x)" "${r_ed}x" "$(verdict "$r_ed <= 2")"
