#include "cleanup/sweep.h"

#include <algorithm>

namespace melox::cleanup {

void entryHead(Session& s, TextView code, size_t line, TextView text, TextView first) {
    auto& list = s.readErrors;
    list.push_back(first);
    list.push_back({u"Melyik sorban volt: ", number(static_cast<long long>(line))});
    if (code == u"mib")
        list.push_back({u"Miből: ", text});
    else if (code == u"kri")
        list.push_back({u"Kritikus sor: ", text});
    else if (code == u"tor")
        list.push_back({u"Törölve: ", text});
}

// --- the logged edit steps ----------------------------------------------------------

namespace {

// 0-based index of position `p`, when `p` names a character of `t`.
bool inside(const Text& t, long p) {
    return p >= 1 && static_cast<size_t>(p) <= t.size();
}

size_t index(long p) {
    return static_cast<size_t>(p - 1);
}

// The characters from `p`, at most `n` of them.
void erase(Text& t, long n, long p) {
    if (!inside(t, p) || n <= 0) return;
    t.erase(index(p), static_cast<size_t>(n));
}

}  // namespace

void Sweep::beginLine() {
    text = Text(s_.doc.read(Field::Words));
    deleted_ = false;
    refused_ = false;
}

void Sweep::listCritical() {
    entryHead(s_, u"kri", line(), text);
    ++critical;
}

bool Sweep::logged(const std::function<void(Text&)>& edit, TextView prefix, long counts) {
    Text after = text;
    edit(after);
    if (after.size() > kTextFieldSize) {
        refused_ = true;
        return false;
    }
    if (after == text) return false;
    Document& doc = s_.doc;
    const Text was(doc.read(Field::Words));
    doc.storeText(after, {.openFirst = true});
    // The stored form is what the next rule works on: without the leading
    // breaks the store may drop. When the line keeps the text it had, nothing
    // changed (and the store left no undo step).
    Text stored(doc.read(Field::Words));
    if (stored == was) return false;
    entryHead(s_, u"mib", line(), text);
    text = std::move(stored);
    changed = true;
    counter += counts;
    s_.readErrors.push_back({prefix, text});
    return true;
}

bool Sweep::deleteChar(long p) {
    if (!inside(text, p)) return false;
    return logged([&](Text& t) { erase(t, 1, p); });
}

bool Sweep::replaceChar(char16_t c, long p) {
    if (!inside(text, p)) return false;
    return logged([&](Text& t) { t[index(p)] = c; });
}

bool Sweep::deleteSpanAndGap(long n, long p) {
    if (!inside(text, p)) return false;
    return logged([&](Text& t) {
        erase(t, n, p);
        if (!t.empty() && (charAt(t, p) == u' ' || charAt(t, p) == u'|')) erase(t, 1, p);
    });
}

bool Sweep::replaceCharAndAddSpace(char16_t c, long p) {
    if (!inside(text, p)) return false;
    return logged([&](Text& t) {
        t[index(p)] = c;
        t.insert(static_cast<size_t>(p), 1, u' ');
    });
}

bool Sweep::replaceSpan(TextView with, long n, long p) {
    // An insertion may stand right after the last character.
    if (p < 1 || static_cast<size_t>(p) > text.size() + 1) return false;
    return logged([&](Text& t) {
        erase(t, n, p);
        t.insert(index(p), with);
    });
}

bool Sweep::insertSpace(long p) {
    if (p < 1 || static_cast<size_t>(p) > text.size() + 1) return false;
    return logged([&](Text& t) { t.insert(index(p), 1, u' '); });
}

bool Sweep::deleteCharAndGap(long p) {
    if (!inside(text, p)) return false;
    return logged([&](Text& t) {
        erase(t, 1, p);
        if (t.empty()) return;
        if (charAt(t, p) == u' ') erase(t, 1, p);
        // A row break left at the end goes too.
        if (p > 1 && static_cast<long>(t.size()) < p && charAt(t, p - 1) == u'|')
            erase(t, 1, p - 1);
    });
}

bool Sweep::deleteSpan(long n, long p) {
    if (!inside(text, p)) return false;
    return logged([&](Text& t) { erase(t, n, p); });
}

bool Sweep::deleteFullStopRun(long p) {
    if (charAt(text, p) != u'.') return false;
    return logged([&](Text& t) {
        while (charAt(t, p) == u'.') erase(t, 1, p);
    });
}

void Sweep::deleteLine() {
    if (!s_.doc.hasCurrent()) return;
    entryHead(s_, u"tor", line(), text);
    // The document's delete takes the flag counters and the second-subtitle
    // line count with the line, as the single-line delete does.
    s_.doc.remove();
    changed = true;
    ++counter;
    text.clear();
    deleted_ = true;
}

bool Sweep::breakRow(long p) {
    if (!inside(text, p)) return false;
    return logged([&](Text& t) { t[index(p)] = u'|'; }, kMireHalving);
}

// --- the outline -------------------------------------------------------------------

SweepResult runSweep(Session& s, const SweepOptions& options,
                     const std::function<void(Sweep&)>& rules) {
    Document& doc = s.doc;
    const UndoLossWatch undoLoss(doc);
    const size_t remembered = doc.position();
    Sweep sweep(s);
    {
        BulkScope bulk(doc);
        QuietScope quiet(doc);
        s.readErrors.clear();
        size_t pos = 1;
        int passes = 0;
        while (pos <= doc.lineCount()) {
            doc.setPosition(pos);
            sweep.beginLine();
            sweep.changed = false;
            rules(sweep);
            // The line that took a deleted one's place is examined next.
            if (sweep.lineDeleted()) {
                passes = 0;
                continue;
            }
            const bool again = options.reExamine && sweep.changed;
            if (again && ++passes < kMostPasses) continue;
            // Rules that keep changing a line would never let go of it; a
            // rule that still finds no room in the last pass leaves the line
            // short of its fix. Either way the user should look at it.
            if (again || sweep.refused()) sweep.listCritical();
            passes = 0;
            ++pos;
        }
        if (sweep.counter > 0) s.doc.markChanged();
        if (remembered != 0 && doc.lineCount() > 0)
            doc.setPosition(std::min(remembered, doc.lineCount()));
    }
    return {.changes = sweep.counter, .critical = sweep.critical, .undoNote = undoLoss.note()};
}

void standardReport(Session& s, const SweepResult& result) {
    Text r = result.changes == 0 ? Text(u"Nem találtam módosítani való sort!")
                                 : u"Ennyit találtam: " + number(result.changes);
    if (result.critical > 0) r += u"\n" + Text(kCriticalCount) + number(result.critical);
    if (result.changes > 0 || result.critical > 0)
        r += u"\nTovábbi információt a \"Lista\" gomb alatt találsz!";
    s.ui.notice(r + result.undoNote);
}

Outcome standardSweep(Session& s, const SweepOptions& options,
                      const std::function<void(Sweep&)>& rules) {
    standardReport(s, runSweep(s, options, rules));
    Outcome out;
    out.done = true;
    out.focus = Focus::Grid;
    out.showCounters = true;
    return out;
}

}  // namespace melox::cleanup
