// The whole-document shift ("Módosítás:") on 100,000 and 1,000,000 lines, in
// a frame document and in a time document: every start and end value is
// read, moved, written under the limits and recorded for undo.
//
// The document is built once per benchmark, without undo entries, and each
// iteration shifts it forwards and the next one back again, so the values
// stay where a film has them. Only the shift is timed, by the processor time
// of the thread; "wall_ms" gives the clock time beside it. The undo log is
// emptied between iterations, outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "bench/stopwatch.h"
#include "cli/recording_interaction.h"
#include "core/timecode.h"
#include "edit/session.h"
#include "timing/shift.h"

namespace {

using melox::bench::Stopwatch;

struct Desk {
    melox::RecordingInteraction ui;
    melox::Session s{ui};
};

// Cues of 60 ms every 80 ms, as in the delete benchmark: a million of them
// end before 23:00:00; frames at 25 a second.
std::unique_ptr<Desk> build(size_t lines, melox::DocumentMode mode) {
    auto d = std::make_unique<Desk>();
    d->s.editor.applyMode(mode);
    melox::Document& doc = d->s.doc;
    const melox::NoUndoScope noUndo(doc);
    doc.reserve(lines);
    char buf[32];
    auto stamp = [&](size_t ms) {
        std::snprintf(buf, sizeof buf, "%02zu:%02zu:%02zu,%03zu", ms / 3'600'000, ms / 60'000 % 60,
                      ms / 1000 % 60, ms % 1000);
        return melox::ascii(buf);
    };
    for (size_t i = 1; i <= lines; ++i) {
        doc.append();
        const size_t ms = i * 80;
        if (mode == melox::DocumentMode::Time) {
            doc.write(melox::Field::Start, stamp(ms));
            doc.write(melox::Field::End, stamp(ms + 60));
        } else {
            doc.write(melox::Field::Start, melox::number(static_cast<long long>(ms / 40)));
            doc.write(melox::Field::End, melox::number(static_cast<long long>((ms + 60) / 40)));
        }
        doc.write(melox::Field::Words, u"R\u00f6vid sor|m\u00e1sodik sor");
        doc.commit();
    }
    doc.setPosition(lines / 2);
    return d;
}

template <melox::DocumentMode Mode>
void shiftingTheDocument(benchmark::State& state) {
    const auto lines = static_cast<size_t>(state.range(0));
    auto d = build(lines, Mode);
    const bool time = Mode == melox::DocumentMode::Time;
    double wallMs = 0;
    bool forwards = true;
    for (auto _ : state) {
        d->s.editor.emodositas = time ? u"00:00:02,500" : u"25";
        const Stopwatch watch;
        const melox::Outcome out = melox::shiftDocument(d->s, forwards ? u"+" : u"-");
        wallMs += watch.stop(state);
        if (!out.done) state.SkipWithError("the shift did not run");
        state.counters["undo_entries"] = static_cast<double>(d->s.doc.changeCount());
        d->s.doc.clearUndoLog();
        d->ui.progressValues.clear();
        forwards = !forwards;
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["wall_ms"] = wallMs / static_cast<double>(state.iterations());
}

BENCHMARK(shiftingTheDocument<melox::DocumentMode::Frame>)
    ->Name("shiftFrames")
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(shiftingTheDocument<melox::DocumentMode::Time>)
    ->Name("shiftTimes")
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
