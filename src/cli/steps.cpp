#include "cli/steps.h"

#include "cli/dump.h"
#include "commands/command_list.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/encoding.h"
#include "core/file_identity.h"
#include "edit/format_tags.h"
#include "edit/line_edit.h"
#include "io/filename_dialog.h"
#include "io/save.h"

namespace melox {

// --- answering the message box ----------------------------------------------------

std::string quoted(const Message& m) {
    std::string s = "\"" + toUtf8(m.title) + "\" (" + toUtf8(m.line1);
    if (!m.line2.empty()) s += " " + toUtf8(m.line2);
    return s + ")";
}

void printReports(const ScriptedInteraction& ui, std::ostream& err) {
    for (size_t i = 0; i < ui.messages.size(); ++i) {
        const Message& m = ui.messages[i].message;
        err << "melox-cli: " << toUtf8(m.title) << ' ' << toUtf8(m.line1);
        if (!m.line2.empty()) err << ' ' << toUtf8(m.line2);
        if (i < ui.given.size() && ui.given[i] != Button::Ok)
            err << " -> " << buttonName(ui.given[i]);
        err << '\n';
    }
    for (const Text& n : ui.notices) err << "melox-cli: " << toUtf8(n) << '\n';
}

void putRunReports(nlohmann::json& j, const ScriptedInteraction& ui,
                   const std::vector<std::filesystem::path>& filesWritten) {
    using nlohmann::json;
    json messages = messagesJson(ui);
    for (size_t i = 0; i < messages.size() && i < ui.given.size(); ++i)
        messages[i]["answer"] = std::string(buttonName(ui.given[i]));
    j["messages"] = std::move(messages);
    json notices = json::array();
    for (const Text& n : ui.notices) notices.push_back(toUtf8(n));
    j["notices"] = std::move(notices);
    json files = json::array();
    for (const std::filesystem::path& f : filesWritten) files.push_back(f.string());
    j["filesWritten"] = std::move(files);
}

Button ScriptedInteraction::showMessage(const Message& m, const MessageLayout& l) {
    messages.push_back({m, l});
    std::vector<Button> offered;
    if (l.ok) offered.push_back(Button::Ok);
    if (l.igen) offered.push_back(Button::Igen);
    if (l.nem) offered.push_back(Button::Nem);
    if (l.megsem) offered.push_back(Button::Megsem);
    // A report has nothing to decide; its OK must not use up an answer meant
    // for the question after it.
    if (offered.empty() || (offered.size() == 1 && offered[0] == Button::Ok)) {
        given.push_back(Button::Ok);
        return Button::Ok;
    }
    if (answers.empty()) throw UnansweredQuestion{m};
    const Button b = answers.front();
    answers.pop_front();
    if (std::find(offered.begin(), offered.end(), b) == offered.end())
        throw WrongAnswer{m, b, offered};
    given.push_back(b);
    return b;
}

// --- the run ------------------------------------------------------------------------

void ApplyRun::opened() {
    // What the open dialog and the editor's settings after a load leave behind:
    // the name in `Efilenev` (so "Mentés" writes without asking) and the line
    // buttons on when there are lines.
    s.document.moveTo(s.document.path);
    s.editor.efilenev = s.document.name;
    const bool lines = s.doc.lineCount() > 0;
    panel.btorlesEnabled = panel.belemogeEnabled = panel.btorlesTobbEnabled = lines;
    panel.masikFeliratEnabled = lines;
    // A document opened as the main one hides the second text's column.
    panel.szoveg2Shown = false;
    s.doc.first();
    showLine();
}

void ApplyRun::showLine() {
    if (s.doc.hasCurrent()) {
        showCurrentLine(s, panel);
        return;
    }
    panel.kezdes.clear();
    panel.befejezes.clear();
    panel.kulonbseg.clear();
    panel.szoveg.clear();
    panel.szoveg2.clear();
}

void ApplyRun::save() {
    const SaveResult r = saveCommand(s);
    if (r.saved())
        filesWritten.push_back(r.file);
    else
        saveFailed = true;
    showLine();
}

bool available(ApplyRun& r, const Step& st, bool enabled, std::string_view why) {
    if (!enabled)
        r.skipped.push_back("step " + std::to_string(r.stepNumber) + " (" +
                            std::string(st.def->name) + "): " + std::string(why));
    return enabled;
}

void stepFailed(ApplyRun& r, const Step& st, std::string_view why) {
    r.failed.push_back("step " + std::to_string(r.stepNumber) + " (" + std::string(st.def->name) +
                       "): " + std::string(why));
}

namespace {

// --- the steps ----------------------------------------------------------------------

void runAnswer(ApplyRun& r, const Step& st) {
    for (Button b : st["buttons"].buttons) r.ui.answers.push_back(b);
}

}  // namespace

namespace {

// Every listed command runs the same way: off as its control would be, a
// value it cannot take refused, else the entry's own function, and the panel
// shows the current line again unless the boxes keep what they hold. (The
// editor's document notices show a line the command moved to; the run has
// none, so the step shows it.)
void runListed(ApplyRun& r, const Step& st) {
    const CommandEntry& c = *findListedCommand(st.def->name);
    if (!available(r, st, mayRun(c, r.s, r.panel), c.whyOff)) return;
    const CommandArgs args(c.params, st.values);
    if (c.badValue)
        if (const std::string_view bad = c.badValue(r.s, args); !bad.empty())
            throw UsageError(std::string(bad));
    // A file given for the command's file-name request is typed into the
    // dialog when it shows.
    for (size_t i = 0; i < c.params.size(); ++i) {
        if (!c.params[i].answersFileName || !st.values[i]) continue;
        const std::filesystem::path file = textPath(st.values[i]->text);
        RecordingInteraction::FileNameScript answer;
        if (file.has_parent_path()) answer.folder = file.parent_path();
        answer.names.push_back(pathText(file.stem()));
        r.ui.fileNameAnswers.push_back(std::move(answer));
    }
    CommandContext context(r.s, r.panel);
    const Outcome o = c.run(context, args);
    r.filesWritten.insert(r.filesWritten.end(), context.written.begin(), context.written.end());
    if (context.wroteNothing) r.saveFailed = true;
    // A command only its run found off is listed with the steps found off.
    if (!context.didNothing.empty()) (void)available(r, st, false, context.didNothing);
    if (!context.failed.empty()) stepFailed(r, st, context.failed);
    if (context.readingStopped) r.readingStopped = true;
    r.stepReadErrors.insert(r.stepReadErrors.end(), context.readErrors.begin(),
                            context.readErrors.end());
    if (context.replacedDocument) r.opened();
    if (context.durationStats) r.overlapStats = context.durationStats;
    if (context.paint) r.paint = context.paint;
    if (c.fillsChangeList) r.changeListFilled = true;
    if (c.selects) r.panel.selection = o.selection;
    if (c.repaints) {
        // The colouring boxes stay as the last `paint` step set them.
        PaintOptions paint = r.paint.value_or(PaintOptions{});
        paint.limit = r.s.doc.letterLimit();
        r.paint = paint;
    }
    if (!o.keepBoxes) r.showLine();
}

}  // namespace

void appendListed(std::vector<StepDef>& rows, std::initializer_list<std::string_view> ids) {
    for (std::string_view id : ids) {
        const CommandEntry* c = findListedCommand(id);
        if (!c || c->id != id) throw std::logic_error("no listed command has this id");
        if (!c->run) throw std::logic_error("a command only the editor has is no step");
        rows.push_back({c->id, c->params, runListed, c->summary});
        for (std::string_view alias : c->aliases)
            rows.push_back({alias, c->params, runListed,
                            "The step above, by the name scripts have long used for it."});
    }
}

const StepTable<ApplyRun>& stepTable() {
    static const StepTable<ApplyRun> all = [] {
        using enum ParamType;
        // In the order of the editor's panel: the line, its new and deleted
        // lines, undo, saving.
        std::vector<StepDef> rows;
        appendListed(rows, {"goto", "text", "text2", "times", "insert-end"});
        appendListed(rows, {"insert-before", "insert-after", "insert-five", "delete"});
        appendListed(rows, {"delete-range"});
        appendListed(rows, {"undo", "redo", "save"});
        rows.insert(
            rows.end(),
            {
                {"answer",
                 {{"buttons", Buttons,
                   "the answers in order; on the command line separated by commas"}},
                 runAnswer,
                 "Queues BUTTONS (OK, Igen, Nem, Mégsem) for the next questions of the message "
                 "box."},
            });
        // "Első sor" and "Utolsó sor" below the grid come after the panel's
        // steps, which the listing of the known steps has always begun with.
        appendListed(rows, {"first-line", "last-line"});
        for (StepDef& row : timingSteps()) rows.push_back(std::move(row));
        for (StepDef& row : cleanupSteps()) rows.push_back(std::move(row));
        for (StepDef& row : cdSteps()) rows.push_back(std::move(row));
        for (StepDef& row : secondSteps()) rows.push_back(std::move(row));
        for (StepDef& row : searchSteps()) rows.push_back(std::move(row));
        for (StepDef& row : viewSteps()) rows.push_back(std::move(row));
        for (StepDef& row : tagSteps()) rows.push_back(std::move(row));
        // A step new to the table goes last: the steps that were there keep
        // the order the listings and the refusals have always shown.
        appendListed(rows, {"save-as"});
        // Every other command of the list follows in the list's order, so a
        // new entry is a step without a line here.
        for (const CommandEntry& c : commandList()) {
            const bool placed = std::any_of(rows.begin(), rows.end(),
                                            [&](const StepDef& row) { return row.name == c.id; });
            if (!placed && c.run) appendListed(rows, {c.id});
        }
        // The editor's words: a refusal names the parameters, a number is
        // what the eight-digit boxes take.
        return StepTable<ApplyRun>(std::move(rows), {.unknownStep = "no step is called",
                                                     .parameterFirst = true,
                                                     .listParameters = true,
                                                     .boxNumbers = true,
                                                     .numberAsText = true,
                                                     .severalOnlyInScript = true});
    }();
    return all;
}

void runSteps(ApplyRun& run, const std::vector<Step>& steps) {
    for (const Step& st : steps) {
        ++run.stepNumber;
        st.def->run(run, st);
    }
}

}  // namespace melox
