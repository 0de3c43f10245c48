#include "cli/steps.h"

#include "cli/dump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/encoding.h"
#include "edit/format_tags.h"
#include "edit/line_edit.h"
#include "edit/multi_delete.h"
#include "io/filename_dialog.h"
#include "io/save.h"

namespace melox {

// --- answering the message box ----------------------------------------------------

std::string_view buttonName(Button b) {
    switch (b) {
        case Button::Ok:
            return "OK";
        case Button::Igen:
            return "Igen";
        case Button::Nem:
            return "Nem";
        case Button::Megsem:
            return "Mégsem";
    }
    return "OK";
}

std::optional<Button> buttonByName(std::string_view name) {
    for (Button b : {Button::Ok, Button::Igen, Button::Nem, Button::Megsem})
        if (buttonName(b) == name) return b;
    return std::nullopt;
}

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

Text boxRows(TextView text) {
    Text rows(text);
    std::replace(rows.begin(), rows.end(), u'|', u'\n');
    return rows;
}

// --- the steps ----------------------------------------------------------------------

void runGoto(ApplyRun& r, const Step& st) {
    r.panel.eugras = number(st["line"].number);
    jumpToLine(r.s, r.panel);
    r.showLine();
}

void runText(ApplyRun& r, const Step& st) {
    Session& s = r.s;
    if (!available(r, st, s.doc.hasCurrent(), "no current line")) return;
    // Typing: the key down and key press mark the document modified, the key
    // release stores the whole box. The box keeps what was typed.
    szovegKeyDown(s, r.panel, Key::Other, {}, false);
    szovegKeyPress(s, r.panel);
    storeTypedText(s, r.panel, boxRows(st["text"].text));
}

void runText2(ApplyRun& r, const Step& st) {
    Session& s = r.s;
    if (!available(r, st, s.doc.hasCurrent(), "no current line")) return;
    storeTypedText2(s, r.panel, boxRows(st["text"].text));
    r.showLine();
}

void runTimes(ApplyRun& r, const Step& st) {
    Session& s = r.s;
    if (!available(r, st, s.doc.hasCurrent(), "no current line")) return;
    // The boxes take no more than their length; typing into them switches
    // "Értékek beállítása" on.
    const auto length = static_cast<size_t>(s.editor.valueMaxLength);
    r.panel.kezdes = Text(cutUnits(st["start"].text, length));
    r.panel.befejezes = Text(cutUnits(st["end"].text, length));
    s.editor.bertekEnabled = true;
    storeStartEnd(s, r.panel);
}

void runInsertEnd(ApplyRun& r, const Step&) {
    insertAtEnd(r.s, r.panel);
    r.showLine();
}

void runInsertBefore(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.panel.belemogeEnabled, "no line to insert beside")) return;
    insertBefore(r.s, r.panel);
    r.showLine();
}

void runInsertAfter(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.panel.belemogeEnabled, "no line to insert beside")) return;
    insertAfter(r.s, r.panel);
    r.showLine();
}

void runInsertFive(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.panel.belemogeEnabled, "no line to insert beside")) return;
    insertFiveAfter(r.s, r.panel);
    r.showLine();
}

void runDelete(ApplyRun& r, const Step& st) {
    // "Ne legyen kérdés a törlésnél" is the opposite of asking. The Delete key
    // of the grid reaches this even when the button is off.
    r.panel.cbdelete = !st["ask"].flag;
    deleteCurrentLine(r.s, r.panel);
    r.showLine();
}

void runDeleteRange(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.panel.btorlesTobbEnabled, "no lines")) return;
    // "Több sor törlése...": the window opens on the current line, the two
    // spin boxes are typed into and left, then "Törlés".
    MultiDelete window;
    window.activate(r.s);
    window.setFirst(r.s, static_cast<int>(st["from"].number));
    window.setLast(static_cast<int>(st["to"].number));
    window.leaveFirst();
    window.leaveLast();
    if (!window.deleteRange(r.s))
        r.skipped.push_back("step " + std::to_string(r.stepNumber) +
                            " (delete-range): no line of the document is in the range");
    if (r.s.doc.lineCount() == 0)
        r.panel.btorlesEnabled = r.panel.belemogeEnabled = r.panel.btorlesTobbEnabled = false;
    r.showLine();
}

void runUndo(ApplyRun& r, const Step&) {
    undoLastChange(r.s);
    r.showLine();
}

void runRedo(ApplyRun& r, const Step& st) {
    // The menu item is off while no undone change waits.
    if (!available(r, st, r.s.doc.redoCount() > 0, "no undone change to make again")) return;
    redoLastChange(r.s);
    r.showLine();
}

void runSave(ApplyRun& r, const Step& st) {
    // "Mentés" is on only while the document has unsaved changes.
    if (!available(r, st, r.s.editor.modified, "nothing changed since the last save")) return;
    r.save();
}

void runAnswer(ApplyRun& r, const Step& st) {
    for (Button b : st["buttons"].buttons) r.ui.answers.push_back(b);
}

// --- reading steps ------------------------------------------------------------------

std::string joinNames(const std::vector<std::string_view>& names) {
    std::string all;
    for (std::string_view n : names) {
        if (!all.empty()) all += ", ";
        all += n;
    }
    return all;
}

const StepDef& findStep(std::string_view name) {
    std::vector<std::string_view> names;
    for (const StepDef& def : stepTable()) {
        if (def.name == name) return def;
        names.push_back(def.name);
    }
    throw UsageError("no step is called \"" + std::string(name) + "\"; the steps are " +
                     joinNames(names));
}

std::string paramNames(const StepDef& def) {
    std::vector<std::string_view> names;
    for (const ParamDef& p : def.params) names.push_back(p.name);
    return names.empty() ? std::string("none") : joinNames(names);
}

[[noreturn]] void badValue(const StepDef& def, const ParamDef& p) {
    const char* wants = "";
    switch (p.type) {
        case ParamType::Number:
            wants = "a whole number from 0 to 99999999";
            break;
        case ParamType::Bool:
            wants = "true or false";
            break;
        case ParamType::String:
            wants = p.file ? "a file name" : "a text in UTF-8";
            break;
        case ParamType::Buttons:
            wants = "button names: OK, Igen, Nem, Mégsem";
            break;
    }
    throw UsageError("\"" + std::string(p.name) + "\" of step \"" + std::string(def.name) +
                     "\" takes " + wants);
}

// The boxes these numbers are typed into hold at most eight digits.
constexpr long long kLargestNumber = 99'999'999;

ParamValue valueFromText(const StepDef& def, const ParamDef& p, std::string_view text) {
    ParamValue v;
    switch (p.type) {
        case ParamType::Number: {
            const auto [end, ec] =
                std::from_chars(text.data(), text.data() + text.size(), v.number);
            if (ec != std::errc() || end != text.data() + text.size() || v.number < 0 ||
                v.number > kLargestNumber)
                badValue(def, p);
            break;
        }
        case ParamType::Bool:
            if (text != "true" && text != "false") badValue(def, p);
            v.flag = text == "true";
            break;
        case ParamType::String:
            v.text = fromUtf8(text);
            // Bytes that are not UTF-8 would come back as other characters: a
            // file name that names another file, a text the user did not give.
            if (toUtf8(v.text) != text || (p.file && text.empty())) badValue(def, p);
            break;
        case ParamType::Buttons: {
            size_t from = 0;
            while (from <= text.size()) {
                const size_t comma = std::min(text.find(',', from), text.size());
                const auto b = buttonByName(text.substr(from, comma - from));
                if (!b) badValue(def, p);
                v.buttons.push_back(*b);
                from = comma + 1;
            }
            break;
        }
    }
    return v;
}

ParamValue valueFromJson(const StepDef& def, const ParamDef& p, const nlohmann::json& j) {
    ParamValue v;
    switch (p.type) {
        case ParamType::Number:
            if (!j.is_number_integer()) badValue(def, p);
            v.number = j.get<long long>();
            if (v.number < 0 || v.number > kLargestNumber) badValue(def, p);
            break;
        case ParamType::Bool:
            if (!j.is_boolean()) badValue(def, p);
            v.flag = j.get<bool>();
            break;
        case ParamType::String:
            // A box's text may be given as the number it shows ("to": 12).
            if (j.is_number_integer()) {
                v.text = number(j.get<long long>());
                break;
            }
            if (!j.is_string() || (p.file && j.get_ref<const std::string&>().empty()))
                badValue(def, p);
            v.text = fromUtf8(j.get_ref<const std::string&>());
            break;
        case ParamType::Buttons: {
            const nlohmann::json list = j.is_string() ? nlohmann::json::array({j}) : j;
            if (!list.is_array()) badValue(def, p);
            for (const auto& name : list) {
                if (!name.is_string()) badValue(def, p);
                const auto b = buttonByName(name.get_ref<const std::string&>());
                if (!b) badValue(def, p);
                v.buttons.push_back(*b);
            }
            break;
        }
    }
    return v;
}

Step withDefaults(const StepDef& def, std::vector<std::optional<ParamValue>> given) {
    Step st;
    st.def = &def;
    for (size_t i = 0; i < def.params.size(); ++i) {
        const ParamDef& p = def.params[i];
        if (given[i]) {
            st.values.push_back(std::move(*given[i]));
        } else if (p.fallback) {
            st.values.push_back(valueFromText(def, p, p.fallback));
        } else {
            throw UsageError("step \"" + std::string(def.name) + "\" needs \"" +
                             std::string(p.name) + "\"");
        }
    }
    return st;
}

}  // namespace

const ParamValue& Step::operator[](std::string_view param) const {
    for (size_t i = 0; i < def->params.size(); ++i)
        if (def->params[i].name == param) return values[i];
    throw std::logic_error("no such parameter");
}

const std::vector<StepDef>& stepTable() {
    using enum ParamType;
    static const std::vector<StepDef> table = {
        {"goto",
         {{"line", Number}},
         runGoto,
         "Makes line LINE current, as \"Ugrás erre a sorra:\" does; past the end, the last line."},
        {"text",
         {{"text", String}},
         runText,
         "Types TEXT into the text box of the current line; \"|\" separates its rows."},
        {"text2",
         {{"text", String}},
         runText2,
         "Stores TEXT as the current line's second text; \"|\" separates its rows."},
        {"times",
         {{"start", String}, {"end", String}},
         runTimes,
         "Types START and END into the value boxes and stores them, as \"Értékek beállítása\" "
         "does."},
        {"insert-end",
         {},
         runInsertEnd,
         "Adds an empty line after the last one and makes it current."},
        {"insert-before", {}, runInsertBefore, "\"Egy sor beszúrása az aktuális sor elé\"."},
        {"insert-after", {}, runInsertAfter, "\"Egy sor beszúrása az aktuális sor mögé\"."},
        {"insert-five", {}, runInsertFive, "\"5 sor beszúrása az aktuális sor mögé\"."},
        {"delete",
         {{"ask", Bool, "true"}},
         runDelete,
         "\"Sor törlése\"; ask=false ticks \"Ne legyen kérdés a törlésnél\"."},
        {"delete-range",
         {{"from", Number}, {"to", Number}},
         runDeleteRange,
         "\"Több sor törlése...\": deletes the lines from FROM to TO."},
        {"undo",
         {},
         runUndo,
         "\"Utolsó módosítás visszavonása\": undoes the last change and marks the document "
         "modified."},
        {"redo",
         {},
         runRedo,
         "\"Visszavonás visszavonása\": makes the newest undone change again; off while none "
         "waits (a new change drops them)."},
        {"save",
         {},
         runSave,
         "\"Mentés\": writes the document over its own file; off while nothing changed."},
        {"answer",
         {{"buttons", Buttons}},
         runAnswer,
         "Queues BUTTONS (OK, Igen, Nem, Mégsem) for the next questions of the message box."},
    };
    static const std::vector<StepDef> all = [] {
        std::vector<StepDef> rows = table;
        for (StepDef& row : timingSteps()) rows.push_back(std::move(row));
        for (StepDef& row : cleanupSteps()) rows.push_back(std::move(row));
        for (StepDef& row : cdSteps()) rows.push_back(std::move(row));
        for (StepDef& row : secondSteps()) rows.push_back(std::move(row));
        for (StepDef& row : searchSteps()) rows.push_back(std::move(row));
        for (StepDef& row : viewSteps()) rows.push_back(std::move(row));
        for (StepDef& row : tagSteps()) rows.push_back(std::move(row));
        return rows;
    }();
    return all;
}

Step parseStepArgument(std::string_view argument) {
    const size_t eq = argument.find('=');
    const StepDef& def = findStep(argument.substr(0, eq));
    std::vector<std::optional<ParamValue>> given(def.params.size());
    if (def.params.size() > 1)
        throw UsageError("step \"" + std::string(def.name) + "\" takes " + paramNames(def) +
                         "; give it in a --script file");
    if (eq != std::string_view::npos) {
        if (def.params.empty())
            throw UsageError("step \"" + std::string(def.name) + "\" takes no value");
        given[0] = valueFromText(def, def.params[0], argument.substr(eq + 1));
    }
    return withDefaults(def, std::move(given));
}

std::vector<Step> parseScript(const nlohmann::json& script) {
    if (!script.is_array()) throw UsageError("the script must be a JSON array of steps");
    std::vector<Step> steps;
    for (const auto& item : script) {
        if (!item.is_object() || !item.contains("do") || !item["do"].is_string())
            throw UsageError("every step of the script is an object with \"do\": NAME");
        const StepDef& def = findStep(item["do"].get_ref<const std::string&>());
        std::vector<std::optional<ParamValue>> given(def.params.size());
        for (const auto& entry : item.items()) {
            // Named copies, not a structured binding: clang before 16 cannot
            // capture a binding in the lambda below.
            const std::string& key = entry.key();
            const auto& value = entry.value();
            if (key == "do") continue;
            const auto p = std::find_if(def.params.begin(), def.params.end(),
                                        [&](const ParamDef& ps) { return ps.name == key; });
            if (p == def.params.end())
                throw UsageError("step \"" + std::string(def.name) + "\" has no parameter \"" +
                                 key + "\"; its parameters are " + paramNames(def));
            given[static_cast<size_t>(p - def.params.begin())] = valueFromJson(def, *p, value);
        }
        steps.push_back(withDefaults(def, std::move(given)));
    }
    return steps;
}

void requireFileName(const std::string& path, std::string_view what) {
    if (path.empty()) throw UsageError(std::string(what) + " needs a file name, not an empty one");
}

nlohmann::json readScriptJson(const std::filesystem::path& file) {
    requireFileName(file.string(), "--script");
    std::string text;
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        const std::string cannot = "cannot read the script " + file.string();
        // Opened without waiting, and asked what it is through the open
        // descriptor: a pipe with no writer must not stop the run for ever.
        const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) throw UsageError(cannot);
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            throw UsageError(cannot + ": not a regular file");
        }
        if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        char buf[65536];
        bool failed = false;
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                text.append(buf, static_cast<size_t>(n));
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                failed = true;
                break;
            }
        }
        ::close(fd);
        if (failed) throw UsageError(cannot);
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw UsageError("the script " + file.string() + " is not JSON: " + e.what());
    }
}

void runSteps(ApplyRun& run, const std::vector<Step>& steps) {
    for (const Step& st : steps) {
        ++run.stepNumber;
        st.def->run(run, st);
    }
}

}  // namespace melox
