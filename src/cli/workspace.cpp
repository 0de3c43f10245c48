#include "cli/workspace.h"

#include <algorithm>
#include <charconv>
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

enum class Kind { Number, Bool, String };

struct Param {
    std::string_view name;
    Kind kind;
    bool required;
    bool file = false;  ///< a text naming a file: never empty
};

struct Run;

struct WorkspaceStepDef {
    std::string_view name;
    std::vector<Param> params;
    void (*run)(Run&, const json&);
    std::string_view summary;  ///< one line for `--steps` and the manual page
};

struct WorkspaceStep {
    const WorkspaceStepDef* def = nullptr;
    json params = json::object();
};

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
void setBox(Run& r, LineBox b, const char* name, const json& value) {
    if (table(r).empty())
        throw StepFailed(std::string("the ") + sideName(r.side) + " has no lines");
    const Text v = fromUtf8(value.get<std::string>());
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
        throw StepFailed(std::string("the ") + name + " box refused \"" + value.get<std::string>() +
                         "\" (see the messages)");
}

/// The name the file-name dialog is given for a translation without a file.
void answerNameDialog(Run& r, WorkSide s, const json& params) {
    if (!params.contains("file")) return;
    const SideTable& t = r.ws.side(s);
    const fs::path file = fs::absolute(params["file"].get<std::string>());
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

void saveSide(Run& r, WorkSide s, const json& params) {
    answerNameDialog(r, s, params);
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

const std::vector<WorkspaceStepDef>& steps() {
    static const std::vector<WorkspaceStepDef> rows = {
        {"side",
         {{"side", Kind::String, true}},
         [](Run& r, const json& p) {
             const std::string v = p["side"].get<std::string>();
             if (v != "source" && v != "translation")
                 throw UsageError("step \"side\" takes source or translation");
             r.side = v == "source" ? WorkSide::Source : WorkSide::Translation;
         },
         "Chooses the side the next steps work on: source or translation."},
        {"goto",
         {{"line", Kind::Number, true}},
         [](Run& r, const json& p) {
             const long long line = p["line"].get<long long>();
             const size_t n = table(r).size();
             if (line < 1 || static_cast<size_t>(line) > n)
                 throw StepFailed("line " + std::to_string(line) + " is not in the " +
                                  sideName(r.side) + " (it has " + std::to_string(n) + " lines)");
             r.ws.moveTo(r.side, static_cast<size_t>(line - 1));
         },
         "Makes line LINE of the side current; \"Egyidejűség\" decides whether the other side "
         "follows."},
        {"sync",
         {{"on", Kind::Bool, true}},
         [](Run& r, const json& p) { r.ws.setTogether(p["on"].get<bool>()); },
         "\"Egyidejűség\": on=false lets the two sides move apart."},
        {"check",
         {},
         [](Run& r, const json&) { r.ws.check(r.side); },
         "Checks every line of the side, stopping at the first failing one."},
        {"set",
         {{"start", Kind::String, false},
          {"end", Kind::String, false},
          {"text", Kind::String, false}},
         [](Run& r, const json& p) {
             if (p.empty()) throw UsageError("step \"set\" takes start, end or text");
             if (p.contains("start")) setBox(r, LineBox::Start, "start", p["start"]);
             if (p.contains("end")) setBox(r, LineBox::End, "end", p["end"]);
             if (p.contains("text")) setBox(r, LineBox::Words, "text", p["text"]);
         },
         "Types START, END and TEXT into the line boxes and stores each with Enter."},
        {"insert-after",
         {},
         [](Run& r, const json&) { r.ws.gridInsertAfter(r.side); },
         "\"Egy sor beszúrása az aktuális sor mögé\"."},
        {"insert-before",
         {},
         [](Run& r, const json&) { r.ws.gridInsertBefore(r.side); },
         "\"Egy sor beszúrása az aktuális sor elé\"."},
        {"delete",
         {},
         [](Run& r, const json&) { r.ws.deleteLine(r.side); },
         "\"Sor törlése\" of the side."},
        {"italic",
         {},
         [](Run& r, const json&) { r.ws.toggleTag(r.side, FormatTag::Italic); },
         "The current text in italics, or no longer."},
        {"bold",
         {},
         [](Run& r, const json&) { r.ws.toggleTag(r.side, FormatTag::Bold); },
         "The current text in bold, or no longer."},
        {"underline",
         {},
         [](Run& r, const json&) { r.ws.toggleTag(r.side, FormatTag::Underline); },
         "The current text underlined, or no longer."},
        {"untag",
         {},
         [](Run& r, const json&) { r.ws.removeAllTags(r.side); },
         "\"Minden formázás eltávolítása\"."},
        {"break",
         {},
         [](Run& r, const json&) { r.ws.appendBreak(r.side); },
         "\"|\": appends a row break to the current text."},
        {"cut",
         {},
         [](Run& r, const json&) { r.ws.cut(r.side); },
         "Cuts the current text into the line clipboard."},
        {"copy",
         {},
         [](Run& r, const json&) { r.ws.copy(r.side); },
         "Copies the current text into the line clipboard."},
        {"paste",
         {},
         [](Run& r, const json&) { r.ws.paste(r.side); },
         "Pastes the line clipboard into the current text."},
        {"find",
         {{"term", Kind::String, true}},
         [](Run& r, const json& p) { r.ws.find(r.side, fromUtf8(p["term"].get<std::string>())); },
         "Searches the side for TERM from the line after the current one."},
        {"save",
         {{"file", Kind::String, false, true}},
         [](Run& r, const json& p) { saveSide(r, r.side, p); },
         "\"Mentés\" of the side; FILE names a translation that has no file yet."},
        {"save-both",
         {{"file", Kind::String, false, true}},
         [](Run& r, const json& p) {
             // A refusal of either side must come before the other is written:
             // half a pair on disk is a pair that no longer matches.
             for (WorkSide s : {WorkSide::Source, WorkSide::Translation}) {
                 const SideTable& t = r.ws.side(s);
                 const std::string which = std::string("the ") + sideName(s);
                 if (!t.mode) throw StepFailed(which + " has no kind; nothing was saved");
                 if (t.path.empty() && (s == WorkSide::Source || !p.contains("file")))
                     throw StepFailed(which +
                                      " has no file; give one with \"file\" (save-both=FILE); "
                                      "nothing was saved");
             }
             if (r.ws.side(WorkSide::Translation).path.empty()) {
                 // The name's own checks, before the source is written.
                 answerNameDialog(r, WorkSide::Translation, p);
                 r.ui.fileNameAnswers.clear();
             } else if (p.contains("file")) {
                 answerNameDialog(r, WorkSide::Translation, p);  // says why it does not fit
             }
             saveSide(r, WorkSide::Source, json::object());
             saveSide(r, WorkSide::Translation, p);
         },
         "\"Mindkettő mentése\": the source, then the translation (FILE as for save)."},
    };
    return rows;
}

const WorkspaceStepDef& findStep(std::string_view name) {
    for (const WorkspaceStepDef& d : steps())
        if (d.name == name) return d;
    std::string known;
    for (const WorkspaceStepDef& d : steps())
        known += (known.empty() ? "" : ", ") + std::string(d.name);
    throw UsageError("unknown step \"" + std::string(name) + "\"; the steps are " + known);
}

/// A parameter's value checked against its kind.
json checked(const WorkspaceStepDef& def, const Param& p, const json& v) {
    bool ok = p.kind == Kind::Number ? v.is_number_integer()
              : p.kind == Kind::Bool ? v.is_boolean()
                                     : v.is_string();
    if (ok && p.kind == Kind::String) {
        // Bytes that are not UTF-8 would come back as other characters.
        const std::string& text = v.get_ref<const std::string&>();
        ok = toUtf8(fromUtf8(text)) == text && !(p.file && text.empty());
    }
    if (!ok)
        throw UsageError("step \"" + std::string(def.name) + "\": \"" + std::string(p.name) +
                         "\" takes " +
                         (p.kind == Kind::Number ? "a whole number"
                          : p.kind == Kind::Bool ? "true or false"
                          : p.file               ? "a file name"
                                                 : "a text in UTF-8"));
    return v;
}

WorkspaceStep withRequired(const WorkspaceStepDef& def, json params) {
    for (const Param& p : def.params)
        if (p.required && !params.contains(p.name))
            throw UsageError("step \"" + std::string(def.name) + "\" needs \"" +
                             std::string(p.name) + "\"");
    return {&def, std::move(params)};
}

WorkspaceStep parseArgument(std::string_view a) {
    const size_t eq = a.find('=');
    const WorkspaceStepDef& def = findStep(a.substr(0, eq));
    json params = json::object();
    if (eq != std::string_view::npos) {
        if (def.params.size() != 1)
            throw UsageError("step \"" + std::string(def.name) +
                             (def.params.empty()
                                  ? "\" takes no value"
                                  : "\" takes several values; give it in a --script"));
        const Param& p = def.params[0];
        const std::string v(a.substr(eq + 1));
        json value = v;
        if (p.kind == Kind::Number) {
            long long n = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec == std::errc() && end == v.data() + v.size()) value = n;
        } else if (p.kind == Kind::Bool && (v == "true" || v == "false")) {
            value = v == "true";
        }
        params[std::string(p.name)] = checked(def, p, value);
    }
    return withRequired(def, std::move(params));
}

std::vector<WorkspaceStep> parseScriptFile(const fs::path& file) {
    const json script = readScriptJson(file);
    if (!script.is_array()) throw UsageError("the script must be a JSON array of steps");
    std::vector<WorkspaceStep> out;
    for (const json& item : script) {
        if (!item.is_object() || !item.contains("do") || !item["do"].is_string())
            throw UsageError("every step of the script is an object with \"do\": NAME");
        const WorkspaceStepDef& def = findStep(item["do"].get<std::string>());
        json params = json::object();
        for (const auto& entry : item.items()) {
            const std::string& key = entry.key();
            if (key == "do") continue;
            const auto p = std::find_if(def.params.begin(), def.params.end(),
                                        [&](const Param& ps) { return ps.name == key; });
            if (p == def.params.end())
                throw UsageError("step \"" + std::string(def.name) + "\" has no parameter \"" +
                                 key + "\"");
            params[key] = checked(def, *p, entry.value());
        }
        out.push_back(withRequired(def, std::move(params)));
    }
    return out;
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

std::vector<StepHelp> workspaceStepHelp() {
    std::vector<StepHelp> help;
    for (const WorkspaceStepDef& def : steps()) {
        StepHelp step{std::string(def.name), {}, std::string(def.summary)};
        for (const Param& p : def.params) {
            const char* type = p.kind == Kind::Number ? "number"
                               : p.kind == Kind::Bool ? "bool"
                                                      : "text";
            // A parameter that may be left out has no default: the step goes without it.
            step.params.push_back({std::string(p.name), type, p.required, std::nullopt});
        }
        help.push_back(std::move(step));
    }
    return help;
}

int workspaceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options opt;
    std::vector<WorkspaceStep> plan;
    // Every mistake of the command line or the script shows before a file is read.
    try {
        opt = parseOptions(args);
        if (opt.script) {
            plan = parseScriptFile(*opt.script);
        } else {
            for (const std::string& a : opt.stepArguments) plan.push_back(parseArgument(a));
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
            st.def->run(run, st.params);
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
