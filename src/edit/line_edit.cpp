#include "edit/line_edit.h"

#include "core/encoding.h"

#include <algorithm>

namespace melox {
namespace {

bool timeMode(const Session& s) {
    return s.editor.mode() == DocumentMode::Time;
}

bool isArrow(Key k) {
    return k == Key::Left || k == Key::Up || k == Key::Right || k == Key::Down;
}

// Delete at these caret positions would take away a ":" or "," of a time code.
bool beforeSeparator(int caret) {
    return caret == 2 || caret == 5 || caret == 8;
}

bool allDigits(TextView t) {
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The value limits every command that writes times keeps to.
Text frameLimited(long long v) {
    if (v < 0) return u"0";
    if (v >= 1'000'000) return u"999999";
    return number(v);
}

Text timeLimited(double seconds) {
    if (seconds < 0) return Text(kZeroTime);
    if (seconds > 86'400) return Text(kMaxTime);
    return secondsToTimeCode(seconds);
}

std::optional<long long> wholeFrame(TextView value, MessageBox& box) {
    if (const auto v = parseInteger(value)) return *v;
    Text line2 = u"'";
    line2 += value;
    line2 += u"' nem egész szám!";
    box.report(u"Hiba!", u"hiba", u"Hiba az értékben!", line2);
    return std::nullopt;
}

void enableLineButtons(EditPanel& p) {
    p.btorlesEnabled = p.belemogeEnabled = p.btorlesTobbEnabled = true;
}

// Writes the times of a freshly inserted or appended line and posts it with
// the quiet-update flag cleared, so that the editor shows the new line.
void postNewLine(Document& doc, const LineTimes& t) {
    doc.write(Field::Start, t.start);
    doc.write(Field::End, t.end);
    doc.setQuiet(false);
    doc.commit();
}

// One pass of the insert-after steps; false when no line was inserted.
bool insertAfterOnce(Session& s, const EditPanel& p) {
    Document& doc = s.doc;
    QuietScope quiet(doc);
    const bool last = doc.position() >= doc.lineCount();
    LineTimes t;
    if (!p.cburessor) {
        auto d = defaultTimesAfter(s.editor.beosztas, doc.read(Field::End), last, s.box);
        if (!d) return false;
        t = std::move(*d);
    }
    if (last) {
        doc.append();
    } else {
        doc.next();
        doc.insert();
    }
    postNewLine(doc, t);
    return true;
}

// What the line text store would keep of `text`, to tell a real change from
// a key release that changed nothing.
Text storedForm(const Document& doc, TextView text) {
    if (doc.removeLeadingBreaks() && !text.empty() && text.front() == u'|') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == u'|') text.remove_prefix(1);
    }
    return Text(cutUnits(text, kTextFieldSize));
}

bool isColumn(TextView column, Field f) {
    const auto named = fieldByName(column);
    return !column.empty() && named && *named == f;
}

Outcome dropLine(Session& s, EditPanel& p, const DragState& d, bool after) {
    Document& doc = s.doc;
    if (d.pointerLine == 0 || d.pointerLine > doc.lineCount()) return {};
    doc.setPosition(d.pointerLine);
    const Text start(doc.read(Field::Start));
    if (!after) {
        doc.insert();
    } else if (doc.position() == doc.lineCount()) {
        doc.append();
    } else {
        doc.next();
        doc.insert();
    }
    doc.write(Field::Start, start);
    doc.write(Field::End, start);
    doc.storeText(d.text);
    // A dropped line is a change like any other insert: without this the
    // editor would let the user leave without the save question.
    s.doc.markChanged();
    enableLineButtons(p);
    Outcome out;
    out.done = true;
    out.showCounters = true;
    return out;
}

}  // namespace

// --- showing the current line --------------------------------------------------

Text textToBoxRows(TextView text) {
    Text rows;
    rows.reserve(text.size());
    for (char16_t c : text) rows.push_back(c == u'|' ? u'\n' : c);
    if (!rows.empty() && rows.back() == u'\n') rows.pop_back();
    return rows;
}

void refreshDuration(const Session& s, EditPanel& p) {
    if (p.kezdes.empty() || p.befejezes.empty()) {
        p.kulonbseg.clear();
        return;
    }
    const DurationDisplay d = durationDisplay(s.editor.beosztas, s.doc.read(Field::Start),
                                              s.doc.read(Field::End), p.kezdes, p.befejezes);
    p.kulonbseg = d.text;
    if (d.colour != BoxColour::Unchanged) p.kulonbsegColour = d.colour;
}

void showCurrentLine(Session& s, EditPanel& p) {
    Document& doc = s.doc;
    QuietScope quiet(doc);
    p.kezdes = Text(doc.read(Field::Start));
    p.befejezes = Text(doc.read(Field::End));
    refreshDuration(s, p);
    p.szoveg = textToBoxRows(doc.read(Field::Words));
    p.szovegCaret = 0;
    if (p.szoveg2Shown) p.szoveg2 = textToBoxRows(doc.read(Field::SecondWords));
}

// --- default times ---------------------------------------------------------------

std::optional<LineTimes> defaultTimesBefore(TextView mode, TextView currentStart, MessageBox& box) {
    if (mode == u"Time") return LineTimes{Text(currentStart), Text(currentStart)};
    // A line inserted empty ("Beszúráskor: üres sor") has no start to count
    // back from; the new line stays empty too instead of failing.
    if (currentStart.empty()) return LineTimes{};
    const auto start = wholeFrame(currentStart, box);
    if (!start) return std::nullopt;
    return LineTimes{*start - 10 <= 0 ? Text(u"0") : frameLimited(*start - 10), Text(currentStart)};
}

std::optional<LineTimes> defaultTimesAfter(TextView mode, TextView currentEnd, bool last,
                                           MessageBox& box) {
    LineTimes t{Text(currentEnd), Text(currentEnd)};
    if (!last) return t;
    if (mode == u"Time") {
        t.end = timeLimited(timeCodeToSeconds(currentEnd) + 1);
        return t;
    }
    if (currentEnd.empty()) return t;
    const auto end = wholeFrame(currentEnd, box);
    if (!end) return std::nullopt;
    t.end = frameLimited(*end + 10);
    return t;
}

// --- inserting and deleting ----------------------------------------------------

/// What every insert does once its line is in: the line buttons come on, the
/// document is changed and typing goes on in the text box.
static Outcome lineAdded(Session& s, EditPanel& p) {
    enableLineButtons(p);
    s.doc.markChanged();
    Outcome out;
    out.done = true;
    out.focus = Focus::Szoveg;
    return out;
}

Outcome insertAtEnd(Session& s, EditPanel& p) {
    Document& doc = s.doc;
    QuietScope quiet(doc);
    doc.last();
    LineTimes t;
    if (!p.cburessor) {
        auto d = defaultTimesAfter(s.editor.beosztas, doc.read(Field::End), true, s.box);
        if (!d) return {};
        t = std::move(*d);
        const TextView zero = timeMode(s) ? kZeroTime : TextView(u"0");
        if (t.start.empty()) t.start = Text(zero);
        if (t.end.empty()) t.end = Text(zero);
    }
    doc.append();
    postNewLine(doc, t);
    p.masikFeliratEnabled = true;
    Outcome out = lineAdded(s, p);
    // The post-load settings would switch "Mentés" off; the new line is a
    // change all the same, so the modified state is the window's to keep.
    out.postLoad = doc.lineCount() == 1;
    return out;
}

Outcome insertBefore(Session& s, EditPanel& p) {
    Document& doc = s.doc;
    QuietScope quiet(doc);
    LineTimes t;
    if (!p.cburessor) {
        auto d = defaultTimesBefore(s.editor.beosztas, doc.read(Field::Start), s.box);
        if (!d) return {};
        t = std::move(*d);
    }
    doc.insert();
    postNewLine(doc, t);
    return lineAdded(s, p);
}

Outcome insertAfter(Session& s, EditPanel& p) {
    if (!insertAfterOnce(s, p)) return {};
    return lineAdded(s, p);
}

Outcome insertFiveAfter(Session& s, EditPanel& p) {
    bool any = false;
    for (int pass = 0; pass < 5; ++pass) {
        if (!insertAfterOnce(s, p)) break;
        any = true;
    }
    if (!any) return {};
    return lineAdded(s, p);
}

Outcome deleteCurrentLine(Session& s, EditPanel& p) {
    Document& doc = s.doc;
    Outcome out;
    s.box.action = ActionCode::Torol;
    if (p.cbdelete) {
        s.box.action = ActionCode::Igen;
    } else {
        s.box.show(question(u"Törlés!", u"Tényleg törölni akarja a sort?"));
    }
    if (s.box.action == ActionCode::Igen) {
        if (doc.lineCount() == 0) {
            p.masikFeliratEnabled = false;
            s.box.report(u"Sor törlése", u"info",
                         u"Nincs több sor a file-ban, ezért nem tud törölni!");
        } else {
            // The document's delete lowers the flag counters and the
            // second-subtitle line count with the line.
            doc.remove();
            out.showCounters = true;
            out.done = true;
            s.doc.markChanged();
            doc.setQuiet(false);
        }
    }
    if (doc.lineCount() == 0) {
        p.btorlesEnabled = p.belemogeEnabled = p.btorlesTobbEnabled = false;
    }
    return out;
}

// --- typing in the text box ----------------------------------------------------

Outcome szovegKeyDown(Session& s, EditPanel& p, Key key, Modifiers mods, bool hasSelection) {
    Outcome out;
    p.pendingEdit = false;
    const bool ctrlAlone = mods.ctrl && !mods.shift && !mods.alt;
    const bool shiftAlone = mods.shift && !mods.ctrl && !mods.alt;
    if (ctrlAlone) {
        switch (key) {
            case Key::Up:
                s.doc.prior();
                out.focus = Focus::Grid;
                break;
            case Key::Down:
                s.doc.next();
                out.focus = Focus::Grid;
                break;
            case Key::C:
            case Key::Insert:
                out.copySelection = hasSelection;
                break;
            case Key::V:
                p.pendingEdit = true;
                break;
            case Key::X:
                p.pendingEdit = hasSelection;
                break;
            default:
                break;
        }
        return out;
    }
    if (shiftAlone) {
        if (key != Key::Shift && !isArrow(key)) s.doc.markChanged();
        return out;
    }
    switch (key) {
        case Key::End:
        case Key::Home:
        case Key::PageUp:
        case Key::PageDown:
        case Key::NumLock:
        case Key::LeftWindows:
        case Key::Left:
        case Key::Up:
        case Key::Right:
        case Key::Down:
            break;
        case Key::Delete:
        case Key::Space:
            s.doc.markChanged();
            break;
        default:
            p.pendingEdit = true;
            break;
    }
    return out;
}

void szovegKeyPress(Session& s, EditPanel& p) {
    if (p.pendingEdit) s.doc.markChanged();
}

Outcome storeTypedText(Session& s, EditPanel& p, TextView boxText) {
    Document& doc = s.doc;
    Outcome out;
    p.szoveg = Text(boxText);
    QuietScope quiet(doc);
    const Text text = rowBreakConversion(boxText);
    // A release that changed nothing (arrows, or the Ctrl+U of an undo) must
    // not add a step to the undo history, or the undo would only ever take
    // back its own no-op store.
    if (doc.hasCurrent() && storedForm(doc, text) != doc.read(Field::Words)) {
        doc.storeText(text, {.openFirst = true});
        out.done = true;
        out.showCounters = true;
    }
    return out;
}

Outcome storeTypedText2(Session& s, EditPanel& p, TextView boxText) {
    Document& doc = s.doc;
    Outcome out;
    p.szoveg2 = Text(boxText);
    if (!doc.hasCurrent()) return out;
    QuietScope quiet(doc);
    const Text text = rowBreakConversion(boxText);
    // As with the first text: a release that changed nothing adds no undo step.
    if (cutUnits(text, kTextFieldSize) != doc.read(Field::SecondWords)) {
        doc.storeText2(text, {.openFirst = true});
        s.doc.markChanged();
        out.done = true;
        out.showCounters = true;
    }
    return out;
}

// --- the value boxes -------------------------------------------------------------

char16_t typedCharacter(TextView text, Modifiers mods) {
    if (text.size() != 1) return 0;
    const char16_t ch = text.front();
    if (ch == u'\r' || ch == u'\n') return u'\r';
    if (ch == kBackspace) return kBackspace;
    // Ctrl and Alt together are AltGr on some keyboards, and type a character.
    if (mods.ctrl != mods.alt) return 0;
    // Delete types the control code 127 on some systems; it is a key, not a character.
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return 0;
    return ch;
}

Outcome kezdesKeyDown(Session& s, Key key, Modifiers mods, int caret) {
    Outcome out;
    if (mods.shift && isArrow(key)) {
        out.swallowKey = true;
    } else if (key == Key::Delete) {
        if (timeMode(s) && beforeSeparator(caret))
            out.swallowKey = true;
        else
            s.editor.bertekEnabled = true;
    }
    return out;
}

Outcome befejezesKeyDown(Session& s, Key key, Modifiers mods, int caret) {
    Outcome out = kezdesKeyDown(s, key, mods, caret);
    if (key == Key::Backspace) s.editor.bertekEnabled = true;
    return out;
}

Outcome emodositasKeyDown(Session&, Key key, Modifiers mods, int caret) {
    Outcome out;
    if ((mods.shift && isArrow(key)) || (key == Key::Delete && beforeSeparator(caret)))
        out.swallowKey = true;
    return out;
}

namespace {
bool valueKeyPasses(const Session& s, char16_t ch, int caret) {
    return timeMode(s) ? timeCodeKeyPasses(ch, caret) : frameKeyPasses(ch);
}

// A time code typed without its last digit is completed with a "0".
void completeEleven(Text& box, Outcome& out) {
    if (box.size() == 11) {
        box.push_back(u'0');
        out.boxChanged = true;
    }
}
}  // namespace

Outcome kezdesKeyPress(Session& s, EditPanel& p, char16_t ch, int caret) {
    Outcome out;
    if (ch == u'\r') {
        out.swallowKey = true;
        completeEleven(p.kezdes, out);
        if (p.kezdes.size() == 12 && timeCodeToMs(p.kezdes) > timeCodeToMs(p.befejezes)) {
            p.befejezes = p.kezdes;
            s.editor.bertekEnabled = true;
            out.boxChanged = true;
        }
        out.focus = Focus::Befejezes;
        return out;
    }
    if (valueKeyPasses(s, ch, caret)) {
        s.editor.bertekEnabled = true;
    } else if (ch == kBackspace) {
        // A Backspace that would take a separator only does nothing; the box
        // keeps what was typed so far.
        out.swallowKey = true;
    } else {
        out.swallowKey = true;
        p.kezdes = Text(s.doc.read(Field::Start));
        out.boxChanged = true;
    }
    return out;
}

Outcome befejezesKeyPress(Session& s, EditPanel& p, char16_t ch, int caret) {
    Outcome out;
    if (ch == u'\r') {
        out.swallowKey = true;
        if (s.editor.bertekEnabled) {
            completeEleven(p.befejezes, out);
            out.focus = Focus::Bertek;
        } else {
            out.focus = Focus::Szoveg;
        }
        return out;
    }
    if (valueKeyPasses(s, ch, caret)) {
        // Typing a new end is an edit like typing a new start; otherwise only
        // Delete and Backspace would let "Értékek beállítása" store it.
        s.editor.bertekEnabled = true;
    } else {
        out.swallowKey = true;
    }
    return out;
}

Outcome emodositasKeyPress(Session& s, char16_t ch, int caret) {
    Outcome out;
    if (ch == u'\r') {
        out.swallowKey = true;
        out.runShift = true;
        out.focus = Focus::Grid;
        return out;
    }
    out.swallowKey = !valueKeyPasses(s, ch, caret);
    return out;
}

Outcome storeStartEnd(Session& s, EditPanel& p) {
    Document& doc = s.doc;
    Outcome out;
    bool valid = false;
    if (timeMode(s)) {
        valid = checkTimeCode(p.kezdes, &s.box) && checkTimeCode(p.befejezes, &s.box);
    } else if (checkFramePair(p.kezdes, p.befejezes, s.box)) {
        // The box's key filter keeps letters out, but not a pasted text.
        valid = allDigits(p.kezdes) && allDigits(p.befejezes);
        if (!valid) s.box.report(u"Hiba!", u"hiba", u"Hiba az értékben!", u"Üss be egy számot!");
    }
    if (valid && doc.hasCurrent()) {
        QuietScope quiet(doc);
        doc.edit();
        doc.write(Field::Start, p.kezdes);
        doc.write(Field::End, p.befejezes);
        doc.commit();
        s.doc.markChanged();
        s.editor.bertekEnabled = false;
        out.done = true;
    }
    refreshDuration(s, p);
    out.focus = Focus::Grid;
    return out;
}

// --- jump to a line ---------------------------------------------------------------

bool jumpBoxKeyPasses(char16_t ch) {
    return frameKeyPasses(ch);
}

Outcome jumpToLine(Session& s, const EditPanel& p) {
    Document& doc = s.doc;
    const auto n = parseInteger(p.eugras);
    if (!n || doc.lineCount() == 0) return {};
    const size_t count = doc.lineCount();
    const size_t target = *n <= 0 ? 1 : std::min(static_cast<size_t>(*n), count);
    {
        BulkScope bulk(doc);
        doc.setPosition(target);
    }
    Outcome out;
    out.done = true;
    out.focus = Focus::Grid;
    return out;
}

// The buttons also end a quiet stretch another routine may have left behind,
// so the grid and the panel follow the move.
Outcome toFirstLine(Session& s) {
    Document& doc = s.doc;
    doc.setQuiet(false);
    doc.first();
    const bool moved = doc.lineCount() > 0;
    return {.focus = Focus::Grid, .done = moved, .keepBoxes = !moved};
}

Outcome toLastLine(Session& s) {
    Document& doc = s.doc;
    doc.setQuiet(false);
    doc.last();
    if (doc.position() != doc.lineCount() && doc.lineCount() > 0) {
        doc.prior();
        doc.next();
    }
    const bool moved = doc.lineCount() > 0;
    return {.focus = Focus::Grid, .done = moved, .keepBoxes = !moved};
}

// --- drag and drop ------------------------------------------------------------------

GridPointer dragMouseMove(Session& s, DragState& d, std::size_t line, TextView column,
                          bool leftOnly, bool leftHeld) {
    GridPointer pointer = GridPointer::Unchanged;
    d.pointerLine = line;
    d.pointerColumn = Text(column);
    if (d.multiDragShown && !leftHeld) {
        d.multiDragShown = false;
        pointer = GridPointer::Normal;
    }
    if (leftOnly && d.armed) {
        d.armed = false;
        d.text = Text(s.doc.read(Field::SecondWords));
        if (isColumn(column, Field::SecondWords)) {
            d.marker = u"Sz2";
            d.multiDragShown = true;
            pointer = GridPointer::MultiDrag;
        } else {
            d.marker.clear();
            d.multiDragShown = false;
            pointer = GridPointer::Normal;
        }
    }
    return pointer;
}

bool dragMouseUp(DragState& d) {
    d.multiDragShown = false;
    d.armed = true;
    if (isColumn(d.pointerColumn, Field::Words) && d.marker == u"Sz2") {
        d.marker.clear();
        return true;
    }
    return false;
}

Outcome dropBefore(Session& s, EditPanel& p, const DragState& d) {
    return dropLine(s, p, d, false);
}

Outcome dropAfter(Session& s, EditPanel& p, const DragState& d) {
    return dropLine(s, p, d, true);
}

}  // namespace melox
