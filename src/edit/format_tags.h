// The format tags "<i>", "<b>" and "<u>" around a line's text or a selection
// of the text box, the editor's line clipboard and the undo of the last
// change. Every text goes in through the line text store; each command marks
// the document modified.
#pragma once

#include <cstdint>
#include <optional>

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox {

enum class Format : std::uint8_t {
    Italic,     ///< "Dőlt": "<i>" and "</i>"
    Italic2,    ///< "Dőlt /2.fajta/": only "<i>" before the text
    Bold,       ///< "Vastagított"
    Underline,  ///< "Aláhúzott"
};

/// The check marks of the grid's menu for a text.
struct FormatMarks {
    bool italic = false;
    bool italic2 = false;
    bool bold = false;
    bool underline = false;
    bool operator==(const FormatMarks&) const = default;
};
FormatMarks formatMarks(TextView text);

/// A whole-line format of the grid's menu: on when its mark is off, off
/// (every pair of its tags taken away) when it is on.
Outcome toggleFormat(Session& s, Format f);
/// "Minden formázás eltávolítása".
Outcome removeFormats(Session& s);
/// "A kijelölt szöveg DŐLT/VASTAG/ALÁHÚZOTT legyen": the selected characters
/// go to the line clipboard and are put between the tags where they stand.
/// `Italic2` is not offered here.
Outcome formatSelection(Session& s, TextSelection selection, Format f);

/// "Kivágás", "Másolás", "Beillesztés" of the grid's menu: the whole text.
Outcome cutLine(Session& s);
Outcome copyLine(Session& s);
Outcome pasteLine(Session& s);

/// "Másolás" of the text box's menu: the selected characters of the stored
/// text; a selection that does not lie inside the text leaves the clipboard
/// empty.
Outcome copySelection(Session& s, TextSelection selection);
/// "Kivágás" of the text box's menu: the selected characters leave the text.
Outcome cutSelection(Session& s, TextSelection selection);
/// "Beillesztés" of the text box's menu at `caret` (characters of the
/// stored text before it).
Outcome pasteSelection(Session& s, size_t caret);
/// "Kivágás + 1 sor beszúrása + beillesztés": the selection leaves the line
/// and becomes the text of a new line after it.
Outcome cutSelectionIntoNewLine(Session& s, EditPanel& p, TextSelection selection);

/// "Utolsó módosítás visszavonása": the newest change of the log is taken
/// back and its line made current; the flagged-line counters follow.
Outcome undoLastChange(Session& s);
/// "Visszavonás visszavonása": the newest undone change is made again and
/// its line made current; a new change since the undo leaves nothing to redo.
Outcome redoLastChange(Session& s);

/// A text box selection as stored: line feeds become "|", carriage returns
/// and zero characters go.
Text storedSelection(TextView selection);
/// The characters `selection` covers in `text`; nothing when it is empty or
/// reaches outside the text (the box no longer shows the stored text).
std::optional<TextView> selectedPart(TextView text, TextSelection selection);
/// The italic end repair: a text without "<i>" whose only "</i>" ends it
/// loses that "</i>". True when it changed the text.
bool repairItalicEnd(Text& text);

}  // namespace melox
