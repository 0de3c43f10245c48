// The overlap check on 100,000 and 1,000,000 lines, in repair mode with the
// half-second lengthening and in check-only mode: a million lines should take
// under two seconds and the time grow linearly with the lines. A day holds a
// million lines only 86 ms apart, so the documents are that dense: starts
// every 86 ms with lengths of 60, 400, 70 and 30 ms in turn, which gives
// lengthened lines, starts pushed behind them, overlaps and inverted lines
// on nearly every line, each with its change-list entry. The documents are
// built in memory before the clock starts; only the check is timed, by the
// processor time of the thread; "wall_ms" gives the clock time beside it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/stopwatch.h"
#include "cli/recording_interaction.h"
#include "edit/session.h"
#include "timing/overlap.h"

namespace {

using melox::bench::Stopwatch;

struct Built {
    melox::RecordingInteraction ui;
    melox::Session s{ui};
};

std::unique_ptr<Built> build(size_t lines) {
    auto b = std::make_unique<Built>();
    melox::Document& doc = b->s.doc;
    doc.reserve(lines);
    char time[64];
    const auto stamp = [&](size_t t) {
        std::snprintf(time, sizeof time, "%02zu:%02zu:%02zu,%03zu", t / 3'600'000, t / 60'000 % 60,
                      t / 1000 % 60, t % 1000);
        return melox::ascii(time);
    };
    constexpr size_t kLengths[] = {60, 400, 70, 30};
    {
        melox::NoUndoScope unlogged(doc);
        melox::BulkScope bulk(doc);
        for (size_t i = 0; i < lines; ++i) {
            const size_t ms = i * 86;
            doc.append();
            doc.write(melox::Field::Start, stamp(ms));
            doc.write(melox::Field::End, stamp(ms + kLengths[i % 4]));
            doc.storeText(u"Rövid sor|második sor");
        }
    }
    doc.clearUndoLog();
    b->s.editor.applyMode(melox::DocumentMode::Time);
    b->s.editor.rememberedMode = melox::DocumentMode::Time;
    return b;
}

template <bool Repair>
void checking(benchmark::State& state) {
    const auto lines = static_cast<size_t>(state.range(0));
    double wallMs = 0;
    melox::OverlapCounts counts;
    for (auto _ : state) {
        auto b = build(lines);
        melox::OverlapCheck check;
        check.options = {.repair = Repair, .stats = true, .half = Repair};
        const Stopwatch watch;
        counts = check.run(b->s).counts;
        wallMs += watch.stop(state);
        state.counters["list_rows"] = static_cast<double>(b->s.readErrors.size());
    }
    state.counters["wall_ms"] = wallMs / static_cast<double>(state.iterations());
    state.counters["problems"] = static_cast<double>(counts.problems);
    state.counters["early"] = static_cast<double>(counts.earlyStarts);
    state.counters["half_changes"] = static_cast<double>(counts.halfChanges);
}

BENCHMARK(checking<true>)->Name("overlapRepairHalf")->Apply(melox::bench::tenthAndMillion);
BENCHMARK(checking<false>)->Name("overlapCheckOnly")->Apply(melox::bench::tenthAndMillion);

}  // namespace

BENCHMARK_MAIN();
