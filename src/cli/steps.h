// The editor's commands as steps of `melox-cli apply`: one table row per
// command, each calling the same core function as the editor's button.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/recording_interaction.h"
#include "cli/step_table.h"
#include "edit/editor_panel.h"
#include "edit/presentation.h"
#include "edit/search.h"
#include "edit/session.h"
#include "timing/overlap.h"

namespace melox {

/// Answers questions from a queue the script fills. A report (OK only) is
/// answered "OK" without taking from the queue; a question with no answer
/// left stops the run by throwing UnansweredQuestion, one whose answer is not
/// among its buttons by throwing WrongAnswer.
class ScriptedInteraction : public RecordingInteraction {
  public:
    Button showMessage(const Message& m, const MessageLayout& l) override;
    /// The button that closed each of `messages`, in the same order.
    std::vector<Button> given;
};

/// A message box's title and lines as standard error quotes them.
std::string quoted(const Message& m);
/// Every message and notice of a run on standard error, with the button
/// that answered each question.
void printReports(const ScriptedInteraction& ui, std::ostream& err);

/// A run's `messages` (each with the button that answered it), `notices`
/// and `filesWritten` in the JSON the command prints.
void putRunReports(nlohmann::json& j, const ScriptedInteraction& ui,
                   const std::vector<std::filesystem::path>& filesWritten);

struct UnansweredQuestion {
    Message message;
};

struct WrongAnswer {
    Message message;
    Button answer;
    std::vector<Button> offered;
};

struct ApplyRun;

/// A row of `apply`'s step table, and a step parsed from it.
using StepDef = BasicStepDef<ApplyRun>;
using Step = BasicStep<ApplyRun>;

/// Every step `apply` knows, in the order the usage lists them.
const StepTable<ApplyRun>& stepTable();

/// What a run of the steps works on and leaves behind.
struct ApplyRun {
    Session& s;
    ScriptedInteraction& ui;
    EditPanel panel;
    std::vector<std::filesystem::path> filesWritten;
    bool saveFailed = false;  ///< a save wrote nothing
    /// Steps that did nothing because the editor has their command switched off.
    std::vector<std::string> skipped;
    /// Steps that could not do their work (a file that gave nothing); the
    /// run goes on as the editor would, and ends with a failure.
    std::vector<std::string> failed;
    /// A file a step read (a CD join's part) stopped half-way.
    bool readingStopped = false;
    size_t stepNumber = 0;  ///< 1-based number of the step running
    /// A step filled the change list (Session::readErrors): `changeList` of
    /// the JSON shows it.
    bool changeListFilled = false;
    /// The read-error entries of the files the steps read (a second subtitle),
    /// each reading's after the one before: `readErrors` of the JSON carries
    /// them after the document's own.
    std::vector<Text> stepReadErrors;
    /// What "Statisztika" would show after the last `overlap` step.
    std::optional<DurationStats> overlapStats;
    /// After a `paint` or `limit` step: how the grid colours its rows.
    std::optional<PaintOptions> paint;

    ApplyRun(Session& session, ScriptedInteraction& interaction) : s(session), ui(interaction) {}

    /// The editor's state right after a file was opened into it.
    void opened();
    /// The current-line panel shows the current line again, as after every command.
    void showLine();
    /// "Mentés" of the editor; records the file when it was written.
    void save();
};

/// A command whose button or menu item the editor has switched off does
/// nothing, as the click would; the run says so on standard error. True when
/// `enabled`.
bool available(ApplyRun& r, const Step& st, bool enabled, std::string_view why);

/// Notes in `failed` that step `r.stepNumber` could not do its work: `why`.
void stepFailed(ApplyRun& r, const Step& st, std::string_view why);

/// Appends the rows of the command-list entries `ids`: each entry's id, then
/// each of its aliases, all running the entry's function after its enabled
/// check.
void appendListed(std::vector<StepDef>& rows, std::initializer_list<std::string_view> ids);
/// The rows of the timing commands (steps_timing.cpp).
std::vector<StepDef> timingSteps();
/// The rows of the clean-up commands and the overlap check (steps_cleanup.cpp).
std::vector<StepDef> cleanupSteps();
/// The rows of CD split and join (steps_cd.cpp).
std::vector<StepDef> cdSteps();
/// The rows of the second subtitle's commands (steps_second.cpp).
std::vector<StepDef> secondSteps();
/// The rows of search and replace (steps_search.cpp).
std::vector<StepDef> searchSteps();
/// The rows of the letter limit and the grid's colouring (steps_view.cpp).
std::vector<StepDef> viewSteps();
/// The rows of format tags and the line clipboard (steps_tags.cpp).
std::vector<StepDef> tagSteps();

/// Runs the steps in order; throws UnansweredQuestion or WrongAnswer.
void runSteps(ApplyRun& run, const std::vector<Step>& steps);

}  // namespace melox
