// The SubRip reader: a state machine over the file's lines that repairs what
// it can and reports every repair. It keeps the newest subtitle itself until
// the next one begins, since a later line may still change its text, and
// hands it to the sink whole; the line numbers of its repairs count the lines
// the target would have committed by then, as the list has always shown them.
// A second subtitle goes through the same machine, so it finds the same texts
// and makes the same repairs as the file opened as the document; only where
// each finished subtitle goes differs (its text beside the next line).
#include <algorithm>

#include "io/reader_parts.h"

namespace melox::detail {
namespace {

enum class State { AfterNumber, AfterTime, InText, AfterBlank };

/// A time line in the normal form or in one of the forms other programs write.
bool isTimeLine(TextView line) {
    return isSubRipTimeLine(line) || isLooseSubRipTimeLine(line);
}

/// The current line as the target would hold it so far: the newest subtitle,
/// or before the first one the main side's own current line.
/// One object serves every subtitle, so its texts keep their buffers.
struct Newest {
    ReadCue cue;             ///< times as the fields keep them; the text as given to the store
    bool exists = false;     ///< there is a current line
    bool written = false;    ///< something was written: the line stays
    bool committed = false;  ///< stored: counted among the lines
    bool preceding = false;  ///< the target's line, not a new one
    bool stored = false;     ///< its text came from a store of this reading
};

class SubRipReader {
  public:
    explicit SubRipReader(ReaderContext& ctx)
        : ctx_(ctx),
          sink_(ctx.sink),
          main_(ctx.opt.side == Side::Main),
          committed_(ctx.opt.startLines) {
        if (main_ && ctx.opt.preceding) {
            newest_.cue = *ctx.opt.preceding;
            newest_.exists = newest_.written = newest_.committed = newest_.preceding = true;
        }
    }

    void run(Text firstLine);

  private:
    void step(const Text& line);
    void emptyLine();
    void recordPreviousEnd();
    void readTimes(TextView line);
    TextView normalise(const Text& t);
    void lineChecks();
    void writeShifted(long long offsetMs);
    void storePending();
    void appendLine();
    void flush();
    void setPending(TextView line);
    void clearPending();
    void tidyPending();
    /// A text row was read for the current subtitle and is still to be stored.
    /// Not when the text was stored at a number line and nothing came after it:
    /// storing the empty pending text then would erase that text.
    [[nodiscard]] bool storeDue() const {
        return textPending_ && !(storedAtNumber_ && pending_.empty());
    }
    /// A line is current and it is not a new one still waiting for its store.
    [[nodiscard]] bool committedCurrent() const { return newest_.exists && newest_.committed; }
    /// The end value of the current line.
    [[nodiscard]] TextView currentEnd() const {
        return newest_.exists ? TextView(newest_.cue.end) : TextView();
    }
    /// The position of the current line: a stored new line is the last one counted.
    [[nodiscard]] size_t currentLine() const {
        return newest_.preceding ? ctx_.opt.precedingLine : committed_;
    }
    void setStart(TextView v) {
        newest_.cue.start.assign(cutUnits(v, kTimeFieldSize));
        newest_.written = true;
    }
    void setEnd(TextView v) {
        newest_.cue.end.assign(cutUnits(v, kTimeFieldSize));
        newest_.written = true;
    }
    void report(RepairKind kind, size_t line, Text read, Text kept = {}, Text related = {}) {
        sink_.repair({kind, line, std::move(read), std::move(kept), std::move(related)});
    }

    ReaderContext& ctx_;
    ReadSink& sink_;
    const bool main_;

    Newest newest_;
    size_t committed_;  // lines counted: those before the reading and the stored new ones

    State state_ = State::AfterNumber;
    State previous_ = State::AfterNumber;
    Text pending_;
    size_t tidied_ = 0;  // pending_ is tidy up to here: only what came after is tidied again
    bool textPending_ = false;
    bool storedAtNumber_ = false;  // the current line got its text at a number line
    bool blankAfterTime_ = false;
    Text lastEnd_ = Text(kZeroTime);
    double previousEnd_ = 0;
    Text previousEndText_;
    size_t lastReported_ = 0;
    bool offsetKnown_ = false;
    long long offsetMs_ = 0;
    Text startBuf_, endBuf_;  // reused for every time line
    Text carried_;            // a normalised time that differs from what was read
};

void SubRipReader::recordPreviousEnd() {
    previousEndText_.assign(currentEnd());
    previousEnd_ = timeCodeToSeconds(previousEndText_);
}

TextView SubRipReader::normalise(const Text& t) {
    if (!isWellFormedTimeCode(t)) return kZeroTime;
    // With minutes and seconds below 60 the round trip through seconds gives
    // the same text back; only a carry can change it, so only then is it worked out.
    if (t[3] < u'6' && t[6] < u'6') return t;
    carried_ = secondsToTimeCode(timeCodeToSeconds(t));
    if (carried_ != t) report(RepairKind::TimeCarried, committed_, t, carried_);
    return carried_;
}

void SubRipReader::readTimes(TextView line) {
    const size_t at = committed_ + 1;
    auto readLoose = [&] {
        if (!readLooseTimes(line, startBuf_, endBuf_)) return false;
        report(RepairKind::TimeFormat, at, Text(line), startBuf_ + u" --> " + endBuf_);
        return true;
    };
    if (!isSubRipTimeLine(line)) {
        readLoose();
    } else {
        // The separators are rebuilt: "00:00:01:000" is read as "00:00:01,000".
        auto rebuilt = [&](Text& t, size_t from) {
            t.assign(12, u' ');
            for (size_t i = 0; i < 12 && from + i < line.size(); ++i) t[i] = line[from + i];
            t[2] = u':';
            t[5] = u':';
            t[8] = u',';
        };
        rebuilt(startBuf_, 0);
        rebuilt(endBuf_, 17);
        if ((!isWellFormedTimeCode(startBuf_) || !isWellFormedTimeCode(endBuf_)) && !readLoose()) {
            // No time at all: the zero time stands in for it, and the list says
            // so, and no later repair copies the text that was no time.
            auto zeroed = [&](Text& t, size_t from) {
                if (isWellFormedTimeCode(t)) return;
                report(RepairKind::TimeInvalid, at, Text(line.substr(from, 12)), Text(kZeroTime));
                t.assign(kZeroTime);
            };
            zeroed(startBuf_, 0);
            zeroed(endBuf_, std::min<size_t>(17, line.size()));
        }
    }
    setStart(normalise(startBuf_));
    setEnd(normalise(endBuf_));
}

void SubRipReader::writeShifted(long long offsetMs) {
    setStart(shiftedTimeMs(newest_.cue.start, offsetMs));
    setEnd(shiftedTimeMs(newest_.cue.end, offsetMs));
}

void SubRipReader::lineChecks() {
    // In an empty target before the first subtitle there is no line to look at.
    static const Newest kNone;
    const Newest& n = newest_.exists ? newest_ : kNone;
    const Text& start = n.cue.start;
    const double k = timeCodeToSeconds(start);
    const double b = timeCodeToSeconds(n.cue.end);
    const size_t c = committed_;
    const size_t reported = c == 0 ? 1 : c;
    if (k > b && c != lastReported_) {
        report(RepairKind::StartAfterEnd, reported, start, {}, n.cue.end);
        lastReported_ = reported;
    }
    if (k < previousEnd_ && c != lastReported_) {
        report(RepairKind::StartBeforePreviousEnd, c, start, {}, previousEndText_);
        lastReported_ = reported;
    }
    // A new line has a text only after a store, which counts it.
    if (!n.committed) return;
    const TextView kept =
        n.stored ? whatStoreKeeps(n.cue.text, ctx_.opt).kept : TextView(n.cue.text);
    if (!kept.empty() && kept.front() == u'|')
        report(RepairKind::LeadingRowBreak, c == 0 ? 1 : currentLine(), Text(kept));
}

void SubRipReader::storePending() {
    // Rows before an empty target's first subtitle have no line to go into.
    if (!newest_.exists) return;
    Newest& n = newest_;
    n.cue.text.assign(pending_);
    n.written = n.stored = true;
    if (!n.committed) {
        n.committed = true;
        ++committed_;
    }
    const StoredText kept = whatStoreKeeps(n.cue.text, ctx_.opt);
    reportCut(ctx_, kept.given, kept.kept.size(), currentLine());
}

void SubRipReader::flush() {
    if (!newest_.exists) return;
    if (newest_.preceding) {
        if (newest_.stored) sink_.storePrecedingText(newest_.cue.text);
    } else if (newest_.written) {  // a line appended and never written leaves no trace
        if (main_) {
            newest_.cue.entry = newest_.stored ? TextEntry::Store : TextEntry::None;
            sink_.appendCue(newest_.cue);
        } else {
            // A subtitle without a text row empties the second text of its line.
            sink_.putSecondText(newest_.cue.text);
        }
        if (!newest_.committed) ++committed_;
    }
    newest_.exists = false;
}

void SubRipReader::appendLine() {
    flush();
    newest_.exists = true;
    newest_.written = newest_.committed = newest_.preceding = newest_.stored = false;
    newest_.cue.start.clear();
    newest_.cue.end.clear();
    newest_.cue.text.clear();
    storedAtNumber_ = false;
}

void SubRipReader::setPending(TextView line) {
    pending_.assign(line);
    tidied_ = 0;
}

void SubRipReader::clearPending() {
    pending_.clear();
    tidied_ = 0;
}

// Rows separated by empty lines tidy the pending text at every empty line;
// tidying all of it each time made such a file quadratic to read.
void SubRipReader::tidyPending() {
    tidyInPlace(pending_, tidied_);
    tidied_ = pending_.size();
}

void SubRipReader::emptyLine() {
    if (state_ == State::AfterTime) blankAfterTime_ = true;
    if (state_ == State::InText) tidyPending();
    previous_ = state_;
    state_ = State::AfterBlank;
}

void SubRipReader::step(const Text& line) {
    if (line.empty()) {
        emptyLine();
        return;
    }
    switch (state_) {
        case State::AfterNumber:
            storedAtNumber_ = false;
            if (isTimeLine(line)) {
                if (committedCurrent()) recordPreviousEnd();
                appendLine();
                blankAfterTime_ = false;
                readTimes(line);
                lastEnd_ = endBuf_;  // as rebuilt, before any normalisation
                if (offsetKnown_ && offsetMs_ != 0) writeShifted(offsetMs_);
                state_ = State::AfterTime;
            } else {
                report(RepairKind::NumberFormat, committed_, line, lastEnd_);
                if (committedCurrent()) recordPreviousEnd();
                appendLine();
                setStart(lastEnd_);
                setEnd(lastEnd_);
                setPending(line);
                state_ = State::InText;
            }
            return;
        case State::AfterTime: {
            TextView l = line;
            if (l.front() == u' ') {
                l.remove_prefix(1);
                report(RepairKind::LeadingSpace, committed_ + 1, line, Text(l));
            }
            setPending(l);
            textPending_ = true;
            state_ = State::InText;
            return;
        }
        case State::InText:
            if (isTimeLine(line)) {
                tidyPending();
                textPending_ = false;
                storePending();
                clearPending();
                blankAfterTime_ = false;
                recordPreviousEnd();
                appendLine();
                readTimes(line);
                lineChecks();
                state_ = State::AfterTime;
            } else {
                pending_ += u'|';
                pending_ += line;
                textPending_ = true;
            }
            return;
        case State::AfterBlank:
            if (parseInteger(line)) {
                if (storeDue()) {
                    storePending();
                    lineChecks();
                    storedAtNumber_ = true;
                }
                clearPending();
                state_ = State::AfterNumber;
            } else if (isTimeLine(line)) {
                storedAtNumber_ = false;
                if (previous_ != State::AfterNumber)
                    storePending();
                else
                    appendLine();  // stays empty: the next append drops it
                clearPending();
                blankAfterTime_ = false;
                textPending_ = false;
                const size_t n = committed_ + 1;
                recordPreviousEnd();
                appendLine();
                readTimes(line);
                report(RepairKind::MissingNumber, n, line);
                lineChecks();
                state_ = State::AfterTime;
            } else {
                pending_ += blankAfterTime_ ? TextView(u"|") : TextView(u"||");
                pending_ += line;
                textPending_ = true;
                state_ = State::InText;
            }
            return;
    }
}

void SubRipReader::run(Text firstLine) {
    // The number line that gave the kind has been read: the machine starts
    // after it. A file without cue numbers gave the kind with its first time
    // line, which starts the first subtitle as if a number had come before it.
    Text line;
    bool have = true;
    if (!parseInteger(firstLine) && isTimeLine(firstLine)) {
        report(RepairKind::MissingNumber, committed_ + 1, firstLine);
        line = std::move(firstLine);
    } else {
        have = ctx_.lines.next(line);
    }
    while (have) {
        if (line == u" ") line.clear();
        step(line);
        if (main_ && ctx_.opt.append && !offsetKnown_ && state_ == State::AfterTime) {
            // In whole milliseconds, as the split moves its second file: a
            // difference of seconds can come a hair under its true value and
            // put every line a millisecond late.
            offsetMs_ = timeCodeToMs(newest_.cue.start) - timeCodeToMs(ctx_.opt.appendAt);
            writeShifted(offsetMs_);
            offsetKnown_ = true;
        }
        ctx_.advance();
        have = ctx_.lines.next(line);
    }
    if (storeDue()) storePending();
    flush();
}

}  // namespace

namespace {

bool digit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

/// One time of a loose time line from `i` on: HH:MM:SS, a separator and one
/// to three digits, written into `out` in the normal form.
bool looseTime(TextView l, size_t& i, Text& out) {
    if (l.size() < i + 10) return false;
    for (size_t k : {0, 1, 3, 4, 6, 7})
        if (!digit(l[i + k])) return false;
    if (l[i + 2] != u':' || l[i + 5] != u':') return false;
    const char16_t sep = l[i + 8];
    if (sep != u',' && sep != u'.' && sep != u':') return false;
    size_t j = i + 9;
    while (j < l.size() && j < i + 12 && digit(l[j])) ++j;
    if (j == i + 9 || (j < l.size() && digit(l[j]))) return false;
    out.assign(l.substr(i, 8));
    out += u',';
    out += l.substr(i + 9, j - i - 9);
    out.resize(12, u'0');
    i = j;
    return true;
}

}  // namespace

bool readLooseTimes(TextView l, Text& start, Text& end) {
    size_t i = 0;
    if (!looseTime(l, i, start)) return false;
    while (i < l.size() && l[i] == u' ') ++i;
    if (l.substr(i, 3) != u"-->") return false;
    i += 3;
    while (i < l.size() && l[i] == u' ') ++i;
    if (!looseTime(l, i, end)) return false;
    // What follows the end (a position, say) is not looked at, as in a strict line.
    return i == l.size() || l[i] == u' ' || l[i] == u'\t';
}

bool isLooseSubRipTimeLine(TextView l) {
    thread_local Text start, end;
    return readLooseTimes(l, start, end);
}

bool isSubRipTimeLine(TextView l) {
    if (l.size() < 26) return false;
    auto at = [&](size_t pos1) { return l[pos1 - 1]; };
    return at(3) == u':' && at(6) == u':' && (at(9) == u',' || at(9) == u':') && at(14) == u'-' &&
           at(15) == u'-' && at(16) == u'>' && at(20) == u':' && at(23) == u':' &&
           (at(26) == u',' || at(26) == u':');
}

void tidyInPlace(Text& text) {
    tidyInPlace(text, 0);
}

void tidyInPlace(Text& text, size_t from) {
    // The repeated removal rounds settle on this: every run of spaces shrinks
    // to one, and vanishes when a "|" stands on either side of it or a "," after it.
    // A run is settled by the two characters beside it alone, and those are never
    // removed; so a tidy start needs no second look, except a run that ended it
    // and may now have a neighbour on its right.
    while (from > 0 && text[from - 1] == u' ') --from;
    const size_t n = text.size();
    auto removable = [&](size_t i) {  // text[i] is a space
        return (i > 0 && text[i - 1] == u'|') ||
               (i + 1 < n && (text[i + 1] == u' ' || text[i + 1] == u'|' || text[i + 1] == u','));
    };
    // Most texts need nothing: find the first space that goes before moving anything.
    size_t i = from;
    while (i < n && !(text[i] == u' ' && removable(i))) ++i;
    if (i == n) return;
    size_t out = i;
    while (i < n) {
        if (text[i] != u' ') {
            text[out++] = text[i++];
            continue;
        }
        size_t j = i;
        while (j < n && text[j] == u' ') ++j;
        const bool afterBar = out > 0 && text[out - 1] == u'|';
        const bool beforeBarOrComma = j < n && (text[j] == u'|' || text[j] == u',');
        if (!afterBar && !beforeBarOrComma) text[out++] = u' ';
        i = j;
    }
    text.resize(out);
}

Text tidyText(TextView text) {
    Text t(text);
    tidyInPlace(t);
    return t;
}

void readSubRip(ReaderContext& ctx, Text firstLine) {
    SubRipReader reader(ctx);
    reader.run(std::move(firstLine));
}

}  // namespace melox::detail
