#include "cleanup/line_breaking.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <tuple>

#include "cleanup/sweep.h"
#include "core/timecode.h"

namespace melox::cleanup {

namespace {

// 1-based position of the first `what` in `text`, 0 when there is none.
long firstOf(TextView text, TextView what) {
    const size_t at = text.find(what);
    return at == TextView::npos ? 0 : static_cast<long>(at) + 1;
}

bool contains(TextView text, TextView what) {
    return text.find(what) != TextView::npos;
}

bool sentencePunctuation(char16_t c) {
    return c == u',' || c == u'.' || c == u'!' || c == u'?';
}

long length(TextView t) {
    return static_cast<long>(t.size());
}

// The character at `p` becomes a row break.
bool breakAt(Text& t, long p) {
    t[static_cast<size_t>(p - 1)] = u'|';
    return true;
}

// Characters `from` (1-based) on, at most `n` of them; nothing past the end.
Text piece(TextView t, long from, long n = -1) {
    if (from < 1 || from > length(t)) return {};
    return Text(
        t.substr(static_cast<size_t>(from - 1), n < 0 ? TextView::npos : static_cast<size_t>(n)));
}

}  // namespace

// --- the text operations ----------------------------------------------------------

bool middleSpaceBreak(Text& part, int limit) {
    const long n = length(part);
    const long lim = limit;
    if (contains(part, u"|") || n <= lim || n >= 2 * lim - 1) return false;
    const long d = n - lim;
    const long m = n / 2;
    if (charAt(part, m) == u' ') return breakAt(part, m);
    // The cursors spread from the middle as long as the row they would end
    // could still fit; the lower one is tried first at each step.
    long lo = m;
    long hi = m;
    while (true) {
        if (d <= lo) --lo;
        if (lim >= hi) ++hi;
        if (charAt(part, lo) == u' ') return breakAt(part, lo);
        if (charAt(part, hi) == u' ') return breakAt(part, hi);
        if (lo < d && hi > lim) return false;
    }
}

bool middlePunctuationBreak(Text& part, int limit) {
    const long n = length(part);
    const long lim = limit;
    if (n <= lim || n >= 2 * lim - 1) return false;
    const long d = n - lim;
    const long italicEnd = firstOf(part, u"</i>");
    long lo = n / 2;
    long hi = lo + 1;
    do {
        long c = 0;
        if (lo >= d && sentencePunctuation(charAt(part, lo)))
            c = lo;
        else if (hi <= lim && sentencePunctuation(charAt(part, hi)))
            c = hi;
        // A dot followed by a dot is inside an ellipsis (or ".." ), which
        // stays whole; a break before "</i>" would leave the tag alone.
        if (c != 0 && italicEnd != c + 1 && c != n && charAt(part, c + 1) != u'.') {
            part.insert(static_cast<size_t>(c), 1, u'|');
            if (charAt(part, c + 2) == u' ') part.erase(static_cast<size_t>(c + 1), 1);
            return true;
        }
        // No usable mark: a space at either cursor will do, wherever they are.
        if (charAt(part, lo) == u' ') return breakAt(part, lo);
        if (charAt(part, hi) == u' ') return breakAt(part, hi);
        --lo;
        ++hi;
    } while (lo >= d || hi <= lim);
    return false;
}

SplitPoint findSplitPoint(TextView text, int limit) {
    SplitPoint sp;
    const long m = length(text) / 2;
    const long w = std::max(0, 54 - limit);
    const long italicEnd = firstOf(text, u"</i>");
    const auto punctuation = [&](long c) {
        return sentencePunctuation(charAt(text, c)) && charAt(text, c + 1) != u'.' &&
               italicEnd != c + 1;
    };
    const auto space = [&](long c) { return charAt(text, c) == u' '; };
    // The pairs of positions around the middle, the lower one first.
    const auto search = [&](const auto& fits) -> long {
        for (long k = 0; k <= w; ++k) {
            if (fits(m - k)) return m - k;
            if (fits(m + 1 + k)) return m + 1 + k;
        }
        return 0;
    };
    long at = search(punctuation);
    if (at == 0) at = search(space);
    if (at == 0) return sp;
    Text rest = piece(text, at + 1);
    if (!rest.empty() && rest.front() == u' ') rest.erase(0, 1);
    // A mark at the very end leaves nothing to split off.
    if (rest.empty()) return sp;
    sp.first = Text(text.substr(0, static_cast<size_t>(at)));
    sp.rest = std::move(rest);
    if (length(sp.first) > limit && middlePunctuationBreak(sp.first, limit)) ++sp.breaks;
    if (length(sp.rest) > limit && middlePunctuationBreak(sp.rest, limit)) ++sp.breaks;
    return sp;
}

void joinIntoOneRow(Text& text) {
    for (int k = 0; k < 2; ++k) {
        const size_t bar = text.find(u'|');
        if (bar != Text::npos) text[bar] = u' ';
    }
}

bool joinFirstBreak(Text& text, int limit) {
    const size_t first = text.find(u'|');
    if (first == Text::npos) return false;
    text[first] = u' ';
    if (firstOf(text, u"|") <= limit) return true;
    text[first] = u'|';
    return false;
}

bool joinSecondBreak(Text& text, int limit) {
    const size_t first = text.find(u'|');
    if (first == Text::npos) return false;
    const size_t second = text.find(u'|', first + 1);
    if (second == Text::npos) return false;
    text[second] = u' ';
    if (length(text) - static_cast<long>(first + 1) <= limit) return true;
    text[second] = u'|';
    return false;
}

double partRatio(TextView part, TextView whole) {
    if (whole.empty()) return 0;
    // Whole hundredths in integers: 29 of 100 is 0.29, not the 0.28 that
    // 29.0 / 100 * 100 truncates to.
    return static_cast<double>(100 * part.size() / whole.size()) / 100;
}

Text twoPartBoundary(TextView start, TextView end, double ratio) {
    const double s = timeCodeToSeconds(start);
    const double e = timeCodeToSeconds(end);
    double m = s + (e - s) * ratio;
    if (m - s < 0.5) {
        const double g = 0.5 - (m - s);
        if (e - (m + g) > 0.5) m = s + 0.5;
    } else if (e - m < 0.5) {
        const double g = 0.5 - (e - m);
        if ((m - g) - s > 0.5) m -= g;
    }
    return secondsToTimeCode(m);
}

std::pair<Text, Text> threePartBoundaries(TextView start, TextView end, double ratio1,
                                          double ratio2) {
    const double s = timeCodeToSeconds(start);
    const double d = timeCodeToSeconds(end) - s;
    const double m1 = s + d * ratio1;
    const double m2 = m1 + d * ratio2;
    return {secondsToTimeCode(m1), secondsToTimeCode(m2)};
}

long repairItalics(Text& first, Text& second, Text& third, int limit) {
    const bool three = !third.empty();
    Text& last = three ? third : second;
    const long close = firstOf(last, u"</i>");
    if (!first.starts_with(u"<i>") || close == 0 || close != length(last) - 3) return 0;
    first += u"</i>";
    last.insert(0, u"<i>");
    if (three) second = u"<i>" + second + u"</i>";
    long breaks = 0;
    for (Text* part : {&first, &second, &third})
        if (length(*part) > limit && middleSpaceBreak(*part, limit)) ++breaks;
    return breaks;
}

bool longEnoughToSplit(TextView start, TextView end) {
    return timeCodeToMs(end) - timeCodeToMs(start) > 500;
}

Text lineBreakingReport(const BreakCounts& c) {
    const Text unbreakable = u"De volt " + number(c.unbreakable) + u" db nem törhető sor!";
    if (c.oneRow == 0 && c.twoRow == 0 && c.threeRow == 0) {
        Text r = u"Nem találtam módosítani való sort!";
        if (c.unbreakable > 0) r += u"\n" + unbreakable;
        return r;
    }
    Text r = u"Ennyi sort módosítottam: \nEgysoros: " + number(c.oneRow) + u"\nKétsoros: " +
             number(c.twoRow) + u"\nHáromsoros: " + number(c.threeRow) +
             u"\nTovábbi információ a Lista gomb alatt!";
    if (c.unbreakable > 0) r += u"\n" + unbreakable;
    return r;
}

// --- the sweep --------------------------------------------------------------------

namespace {

class Breaker {
  public:
    explicit Breaker(Session& s) : s_(s), doc_(s.doc), limit_(s.doc.letterLimit()) {}

    BreakCounts counts;

    /// Works on line `pos`; returns how many lines it became.
    size_t line(size_t pos);

  private:
    size_t threeRowsFit(size_t pos, const Text& t, const std::array<int, 5>& r);
    size_t threeRowsLong(size_t pos, const Text& t, const std::array<int, 5>& r);
    size_t twoRows(size_t pos, const Text& t, const std::array<int, 5>& r);
    size_t oneRow(size_t pos, const Text& t);

    [[nodiscard]] bool fits(long n) const { return n <= limit_; }
    void list(TextView row) { s_.readErrors.push_back(row); }
    void list(std::initializer_list<TextView> pieces) { s_.readErrors.push_back(pieces); }
    /// Line `pos`'s start and end joined by "-->".
    void listTimes(size_t pos) {
        const Line& l = doc_.lineAt(pos);
        list({l.start.view(), u"-->", l.end.view()});
    }
    void listText(size_t pos) { list(doc_.lineAt(pos).text.view()); }
    void listLineNumber(size_t pos) { list({u"Melyik sorban volt: ", digits(pos)}); }
    void kindHead(char16_t kind, size_t pos) {
        const char16_t k[] = {kind};
        list(u"");
        list({u"Javítás jellege: ", TextView(k, 1), u" soros"});
        listLineNumber(pos);
        list(u"Miből:");
    }
    /// A change within the line: its text before and after.
    void storeInPlace(size_t pos, char16_t kind, const Text& before, const Text& after);
    bool durationAllows(size_t pos, TextView t);
    void split(size_t pos, const Text& t, char16_t kind, std::initializer_list<const Text*> parts,
               std::initializer_list<double> ratios);

    TextView digits(size_t n) {
        char16_t* end = digits_.data() + digits_.size();
        char16_t* at = end;
        do {
            *--at = static_cast<char16_t>(u'0' + n % 10);
            n /= 10;
        } while (n > 0);
        return {at, static_cast<size_t>(end - at)};
    }

    Session& s_;
    Document& doc_;
    long limit_;
    long italicBreaks_ = 0;  // made while repairing italics; never reported
    std::array<char16_t, 24> digits_{};
    Text text_;  // the worked line's text as it was
    Text copy_;  // a one-row text trying a break of its own
};

size_t Breaker::line(size_t pos) {
    const TextView now = doc_.readAt(pos, Field::Words);
    const std::array<int, 5> r = measureRows(now);
    // Four or more rows are the user's own layout.
    if (r[3] > 0 || r[4] > 0) return 1;
    if (fits(r[0]) && fits(r[1]) && r[2] == 0) return 1;
    // The line changes under the work; its text as it was goes into the
    // entry. One buffer serves every line.
    text_.assign(now);
    const Text& t = text_;
    if (r[2] > 0) {
        if (fits(r[0]) && fits(r[1]) && fits(r[2])) return threeRowsFit(pos, t, r);
        return threeRowsLong(pos, t, r);
    }
    if (r[1] > 0) return twoRows(pos, t, r);
    return oneRow(pos, t);
}

void Breaker::storeInPlace(size_t pos, char16_t kind, const Text& before, const Text& after) {
    doc_.storeTextAt(pos, after);
    kindHead(kind, pos);
    list(before);
    list(u"Mire:");
    listText(pos);
}

bool Breaker::durationAllows(size_t pos, TextView t) {
    const Line& l = doc_.lineAt(pos);
    if (longEnoughToSplit(l.start.view(), l.end.view())) return true;
    ++counts.unbreakable;
    list(u"");
    listLineNumber(pos);
    list(u"A kezdési idő és a befejezési idő különbsége kisebb mint 0.5 mp!");
    list(u"Emiatt nem tudtam szétszedni a sort!");
    listTimes(pos);
    list(Text(t));
    return false;
}

// The parts of line `pos` (two or three) with the time divided by the
// ratios of all but the last: the first part stays in the line, each other
// one is inserted after the one before it. Each part is stored with its
// times in one step, so that undo takes a part back at once.
void Breaker::split(size_t pos, const Text& t, char16_t kind,
                    std::initializer_list<const Text*> parts,
                    std::initializer_list<double> ratios) {
    TimeText start, end;
    start.assign(doc_.readAt(pos, Field::Start));
    end.assign(doc_.readAt(pos, Field::End));
    Text m1, m2;
    if (ratios.size() == 1) {
        m1 = twoPartBoundary(start.view(), end.view(), *ratios.begin());
    } else {
        std::tie(m1, m2) =
            threePartBoundaries(start.view(), end.view(), ratios.begin()[0], ratios.begin()[1]);
    }
    const TextView bounds[] = {start.view(), m1, parts.size() == 2 ? end.view() : TextView(m2),
                               end.view()};

    size_t at = pos;
    for (const Text* part : parts) {
        const size_t k = at - pos;
        if (k == 0) {
            doc_.setPosition(pos);
            doc_.edit();
        } else {
            // Inside the bulk the insert costs no move of the lines below.
            if (at - 1 == doc_.lineCount()) {
                doc_.append();
            } else {
                doc_.next();
                doc_.insert();
            }
            doc_.write(Field::Start, bounds[k]);
        }
        doc_.write(Field::End, bounds[k + 1]);
        doc_.storeText(*part);
        ++at;
    }

    kindHead(kind, pos);
    list({start.view(), u"-->", end.view()});
    list(t);
    list(u"Mire:");
    for (size_t k = 0; k < parts.size(); ++k) {
        listTimes(pos + k);
        listText(pos + k);
    }
}

// Three rows that each fit: joined where the joined rows fit too, split in
// two otherwise.
size_t Breaker::threeRowsFit(size_t pos, const Text& t, const std::array<int, 5>& r) {
    Text joined = t;
    bool done = false;
    if (limit_ >= length(t)) {
        joinIntoOneRow(joined);
        done = true;
    } else if (length(t) < 65 && limit_ < 65 && !t.starts_with(u"-")) {
        done = joinFirstBreak(joined, static_cast<int>(limit_)) ||
               joinSecondBreak(joined, static_cast<int>(limit_));
    }
    ++counts.threeRow;
    if (done) {
        storeInPlace(pos, u'3', t, joined);
        return 1;
    }
    // A sentence that ends with the second row keeps the first two together.
    const long secondEnd = r[0] + 1 + r[1];
    const char16_t last = charAt(t, secondEnd);
    Text a, b, c;
    if (last == u'.' || last == u'!' || last == u'?' || last == u'"') {
        a = piece(t, 1, secondEnd);
        b = piece(t, secondEnd + 2, limit_);
    } else {
        a = piece(t, 1, r[0]);
        b = piece(t, r[0] + 2, r[1] + r[2] + 1);
    }
    italicBreaks_ += repairItalics(a, b, c, static_cast<int>(limit_));
    const double q = partRatio(a, t);
    split(pos, t, u'3', {&a, &b}, {q});
    return 2;
}

// Three rows, one or more too long: each long row broken on its own, the
// short ones kept with a neighbour, in two or three subtitles.
size_t Breaker::threeRowsLong(size_t pos, const Text& t, const std::array<int, 5>& r) {
    const long r1 = r[0], r2 = r[1], r3 = r[2];
    const Text row1 = piece(t, 1, r1);
    const Text row2 = piece(t, r1 + 2, r2);
    const Text row3 = piece(t, r1 + r2 + 3, r3);
    const Text rows12 = piece(t, 1, r1 + 1 + r2);
    const Text rows23 = piece(t, r1 + 2, r2 + 1 + r3);
    // The breaks inside the rows count with the line, not on their own.
    const auto broken = [&](Text row) {
        middleSpaceBreak(row, static_cast<int>(limit_));
        return row;
    };
    Text a, b, c;
    if (!fits(r1)) a = broken(row1);
    if (!fits(r2)) {
        if (fits(r1)) a = row1;
        b = broken(row2);
    } else if (fits(r1)) {
        a = rows12;
    } else {
        b = row2;
    }
    if (!fits(r3)) {
        if (fits(r1) && fits(r2)) {
            a = rows12;
            b = broken(row3);
        } else {
            c = broken(row3);
        }
    } else if (fits(r2)) {
        b = rows23;
    } else {
        c = row3;
    }
    ++counts.threeRow;
    if (!c.empty()) {
        italicBreaks_ += repairItalics(a, b, c, static_cast<int>(limit_));
        const double q1 = partRatio(a, t);
        const double q2 = partRatio(b, t);
        split(pos, t, u'3', {&a, &b, &c}, {q1, q2});
        return 3;
    }
    if (b.empty()) return 1;
    italicBreaks_ += repairItalics(a, b, c, static_cast<int>(limit_));
    const double q = partRatio(a, t);
    split(pos, t, u'3', {&a, &b}, {q});
    return 2;
}

// Two rows, one too long: a subtitle each, a long one broken in its own.
size_t Breaker::twoRows(size_t pos, const Text& t, const std::array<int, 5>& r) {
    long r1 = r[0];
    long r2 = r[1];
    Text a = piece(t, 1, r1);
    Text b = piece(t, r1 + 2, r2);
    // An italic text spread over both rows gets its tags in each part.
    if (contains(a, u"<i>") && !contains(a, u"</i>")) {
        a += u"</i>";
        r1 += 4;
    }
    if (contains(b, u"</i>") && !contains(b, u"<i>")) {
        b.insert(0, u"<i>");
        r2 += 3;
    }
    if (!durationAllows(pos, t)) return 1;
    // These breaks count with the line, not on their own.
    if (!fits(r1)) middlePunctuationBreak(a, static_cast<int>(limit_));
    if (!fits(r2)) middlePunctuationBreak(b, static_cast<int>(limit_));
    ++counts.twoRow;
    const double q = partRatio(a, t);
    split(pos, t, u'2', {&a, &b}, {q});
    return 2;
}

// One row too long: broken in two rows where both then fit, split into two
// subtitles otherwise.
size_t Breaker::oneRow(size_t pos, const Text& t) {
    copy_.assign(t);
    if (middlePunctuationBreak(copy_, static_cast<int>(limit_))) ++counts.oneRow;
    const std::array<int, 5> rows = measureRows(copy_);
    if (fits(rows[0]) && fits(rows[1])) {
        storeInPlace(pos, u'1', t, copy_);
        return 1;
    }
    if (!durationAllows(pos, t)) return 1;
    SplitPoint sp = findSplitPoint(t, static_cast<int>(limit_));
    // No place to split: the line stays as it is, neither counted nor listed.
    if (sp.rest.empty()) return 1;
    counts.oneRow += sp.breaks + 1;
    const double q = partRatio(sp.first, t);
    split(pos, t, u'1', {&sp.first, &sp.rest}, {q});
    return 2;
}

}  // namespace

BreakCounts runLineBreaking(Session& s) {
    Document& doc = s.doc;
    Breaker breaker(s);
    {
        SweepScope sweep(doc);
        // An open line is settled as a move would settle it, so that
        // positions name rows.
        if (doc.isOpen()) doc.setPosition(doc.position());
        const size_t remembered = doc.position();
        s.readErrors.clear();
        Progress* gauge = doc.progress();
        std::optional<int> shown = 0;
        // Each line of the document as it was is worked on once; the lines a
        // split adds are stepped over.
        const size_t n = doc.lineCount();
        size_t pos = 1;
        for (size_t done = 1; done <= n; ++done) {
            pos += breaker.line(pos);
            const std::optional<int> v = progressValue(done, n);
            if (gauge && v && v != shown) gauge->progressSet(*v);
            shown = v;
        }
        if (remembered != 0 && doc.lineCount() > 0) doc.setPosition(remembered);
        const BreakCounts& c = breaker.counts;
        if (c.oneRow > 0 || c.twoRow > 0 || c.threeRow > 0) s.doc.markChanged();
    }
    return breaker.counts;
}

Outcome breakLinesAggressively(Session& s) {
    // The menu item is switched off for frame numbers.
    if (s.editor.mode() != DocumentMode::Time) return {};
    const UndoLossWatch undoLoss(s.doc);
    const Text report = lineBreakingReport(runLineBreaking(s));
    s.ui.notice(report + undoLoss.note());
    Outcome out;
    out.done = true;
    out.focus = Focus::Grid;
    out.showCounters = true;
    return out;
}

}  // namespace melox::cleanup
