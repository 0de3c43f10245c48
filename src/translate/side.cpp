/*
 * Turns subtitle rows into a side's list of lines, and such a list back into file text.
 * `readSideRows` picks a reader by kind; a SubRip cue with several text rows becomes several
 * lines, of which only the first carries the times. If a second list is passed, it gets a line for
 * each line read, with the same times and no text, so the two match by index. A malformed row
 * stops a reader, but the lines read so far stay. For saving, the layouts send their rows through
 * `PieceWriter`, which hands them on in large pieces.
 */
#include "translate/side.h"

#include <algorithm>

#include "core/timecode.h"
#include "io/reading.h"
#include "io/source.h"

namespace melox {
namespace {

/// Whether `row` holds `c` at each 1-based position; a shorter row does not.
bool hasAt(TextView row, std::initializer_list<std::pair<size_t, char16_t>> marks) {
    for (auto [pos, c] : marks)
        if (row.size() < pos || row[pos - 1] != c) return false;
    return true;
}

/// Characters `from`..`to` (1-based, inclusive) of `row`, as far as it reaches.
TextView chars(TextView row, size_t from, size_t to) {
    // Without this test `substr` would throw on a row that ends well before `from`.
    if (row.size() < from) return {};
    return row.substr(from - 1, to - from + 1);
}

// Tests the separators only, not the digits. In 00:00:01,000 --> 00:00:04,000 the colons stand at
// 3, 6, 20 and 23, the commas at 9 and 26, and the arrow at 14 to 16. Anything after the second
// time is accepted.
bool isSubRipTimeRow(TextView row) {
    return hasAt(row, {{3, u':'},
                       {6, u':'},
                       {9, u','},
                       {14, u'-'},
                       {15, u'-'},
                       {16, u'>'},
                       {20, u':'},
                       {23, u':'},
                       {26, u','}});
}

// Fits 00:00:01.50,00:00:04.20, where the comma at 12 parts the two times.
bool isSubViewerTimeRow(TextView row) {
    return hasAt(row,
                 {{3, u':'}, {6, u':'}, {9, u'.'}, {12, u','}, {15, u':'}, {18, u':'}, {21, u'.'}});
}

/// Stores a text read from the file into `l` (line `number`, 1-based); a
/// text longer than the field is cut, marked and reported.
void putText(WorkLine& l, TextView text, size_t number, std::vector<Repair>& repairs) {
    l.text.assign(text);
    // Comparing what the field kept with what it was given is how a cut is noticed.
    const size_t kept = l.text.view().size();
    if (kept >= text.size()) return;
    l.cut = true;
    repairs.push_back(textCutRepair(text, kept, number));
}

/// A new line holding `text` read from the file.
void pushText(std::vector<WorkLine>& lines, TextView start, TextView end, TextView text,
              std::vector<Repair>& repairs) {
    // The line goes in with an empty text first, so that `putText` can detect a cut and
    // `lines.size()` is already the line's 1-based number.
    lines.push_back(WorkLine::make(start, end, {}));
    putText(lines.back(), text, lines.size(), repairs);
}

/// The SubRip reader's states. `EmptyText`: the row after the time row was
/// empty, so the cue has no text; as in the document reader, a whole number
/// there starts the next cue and any other row goes on with the cue's text.
enum class RipState { TimeRow, FirstText, FurtherText, AfterBlank, EmptyText };

/// Reads SubRip rows after the cue number that gave the kind.
SideRead readSubRip(TextLineReader& rows, std::vector<WorkLine>& lines, std::vector<WorkLine>* twin,
                    LineGauge* gauge) {
    SideRead read;
    RipState state = RipState::TimeRow;
    Text row;
    while (rows.next(row)) {
        if (gauge) gauge->advance(rows);
        // A blank row after text ends the cue. The rows time, A, B, blank give three lines: A with
        // the times, B without, and an empty one added at the bottom of the loop.
        if (row.empty() && state == RipState::FurtherText) {
            state = RipState::AfterBlank;
        } else {
            switch (state) {
                case RipState::TimeRow:
                    if (!isSubRipTimeRow(row)) {
                        read.error = true;
                        read.reason = subRipTimeRowReason(row);
                        return read;
                    }
                    // Each time takes 12 characters, at 1 to 12 and 18 to 29, with the arrow and
                    // its spaces between them.
                    lines.push_back(WorkLine::make(chars(row, 1, 12), chars(row, 18, 29), {}));
                    // Copied while the text is still empty; after `putText` the translation would
                    // receive the source's text.
                    if (twin) twin->push_back(lines.back());
                    state = RipState::FirstText;
                    break;
                case RipState::FirstText:
                    // The empty text row also ends the cue: the empty line it
                    // leaves is the row a save writes for that cue's text.
                    state = row.empty() ? RipState::EmptyText : RipState::FurtherText;
                    // Fills the line that the time row created; later rows of the cue get lines of
                    // their own.
                    putText(lines.back(), row, lines.size(), read.repairs);
                    break;
                case RipState::EmptyText:
                    if (row.empty()) {
                        state = RipState::AfterBlank;
                    } else if (parseInteger(row)) {
                        // The number itself is not kept, as `subRipLayout` counts the cues anew.
                        state = RipState::TimeRow;
                    } else {
                        pushText(lines, {}, {}, row, read.repairs);
                        if (twin) twin->emplace_back();
                        state = RipState::FurtherText;
                    }
                    break;
                case RipState::FurtherText:
                    pushText(lines, {}, {}, row, read.repairs);
                    if (twin) twin->emplace_back();
                    break;
                case RipState::AfterBlank:
                    // The state stays the same, so the code below adds one more empty line: extra
                    // blank rows in the file are kept.
                    if (row.empty()) break;
                    if (!parseInteger(row)) {
                        read.error = true;
                        read.reason = subRipNumberRowReason(row);
                        return read;
                    }
                    state = RipState::TimeRow;
                    break;
            }
        }
        if (state == RipState::AfterBlank) {
            lines.emplace_back();
            if (twin) twin->emplace_back();
        }
    }
    return read;
}

/// Reads MicroDVD rows from the one that gave the kind.
SideRead readMicroDvd(TextView kindRow, TextLineReader& rows, std::vector<WorkLine>& lines,
                      std::vector<WorkLine>* twin, LineGauge* gauge) {
    SideRead read;
    Text row(kindRow);
    for (;;) {
        // Assumed bad until both pairs of braces are found, so either early return reports the
        // error. An empty row also counts as one.
        read.error = true;
        if (row.empty() || row[0] != u'{') return read;
        const size_t close1 = row.find(u'}');
        // Each search runs only if the one before it succeeded. In {10}{55}Hi the marks are at 3,
        // 4 and 7, which gives the start 10, the end 55 and the text Hi.
        const size_t open2 = close1 == Text::npos ? Text::npos : row.find(u'{', close1);
        const size_t close2 = open2 == Text::npos ? Text::npos : row.find(u'}', open2);
        if (close2 == Text::npos) return read;
        read.error = false;
        // The views point into `row`, so they must be used up before `rows.next` overwrites it.
        const TextView v(row);
        const TextView start = v.substr(1, close1 - 1);
        const TextView end = v.substr(open2 + 1, close2 - open2 - 1);
        pushText(lines, start, end, v.substr(close2 + 1), read.repairs);
        if (twin) twin->push_back(WorkLine::make(start, end, {}));
        if (!rows.next(row)) break;
        if (gauge) gauge->advance(rows);
    }
    return read;
}

/// Reads SubViewer-style groups (time row, text row, blank row) from the
/// time row that gave the kind.
SideRead readSubViewer(TextView kindRow, TextLineReader& rows, std::vector<WorkLine>& lines,
                       std::vector<WorkLine>* twin, LineGauge* gauge) {
    SideRead read;
    Text time(kindRow);
    Text text;
    Text blank;
    auto next = [&](Text& into) {
        if (!rows.next(into)) return false;
        if (gauge) gauge->advance(rows);
        return true;
    };
    do {
        if (!isSubViewerTimeRow(time)) {
            read.error = true;
            return read;
        }
        const Text start = subViewerTimeCode(chars(time, 1, 11));
        const Text end = subViewerTimeCode(chars(time, 13, 23));
        // Cleared so that a file ending right after a time row gives its line an empty text, not
        // the previous cue's.
        text.clear();
        const bool more = next(text);
        pushText(lines, start, end, detail::convertBr(text), read.repairs);
        // Added without waiting for the third row, which is read below only as a separator and not
        // looked at.
        lines.emplace_back();
        if (twin) {
            twin->push_back(WorkLine::make(start, end, {}));
            twin->emplace_back();
        }
        if (!more || !next(blank)) break;
    } while (next(time));
    return read;
}

}  // namespace

// Records no cut; a text that needs one reported goes through `putText` instead.
WorkLine WorkLine::make(TextView start, TextView end, TextView text) {
    WorkLine l;
    l.start.assign(start);
    l.end.assign(end);
    l.text.assign(text);
    return l;
}

// Only the end is trimmed: blank lines between cues must stay, as `subRipLayout` turns them into
// the empty rows that part the cues.
void trimTrailingBlankLines(std::vector<WorkLine>& lines) {
    while (!lines.empty() && lines.back().blank()) lines.pop_back();
}

Text subRipTimeRowReason(TextView row) {
    return Text(u"A hiba oka: A következő sorban hiba van: ") + Text(row);
}

Text subRipNumberRowReason(TextView row) {
    // A row of exactly 10 characters is shown whole; a longer one is shown as its first 9 and
    // three dots.
    Text shown = row.size() > 10 ? Text(row.substr(0, 9)) + u"..." : Text(row);
    return Text(u"A hiba oka: A következő sor sorszáma ez:'") + shown + u"', ami talán rossz!" +
           u"\n" + Text(23, u' ') + u"(vagy a 2. sor üres)";
}

Text subViewerTimeCode(TextView time) {
    // Hundredths become thousandths by adding a zero: 00:00:01.50 gives 00:00:01,500.
    Text t(chars(time, 1, 8));
    t.push_back(u',');
    t.append(chars(time, 10, 11));
    t.push_back(u'0');
    return t;
}

SideRead readSideRows(FileKind kind, TextView kindRow, TextLineReader& rows,
                      std::vector<WorkLine>& lines, std::vector<WorkLine>* emptyTranslation,
                      LineGauge* gauge) {
    switch (kind) {
        case FileKind::SubRip:
            // Takes no kind row, since for SubRip that is just the first cue's number.
            return readSubRip(rows, lines, emptyTranslation, gauge);
        case FileKind::MicroDvd:
            return readMicroDvd(kindRow, rows, lines, emptyTranslation, gauge);
        case FileKind::SubViewer:
            return readSubViewer(kindRow, rows, lines, emptyTranslation, gauge);
        case FileKind::None:
            break;
    }
    // No kind means no lines and no error.
    return {};
}

namespace {

/// Collects rows and hands them on in pieces of about this many characters.
constexpr size_t kPiece = 1 << 15;

class PieceWriter {
  public:
    // The size is tested only at row ends, so the reserve leaves 512 characters for the row that
    // crosses the limit.
    explicit PieceWriter(const LayoutFlush& flush) : flush_(flush) { buf_.reserve(kPiece + 512); }
    // Flushes nothing: rows still in the buffer go out only if the owner calls `finish`, as both
    // layouts do at their end.
    ~PieceWriter() = default;
    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    Text& buffer() { return buf_; }
    /// Ends a row; hands the buffer on once it is full.
    void endRow() {
        buf_.append(u"\r\n");
        // Pieces are handed on at row ends only, so no character is split between two pieces that
        // are encoded separately.
        if (buf_.size() >= kPiece) finish();
    }
    void finish() {
        if (!buf_.empty()) flush_(buf_);
        buf_.clear();
    }

  private:
    // Held by reference, so the function has to outlive the writer.
    const LayoutFlush& flush_;
    Text buf_;
};

}  // namespace

void subRipLayout(const std::vector<WorkLine>& lines, const LayoutFlush& flush) {
    PieceWriter w(flush);
    // Stays valid across flushes, because `finish` clears this same string instead of replacing
    // it.
    Text& out = w.buffer();
    long long counter = 1;
    for (const WorkLine& l : lines) {
        if (l.blank()) {
            w.endRow();
        } else if (!l.start.view().empty() && !l.end.view().empty()) {
            out.append(number(counter++));
            w.endRow();
            out.append(l.start.view());
            out.append(u" --> ");
            out.append(l.end.view());
            w.endRow();
            out.append(l.text.view());
            w.endRow();
        } else if (!l.text.view().empty()) {
            // A text lacking either time is written as a bare row, which puts the further rows of
            // a cue back under its first one.
            out.append(l.text.view());
            w.endRow();
        }
    }
    w.finish();
}

void microDvdLayout(const std::vector<WorkLine>& lines, const LayoutFlush& flush) {
    PieceWriter w(flush);
    Text& out = w.buffer();
    for (const WorkLine& l : lines) {
        // No line is left out here: a blank one is written as two empty pairs of braces.
        out.push_back(u'{');
        out.append(l.start.view());
        out.append(u"}{");
        out.append(l.end.view());
        out.push_back(u'}');
        out.append(l.text.view());
        w.endRow();
    }
    w.finish();
}

Text subRipLayout(const std::vector<WorkLine>& lines) {
    Text all;
    // Pieces arrive in order, so appending them gives the whole file text.
    subRipLayout(lines, [&](TextView piece) { all.append(piece); });
    return all;
}

Text microDvdLayout(const std::vector<WorkLine>& lines) {
    Text all;
    microDvdLayout(lines, [&](TextView piece) { all.append(piece); });
    return all;
}

}  // namespace melox
