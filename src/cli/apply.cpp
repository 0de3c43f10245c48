/*
 * Applies a sequence of editor commands to one subtitle file without a window. The arguments
 * become options and a step list first; then the file is opened into a session, the steps change
 * that session through one run object, and an -o save follows if asked for. Questions the commands
 * raise are answered from a list prepared in advance, and one that cannot be answered ends the run
 * by an exception. The run object gathers what the JSON state, the messages and the exit status
 * are made from at the end.
 */
#include "cli/apply.h"

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/convert.h"
#include "cli/dump.h"
#include "cli/help.h"
#include "cli/steps.h"
#include "io/filename_dialog.h"
#include "io/load.h"

namespace melox {

namespace {

namespace fs = std::filesystem;

// An empty optional means the option was not given. The parser also uses that to accept -o,
// --script and the input only once.
struct ApplyOptions {
    std::optional<fs::path> in;
    std::optional<fs::path> out;
    bool json = false;
    // Stays in force unless --letter-limit gives another number.
    int letterLimit = 37;
    // Kept as text, because the session's rate box takes the text itself; the parser only checks
    // that it can be read as a rate.
    std::optional<std::string> fps;
    std::vector<Button> answers;
    std::optional<fs::path> script;
    std::vector<std::string> stepArguments;
};

// Goes through the arguments once, and an option with a value moves the index past it. A second -o
// or --script, or an option at the end without its value, fits no branch of its own and ends as an
// unknown option. A repeated --fps or --letter-limit replaces the earlier one, while --answer adds
// to the list.
ApplyOptions parseArguments(const std::vector<std::string>& args) {
    ApplyOptions opt;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "-o" && hasValue && !opt.out) {
            opt.out = args[++i];
        } else if (a == "--json") {
            opt.json = true;
        } else if (a == "--letter-limit" && hasValue) {
            const std::string& v = args[++i];
            int n = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // Both tests are needed: "37x" converts to 37 without an error, but the conversion
            // stops before the "x" and so the end does not match. An empty value or one too large
            // for an int sets the error code.
            if (ec != std::errc() || end != v.data() + v.size() || n < 10 || n > 99)
                throw UsageError("--letter-limit takes a whole number from 10 to 99");
            opt.letterLimit = n;
        } else if (a == "--fps" && hasValue) {
            opt.fps = args[++i];
            if (!parseFrameRate(fromUtf8(*opt.fps)))
                throw UsageError("--fps takes a positive number such as 25 or 23,976");
        } else if (a == "--answer" && hasValue) {
            const auto b = buttonByName(args[++i]);
            if (!b) throw UsageError("--answer takes a button: OK, Igen, Nem or Mégsem");
            opt.answers.push_back(*b);
        } else if (a == "--script" && hasValue && !opt.script) {
            opt.script = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            // A step that begins with a hyphen would land here as well, so such a step can only
            // come from a script.
            throw UsageError("unknown option " + a);
        } else if (!opt.in) {
            // The first bare argument is the input and later ones are steps in their order,
            // wherever the options stand between them.
            opt.in = a;
        } else {
            opt.stepArguments.push_back(a);
        }
    }
    if (!opt.in) throw UsageError("no input file");
    requireFileName(opt.in->string(), "the input");
    if (opt.out) requireFileName(opt.out->string(), "-o");
    if (opt.script && !opt.stepArguments.empty())
        throw UsageError("give the steps either in --script or on the command line, not both");
    // Without steps the run is a reading: the state is printed as `dump` prints it.
    if (!opt.script && opt.stepArguments.empty()) opt.json = true;
    return opt;
}

// Relies on parseArguments having refused steps from both sources, so looking at the script alone
// decides which one is read.
std::vector<Step> readSteps(const ApplyOptions& opt) {
    std::vector<Step> steps;
    if (!opt.script) {
        for (const std::string& a : opt.stepArguments)
            steps.push_back(stepTable().parseArgument(a));
        return steps;
    }
    return stepTable().parseScript(readScriptJson(*opt.script));
}

// Starts from what `dump` prints and adds what the steps left behind. It changes neither the
// session nor the run, so it serves a stopped run as well as a whole one.
nlohmann::json resultJson(const ApplyRun& run, const LoadResult& loaded) {
    using nlohmann::json;
    const Session& s = run.s;
    json j = dumpJson(s, loaded, run.ui);
    for (const Text& line : run.stepReadErrors) j["readErrors"].push_back(toUtf8(line));
    j["current"] = s.doc.position();
    j["secondCount"] = s.doc.secondLineCount();
    if (run.paint) {
        // The grid's marks and the letter counter of each line, as the editor
        // would show them with the colouring boxes of the last `paint` step.
        PaintOptions paint = *run.paint;
        // Set on a copy from the mode the document has now, as a step after `paint` may have
        // changed it.
        paint.time = s.editor.mode() == DocumentMode::Time;
        json& lines = j["lines"];
        // Positions count from 1 and the JSON array from 0, so position 1 fills lines[0]. The
        // second bound keeps the loop from adding entries dumpJson did not list.
        for (size_t pos = 1; pos <= s.doc.rowCount() && pos <= lines.size(); ++pos) {
            const Line& l = s.doc.lineAt(pos);
            lines[pos - 1]["paint"] =
                paintName(rowPaint(l.start.view(), l.end.view(), l.text.view(), paint));
            lines[pos - 1]["counter"] = toUtf8(letterCounter(l.text.view(), true));
        }
    }
    j["clipboard"] = toUtf8(s.lineClipboard);
    if (const auto& sel = run.panel.selection)
        j["selection"] = {{"start", sel->start}, {"length", sel->length}};
    json changes = json::array();
    // The key is present in either case; without a filled list it holds an empty array, unlike
    // "selection" and "overlapStats", which are left out.
    if (run.changeListFilled)
        for (TextView line : s.readErrors) changes.push_back(toUtf8(line));
    j["changeList"] = std::move(changes);
    if (run.overlapStats)
        j["overlapStats"] = {{"under0", run.overlapStats->under0},
                             {"short", run.overlapStats->shortLines},
                             {"half", run.overlapStats->half}};
    putRunReports(j, run.ui, run.filesWritten);
    j["fps"] = toUtf8(s.editor.cbFps);
    json items = json::array();
    for (const Text& item : s.editor.fpsItems) items.push_back(toUtf8(item));
    j["fpsItems"] = std::move(items);
    j["undoCount"] = s.doc.changeCount();
    j["redoCount"] = s.doc.redoCount();
    return j;
}

}  // namespace

int applyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ApplyOptions opt;
    std::vector<Step> steps;
    // Every mistake of the command line or the script shows before the file is touched.
    try {
        opt = parseArguments(args);
        steps = readSteps(opt);
    } catch (const UsageError& e) {
        err << "melox-cli: " << e.what() << '\n';
        printUsage("apply", err);
        return kExitUsage;
    }

    // Declared before the session and the run that are built on it, so it is destroyed after them.
    ScriptedInteraction ui;
    ui.answers.assign(opt.answers.begin(), opt.answers.end());
    Session s(ui);
    s.editor.hibakiChecked = true;  // the repairs go into the output instead of a window
    s.doc.setLetterLimit(opt.letterLimit);
    // Put in before openFile, so the rate is already there when the file is read.
    if (opt.fps) s.editor.cbFps = fromUtf8(*opt.fps);
    ApplyRun run(s, ui);
    const fs::path& in = *opt.in;
    const std::string inPrefix = "melox-cli: " + in.string() + ": ";
    // Where a question came up: while reading, in a step, or in the final save.
    auto where = [&]() -> std::string {
        // Step numbers count from 1. With three steps, 0 is the reading, 2 names steps[1] and 4 is
        // the final save, a number reached only when -o was given.
        if (run.stepNumber == 0) return "reading " + in.string();
        if (run.stepNumber > steps.size()) return "saving " + opt.out->string();
        return "step " + std::to_string(run.stepNumber) + " (" +
               std::string(steps[run.stepNumber - 1].def->name) + ")";
    };

    LoadResult loaded;
    bool outWritten = false;
    bool stepsStarted = false;
    // A run that stops still shows where it stopped: the state after the last
    // step that ran, with the messages up to the one that stopped it. Without
    // --json the messages go to standard error as after a whole run.
    auto printStopped = [&] {
        // Before the steps start `loaded` may still be empty, as when a question interrupts
        // openFile, so only the messages are printed then.
        if (opt.json && stepsStarted)
            out << jsonText(resultJson(run, loaded)) << '\n';
        else
            printReports(ui, err);
    };
    try {
        s.document.path = in;
        loaded = openFile(s, in);
        if (!loaded.opened) {
            printReports(ui, err);
            err << inPrefix << "not a subtitle Melox can read\n";
            return kExitUnreadable;
        }
        if (loaded.fileKind == FileKind::None) {
            if (opt.json) out << jsonText(resultJson(run, loaded)) << '\n';
            err << inPrefix << "no subtitle kind found in the file; no step was run\n";
            return kExitFailed;
        }
        run.opened();
        stepsStarted = true;
        runSteps(run, steps);
        // Reached only when runSteps returned normally; a run stopped by an exception skips this
        // save.
        if (opt.out) {
            // As a save under another name leaves it, without asking for the name.
            s.document.moveTo(*opt.out);
            s.editor.efilenev = s.document.name;
            s.editor.mentM1Enabled = true;
            // Moves the number past the last step, so that where() reports a question of this save
            // as "saving".
            ++run.stepNumber;
            // Save steps may already have listed files, so only growth shows that this save wrote:
            // with one file listed before, success makes it two.
            const size_t before = run.filesWritten.size();
            run.save();
            outWritten = run.filesWritten.size() > before;
        }
    } catch (const UnansweredQuestion& q) {
        printStopped();
        err << "melox-cli: " << where() << ": the question " << quoted(q.message)
            << " has no answer left; give one with --answer or an \"answer\" step\n";
        return kExitNoAnswer;
    } catch (const WrongAnswer& w) {
        // The answer exists but the question does not offer it, which is a mistake of the command
        // line or script and so gets the usage status.
        printStopped();
        err << "melox-cli: " << where() << ": the question " << quoted(w.message)
            << " has no button " << buttonName(w.answer) << "; its buttons are";
        for (Button b : w.offered) err << ' ' << buttonName(b);
        err << '\n';
        return kExitUsage;
    } catch (const UsageError& e) {
        // A value only the run can judge (a rate an earlier step may have added).
        printStopped();
        err << "melox-cli: " << where() << ": " << e.what() << '\n';
        return kExitUsage;
    }

    // Skipped steps are only mentioned; failed ones also change the exit status below.
    for (const std::string& note : run.skipped) err << "melox-cli: " << note << '\n';
    for (const std::string& note : run.failed) err << "melox-cli: " << note << '\n';
    if (opt.json)
        out << jsonText(resultJson(run, loaded)) << '\n';
    else
        printReports(ui, err);
    // The order of these tests decides the status when several things went wrong: a failed save
    // comes first, then failed steps, then a reading that stopped early.
    if (run.saveFailed) {
        if (opt.out && !outWritten)
            err << "melox-cli: " << opt.out->string()
                << ": nothing was written (see the messages)\n";
        else
            err << "melox-cli: a save step wrote nothing (see the messages)\n";
        return kExitFailed;
    }
    if (!run.failed.empty()) return kExitFailed;
    if (run.readingStopped) {
        err << "melox-cli: the reading of a file a step read stopped early (see the messages)\n";
        return kExitStoppedEarly;
    }
    // Tested last, after the steps and the save have been done, so the status warns that the
    // result covers only part of the input.
    if (loaded.stoppedEarly) {
        err << inPrefix << "the reading stopped early; the steps ran on the part before that\n";
        return kExitStoppedEarly;
    }
    return kExitOk;
}

}  // namespace melox
