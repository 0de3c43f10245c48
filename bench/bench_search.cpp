// Search, replace-all, the letter-limit recount and undo on 100,000 and
// 1,000,000 lines: a quick search that finds nothing under 0.3 s on a
// million lines, a replace-all of a word in every line under 3 s, a recount
// under 0.5 s, and 1,000 undo steps under 0.1 s. The documents are built
// before the clock starts; the stopwatch times only the command.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/bench_session.h"
#include "bench/stopwatch.h"
#include "edit/format_tags.h"
#include "edit/search.h"
#include "edit/session.h"

namespace {

using melox::bench::Stopwatch;
using melox::bench::tenthAndMillion;

constexpr const char16_t* kTexts[] = {
    u"Hová mész, Péter?|Haza megyek.",
    u"Ez egy hosszabb sor, amelyik túl van a határon",
    u"Igen.",
    u"<i>Nem tudom, mit mondjak.</i>",
};

template <class Command>
void timed(benchmark::State& state, Command command) {
    for (auto _ : state) {
        auto b = melox::bench::buildSession(static_cast<size_t>(state.range(0)),
                                            melox::bench::cycling(kTexts), {.current = 1});
        const Stopwatch watch;
        command(b->s);
        watch.stop(state);
    }
}

void quickSearchMiss(benchmark::State& state) {
    timed(state, [](melox::Session& s) { melox::quickSearch(s, u"SEHOL SINCS", true, true); });
}

void replaceAllEveryLine(benchmark::State& state) {
    // "e" stands in every text: one replacement or more per line.
    timed(state, [](melox::Session& s) { melox::replaceAll(s, u"e", u"E", true); });
}

void letterLimitRecount(benchmark::State& state) {
    timed(state, [](melox::Session& s) {
        s.doc.setLetterLimit(40);
        s.doc.recountFlags();
    });
}

void undoThousandSteps(benchmark::State& state) {
    for (auto _ : state) {
        auto b = melox::bench::buildSession(static_cast<size_t>(state.range(0)),
                                            melox::bench::cycling(kTexts), {.current = 1});
        melox::Document& doc = b->s.doc;
        for (size_t i = 1; i <= 1000; ++i) {
            doc.setPosition(i * 7);
            melox::toggleFormat(b->s, melox::Format::Bold);
        }
        const Stopwatch watch;
        for (int i = 0; i < 1000; ++i) melox::undoLastChange(b->s);
        watch.stop(state);
    }
}

BENCHMARK(quickSearchMiss)->Apply(tenthAndMillion);
BENCHMARK(replaceAllEveryLine)->Apply(tenthAndMillion);
BENCHMARK(letterLimitRecount)->Apply(tenthAndMillion);
BENCHMARK(undoThousandSteps)->Apply(tenthAndMillion);

}  // namespace

BENCHMARK_MAIN();
