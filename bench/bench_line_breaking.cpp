// "Agresszív sortörés" on 100,000 and 1,000,000 lines where half the lines
// are split into two or three subtitles (the document grows by some 60%),
// one in eight joined and one in eight broken in place: under three seconds
// on a million lines and linear in the lines. The documents are built in
// memory before the clock starts; only the command is timed, by the
// processor time of the thread ("wall_ms" gives the clock time beside it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/bench_session.h"
#include "bench/stopwatch.h"
#include "cleanup/line_breaking.h"
#include "edit/session.h"

namespace {

using melox::bench::Stopwatch;

// With the limit of 37, what each text becomes.
constexpr const char16_t* kTexts[] = {
    // one row of 82: two subtitles, the first part broken in two rows
    u"Nem tudom, mit mondjak neked erről a dologról, de azt hiszem, most igazad van nekem.",
    // a long second row: two subtitles
    u"Rendben.|Ez egy nagyon hosszú második sor, ami nem fér el.",
    // three short rows: one row
    u"Igen.|Nem.|Talán.",
    // a long middle row: three subtitles
    u"Első sor|ez a második nagyon hosszú sor, ami nem fér el|vége",
    // fits
    u"Rövid sor|második sor",
    // one row of 50: broken after its comma
    u"Ez egy hosszabb sor lenne, amit a program megtör.",
    // a long first row: two subtitles
    u"Ez az első sor most túl hosszú ahhoz, hogy elférjen|Jó|Igen",
    // fits
    u"Gyere ide!",
};

void breakLines(benchmark::State& state) {
    const auto lines = static_cast<size_t>(state.range(0));
    double wallMs = 0;
    for (auto _ : state) {
        // Three seconds a line, so that every split is allowed; a million
        // lines stay within 24 hours only by wrapping round.
        auto b = melox::bench::buildSession(lines, melox::bench::cycling(kTexts),
                                            {.step = 3'000, .shown = 2'900, .wrap = 25'000});
        const Stopwatch watch;
        melox::cleanup::breakLinesAggressively(b->s);
        wallMs += watch.stop(state);
        state.counters["lines_after"] = static_cast<double>(b->s.doc.lineCount());
        state.counters["undo_steps"] = static_cast<double>(b->s.doc.changeCount());
        state.counters["list_lines"] = static_cast<double>(b->s.readErrors.size());
    }
    state.counters["wall_ms"] = wallMs / static_cast<double>(state.iterations());
}

BENCHMARK(breakLines)->Apply(melox::bench::tenthAndMillion);

}  // namespace

BENCHMARK_MAIN();
