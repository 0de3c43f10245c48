/*
 * Holds the table of commands and the lookups on it. entries() joins the entries written out here
 * with the groups from entries_*.cpp into one static list on first use, and commandList() and
 * findListedCommand() read that same list. An entry pairs its names and texts with a function that
 * tells whether the command is on and one that carries it out; small templates adapt the editing
 * functions to the signature the latter needs. mayRun() combines the former with the mode rule,
 * and CommandArgs gives a running command its parameter values.
 */
#include "commands/command_list.h"
#include "commands/enable_checks.h"

#include <stdexcept>

#include "cleanup/halving.h"
#include "cleanup/line_breaking.h"
#include "cleanup/small_fixers.h"
#include "cleanup/sound_effects.h"
#include "cleanup/typography.h"
#include "edit/format_tags.h"
#include "edit/line_edit.h"
#include "edit/second_subtitle.h"
#include "timing/neighbour.h"
#include "timing/overlap.h"

namespace melox {

// The groups of entries kept in files of their own (entries_*.cpp).
std::vector<CommandEntry> lineEntries();
std::vector<CommandEntry> fileEntries();
std::vector<CommandEntry> windowEntries();
std::vector<CommandEntry> timingEntries();
// A new group needs a declaration here and a place in the loop of entries(); without the latter
// its commands compile but no lookup finds them. The order of these declarations has no effect,
// the order in that loop does.
std::vector<CommandEntry> workspaceEntries();

// For a parameter the command cannot do without. One that may be left out has to be asked for with
// given(), which answers with a null pointer instead of an exception.
const ParamValue& CommandArgs::operator[](std::string_view param) const {
    if (const ParamValue* v = given(param)) return *v;
    // A logic_error marks a mistake in the program, not in the user's input. workspaceCommand()
    // has no handler for it, so it would leave that function instead of becoming a message and an
    // exit status.
    throw std::logic_error("the parameter was left out");
}

// Finds the value by the parameter's name, using the definitions and the values together. The
// result is null when the parameter was left out, so a caller tests it before reading.
const ParamValue* CommandArgs::given(std::string_view param) const {
    return valueOf(defs_, values_, param);
}

namespace {

using enable_checks::always;
using enable_checks::hasCurrent;
using enable_checks::hasLines;

// The insert buttons' menu offers its items while there is a line to insert beside.
bool besideALine(const Session&, const EditPanel& p) {
    // The answer comes from the panel's flag alone; the session is not asked. The three insert
    // commands share this check, so a change here switches them on or off together.
    return p.belemogeEnabled;
}

// The line commands work on the session and the current-line panel.
template <Outcome (*F)(Session&, EditPanel&)>
Outcome onPanel(CommandContext& c, const CommandArgs&) {
    // F is a template argument, so each use in the table is a plain function with the signature of
    // an entry's `run`, and no lambda is needed. The arguments are ignored, which suits only
    // commands without parameters; F's outcome goes back to the caller unchanged.
    return F(c.s, c.panel);
}

// The neighbour commands take nothing but the session.
template <Outcome (*F)(Session&)>
Outcome onSession(CommandContext& c, const CommandArgs&) {
    // As onPanel(), but for functions that take the session alone. A function that needs a further
    // argument, as toggleFormat() needs its format, gets a lambda in the table instead.
    return F(c.s);
}

// The flag is a template argument because an entry's `run` has no place for an extra value.
// merge<false> joins the texts as they are, and merge<true> is the dialogue form with "- " before
// each.
template <bool Dialogue>
Outcome merge(CommandContext& c, const CommandArgs&) {
    return mergeIntoPrevious(c.s, Dialogue);
}

// The fields are designated initialisers, which C++ requires in the order of their declaration;
// those left out take their defaults. An entry that is `always` enabled and not `timeOnly` cannot
// be refused by mayRun(), so it carries no `whyOff`; "aggressive-line-breaking" is always enabled
// but has one, because the mode can still refuse it. The step functions in src/cli name entries by
// these ids, such as "halve-rows", so an id is changed in both places.
std::vector<CommandEntry> entriesHere() {
    // The position of an entry here is its position in commandList(). Vectors copy the elements of
    // a braced list, so entries have to stay copyable; the cost arises once, since entries() calls
    // this a single time.
    return {
        // --- "Felirat" --------------------------------------------------------
        {.id = "undo",
         .caption = "Utolsó módosítás visszavonása",
         .shortcut = "Ctrl+U",
         .enabled = [](const Session& s, const EditPanel&) { return s.doc.changeCount() > 0; },
         .whyOff = "nothing to undo",
         .run = onSession<undoLastChange>,
         .summary = "\"Utolsó módosítás visszavonása\": undoes the last change; undoing "
                    "back to the saved state leaves the document unmodified."},
        {.id = "redo",
         .caption = "Visszavonás visszavonása",
         .shortcut = "Ctrl+Shift+U",
         .enabled = [](const Session& s, const EditPanel&) { return s.doc.redoCount() > 0; },
         .whyOff = "no undone change to make again",
         .run = onSession<redoLastChange>,
         .summary = "\"Visszavonás visszavonása\": makes the newest undone change again; off "
                    "while none waits (a new change drops them)."},
        // --- beside the grid --------------------------------------------------
        {.id = "ratio-1-2",
         .aliases = {"1-2"},
         .caption = "1-2",
         .enabled = hasLines,
         .whyOff = "the ratio buttons work in Time mode only",
         .timeOnly = true,
         .run = onSession<ratio12>,
         .summary = "\"1-2\": the previous line keeps a third of its span, the current line "
                    "starts where it ends."},
        {.id = "ratio-2-1",
         .aliases = {"2-1"},
         .caption = "2-1",
         .enabled = hasLines,
         .whyOff = "the ratio buttons work in Time mode only",
         .timeOnly = true,
         .run = onSession<ratio21>,
         .summary = "\"2-1\": the previous line keeps two thirds of its span, the current line "
                    "starts where it ends."},
        {.id = "ratio-2-2",
         .aliases = {"2-2"},
         .caption = "2-2",
         .enabled = hasLines,
         .whyOff = "the ratio buttons work in Time mode only",
         .timeOnly = true,
         .run = onSession<ratio22>,
         .summary = "\"2-2\": the previous line keeps half its span, the current line starts "
                    "where it ends."},
        {.id = "next-starts-at-end",
         .aliases = {"G"},
         .caption = "G",
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .run = onSession<startNextAtEnd>,
         .summary = "\"G\": the next line starts at the end of the current line and becomes "
                    "current."},
        {.id = "merge-with-previous",
         .aliases = {"ÖV"},
         .caption = "ÖV",
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .run = merge<false>,
         .summary = "\"ÖV\": the current line's text joins the previous line's, which takes its "
                    "end."},
        {.id = "merge-dialogue-with-previous",
         .aliases = {"ÖV-"},
         .caption = "ÖV-",
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .run = merge<true>,
         .summary = "\"ÖV-\": as \"ÖV\", with \"- \" before each of the joined texts."},
        // --- the grid's menu and the insert button's menu: new lines ------------------
        {.id = "insert-before",
         .caption = "Egy sor beszúrása az aktuális sor elé",
         .enabled = besideALine,
         .whyOff = "no line to insert beside",
         .run = onPanel<insertBefore>,
         .summary = "\"Egy sor beszúrása az aktuális sor elé\"."},
        {.id = "insert-after",
         .caption = "Egy sor beszúrása az aktuális sor mögé",
         .enabled = besideALine,
         .whyOff = "no line to insert beside",
         .run = onPanel<insertAfter>,
         .summary = "\"Egy sor beszúrása az aktuális sor mögé\"."},
        {.id = "insert-five",
         .caption = "5 sor beszúrása az aktuális sor mögé",
         .enabled = besideALine,
         .whyOff = "no line to insert beside",
         .run = onPanel<insertFiveAfter>,
         .summary = "\"5 sor beszúrása az aktuális sor mögé\"."},
        // --- the grid's menu: formats and the line clipboard ----------------------
        {.id = "italic",
         .caption = "Dőlt",
         .enabled = always,
         .run = [](CommandContext& c,
                   const CommandArgs&) { return toggleFormat(c.s, Format::Italic); },
         .summary = "\"Dőlt\": the current text in italics, or no longer."},
        {.id = "italic2",
         .caption = "Dőlt /2.fajta/",
         .enabled = always,
         .run = [](CommandContext& c,
                   const CommandArgs&) { return toggleFormat(c.s, Format::Italic2); },
         .summary = "\"Dőlt /2.fajta/\": italics of the second kind, or no longer."},
        {.id = "bold",
         .caption = "Vastagított",
         .enabled = always,
         .run = [](CommandContext& c,
                   const CommandArgs&) { return toggleFormat(c.s, Format::Bold); },
         .summary = "\"Vastagított\": the current text in bold, or no longer."},
        {.id = "underline",
         .caption = "Aláhúzott",
         .enabled = always,
         .run = [](CommandContext& c,
                   const CommandArgs&) { return toggleFormat(c.s, Format::Underline); },
         .summary = "\"Aláhúzott\": the current text underlined, or no longer."},
        {.id = "remove-formats",
         .aliases = {"plain"},
         .caption = "Minden formázás eltávolítása",
         .enabled = always,
         .run = onSession<removeFormats>,
         .summary = "\"Minden formázás eltávolítása\": removes every format tag of the current "
                    "text."},
        {.id = "cut-line",
         .caption = "Kivágás",
         .enabled = always,
         .run = onSession<cutLine>,
         .summary = "\"Kivágás\" of the grid: the current text to the line clipboard, the text "
                    "emptied."},
        {.id = "copy-line",
         .caption = "Másolás",
         .enabled = always,
         .run = onSession<copyLine>,
         .summary = "\"Másolás\" of the grid: the current text to the line clipboard."},
        {.id = "paste-line",
         .caption = "Beillesztés",
         .enabled = [](const Session& s,
                       const EditPanel&) { return s.pasteLineEnabled && s.doc.hasCurrent(); },
         .whyOff = "no line was cut or copied",
         .run = onSession<pasteLine>,
         .summary = "\"Beillesztés\" of the grid: the line clipboard into the current text."},
        // --- the second subtitle's column ------------------------------------------
        {.id = "second-row-delete",
         .aliases = {"row-delete"},
         .caption = "Sor törlése",
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .run = onSession<deleteSecondRow>,
         .summary = "\"Sor törlése\" of the second column: asks, then deletes the current row."},
        {.id = "second-row-insert",
         .aliases = {"row-insert"},
         .caption = "Sor beszúrása",
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .run = onSession<insertSecondRow>,
         .summary = "\"Sor beszúrása\" of the second column: an empty row at the current line."},
        {.id = "second-row-join",
         .aliases = {"MÖV"},
         .caption = "MÖV",
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .run = [](CommandContext& c, const CommandArgs&) { return joinSecondRowUp(c.s, false); },
         .summary = "\"MÖV\": the current second row joins the row above."},
        {.id = "second-row-join-dialogue",
         .aliases = {"MÖV-"},
         .caption = "MÖV-",
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .run = [](CommandContext& c, const CommandArgs&) { return joinSecondRowUp(c.s, true); },
         .summary = "\"MÖV-\": as \"MÖV\", with \"- \" before each of the joined rows."},
        {.id = "second-row-italic",
         .aliases = {"row-italic"},
         .caption = "Dőlt",
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .run = onSession<toggleSecondRowItalic>,
         .summary = "\"Dőlt\" of the second column: the row's italics on or off."},
        // --- "Felirat" and the clean-up buttons -----------------------------------
        {.id = "aggressive-line-breaking",
         .aliases = {"Agresszív sortörés", "agressziv"},
         .caption = "Agresszív sortörés",
         .shortcut = "Ctrl+A",
         .enabled = always,
         .whyOff = "aggressive line breaking works in Time mode only",
         .timeOnly = true,
         .run = onSession<cleanup::breakLinesAggressively>,
         .fillsChangeList = true,
         .summary = "\"Agresszív sortörés\": breaks the lines past the letter limit again, "
                    "listing the changes."},
        {.id = "halve-rows",
         .aliases = {"F"},
         .caption = "F",
         .hint = "38 és 72 betű között elfelezi a sort(ha 1 soros volt a sor)",
         .enabled = always,
         .run = onSession<cleanup::halveRows>,
         .fillsChangeList = true,
         .summary = "\"F\": halves the long lines with one row break each, listing the changes."},
        {.id = "join-rows",
         .aliases = {"öh"},
         .caption = "öh",
         .hint = "35 karakternél kisebb és két sorból álló sorokat egy sorrá huzza össze/akkor ha "
                 "nincs bennük párbeszéd/",
         .enabled = always,
         .run = onSession<cleanup::joinRows>,
         .fillsChangeList = true,
         .summary = "\"öh\": joins the rows of lines that need no break, listing the changes."},
        {.id = "fix-dashes",
         .aliases = {"1*-"},
         .caption = "1*-",
         .hint = "Ha az egész sorban egy db \"-\" jel van, akkor azt kitörli a program",
         .enabled = always,
         .run = onSession<cleanup::fixDashes>,
         .fillsChangeList = true,
         .summary = "\"1*-\": a space after the dashes that open rows, listing the changes."},
        {.id = "fix-english-i",
         .aliases = {"_l"},
         .caption = "_l",
         .hint = "Néha az angol feliratokban l (kis L) betű van az I (nagy i) helyett, ezeket "
                 "cseréli ki a program",
         .enabled = always,
         .run = onSession<cleanup::fixEnglishI>,
         .fillsChangeList = true,
         .summary = "\"_l\": \"l'\" and \"l \" at a word start become \"I'\" and \"I \", "
                    "listing the changes."},
        {.id = "space-after-punctuation",
         .aliases = {".,u"},
         .caption = ".,u",
         .hint = "Ha a . vagy ? vagy ! vagy , után nincs space, akkor betesz egyet",
         .enabled = always,
         .run = onSession<cleanup::spaceAfterPunctuation>,
         .fillsChangeList = true,
         .summary = "\".,u\": a space after punctuation that lacks one, listing the changes."},
        {.id = "remove-space-before-punctuation",
         .aliases = {"_.?!"},
         .caption = "_.?!",
         .hint = "Ha a . vagy ? vagy ! előtt space van, akkor kiveszi a space-t",
         .enabled = always,
         .run = onSession<cleanup::removeSpaceBeforePunctuation>,
         .fillsChangeList = true,
         .summary = "\"_.?!\": removes the space before punctuation, listing the changes."},
        {.id = "delete-empty-lines",
         .aliases = {"ŰST"},
         .caption = "ŰST",
         .hint = "Üres sorok törlése",
         .enabled = always,
         .run = onSession<cleanup::deleteEmptyLines>,
         .fillsChangeList = true,
         .summary = "\"ŰST\": deletes every line whose text is empty, listing each."},
        // "Ékez." and "Kisb." leave the change list as the last command left it.
        {.id = "remove-accents",
         .aliases = {"Ékez."},
         .caption = "Ékez.",
         .hint = "Ékezetes betűk átírása ékezet nélkülire",
         .enabled = always,
         .run = onSession<cleanup::removeAccents>,
         .summary = "\"Ékez.\": the Hungarian accented vowels become plain ones."},
        {.id = "to-small-letters",
         .aliases = {"Kisb."},
         .caption = "Kisb.",
         .hint = "Nagybetűk átírása kisbetűsre",
         .enabled = always,
         .run = onSession<cleanup::toSmallLetters>,
         .summary = "\"Kisb.\": capitals become small letters."},
        {.id = "typography",
         .aliases = {"Ö"},
         .caption = "Ö",
         .hint = cleanup::kTypographyHint,
         .enabled = always,
         .run = onSession<cleanup::fixTypography>,
         .fillsChangeList = true,
         .summary = "\"Ö\": every typographic rule on every line, listing the changes."},
        {.id = "remove-sound-effects",
         .aliases = {"N"},
         .caption = "N",
         .hint = cleanup::kSoundEffectsHint,
         .enabled = always,
         .run = onSession<cleanup::removeSoundEffects>,
         .fillsChangeList = true,
         .summary = "\"N\": removes the sound effects, listing the changes."},
        {.id = "half-second-list",
         .aliases = {"0.5 mp"},
         .caption = "0.5 mp",
         .hint = "0.5 mp-es sorok listája",
         .enabled = always,
         .run = onSession<halfSecondList>,
         .fillsChangeList = true,
         .summary = "\"0.5 mp\": lists the lines shown for less than half a second."},
    };
}

// The groups kept in files of their own follow the entries above.
const std::vector<CommandEntry>& entries() {
    // Built on the first call, which C++ makes thread-safe, and const from then on. The pointers
    // that findListedCommand() gives out therefore stay valid: the vector may move its elements
    // while it grows inside this lambda, but nobody outside sees it before it is complete.
    static const std::vector<CommandEntry> list = [] {
        std::vector<CommandEntry> all = entriesHere();
        // Each group function is called once and its entries are moved to the end, so the order is
        // this file's entries, then line, file, window, timing and workspace. A group function
        // must not call commandList() or a lookup itself: that would enter the initialisation of
        // `list` again while it is still running, which is undefined behaviour.
        for (std::vector<CommandEntry> (*group)() :
             {lineEntries, fileEntries, windowEntries, timingEntries, workspaceEntries})
            for (CommandEntry& c : group()) all.push_back(std::move(c));
        return all;
    }();
    return list;
}

}  // namespace

// The span views the static list, so it can be kept. It covers the entries of both scopes, and a
// caller that wants one scope filters by it, as steps() in the workspace command does.
std::span<const CommandEntry> commandList() {
    return entries();
}

// Tells whether an editor command is on at this moment; it changes nothing and gives no reason.
// For "ratio-1-2" two things have to hold: the document is in Time mode and hasLines() agrees. For
// "aggressive-line-breaking" the mode alone decides, as its check is `always`.
bool mayRun(const CommandEntry& c, const Session& s, const EditPanel& p) {
    // The mode comes first, so a `timeOnly` entry is refused in other modes whatever its own check
    // would say.
    if (c.timeOnly && s.editor.mode() != DocumentMode::Time) return false;
    // An entry without a check counts as off. The test also keeps an empty `enabled` from being
    // called.
    return c.enabled && c.enabled(s, p);
}

// The short form looks among the editor's commands only; a workspace command has to be asked for
// with its scope.
const CommandEntry* findListedCommand(std::string_view name) {
    return findListedCommand(name, CommandScope::Editor);
}

// Walks the list from the front and returns the first entry of the scope whose id or alias equals
// the name. For "1-2" the id "ratio-1-2" does not match, but its alias does. Id and aliases are
// tried entry by entry, so an alias of an earlier entry wins over an equal id of a later one;
// names have to be unique within a scope.
const CommandEntry* findListedCommand(std::string_view name, CommandScope scope) {
    for (const CommandEntry& c : entries()) {
        // Skipping by scope before comparing lets an editor command and a workspace command share
        // a name without hiding each other.
        if (c.scope != scope) continue;
        if (c.id == name) return &c;
        // Aliases are compared exactly, including case and accents. Captions are not compared,
        // because they can repeat: "italic" and "second-row-italic" are both shown as "Dőlt".
        for (std::string_view a : c.aliases)
            if (a == name) return &c;
    }
    // An unknown name, or one that exists in the other scope only, gives null; the caller has to
    // check before using the result.
    return nullptr;
}

}  // namespace melox
