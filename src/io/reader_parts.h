// Shared by the readers (srt_reader.cpp, sub_reader.cpp, reading.cpp); not
// for other callers, who read through `readSubtitles` and a sink.
#pragma once

#include "core/timecode.h"
#include "io/reading.h"

namespace melox::detail {

struct ReaderContext {
    TextLineReader& lines;
    ReadSink& sink;
    const ReadOptions& opt;
    LineGauge* gauge = nullptr;
    bool stop = false;

    /// The gauge after a line; `extra` lines were read besides it.
    void advance(size_t extra = 0) {
        if (gauge) gauge->advance(lines, extra);
    }
};

/// What the line text store of the target keeps of `text`: `given` after the
/// leading row breaks it drops, `kept` that cut to the field.
struct StoredText {
    TextView given;
    TextView kept;
};
StoredText whatStoreKeeps(TextView text, const ReadOptions& opt);

/// Reports the part of `given` beyond its first `kept` units as cut off in line `line`.
void reportCut(ReaderContext& ctx, TextView given, size_t kept, size_t line);

void readSubRip(ReaderContext& ctx, Text firstLine);
void readMicroDvd(ReaderContext& ctx, Text firstLine);
void readSubViewer(ReaderContext& ctx, Text firstLine);

}  // namespace melox::detail
