// Typing, inserting and deleting lines of the subtitle document from the
// editor window's current-line panel, without a toolkit.
//
// How the editor window `TFelirat` uses this:
//   - it owns one EditPanel (and one DragState) and binds its controls to them;
//   - before a key call it copies the box text into the panel (kezdes, befejezes,
//     szoveg, Session::editor.emodositas); after any call it copies the panel back,
//     applies Outcome::focus, swallows the key when Outcome::swallowKey, shows
//     the flagged-line counters when Outcome::showCounters;
//   - whenever the current line changes (change notification of the document,
//     after a load) it calls showCurrentLine() and shows the panel;
//   - Outcome::postLoad: run the post-load settings, then set
//     the document modified again (the new line is a change);
//   - after every command that adds or removes lines: the scroll bar rule;
//   - after every key up in `szoveg`: the letter counter `sordarab` from the
//     line's stored text.
//
// Handlers and the call each makes:
//   Bbeszuras click ............................ insertAtEnd
//   "Egy sor beszúrása az aktuális sor elé" ..... insertBefore
//   "Egy sor beszúrása az aktuális sor mögé" .... insertAfter
//   "5 sor beszúrása az aktuális sor mögé" ...... insertFiveAfter
//   Btorles, "Sor törlése", Delete in the grid .. deleteCurrentLine
//   Bertek "Értékek beállítása" ................. storeStartEnd
//   Bugras "Ok", Enter in Eugras ................ jumpToLine
//   Belso "Első sor" / Butolso "Utolsó sor" ..... toFirstLine / toLastLine
//   key press in Eugras ......................... jumpBoxKeyPasses
//   szoveg key down / key press / key up ........ szovegKeyDown / szovegKeyPress / storeTypedText
//   szoveg2 key up .............................. storeTypedText2
//   kezdes key down / key press ................. kezdesKeyDown / kezdesKeyPress
//   befejezes key down / key press .............. befejezesKeyDown / befejezesKeyPress
//   Emodositas key down / key press ............. emodositasKeyDown / emodositasKeyPress
//   grid mouse move / mouse up .................. dragMouseMove / dragMouseUp
//   "Beszúrás a sor elé" / "Beszúrás a sor után"  dropBefore / dropAfter
//   "Több sor törlése..." ....................... MultiDelete (multi_delete.h);
//     the grid menu's "Több sor törlése" may open the same window
//   kulonbseg click, Belemoge / BTorlesTobb mouse down, pointer shapes: the window alone
#pragma once

#include <optional>

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox {

// --- showing the current line ------------------------------------------------

/// Fills `kezdes`, `befejezes`, `kulonbseg`, `szoveg` (caret at the start) and,
/// while the `Szoveg2` column is shown, `szoveg2` from the current line. The
/// letter counters are the grid presentation's business.
void showCurrentLine(Session& s, EditPanel& p);

/// The line's text as the rows of a text box: "|" becomes "\n", an empty last row is left out.
Text textToBoxRows(TextView text);

/// Recomputes `kulonbseg` from the stored values and the two boxes.
void refreshDuration(const Session& s, EditPanel& p);

// --- default times ----------------------------------------------------------

struct LineTimes {
    Text start;
    Text end;
};

/// Start and end of a line inserted before a line starting at `currentStart`.
/// Nothing (after an error report through `box`) when a frame start is not a whole number.
std::optional<LineTimes> defaultTimesBefore(TextView mode, TextView currentStart, MessageBox& box);
/// Start and end of a line inserted after a line ending at `currentEnd`;
/// `last`: that line is the document's last.
std::optional<LineTimes> defaultTimesAfter(TextView mode, TextView currentEnd, bool last,
                                           MessageBox& box);

// --- inserting and deleting -------------------------------------------------

/// "Egy sor beszúrása a file végéhez". The new last line becomes current.
Outcome insertAtEnd(Session& s, EditPanel& p);
/// "Egy sor beszúrása az aktuális sor elé". The new line becomes current.
Outcome insertBefore(Session& s, EditPanel& p);
/// "Egy sor beszúrása az aktuális sor mögé" (also the first half of
/// "Kivágás + 1 sor beszúrása + beillesztés"). The new line becomes current.
Outcome insertAfter(Session& s, EditPanel& p);
/// "5 sor beszúrása az aktuális sor mögé": the fifth new line is current afterwards.
Outcome insertFiveAfter(Session& s, EditPanel& p);

/// "Egy sor törlése": asks "Tényleg törölni akarja a sort?" unless "Ne legyen
/// kérdés a törlésnél" is checked; the document's delete keeps the flag
/// counters and the second-subtitle line count right.
Outcome deleteCurrentLine(Session& s, EditPanel& p);

// --- typing in the text box `szoveg` ----------------------------------------

/// Keys the text box's key-down handler tells apart; everything else is Other.
enum class Key : std::uint8_t {
    Other,
    Shift,
    Ctrl,
    Alt,
    Left,
    Up,
    Right,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    NumLock,
    LeftWindows,
    Delete,
    Backspace,
    Insert,
    Space,
    C,
    V,
    X,
};

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

/// Key down in `szoveg`. Ctrl+Up / Ctrl+Down make the previous / next line
/// current and ask for the grid's focus; Ctrl+C / Ctrl+Insert with a selection
/// ask for the line clipboard copy; other keys mark the document modified or
/// set the pending-edit flag.
Outcome szovegKeyDown(Session& s, EditPanel& p, Key key, Modifiers mods, bool hasSelection);
/// Key press in `szoveg`: the pending edit marks the document modified.
void szovegKeyPress(Session& s, EditPanel& p);
/// Key up in `szoveg` (any key): stores the box text into the current line.
/// `boxText` is the box's whole text with its own line ends.
Outcome storeTypedText(Session& s, EditPanel& p, TextView boxText);
/// Key up in `szoveg2` (any key): stores the box text into the current line's
/// `Szoveg2` as one undo step, and a text that changed marks the document
/// modified. The second-subtitle line count is left as it is: it belongs to
/// the row commands of the second subtitle.
Outcome storeTypedText2(Session& s, EditPanel& p, TextView boxText);

// --- the value boxes `kezdes`, `befejezes`, `Emodositas` ------------------------
// Key-down calls get the key of the key-down event; key-press calls get the
// typed character (u'\r' for Enter, kBackspace for Backspace) and the caret
// position (characters before the caret).

/// The character a key hands to the key-press calls of the value boxes (and to
/// every other box with a key filter), from the text the key types and the
/// modifiers held: Enter as u'\r', Backspace as kBackspace, a printable
/// character as itself. Keys that type no character (Delete, Tab, Escape, the
/// arrows) and Ctrl or Alt combinations (Ctrl+C, Ctrl+V: the box's own editing)
/// give 0: only their key-down call sees them, and no key filter refuses them.
[[nodiscard]] char16_t typedCharacter(TextView text, Modifiers mods);

Outcome kezdesKeyDown(Session& s, Key key, Modifiers mods, int caret);
Outcome kezdesKeyPress(Session& s, EditPanel& p, char16_t ch, int caret);
Outcome befejezesKeyDown(Session& s, Key key, Modifiers mods, int caret);
Outcome befejezesKeyPress(Session& s, EditPanel& p, char16_t ch, int caret);
Outcome emodositasKeyDown(Session& s, Key key, Modifiers mods, int caret);
/// Enter asks for the whole-document shift (Outcome::runShift) and the grid's focus.
Outcome emodositasKeyPress(Session& s, char16_t ch, int caret);

/// "Értékek beállítása": checks and stores `kezdes` and `befejezes` into the current line.
Outcome storeStartEnd(Session& s, EditPanel& p);

// --- jump to a line ---------------------------------------------------------

/// Key filter of `Eugras` (digits and Backspace); Enter is the window's to turn into "Ok".
bool jumpBoxKeyPasses(char16_t ch);
/// "Ok": makes the line numbered by `Eugras` current (0 or less: the first line,
/// beyond the end: the last line). Nothing when the text is not a whole number
/// or the document has no lines.
Outcome jumpToLine(Session& s, const EditPanel& p);

/// "Első sor": the first line becomes current and the grid takes the focus.
/// A document without lines stays as it was and the boxes keep what they hold.
Outcome toFirstLine(Session& s);
/// "Utolsó sor": as "Első sor", to the last line.
Outcome toLastLine(Session& s);

// --- dragging a second-subtitle text onto the grid ------------------------------

/// Mouse movement over the grid while the `Szoveg2` column is shown. `line`
/// is the 1-based document line under the pointer (0 outside the rows),
/// `column` the field name under it ("" for the indicator column and outside
/// the cells); `leftOnly`: exactly the left button is held; `leftHeld`: the
/// left button is held with or without others.
GridPointer dragMouseMove(Session& s, DragState& d, std::size_t line, TextView column,
                          bool leftOnly, bool leftHeld);
/// Mouse up in the grid, in line-editing mode, while the `Szoveg2` column is
/// shown. The normal pointer returns; true: open the menu `Athuzas` at the pointer.
bool dragMouseUp(DragState& d);
/// "Beszúrás a sor elé" / "Beszúrás a sor után" of `Athuzas`.
Outcome dropBefore(Session& s, EditPanel& p, const DragState& d);
Outcome dropAfter(Session& s, EditPanel& p, const DragState& d);

}  // namespace melox
