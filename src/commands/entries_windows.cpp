// The command list's entries whose controls open a window of the editor or do
// what only the editor does: the files it opens and leaves, the searches, the
// multi-line delete, the drop menu of a dragged second text, the layouts and
// the window's own switches; and what typing into the text boxes does.
//
// Their controls run the editor's own action (the entry's `uiAction`): the
// window gathers the values and runs the same function the entry's `run`
// runs with a script's values. An entry without `run` is the editor's alone
// and no step of `melox-cli apply`.

#include <algorithm>
#include <vector>

#include "commands/command_list.h"
#include "commands/enable_checks.h"
#include "core/file_identity.h"
#include "edit/line_edit.h"
#include "edit/multi_delete.h"
#include "edit/search.h"
#include "io/load.h"

namespace melox {

namespace {

using enable_checks::always;
using enable_checks::hasCurrent;
using enable_checks::hasLines;

Outcome readSecond(CommandContext& c, const CommandArgs& a) {
    Session& s = c.s;
    const LoadResult read = openFile(s, textPath(a["file"].text), Side::Second);
    if (!read.opened)
        c.failed = "the file could not be read; the second texts are as they were";
    else if (read.fileKind == FileKind::None)
        c.failed = "no subtitle kind found in the file; the second texts are as they were";
    else if (read.stoppedEarly)
        c.readingStopped = true;
    c.readErrors.assign(s.readErrors.begin(), s.readErrors.end());
    c.panel.szoveg2Shown = true;
    return {};
}

Outcome findDetail(CommandContext& c, const CommandArgs& a) {
    detailedSearch(c.s, a["term"].text,
                   {.word = a["word"].flag,
                    .back = a["back"].flag,
                    .matchCase = a["case"].flag,
                    .breaks = a["breaks"].flag});
    return {};
}

Outcome searchToReplace(CommandContext& c, const CommandArgs& a) {
    c.panel.bcsereEnabled = replaceSearch(c.s, a["term"].text, a["case"].flag, a["first"].flag);
    return {};
}

Outcome replaceFound(CommandContext& c, const CommandArgs& a) {
    replaceOne(c.s, a["term"].text, a["with"].text, a["case"].flag);
    return {};
}

Outcome replaceEverywhere(CommandContext& c, const CommandArgs& a) {
    replaceAll(c.s, a["term"].text, a["with"].text, a["case"].flag);
    return {};
}

// "Több sor törlése...": the window opens on the current line, the two spin
// boxes are typed into and left, then "Törlés".
Outcome deleteRange(CommandContext& c, const CommandArgs& a) {
    Session& s = c.s;
    MultiDelete window;
    window.activate(s);
    window.setFirst(s, static_cast<int>(a["from"].number));
    window.setLast(static_cast<int>(a["to"].number));
    window.leaveFirst();
    window.leaveLast();
    if (!window.deleteRange(s)) c.didNothing = "no line of the document is in the range";
    if (s.doc.lineCount() == 0)
        c.panel.btorlesEnabled = c.panel.belemogeEnabled = c.panel.btorlesTobbEnabled = false;
    return {};
}

std::string_view dropOutsideTheLines(const Session& s, const CommandArgs& a) {
    const auto n = static_cast<long long>(s.doc.lineCount());
    for (std::string_view end : {"from", "to"}) {
        const ParamValue* v = a.given(end);
        if (v && (v->number < 1 || v->number > n))
            return "drop takes a from and a to line between 1 and the line count";
    }
    return {};
}

// The grid's drag: the second text of line `from` (the line the press made
// current) carried onto the text column of line `to`, then "Beszúrás a sor
// elé" or "Beszúrás a sor után" of the menu that opens there.
Outcome drop(CommandContext& c, const CommandArgs& a) {
    Session& s = c.s;
    const auto from = static_cast<size_t>(a["from"].number);
    const auto to = static_cast<size_t>(a["to"].number);
    DragState d;
    d.armed = true;  // the mouse-up of the click before
    s.doc.setPosition(from);
    dragMouseMove(s, d, from, u"Szoveg2", true, true);
    dragMouseMove(s, d, to, u"Szoveg", false, true);
    if (!dragMouseUp(d)) return {.keepBoxes = true};
    if (a["after"].flag)
        dropAfter(s, c.panel, d);
    else
        dropBefore(s, c.panel, d);
    return {};
}

// The box shows a row break where a script writes "|".
Text boxRows(TextView text) {
    Text rows(text);
    std::replace(rows.begin(), rows.end(), u'|', u'\n');
    return rows;
}

// Typing: the key down and key press mark the document modified, the key
// release stores the whole box. The box keeps what was typed.
Outcome typeText(CommandContext& c, const CommandArgs& a) {
    szovegKeyDown(c.s, c.panel, Key::Other, {}, false);
    szovegKeyPress(c.s, c.panel);
    storeTypedText(c.s, c.panel, boxRows(a["text"].text));
    return {.keepBoxes = true};
}

Outcome typeText2(CommandContext& c, const CommandArgs& a) {
    storeTypedText2(c.s, c.panel, boxRows(a["text"].text));
    return {};
}

}  // namespace

std::vector<CommandEntry> windowEntries() {
    using enum ParamType;
    const ParamDef kTerm = {"term", String, "the text searched for"};
    const ParamDef kCase = {"case", Bool, "\"Kis- és nagybetű megkülönböztetése\"", "false"};
    const std::vector<ParamDef> kReplaceParams = {{"term", String, "the text replaced"},
                                                  {"with", String, "the text put in its place"},
                                                  kCase};
    return {
        // --- "File" ------------------------------------------------------------
        {.id = "open",
         .caption = "Felirat megnyitása",
         .shortcut = "Ctrl+O",
         .enabled = always,
         .uiAction = "open",
         .summary = "\"Felirat megnyitása\": the open window, asking about unsaved changes "
                    "first."},
        {.id = "second",
         .caption = "Másik felirat beolvasása",
         .shortcut = "Ctrl+M",
         .params = {{"file", String, "the subtitle read", nullptr, true}},
         .enabled = hasLines,
         .whyOff = "no document to read a second subtitle into",
         .run = readSecond,
         .uiAction = "open-second",
         // Its read-error list takes the list box that "Lista" shows.
         .fillsChangeList = true,
         .summary = "\"Másik felirat beolvasása\": reads FILE as the second subtitle."},
        {.id = "export-window",
         .caption = "Felirat mentése másként",
         .shortcut = "Shift+Ctrl+S",
         .enabled = always,
         .uiAction = "export-window",
         .summary = "\"Felirat mentése másként\": the window saving the subtitle in another "
                    "format."},
        {.id = "main-menu",
         .caption = "Vissza a Főmenübe",
         .enabled = always,
         .uiAction = "main-menu",
         .summary = "\"Vissza a Főmenübe\": leaves the editor for the main menu, asking about "
                    "unsaved changes first."},
        {.id = "quit",
         .caption = "Kilépés",
         .shortcut = "Esc",
         .enabled = always,
         .uiAction = "quit",
         .summary = "\"Kilépés\": ends the program, asking about unsaved changes first."},
        // --- "Keresés" ---------------------------------------------------------
        {.id = "search-box",
         .caption = "Keresés",
         .shortcut = "Ctrl+K",
         .enabled = always,
         .uiAction = "search-box",
         .summary = "\"Keresés\": the quick search's box takes the keyboard."},
        {.id = "find-detail",
         .caption = "Részletes keresés",
         .shortcut = "Ctrl+R",
         .params = {kTerm,
                    {"word", Bool, "\"Csak teljes szó\": whole words only", "false"},
                    {"back", Bool, "\"Keresés visszafelé\": towards line 1", "false"},
                    kCase,
                    {"breaks", Bool,
                     "\"Sortörés figyelmen kívül hagyása\": row breaks read as spaces", "false"}},
         .enabled = always,
         .run = findDetail,
         .uiAction = "detailed-search",
         .summary = "\"Részletes keresés\" for TERM: whole words, backwards, matching case, "
                    "across row breaks."},
        // The search and replace window's menu item is its "Keresés"; its
        // other two buttons are commands of their own.
        {.id = "search",
         .caption = "Keresés és csere",
         .shortcut = "Ctrl+Y",
         .params = {kTerm,
                    kCase,
                    {"first", Bool, "only a line whose text starts with TERM", "false"}},
         .enabled = always,
         .run = searchToReplace,
         .uiAction = "search-replace",
         .summary = "\"Keresés\" of the search and replace window for TERM; first=true finds "
                    "only a line that starts with it."},
        {.id = "replace",
         .caption = "Csere",
         .params = kReplaceParams,
         // "Csere" is on only after a "Keresés" that found a line.
         .enabled = [](const Session&, const EditPanel& p) { return p.bcsereEnabled; },
         .whyOff = "no line found by a search step before",
         .run = replaceFound,
         .uiAction = "search-replace",
         .windowButton = "Bcsere",
         .summary = "\"Csere\": replaces TERM with WITH in the line the last search step found."},
        {.id = "replace-all",
         .caption = "Összes találat cseréje",
         .params = kReplaceParams,
         .enabled = always,
         .run = replaceEverywhere,
         .uiAction = "search-replace",
         .windowButton = "Bosszes",
         .fillsChangeList = true,
         .summary = "\"Összes cseréje\": replaces TERM with WITH in every line, listing the "
                    "changes."},
        // --- "Felbontás" -------------------------------------------------------
        {.id = "layout-800",
         .caption = "800X600",
         .shortcut = "F1",
         .enabled = always,
         .uiAction = "layout-800",
         .summary = "\"800X600\": the window's small layout, after a question."},
        {.id = "layout-1024",
         .caption = "1024X768",
         .shortcut = "F2",
         .enabled = always,
         .uiAction = "layout-1024",
         .summary = "\"1024X768\": the window's large layout, after a question; refused on a "
                    "small screen."},
        // --- the grid's menu and the delete button's menu ----------------------
        {.id = "delete-range",
         .caption = "Több sor törlése...",
         .params = {{"from", Number, "the first line deleted"},
                    {"to", Number, "the last line deleted"}},
         .enabled = [](const Session&, const EditPanel& p) { return p.btorlesTobbEnabled; },
         .whyOff = "no lines",
         .run = deleteRange,
         .uiAction = "delete-range",
         .summary = "\"Több sor törlése...\": deletes the lines from FROM to TO."},
        // --- the drop menu of a dragged second text ----------------------------
        // The editor drops the text its own drag picked up; a script names the
        // lines and whether it goes after.
        {.id = "drop",
         .caption = "Beszúrás a sor elé",
         .params = {{"from", Number, "the line whose second text is dragged"},
                    {"to", Number, "the line it is dropped on"},
                    {"after", Bool, "\"Beszúrás a sor után\"; false: \"Beszúrás a sor elé\"",
                     "false"}},
         .enabled = [](const Session&, const EditPanel& p) { return p.szoveg2Shown; },
         .whyOff = "the second subtitle's column is not shown",
         .badValue = dropOutsideTheLines,
         .run = drop,
         .uiAction = "drop-before",
         .summary = "Drags line FROM's second text onto line TO and inserts it before it, or "
                    "after it with after=true."},
        {.id = "drop-after",
         .caption = "Beszúrás a sor után",
         .enabled = always,
         .uiAction = "drop-after",
         .summary = "\"Beszúrás a sor után\": the dragged second text after the line it was "
                    "dropped on (the step is drop with after=true)."},
        // --- the window's own switches and the buttons opening menus ----------
        {.id = "see-through",
         .caption = "Átlátszódás",
         .enabled = always,
         .uiAction = "see-through",
         .summary = "\"Átlátszódás\": the window lets what is behind it show through, or no "
                    "longer."},
        {.id = "insert-menu",
         .caption = "Egy sor beszúrása az aktuális sor elé/mögé",
         .hint = "Egy sor beszúrása az aktuális sor elé/mögé",
         .enabled = always,
         .uiAction = "insert-menu",
         .summary = "The insert button's menu: a line before or after the current one."},
        {.id = "delete-menu",
         .caption = "Több egybefüggő sor törlése",
         .hint = "Több egybefüggő sor törlése",
         .enabled = always,
         .uiAction = "delete-menu",
         .summary = "The delete button's menu: the multi-line delete."},
        // --- typing into the text boxes ----------------------------------------
        {.id = "text",
         .caption = "Szöveg",
         .params = {{"text", String, "the text typed, \"|\" between rows"}},
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .run = typeText,
         .typedIntoBox = "szoveg",
         .summary = "Types TEXT into the text box of the current line; \"|\" separates its "
                    "rows."},
        {.id = "text2",
         .caption = "Szöveg2",
         .params = {{"text", String, "the second text, \"|\" between rows"}},
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .run = typeText2,
         .typedIntoBox = "szoveg2",
         .summary = "Stores TEXT as the current line's second text; \"|\" separates its rows."},
        // --- "Info" ------------------------------------------------------------
        {.id = "description",
         .caption = "Leírás",
         .shortcut = "Ctrl+L",
         .enabled = always,
         .uiAction = "description",
         .summary = "\"Leírás\": the window describing the program."},
        {.id = "info",
         .caption = "Info",
         .shortcut = "Ctrl+I",
         .enabled = always,
         .uiAction = "info",
         .summary = "\"Info\": the window with the program's version."},
    };
}

}  // namespace melox
