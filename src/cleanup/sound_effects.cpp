#include "cleanup/sound_effects.h"

#include <exception>

#include "cleanup/sweep.h"

namespace melox::cleanup {

namespace {

// --- text helpers (1-based positions, as the rules count) ----------------------------

long firstOf(TextView text, TextView what) {
    const size_t at = text.find(what);
    return at == TextView::npos ? 0 : static_cast<long>(at) + 1;
}

long firstOf(TextView text, char16_t c) {
    return firstOf(text, TextView(&c, 1));
}

long lengthOf(TextView text) {
    return static_cast<long>(text.size());
}

// Characters `from` to `to`; nothing when the span is empty.
Text slice(TextView text, long from, long to) {
    if (from < 1 || to < from || from > lengthOf(text)) return {};
    return Text(text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)));
}

// Deletes at most `n` characters from `p`; a position outside the text deletes nothing.
void cut(Text& t, long n, long p) {
    if (n <= 0 || p < 1 || p > lengthOf(t)) return;
    t.erase(static_cast<size_t>(p - 1), static_cast<size_t>(n));
}

void put(Text& t, TextView what, long p) {
    t.insert(static_cast<size_t>(p - 1), what);
}

bool isCapital(char16_t c) {
    return c >= u'A' && c <= u'Z';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Upper-cases "a" to "z" only: accented letters count as capitals already.
Text upperAscii(TextView s) {
    Text r(s);
    for (char16_t& c : r)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return r;
}

// --- one run -------------------------------------------------------------------------

struct Run {
    Session& s;
    SoundEffectsCount& count;
    // The line the current critical entry names. Lines only move up when the
    // current one is deleted, which clears it; any other position is a line
    // that has not been listed yet.
    size_t criticalListed = 0;

    // A line is listed as critical once however often its passes find it so.
    void critical(Sweep& sw) {
        if (criticalListed == sw.line()) return;
        entryHead(s, u"kri", sw.line(), sw.text);
        ++count.critical;
        criticalListed = sw.line();
    }

    void deleteLine(Sweep& sw) {
        sw.deleteLine();
        criticalListed = 0;
    }

    // Rule 1: credit lines.
    void credits(Sweep& sw) {
        for (TextView credit : kCreditTexts)
            if (firstOf(sw.text, credit) != 0) {
                deleteLine(sw);
                return;
            }
    }

    // Rule 2: a leading ":|". It counts but does not ask for another pass.
    void leadingColonBreak(Sweep& sw) {
        if (!sw.text.starts_with(u":|")) return;
        const bool changed = sw.changed;
        sw.logged([](Text& t) { t.erase(0, 2); });
        sw.changed = changed;
    }

    // Rule 3: a speaker's name before the first colon.
    void speakerName(Sweep& sw) {
        Text& t = sw.text;
        long colon = firstOf(t, u':');
        if (colon == 0) return;
        const long brk = firstOf(t, u'|');
        Text name;
        bool secondRow = false;
        if (brk == 0) {
            name = slice(t, 1, colon - 1);
        } else if (colon > brk) {
            name = slice(t, brk + 1, colon - 1);
            secondRow = true;
        } else {
            name = slice(t, 1, colon - 1);
            // Taken from the working text without an entry of its own: it
            // reaches the line only with a later change.
            if (name.starts_with(u' ')) {
                name.erase(0, 1);
                t.erase(0, 1);
                --colon;
            }
        }
        if (name.empty()) return;

        // Times and numbers ("12:30") are not names, but a numbered extra is.
        if ((isDigit(name.front()) || isDigit(name.back())) && firstOf(name, u"MAN 1") == 0 &&
            firstOf(name, u"MAN 2") == 0) {
            critical(sw);
            return;
        }
        if (!capitalised(name)) {
            // A colon inside a remark is the bracket rules' business.
            if (!t.starts_with(u'(')) critical(sw);
            return;
        }

        const char16_t after = sw.at(colon + 1);
        const bool italic = name.starts_with(u"<i>");
        const long nameLength = lengthOf(name);
        sw.logged([&](Text& x) {
            if (after == u' ' || after == u'|') {
                if (secondRow) {
                    cut(x, colon + 1 - brk, brk + 1);
                    put(x, u"- ", brk + 1);
                } else if (italic) {
                    cut(x, nameLength - 2, 4);
                    if (charAt(x, 4) == u' ' || charAt(x, 4) == u'|') cut(x, 1, 4);
                    put(x, u"- ", 4);
                } else {
                    cut(x, colon + 1, 1);
                    put(x, u"- ", 1);
                }
            } else if (secondRow) {
                cut(x, colon - brk, brk + 1);
                // The first row opened a dialogue: the second gets its dash.
                if (x.starts_with(u'-')) put(x, u"- ", brk + 1);
            } else if (italic) {
                cut(x, nameLength - 2, 4);
            } else {
                cut(x, colon, 1);
            }
        });
    }

    // Rule 3's capital test. A lower-case "l" between capitals is an OCR'd
    // "I" ("WlLL"), read as one up to the first "l" that is not.
    static bool capitalised(TextView name) {
        Text copy(name);
        for (size_t i = copy.find(u'l'); i != Text::npos; i = copy.find(u'l', i + 1)) {
            if (i == 0 || i + 1 >= copy.size() || !isCapital(copy[i - 1]) ||
                !isCapital(copy[i + 1]))
                break;
            copy[i] = u'I';
        }
        if (copy == upperAscii(copy)) return true;
        return copy.starts_with(u"<i>") && copy == u"<i>" + upperAscii(TextView(copy).substr(3));
    }

    // Rules 4 and 9: a remark at the start, the whole line or its first part.
    void atStart(Sweep& sw, char16_t open, char16_t close, bool afterSpace) {
        const Text& t = sw.text;
        const long o = firstOf(t, open);
        const long c = firstOf(t, close);
        if (o != 1 && !(afterSpace && o == 2 && t.starts_with(u' '))) return;
        if (c == lengthOf(t)) {
            deleteLine(sw);
            return;
        }
        // Without a closing bracket the character looked at is the first.
        const char16_t next = sw.at(c + 1);
        if (next != u'|' && next != u' ' && next != u':') return;
        Text rest = t;
        cut(rest, c + 1, 1);
        if (rest.empty()) {
            // The line stays, emptied; its entry says what went.
            const Text before = t;
            sw.logged([](Text& x) { x.clear(); });
            s.readErrors.pop_back();
            s.readErrors.setBack(u"Törölve: " + before);
            return;
        }
        if (rest.starts_with(u'|')) rest.erase(0, 1);
        sw.logged([&](Text& x) { x = rest; });
    }

    // Rules 5 and 10: a remark closing the text after a space or a break.
    void atEnd(Sweep& sw, char16_t open, char16_t close, long earliest) {
        const Text& t = sw.text;
        if (t.empty() || firstOf(t, close) != lengthOf(t)) return;
        const long o = firstOf(t, open);
        if (o < earliest) return;
        if (sw.at(o - 1) != u'|' && sw.at(o - 1) != u' ') return;
        sw.logged([&](Text& x) {
            x.erase(static_cast<size_t>(o - 2));
            // A second speaker who only made the sound leaves a bare dash.
            const long dash = firstOf(x, u"|-");
            if (dash != 0 && dash == lengthOf(x) - 1) {
                x.erase(x.size() - 2);
                count.dashHint = true;
            }
        });
    }

    // Rule 6: a remark right after "<i>".
    void italicAtStart(Sweep& sw) {
        const Text& t = sw.text;
        if (!t.starts_with(u"<i>(")) return;
        const long c = firstOf(t, u')');
        if (c == 0) return;
        Text rest = t;
        cut(rest, c - 3, 4);
        if (charAt(rest, 4) == u' ') cut(rest, 1, 4);
        if (firstOf(rest, u"</i>") == 4) {
            rest.erase(0, 7);
            if (rest.empty()) {
                deleteLine(sw);
                return;
            }
        } else if (charAt(rest, 4) == u'|') {
            cut(rest, 1, 4);
        }
        sw.logged([&](Text& x) { x = rest; });
    }

    // Rules 7 and 11: a dialogue dash before a remark.
    void dashAndBracket(Sweep& sw, TextView dash, char16_t close) {
        const Text& t = sw.text;
        const long f = firstOf(t, dash);
        const long c = firstOf(t, close);
        // An unclosed remark is left for the user.
        if (f == 0 || c == 0 || f > c) return;
        Text rest = t;
        if (c == lengthOf(t)) {
            rest.erase(static_cast<size_t>(f - 1));
            if (rest.empty()) {
                // One entry that says where the line came from, no "Mire".
                const Text before = t;
                deleteLine(sw);
                s.readErrors.setBack(u"Miből: " + before);
                return;
            }
            if (rest.starts_with(u'|')) rest.erase(0, 1);
        } else {
            cut(rest, c - f - 1, f + 2);
            if (charAt(rest, f + 2) == u' ')
                cut(rest, 1, f + 2);
            else if (charAt(rest, f + 2) == u'|')
                cut(rest, 3, f);
        }
        sw.logged([&](Text& x) { x = rest; });
    }

    // Rules 8 and 12: a remark inside the text, on a line nothing else changed.
    void inside(Sweep& sw, char16_t open, char16_t close) {
        if (sw.changed) return;
        const long o = firstOf(sw.text, open);
        const long c = firstOf(sw.text, close);
        if (o < 2 || c == 0 || o > c) return;
        sw.logged([&](Text& x) {
            cut(x, c - o + 1, o);
            if (charAt(x, o - 1) == u' ') cut(x, 1, o - 1);
            if (charAt(x, o) == u' ') cut(x, 1, o);
        });
    }

    // Rule 13: italics with nothing left inside.
    void emptyItalics(Sweep& sw) {
        if (sw.text == u"<i></i>") deleteLine(sw);
    }

    // Rules 4 to 12 in their round and square forms.
    void roundAtStart(Sweep& sw) { atStart(sw, u'(', u')', true); }
    void roundAtEnd(Sweep& sw) { atEnd(sw, u'(', u')', 4); }
    void dashAndRound(Sweep& sw) { dashAndBracket(sw, u"- (", u')'); }
    void roundInside(Sweep& sw) { inside(sw, u'(', u')'); }
    void squareAtStart(Sweep& sw) { atStart(sw, u'[', u']', false); }
    void squareAtEnd(Sweep& sw) { atEnd(sw, u'[', u']', 5); }
    void dashAndSquare(Sweep& sw) { dashAndBracket(sw, u"- [", u']'); }
    void squareInside(Sweep& sw) { inside(sw, u'[', u']'); }

    using Rule = void (Run::*)(Sweep&);
    static constexpr Rule kRules[] = {
        &Run::credits,            // 1
        &Run::leadingColonBreak,  // 2
        &Run::speakerName,        // 3
        &Run::roundAtStart,       // 4
        &Run::roundAtEnd,         // 5
        &Run::italicAtStart,      // 6
        &Run::dashAndRound,       // 7
        &Run::roundInside,        // 8
        &Run::squareAtStart,      // 9
        &Run::squareAtEnd,        // 10
        &Run::dashAndSquare,      // 11
        &Run::squareInside,       // 12
        &Run::emptyItalics,       // 13
    };

    // One pass over the current line; a rule that deletes the line ends it.
    void pass(Sweep& sw) {
        for (Rule rule : kRules) {
            (this->*rule)(sw);
            if (sw.lineDeleted()) return;
        }
    }
};

// The hourglass for the length of the run, also when it throws.
class BusyPointer {
  public:
    explicit BusyPointer(Interaction& ui) : ui_(ui) { ui_.busy(true); }
    ~BusyPointer() { ui_.busy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

  private:
    Interaction& ui_;
};

}  // namespace

void sweepSoundEffects(Session& s, SoundEffectsCount& count) {
    Run run{s, count};
    runSweep(s, {.reExamine = true}, [&](Sweep& sw) {
        run.pass(sw);
        count.changes = sw.counter;
    });
}

Text soundEffectsReport(const SoundEffectsCount& count) {
    const Text list = u"További információt a \"Lista\" gomb alatt találsz!";
    if (count.changes == 0) {
        Text r = u"Nem találtam módosítani való sort!";
        if (count.critical > 0) r += u"\nEnnyi kritikus sort találtam: " + number(count.critical);
        return r;
    }
    Text r = u"Ennyit módosítottam: " + number(count.changes) + u"\n";
    if (count.dashHint)
        r += u"Érdemes a \"1*-\" gombot is használni!\n";
    else if (count.critical > 0)
        r += u"Ennyi kritikus sort találtam: " + number(count.critical) + u"\n";
    else
        r += u"Nem volt kritikus sor!\n";
    return r + list;
}

Outcome reportSoundEffects(Session& s,
                           const std::function<void(Session&, SoundEffectsCount&)>& sweep) {
    SoundEffectsCount count;
    const UndoLossWatch undoLoss(s.doc);
    const size_t undoBefore = s.doc.changeCount();
    bool failed = false;
    {
        BusyPointer busy(s.ui);
        try {
            sweep(s, count);
        } catch (const std::exception&) {
            failed = true;
        }
    }
    if (failed) {
        // The sweep's scopes have resumed the display and cleared the quiet
        // flag; what it changed before the error stays, and counts as a change.
        if (count.changes > 0 || s.doc.changeCount() != undoBefore) s.doc.markChanged();
        s.ui.notice(Text(kInternalError) + Text(kErrorContact) + undoLoss.note());
    } else {
        s.ui.notice(soundEffectsReport(count) + undoLoss.note());
    }
    Outcome out;
    out.done = true;
    out.focus = Focus::Grid;
    out.showCounters = true;
    return out;
}

Outcome removeSoundEffects(Session& s) {
    return reportSoundEffects(s, sweepSoundEffects);
}

}  // namespace melox::cleanup
