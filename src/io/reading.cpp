// The kind detection, the dispatch to the readers, what the readers share, and
// the document as the sink of a reading.
#include "io/reading.h"

#include <algorithm>

#include "io/reader_parts.h"

namespace melox {

FileKind detectKind(TextView line) {
    if (line.empty()) return FileKind::None;
    if (line[0] == u'{') return FileKind::MicroDvd;
    auto at = [&](size_t pos1, char16_t c) { return line.size() >= pos1 && line[pos1 - 1] == c; };
    if (at(3, u':') && at(6, u':') && at(9, u'.') && at(12, u',') && at(15, u':') && at(18, u':') &&
        at(21, u'.'))
        return FileKind::SubViewer;
    if (parseInteger(line)) return FileKind::SubRip;
    return FileKind::None;
}

void LineGauge::advance(const TextLineReader& lines, size_t extra) {
    if (step == 0 || !progress) return;
    const int v = static_cast<int>(std::min<size_t>((lines.linesRead() + extra + 1) / step, 100));
    if (v != last) {
        last = v;
        progress->progressSet(v);
    }
}

bool readSubtitles(FileKind kind, Text firstLine, TextLineReader& lines, ReadSink& sink,
                   const ReadOptions& options, LineGauge* gauge) {
    detail::ReaderContext ctx{lines, sink, options, gauge};
    switch (kind) {
        case FileKind::MicroDvd:
            detail::readMicroDvd(ctx, std::move(firstLine));
            break;
        case FileKind::SubRip:
            detail::readSubRip(ctx, std::move(firstLine));
            break;
        case FileKind::SubViewer:
            detail::readSubViewer(ctx, std::move(firstLine));
            break;
        case FileKind::None:
            break;
    }
    return ctx.stop;
}

namespace detail {

StoredText whatStoreKeeps(TextView text, const ReadOptions& opt) {
    // The store drops up to two leading row breaks before the field cuts the rest.
    TextView given = text;
    for (int i = 0; i < 2 && opt.dropsLeadingBreaks && !given.empty() && given.front() == u'|'; ++i)
        given.remove_prefix(1);
    return {given, cutUnits(given, opt.textLimit)};
}

void reportCut(ReaderContext& ctx, TextView given, size_t kept, size_t line) {
    if (kept >= given.size()) return;
    ctx.sink.repair(textCutRepair(given, kept, line));
}

}  // namespace detail

// --- the document as the sink -----------------------------------------------

void DocumentSink::appendCue(const ReadCue& cue) {
    doc_.append();
    doc_.write(Field::Start, cue.start);
    doc_.write(Field::End, cue.end);
    switch (cue.entry) {
        case TextEntry::Store:
            doc_.storeText(cue.text);
            break;
        case TextEntry::AsRead:
            doc_.write(Field::Words, cue.text);
            doc_.commit();
            break;
        case TextEntry::None:
            break;
    }
}

size_t DocumentSink::putSecondText(TextView text) {
    // The first text goes beside the current line, each later one beside the
    // line after the one before it. The current line stays on the last line
    // that got a text, so the clearing after the reading starts below it.
    if (lastSecondLine != 0 && !doc_.atEnd()) doc_.next();
    // Past the last line there is no line for the text: it is counted, and
    // the last line keeps the text it got.
    if (doc_.atEnd() || !doc_.hasCurrent()) {
        ++secondLeftOverCount;
        return 0;
    }
    doc_.edit();
    doc_.write(Field::SecondWords, text);
    doc_.commit();
    doc_.setSecondLineCount(doc_.secondLineCount() + 1);
    lastSecondLine = doc_.position();
    return lastSecondLine;
}

void DocumentSink::storePrecedingText(TextView text) {
    doc_.storeText(text, {.openFirst = true});
}

ReadOptions DocumentSink::options(Side side) const {
    ReadOptions o;
    o.side = side;
    o.textLimit = kTextFieldSize;
    if (side == Side::Second) {
        // A second text is written as read: no leading row break is dropped.
        o.startLines = doc_.hasCurrent() ? doc_.position() - 1 : 0;
        return o;
    }
    o.startLines = doc_.lineCount();
    if (doc_.hasCurrent() && !doc_.isPending()) {
        o.preceding = ReadCue{Text(doc_.read(Field::Start)), Text(doc_.read(Field::End)),
                              Text(doc_.read(Field::Words))};
        o.precedingLine = doc_.position();
    }
    o.dropsLeadingBreaks = doc_.removeLeadingBreaks();
    return o;
}

}  // namespace melox
