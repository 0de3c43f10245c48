// The step framework `apply` and `workspace` share, on a table of its own:
// each parameter type from the command line and from a script, defaults and
// left-out parameters, and the refusals in both commands' words. Then both
// real commands' listings, where every parameter says what it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/step_table.h"
#include "support/cli_process.h"

namespace melox {
namespace {

/// What the test table's steps run on: the values they were given.
struct Tally {
    long long number = 0;
    bool flag = false;
    Text text;
    std::vector<Button> buttons;
    // Set from has("note") and not from the text, since an empty note that was given and a note
    // left out would otherwise look alike.
    bool hadNote = false;
};

using TallyStep = BasicStep<Tally>;

// Builds the rows anew on each call. Their order is part of the expectations: the unknown-step
// refusal and the listing test both name count, flag, say, press, open, pair, rest in this order,
// so a row added or moved here changes those texts too.
std::vector<BasicStepDef<Tally>> rows() {
    using enum ParamType;
    // A parameter gives its name, type, description and default; the default is text even for a
    // Bool. Of the two switches after it, the first makes "open" refuse an empty file name, the
    // second lets "note" be left out without a default.
    return {
        {"count",
         {{"n", Number, "how many"}},
         [](Tally& t, const TallyStep& st) { t.number = st["n"].number; },
         "Counts."},
        {"flag",
         {{"on", Bool, "on or off", "true"}},
         [](Tally& t, const TallyStep& st) { t.flag = st["on"].flag; },
         "Flags."},
        {"say",
         {{"words", String, "what is said"}},
         [](Tally& t, const TallyStep& st) { t.text = st["words"].text; },
         "Says."},
        {"press",
         {{"buttons", Buttons, "the buttons pressed"}},
         [](Tally& t, const TallyStep& st) { t.buttons = st["buttons"].buttons; },
         "Presses."},
        {"open",
         {{"file", String, "the file opened", nullptr, true}},
         [](Tally& t, const TallyStep& st) { t.text = st["file"].text; },
         "Opens."},
        {"pair",
         {{"a", Number, "the first"},
          {"b", String, "the second", "x"},
          {"note", String, "left out or not", nullptr, false, true}},
         [](Tally& t, const TallyStep& st) {
             t.number = st["a"].number;
             t.text = st["b"].text;
             t.hadNote = st.has("note");
         },
         "Pairs."},
        {"rest", {}, [](Tally&, const TallyStep&) {}, "Rests."},
    };
}

// The two commands' words, as their own tables give them.
const StepRules kEditorWords{.unknownStep = "no step is called",
                             .parameterFirst = true,
                             .listParameters = true,
                             .boxNumbers = true,
                             .numberAsText = true,
                             .severalOnlyInScript = true};
// Each switch is the reverse of kEditorWords and both tables have the same rows, so a refusal that
// differs between the two comes from these rules alone.
const StepRules kWorkspaceWords{.unknownStep = "unknown step",
                                .parameterFirst = false,
                                .listParameters = false,
                                .boxNumbers = false,
                                .numberAsText = false,
                                .severalOnlyInScript = false};

// Built at the first call and kept to the end of the program. Parsed steps are run through st.def,
// so the table they came from should outlive them.
const StepTable<Tally>& editorTable() {
    static const StepTable<Tally> table(rows(), kEditorWords);
    return table;
}
const StepTable<Tally>& workspaceTable() {
    static const StepTable<Tally> table(rows(), kWorkspaceWords);
    return table;
}

// Runs the steps in order on one fresh Tally, so of two steps that write the same field the later
// one wins: "pair" with 3 and then with 4 leaves 4.
Tally ran(const std::vector<TallyStep>& steps) {
    Tally t;
    for (const TallyStep& st : steps) st.def->run(t, st);
    return t;
}

// Only parses the argument and runs nothing. Returns the whole text of the UsageError, or
// "(taken)" when there was none, so that one column of the cases can say either. An exception of
// another type passes through and fails the test.
std::string refusal(const StepTable<Tally>& table, const std::string& argument) {
    try {
        (void)table.parseArgument(argument);
    } catch (const UsageError& e) {
        return e.what();
    }
    return "(taken)";
}

// A syntax error in the JSON is not a UsageError, though it is parsed inside the try: a mistyped
// script fails the test instead of counting as a refusal.
std::string scriptRefusal(const StepTable<Tally>& table, const std::string& script) {
    try {
        (void)table.parseScript(nlohmann::json::parse(script));
    } catch (const UsageError& e) {
        return e.what();
    }
    return "(taken)";
}

TEST(StepTable, EachTypeIsTakenFromTheCommandLineAndFromAScript) {
    for (const StepTable<Tally>* table : {&editorTable(), &workspaceTable()}) {
        // On the command line the value is the text after "=": a comma separates button names,
        // while "|" stays an ordinary character of the text.
        const Tally line =
            ran({table->parseArgument("count=12"), table->parseArgument("flag=false"),
                 table->parseArgument("say=Első|sor"), table->parseArgument("press=Igen,Mégsem")});
        EXPECT_EQ(line.number, 12);
        EXPECT_FALSE(line.flag);
        EXPECT_EQ(line.text, u"Első|sor");
        EXPECT_EQ(line.buttons, (std::vector<Button>{Button::Igen, Button::Megsem}));

        // In a script the buttons are a JSON array. 99999999 is the largest number the editor's
        // words allow, and "flag" comes without "on" to reach its default.
        const Tally script = ran(table->parseScript(nlohmann::json::parse(R"([
            {"do": "count", "n": 99999999}, {"do": "flag"}, {"do": "say", "words": "ő"},
            {"do": "press", "buttons": ["Nem", "OK"]}])")));
        EXPECT_EQ(script.number, 99'999'999);
        EXPECT_TRUE(script.flag) << "the default";
        EXPECT_EQ(script.text, u"ő");
        EXPECT_EQ(script.buttons, (std::vector<Button>{Button::Nem, Button::Ok}));
    }
}

TEST(StepTable, DefaultsFillInAndALeftOutParameterStaysOut) {
    const auto steps = workspaceTable().parseScript(nlohmann::json::parse(
        R"([{"do": "pair", "a": 3}, {"do": "pair", "a": 4, "b": "y", "note": ""}])"));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]["b"].text, u"x");
    EXPECT_FALSE(steps[0].has("note"));
    EXPECT_TRUE(steps[1].has("note")) << "an empty text is given, not left out";
    const Tally t = ran(steps);
    EXPECT_EQ(t.number, 4);
    EXPECT_EQ(t.text, u"y");
    EXPECT_TRUE(t.hadNote);
}

// Each refusal in both commands' words: where they part, and where they agree.
TEST(StepTable, RefusalsSayWhatIsWrongInEachCommandsWords) {
    struct Case {
        const char* given;  ///< an argument, or a script when it starts with "[" or "{"
        const char* editor;
        const char* workspace;
    };
    // The commands part in more than wording. Only the editor holds numbers to 0 to 99999999, so
    // the workspace takes -1 and 100000000; only the editor takes the number 12 for a text. A bare
    // "pair" is sent to a script by the editor, while the workspace names the missing "a". The
    // byte \xff cannot occur in UTF-8, and the comma that ends "press=Igen," leaves an empty
    // button name.
    const Case cases[] = {
        {"dance",
         "no step is called \"dance\"; the steps are count, flag, say, press, open, pair, rest",
         "unknown step \"dance\"; the steps are count, flag, say, press, open, pair, rest"},
        {"count", "step \"count\" needs \"n\"", "step \"count\" needs \"n\""},
        {R"([{"do": "pair", "b": "y"}])", "step \"pair\" needs \"a\"", "step \"pair\" needs \"a\""},
        {"count=two", "\"n\" of step \"count\" takes a whole number from 0 to 99999999",
         "step \"count\": \"n\" takes a whole number"},
        {"count=-1", "\"n\" of step \"count\" takes a whole number from 0 to 99999999", "(taken)"},
        {R"([{"do": "count", "n": 100000000}])",
         "\"n\" of step \"count\" takes a whole number from 0 to 99999999", "(taken)"},
        {R"([{"do": "count", "n": "3"}])",
         "\"n\" of step \"count\" takes a whole number from 0 to 99999999",
         "step \"count\": \"n\" takes a whole number"},
        {"flag=yes", "\"on\" of step \"flag\" takes true or false",
         "step \"flag\": \"on\" takes true or false"},
        {R"([{"do": "say", "words": 12}])", "(taken)",
         "step \"say\": \"words\" takes a text in UTF-8"},
        {"say=\xff", "\"words\" of step \"say\" takes a text in UTF-8",
         "step \"say\": \"words\" takes a text in UTF-8"},
        {"open=", "\"file\" of step \"open\" takes a file name",
         "step \"open\": \"file\" takes a file name"},
        {"press=Igen,", "\"buttons\" of step \"press\" takes button names: OK, Igen, Nem, Mégsem",
         "step \"press\": \"buttons\" takes button names: OK, Igen, Nem, Mégsem"},
        {"rest=1", "step \"rest\" takes no value", "step \"rest\" takes no value"},
        {"pair", "step \"pair\" takes a, b, note; give it in a --script file",
         "step \"pair\" needs \"a\""},
        {"pair=1", "step \"pair\" takes a, b, note; give it in a --script file",
         "step \"pair\" takes several values; give it in a --script"},
        {R"([{"do": "rest", "long": true}])",
         "step \"rest\" has no parameter \"long\"; its parameters are none",
         "step \"rest\" has no parameter \"long\""},
        {R"({"do": "rest"})", "the script must be a JSON array of steps",
         "the script must be a JSON array of steps"},
        {R"([{"count": 1}])", "every step of the script is an object with \"do\": NAME",
         "every step of the script is an object with \"do\": NAME"},
    };
    for (const Case& c : cases) {
        const std::string given = c.given;
        // The brace counts as a script too, for the case whose script is an object instead of an
        // array. A case meant for the command line therefore must not start with either character.
        const bool script = given.starts_with('[') || given.starts_with('{');
        const auto refused = [&](const StepTable<Tally>& table) {
            return script ? scriptRefusal(table, given) : refusal(table, given);
        };
        EXPECT_EQ(refused(editorTable()), c.editor) << given;
        EXPECT_EQ(refused(workspaceTable()), c.workspace) << given;
    }
}

TEST(StepTable, ListingShowsTypesDefaultsAndWhatMayBeLeftOut) {
    std::vector<std::string> lines;
    // The heads are expected in the order of the rows. Brackets mark what may be left out, with
    // the default after "=" when there is one: "b" shows x, "note" shows none.
    for (const StepHead& step : editorTable().heads()) lines.push_back(stepUsage(step));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"count n:number", "flag [on:bool=true]", "say words:text",
                                        "press buttons:buttons", "open file:text",
                                        "pair a:number [b:text=x] [note:text]", "rest"}));
    EXPECT_EQ(typedName("0.5 mp"), "'0.5 mp'");
}

// Both commands' `--steps`, from the real process: every parameter of every
// step has a line under the step saying what it is.
TEST(StepTable, EveryParameterOfBothCommandsSaysWhatItIs) {
    using testing_support::Exec;
    const std::filesystem::path dir = testing_support::freshTestDir("melox_step_table_");
    // Group 2 holds all the parameters together, since a repeated group would keep only its last
    // repeat: for "  pair a:number [b:text=x]" it is " a:number [b:text=x]". Exactly two spaces
    // come before the name, so the deeper lines under a step do not match.
    const std::regex stepLine(R"(^  (\S+|'[^']+')((?: \[?\w+:\w+(?:=\S*)?\]?)*)$)");
    const std::regex param(R"((\w+):\w+)");
    for (const char* command : {"apply", "workspace"}) {
        const Exec r = testing_support::runCli(dir, std::string(command) + " --steps");
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream in(r.out);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        size_t params = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            std::smatch m;
            if (!std::regex_match(lines[i], m, stepLine)) continue;
            // The step's own lines: its summary, then a line per parameter.
            size_t next = i + 1;
            while (next < lines.size() && lines[next].starts_with("      ")) ++next;
            // A named copy, because the iterator below keeps pointing into the string it walks
            // through and must not outlive it.
            const std::string given = m[2];
            for (std::sregex_iterator it(given.begin(), given.end(), param), end; it != end; ++it) {
                ++params;
                const std::string want = "        " + (*it)[1].str() + ": ";
                // The search ends at the step's own last line, so a parameter of the same name
                // under another step does not count.
                const bool described =
                    std::any_of(lines.begin() + static_cast<long>(i) + 1,
                                lines.begin() + static_cast<long>(next), [&](const std::string& l) {
                                    return l.starts_with(want) && l.size() > want.size();
                                });
                EXPECT_TRUE(described) << command << ": " << lines[i] << ": " << (*it)[1];
            }
        }
        // Guards against an empty pass: if the pattern stopped matching the listing, no parameter
        // would be checked and the loop would report nothing.
        EXPECT_GT(params, std::string(command) == "apply" ? 50u : 8u) << command;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace melox
