#!/usr/bin/env bash
# Builds the load benchmarks in Release, generates the subtitle files and prints
# the figures we track for loading: time for 100k and 1M cues, the ratio to a
# plain getline copy of the same file, the growth from 100k to 1M cues, the
# growth of one subtitle whose rows stand between empty lines (1.28 and 2.56 MB),
# and the peak memory of a process that only loads, next to the file's size.
#
#   bench/load_figures.sh [BUILD_DIR]     (default: build-bench)
#
# Environment: MELOX_BENCH_REPS (repetitions, default 3), MELOX_BENCH_DATA
# (where the files go, default BUILD_DIR/bench/data; they are ~350 MB).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
data="${MELOX_BENCH_DATA:-$build/bench/data}"
reps="${MELOX_BENCH_REPS:-3}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DMELOX_UI=OFF -DMELOX_TESTS=OFF -DMELOX_BENCH=ON -DMELOX_SANITIZE=OFF \
      -DMELOX_BENCH_DATA="$data" >/dev/null
ninja -C "$build" melox_bench_load melox_load_once >/dev/null

# The files are deterministic: generate them once, again only when the generator changed.
stamp="$data/.generator.sha"
want="$(sha1sum "$root/bench/gen_subtitles.py" | cut -d' ' -f1)"
if [[ ! -f "$stamp" || "$(cat "$stamp")" != "$want" ]]; then
    python3 "$root/bench/gen_subtitles.py" "$data" --cues 1000 100000 1000000 >/dev/null
    python3 "$root/bench/gen_subtitles.py" "$data" --cues 1000000 --formats srt --encoding utf-8 >/dev/null
    python3 "$root/bench/gen_subtitles.py" "$data" --blank-rows 1250 2500 >/dev/null
    echo "$want" >"$stamp"
fi

json="$build/bench/load_figures.json"
MELOX_BENCH_DATA="$data" "$build/bench/melox_bench_load" \
    --benchmark_filter='(100k|1m|blank_rows)' \
    --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_out="$json" --benchmark_out_format=json >"$build/bench/load_figures.log" 2>&1

# Peak RSS of a process that does nothing but open the file.
mem="$build/bench/load_figures.mem"
: >"$mem"
for f in cues_100k.srt cues_1m.srt cues_1m.sub cues_1m_utf8.srt; do
    [[ -f "$data/$f" ]] || continue
    /usr/bin/time -f "$f %M %e %U %S" -a -o "$mem" "$build/bench/melox_load_once" "$data/$f" >/dev/null
done

python3 - "$json" "$mem" "$data" <<'PY'
import json, os, sys
js, mem, data = sys.argv[1:4]
runs = json.load(open(js))
print("machine: %s, %d cpus, load average %s" % (
    runs["context"].get("host_name", "?"), runs["context"]["num_cpus"],
    " ".join("%.1f" % x for x in runs["context"].get("load_avg", []))))
med = {}
for b in runs["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    name = b["run_name"].replace("/real_time", "")
    med[name] = (b["real_time"] / 1000.0, b["cpu_time"] / 1000.0)  # ms -> s

def get(kind, f):
    return med.get("%s/%s" % (kind, f))

# Wall time is what a user waits for; CPU time is the steadier figure on a busy machine.
print("\n%-18s %9s %9s %10s %10s %8s %8s %8s" % ("median of runs", "load s", "load cpu",
      "getline s", "getl. cpu", "ratio", "cpu rat.", "MB/s"))
for f in ["cues_100k.srt", "cues_1m.srt", "cues_100k.sub", "cues_1m.sub", "cues_1m_utf8.srt"]:
    l, g = get("load", f), get("getline_copy", f)
    if not l or not g:
        continue
    size = os.path.getsize(os.path.join(data, f))
    print("%-18s %9.3f %9.3f %10.3f %10.3f %7.2fx %7.2fx %8.1f" % (
        f, l[0], l[1], g[0], g[1], l[0] / g[0], l[1] / g[1], size / l[0] / 1e6))

print("\ngrowth 100k -> 1M cues (linear is 10x):")
for ext in ["srt", "sub"]:
    a, b = get("load", "cues_100k." + ext), get("load", "cues_1m." + ext)
    if a and b:
        print("  %s: %.1fx wall, %.1fx cpu" % (ext, b[0] / a[0], b[1] / a[1]))

shape = [get("load", "blank_rows_%dk.srt" % kb) for kb in (1250, 2500)]
if all(shape):
    print("\none subtitle with rows between empty lines (linear is 2x):")
    print("  1.28 MB %.3f s, 2.56 MB %.3f s: %.1fx wall, %.1fx cpu" % (
        shape[0][0], shape[1][0], shape[1][0] / shape[0][0], shape[1][1] / shape[0][1]))

print("\npeak memory of loading only (melox_load_once):")
print("  %-20s %10s %10s %8s %8s" % ("file", "file MB", "peak MB", "ratio", "cpu s"))
for line in open(mem):
    parts = line.split()
    if len(parts) != 5:
        continue
    f, kb, wall, user, sys_ = parts
    size = os.path.getsize(os.path.join(data, f))
    peak = int(kb) * 1024
    print("  %-20s %10.1f %10.1f %7.2fx %8.2f" % (f, size / 1e6, peak / 1e6, peak / size,
                                                float(user) + float(sys_)))

print("\ntargets: 1M cues < 0.5 s, <= 3x the getline copy, peak < 3x file size, growth ~10x,"
      " rows between empty lines ~2x")
PY
