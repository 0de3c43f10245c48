// The editor's commands as one list: each entry says what the command is
// called (a stable English id, and the step names scripts already use), what
// its control shows (caption, hint, shortcut), what it takes, when it may run
// and what it runs. The editor builds and wires its controls from the list
// and `melox-cli apply` takes its steps from it, so a command is stated once
// and both run the same function with the same notices and modified state.
//
// Adding a command: write its function in the layer it belongs to, add an
// entry here, and name its control in the editor's command table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/params.h"
#include "edit/editor_panel.h"
#include "edit/presentation.h"
#include "edit/session.h"
#include "timing/overlap.h"
#include "translate/side.h"

namespace melox {

class Workspace;

/// What a command works on: the session and the current-line panel; and
/// what it leaves for its caller to report.
struct CommandContext {
    CommandContext(Session& session, EditPanel& p) : s(session), panel(p) {}
    Session& s;
    EditPanel& panel;
    /// The files the command wrote, and whether a save it tried wrote nothing
    /// (refused, gone back from or failed). The editor has shown the messages
    /// already; the command line lists the files and ends with a failure.
    std::vector<std::filesystem::path> written;
    bool wroteNothing = false;
    /// Why the command did nothing, as its control would have done nothing,
    /// when only its run could tell (the line picked has no values, the
    /// person kept the document); empty when it did its work.
    std::string_view didNothing;
    /// Why the command could not do its work (a file that gave nothing); the
    /// command line goes on as the editor would and ends with a failure.
    std::string_view failed;
    /// A file the command read stopped half-way (a second subtitle, a CD
    /// half), and the read-error entries of a reading beside the document.
    bool readingStopped = false;
    std::vector<Text> readErrors;
    /// The command put another document in place of the open one (a CD
    /// join): its caller shows it as a file just opened.
    bool replacedDocument = false;
    /// What "Statisztika" of the overlap check would show after the check.
    std::optional<DurationStats> durationStats;
    /// How the grid colours its rows once the command set the colouring boxes.
    std::optional<PaintOptions> paint;
};

/// Which window a command belongs to. The translation workspace has its own
/// commands (a line of a side, not of the document), several of them under
/// the editor's words ("delete", "italic"): each window finds its own.
enum class CommandScope : std::uint8_t { Editor, Workspace };

/// What a translation workspace command works on: the workspace, the session
/// it reports through, and the side (the window: the panel of the control;
/// the command line: the last side chosen); and what it leaves to report.
struct WorkspaceContext {
    WorkspaceContext(Workspace& workspace, Session& session, WorkSide& working)
        : ws(workspace), s(session), side(working) {}
    Workspace& ws;
    Session& s;
    /// The command choosing the side the next ones work on changes it.
    WorkSide& side;
    /// The files the command wrote.
    std::vector<std::filesystem::path> written;
    /// Why the command stopped short of its work; empty when it did it. The
    /// workspace has shown its messages; the command line fails the step with it.
    std::string failure;
};

/// A command's parameter values as the caller gathered them.
class CommandArgs {
  public:
    CommandArgs(const std::vector<ParamDef>& defs, const ParamValues& values)
        : defs_(defs), values_(values) {}
    /// The value of a parameter the command always has (required or with a default).
    [[nodiscard]] const ParamValue& operator[](std::string_view param) const;
    /// The value given for `param`; nullptr when it was left out, as a
    /// control always leaves it: the command then takes what the editor's
    /// box holds (the panel's value).
    [[nodiscard]] const ParamValue* given(std::string_view param) const;

  private:
    const std::vector<ParamDef>& defs_;
    const ParamValues& values_;
};

struct CommandEntry {
    std::string_view id;  ///< stable, English, as `apply` takes it: "merge-with-previous"
    /// Step names scripts have used for the command ("ÖV"); they keep working.
    std::vector<std::string_view> aliases;
    const char* caption = nullptr;   ///< the control's caption, UTF-8
    const char* hint = nullptr;      ///< its tool tip, UTF-8
    const char* shortcut = nullptr;  ///< portable key text ("Ctrl+U")
    std::vector<ParamDef> params;
    /// Whether the command may run now, by the session and the current-line
    /// panel; the command-line step that finds it off does nothing and says
    /// `whyOff`.
    bool (*enabled)(const Session&, const EditPanel&) = nullptr;
    std::string_view whyOff;
    /// The command works on time codes: it may run in Time mode only (and
    /// says `whyOff` in Frame mode), and the editor's stage rules switch its
    /// controls on and off with the document's mode.
    bool timeOnly = false;
    /// The words refusing a given value only the document can judge (a
    /// position past the text's end); empty when every value is usable.
    /// Values left out are the panel's and are not judged.
    std::string_view (*badValue)(const Session&, const CommandArgs&) = nullptr;
    /// What the command does; none for a command that only the editor has
    /// (one that changes how the window looks, or opens a window with
    /// nothing to run): such an entry is no step of `melox-cli apply`.
    Outcome (*run)(CommandContext&, const CommandArgs&) = nullptr;
    /// The editor's own action for the command's controls, run in place of
    /// `run`: it opens the window that gathers the command's values (the
    /// window then runs the same function `run` runs with the values a
    /// script gives), or does what only the editor can (a layout, leaving).
    /// Empty: the controls run `run` with every value left out.
    std::string_view uiAction;
    /// The command's control is a button of the window `uiAction` opens (the
    /// object name of "Csere" in "Keresés és csere"), not one of the editor's
    /// own: the editor's table has no row for it.
    std::string_view windowButton;
    /// The command is what typing or selecting in a box of the editor does
    /// (the object name of the text box): the box's keys and the mouse run
    /// it, no control of the table.
    std::string_view typedIntoBox;
    /// The command empties the change list ("Lista") and lists its changes there.
    bool fillsChangeList = false;
    /// The command selects a word of the text box, or leaves none selected
    /// (`Outcome::selection`).
    bool selects = false;
    /// The command changes how the grid colours its rows.
    bool repaints = false;
    /// One line for `--steps` and the manual page.
    std::string_view summary;
    /// A workspace command has `enabledIn` and `runIn` in place of `enabled`
    /// and `run`, and its aliases are the step names of `melox-cli workspace`.
    CommandScope scope = CommandScope::Editor;
    bool (*enabledIn)(const WorkspaceContext&) = nullptr;
    void (*runIn)(WorkspaceContext&, const CommandArgs&) = nullptr;
};

/// Every command of the list, in the order the listings show them: the
/// editor's, then the translation workspace's. Editor entries without `run`
/// are the editor's alone.
std::span<const CommandEntry> commandList();
/// Whether an editor command may run now: in Time mode when it works on time
/// codes, and as its `enabled` says. Menus ask it as they open, the command
/// line before every step.
bool mayRun(const CommandEntry& c, const Session& s, const EditPanel& p);
/// The editor's entry whose id or alias is `name`; nullptr when none is.
const CommandEntry* findListedCommand(std::string_view name);
/// The entry of `scope` whose id or alias is `name`; nullptr when none is.
/// Ids are unique across the scopes; an alias only within its scope.
const CommandEntry* findListedCommand(std::string_view name, CommandScope scope);

}  // namespace melox
