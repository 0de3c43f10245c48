// "Több sor törlése" on a large document: lines 10 to 50,010 of 200,000, the
// range that once kept the editor busy for most of a minute. The window's
// command is timed next to the single deletes it replaced, on a smaller range
// of the same document so that the old way finishes in reasonable time.
#include <benchmark/benchmark.h>

#include <memory>

#include "cli/recording_interaction.h"
#include "core/session.h"
#include "edit/line_edit.h"
#include "edit/multi_delete.h"

namespace {

constexpr size_t kLines = 200'000;

std::unique_ptr<melox::Session> bigDocument(melox::Interaction& ui) {
    auto s = std::make_unique<melox::Session>(ui);
    melox::Document& doc = s->doc;
    doc.reserve(kLines);
    doc.setLetterLimit(37);
    for (size_t i = 1; i <= kLines; ++i) {
        doc.append();
        doc.write(melox::Field::Kezdes, melox::number(static_cast<long long>(i * 25)));
        doc.write(melox::Field::Befejezes, melox::number(static_cast<long long>(i * 25 + 20)));
        // Every seventh line is flagged, so the counters have work to do.
        doc.storeText(i % 7 == 0 ? u"Egy nagyon hosszú sor, amely túlmegy a betűhatáron|és|három"
                                 : u"Rövid sor|második sor");
    }
    doc.clearUndoLog();
    s->doc.setSecondLineCount(kLines / 2);
    return s;
}

void multiDelete(benchmark::State& state) {
    const int first = 10;
    const int last = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        melox::RecordingInteraction ui;
        auto s = bigDocument(ui);
        s->doc.setPosition(100'000);
        melox::MultiDelete w;
        w.activate(*s);
        w.first.value = first;
        w.last.value = last;
        state.ResumeTiming();

        benchmark::DoNotOptimize(w.deleteRange(*s));

        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.counters["deleted"] = last - first + 1;
}
BENCHMARK(multiDelete)->Arg(50'010)->Unit(benchmark::kMillisecond);

// What the command did before: one delete per line, each moving every line
// below it up by one.
void singleDeletes(benchmark::State& state) {
    const int first = 10;
    const int last = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        melox::RecordingInteraction ui;
        auto s = bigDocument(ui);
        state.ResumeTiming();

        s->doc.beginBulk();
        s->doc.setPosition(first);
        for (int i = first; i <= last; ++i) melox::deleteLineKeepingCounts(s->doc);
        s->doc.endBulk();

        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.counters["deleted"] = last - first + 1;
}
BENCHMARK(singleDeletes)->Arg(2'010)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
