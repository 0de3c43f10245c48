#include "cli/workspace.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/apply.h"
#include "cli/convert.h"
#include "cli/dump.h"
#include "cli/help.h"
#include "cli/steps.h"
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
    WorkSide side = WorkSide::Source;
    std::vector<fs::path> filesWritten;
};

const char* sideName(WorkSide s) {
    return s == WorkSide::Source ? "source" : "translation";
}

const SideTable& table(const Run& r) {
    return r.ws.side(r.side);
}

/// The line boxes' Enter: the value is stored only when its box takes it.
void setBox(Run& r, LineBox b, const char* name, const Text& v) {
    if (table(r).empty())
        throw StepFailed(std::string("the ") + sideName(r.side) + " has no lines");
    if (v.size() > Workspace::boxMaxLength(b))
        throw StepFailed(std::string("the ") + name + " box holds at most " +
                         std::to_string(Workspace::boxMaxLength(b)) + " characters");
    r.ws.setBoxText(r.side, b, v);
    r.ws.boxKeyPress(r.side, b, kEnterKey);
    const SideTable& t = table(r);
    const WorkLine& l = t.lines[t.current];
    const TextView stored = b == LineBox::Start ? l.start.view()
                            : b == LineBox::End ? l.end.view()
                                                : l.text.view();
    if (stored != v)
        throw StepFailed(std::string("the ") + name + " box refused \"" + toUtf8(v) +
                         "\" (see the messages)");
}

/// The file a save step names, if it names one.
std::optional<fs::path> namedFile(const WorkspaceStep& st) {
    if (!st.has("file")) return std::nullopt;
    return fs::path(toUtf8(st["file"].text));
}

/// The name the file-name dialog is given for a translation without a file.
void answerNameDialog(Run& r, WorkSide s, const std::optional<fs::path>& named) {
    if (!named) return;
    const SideTable& t = r.ws.side(s);
    const fs::path file = fs::absolute(*named);
    if (!t.path.empty())
        throw StepFailed(std::string("the ") + sideName(s) + " is saved to its own file " +
                         t.path.string() + "; \"file\" names one for a side without a file");
    if (t.mode && file.has_extension()) {
        const Text wanted = *t.mode == DocumentMode::Time ? u".srt" : u".sub";
        if (lowerAscii(pathText(file.extension())) != wanted)
            throw StepFailed(std::string("a ") + toUtf8(modeText(*t.mode)) +
                             " side is written as " + toUtf8(wanted));
    }
    r.ui.fileNameAnswers.push_back({file.parent_path(), {pathText(file.stem())}});
}

void saveSide(Run& r, WorkSide s, const std::optional<fs::path>& named) {
    answerNameDialog(r, s, named);
    const WorkspaceSave saved = r.ws.save(s);
    r.ui.fileNameAnswers.clear();
    if (saved.written) {
        r.filesWritten.push_back(saved.file);
        return;
    }
    const std::string which = std::string("the ") + sideName(s);
    if (saved.checkFailed) throw StepFailed(which + " did not pass its check (see the messages)");
    if (saved.cancelled)
        throw StepFailed(which + " has no file; give one with \"file\" (save=FILE)");
    if (!saved.error.empty()) throw StepFailed(saved.error);
    throw StepFailed(which + " has no kind and was not saved");
}

const StepTable<Run>& steps() {
    using enum ParamType;
    static const StepTable<Run> rows(
        {
            {"side",
             {{"side", String, "source or translation"}},
             [](Run& r, const WorkspaceStep& st) {
                 const Text& v = st["side"].text;
                 if (v != u"source" && v != u"translation")
                     throw UsageError("step \"side\" takes source or translation");
                 r.side = v == u"source" ? WorkSide::Source : WorkSide::Translation;
             },
             "Chooses the side the next steps work on: source or translation."},
            {"goto",
             {{"line", Number, "the line's number, from 1"}},
             [](Run& r, const WorkspaceStep& st) {
                 const long long line = st["line"].number;
                 const size_t n = table(r).size();
                 if (line < 1 || static_cast<size_t>(line) > n)
                     throw StepFailed("line " + std::to_string(line) + " is not in the " +
                                      sideName(r.side) + " (it has " + std::to_string(n) +
                                      " lines)");
                 r.ws.moveTo(r.side, static_cast<size_t>(line - 1));
             },
             "Makes line LINE of the side current; \"Egyidejűség\" decides whether the other "
             "side follows."},
            {"sync",
             {{"on", Bool, "the other side follows the moves"}},
             [](Run& r, const WorkspaceStep& st) { r.ws.setTogether(st["on"].flag); },
             "\"Egyidejűség\": on=false lets the two sides move apart."},
            {"check",
             {},
             [](Run& r, const WorkspaceStep&) { r.ws.check(r.side); },
             "Checks every line of the side, stopping at the first failing one."},
            {"set",
             {{"start", String, "typed into the start box", nullptr, false, true},
              {"end", String, "typed into the end box", nullptr, false, true},
              {"text", String, "typed into the text box", nullptr, false, true}},
             [](Run& r, const WorkspaceStep& st) {
                 if (!st.has("start") && !st.has("end") && !st.has("text"))
                     throw UsageError("step \"set\" takes start, end or text");
                 if (st.has("start")) setBox(r, LineBox::Start, "start", st["start"].text);
                 if (st.has("end")) setBox(r, LineBox::End, "end", st["end"].text);
                 if (st.has("text")) setBox(r, LineBox::Words, "text", st["text"].text);
             },
             "Types START, END and TEXT into the line boxes and stores each with Enter."},
            {"insert-after",
             {},
             [](Run& r, const WorkspaceStep&) { r.ws.gridInsertAfter(r.side); },
             "\"Egy sor beszúrása az aktuális sor mögé\"."},
            {"insert-before",
             {},
             [](Run& r, const WorkspaceStep&) { r.ws.gridInsertBefore(r.side); },
             "\"Egy sor beszúrása az aktuális sor elé\"."},
            {"delete",
             {},
             [](Run& r, const WorkspaceStep&) { r.ws.deleteLine(r.side); },
             "\"Sor törlése\" of the side."},
            {"italic",
             {},
             [](Run& r, const WorkspaceStep&) { r.ws.toggleTag(r.side, FormatTag::Italic); },
             "The current text in italics, or no longer."},
            {"bold",
             {},
             [](Run& r, const WorkspaceStep&) { r.ws.toggleTag(r.side, FormatTag::Bold); },
             "The current text in bold, or no longer."},
            {"underline",
             {},
             [](Run& r, const WorkspaceStep&) { r.ws.toggleTag(r.side, FormatTag::Underline); },
             "The current text underlined, or no longer."},
            {"untag",
             {},
             [](Run& r, const WorkspaceStep&) { r.ws.removeAllTags(r.side); },
             "\"Minden formázás eltávolítása\"."},
            {"break",
             {},
             [](Run& r, const WorkspaceStep&) { r.ws.appendBreak(r.side); },
             "\"|\": appends a row break to the current text."},
            {"cut",
             {},
             [](Run& r, const WorkspaceStep&) { r.ws.cut(r.side); },
             "Cuts the current text into the line clipboard."},
            {"copy",
             {},
             [](Run& r, const WorkspaceStep&) { r.ws.copy(r.side); },
             "Copies the current text into the line clipboard."},
            {"paste",
             {},
             [](Run& r, const WorkspaceStep&) { r.ws.paste(r.side); },
             "Pastes the line clipboard into the current text."},
            {"find",
             {{"term", String, "the text searched for"}},
             [](Run& r, const WorkspaceStep& st) { r.ws.find(r.side, st["term"].text); },
             "Searches the side for TERM from the line after the current one."},
            {"save",
             {{"file", String, "the file of a translation that has none yet", nullptr, true, true}},
             [](Run& r, const WorkspaceStep& st) { saveSide(r, r.side, namedFile(st)); },
             "\"Mentés\" of the side; FILE names a translation that has no file yet."},
            {"save-both",
             {{"file", String, "the file of a translation that has none yet", nullptr, true, true}},
             [](Run& r, const WorkspaceStep& st) {
                 const std::optional<fs::path> named = namedFile(st);
                 // A refusal of either side must come before the other is written:
                 // half a pair on disk is a pair that no longer matches.
                 for (WorkSide s : {WorkSide::Source, WorkSide::Translation}) {
                     const SideTable& t = r.ws.side(s);
                     const std::string which = std::string("the ") + sideName(s);
                     if (!t.mode) throw StepFailed(which + " has no kind; nothing was saved");
                     if (t.path.empty() && (s == WorkSide::Source || !named))
                         throw StepFailed(which +
                                          " has no file; give one with \"file\" "
                                          "(save-both=FILE); nothing was saved");
                 }
                 if (r.ws.side(WorkSide::Translation).path.empty()) {
                     // The name's own checks, before the source is written.
                     answerNameDialog(r, WorkSide::Translation, named);
                     r.ui.fileNameAnswers.clear();
                 } else if (named) {
                     answerNameDialog(r, WorkSide::Translation, named);  // says why it does not fit
                 }
                 saveSide(r, WorkSide::Source, std::nullopt);
                 saveSide(r, WorkSide::Translation, named);
             },
             "\"Mindkettő mentése\": the source, then the translation (FILE as for save)."},
        },
        // The workspace's own words, and any whole number: its steps judge
        // the numbers themselves.
        {.unknownStep = "unknown step",
         .parameterFirst = false,
         .listParameters = false,
         .boxNumbers = false,
         .numberAsText = false,
         .severalOnlyInScript = false});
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

    ScriptedInteraction ui;
    ui.answers.assign(opt.answers.begin(), opt.answers.end());
    Session s(ui);
    Workspace ws(s);
    Run run{s, ui, ws, WorkSide::Source, {}};
    size_t stepNumber = 0;
    auto where = [&]() -> std::string {
        if (stepNumber == 0) return "loading the project";
        return "step " + std::to_string(stepNumber) + " (" +
               std::string(plan[stepNumber - 1].def->name) + ")";
    };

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
    const bool stopped = ws.lastLoad(WorkSide::Source).readError ||
                         (!opt.empty && ws.lastLoad(WorkSide::Translation).readError);
    if (stopped) {
        err << "melox-cli: the reading stopped early; the steps ran on the part before that\n";
        return kExitStoppedEarly;
    }
    return kExitOk;
}

}  // namespace melox
