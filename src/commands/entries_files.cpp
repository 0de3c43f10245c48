// The command list's entries of the files, the quick search and the letter
// limit: saving the document and the second subtitle, the quick search row
// and `SEbetu`.
//
// A parameter whose value the editor holds in a box (the search text of
// `Ekereses`, the letter limit of `SEbetu`) is what the box holds when it is
// left out, as a control leaves out every parameter; the command line gives
// it. A file parameter answers the file-name request the command makes; left
// out, the person answers it in the dialog.

#include <vector>

#include "commands/command_list.h"
#include "commands/enable_checks.h"
#include "edit/search.h"
#include "io/save.h"

namespace melox {

namespace {

using enable_checks::always;

// What a save wrote, or that it wrote nothing, for the caller to report.
Outcome reported(CommandContext& c, const SaveResult& r) {
    if (r.saved())
        c.written.push_back(r.file);
    else
        c.wroteNothing = true;
    return {};
}

Outcome quickFind(CommandContext& c, const CommandArgs& a) {
    const ParamValue* term = a.given("term");
    const ParamValue* breaks = a.given("breaks");
    const ParamValue* jump = a.given("jump");
    const QuickSearchResult r = quickSearch(c.s, term ? term->text : c.panel.ekereses,
                                            breaks ? breaks->flag : c.panel.cbsortores,
                                            jump ? jump->flag : c.panel.cbugras);
    Outcome o;
    o.selection = r.selection;
    return o;
}

Outcome letterLimit(CommandContext& c, const CommandArgs& a) {
    const ParamValue* given = a.given("value");
    const long long value = given ? given->number : c.panel.sebetu;
    if (value < 10 || value > 99) throw UsageError("limit takes a whole number from 10 to 99");
    Document& doc = c.s.doc;
    // The box settling on the limit it started from recounts nothing: on a
    // million lines the recount is what the wait is for.
    if (!given && value == doc.letterLimit()) return {};
    doc.setLetterLimit(static_cast<int>(value));
    doc.recountFlags();
    return {.showCounters = true};
}

}  // namespace

std::vector<CommandEntry> fileEntries() {
    using enum ParamType;
    // The saves that ask for a name: the command line types FILE into the dialog.
    const ParamDef kSaveFile = {.name = "file",
                                .type = String,
                                .about = "the name typed into the save dialog",
                                .file = true,
                                .answersFileName = true};
    return {
        // --- saving -------------------------------------------------------------
        {.id = "save",
         .caption = "Felirat mentése",
         .shortcut = "Ctrl+S",
         .enabled = [](const Session& s, const EditPanel&) { return s.doc.modified(); },
         .whyOff = "nothing changed since the last save",
         .run = [](CommandContext& c, const CommandArgs&) { return reported(c, saveCommand(c.s)); },
         .summary = "\"Mentés\": writes the document over its own file; off while nothing "
                    "changed."},
        {.id = "save-as",
         .caption = "Felirat mentése más néven",
         .shortcut = "Shift+Ctrl+M",
         .params = {kSaveFile},
         .enabled = always,
         .run = [](CommandContext& c,
                   const CommandArgs&) { return reported(c, saveUnderAnotherName(c.s)); },
         .summary = "\"Mentés Más Néven\": saves the document as FILE, the name it goes by from "
                    "then on."},
        {.id = "second-save",
         .caption = "Másik felirat mentése",
         .shortcut = "Ctrl+F",
         .params = {kSaveFile},
         .enabled = always,
         .run = [](CommandContext& c,
                   const CommandArgs&) { return reported(c, saveSecondSubtitle(c.s)); },
         .summary = "\"Másik felirat mentése\": saves the second subtitle as FILE."},
        // --- the quick search and the letter limit --------------------------------
        {.id = "find",
         .caption = "Keresés indítása",
         .hint = "Keresés indítása",
         .params = {{"term", String, "the text searched for"},
                    {"breaks", Bool,
                     "\"Sortörés figyelmen kívül hagyása\": row breaks read as spaces", "false"},
                    {"jump", Bool, "\"Ugrás a szóra\": the match is selected in the text box",
                     "false"}},
         .enabled = always,
         .run = quickFind,
         .selects = true,
         .summary = "\"Keresés\": the quick search for TERM; breaks=true looks across row "
                    "breaks, jump=true selects the word."},
        {.id = "limit",
         .caption = "Színezés betű felett",
         .params = {{"value", Number, "the letter limit, from 10 to 99"}},
         .enabled = always,
         .whyOff = "the letter limit is set in Time mode only",
         .timeOnly = true,
         .run = letterLimit,
         .repaints = true,
         .summary = "Sets the letter limit of the grid's colouring to VALUE (10 to 99)."},
    };
}

}  // namespace melox
