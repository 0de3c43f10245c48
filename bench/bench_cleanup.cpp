// The clean-up sweeps on 100,000 and 1,000,000 lines: each should stay under
// two seconds on a million lines and grow linearly with the lines; "ŰST"
// deleting every other line of a million (500,000 deletes) under a second.
// The documents are built in memory before the clock starts, with a text for
// every command to find something in; only the command is timed, by the
// processor time of the thread ("wall_ms" gives the clock time beside it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/bench_session.h"
#include "bench/stopwatch.h"
#include "cleanup/halving.h"
#include "cleanup/small_fixers.h"
#include "edit/session.h"

namespace {

using melox::bench::Stopwatch;

// One text in eight is one each command changes.
constexpr const char16_t* kTexts[] = {
    u"Ez egy hosszabb sor, amelyet a program elfelez",
    u"Gyere|ide!",
    u"-Igen.",
    u"l'm here, l know",
    u"Igen.Nem,jó",
    u"Mi ? Jó !",
    u"Árvíztűrő TÜKÖRFÚRÓGÉP",
    u"Rövid sor|második sor",
};

// `empties`: every other line has no text, for "ŰST".
void sweep(benchmark::State& state, melox::Outcome (*command)(melox::Session&), bool empties) {
    const auto lines = static_cast<size_t>(state.range(0));
    double wallMs = 0;
    for (auto _ : state) {
        auto b = melox::bench::buildSession(lines, [empties](size_t i) {
            return melox::TextView(empties && i % 2 == 0 ? u"" : kTexts[i % 8]);
        });
        const Stopwatch watch;
        command(b->s);
        wallMs += watch.stop(state);
        state.counters["undo_steps"] = static_cast<double>(b->s.doc.changeCount());
        state.counters["list_lines"] = static_cast<double>(b->s.readErrors.size());
    }
    state.counters["wall_ms"] = wallMs / static_cast<double>(state.iterations());
}

#define MELOX_SWEEP(name, command, empties)          \
    BENCHMARK_CAPTURE(sweep, name, command, empties) \
        ->Arg(100'000)                               \
        ->Arg(1'000'000)                             \
        ->UseManualTime()                            \
        ->Iterations(2)                              \
        ->Unit(benchmark::kMillisecond)

MELOX_SWEEP(F, melox::cleanup::halveRows, false);
MELOX_SWEEP(oh, melox::cleanup::joinRows, false);
MELOX_SWEEP(dashes, melox::cleanup::fixDashes, false);
MELOX_SWEEP(englishI, melox::cleanup::fixEnglishI, false);
MELOX_SWEEP(spaceAfter, melox::cleanup::spaceAfterPunctuation, false);
MELOX_SWEEP(spaceBefore, melox::cleanup::removeSpaceBeforePunctuation, false);
MELOX_SWEEP(emptyLinesNone, melox::cleanup::deleteEmptyLines, false);
MELOX_SWEEP(emptyLinesHalf, melox::cleanup::deleteEmptyLines, true);
MELOX_SWEEP(accents, melox::cleanup::removeAccents, false);
MELOX_SWEEP(smallLetters, melox::cleanup::toSmallLetters, false);

}  // namespace

BENCHMARK_MAIN();
