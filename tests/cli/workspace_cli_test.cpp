// melox-cli workspace: a translation project loaded and edited as a real process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/step_table.h"
#include "commands/command_list.h"
#include "support/cli_process.h"

namespace {

namespace fs = std::filesystem;
using melox::testing_support::Exec;
using melox::testing_support::freshTestDir;
using melox::testing_support::q;
using melox::testing_support::readFile;
using melox::testing_support::runCli;
using melox::testing_support::writeFile;

// Loads as four lines, since the blank row between the cues counts: 1 is "Egy" with the times, 2
// "kettő" without any, 3 blank, 4 "Három". The checks with goto=4, goto=5 and lines.size() below
// rest on this.
const std::string kSource =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\nkettő\r\n\r\n2\r\n00:00:03,000 --> "
    "00:00:04,000\r\nHárom\r\n";
const std::string kTranslation = "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n";

// Gives each test a folder of its own with both files in it; the destructor removes it with
// whatever the run wrote there. Tests go through run(), then look at the status, the output and
// the files.
class WorkspaceCli : public ::testing::Test {
  protected:
    WorkspaceCli() : dir(freshTestDir("melox_workspace_cli_")) {
        source = dir / "eredeti.srt";
        translation = dir / "forditas.srt";
        writeFile(source, kSource);
        writeFile(translation, kTranslation);
    }
    ~WorkspaceCli() override { fs::remove_all(dir); }

    Exec run(const std::string& args) const { return runCli(dir, "workspace " + args); }
    std::string project() const { return q(source) + " " + q(translation); }
    // Returns the option that names the file. Each call overwrites the same script.json, so the
    // string from an earlier call would then run the later script; a test runs one before it
    // builds the next.
    std::string script(const std::string& json) {
        const fs::path file = dir / "script.json";
        writeFile(file, json);
        return "--script " + q(file);
    }
    static nlohmann::json parsed(const Exec& r) { return nlohmann::json::parse(r.out); }

    fs::path dir, source, translation;
};

TEST_F(WorkspaceCli, JsonShowsBothSidesAfterTheSteps) {
    const Exec r = run(project() + " --json " + script(R"([{"do": "side", "side": "translation"},
                                  {"do": "insert-after"},
                                  {"do": "set", "start": "00:00:03,000", "end": "00:00:04,000",
                                   "text": "Three"},
                                  {"do": "italic"},
                                  {"do": "break"},
                                  {"do": "copy"}])"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = parsed(r);
    EXPECT_EQ(j["source"]["mode"], "Time");
    EXPECT_EQ(j["source"]["path"], source.string());
    EXPECT_EQ(j["source"]["lines"].size(), 4u);
    EXPECT_EQ(j["source"]["lines"][1],
              (nlohmann::json{{"start", ""}, {"end", ""}, {"text", "kettő"}}));
    EXPECT_EQ(j["source"]["current"], 2) << "the translation brings the source along";
    EXPECT_EQ(j["translation"]["current"], 2);
    EXPECT_EQ(j["translation"]["lines"][1],
              (nlohmann::json{
                  {"start", "00:00:03,000"}, {"end", "00:00:04,000"}, {"text", "<i>Three</i>|"}}));
    EXPECT_EQ(j["clipboard"], "<i>Three</i>|");
    EXPECT_TRUE(j["messages"].empty());
    EXPECT_TRUE(j["filesWritten"].empty());
    EXPECT_EQ(readFile(translation), kTranslation) << "nothing is written without a save";
}

TEST_F(WorkspaceCli, EmptyTranslationIsSavedUnderTheGivenName) {
    const fs::path out = dir / "uj.srt";
    // The arguments are refused before a step runs, so the save at the end of the line leaves no
    // file.
    const Exec r =
        run(q(source) + " --empty --json side=translation goto=4 'set=x' save=" + q(out));
    EXPECT_EQ(r.status, 64) << "set takes several values and needs a script";
    EXPECT_FALSE(fs::exists(out));

    const Exec saved = run(q(source) + " --empty --json " +
                           script(R"([{"do": "side", "side": "translation"},
                                      {"do": "goto", "line": 4},
                                      {"do": "set", "text": "Three"},
                                      {"do": "save", "file": ")" +
                                  out.string() + R"("}])"));
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(readFile(out),
              "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n\r\n\r\n2\r\n"
              "00:00:03,000 --> 00:00:04,000\r\nThree\r\n");
    const auto j = parsed(saved);
    EXPECT_EQ(j["filesWritten"], nlohmann::json::array({out.string()}));
    EXPECT_EQ(j["translation"]["path"], "");
    EXPECT_EQ(j["messages"][0]["line1"], "A Feliratot elmentettem");
}

TEST_F(WorkspaceCli, TogetherDecidesWhetherTheSourcePullsTheTranslation) {
    writeFile(translation, kSource);
    const Exec on = run(project() + " --json goto=4");
    ASSERT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(parsed(on)["translation"]["current"], 4);
    const Exec off = run(project() + " --json sync=false goto=4");
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(parsed(off)["translation"]["current"], 1);
    EXPECT_EQ(parsed(off)["together"], false);
}

TEST_F(WorkspaceCli, SaveBothWritesEachSideInItsOwnFile) {
    const Exec r = run(project() + " side=translation find=one cut save-both");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(source),
              "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\nkettő\r\n\r\n2\r\n"
              "00:00:03,000 --> 00:00:04,000\r\nHárom\r\n");
    // "find" starts after the current line, so the only line is not found.
    EXPECT_NE(r.err.find("Nincs (több) ilyen:  one"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(translation), "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n");
}

// The steps are the workspace's entries of the command list, by the names
// scripts have always used, in the list's order, with the entries'
// parameters and summaries: a step that ran anything else, or an entry that
// no step reached, shows here.
TEST_F(WorkspaceCli, EveryStepIsAWorkspaceEntryByItsOldName) {
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::string>> listed;  // step line, summary
    for (const melox::CommandEntry& c : melox::commandList()) {
        if (c.scope != melox::CommandScope::Workspace) continue;
        // Each alias is a step of its own, with the parameters and summary of its entry.
        for (std::string_view name : c.aliases) {
            names.emplace_back(name);
            listed.emplace_back(melox::stepUsage({name, &c.params, c.summary}), c.summary);
        }
    }
    // A name that no step has makes the command print the ones it knows, which gives the test the
    // real list to compare.
    const Exec refused = run(project() + " dance");
    ASSERT_EQ(refused.status, 64);
    const std::string marker = "the steps are ";
    const size_t at = refused.err.find(marker);
    ASSERT_NE(at, std::string::npos) << refused.err;
    std::string known;
    for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
    // One character more than the list is compared: a further step after the last name would put a
    // comma where the line break is expected.
    EXPECT_EQ(refused.err.substr(at + marker.size(), known.size() + 1), known + "\n");

    const Exec steps = run("--steps");
    ASSERT_EQ(steps.status, 0) << steps.err;
    std::vector<std::string> lines;
    std::istringstream in(steps.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (const auto& [head, summary] : listed) {
        const auto it = std::find(lines.begin(), lines.end(), "  " + head);
        ASSERT_NE(it, lines.end()) << head;
        ASSERT_NE(it + 1, lines.end()) << head;
        // The summary is wrapped: its first line begins it.
        const std::string first = it[1].substr(it[1].find_first_not_of(' '));
        EXPECT_TRUE(summary.starts_with(first)) << head << ": " << first;
    }
}

struct Failing {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::string steps;  ///< after the project
    int status;
    const char* err;  ///< part of standard error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Failing; it makes a failed case show its name instead of raw bytes.
void PrintTo(const Failing& c, std::ostream* os) {
    *os << c.name;
}

class WorkspaceCliFails : public WorkspaceCli, public ::testing::WithParamInterface<Failing> {};

TEST_P(WorkspaceCliFails, StopsWithAClearErrorAndWritesNothingAfter) {
    const Failing& c = GetParam();
    // The steps added at the end would save both sides if the run went on past the failure.
    // ScriptAndSteps needs them as well, since its --script clashes only with steps given beside
    // it.
    const Exec r = run(project() + " " + c.steps + " side=translation 'find=One' save-both");
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(readFile(source), kSource);
    EXPECT_EQ(readFile(translation), kTranslation);
}

// Status 1 is a step that failed while running, 64 a command line refused beforehand. Lines count
// from 1 and the source has four, so 0 and 5 are the nearest numbers outside it.
INSTANTIATE_TEST_SUITE_P(
    Steps, WorkspaceCliFails,
    ::testing::Values(
        Failing{"LineOutOfRange", "goto=5", 1, "step 1 (goto): line 5 is not in the source"},
        Failing{"LineZero", "goto=0", 1, "line 0 is not in the source"},
        Failing{"UnknownStep", "jump=3", 64, "unknown step \"jump\""},
        Failing{"NotANumber", "goto=két", 64, "\"line\" takes a whole number"},
        Failing{"NotASide", "side=felső", 64, "step \"side\" takes source or translation"},
        Failing{"MissingValue", "find", 64, "step \"find\" needs \"term\""},
        Failing{"UnknownOption", "--fast", 64, "unknown option --fast"},
        Failing{"ScriptAndSteps", "--script x.json", 64, "either in --script"}),
    [](const auto& test) { return std::string(test.param.name); });

// With --json a run that stops shows the state after the last step that ran
// and every message up to the one that stopped it.
TEST_F(WorkspaceCli, AStoppedRunStillPrintsItsState) {
    struct Case {
        const char* name;
        std::string args;
        int status;
        const char* lastMessage;
    };
    const fs::path other = dir / "masik.srt";
    writeFile(other, "régi");
    // script() writes its file while this list is built. The second case uses no script, so the
    // first one's file is still there when its arguments are run again after the loop.
    const std::vector<Case> cases = {
        {"a refused box value",
         project() + " --json " + script(R"([{"do": "side", "side": "translation"},
                                              {"do": "set", "text": "Új"},
                                              {"do": "set", "start": "24:00:00,000"},
                                              {"do": "set", "text": "Soha"}])"),
         1, "Túl nagy időt ütött be!"},
        {"a question with no answer",
         q(source) + " --empty --json side=translation 'find=Egy' save=" + q(other), 5,
         "Már létezik a file!"},
    };
    for (const Case& c : cases) {
        const Exec r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
        ASSERT_FALSE(r.out.empty()) << c.name << "\n" << r.err;
        const auto j = parsed(r);
        EXPECT_EQ(j["source"]["lines"].size(), 4u) << c.name;
        ASSERT_FALSE(j["messages"].empty()) << c.name;
        EXPECT_EQ(j["messages"].back()["line1"], c.lastMessage) << c.name;
        EXPECT_TRUE(j["filesWritten"].empty()) << c.name;
    }
    // Step 2 set "Új" and stays in effect; step 3 is refused because the hour must be below 24, so
    // step 4 never puts "Soha" there.
    const auto refused = parsed(run(cases[0].args));
    EXPECT_EQ(refused["translation"]["lines"][0]["text"], "Új");
    EXPECT_EQ(readFile(translation), kTranslation);
    EXPECT_EQ(readFile(other), "régi");
}

// Without steps the run prints the project as it was loaded.
TEST_F(WorkspaceCli, WithoutStepsPrintsTheLoadedProject) {
    // No --json is given here, yet standard output is JSON. The translation keeps its one line and
    // is not filled up to the source's four.
    const Exec r = run(project());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = parsed(r);
    EXPECT_EQ(j["source"]["lines"].size(), 4u);
    EXPECT_EQ(j["translation"]["lines"].size(), 1u);
    EXPECT_EQ(j["translation"]["lines"][0]["text"], "One");
    EXPECT_TRUE(j["filesWritten"].empty());
}

TEST_F(WorkspaceCli, ARefusedBoxValueFailsItsStep) {
    // The refused value ends the run at step 1, so the save that follows does not run. Standard
    // error holds both the step's own message and the editor's words for the refusal.
    const Exec r = run(project() + " " +
                       script(R"([{"do": "set", "start": "24:00:00,000"}, {"do": "save"}])"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("step 1 (set): the start box refused \"24:00:00,000\""), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Az óra kisebb legyen mint 24!"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(source), kSource);
}

TEST_F(WorkspaceCli, SavingATranslationWithoutAFileNeedsAName) {
    const Exec r = run(q(source) + " --empty side=translation save");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the translation has no file"), std::string::npos) << r.err;

    // A name alone is not enough: the empty translation has the Time mode here, as its source
    // does, and the ending has to fit that mode.
    const Exec wrongKind = run(q(source) + " --empty side=translation save=" + q(dir / "x.sub"));
    EXPECT_EQ(wrongKind.status, 1);
    EXPECT_NE(wrongKind.err.find("a Time side is written as .srt"), std::string::npos)
        << wrongKind.err;
    EXPECT_FALSE(fs::exists(dir / "x.sub"));
}

TEST_F(WorkspaceCli, OverwritingAnotherFileIsAskedAbout) {
    const fs::path other = dir / "masik.srt";
    writeFile(other, "régi");
    // The three runs share one file, so the two that must leave it alone come first. No answer
    // ends with 5, Nem counts as a failed step and ends with 1, and Igen overwrites.
    const Exec unanswered = run(q(source) + " --empty side=translation save=" + q(other));
    EXPECT_EQ(unanswered.status, 5) << unanswered.err;
    EXPECT_EQ(readFile(other), "régi");

    const Exec no = run(q(source) + " --empty --answer Nem side=translation save=" + q(other));
    EXPECT_EQ(no.status, 1) << no.err;
    EXPECT_EQ(readFile(other), "régi");

    const Exec yes = run(q(source) + " --empty --answer Igen side=translation save=" + q(other));
    EXPECT_EQ(yes.status, 0) << yes.err;
    EXPECT_EQ(readFile(other).substr(0, 3), "1\r\n");
}

TEST_F(WorkspaceCli, ProjectsThatCannotBeLoaded) {
    // The status tells the failures apart: 64 for arguments that do not go together, 1 for a file
    // that holds nothing to tell its kind by, 2 for a file that is not there.
    const Exec same = run(q(source) + " " + q(source) + " check");
    EXPECT_EQ(same.status, 64);
    EXPECT_NE(same.err.find("Ezt a feliratot már betöltötte az \"Eredeti felirat\"-hoz!"),
              std::string::npos)
        << same.err;

    const Exec both = run(project() + " --empty check");
    EXPECT_EQ(both.status, 64);

    writeFile(dir / "ures.srt", "");
    const Exec empty = run(q(dir / "ures.srt") + " --empty check");
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("no subtitle kind"), std::string::npos) << empty.err;

    const Exec missing = run(q(dir / "nincs.srt") + " --empty check");
    EXPECT_EQ(missing.status, 2) << missing.err;
}

TEST_F(WorkspaceCli, AStoppedReadingRunsTheStepsAndSaysSo) {
    // "12a" stands after the blank row, where the next cue's number belongs, so reading stops
    // there and keeps the one line before it. The steps still run: the message about reading comes
    // first, the one from check second, and status 4 reports the stop although check found nothing
    // wrong.
    writeFile(translation, kTranslation + "\r\n12a\r\n");
    const Exec r = run(project() + " --json side=translation check");
    EXPECT_EQ(r.status, 4) << r.err;
    const auto j = parsed(r);
    EXPECT_EQ(j["translation"]["lines"].size(), 1u);
    EXPECT_EQ(j["messages"][0]["line1"], "Hiba a file-ban! Csak eddig tudtam betölteni a file-t!");
    EXPECT_EQ(j["messages"][1]["line1"], "Mindent rendben találtam!");
}

}  // namespace
