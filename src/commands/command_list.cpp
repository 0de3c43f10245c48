#include "commands/command_list.h"

#include <stdexcept>

#include "edit/format_tags.h"
#include "timing/neighbour.h"

namespace melox {

const ParamValue& CommandArgs::operator[](std::string_view param) const {
    if (const ParamValue* v = valueOf(defs_, values_, param)) return *v;
    throw std::logic_error("the parameter was left out");
}

namespace {

bool hasCurrent(const Session& s) {
    return s.doc.hasCurrent();
}

bool timeLines(const Session& s) {
    return s.doc.lineCount() > 0 && s.editor.mode() == DocumentMode::Time;
}

// The neighbour commands take nothing but the session.
template <Outcome (*F)(Session&)>
Outcome onSession(CommandContext& c, const CommandArgs&) {
    return F(c.s);
}

template <bool Dialogue>
Outcome merge(CommandContext& c, const CommandArgs&) {
    return mergeIntoPrevious(c.s, Dialogue);
}

const std::vector<CommandEntry>& entries() {
    static const std::vector<CommandEntry> list = {
        // --- "Felirat" --------------------------------------------------------
        {.id = "undo",
         .caption = "Utolsó módosítás visszavonása",
         .shortcut = "Ctrl+U",
         .enabled = [](const Session& s) { return s.doc.changeCount() > 0; },
         .whyOff = "nothing to undo",
         .run = onSession<undoLastChange>,
         .summary = "\"Utolsó módosítás visszavonása\": undoes the last change and marks the "
                    "document modified."},
        {.id = "redo",
         .caption = "Visszavonás visszavonása",
         .shortcut = "Ctrl+Shift+U",
         .enabled = [](const Session& s) { return s.doc.redoCount() > 0; },
         .whyOff = "no undone change to make again",
         .run = onSession<redoLastChange>,
         .summary = "\"Visszavonás visszavonása\": makes the newest undone change again; off "
                    "while none waits (a new change drops them)."},
        // --- beside the grid --------------------------------------------------
        {.id = "ratio-1-2",
         .aliases = {"1-2"},
         .caption = "1-2",
         .enabled = timeLines,
         .whyOff = "the ratio buttons work in Time mode only",
         .run = onSession<ratio12>,
         .summary = "\"1-2\": the previous line keeps a third of its span, the current line "
                    "starts where it ends."},
        {.id = "ratio-2-1",
         .aliases = {"2-1"},
         .caption = "2-1",
         .enabled = timeLines,
         .whyOff = "the ratio buttons work in Time mode only",
         .run = onSession<ratio21>,
         .summary = "\"2-1\": the previous line keeps two thirds of its span, the current line "
                    "starts where it ends."},
        {.id = "ratio-2-2",
         .aliases = {"2-2"},
         .caption = "2-2",
         .enabled = timeLines,
         .whyOff = "the ratio buttons work in Time mode only",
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
    };
    return list;
}

}  // namespace

std::span<const CommandEntry> commandList() {
    return entries();
}

const CommandEntry* findListedCommand(std::string_view name) {
    for (const CommandEntry& c : entries()) {
        if (c.id == name) return &c;
        for (std::string_view a : c.aliases)
            if (a == name) return &c;
    }
    return nullptr;
}

}  // namespace melox
