// The command list's line and timing group: adding a line at the end,
// deleting a line, moving to a line, storing the value boxes, the
// whole-document shift, the text boxes' selection menus and the empty second
// subtitle.
//
// These commands read a box of the editor: the line to jump to, the shift
// amount, the start and end values, the selection. Their parameters hold
// those values, and a parameter left out (as a control always leaves it)
// means what the box holds: the panel's value, which the window pulled
// before the run. The command line gives every such value, so a step never
// reads a box nobody typed into.

#include "commands/command_list.h"
#include "commands/enable_checks.h"
#include "core/encoding.h"
#include "edit/format_tags.h"
#include "edit/line_edit.h"
#include "edit/second_subtitle.h"
#include "timing/shift.h"

namespace melox {

namespace {

using enable_checks::always;
using enable_checks::hasCurrent;
using enable_checks::hasLines;

// The text box's menu offers its selection items only over a selection.
bool selecting(const Session&, const EditPanel& p) {
    return p.selection && p.selection->length > 0;
}

Outcome deleteLine(CommandContext& c, const CommandArgs& a) {
    // "Ne legyen kérdés a törlésnél" is the opposite of asking.
    if (const ParamValue* ask = a.given("ask")) c.panel.cbdelete = !ask->flag;
    return deleteCurrentLine(c.s, c.panel);
}

Outcome insertEnd(CommandContext& c, const CommandArgs&) {
    Outcome o = insertAtEnd(c.s, c.panel);
    // A refused default time adds no line and leaves the boxes as typed.
    o.keepBoxes = !o.done;
    return o;
}

Outcome jump(CommandContext& c, const CommandArgs& a) {
    if (const ParamValue* line = a.given("line")) c.panel.eugras = number(line->number);
    Outcome o = jumpToLine(c.s, c.panel);
    // A number that names no line leaves the boxes as typed.
    o.keepBoxes = !o.done;
    return o;
}

Outcome storeTimes(CommandContext& c, const CommandArgs& a) {
    // The boxes take no more than their length; typing into them switches
    // "Értékek beállítása" on.
    const auto length = static_cast<size_t>(c.s.editor.valueMaxLength);
    const ParamValue* start = a.given("start");
    const ParamValue* end = a.given("end");
    if (start) c.panel.kezdes = Text(cutUnits(start->text, length));
    if (end) c.panel.befejezes = Text(cutUnits(end->text, length));
    if (start || end) c.s.editor.bertekEnabled = true;
    Outcome o = storeStartEnd(c.s, c.panel);
    // Stored or refused, the boxes show what was typed.
    o.keepBoxes = true;
    return o;
}

Outcome shift(CommandContext& c, const CommandArgs& a) {
    if (const ParamValue* amount = a.given("amount")) return shiftDocumentBy(c.s, amount->text);
    // A zero amount changes nothing and leaves the boxes as typed.
    const bool zero = zeroShiftAmount(c.s.editor.emodositas);
    Outcome o = shiftDocument(c.s, c.panel.cbPM);
    o.keepBoxes = zero;
    return o;
}

// The selection a person makes in the text box with the mouse or the keys;
// a script states it, and the selection commands after it work on it.
std::string_view selectionOutsideText(const Session& s, const CommandArgs& a) {
    const long long start = a["start"].number;
    const long long length = a["length"].number;
    const auto size = static_cast<long long>(s.doc.read(Field::Words).size());
    if (start < 1 || length < 0 || start - 1 + length > size)
        return "select takes a start from 1 and a length inside the line's text";
    return {};
}

Outcome selectText(CommandContext&, const CommandArgs& a) {
    Outcome o;
    o.selection =
        TextSelection{static_cast<long>(a["start"].number), static_cast<long>(a["length"].number)};
    o.keepBoxes = true;
    return o;
}

template <Format F>
Outcome formatSelected(CommandContext& c, const CommandArgs&) {
    if (!c.panel.selection) return {};
    const Outcome o = formatSelection(c.s, *c.panel.selection, F);
    c.panel.selection.reset();
    return o;
}

Outcome cutSelected(CommandContext& c, const CommandArgs&) {
    if (!c.panel.selection) return {};
    const Outcome o = cutSelection(c.s, *c.panel.selection);
    c.panel.selection.reset();
    return o;
}

Outcome copySelected(CommandContext& c, const CommandArgs&) {
    if (!c.panel.selection) return {};
    return copySelection(c.s, *c.panel.selection);
}

std::string_view negativeCaret(const Session&, const CommandArgs& a) {
    const ParamValue* caret = a.given("caret");
    return caret && caret->number < 0 ? "paste-sel takes a caret of 0 or more" : "";
}

Outcome pasteSelected(CommandContext& c, const CommandArgs& a) {
    const ParamValue* caret = a.given("caret");
    return pasteSelection(c.s, static_cast<size_t>(caret ? caret->number : c.panel.szovegCaret));
}

Outcome cutSelectedIntoNewLine(CommandContext& c, const CommandArgs&) {
    if (!c.panel.selection) return {};
    const TextSelection selection = *c.panel.selection;
    c.panel.selection.reset();
    return cutSelectionIntoNewLine(c.s, c.panel, selection);
}

std::string_view secondRangeOutside(const Session& s, const CommandArgs& a) {
    const ParamValue* start = a.given("start");
    const ParamValue* length = a.given("length");
    if (!start || !length) return "";
    const auto size = static_cast<long long>(s.doc.read(Field::SecondWords).size());
    if (start->number < 1 || length->number < 1 || start->number - 1 + length->number > size)
        return "row-cut-insert takes a start from 1 and a length inside the second text";
    return "";
}

Outcome cutSecondIntoNewRow(CommandContext& c, const CommandArgs& a) {
    TextSelection selection = c.panel.szoveg2Selection;
    if (const ParamValue* start = a.given("start"))
        selection.start = static_cast<long>(start->number);
    if (const ParamValue* length = a.given("length"))
        selection.length = static_cast<long>(length->number);
    return cutIntoNewSecondRow(c.s, selection);
}

}  // namespace

std::vector<CommandEntry> lineEntries() {
    using enum ParamType;
    return {
        // --- the current-line panel and the grid's menu ---------------------------
        {.id = "delete",
         .caption = "Sor törlése",
         .hint = "Egy sor törlése",
         .params = {{"ask", Bool, "false deletes without the question", "true"}},
         // The Delete key of the grid reaches it even while the button is off.
         .enabled = always,
         .run = deleteLine,
         .summary = "\"Sor törlése\"; ask=false ticks \"Ne legyen kérdés a törlésnél\"."},
        {.id = "insert-end",
         .caption = "Egy sor beszúrása a file végéhez",
         .hint = "Egy sor beszúrása a file végéhez",
         .enabled = always,
         .run = insertEnd,
         .summary = "Adds an empty line after the last one and makes it current."},
        {.id = "times",
         .caption = "Értékek beállítása",
         .params = {{"start", String, "typed into the start box, such as 00:00:01,500 or 25"},
                    {"end", String, "typed into the end box"}},
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .run = storeTimes,
         .summary = "Types START and END into the value boxes and stores them, as \"Értékek "
                    "beállítása\" does."},
        // --- moving to a line ---------------------------------------------------------
        {.id = "goto",
         .caption = "Ok",
         .params = {{"line", Number, "the line's number, from 1"}},
         .enabled = always,
         .run = jump,
         .summary = "Makes line LINE current, as \"Ugrás erre a sorra:\" does; past the end, the "
                    "last line."},
        {.id = "first-line",
         .caption = "Első sor",
         .enabled = always,
         .run = [](CommandContext& c, const CommandArgs&) { return toFirstLine(c.s); },
         .summary = "\"Első sor\": makes the first line current."},
        {.id = "last-line",
         .caption = "Utolsó sor",
         .enabled = always,
         .run = [](CommandContext& c, const CommandArgs&) { return toLastLine(c.s); },
         .summary = "\"Utolsó sor\": makes the last line current."},
        // --- the whole-document shift ("Ok" beside the amount) -------------------------
        {.id = "shift",
         .caption = "Ok",
         .params = {{"amount", String,
                     "a time or, in Frame mode, frames; a leading \"-\" shifts back"}},
         .enabled = hasLines,
         .whyOff = "no document",
         .run = shift,
         .summary = "Shifts every line by AMOUNT (such as -00:00:01,500 or -25 frames)."},
        // --- the text box's selection and its menu ----------------------------------
        {.id = "select",
         .caption = "Kijelölés",
         .params = {{"start", ParamType::Number, "the first character selected, from 1"},
                    {"length", ParamType::Number, "how many characters are selected"}},
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .badValue = selectionOutsideText,
         .run = selectText,
         .typedIntoBox = "szoveg",
         .selects = true,
         .summary = "Selects LENGTH characters of the current text from START (1 is the first)."},
        {.id = "sel-italic",
         .caption = "A kijelölt szöveg DŐLT legyen",
         .enabled = selecting,
         .whyOff = "nothing selected",
         .run = formatSelected<Format::Italic>,
         .summary = "\"Dőlt\" over the selection."},
        {.id = "sel-bold",
         .caption = "A kijelölt szöveg VASTAG legyen",
         .enabled = selecting,
         .whyOff = "nothing selected",
         .run = formatSelected<Format::Bold>,
         .summary = "\"Vastagított\" over the selection."},
        {.id = "sel-underline",
         .caption = "A kijelölt szöveg ALÁHÚZOTT legyen",
         .enabled = selecting,
         .whyOff = "nothing selected",
         .run = formatSelected<Format::Underline>,
         .summary = "\"Aláhúzott\" over the selection."},
        {.id = "cut-sel",
         .caption = "Kivágás",
         .enabled = selecting,
         .whyOff = "nothing selected",
         .run = cutSelected,
         .summary = "Cuts the selection out of the current text into the line clipboard."},
        {.id = "copy-sel",
         .caption = "Másolás",
         .enabled = selecting,
         .whyOff = "nothing selected",
         .run = copySelected,
         .summary = "Copies the selection of the current text into the line clipboard."},
        {.id = "paste-sel",
         .caption = "Beillesztés",
         .params = {{"caret", Number, "how many characters of the text come before the paste"}},
         .enabled = [](const Session& s, const EditPanel&) { return !s.lineClipboard.empty(); },
         .whyOff = "the line clipboard is empty",
         .badValue = negativeCaret,
         .run = pasteSelected,
         .summary = "Pastes the line clipboard into the current text after CARET characters."},
        {.id = "cut-sel-new-line",
         .caption = "Kivágás + 1 sor beszúrása + beillesztés",
         .enabled = selecting,
         .whyOff = "nothing selected",
         .run = cutSelectedIntoNewLine,
         .summary = "\"Kivágás + 1 sor beszúrása + beillesztés\": the selection leaves the "
                    "current text and becomes the text of a new line after it."},
        // --- the second subtitle ------------------------------------------------------
        {.id = "second-empty",
         .caption = "Üres másik felirat",
         .enabled = hasLines,
         .whyOff = "no document",
         .run = [](CommandContext& c, const CommandArgs&) { return showEmptySecond(c.s, c.panel); },
         .summary = "\"Üres másik felirat\": shows an empty second-subtitle column."},
        {.id = "row-cut-insert",
         .caption = "Kivágás + 1 sor beszúrása + beillesztés",
         .params = {{"start", Number, "the first character cut, from 1"},
                    {"length", Number, "how many characters are cut, at least 1"}},
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .badValue = secondRangeOutside,
         .run = cutSecondIntoNewRow,
         .summary = "Cuts LENGTH characters of the current second text from START (1 is the "
                    "first) into a new second row."},
    };
}

}  // namespace melox
