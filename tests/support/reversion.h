// The reversion check every line-changing command is tested with: run the
// command, undo it one step at a time, and compare the document with the one
// the command started from, every field of every line and the companions
// (flag counters, second-subtitle line count, current line); then redo the
// steps one at a time, compare with what the command left, and undo them
// again, so that the document ends as the command found it.
//
//   ReversionCheck undo(doc);              // before the command
//   insertAfter(s, p);
//   ... the test's own checks of what the command did ...
//   EXPECT_TRUE(undo.undoRestores({.steps = 1}));
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/encoding.h"

namespace melox::testing_support {

/// Every field of one row.
struct LineState {
    Text kezdes;
    Text befejezes;
    Text szoveg;
    Text szoveg2;
    bool manyRows = false;
    bool overLimit = false;

    bool operator==(const LineState&) const = default;
};

/// Everything of a document that a command may change.
struct DocumentState {
    std::vector<LineState> rows;  ///< a pending row included
    size_t lineCount = 0;
    size_t position = 0;
    bool atEnd = false;
    size_t changes = 0;  ///< undo log entries
    size_t redos = 0;    ///< undone steps waiting to be made again
    long overLimitCount = 0;
    long manyRowsCount = 0;
    size_t secondLines = 0;

    bool operator==(const DocumentState&) const = default;
};

inline DocumentState capture(const Document& doc) {
    DocumentState s;
    for (size_t i = 1; i <= doc.rowCount(); ++i) {
        const Line& l = doc.lineAt(i);
        s.rows.push_back({Text(l.start.view()), Text(l.end.view()), Text(l.text.view()),
                          Text(l.secondText.view()), l.manyRows, l.overLimit});
    }
    s.lineCount = doc.lineCount();
    s.position = doc.position();
    s.atEnd = doc.atEnd();
    s.changes = doc.changeCount();
    s.redos = doc.redoCount();
    s.overLimitCount = doc.overLimitCount();
    s.manyRowsCount = doc.manyRowsCount();
    s.secondLines = doc.secondLineCount();
    return s;
}

inline std::string shown(TextView t) {
    return '"' + toUtf8(t) + '"';
}

inline void PrintTo(const LineState& l, std::ostream* os) {
    *os << shown(l.kezdes) << " --> " << shown(l.befejezes) << ' ' << shown(l.szoveg) << " / "
        << shown(l.szoveg2) << (l.overLimit ? " betu38" : "") << (l.manyRows ? " sor3" : "");
}

// One row per line, so that gtest shows two states as readable lists.
inline void PrintTo(const DocumentState& s, std::ostream* os) {
    *os << "\n  lines " << s.lineCount << ", current " << s.position << (s.atEnd ? " (at end)" : "")
        << ", undo " << s.changes << ", redo " << s.redos << ", overLimit " << s.overLimitCount
        << ", manyRows " << s.manyRowsCount << ", second " << s.secondLines;
    for (size_t i = 0; i < s.rows.size(); ++i) {
        *os << "\n  " << i + 1 << ": ";
        PrintTo(s.rows[i], os);
    }
}

/// Options of the reversion check.
struct Reversion {
    /// Undo steps the command must leave; 0: any number, but at least one.
    size_t steps = 0;
    /// False while undo leaves the overLimit/manyRows counters as the command left
    /// them (a known gap of the document's undo). The check then insists on
    /// exactly that, so the fix turns the test red until the option goes.
    bool countersRestored = true;
    /// The same for the second-subtitle line count.
    bool secondLinesRestored = true;
    /// False where undo rightly ends on another line than the command started
    /// from: undo makes the line it concerns current (every step is held to
    /// that), and after an undone insert that is the line below it.
    bool positionRestored = true;
};

namespace detail {

constexpr size_t kMostReported = 20;

inline void lineDifferences(size_t row, const LineState& e, const LineState& a,
                            std::vector<std::string>& out) {
    const std::string at = "line " + std::to_string(row) + ' ';
    auto text = [&](const char* field, const Text& x, const Text& y) {
        if (x != y) out.push_back(at + field + ": expected " + shown(x) + ", actual " + shown(y));
    };
    auto flag = [&](const char* field, bool x, bool y) {
        if (x != y)
            out.push_back(at + field + ": expected " + (x ? "\"t\"" : "\"\"") + ", actual " +
                          (y ? "\"t\"" : "\"\""));
    };
    text("Kezdes", e.kezdes, a.kezdes);
    text("Befejezes", e.befejezes, a.befejezes);
    text("Szoveg", e.szoveg, a.szoveg);
    text("Szoveg2", e.szoveg2, a.szoveg2);
    flag("Sor3", e.manyRows, a.manyRows);
    flag("Betu38", e.overLimit, a.overLimit);
}

template <class T>
void valueDifference(const char* what, const T& e, const T& a, std::vector<std::string>& out) {
    if (e != a) {
        std::ostringstream s;
        s << what << ": expected " << e << ", actual " << a;
        out.push_back(s.str());
    }
}

inline void rowDifferences(const DocumentState& e, const DocumentState& a,
                           std::vector<std::string>& out) {
    valueDifference("rows", e.rows.size(), a.rows.size(), out);
    valueDifference("committed lines", e.lineCount, a.lineCount, out);
    for (size_t i = 0; i < std::min(e.rows.size(), a.rows.size()); ++i)
        lineDifferences(i + 1, e.rows[i], a.rows[i], out);
}

// Where a known gap is declared, a value the command moved must stay where
// the command left it: a value back at the original means the gap is closed
// and the option stale. A value the command did not move must not move.
template <class T>
void gapDifference(const char* what, const char* option, const T& before, const T& after,
                   const T& actual, std::vector<std::string>& out) {
    if (before == after) {
        valueDifference(what, before, actual, out);
        return;
    }
    std::ostringstream s;
    if (actual == before)
        s << what << " is restored now (" << actual << "): drop " << option << " = false";
    else if (actual != after)
        s << what << ": expected " << after << " as the command left it (" << option
          << " = false), actual " << actual;
    else
        return;
    out.push_back(s.str());
}

// One undo step takes back one line: a changed line, a line that comes back
// or a line that goes, and makes that line (or the one after a line that
// went) current.
inline void stepDifferences(const DocumentState& prev, const DocumentState& cur,
                            std::vector<std::string>& out) {
    const auto& a = prev.rows;
    const auto& b = cur.rows;
    const size_t common = std::min(a.size(), b.size());
    size_t head = 0;
    while (head < common && a[head] == b[head]) ++head;
    // Counted on its own, not only up to the head: among equal rows a line that
    // came or went may stand anywhere from the first of them to the last.
    size_t tail = 0;
    while (tail < common && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;

    // Lines (1-based) the step may have concerned; equal neighbours leave a choice.
    size_t lo = 0;
    size_t hi = 0;
    if (a.size() == b.size()) {
        if (head == common) return;  // the line got back the values it had
        const size_t changed = a.size() - head - tail;
        if (changed > 1) {
            out.push_back("changed lines " + std::to_string(head + 1) + " to " +
                          std::to_string(a.size() - tail) + " at once");
            return;
        }
        lo = hi = head + 1;
    } else if (a.size() == b.size() + 1 || b.size() == a.size() + 1) {
        const size_t longer = std::max(a.size(), b.size());
        lo = longer - tail;
        hi = head + 1;
        if (lo > hi) {
            out.push_back(
                std::string(a.size() > b.size() ? "took a line away" : "brought a line back") +
                " and changed others (lines " + std::to_string(hi) + " to " + std::to_string(lo) +
                ")");
            return;
        }
        if (a.size() > b.size()) {  // the line below the one that went is current
            lo = std::min(lo, b.size());
            hi = std::min(hi, b.size());
        }
    } else {
        out.push_back("rows went from " + std::to_string(a.size()) + " to " +
                      std::to_string(b.size()));
        return;
    }
    if (cur.position < lo || cur.position > hi)
        out.push_back("line " + std::to_string(lo) + (lo == hi ? "" : "-" + std::to_string(hi)) +
                      " was concerned, but line " + std::to_string(cur.position) + " is current");
}

inline ::testing::AssertionResult verdict(const std::vector<std::string>& problems) {
    if (problems.empty()) return ::testing::AssertionSuccess();
    auto r = ::testing::AssertionFailure();
    for (size_t i = 0; i < problems.size() && i < kMostReported; ++i) r << "\n  " << problems[i];
    if (problems.size() > kMostReported)
        r << "\n  ... and " << problems.size() - kMostReported << " more";
    return r;
}

}  // namespace detail

/// Remembers a document before a command; afterwards checks that undo puts
/// everything back, or that the command changed nothing at all.
class ReversionCheck {
  public:
    explicit ReversionCheck(Document& doc) : doc_(doc), before_(capture(doc)) {}

    [[nodiscard]] const DocumentState& before() const { return before_; }

    /// Undoes the steps the command added to the undo log, one at a time,
    /// checking each, then compares the document with the one remembered.
    [[nodiscard]] ::testing::AssertionResult undoRestores(const Reversion& opt = {}) {
        using detail::valueDifference;
        std::vector<std::string> problems;
        const DocumentState after = capture(doc_);
        if (doc_.isOpen())
            return detail::verdict({"the command left line " + std::to_string(after.position) +
                                    " open: undo would commit it first"});
        if (after.changes <= before_.changes)
            return detail::verdict({"the command left no undo step (undo log " +
                                    std::to_string(before_.changes) + " before, " +
                                    std::to_string(after.changes) + " after)"});
        const size_t steps = after.changes - before_.changes;
        if (opt.steps != 0 && steps != opt.steps)
            problems.push_back("the command left " + std::to_string(steps) +
                               " undo steps, expected " + std::to_string(opt.steps));

        DocumentState prev = after;
        for (size_t k = 1; k <= steps; ++k) {
            doc_.undoLast();
            DocumentState cur = capture(doc_);
            std::vector<std::string> found;
            valueDifference("undo log", prev.changes - 1, cur.changes, found);
            detail::stepDifferences(prev, cur, found);
            for (const std::string& f : found)
                problems.push_back("undo step " + std::to_string(k) + " of " +
                                   std::to_string(steps) + ": " + f);
            prev = std::move(cur);
        }

        std::vector<std::string> found;
        detail::rowDifferences(before_, prev, found);
        if (opt.positionRestored)
            valueDifference("current line", before_.position, prev.position, found);
        if (opt.countersRestored) {
            valueDifference("betu38 counter", before_.overLimitCount, prev.overLimitCount, found);
            valueDifference("sor3 counter", before_.manyRowsCount, prev.manyRowsCount, found);
        } else if (before_.overLimitCount == after.overLimitCount &&
                   before_.manyRowsCount == after.manyRowsCount) {
            found.push_back(
                "countersRestored = false, but the command moved neither counter: drop the option");
        } else {
            detail::gapDifference("betu38 counter", "countersRestored", before_.overLimitCount,
                                  after.overLimitCount, prev.overLimitCount, found);
            detail::gapDifference("sor3 counter", "countersRestored", before_.manyRowsCount,
                                  after.manyRowsCount, prev.manyRowsCount, found);
        }
        if (opt.secondLinesRestored) {
            valueDifference("second-subtitle lines", before_.secondLines, prev.secondLines, found);
        } else if (before_.secondLines == after.secondLines) {
            found.push_back(
                "secondLinesRestored = false, but the command left the count as it was: drop the "
                "option");
        } else {
            detail::gapDifference("second-subtitle lines", "secondLinesRestored",
                                  before_.secondLines, after.secondLines, prev.secondLines, found);
        }
        for (const std::string& f : found)
            problems.push_back("after undoing all " + std::to_string(steps) + " steps: " + f);
        redoDifferences(after, steps, opt, problems);
        return detail::verdict(problems);
    }

    /// For a command that refused or found nothing to do: every field of
    /// every line, the companions and the undo log are as they were.
    [[nodiscard]] ::testing::AssertionResult unchanged() const {
        using detail::valueDifference;
        const DocumentState now = capture(doc_);
        std::vector<std::string> found;
        detail::rowDifferences(before_, now, found);
        valueDifference("current line", before_.position, now.position, found);
        valueDifference("undo log", before_.changes, now.changes, found);
        valueDifference("betu38 counter", before_.overLimitCount, now.overLimitCount, found);
        valueDifference("sor3 counter", before_.manyRowsCount, now.manyRowsCount, found);
        valueDifference("second-subtitle lines", before_.secondLines, now.secondLines, found);
        if (doc_.isOpen()) found.push_back("line " + std::to_string(now.position) + " is open");
        return detail::verdict(found);
    }

  private:
    // Redo makes the undone steps again, each one line as undo took it back,
    // and ends where the command left the document; undoing them once more
    // leaves it as the command found it, for the caller's further checks.
    void redoDifferences(const DocumentState& after, size_t steps, const Reversion& opt,
                         std::vector<std::string>& problems) {
        using detail::valueDifference;
        DocumentState prev = capture(doc_);
        for (size_t k = 1; k <= steps; ++k) {
            doc_.redoLast();
            DocumentState cur = capture(doc_);
            std::vector<std::string> found;
            valueDifference("undo log", prev.changes + 1, cur.changes, found);
            valueDifference("redo log", prev.redos - 1, cur.redos, found);
            detail::stepDifferences(prev, cur, found);
            for (const std::string& f : found)
                problems.push_back("redo step " + std::to_string(k) + " of " +
                                   std::to_string(steps) + ": " + f);
            prev = std::move(cur);
        }
        std::vector<std::string> found;
        detail::rowDifferences(after, prev, found);
        if (opt.countersRestored) {
            valueDifference("betu38 counter", after.overLimitCount, prev.overLimitCount, found);
            valueDifference("sor3 counter", after.manyRowsCount, prev.manyRowsCount, found);
        }
        if (opt.secondLinesRestored)
            valueDifference("second-subtitle lines", after.secondLines, prev.secondLines, found);
        for (const std::string& f : found)
            problems.push_back("after redoing all " + std::to_string(steps) + " steps: " + f);
        for (size_t k = 1; k <= steps; ++k) doc_.undoLast();
    }

    Document& doc_;
    DocumentState before_;
};

/// Runs `command` on `doc` and checks that undo takes it back exactly.
template <class Command>
[[nodiscard]] ::testing::AssertionResult revertsExactly(Document& doc, Command&& command,
                                                        const Reversion& opt = {}) {
    ReversionCheck check(doc);
    command();
    return check.undoRestores(opt);
}

}  // namespace melox::testing_support
