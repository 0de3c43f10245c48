// "N" on 100,000 and 1,000,000 lines: under three seconds on a million and
// linear in the lines, on a mixed subtitle for the hard of hearing (speaker
// names, remarks at the start, end and inside, a critical line, a line that
// goes whole) and on one where every other line is a remark alone (500,000
// deletes in a million). The documents are built before the clock starts;
// only the command is timed, by the processor time of the thread ("wall_ms"
// gives the clock time beside it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/bench_session.h"
#include "bench/stopwatch.h"
#include "cleanup/sound_effects.h"
#include "edit/session.h"

namespace {

using melox::bench::Stopwatch;

// Six texts in eight give the command work, one of them a deletion.
constexpr const char16_t* kMixed[] = {
    u"JOE: Szia, hogy vagy?",
    u"(nevet)",
    u"Szia (nevet) te|Gyere ide!",
    u"Joe: Hello",
    u"- Jó.|- [zene]",
    u"<i>(sóhajt) Igen</i>",
    u"Egy sima sor, semmi dolga",
    u"Rövid sor|második sor",
};

constexpr const char16_t* kHalfRemarks[] = {u"[ajtó csapódik]", u"Egy sima sor, semmi dolga"};

template <size_t N>
void sweep(benchmark::State& state, const char16_t* const (&texts)[N]) {
    const auto lines = static_cast<size_t>(state.range(0));
    double wallMs = 0;
    for (auto _ : state) {
        auto b = melox::bench::buildSession(lines, melox::bench::cycling(texts));
        const Stopwatch watch;
        melox::cleanup::removeSoundEffects(b->s);
        wallMs += watch.stop(state);
        state.counters["lines_left"] = static_cast<double>(b->s.doc.lineCount());
        state.counters["list_lines"] = static_cast<double>(b->s.readErrors.size());
    }
    state.counters["wall_ms"] = wallMs / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(sweep, mixed, kMixed)->Apply(melox::bench::tenthAndMillion);
BENCHMARK_CAPTURE(sweep, halfRemarks, kHalfRemarks)->Apply(melox::bench::tenthAndMillion);

}  // namespace

BENCHMARK_MAIN();
