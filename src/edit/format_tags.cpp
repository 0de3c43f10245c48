#include "edit/format_tags.h"

#include <algorithm>

#include "edit/line_edit.h"

namespace melox {

namespace {

struct Tags {
    TextView open;
    TextView close;  ///< empty: "Dőlt /2.fajta/" puts no closing tag
};

Tags tagsOf(Format f) {
    switch (f) {
        case Format::Italic:
            return {u"<i>", u"</i>"};
        case Format::Italic2:
            return {u"<i>", u""};
        case Format::Bold:
            return {u"<b>", u"</b>"};
        case Format::Underline:
            return {u"<u>", u"</u>"};
    }
    return {};
}

bool has(TextView text, TextView what) {
    return text.find(what) != TextView::npos;
}

// The line's counters are shown again after every command of this file.
Outcome shown() {
    Outcome o;
    o.done = true;
    o.showCounters = true;
    return o;
}

Outcome changed(Session& s) {
    s.doc.markChanged();
    return shown();
}

// The line text store with "open first" and "clear quiet"; the caret is the
// window's to keep.
void store(Session& s, TextView text) {
    s.doc.storeText(text, {.openFirst = true, .clearQuiet = true});
}

// A tag put around a text that fills the field would be cut in half by the
// store: the text is left as it is.
bool fits(Session& s, size_t length) {
    if (length <= kTextFieldSize) return true;
    s.ui.notice(u"A sor túl hosszú, nem fér el mellette a formázás!");
    return false;
}

// Takes away the first opening and the first closing tag, one store per
// pass, until neither is left.
void removeTagPair(Session& s, TextView open, TextView close) {
    Document& doc = s.doc;
    for (;;) {
        Text text(doc.read(Field::Words));
        const size_t o = text.find(open);
        if (o == Text::npos && text.find(close) == Text::npos) return;
        if (o != Text::npos) text.erase(o, open.size());
        if (const size_t c = text.find(close); c != Text::npos) text.erase(c, close.size());
        QuietScope quiet(doc);
        doc.edit();
        doc.storeText(text, {.clearQuiet = true});
    }
}

}  // namespace

FormatMarks formatMarks(TextView text) {
    return {.italic = has(text, u"<i>") && has(text, u"</i>"),
            .italic2 = has(text, u"<i>") && !has(text, u"</i>"),
            .bold = has(text, u"<b>") && has(text, u"</b>"),
            .underline = has(text, u"<u>") && has(text, u"</u>")};
}

Outcome toggleFormat(Session& s, Format f) {
    Document& doc = s.doc;
    if (!doc.hasCurrent()) return {};
    const Text text(doc.read(Field::Words));
    const FormatMarks marks = formatMarks(text);
    const bool on = f == Format::Italic    ? marks.italic
                    : f == Format::Italic2 ? marks.italic2
                    : f == Format::Bold    ? marks.bold
                                           : marks.underline;
    const Tags tags = tagsOf(f);
    if (on) {
        removeTagPair(s, tags.open, f == Format::Italic2 ? u"</i>" : tags.close);
    } else {
        const Text tagged = Text(tags.open) + text + Text(tags.close);
        if (!fits(s, tagged.size())) return {};
        QuietScope quiet(doc);
        store(s, tagged);
    }
    return changed(s);
}

Outcome removeFormats(Session& s) {
    if (!s.doc.hasCurrent()) return {};
    removeTagPair(s, u"<i>", u"</i>");
    removeTagPair(s, u"<b>", u"</b>");
    removeTagPair(s, u"<u>", u"</u>");
    return changed(s);
}

Text storedSelection(TextView selection) {
    Text out;
    out.reserve(selection.size());
    for (char16_t c : selection) {
        if (c == u'\r' || c == 0) continue;
        out.push_back(c == u'\n' ? u'|' : c);
    }
    return out;
}

bool repairItalicEnd(Text& text) {
    constexpr TextView kClose = u"</i>";
    if (has(text, u"<i>") || text.size() < kClose.size()) return false;
    if (text.find(kClose) != text.size() - kClose.size()) return false;
    text.resize(text.size() - kClose.size());
    return true;
}

std::optional<TextView> selectedPart(TextView text, TextSelection selection) {
    if (selection.start < 1 || selection.length < 1) return std::nullopt;
    const auto from = static_cast<size_t>(selection.start - 1);
    const auto length = static_cast<size_t>(selection.length);
    if (from > text.size() || length > text.size() - from) return std::nullopt;
    return text.substr(from, length);
}

Outcome formatSelection(Session& s, TextSelection selection, Format f) {
    Document& doc = s.doc;
    if (!doc.hasCurrent() || f == Format::Italic2) return {};
    copySelection(s, selection);
    Text text(doc.read(Field::Words));
    // The tags go around the characters selected, not around the first
    // place the same characters stand: in «ab ab» the second "ab" may be meant.
    if (!selectedPart(text, selection)) return {};
    const auto p = static_cast<size_t>(selection.start - 1);
    const Tags tags = tagsOf(f);
    text.insert(p, tags.open);
    text.insert(p + static_cast<size_t>(selection.length) + tags.open.size(), tags.close);
    if (!fits(s, text.size())) return {};
    QuietScope quiet(doc);
    store(s, text);
    return changed(s);
}

Outcome cutLine(Session& s) {
    Document& doc = s.doc;
    if (!doc.hasCurrent()) return {};
    s.lineClipboard = Text(doc.read(Field::Words));
    s.pasteLineEnabled = true;
    QuietScope quiet(doc);
    store(s, u"");
    return changed(s);
}

Outcome copyLine(Session& s) {
    if (!s.doc.hasCurrent()) return {};
    s.lineClipboard = Text(s.doc.read(Field::Words));
    s.pasteLineEnabled = true;
    return {};
}

Outcome pasteLine(Session& s) {
    Document& doc = s.doc;
    if (!doc.hasCurrent()) return {};
    doc.storeText(s.lineClipboard, {.openFirst = true});
    return changed(s);
}

Outcome copySelection(Session& s, TextSelection selection) {
    if (!s.doc.hasCurrent()) return {};
    // The stored text is already in stored form: no line feed to turn.
    s.lineClipboard = Text(selectedPart(s.doc.read(Field::Words), selection).value_or(u""));
    return {};
}

Outcome cutSelection(Session& s, TextSelection selection) {
    Document& doc = s.doc;
    if (!doc.hasCurrent()) return {};
    copySelection(s, selection);
    Text text(doc.read(Field::Words));
    if (!selectedPart(text, selection)) return {};
    text.erase(static_cast<size_t>(selection.start - 1), static_cast<size_t>(selection.length));
    if (!text.empty() && text.back() == u'|') text.pop_back();
    repairItalicEnd(text);
    QuietScope quiet(doc);
    store(s, text);
    return changed(s);
}

Outcome pasteSelection(Session& s, size_t caret) {
    Document& doc = s.doc;
    if (!doc.hasCurrent() || s.lineClipboard.empty()) return {};
    Text text(doc.read(Field::Words));
    const Text pasted = s.lineClipboard;
    text.insert(std::min(caret, text.size()), pasted);
    repairItalicEnd(text);
    QuietScope quiet(doc);
    store(s, text);
    return changed(s);
}

Outcome cutSelectionIntoNewLine(Session& s, EditPanel& p, TextSelection selection) {
    Document& doc = s.doc;
    if (!doc.hasCurrent()) return {};
    cutSelection(s, selection);
    const Text cut = s.lineClipboard;
    insertAfter(s, p);
    if (!doc.hasCurrent()) return {};
    Text text(doc.read(Field::Words));
    text.insert(0, cut);
    repairItalicEnd(text);
    {
        QuietScope quiet(doc);
        store(s, text);
    }
    Outcome o = changed(s);
    o.focus = Focus::Szoveg;
    return o;
}

Outcome undoLastChange(Session& s) {
    Document& doc = s.doc;
    if (doc.changeCount() == 0) return {};
    // The document's undo gives the flagged-line counters back with the
    // line, and its modified state: undoing back to the saved step leaves it
    // unmodified.
    doc.undoLast();
    return shown();
}

Outcome redoLastChange(Session& s) {
    Document& doc = s.doc;
    if (doc.redoCount() == 0) return {};
    doc.redoLast();
    return shown();
}

}  // namespace melox
