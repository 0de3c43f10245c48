// The translation workspace's commands: a side's lines, boxes, formats, line
// clipboard, search and saving. Each works on the side of its context; the
// workspace itself keeps which of its controls are on, as the window shows
// them, so every entry may run whenever it is asked to.
#include <optional>
#include <stdexcept>

#include "commands/command_list.h"
#include "translate/workspace.h"

namespace melox {

std::vector<CommandEntry> workspaceEntries();

namespace {

namespace fs = std::filesystem;

/// The command cannot be carried out; the entry's caller hears why.
struct Stopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A command that stops short says why in the context, not by throwing past
// the window that runs it.
template <void (*F)(WorkspaceContext&, const CommandArgs&)>
void reporting(WorkspaceContext& c, const CommandArgs& a) {
    try {
        F(c, a);
    } catch (const Stopped& e) {
        c.failure = e.what();
    }
}

bool always(const WorkspaceContext&) {
    return true;
}

// The commands that take nothing but the side.
template <void (Workspace::*F)(WorkSide)>
void onSide(WorkspaceContext& c, const CommandArgs&) {
    (c.ws.*F)(c.side);
}

template <FormatTag Tag>
void toggle(WorkspaceContext& c, const CommandArgs&) {
    c.ws.toggleTag(c.side, Tag);
}

const char* sideName(WorkSide s) {
    return s == WorkSide::Source ? "source" : "translation";
}

void chooseSide(WorkspaceContext& c, const CommandArgs& a) {
    const Text& v = a["side"].text;
    if (v != u"source" && v != u"translation")
        throw UsageError("step \"side\" takes source or translation");
    c.side = v == u"source" ? WorkSide::Source : WorkSide::Translation;
}

void gotoLine(WorkspaceContext& c, const CommandArgs& a) {
    const long long line = a["line"].number;
    const size_t n = c.ws.side(c.side).size();
    if (line < 1 || static_cast<size_t>(line) > n)
        throw Stopped("line " + std::to_string(line) + " is not in the " + sideName(c.side) +
                      " (it has " + std::to_string(n) + " lines)");
    c.ws.moveTo(c.side, static_cast<size_t>(line - 1));
}

/// The line boxes' Enter: the value is stored only when its box takes it.
void setBox(WorkspaceContext& c, LineBox b, const char* name, const Text& v) {
    if (c.ws.side(c.side).empty())
        throw Stopped(std::string("the ") + sideName(c.side) + " has no lines");
    if (v.size() > Workspace::boxMaxLength(b))
        throw Stopped(std::string("the ") + name + " box holds at most " +
                      std::to_string(Workspace::boxMaxLength(b)) + " characters");
    c.ws.setBoxText(c.side, b, v);
    c.ws.boxKeyPress(c.side, b, kEnterKey);
    const SideTable& t = c.ws.side(c.side);
    const WorkLine& l = t.lines[t.current];
    const TextView stored = b == LineBox::Start ? l.start.view()
                            : b == LineBox::End ? l.end.view()
                                                : l.text.view();
    if (stored != v)
        throw Stopped(std::string("the ") + name + " box refused \"" + toUtf8(v) +
                      "\" (see the messages)");
}

void setBoxes(WorkspaceContext& c, const CommandArgs& a) {
    const ParamValue* start = a.given("start");
    const ParamValue* end = a.given("end");
    const ParamValue* text = a.given("text");
    if (!start && !end && !text) throw UsageError("step \"set\" takes start, end or text");
    if (start) setBox(c, LineBox::Start, "start", start->text);
    if (end) setBox(c, LineBox::End, "end", end->text);
    if (text) setBox(c, LineBox::Words, "text", text->text);
}

/// The file a save names, if it names one.
std::optional<fs::path> namedFile(const CommandArgs& a) {
    const ParamValue* v = a.given("file");
    if (!v) return std::nullopt;
    return fs::path(toUtf8(v->text));
}

/// Whether `named` may be typed into the file-name dialog of side `s`: only a
/// side without a file asks for one, and a name's extension is the side's kind.
void checkName(const WorkspaceContext& c, WorkSide s, const std::optional<fs::path>& named) {
    if (!named) return;
    const SideTable& t = c.ws.side(s);
    const fs::path file = fs::absolute(*named);
    if (!t.path.empty())
        throw Stopped(std::string("the ") + sideName(s) + " is saved to its own file " +
                      t.path.string() + "; \"file\" names one for a side without a file");
    if (t.mode && file.has_extension()) {
        const Text wanted = *t.mode == DocumentMode::Time ? u".srt" : u".sub";
        if (lowerAscii(pathText(file.extension())) != wanted)
            throw Stopped(std::string("a ") + toUtf8(modeText(*t.mode)) + " side is written as " +
                          toUtf8(wanted));
    }
}

void saveSide(WorkspaceContext& c, WorkSide s) {
    const WorkspaceSave saved = c.ws.save(s);
    if (saved.written) {
        c.written.push_back(saved.file);
        return;
    }
    const std::string which = std::string("the ") + sideName(s);
    if (saved.checkFailed) throw Stopped(which + " did not pass its check (see the messages)");
    if (saved.cancelled) throw Stopped(which + " has no file; give one with \"file\" (save=FILE)");
    if (!saved.error.empty()) throw Stopped(saved.error);
    throw Stopped(which + " has no kind and was not saved");
}

void save(WorkspaceContext& c, const CommandArgs& a) {
    checkName(c, c.side, namedFile(a));
    saveSide(c, c.side);
}

void saveBoth(WorkspaceContext& c, const CommandArgs& a) {
    const std::optional<fs::path> named = namedFile(a);
    // A refusal of either side must come before the other is written: half a
    // pair on disk is a pair that no longer matches.
    for (WorkSide s : {WorkSide::Source, WorkSide::Translation}) {
        const SideTable& t = c.ws.side(s);
        const std::string which = std::string("the ") + sideName(s);
        if (!t.mode) throw Stopped(which + " has no kind; nothing was saved");
        if (t.path.empty() && (s == WorkSide::Source || !named))
            throw Stopped(which +
                          " has no file; give one with \"file\" (save-both=FILE); nothing was "
                          "saved");
    }
    // The name's own checks, before the source is written; for a translation
    // with a file of its own they say why the name does not fit.
    checkName(c, WorkSide::Translation, named);
    saveSide(c, WorkSide::Source);
    saveSide(c, WorkSide::Translation);
}

}  // namespace

std::vector<CommandEntry> workspaceEntries() {
    using enum ParamType;
    using W = CommandScope;
    // The ids are the workspace's own: several old step names are the
    // editor's commands too. The old names are the aliases, the steps'
    // names; the order is the steps' listing order.
    return {
        {.id = "workspace-side",
         .aliases = {"side"},
         .params = {{"side", String, "source or translation"}},
         .summary = "Chooses the side the next steps work on: source or translation.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = chooseSide},
        {.id = "workspace-goto",
         .aliases = {"goto"},
         .params = {{"line", Number, "the line's number, from 1"}},
         .summary = "Makes line LINE of the side current; \"Egyidejűség\" decides whether the "
                    "other side follows.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = reporting<gotoLine>},
        {.id = "workspace-sync",
         .aliases = {"sync"},
         .caption = "Egyidejűség",
         .params = {{"on", Bool, "the other side follows the moves"}},
         .summary = "\"Egyidejűség\": on=false lets the two sides move apart.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = [](WorkspaceContext& c,
                     const CommandArgs& a) { c.ws.setTogether(a["on"].flag); }},
        {.id = "workspace-check",
         .aliases = {"check"},
         .caption = "E",
         .hint = "Felirat ellenőrzése",
         .summary = "Checks every line of the side, stopping at the first failing one.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = [](WorkspaceContext& c, const CommandArgs&) { c.ws.check(c.side); }},
        {.id = "workspace-set",
         .aliases = {"set"},
         .params = {{"start", String, "typed into the start box", nullptr, false, true},
                    {"end", String, "typed into the end box", nullptr, false, true},
                    {"text", String, "typed into the text box", nullptr, false, true}},
         .summary = "Types START, END and TEXT into the line boxes and stores each with Enter.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = reporting<setBoxes>},
        {.id = "workspace-insert-after",
         .aliases = {"insert-after"},
         .caption = "Egy sor beszúrása az aktuális sor mögé",
         .summary = "\"Egy sor beszúrása az aktuális sor mögé\".",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = onSide<&Workspace::gridInsertAfter>},
        {.id = "workspace-insert-before",
         .aliases = {"insert-before"},
         .caption = "Egy sor beszúrása az aktuális sor elé",
         .summary = "\"Egy sor beszúrása az aktuális sor elé\".",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = onSide<&Workspace::gridInsertBefore>},
        {.id = "workspace-delete",
         .aliases = {"delete"},
         .caption = "Törlés",
         .hint = "Sor törlése",
         .summary = "\"Sor törlése\" of the side.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = onSide<&Workspace::deleteLine>},
        {.id = "workspace-italic",
         .aliases = {"italic"},
         .caption = "Dőlt",
         .summary = "The current text in italics, or no longer.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = toggle<FormatTag::Italic>},
        {.id = "workspace-bold",
         .aliases = {"bold"},
         .caption = "Vastagított",
         .summary = "The current text in bold, or no longer.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = toggle<FormatTag::Bold>},
        {.id = "workspace-underline",
         .aliases = {"underline"},
         .caption = "Aláhúzott",
         .summary = "The current text underlined, or no longer.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = toggle<FormatTag::Underline>},
        {.id = "workspace-untag",
         .aliases = {"untag"},
         .caption = "Minden formázás eltávolítása",
         .summary = "\"Minden formázás eltávolítása\".",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = onSide<&Workspace::removeAllTags>},
        {.id = "workspace-break",
         .aliases = {"break"},
         .caption = "|",
         .summary = "\"|\": appends a row break to the current text.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = onSide<&Workspace::appendBreak>},
        {.id = "workspace-cut",
         .aliases = {"cut"},
         .caption = "Kivágás",
         .summary = "Cuts the current text into the line clipboard.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = onSide<&Workspace::cut>},
        {.id = "workspace-copy",
         .aliases = {"copy"},
         .caption = "Másolás",
         .summary = "Copies the current text into the line clipboard.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = onSide<&Workspace::copy>},
        {.id = "workspace-paste",
         .aliases = {"paste"},
         .caption = "Beillesztés",
         .summary = "Pastes the line clipboard into the current text.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = onSide<&Workspace::paste>},
        {.id = "workspace-find",
         .aliases = {"find"},
         .caption = "Keres",
         .params = {{"term", String, "the text searched for"}},
         .summary = "Searches the side for TERM from the line after the current one.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = [](WorkspaceContext& c,
                     const CommandArgs& a) { c.ws.find(c.side, a["term"].text); }},
        // Given, the name is typed into the file-name dialog of a translation
        // that has no file; left out, the person answers the dialog.
        {.id = "workspace-save",
         .aliases = {"save"},
         .caption = "Mentés",
         .params = {{.name = "file",
                     .type = String,
                     .about = "the file of a translation that has none yet",
                     .file = true,
                     .optional = true,
                     .answersFileName = true}},
         .summary = "\"Mentés\" of the side; FILE names a translation that has no file yet.",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = reporting<save>},
        {.id = "workspace-save-both",
         .aliases = {"save-both"},
         .caption = "Mindkettő mentése",
         .params = {{.name = "file",
                     .type = String,
                     .about = "the file of a translation that has none yet",
                     .file = true,
                     .optional = true,
                     .answersFileName = true}},
         .summary = "\"Mindkettő mentése\": the source, then the translation (FILE as for save).",
         .scope = W::Workspace,
         .enabledIn = always,
         .runIn = reporting<saveBoth>},
    };
}

}  // namespace melox
