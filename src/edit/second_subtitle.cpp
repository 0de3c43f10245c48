#include "edit/second_subtitle.h"

#include <algorithm>

#include "core/messagebox.h"
#include "edit/format_tags.h"

namespace melox {

namespace {

Outcome toGrid() {
    Outcome o;
    o.focus = Focus::Grid;
    o.done = true;
    return o;
}

// Rows only move where a line's text really changes, so a row command on a
// long document costs its reads and the stores of the rows it moves.
void putRow(Document& doc, size_t pos, TextView text) {
    if (doc.readAt(pos, Field::SecondWords) != text) doc.storeText2At(pos, text);
}

void eraseFirst(Text& t, TextView what) {
    if (what.empty()) return;
    if (const size_t at = t.find(what); at != Text::npos) t.erase(at, what.size());
}

void showProgress(Session& s, size_t done, size_t total) {
    if (auto v = progressValue(done, total)) s.ui.progressSet(*v);
}

}  // namespace

bool secondRowDelete(Session& s) {
    Document& doc = s.doc;
    if (!doc.hasCurrent()) return false;
    doc.commit();
    const size_t c = doc.position();
    const size_t lines = doc.lineCount();
    const size_t n = std::min(doc.secondLineCount(), lines);
    if (c == 0 || c > n) return false;
    const auto lowerCountTo = [&](size_t target) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(target) -
                                         static_cast<std::int64_t>(doc.secondLineCount()));
    };
    if (c == n) {
        doc.storeText2At(c, u"", lowerCountTo(n - 1));
    } else {
        QuietScope quiet(doc);
        BulkScope bulk(doc);
        s.ui.progressShow();
        for (size_t i = c; i < n; ++i) {
            putRow(doc, i, Text(doc.readAt(i + 1, Field::SecondWords)));
            showProgress(s, i - c, n - c);
        }
        doc.storeText2At(n, u"", lowerCountTo(n - 1));
        s.ui.progressHide();
    }
    doc.setPosition(c);
    return true;
}

Outcome deleteSecondRow(Session& s) {
    if (!s.doc.hasCurrent()) return {};
    s.box.action = ActionCode::Torol;
    s.box.show(question(u"Törlés!", u"Tényleg törölni akarja a sort?"));
    if (s.box.action != ActionCode::Igen) return {};
    if (!secondRowDelete(s)) return {};
    return toGrid();
}

bool secondRowInsert(Session& s, bool report) {
    Document& doc = s.doc;
    if (!doc.hasCurrent()) return false;
    doc.commit();
    const size_t c = doc.position();
    const size_t lines = doc.lineCount();
    const size_t n = doc.secondLineCount();
    // A row can open inside the rows or right after the last one; further down
    // there is no row for the new one to push.
    if (c == 0 || c > n + 1) return false;
    // Every row moves one line down, and the last line has none below it:
    // its text would be lost.
    if (!doc.readAt(lines, Field::SecondWords).empty()) {
        s.ui.notice(
            u"Az utolsó sor másik szövegének nincs helye lejjebb, ezért nem szúrtam be "
            u"sort!");
        return false;
    }
    {
        QuietScope quiet(doc);
        BulkScope bulk(doc);
        s.ui.progressShow();
        // The current row empties first, then each row takes the one from
        // above down to the last line, as the rows are pushed.
        Text taken(doc.readAt(c, Field::SecondWords));
        const size_t grown = std::min(n + 1, lines);
        doc.storeText2At(c, u"",
                         static_cast<std::int32_t>(static_cast<std::int64_t>(grown) -
                                                   static_cast<std::int64_t>(n)));
        for (size_t i = c + 1; i <= lines; ++i) {
            Text own(doc.readAt(i, Field::SecondWords));
            putRow(doc, i, taken);
            taken = std::move(own);
            showProgress(s, i - c, lines - c);
        }
        s.ui.progressHide();
    }
    doc.setPosition(c);
    if (report) s.ui.notice(u"Beszúrtam a sort!");
    return true;
}

Outcome insertSecondRow(Session& s) {
    if (!secondRowInsert(s, true)) return {};
    return toGrid();
}

Text joinedSecondRows(TextView previous, TextView current, bool dialogue) {
    if (dialogue) return u"- " + Text(previous) + u"|- " + Text(current);
    return Text(previous) + u"|" + Text(current);
}

Outcome joinSecondRowUp(Session& s, bool dialogue) {
    Document& doc = s.doc;
    if (!doc.hasCurrent()) return {};
    doc.commit();
    const size_t c = doc.position();
    if (c < 2) {
        s.ui.notice(u"Csak a 2. sortól lehet ilyen műveletet végrehajtani!");
        return {};
    }
    // Below the last row there is no row to join: the delete would reach
    // past the rows.
    if (c > std::min(doc.secondLineCount(), doc.lineCount())) return {};
    const Text current(doc.read(Field::SecondWords));
    const Text merged = joinedSecondRows(doc.readAt(c - 1, Field::SecondWords), current, dialogue);
    // The row is deleted before the join is stored: a cut would lose its end.
    if (merged.size() > kTextFieldSize) {
        s.ui.notice(u"A két sor szövege együtt túl hosszú, nem lehet összevonni!");
        return {};
    }
    secondRowDelete(s);
    doc.storeText2At(c - 1, merged);
    doc.setPosition(c - 1);
    return toGrid();
}

bool secondRowItalic(const Session& s) {
    if (!s.doc.hasCurrent()) return false;
    const TextView t = s.doc.read(Field::SecondWords);
    return t.find(u"<i>") != TextView::npos && t.find(u"</i>") != TextView::npos;
}

Outcome toggleSecondRowItalic(Session& s) {
    Document& doc = s.doc;
    if (!doc.hasCurrent()) return {};
    doc.commit();
    const size_t c = doc.position();
    Text t(doc.read(Field::SecondWords));
    if (secondRowItalic(s)) {
        eraseFirst(t, u"<i>");
        eraseFirst(t, u"</i>");
    } else {
        t = u"<i>" + t + u"</i>";
        // The field would cut the closing tag in half.
        if (t.size() > kTextFieldSize) {
            s.ui.notice(u"A sor túl hosszú, nem fér el mellette a dőlt jelölés!");
            return {};
        }
    }
    doc.storeText2At(c, t);
    doc.setPosition(c);
    s.editor.mentM1Enabled = true;
    Outcome o;
    o.done = true;
    return o;
}

Outcome showEmptySecond(Session& s, EditPanel& p) {
    if (s.doc.hasCurrent()) s.doc.first();
    // After the move: the window's notice of it shows the column as it still is.
    p.szoveg2Shown = true;
    return {};
}

Outcome cutIntoNewSecondRow(Session& s, TextSelection selection) {
    Document& doc = s.doc;
    if (!doc.hasCurrent()) return {};
    doc.commit();
    const size_t c = doc.position();
    const size_t lines = doc.lineCount();
    // The cut text needs a following line to go to, and the rows below must
    // have room to move down; otherwise the text would be lost.
    if (c >= lines || c > doc.secondLineCount() || !doc.readAt(lines, Field::SecondWords).empty()) {
        s.ui.notice(u"Nincs hely a kivágott szöveg új sorának, ezért nem változtattam semmit!");
        return {};
    }
    // The characters selected go, not the first place the same characters
    // stand: in «ab|ab» the second row may be the one meant.
    Text rest(doc.read(Field::SecondWords));
    const auto part = selectedPart(rest, selection);
    if (!part) return {};
    Text cut(*part);
    rest.erase(static_cast<size_t>(selection.start - 1), cut.size());
    if (rest.ends_with(u'|')) rest.pop_back();
    repairItalicEnd(rest);
    {
        BulkScope bulk(doc);
        doc.storeText2At(c, rest);
        doc.setPosition(c + 1);
        secondRowInsert(s, false);
        repairItalicEnd(cut);
        doc.storeText2At(c + 1, cut);
        doc.setPosition(c + 1);
    }
    return toGrid();
}

GridMenu gridMenuFor(const Session& s, bool secondColumn) {
    if (!secondColumn) return GridMenu::Racs;
    const size_t c = s.doc.position();
    return c >= 1 && c <= s.doc.secondLineCount() ? GridMenu::Second : GridMenu::None;
}

}  // namespace melox
