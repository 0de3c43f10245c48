// State of the editor's current-line panel and of the line commands beside it,
// kept apart from the toolkit: the editor window copies these values into its
// controls after every call and back from them before every key call.
//
// What lives elsewhere:
//   - the modified state ("Mentés" / "Felirat mentése"): Document::modified
//   - "Értékek beállítása" enabled: Session::editor.bertekEnabled
//   - the amount box `Emodositas`: Session::editor.emodositas
//   - "Ha (max.2) sortöréssel kezdődik a sor->sortörés törlése": Document::setRemoveLeadingBreaks
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/text.h"
#include "core/timecode.h"

namespace melox {

/// Where a command wants the keyboard focus afterwards.
enum class Focus : std::uint8_t { Keep, Grid, Szoveg, Kezdes, Befejezes, Bertek };

/// A selection of the text box `szoveg` (where "Ugrás a szóra" puts one, and
/// what the box's menu works on): a 1-based position in the stored text, a
/// row break "|" counting one character, and a length.
struct TextSelection {
    long start = 0;
    long length = 0;
    bool operator==(const TextSelection&) const = default;
};

/// What the window has to do after a call, besides copying the panel back.
struct Outcome {
    Focus focus = Focus::Keep;
    bool swallowKey = false;     ///< key handlers: the key must not reach the box
    bool boxChanged = false;     ///< key handlers: `kezdes`/`befejezes` text was rewritten
    bool postLoad = false;       ///< the document got its first line: run the post-load settings
    bool showCounters = false;   ///< the flagged-line counters changed: show them again
    bool copySelection = false;  ///< Ctrl+C / Ctrl+Insert in `szoveg`: also fill the line clipboard
    bool runShift = false;       ///< Enter in `Emodositas`: run the whole-document shift
    bool done = false;           ///< the command ran (inserted, deleted, stored, moved)
    /// "Ugrás a szóra": the word the window selects in the text box, which
    /// then takes the focus.
    std::optional<TextSelection> selection = std::nullopt;
    /// The boxes keep what they hold (a stored value, an amount that changed
    /// nothing, a jump that went nowhere): the window does not show the
    /// current line in them again.
    bool keepBoxes = false;
};

/// The boxes and switches of the current-line panel `GB1` that the line commands use.
struct EditPanel {
    // --- boxes ------------------------------------------------------------
    Text kezdes;     ///< start box (at most Session::editor.valueMaxLength)
    Text befejezes;  ///< end box
    Text kulonbseg;  ///< duration box `kulonbseg`
    BoxColour kulonbsegColour = BoxColour::White;
    Text szoveg;          ///< text box: rows separated by "\n"
    int szovegCaret = 0;  ///< caret of `szoveg`, characters before it
    /// The selection of `szoveg` the box's menu works on; none before one was made.
    std::optional<TextSelection> selection;
    Text szoveg2;                    ///< second text box, rows separated by "\n"
    bool szoveg2Shown = false;       ///< the `Szoveg2` column is shown
    TextSelection szoveg2Selection;  ///< the selection of `szoveg2` its menu works on
    Text eugras;                     ///< "Ugrás erre a sorra:" box, at most 8 characters
    Text cbPM = u"+";                ///< `CbPM`, the sign of the shift: "+" forwards, "-" back

    // --- check boxes ------------------------------------------------------
    bool cburessor = false;  ///< "Beszúráskor: üres sor"
    bool cbdelete = false;   ///< "Ne legyen kérdés a törlésnél"

    // --- enabled states the line commands move ------------------------------
    bool btorlesEnabled = false;   ///< `Btorles` "Egy sor törlése"
    bool belemogeEnabled = false;  ///< `Belemoge` "Egy sor beszúrása az aktuális sor elé/mögé"
    bool btorlesTobbEnabled = false;   ///< `BTorlesTobb` "Több egybefüggő sor törlése"
    bool masikFeliratEnabled = false;  ///< menu item "Másik felirat beolvasása"
    /// "Csere" of the search and replace window: its last "Keresés" found a
    /// line. The window keeps its button so itself; a run of `apply` keeps it here.
    bool bcsereEnabled = false;

    // --- typing state of `szoveg` -----------------------------------------
    bool pendingEdit = false;  ///< a text-changing key went down; the key press marks modified

    // --- boxes beside the panel that commands run from a control read --------
    Text ekereses;            ///< the quick search's box `Ekereses`
    bool cbsortores = false;  ///< "Sortörés figyelmen kívül hagyása" of the quick search
    bool cbugras = false;     ///< "Ugrás a szóra" of the quick search
    int sebetu = 37;          ///< the letter limit box `SEbetu`
};

/// Pointer shapes over the grid during a second-subtitle drag.
enum class GridPointer : std::uint8_t { Unchanged, Normal, MultiDrag };

/// Drag of a `Szoveg2` text onto the `Szoveg` column.
struct DragState {
    Text text;                    ///< the second-subtitle text picked up
    Text marker;                  ///< "Sz2" while a drag from the `Szoveg2` column is under way
    bool armed = false;           ///< set by a mouse-up; a drag may start only while set
    std::size_t pointerLine = 0;  ///< 1-based document line under the pointer, 0 = none
    Text pointerColumn;           ///< field name under the pointer ("Szoveg2", ...), "" = none
    bool multiDragShown = false;  ///< the multi-drag pointer is showing
};

}  // namespace melox
