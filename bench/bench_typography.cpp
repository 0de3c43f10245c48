// "Ö" on 100,000 and 1,000,000 lines: mixed texts, one in four of them with
// something to fix, under three seconds on a million lines; and texts that each
// need several fixes (every line re-examined four to six times, a deleted
// coloured-font line among them) under five seconds. Both should grow
// linearly with the lines. The documents are built in memory before the clock
// starts; only the command is timed, by the processor time of the thread
// ("wall_ms" gives the clock time beside it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/bench_session.h"
#include "bench/stopwatch.h"
#include "cleanup/typography.h"
#include "edit/session.h"

namespace {

using melox::bench::Stopwatch;

// Film dialogue: two of the eight need one fix each.
constexpr const char16_t* kMixed[] = {
    u"Ez egy hosszabb sor, amelyet|senki sem akar elfelezni.",
    u"- Gyere ide!|- Megyek már...",
    u"Miért ?",
    u"<i>Nem tudom, mit mondjak.</i>",
    u"Mr. Smith a szomszédban lakik.",
    u"Várj...mi történt?",
    u"Igen, persze. Holnap reggel.",
    u"Köszönöm szépen, jó éjszakát!",
};

// Every line several fixes, over several passes; one in eight is deleted.
constexpr const char16_t* kFaulty[] = {
    u"Mr Smith ?|Nem tudom .",
    u"\u201CSzia\u201D -- mondta mindíg.",
    u"<i> Várj ..</i>|<i>Nem..tudom</i>",
    u"Tényleg!. És ,..",
    u"<font color=red>x</font>",
    u"mr. Jones ... és Ms Brown\u2026",
    u"Útálom|,ezt a dolgot...mi ?",
    u"Ez|a kutya nagyon szép !",
};

template <size_t N>
void typography(benchmark::State& state, const char16_t* const (&texts)[N]) {
    const auto lines = static_cast<size_t>(state.range(0));
    double wallMs = 0;
    for (auto _ : state) {
        auto b = melox::bench::buildSession(lines, melox::bench::cycling(texts));
        const Stopwatch watch;
        melox::cleanup::fixTypography(b->s);
        wallMs += watch.stop(state);
        state.counters["undo_steps"] = static_cast<double>(b->s.doc.changeCount());
        state.counters["list_lines"] = static_cast<double>(b->s.readErrors.size());
        state.counters["lines_left"] = static_cast<double>(b->s.doc.lineCount());
    }
    state.counters["wall_ms"] = wallMs / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(typography, mixed, kMixed)->Apply(melox::bench::tenthAndMillion);
BENCHMARK_CAPTURE(typography, everyLineFaulty, kFaulty)->Apply(melox::bench::tenthAndMillion);

}  // namespace

BENCHMARK_MAIN();
