// melox-cli's help, step lists and manual page, run as the real process.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/steps.h"
#include "support/cli_process.h"

namespace {

namespace fs = std::filesystem;
using melox::testing_support::Exec;
using melox::testing_support::freshTestDir;
using melox::testing_support::runCli;

// Checks the help texts, the step lists and the manual page of the real process, partly against
// the step table that is linked into the test. Help that was asked for must arrive on standard
// output with status 0 and nothing on standard error; wrong usage must do the reverse with status
// 64. The list tests split the output with linesOf() and look up each step with summaryUnder(),
// which tells a step without a summary from one that is not listed. The fixture makes a fresh
// folder for each test and removes it afterwards.
class CliHelp : public ::testing::Test {
  protected:
    CliHelp() : dir(freshTestDir("melox_cli_help_")) {}
    ~CliHelp() override { fs::remove_all(dir); }
    Exec run(const std::string& args) const { return runCli(dir, args); }

    fs::path dir;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The summary `--steps` prints under the step whose line begins with `head`,
/// or "(missing)" when no such step is listed.
std::string summaryUnder(const std::vector<std::string>& lines, const std::string& head) {
    // The summary is on the row after the step, so the last row cannot be a match. The step's row
    // must equal head or go on with a space, which keeps a name from matching a longer one that
    // starts the same. A next row without the six-space indent gives an empty string, not
    // "(missing)".
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == head || lines[i].starts_with(head + ' '))
            return lines[i + 1].starts_with("      ") ? lines[i + 1].substr(6) : "";
    return "(missing)";
}

TEST_F(CliHelp, AskedForHelpEveryCommandAnswersOnStandardOutput) {
    struct Case {
        const char* args;
        const char* says;
    };
    // The row with in.srt shows that --help wins even after other arguments; no such file is
    // created here.
    const Case cases[] = {
        {"--help", "usage: melox-cli dump FILE"},
        {"-h", "melox-cli workspace SOURCE (TRANSLATION | --empty)"},
        {"--version", "melox-cli 0."},
        {"dump --help", "--remove-leading-breaks"},
        {"formats --help", "usage: melox-cli formats"},
        {"convert --help", "--format NAME"},
        {"apply --help", "--answer BUTTON"},
        {"apply in.srt --json --help", "usage: melox-cli apply IN"},
        {"workspace --help", "--empty"},
        {"apply --steps", "delete-range from:number to:number"},
        {"workspace --steps", "set [start:text] [end:text] [text:text]"},
        {"--man", ".SH \"APPLY STEPS\""},
    };
    for (const Case& c : cases) {
        const Exec r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.err;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_EQ(r.err, "") << c.args;
    }
}

TEST_F(CliHelp, WrongUsageStillFailsWithTheUsage) {
    struct Case {
        const char* args;
        const char* says;
    };
    // dump takes no steps, so --steps after it is wrong usage, unlike after apply or workspace.
    const Case cases[] = {
        {"", "usage: melox-cli dump FILE"},
        {"dance", "no command is called \"dance\""},
        {"dump", "usage: melox-cli dump FILE"},
        {"apply", "usage: melox-cli apply IN"},
        {"workspace a.srt", "usage: melox-cli workspace SOURCE"},
        {"dump --steps", "usage: melox-cli dump FILE"},
    };
    for (const Case& c : cases) {
        const Exec r = run(c.args);
        // 64 is EX_USAGE in sysexits.h. Standard output stays empty so that a script reading it
        // never takes the usage text for a result.
        EXPECT_EQ(r.status, 64) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

// Every row of the step table is listed with its parameters and a summary,
// so a step added without one shows here.
TEST_F(CliHelp, ApplyStepsListEveryStepOfTheTable) {
    const Exec r = run("apply --steps");
    ASSERT_EQ(r.status, 0);
    const auto lines = linesOf(r.out);
    for (const melox::StepDef& def : melox::stepTable()) {
        const std::string name(def.name);
        // Rebuilds the row as the tool should print it: two spaces, then the name, in single
        // quotes if it holds a space.
        std::string head = "  " + (name.find(' ') == std::string::npos ? name : "'" + name + "'");
        for (const melox::ParamDef& p : def.params) {
            const char* type = p.type == melox::ParamType::Number    ? "number"
                               : p.type == melox::ParamType::Bool    ? "bool"
                               : p.type == melox::ParamType::Buttons ? "buttons"
                                                                     : "text";
            std::string param = std::string(p.name) + ':' + type;
            // A fallback makes the parameter optional. For a number n with the fallback 5 the row
            // shows [n:number=5]; a fallback that is an empty string shows as "", while a null one
            // leaves the brackets off.
            if (p.fallback) param = '[' + param + '=' + (*p.fallback ? p.fallback : "\"\"") + ']';
            head += ' ' + param;
        }
        EXPECT_FALSE(def.summary.empty()) << name;
        EXPECT_FALSE(summaryUnder(lines, head).empty()) << head;
        // Needed beside the check above, since "(missing)" is not empty and would pass it.
        EXPECT_NE(summaryUnder(lines, head), "(missing)") << head;
    }
}

// The workspace lists the same steps its refusal of an unknown one names.
TEST_F(CliHelp, WorkspaceStepsListEveryStepItKnows) {
    // Neither file is created, so the unknown step has to be refused as wrong usage before a
    // missing file can matter.
    const Exec refused = run("workspace a.srt b.srt dance");
    ASSERT_EQ(refused.status, 64);
    const std::string marker = "the steps are ";
    const size_t at = refused.err.find(marker);
    ASSERT_NE(at, std::string::npos) << refused.err;
    // Takes the rest of the row after the marker. If no line end follows, the length comes out
    // huge and substr() cuts it at the end of the text.
    const std::string list =
        refused.err.substr(at + marker.size(), refused.err.find('\n', at) - at - marker.size());
    const Exec r = run("workspace --steps");
    ASSERT_EQ(r.status, 0);
    const auto lines = linesOf(r.out);
    size_t count = 0;
    std::istringstream names(list);
    for (std::string name; std::getline(names, name, ',');) {
        // The names are split at the commas alone, so from "a, b" the second arrives as " b" and
        // loses its space here.
        if (name.starts_with(' ')) name.erase(0, 1);
        ++count;
        const std::string summary = summaryUnder(lines, "  " + name);
        EXPECT_NE(summary, "(missing)") << name;
        EXPECT_FALSE(summary.empty()) << name;
    }
    // Changes with the number of workspace steps, as does the count in ManualPageHasEveryStep.
    EXPECT_EQ(count, 19u);
}

// The manual page has an entry for every step of both commands.
TEST_F(CliHelp, ManualPageHasEveryStep) {
    const Exec r = run("--man");
    ASSERT_EQ(r.status, 0);
    const auto lines = linesOf(r.out);
    // Counts the .TP entries of one section. Each .SH row switches counting on or off, so entries
    // under other headings are left out.
    auto entriesIn = [&](const std::string& section) {
        size_t entries = 0;
        bool inside = false;
        for (const std::string& line : lines) {
            if (line.starts_with(".SH")) inside = line == ".SH \"" + section + "\"";
            if (inside && line == ".TP") ++entries;
        }
        return entries;
    };
    EXPECT_EQ(entriesIn("APPLY STEPS"), melox::stepTable().size());
    EXPECT_EQ(entriesIn("WORKSPACE STEPS"), 19u);
    // Nothing but ASCII: every other letter is named by its code point.
    for (const std::string& line : lines)
        for (const char c : line) ASSERT_GE(static_cast<signed char>(c), 0) << line;
    EXPECT_NE(r.out.find("\\fBgoto line:number\\fR"), std::string::npos);
    // U+00D6 is Ö, which groff writes as \[u00D6], and \- is its escape for a minus sign.
    EXPECT_NE(r.out.find("\\fB\\[u00D6]V\\-\\fR"), std::string::npos) << "the step \"ÖV-\"";
}

}  // namespace
