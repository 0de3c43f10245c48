// Deleting half of a million-line subtitle, next to reading it: "Több sor
// törlése" over lines 250,001 to 750,000, and a sweep that deletes every
// second line one by one inside a bulk, as the clean-up and timing sweeps
// will; then one "Utolsó módosítás visszavonása" after each. Both deletes
// should stay under a second and under twice the time of reading the same
// file, and the undo should not be noticed.
//
// The file is built in memory (a SubRip file of 1,000,000 cues in
// Windows-1250, every seventh cue flagged over the letter limit and with a
// third row) and read from there, so the load figure is the reading alone.
// Every measured step runs on a freshly read document; only the step itself
// is timed, by the processor time of the thread, so that other work on a busy
// machine does not count; "wall_ms" gives the clock time beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "bench/stopwatch.h"
#include "cli/recording_interaction.h"
#include "edit/multi_delete.h"
#include "edit/session.h"
#include "io/load.h"
#include "io/source.h"

namespace {

using melox::bench::Stopwatch;

constexpr size_t kCues = 1'000'000;

const std::string& subRipFile() {
    static const std::string bytes = [] {
        std::string out;
        out.reserve(kCues * 80);
        char time[64];
        for (size_t i = 1; i <= kCues; ++i) {
            const size_t ms = i * 80;  // a million cues end before 23:00:00
            const auto stamp = [&](size_t t) {
                std::snprintf(time, sizeof time, "%02zu:%02zu:%02zu,%03zu", t / 3'600'000,
                              t / 60'000 % 60, t / 1000 % 60, t % 1000);
                return std::string(time);
            };
            out += std::to_string(i) + "\r\n" + stamp(ms) + " --> " + stamp(ms + 60) + "\r\n";
            // Windows-1250: \xF6 is "ö", \xFB is "ű", \xE1 is "á".
            if (i % 7 == 0)
                out +=
                    "Egy nagyon hossz\xFA sor, amely t\xFAlmegy a bet\xFBhat\xE1ron\r\n"
                    "\xE9s\r\nh\xE1rom\r\n";
            else
                out += "R\xF6vid sor " + std::to_string(i % 1000) + "\r\nm\xE1sodik sor\r\n";
            out += "\r\n";
        }
        return out;
    }();
    return bytes;
}

struct Loaded {
    melox::RecordingInteraction ui;
    melox::Session s{ui};
};

std::unique_ptr<Loaded> readFile() {
    auto l = std::make_unique<Loaded>();
    auto src = melox::ByteSource::memory(subRipFile());
    const auto r = melox::openSequence(l->s, src, melox::Side::Main);
    if (!r.opened || l->s.doc.lineCount() != kCues || !l->s.readErrors.empty()) return nullptr;
    // Half of the lines carry a second text, so the second-subtitle count has work.
    l->s.doc.setSecondLineCount(kCues / 2);
    return l;
}

// "Több sor törlése", lines 250,001 to 750,000, through the window's command.
void deleteRange(melox::Session& s) {
    s.doc.setPosition(400'000);
    melox::MultiDelete w;
    w.activate(s);
    w.setFirst(s, 250'001);
    w.setLast(750'000);
    w.deleteRange(s);
}

// A sweep in the manner of the clean-up commands: every second line goes,
// one delete at a time, the sweep moving on after each.
void deleteEverySecond(melox::Session& s) {
    melox::BulkScope bulk(s.doc);
    s.doc.first();
    for (size_t k = 0; k < kCues / 2; ++k) {
        s.doc.remove();
        s.doc.next();
    }
}

void readingTheFile(benchmark::State& state) {
    subRipFile();  // built once, before anything is timed
    double wallMs = 0;
    for (auto _ : state) {
        const Stopwatch watch;
        auto l = readFile();
        wallMs += watch.stop(state);
        if (!l) state.SkipWithError("the file was not read");
    }
    state.counters["lines"] = kCues;
    state.counters["wall_ms"] = wallMs / static_cast<double>(state.iterations());
}

template <void (*Sweep)(melox::Session&)>
void deleting(benchmark::State& state) {
    double wallMs = 0;
    for (auto _ : state) {
        auto l = readFile();
        if (!l) {
            state.SkipWithError("the file was not read");
            break;
        }
        const Stopwatch watch;
        Sweep(l->s);
        wallMs += watch.stop(state);
        state.counters["left"] = static_cast<double>(l->s.doc.lineCount());
        state.counters["undo_entries"] = static_cast<double>(l->s.doc.changeCount());
        state.counters["undo_MiB"] = static_cast<double>(l->s.doc.undoBytes()) / (1 << 20);
    }
    state.counters["wall_ms"] = wallMs / static_cast<double>(state.iterations());
}

template <void (*Sweep)(melox::Session&)>
void undoAfter(benchmark::State& state) {
    double wallMs = 0;
    for (auto _ : state) {
        auto l = readFile();
        if (!l) {
            state.SkipWithError("the file was not read");
            break;
        }
        Sweep(l->s);
        const Stopwatch watch;
        l->s.doc.undoLast();
        wallMs += watch.stop(state);
        state.counters["lines"] = static_cast<double>(l->s.doc.lineCount());
    }
    state.counters["wall_ms"] = wallMs / static_cast<double>(state.iterations());
}

// Each iteration reads a million lines first; three are plenty.
BENCHMARK(readingTheFile)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(deleting<deleteRange>)
    ->Name("deleteRange500kOf1m")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(deleting<deleteEverySecond>)
    ->Name("deleteEverySecondInABulk500kOf1m")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(undoAfter<deleteRange>)
    ->Name("undoAfterDeleteRange")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(undoAfter<deleteEverySecond>)
    ->Name("undoAfterEverySecond")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
