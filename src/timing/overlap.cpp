/*
 * Walks a document in time mode line by line, comparing each start with the previous line's end,
 * and counts, lists or repairs what overlaps. OverlapCheck::run hands its options to
 * checkOverlaps, then turns the returned counts into button states, the modified mark and one
 * notice. Times are compared as whole milliseconds and become text again when stored or listed.
 * checkOverlaps and listHalfSecondLines share s.readErrors: each clears it before its walk, so
 * earlier rows do not survive a new one.
 */
#include "timing/overlap.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "core/timecode.h"

namespace melox {

namespace {

constexpr long long kMaxMs = 86'400'000;
constexpr long long kHalfSecond = 500;

// A time code held without an allocation: the walk keeps four of them and
// would otherwise allocate for every line of a million.
class Code {
  public:
    Code() = default;
    explicit Code(TextView v) { set(v); }
    // Text longer than kTimeFieldSize is cut; an empty value leaves size_ at 0, so view() is empty
    // too.
    void set(TextView v) {
        size_ = v.size() < chars_.size() ? v.size() : chars_.size();
        for (size_t i = 0; i < size_; ++i) chars_[i] = v[i];
    }
    void setMs(long long ms) {
        if (ms < 0) ms = 0;
        if (ms > kMaxMs) ms = kMaxMs;
        const auto digit = [](long long v) { return static_cast<char16_t>(u'0' + v % 10); };
        // Each quotient counts whole units and digit keeps its last decimal. Tens of minutes and
        // tens of seconds also need % 6, since they start again after 5. With 5,025,678 ms, /
        // 600,000 is 8 and 8 % 6 gives 2, then / 60,000 is 83 and gives 3; the whole reads
        // 01:23:45,678.
        chars_ = {digit(ms / 36'000'000),  digit(ms / 3'600'000), u':',
                  digit(ms / 600'000 % 6), digit(ms / 60'000),    u':',
                  digit(ms / 10'000 % 6),  digit(ms / 1000),      u',',
                  digit(ms / 100),         digit(ms / 10),        digit(ms)};
        // Takes the full array as used, so kTimeFieldSize has to match the twelve characters
        // written above.
        size_ = chars_.size();
    }
    [[nodiscard]] TextView view() const { return {chars_.data(), size_}; }
    [[nodiscard]] long long ms() const { return timeCodeToMs(view()); }

  private:
    std::array<char16_t, kTimeFieldSize> chars_{};
    size_t size_ = 0;
};

Text num(size_t n) {
    return number(static_cast<long long>(n));
}

// A list row in one allocation: a dense document gives millions of rows,
// and the temporaries of a chain of additions cost more than the walk.
Text joined(std::initializer_list<TextView> parts) {
    // The views may point into temporaries such as num(n). Those live until the caller's full
    // expression ends, so the text must be copied into row here and no view kept.
    size_t size = 0;
    for (TextView p : parts) size += p.size();
    Text row;
    row.reserve(size);
    for (TextView p : parts) row += p;
    return row;
}

Text valueRow(size_t n, const Code& start, const Code& end) {
    return joined({u"Sor száma: ", num(n), u"      Érték: ", start.view(), u"-->", end.view()});
}

// Needs n of at least 2, because the first row names line n - 1. The empty row added first sets
// the entry apart from the one before.
void overlapEntry(Session& s, size_t n, const Code& prevStart, const Code& prevEnd,
                  const Code& start, const Code& end, Text closing) {
    auto& list = s.readErrors;
    list.emplace_back();
    list.push_back(valueRow(n - 1, prevStart, prevEnd));
    list.push_back(valueRow(n, start, end));
    list.push_back(std::move(closing));
}

Text earlyStartRow(size_t n) {
    return joined({u"A ", num(n), u". sor kezdő értéke kisebb, mint az ", num(n - 1),
                   u". sor befejező értéke!"});
}

void invertedEntry(Session& s, size_t n, const Code& start, const Code& end) {
    auto& list = s.readErrors;
    list.emplace_back();
    list.push_back(valueRow(n, start, end));
    list.push_back({u"A ", num(n), u". sor kezdő értéke nagyobb, mint a befejező értéke!"});
}

void halfSecondEntry(Session& s, size_t n, const Code& oldStart, const Code& oldEnd,
                     const Code& start, const Code& end) {
    auto& list = s.readErrors;
    list.emplace_back();
    list.push_back({u"Sor száma: ", num(n)});
    list.push_back({u"Miről:  Érték: ", oldStart.view(), u"-->", oldEnd.view()});
    list.push_back({u"Mire:   Érték: ", start.view(), u"-->", end.view()});
    list.push_back(u"0,5 mp-re állítás");
}

// Durations are in milliseconds: 249 is the last short one, 250 to 499 go to half, and 500 or more
// is not counted, which includes a line just lengthened.
void count(DurationStats& st, long long d) {
    if (d <= 0)
        ++st.under0;
    else if (d <= 249)
        ++st.shortLines;
    else if (d < kHalfSecond)
        ++st.half;
}

// The most rows one line adds: a half-second entry and an overlap entry.
bool timeBased(const Session& s) {
    return s.editor.mode() == DocumentMode::Time;
}

}  // namespace

OverlapCounts checkOverlaps(Session& s, const OverlapOptions& o) {
    OverlapCounts c;
    if (!timeBased(s)) return c;
    Document& doc = s.doc;
    {
        SweepScope sweep(doc);
        s.readErrors.clear();
        // The walk starts on the first line, which settles an open line
        // first: the walk reads by position and a pending row would shift them.
        doc.first();
        const size_t n = doc.lineCount();
        const size_t step = n / 100;
        size_t shown = 0;
        Code prevStart, prevEnd;
        long long prevEndMs = 0;
        // This line's start as the previous line's lengthening moved it; it
        // is stored with the rest of the line, so a line is written once.
        Code movedStart;
        bool startMoved = false;
        for (size_t pos = 1; pos <= n; ++pos) {
            if (pos >= 2 && step > 0 && pos / step != shown && shown < 100) {
                shown = std::min<size_t>(pos / step, 100);
                if (Progress* gauge = doc.progress()) gauge->progressSet(static_cast<int>(shown));
            }
            const Line& line = doc.lineAt(pos);
            // A start moved by the line above replaces the stored one, so every check below sees
            // the new value. changed starts out true then, because that move has yet to be
            // written.
            Code start = startMoved ? movedStart : Code(line.start.view());
            Code end(line.end.view());
            bool changed = startMoved;
            startMoved = false;
            const long long startMs = start.ms();
            long long endMs = end.ms();

            if (o.stats) {
                long long d = endMs - startMs;
                // The last line is left short, as there is no following start to compare with or
                // move.
                if (d > 0 && d < kHalfSecond && o.half && pos < n) {
                    const long long newEnd = startMs + kHalfSecond;
                    // For 00:00:10,000-->00:00:10,200 followed by a start of 00:00:10,400, newEnd
                    // is 10,500 and passes that start, so the next line will begin at 10,501.
                    // Equality moves it too, since touching lines count as an overlap below.
                    if (newEnd >= timeCodeToMs(doc.lineAt(pos + 1).start.view())) {
                        movedStart.setMs(newEnd + 1);
                        startMoved = true;
                    }
                    const Code oldEnd = end;
                    end.setMs(newEnd);
                    endMs = end.ms();
                    halfSecondEntry(s, pos, start, oldEnd, start, end);
                    ++c.halfChanges;
                    c.modified = changed = true;
                    d = kHalfSecond;
                }
                count(c.stats, d);
            }

            if (pos >= 2) {
                // The cases exclude each other, so a line gets at most one of these entries.
                // startMs is the start before any repair made here.
                if (startMs == prevEndMs) {
                    if (!o.repair) {
                        ++c.problems;
                        // With errorsOnly a touching pair still counts as a problem but gets no
                        // rows.
                        if (!o.errorsOnly)
                            overlapEntry(s, pos, prevStart, prevEnd, start, end, u"Átfedés");
                    } else {
                        // One millisecond separates the lines: a shared 00:00:05,000 becomes a
                        // start of 00:00:05,001. The entry is made afterwards and so shows the new
                        // start.
                        start.setMs(startMs + 1);
                        c.modified = changed = true;
                        ++c.problems;
                        overlapEntry(s, pos, prevStart, prevEnd, start, end, u"Javítás");
                    }
                } else if (startMs < prevEndMs) {
                    if (endMs > startMs) {
                        if (!o.repair) {
                            ++c.earlyStarts;
                            overlapEntry(s, pos, prevStart, prevEnd, start, end,
                                         earlyStartRow(pos));
                        } else {
                            // A start of 11,500 under a previous end of 12,000 becomes 12,001; the
                            // line's own end stays.
                            start.setMs(prevEndMs + 1);
                            c.modified = changed = true;
                            ++c.problems;
                            overlapEntry(s, pos, prevStart, prevEnd, start, end, u"Javítás");
                        }
                    }
                } else if (endMs < startMs) {
                    ++c.problems;
                    invertedEntry(s, pos, start, end);
                }
            }

            if (changed) doc.retimeAt(pos, start.view(), end.view());
            // The values are carried on as repaired, so the next comparison matches what was just
            // stored. Only the direct predecessor counts: after ends of 10 s and then 3 s, a start
            // at 4 s is no overlap.
            prevStart = start;
            prevEnd = end;
            prevEndMs = endMs;
        }
        if (n > 0) doc.first();
    }
    return c;
}

Text statisticsText(const DurationStats& st) {
    return u"0 mp alatt: " + number(st.under0) + u"\n0 - 0.249 mp: " + number(st.shortLines) +
           u"\n0.250 - 0.499 mp: " + number(st.half);
}

// --- the window's state ---------------------------------------------------------------

void OverlapCheck::activate() {
    listaEnabled = false;
    statEnabled = false;
}

// F1 only checks, F2 repairs and lengthens short lines, and any other key repairs without
// lengthening. Lengthening also needs options.stats, because checkOverlaps does it inside the
// statistics step.
void OverlapCheck::key(Key k) {
    options.repair = k != Key::F1;
    options.half = k == Key::F2;
}

void OverlapCheck::cbHibaClicked(bool checked) {
    options.errorsOnly = checked;
    // The button goes off with the changed setting, and a later run that finds something turns it
    // on again.
    listaEnabled = false;
}

OverlapCheck::Run OverlapCheck::run(Session& s, const std::function<void()>& beforeReport) {
    Run r;
    if (!timeBased(s)) return r;
    r.ran = true;
    // Has to exist before the walk, so that undo steps lost during it can be told in the notice.
    const UndoLossWatch undoLoss(s.doc);
    r.counts = checkOverlaps(s, options);
    const OverlapCounts& c = r.counts;
    stats = c.stats;
    if (options.stats) statEnabled = true;

    const Text more = u"További információt a \"Lista\" gomb alatt találsz!";
    Text report;
    if (c.problems > 0 || c.earlyStarts > 0) {
        // Findings alone leave the document unmodified; a repair or a lengthening sets modified.
        if (c.modified) s.doc.markChanged();
        listaEnabled = true;
        r.focusLista = true;
        if (!options.repair)
            report = u"Ennyi átfedést/hibát találtam összesen: " + number(c.problems) + u"/" +
                     number(c.earlyStarts) + u"\n" + more;
        else if (c.halfChanges == 0)
            report = u"Ennyi átfedést javítottam ki: " + number(c.problems) + u"\n" + more;
        else
            report = u"Ennyi átfedést javítottam ki: " + number(c.problems) +
                     u"\nEbből ennyi 0,5mp-es változtatás: " + number(c.halfChanges) + u"\n" + more;
    } else if (c.halfChanges > 0) {
        // Needs no test of modified, which is set wherever halfChanges is raised.
        s.doc.markChanged();
        listaEnabled = true;
        report = u"Ennyi 0,5 mp alatti időt javítottam: " + number(c.halfChanges);
    } else {
        listaEnabled = false;
        report = u"Nem találtam átfedést/hibát!";
    }
    // Counts and button states are final by now, so the callback can rely on them; it must come
    // before the notice.
    if (beforeReport) beforeReport();
    s.ui.notice(report + undoLoss.note());
    return r;
}

// --- the short-line list ------------------------------------------------------------

long listHalfSecondLines(Session& s) {
    Document& doc = s.doc;
    long found = 0;
    BulkScope bulk(doc);
    QuietScope quiet(doc);
    // An open line is settled as a move would, so that positions are rows.
    if (doc.isOpen()) doc.setPosition(doc.position());
    const size_t remembered = doc.position();
    // Cleared before the mode test, so in frame mode the old rows go and the result is 0.
    s.readErrors.clear();
    if (!timeBased(s)) return 0;
    const size_t n = doc.lineCount();
    for (size_t pos = 1; pos <= n; ++pos) {
        const Line& line = doc.lineAt(pos);
        // Only a span of exactly 500 ms is listed, such as 00:00:10,000-->00:00:10,500; 499 and
        // 501 are passed over.
        if (timeCodeToMs(line.end.view()) - timeCodeToMs(line.start.view()) != kHalfSecond)
            continue;
        auto& list = s.readErrors;
        list.emplace_back();
        list.push_back(u"Sor száma: " + num(pos));
        list.push_back(Text(line.start.view()) + u"-->" + Text(line.end.view()));
        list.push_back(u"0,5 mp-es sor");
        ++found;
    }
    // Positions count from 1, so a remembered 0 is no line to return to.
    if (remembered != 0 && remembered <= doc.lineCount()) doc.setPosition(remembered);
    return found;
}

Outcome halfSecondList(Session& s) {
    const long found = listHalfSecondLines(s);
    // Frame mode also arrives here with 0 and gets the same notice as a document without such
    // lines.
    if (found == 0)
        s.ui.notice(u"Nem találtam ilyen sort!");
    else
        s.ui.notice(u"Ennyit találtam: " + number(found) +
                    u"\nA \"Lista\" gomb alatt több információt találsz!");
    Outcome out;
    out.focus = Focus::Grid;
    return out;
}

}  // namespace melox
