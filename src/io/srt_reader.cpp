// The SubRip reader: a state machine over the file's lines that repairs what
// it can and lists every repair in the read-error list.
#include "io/load.h"

namespace melox::detail {
namespace {

enum class State { AfterNumber, AfterTime, InText, AfterBlank };

class SubRipReader {
  public:
    explicit SubRipReader(ReaderContext& ctx)
        : ctx_(ctx), s_(ctx.s), doc_(ctx.s.doc), main_(ctx.target == Side::Main) {}

    void run();

  private:
    void step(const Text& line);
    void emptyLine();
    void recordPreviousEnd();
    void readTimes(TextView line);
    TextView normalise(const Text& t);
    void lineChecks();
    void writeShifted(double offset);
    void storePending(bool openFirst);
    void writeSecond();
    void appendLine();
    void setPending(TextView line);
    void clearPending();
    void tidyPending();
    /// A text row was read for the current subtitle and is still to be stored.
    /// Not when the text was stored at a number line and nothing came after it:
    /// storing the empty pending text then would erase that text.
    [[nodiscard]] bool storeDue() const {
        return textPending_ && !(storedAtNumber_ && pending_.empty());
    }
    void entry(std::initializer_list<Text> lines) {
        s_.readErrors.emplace_back();
        for (const auto& l : lines) s_.readErrors.push_back(l);
        ctx_.errorEntered = true;
    }

    ReaderContext& ctx_;
    Session& s_;
    Document& doc_;
    const bool main_;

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
    double offset_ = 0;
    Text startBuf_, endBuf_;  // reused for every time line
    Text carried_;            // a normalised time that differs from what was read
};

void SubRipReader::recordPreviousEnd() {
    previousEndText_.assign(doc_.read(Field::Befejezes));
    previousEnd_ = timeCodeToSeconds(previousEndText_);
}

TextView SubRipReader::normalise(const Text& t) {
    if (!isWellFormedTimeCode(t)) return kZeroTime;
    // With minutes and seconds below 60 the round trip through seconds gives
    // the same text back; only a carry can change it, so only then is it worked out.
    if (t[3] < u'6' && t[6] < u'6') return t;
    carried_ = secondsToTimeCode(timeCodeToSeconds(t));
    if (carried_ != t) {
        entry({u"Hiba oka: időeltérés",
               u"Ebben a sorban fordult elő a hiba: " +
                   number(static_cast<long long>(doc_.lineCount())),
               u"Beolvasott idő: " + t, u"Javított idő:      " + carried_});
    }
    return carried_;
}

void SubRipReader::readTimes(TextView line) {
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
    doc_.write(Field::Kezdes, normalise(startBuf_));
    doc_.write(Field::Befejezes, normalise(endBuf_));
}

void SubRipReader::writeShifted(double offset) {
    auto [a, b] = shiftedLineTimes(doc_, offset);
    doc_.write(Field::Kezdes, a);
    doc_.write(Field::Befejezes, b);
}

void SubRipReader::lineChecks() {
    const double k = timeCodeToSeconds(doc_.read(Field::Kezdes));
    const double b = timeCodeToSeconds(doc_.read(Field::Befejezes));
    const size_t c = doc_.lineCount();
    const size_t reported = c == 0 ? 1 : c;
    if (k > b && c != lastReported_) {
        entry({u"Hiba oka: a kezdő idő nagyobb mint a befejező idő",
               u"Ebben a sorban fordult elő a hiba: " + number(static_cast<long long>(reported)),
               u"A hibás sor: " + Text(doc_.read(Field::Kezdes)) + u" --> " +
                   Text(doc_.read(Field::Befejezes))});
        lastReported_ = reported;
    }
    if (k < previousEnd_ && c != lastReported_) {
        if (c >= 2)
            entry({u"Hiba oka: a kezdő idő kevesebb mint az előző sor befejező ideje",
                   u"A/Az " + number(static_cast<long long>(c - 1)) + u". sor Befejező ideje: " +
                       previousEndText_,
                   u"A/Az " + number(static_cast<long long>(c)) + u". sor Kezdő ideje:     " +
                       Text(doc_.read(Field::Kezdes))});
        else
            entry({u"Hiba oka: a kezdő idő kevesebb mint az előző sor befejező ideje",
                   u"A/Az 1. sor Befejező ideje: " + previousEndText_,
                   u"A/Az 2. sor Kezdő ideje:     " + Text(doc_.read(Field::Kezdes))});
        lastReported_ = reported;
    }
    const TextView text = doc_.read(Field::Szoveg);
    if (!text.empty() && text.front() == u'|') {
        const size_t pos = doc_.lineCount() == 0 ? 1 : doc_.position();
        entry({u"Hiba oka: sorelválasztó probléma",
               u"Ebben a sorban fordult elő a hiba: " + number(static_cast<long long>(pos)),
               u"A sor: " + Text(text)});
    }
}

void SubRipReader::storePending(bool openFirst) {
    storeReadText(ctx_, pending_, {.openFirst = openFirst});
}

void SubRipReader::writeSecond() {
    doc_.write(Field::Szoveg2, pending_);
    reportIfCut(ctx_, pending_, Field::Szoveg2);
}

void SubRipReader::appendLine() {
    doc_.append();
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
            if (!main_) {
                state_ = State::AfterTime;
                return;
            }
            if (isSubRipTimeLine(line)) {
                if (doc_.hasCurrent() && !doc_.isPending()) recordPreviousEnd();
                appendLine();
                blankAfterTime_ = false;
                readTimes(line);
                lastEnd_ = endBuf_;  // as rebuilt, before any normalisation
                if (offsetKnown_ && offset_ != 0) writeShifted(offset_);
                state_ = State::AfterTime;
            } else {
                entry({u"Hiba oka: számformátumhiba",
                       u"Ebben a sorban fordult elő a hiba: " +
                           number(static_cast<long long>(doc_.lineCount())),
                       u"Ezelőtt a sor előtt rossz volt a számformátum/Pl.:0:00:01,135/: " + line,
                       u"Javítás utáni sor így néz ki: " + lastEnd_ + u" --> " + lastEnd_});
                if (doc_.hasCurrent() && !doc_.isPending()) recordPreviousEnd();
                appendLine();
                doc_.write(Field::Kezdes, lastEnd_);
                doc_.write(Field::Befejezes, lastEnd_);
                setPending(line);
                state_ = State::InText;
            }
            return;
        case State::AfterTime: {
            TextView l = line;
            if (l.front() == u' ') {
                l.remove_prefix(1);
                entry({u"Hiba oka: sor elején space van->törölve a space",
                       u"Ebben a sorban fordult elő a hiba: " +
                           number(static_cast<long long>(doc_.lineCount() + 1)),
                       u"A hibás sor:", u" " + Text(l), u"Új sor:", Text(l)});
            }
            setPending(l);
            textPending_ = true;
            state_ = State::InText;
            return;
        }
        case State::InText:
            if (isSubRipTimeLine(line)) {
                tidyPending();
                textPending_ = false;
                if (main_) {
                    storePending(false);
                    clearPending();
                    blankAfterTime_ = false;
                    recordPreviousEnd();
                    appendLine();
                    readTimes(line);
                    lineChecks();
                } else {
                    writeSecond();
                    clearPending();
                }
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
                    if (main_) {
                        storePending(true);
                        lineChecks();
                    } else {
                        doc_.edit();
                        writeSecond();
                        doc_.commit();
                        doc_.setSecondLineCount(doc_.secondLineCount() + 1);
                        doc_.next();
                    }
                    storedAtNumber_ = true;
                }
                clearPending();
                state_ = State::AfterNumber;
            } else if (isSubRipTimeLine(line)) {
                storedAtNumber_ = false;
                if (!main_) {
                    writeSecond();
                    doc_.updateFlags();
                    doc_.commit();
                    clearPending();
                    textPending_ = false;
                    blankAfterTime_ = false;
                    return;  // stays after blank
                }
                if (previous_ != State::AfterNumber)
                    storePending(false);
                else
                    appendLine();
                clearPending();
                blankAfterTime_ = false;
                textPending_ = false;
                long long n = static_cast<long long>(doc_.lineCount()) + 1;
                recordPreviousEnd();
                appendLine();
                readTimes(line);
                entry({u"Hiba oka: sorszámprobléma",
                       u"Ebben a sorban fordult elő a hiba: " + number(n < 1 ? 1 : n),
                       u"Ezelőtt a sor előtt nem volt sorszám: " + line});
                lineChecks();
                state_ = State::AfterTime;
            } else {
                doc_.edit();
                pending_ += blankAfterTime_ ? TextView(u"|") : TextView(u"||");
                pending_ += line;
                textPending_ = true;
                state_ = State::InText;
            }
            return;
    }
}

void SubRipReader::run() {
    // The number line that gave the kind has been read: the machine starts after it.
    Text line;
    bool have = ctx_.lines.next(line);
    while (have && !ctx_.stop) {
        if (line == u" ") line.clear();
        if (!main_ && doc_.hasCurrent() && doc_.position() == doc_.lineCount() &&
            state_ == State::AfterBlank)
            break;
        step(line);
        if (ctx_.append && !offsetKnown_ && state_ == State::AfterTime) {
            offset_ =
                timeCodeToSeconds(doc_.read(Field::Kezdes)) - timeCodeToSeconds(s_.editor.edit2);
            writeShifted(offset_);
            offsetKnown_ = true;
        }
        ctx_.advance();
        have = ctx_.lines.next(line);
    }
    if (storeDue()) {
        if (main_) {
            storePending(true);
        } else {
            doc_.edit();
            writeSecond();
            doc_.commit();
            doc_.setSecondLineCount(doc_.secondLineCount() + 1);
        }
    }
}

}  // namespace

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

void readSubRip(ReaderContext& ctx) {
    SubRipReader reader(ctx);
    reader.run();
}

}  // namespace melox::detail
