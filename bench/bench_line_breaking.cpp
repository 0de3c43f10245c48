// "Agresszív sortörés" on 100,000 and 1,000,000 lines where half the lines
// are split into two or three subtitles (the document grows by some 60%),
// one in eight joined and one in eight broken in place: under three seconds
// on a million lines and linear in the lines. The documents are built in
// memory before the clock starts; only the command is timed, by the
// processor time of the thread ("wall_ms" gives the clock time beside it).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <memory>

#include "bench/stopwatch.h"
#include "cleanup/line_breaking.h"
#include "cli/recording_interaction.h"
#include "edit/session.h"

namespace {

using melox::bench::Stopwatch;

struct Built {
    melox::RecordingInteraction ui;
    melox::Session s{ui};
};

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
    {
        melox::NoUndoScope unlogged(doc);
        melox::BulkScope bulk(doc);
        for (size_t i = 1; i <= lines; ++i) {
            // Three seconds a line, so that every split is allowed; a
            // million lines stay within 24 hours only by wrapping round.
            const size_t ms = (i % 25'000) * 3'000;
            doc.append();
            doc.write(melox::Field::Kezdes, stamp(ms));
            doc.write(melox::Field::Befejezes, stamp(ms + 2'900));
            doc.storeText(kTexts[i % 8]);
        }
    }
    doc.clearUndoLog();
    doc.setPosition(lines / 2);
    b->s.editor.applyMode(melox::DocumentMode::Time);
    return b;
}

void breakLines(benchmark::State& state) {
    const auto lines = static_cast<size_t>(state.range(0));
    double wallMs = 0;
    for (auto _ : state) {
        auto b = build(lines);
        // Memory freed by the last round goes back to the system, so both
        // sizes start from the same kind of memory.
        malloc_trim(0);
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
