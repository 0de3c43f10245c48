/*
 * Runs one `workspace` invocation from its arguments to an exit status. parseOptions() and steps()
 * turn the words or the script into a plan before a subtitle is read; a ProjectChooser then loads
 * the project into a Workspace, and each planned step goes through runEntry() to its entry of the
 * command list. The steps share one Run, which refers to the session, the scripted answers and the
 * workspace and gathers the files written. An exception ends the run at the step that threw it,
 * and the handlers turn it into a message and an exit status.
 */
#include "cli/workspace.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/apply.h"
#include "cli/convert.h"
#include "cli/dump.h"
#include "cli/help.h"
#include "cli/steps.h"
#include "commands/command_list.h"
#include "translate/workspace.h"

namespace melox {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A step the run cannot carry out; the run stops there.
struct StepFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Run;
using WorkspaceStep = BasicStep<Run>;

/// What the steps work on.
struct Run {
    Session& s;
    ScriptedInteraction& ui;
    Workspace& ws;
    // Side that runEntry() hands to each command's context; a run begins on the source.
    WorkSide side = WorkSide::Source;
    // Grows step by step, and resultJson() reports it for the run as a whole.
    std::vector<fs::path> filesWritten;
};

const char* sideName(WorkSide s) {
    return s == WorkSide::Source ? "source" : "translation";
}

/// A workspace command as a step: its entry's side and workspace are the
/// run's; a name for the file-name dialog is typed in when the dialog shows.
void runEntry(Run& r, const WorkspaceStep& st) {
    // The lookup finds an entry because steps() takes its names from the aliases of Workspace
    // entries; a step name from elsewhere would make this a null dereference.
    const CommandEntry& c = *findListedCommand(st.def->name, CommandScope::Workspace);
    WorkspaceContext context(r.ws, r.s, r.side);
    if (!c.enabledIn(context)) throw StepFailed(std::string(c.whyOff));
    // A value stands at the index of its parameter, and one that was left out is empty. For
    // `out/hu.srt` the answer is the absolute path of `out` with the name `hu`: the stem goes in
    // without `.srt`.
    for (size_t i = 0; i < c.params.size(); ++i) {
        if (!c.params[i].answersFileName || !st.values[i]) continue;
        const fs::path file = fs::absolute(fs::path(toUtf8(st.values[i]->text)));
        r.ui.fileNameAnswers.push_back({file.parent_path(), {pathText(file.stem())}});
    }
    c.runIn(context, CommandArgs(c.params, st.values));
    // A name the command did not use is no answer for a later dialog.
    r.ui.fileNameAnswers.clear();
    // Recorded before the failure is thrown, so files that a failing command had already written
    // still appear in the report.
    r.filesWritten.insert(r.filesWritten.end(), context.written.begin(), context.written.end());
    if (!context.failure.empty()) throw StepFailed(context.failure);
}

// Built on the first call and kept for the process. Only aliases become step names: a Workspace
// entry without one has no step, and an entry with two gets two steps sharing its parameters and
// summary.
const StepTable<Run>& steps() {
    static const StepTable<Run> rows = [] {
        // The workspace's entries, by the step names scripts know them by,
        // in the list's order.
        std::vector<BasicStepDef<Run>> defs;
        for (const CommandEntry& c : commandList()) {
            if (c.scope != CommandScope::Workspace) continue;
            for (std::string_view name : c.aliases)
                defs.push_back({name, c.params, runEntry, c.summary});
        }
        // The workspace's own words, and any whole number: its steps judge
        // the numbers themselves.
        return StepTable<Run>(std::move(defs), {.unknownStep = "unknown step",
                                                .parameterFirst = false,
                                                .listParameters = false,
                                                .boxNumbers = false,
                                                .numberAsText = false,
                                                .severalOnlyInScript = false});
    }();
    return rows;
}

struct Options {
    std::optional<fs::path> source;
    std::optional<fs::path> translation;
    bool empty = false;
    bool json = false;
    std::vector<Button> answers;
    std::optional<fs::path> script;
    std::vector<std::string> stepArguments;
};

// Reads the words from left to right; positional ones fill the source, then the translation, then
// the steps. After `--empty`, `a.srt x` makes `x` a step; without it `x` is the translation, and
// an `--empty` that follows ends in the "not both" error. A second `--script`, or `--answer` as
// the last word, falls through to the unknown-option error.
Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--json") {
            o.json = true;
        } else if (a == "--empty") {
            o.empty = true;
        } else if (a == "--answer" && hasValue) {
            const auto b = buttonByName(args[++i]);
            if (!b) throw UsageError("--answer takes a button: OK, Igen, Nem or Mégsem");
            o.answers.push_back(*b);
        } else if (a == "--script" && hasValue && !o.script) {
            o.script = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            throw UsageError("unknown option " + a);
        } else if (!o.source) {
            o.source = a;
        } else if (!o.empty && !o.translation) {
            o.translation = a;
        } else {
            o.stepArguments.push_back(a);
        }
    }
    if (!o.source) throw UsageError("no source file");
    requireFileName(o.source->string(), "the source");
    if (o.translation) requireFileName(o.translation->string(), "the translation");
    if (o.empty && o.translation)
        throw UsageError("give either a translation file or --empty, not both");
    if (!o.empty && !o.translation) throw UsageError("no translation file (or --empty)");
    if (o.script && !o.stepArguments.empty())
        throw UsageError("give the steps either in --script or on the command line, not both");
    // Without steps the run is a reading: the state is printed as `dump` prints it.
    if (!o.script && o.stepArguments.empty()) o.json = true;
    return o;
}

json sideJson(const Workspace& ws, WorkSide s) {
    const SideTable& t = ws.side(s);
    json lines = json::array();
    for (const WorkLine& l : t.lines)
        lines.push_back({{"start", toUtf8(l.start.view())},
                         {"end", toUtf8(l.end.view())},
                         {"text", toUtf8(l.text.view())}});
    json readErrors = json::array();
    for (const Text& line : readErrorList(ws.lastLoad(s).repairs))
        readErrors.push_back(toUtf8(line));
    // `current` counts from 1, and 0 means the side has no lines: index 0 of a filled table is
    // printed as 1. The mode is an empty string while none is set.
    return {{"mode", t.mode ? toUtf8(modeText(*t.mode)) : std::string()},
            {"path", t.path.string()},
            {"readErrors", std::move(readErrors)},
            {"current", t.empty() ? 0 : t.current + 1},
            {"lines", std::move(lines)}};
}

json resultJson(const Run& r) {
    json j;
    j["source"] = sideJson(r.ws, WorkSide::Source);
    j["translation"] = sideJson(r.ws, WorkSide::Translation);
    j["together"] = r.ws.together();
    j["clipboard"] = toUtf8(r.s.lineClipboard);
    putRunReports(j, r.ui, r.filesWritten);
    return j;
}

}  // namespace

const std::vector<StepHead>& workspaceSteps() {
    return steps().heads();
}

int workspaceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options opt;
    std::vector<WorkspaceStep> plan;
    // Every mistake of the command line or the script shows before a file is read.
    try {
        opt = parseOptions(args);
        if (opt.script) {
            plan = steps().parseScript(readScriptJson(*opt.script));
        } else {
            for (const std::string& a : opt.stepArguments) plan.push_back(steps().parseArgument(a));
        }
    } catch (const UsageError& e) {
        err << "melox-cli: " << e.what() << '\n';
        printUsage("workspace", err);
        return kExitUsage;
    }

    // These objects are declared outside the try block because the handlers still print from them.
    // Later ones refer to earlier ones, so their order matters.
    ScriptedInteraction ui;
    ui.answers.assign(opt.answers.begin(), opt.answers.end());
    Session s(ui);
    Workspace ws(s);
    Run run{s, ui, ws, WorkSide::Source, {}};
    size_t stepNumber = 0;
    // stepNumber goes up before a step runs, so a throw in the second step finds 2 here and
    // plan[1] names it; 0 means no step had begun.
    auto where = [&]() -> std::string {
        if (stepNumber == 0) return "loading the project";
        return "step " + std::to_string(stepNumber) + " (" +
               std::string(plan[stepNumber - 1].def->name) + ")";
    };

    // Set once the loaded files have passed their checks. A stop before that sends the messages to
    // standard error even with --json.
    bool stepsStarted = false;
    // A run that stops still shows where it stopped: the state after the last
    // step that ran, with the messages up to the one that stopped it. Without
    // --json the messages go to standard error as after a whole run.
    auto printStopped = [&] {
        if (opt.json && stepsStarted)
            out << jsonText(resultJson(run)) << '\n';
        else
            printReports(ui, err);
    };
    try {
        ProjectChooser chooser(s.box);
        chooser.reset();
        chooser.chosen(WorkSide::Source, fs::absolute(*opt.source));
        if (opt.empty) {
            chooser.selectEmptyTranslation();
        } else if (!chooser.chosen(WorkSide::Translation, fs::absolute(*opt.translation))) {
            printReports(ui, err);
            err << "melox-cli: the translation is the source file itself\n";
            return kExitUsage;
        }
        chooser.load(ws);
        // Both outcomes are judged before the first step, so no command works on half a project. A
        // file that could not be opened gives kExitUnreadable, an opened one without a subtitle
        // kind gives kExitFailed. An empty translation has no file to judge, so the loop ends
        // after the source.
        for (WorkSide side : {WorkSide::Source, WorkSide::Translation}) {
            if (side == WorkSide::Translation && opt.empty) break;
            const WorkspaceLoad& l = ws.lastLoad(side);
            const fs::path& file = side == WorkSide::Source ? *opt.source : *opt.translation;
            if (!l.opened || l.kind == FileKind::None) {
                printReports(ui, err);
                err << "melox-cli: " << file.string()
                    << (l.opened ? ": no subtitle kind found in the file; no step was run\n"
                                 : ": not a subtitle Melox can read\n");
                return l.opened ? kExitFailed : kExitUnreadable;
            }
        }
        stepsStarted = true;
        for (const WorkspaceStep& st : plan) {
            ++stepNumber;
            st.def->run(run, st);
        }
    } catch (const StepFailed& e) {
        // The reports go out first, so that without --json the reason for stopping is the last
        // line on standard error.
        printStopped();
        err << "melox-cli: " << where() << ": " << e.what() << '\n';
        return kExitFailed;
    } catch (const UsageError& e) {
        printStopped();
        err << "melox-cli: " << where() << ": " << e.what() << '\n';
        return kExitUsage;
    } catch (const UnansweredQuestion& q) {
        printStopped();
        err << "melox-cli: " << where() << ": the question " << quoted(q.message)
            << " has no answer left; give one with --answer\n";
        return kExitNoAnswer;
    } catch (const WrongAnswer& w) {
        printStopped();
        err << "melox-cli: " << where() << ": the question " << quoted(w.message)
            << " has no button " << buttonName(w.answer) << '\n';
        return kExitUsage;
    }

    if (opt.json) {
        out << jsonText(resultJson(run)) << '\n';
    } else {
        printReports(ui, err);
        // What the reading cut, as the read-error window lists it.
        for (WorkSide side : {WorkSide::Source, WorkSide::Translation})
            for (const Text& line : readErrorList(ws.lastLoad(side).repairs))
                if (!line.empty())
                    err << "melox-cli: " << sideName(side) << ": " << toUtf8(line) << '\n';
    }
    // Judged after the output: a reading that was cut short changes the exit status although the
    // steps ran and the state was printed. An empty translation takes no part in this.
    const bool stopped = ws.lastLoad(WorkSide::Source).readError ||
                         (!opt.empty && ws.lastLoad(WorkSide::Translation).readError);
    if (stopped) {
        err << "melox-cli: the reading stopped early; the steps ran on the part before that\n";
        return kExitStoppedEarly;
    }
    return kExitOk;
}

}  // namespace melox
