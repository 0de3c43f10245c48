// A session with a document built in memory before a benchmark's clock
// starts: times every `step` milliseconds, each shown for `shown`, the texts
// chosen by line number, nothing in the undo log, a time-based document.
#pragma once

#include <malloc.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "cli/recording_interaction.h"
#include "edit/session.h"

namespace melox::bench {

struct BenchSession {
    RecordingInteraction ui;
    Session s{ui};
};

struct DocumentShape {
    size_t step = 80;    ///< milliseconds from one line's start to the next
    size_t shown = 60;   ///< milliseconds each line is shown
    size_t wrap = 0;     ///< the times start again after this many lines (0: never)
    size_t current = 0;  ///< the line made current; 0: the middle one
};

/// `text(i)` gives line i's text (1-based).
inline std::unique_ptr<BenchSession> buildSession(size_t lines,
                                                  const std::function<TextView(size_t)>& text,
                                                  const DocumentShape& shape = {}) {
    auto b = std::make_unique<BenchSession>();
    Document& doc = b->s.doc;
    doc.reserve(lines);
    char time[64];
    const auto stamp = [&](size_t t) {
        std::snprintf(time, sizeof time, "%02zu:%02zu:%02zu,%03zu", t / 3'600'000, t / 60'000 % 60,
                      t / 1000 % 60, t % 1000);
        return ascii(time);
    };
    {
        NoUndoScope unlogged(doc);
        BulkScope bulk(doc);
        for (size_t i = 1; i <= lines; ++i) {
            const size_t ms = (shape.wrap > 0 ? i % shape.wrap : i) * shape.step;
            doc.append();
            doc.write(Field::Start, stamp(ms));
            doc.write(Field::End, stamp(ms + shape.shown));
            doc.storeText(text(i));
        }
    }
    doc.clearUndoLog();
    doc.setPosition(shape.current != 0 ? shape.current : lines / 2);
    b->s.editor.applyMode(DocumentMode::Time);
    // Memory freed by an earlier round goes back to the system, so every size
    // starts from the same kind of memory: otherwise a small run reuses warm
    // pages that a large one has to fault in afresh.
    malloc_trim(0);
    return b;
}

/// The texts of a table in turn.
template <size_t N>
std::function<TextView(size_t)> cycling(const char16_t* const (&texts)[N]) {
    return [&texts](size_t i) { return TextView(texts[i % N]); };
}

}  // namespace melox::bench
