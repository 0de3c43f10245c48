// Changing a side's lines: the line boxes, typing in a grid, inserting and
// deleting lines, format tags, the row break, the line clipboard and search.
#include <array>

#include "core/timecode.h"
#include "edit/session.h"
#include "translate/workspace.h"

namespace melox {
namespace {

/// The box a grid column opens, and the focus a box hands on to after Enter.
constexpr FocusControl boxControl(LineBox b) {
    return b == LineBox::Start ? FocusControl::StartBox
           : b == LineBox::End ? FocusControl::EndBox
                               : FocusControl::TextBox;
}

constexpr int boxColumn(LineBox b) {
    return b == LineBox::Start ? kColumnStart : b == LineBox::End ? kColumnEnd : kColumnText;
}

/// A tag pair and the check mark it sets.
struct TagPair {
    TextView open;
    TextView close;
    // A pointer to member, so one table serves both sides: `controls_[s].*p.checked` reaches the
    // flag of whichever side is meant.
    bool SideControls::*checked;
};

// `tagPair` indexes this table with the numeric value of a `FormatTag`, so the order here has to
// follow the enumerators.
constexpr std::array<TagPair, 3> kTags = {{
    {u"<i>", u"</i>", &SideControls::italicChecked},
    {u"<b>", u"</b>", &SideControls::boldChecked},
    {u"<u>", u"</u>", &SideControls::underlineChecked},
}};

const TagPair& tagPair(FormatTag t) {
    return kTags[static_cast<size_t>(t)];
}

/// Removes the first opening tag and, only when there was one, the first closing tag.
Text withoutPair(TextView text, const TagPair& p) {
    Text t(text);
    const size_t at = t.find(p.open);
    // Stops here so that a closing tag with no opening one stays in the text.
    if (at == Text::npos) return t;
    t.erase(at, p.open.size());
    if (const size_t close = t.find(p.close); close != Text::npos) t.erase(close, p.close.size());
    return t;
}

/// Sets the quiet-update flag for the handling of one key, whatever happens.
class QuietKey {
  public:
    // Remembers the former value before raising the flag, so a flag that was already set is still
    // set afterwards.
    explicit QuietKey(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~QuietKey() { flag_ = was_; }
    QuietKey(const QuietKey&) = delete;
    QuietKey& operator=(const QuietKey&) = delete;

  private:
    bool& flag_;
    bool was_;
};

}  // namespace

// --- line boxes ---------------------------------------------------------------

void Workspace::setBoxText(WorkSide s, LineBox b, TextView text) {
    // Only the box changes; the line keeps its value until `storeBox` runs, which is what lets
    // Escape bring the stored text back. Characters past `boxMaxLength(b)` are dropped.
    state(s).boxes[b] = Text(text.substr(0, boxMaxLength(b)));
}

// False means the table has no line to store into; an unchanged value still returns true.
bool Workspace::storeBox(WorkSide s, LineBox b) {
    SideState& st = state(s);
    if (st.table.empty()) return false;
    WorkLine& l = st.table.lines[st.table.current];
    const Text& v = st.boxes[b];
    // Enter on a value as it was changes nothing, and leaving asks nothing for it.
    const TextView stored = b == LineBox::Start ? l.start.view()
                            : b == LineBox::End ? l.end.view()
                                                : l.text.view();
    if (stored == TextView(v)) return true;
    if (b == LineBox::Start)
        l.start.assign(v);
    else if (b == LineBox::End)
        l.end.assign(v);
    else {
        l.text.assign(v);
        // The mark says that loading shortened the text; a newly typed text is no longer that one.
        l.cut = false;
    }
    changed(s);
    return true;
}

// The result tells whether the key may go on into the box. Enter and Escape are dealt with here
// and return false; other keys are filtered by the box and the mode.
bool Workspace::boxKeyPress(WorkSide s, LineBox b, char16_t key) {
    QuietKey quietKey(quiet_);
    const bool time = state(s).table.mode == DocumentMode::Time;
    if (key == kEnterKey) {
        selectedColumn_ = kColumnAfterEnter;
        // Text has no format to check, so Enter stores it at once and returns to the grid.
        if (b == LineBox::Words) {
            storeBox(s, b);
            focusGrid(s, kColumnText);
            return false;
        }
        const Text& v = state(s).boxes[b];
        const bool valid =
            time ? checkTimeCode(v, &session_.box) : checkFrameNumber(v, session_.box);
        // A refused value is not stored: the line stays as it was, and the focus stays in the same
        // box with the typed text still there. Accepted values lead from start to end to text.
        if (valid) {
            storeBox(s, b);
            focus_ = {s, b == LineBox::Start ? FocusControl::EndBox : FocusControl::TextBox};
        } else {
            focus_ = {s, boxControl(b)};
        }
        return false;
    }
    if (key == kEscapeKey) {
        const SideTable& t = state(s).table;
        // Stays empty when the table has no lines, so Escape then clears the box.
        Text stored;
        if (!t.empty()) {
            const WorkLine& l = t.lines[t.current];
            stored = Text(b == LineBox::Start ? l.start.view()
                          : b == LineBox::End ? l.end.view()
                                              : l.text.view());
        }
        state(s).boxes[b] = std::move(stored);
        focus_ = {s, FocusControl::Grid};
        return false;
    }
    // Any other character may enter a text. For the time and frame boxes only single characters
    // are filtered here; the value as a whole is checked on Enter.
    if (b == LineBox::Words) return true;
    return time ? plainTimeCodeKeyPasses(key) : frameKeyPasses(key);
}

void Workspace::boxKeyDown(WorkSide s, LineBox b, NavKey key) {
    const SideTable& t = state(s).table;
    if (key == NavKey::Up && !t.empty() && t.current > 0) moveTo(s, t.current - 1);
    if (key == NavKey::Down && !t.empty() && t.current + 1 < t.size()) moveTo(s, t.current + 1);
    // Runs even where the first or last line stopped the move, so an arrow key takes the focus to
    // the grid, in this box's column.
    if (key == NavKey::Up || key == NavKey::Down) focusGrid(s, boxColumn(b));
}

// --- typing in a grid ---------------------------------------------------------

bool Workspace::gridKeyPress(WorkSide s, char16_t key) {
    if (key == kEscapeKey) return false;
    // The cell under the grid's cursor takes the key, however the cursor got
    // there: after a box's Enter, a move in step or a search as after a click.
    const int column = state(s).cursorColumn;
    if (key != kEnterKey) selectedColumn_ = column;
    const LineBox b = column == kColumnStart ? LineBox::Start
                      : column == kColumnEnd ? LineBox::End
                                             : LineBox::Words;
    // Enter opens the box with its contents kept, whereas a typed character below replaces them.
    if (key == kEnterKey) {
        focus_ = {s, boxControl(b)};
        return true;
    }
    lastTyped_ = key;
    if (b != LineBox::Words) {
        const bool time = state(s).table.mode == DocumentMode::Time;
        const bool digit = key >= u'0' && key <= u'9';
        // Digits pass in both modes, colon and comma only in time mode. A refused key leaves the
        // box and the focus alone.
        if (!(digit || (time && (key == u':' || key == u',')))) return false;
    }
    // The key becomes the whole content: typing 5 on a cell showing 00:01:02,500 opens a box
    // holding just 5. The line keeps its old value until the box stores the new one.
    state(s).boxes[b] = Text(1, key);
    focus_ = {s, boxControl(b), true};
    return true;
}

void Workspace::gridKeyDown(WorkSide s, NavKey key) {
    // Delete acts in the translation's grid only; the source's grid ignores it.
    if (s == WorkSide::Translation && key == NavKey::Delete) deleteLine(s);
}

// --- inserting and deleting -----------------------------------------------------

void Workspace::deleteLine(WorkSide s) {
    SideTable& t = state(s).table;
    if (t.empty()) return;
    t.lines.erase(t.lines.begin() + static_cast<std::ptrdiff_t>(t.current));
    changed(s);
    // Handled apart because `size() - 1` below would wrap around on an empty table.
    if (t.empty()) {
        t.current = 0;
        refreshBoxes(s);
        return;
    }
    moveTo(s, std::min(t.current, t.size() - 1));
}

// `index` may equal the table's size, which appends; anything larger is out of range. The new
// blank line becomes the current one.
void Workspace::insertAt(WorkSide s, size_t index) {
    SideTable& t = state(s).table;
    t.lines.insert(t.lines.begin() + static_cast<std::ptrdiff_t>(index), WorkLine{});
    changed(s);
    moveTo(s, index);
}

void Workspace::insertAfter(WorkSide s) {
    const SideTable& t = state(s).table;
    // Does nothing on an empty table, unlike `gridInsertAfter`, which creates the first line
    // there.
    if (!t.empty()) insertAt(s, t.current + 1);
}

void Workspace::insertBefore(WorkSide s) {
    const SideTable& t = state(s).table;
    if (!t.empty()) insertAt(s, t.current);
}

void Workspace::gridInsertAfter(WorkSide s) {
    const SideTable& t = state(s).table;
    insertAt(s, t.empty() ? 0 : t.current + 1);
    controls_[s].save = true;
}

void Workspace::gridInsertBefore(WorkSide s) {
    // Works on an empty table too, as `deleteLine` and the loader leave `current` at 0 when no
    // lines remain.
    insertAt(s, state(s).table.current);
    controls_[s].save = true;
}

// --- tags, row break, clipboard -------------------------------------------------

bool Workspace::setLineText(WorkSide s, TextView text) {
    // Needs a non-empty table; the callers here test for that first.
    SideTable& t = state(s).table;
    WorkLine& l = t.lines[t.current];
    // An equal text returns before `changed`, so the side is not marked for nothing.
    if (l.text.view() == text) return false;
    l.text.assign(text);
    l.cut = false;
    changed(s);
    return true;
}

void Workspace::toggleTag(WorkSide s, FormatTag tag) {
    const SideTable& t = state(s).table;
    if (t.empty()) return;
    const TagPair& p = tagPair(tag);
    bool& checked = controls_[s].*p.checked;
    const TextView text = t.lines[t.current].text.view();
    // The check mark decides the direction, not the text. Both branches build a new `Text` before
    // the line is assigned, because `text` is a view into that same line.
    setLineText(s, checked ? withoutPair(text, p) : Text(p.open) + Text(text) + Text(p.close));
    checked = !checked;
    refreshBoxes(s);
}

void Workspace::removeAllTags(WorkSide s) {
    const SideTable& t = state(s).table;
    if (t.empty()) return;
    // Works on a copy, so the three removals reach the line as a single change.
    Text text(t.lines[t.current].text.view());
    for (const TagPair& p : kTags) {
        text = withoutPair(text, p);
        controls_[s].*p.checked = false;
    }
    setLineText(s, text);
    refreshBoxes(s);
}

void Workspace::appendBreak(WorkSide s) {
    const SideTable& t = state(s).table;
    if (t.empty()) return;
    setLineText(s, Text(t.lines[t.current].text.view()) + u"|");
    refreshBoxes(s);
}

void Workspace::cut(WorkSide s) {
    const SideTable& t = state(s).table;
    if (t.empty()) return;
    // Copied before the line is emptied. Only the text is taken, the times stay, and both sides
    // share this one clipboard.
    clipboard_ = Text(t.lines[t.current].text.view());
    setLineText(s, {});
    refreshBoxes(s);
    controls_[s].pasteItem = true;
}

void Workspace::copy(WorkSide s) {
    const SideTable& t = state(s).table;
    if (t.empty()) return;
    clipboard_ = Text(t.lines[t.current].text.view());
    controls_[s].pasteItem = true;
}

void Workspace::paste(WorkSide s) {
    const SideTable& t = state(s).table;
    if (t.empty()) return;
    // Replaces the line's whole text rather than inserting into it.
    setLineText(s, clipboard_);
    refreshBoxes(s);
}

// --- search -----------------------------------------------------------------------

void Workspace::focusSearch(WorkSide s) {
    focus_ = {s, FocusControl::SearchBox};
}

bool Workspace::find(WorkSide s, TextView term) {
    SideTable& t = state(s).table;
    controls_[s].painting = false;
    quiet_ = true;
    const Text wanted = lowerAscii(term);
    std::optional<size_t> hit;
    Text folded;
    // Starts after the current line and does not wrap, so repeated searches step from hit to hit.
    // An empty term matches the next line, since an empty string is found at position 0.
    for (size_t i = t.current + 1; i < t.size(); ++i) {
        folded = lowerAscii(t.lines[i].text.view());
        if (folded.find(wanted) != Text::npos) {
            hit = i;
            break;
        }
    }
    // Both flags are put back before `moveTo`, so the move to a hit runs with painting on.
    controls_[s].painting = true;
    quiet_ = false;
    if (hit) {
        moveTo(s, *hit);
        return true;
    }
    session_.box.report(u"Információ", u"info", u"Nincs (több) ilyen: ", term);
    return false;
}

}  // namespace melox
