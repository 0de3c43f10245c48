// The document-mode switch both ways and the frame-rate conversion in both
// modes, on 100,000 and 1,000,000 lines: each should stay under a second and
// grow linearly with the lines. The documents are built in memory (times
// every 80 ms, or the frame numbers of those times at 25) before the clock
// starts; only the command is timed, by the processor time of the thread, so
// that other work on a busy machine does not count; "wall_ms" gives the clock
// time beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "bench/stopwatch.h"
#include "cli/recording_interaction.h"
#include "edit/session.h"
#include "timing/frame_rate.h"

namespace {

using melox::bench::Stopwatch;

struct Built {
    melox::RecordingInteraction ui;
    melox::Session s{ui};
    melox::EditPanel p;
};

std::unique_ptr<Built> build(size_t lines, melox::DocumentMode mode) {
    auto b = std::make_unique<Built>();
    melox::Document& doc = b->s.doc;
    doc.reserve(lines);
    char time[64];
    const auto stamp = [&](size_t t) {
        std::snprintf(time, sizeof time, "%02zu:%02zu:%02zu,%03zu", t / 3'600'000, t / 60'000 % 60,
                      t / 1000 % 60, t % 1000);
        return melox::ascii(time);
    };
    {
        melox::NoUndoScope unlogged(doc);
        melox::BulkScope bulk(doc);
        for (size_t i = 1; i <= lines; ++i) {
            const size_t ms = i * 80;
            doc.append();
            if (mode == melox::DocumentMode::Time) {
                doc.write(melox::Field::Start, stamp(ms));
                doc.write(melox::Field::End, stamp(ms + 60));
            } else {
                doc.write(melox::Field::Start, melox::number(static_cast<long long>(ms / 40)));
                doc.write(melox::Field::End, melox::number(static_cast<long long>((ms + 60) / 40)));
            }
            doc.storeText(i % 7 == 0 ? u"Egy nagyon hosszú sor, amely túlmegy a betűhatáron|és"
                                     : u"Rövid sor|második sor");
        }
    }
    doc.clearUndoLog();
    b->s.editor.applyMode(mode);
    b->s.editor.rememberedMode = mode;
    b->s.editor.cbFps = u"25";
    return b;
}

void switchTo(Built& b, melox::DocumentMode target) {
    b.s.editor.beosztas = melox::Text(melox::modeText(target));
    melox::switchMode(b.s, b.p);
}

template <melox::DocumentMode From>
void switching(benchmark::State& state) {
    const auto lines = static_cast<size_t>(state.range(0));
    const auto target =
        From == melox::DocumentMode::Time ? melox::DocumentMode::Frame : melox::DocumentMode::Time;
    double wallMs = 0;
    for (auto _ : state) {
        auto b = build(lines, From);
        const Stopwatch watch;
        switchTo(*b, target);
        wallMs += watch.stop(state);
        state.counters["undo_MiB"] = static_cast<double>(b->s.doc.undoBytes()) / (1 << 20);
    }
    state.counters["wall_ms"] = wallMs / static_cast<double>(state.iterations());
}

template <melox::DocumentMode Mode>
void converting(benchmark::State& state) {
    const auto lines = static_cast<size_t>(state.range(0));
    double wallMs = 0;
    for (auto _ : state) {
        auto b = build(lines, Mode);
        melox::FpsConversion w;
        w.cb1 = u"25";
        w.cb2 = u"23,976";
        const Stopwatch watch;
        w.run(b->s);
        wallMs += watch.stop(state);
    }
    state.counters["wall_ms"] = wallMs / static_cast<double>(state.iterations());
}

BENCHMARK(switching<melox::DocumentMode::Time>)
    ->Name("switchTimeToFrame")
    ->Apply(melox::bench::tenthAndMillion);
BENCHMARK(switching<melox::DocumentMode::Frame>)
    ->Name("switchFrameToTime")
    ->Apply(melox::bench::tenthAndMillion);
BENCHMARK(converting<melox::DocumentMode::Frame>)
    ->Name("fpsConvertFrames")
    ->Apply(melox::bench::tenthAndMillion);
BENCHMARK(converting<melox::DocumentMode::Time>)
    ->Name("fpsConvertTimes")
    ->Apply(melox::bench::tenthAndMillion);

}  // namespace

BENCHMARK_MAIN();
