// melox-cli given arguments no run can use: empty names, folders, pipes
// without a writer, huge values and bytes that are not UTF-8. None of them may
// crash the tool or hang it; the ones that name nothing are usage errors.
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "cli/steps.h"
#include "support/cli_process.h"
#include "support/paths.h"

namespace melox {
namespace {

using namespace testing_support;

/// What a tool that neither crashed nor hung may exit with.
const std::set<int> kKnownStatuses = {0, 1, 2, 4, 5, 64};

class BadArgumentsTest : public CliFolderTest {
  protected:
    BadArgumentsTest() : CliFolderTest("melox_bad_args_") {}

    void SetUp() override {
        CliFolderTest::SetUp();
        writeFile(dir / "a.srt", srt({{"00:00:01,000", "00:00:02,000", "Hello"},
                                      {"00:00:03,000", "00:00:04,000", "World"}}));
        std::filesystem::create_directory(dir / "folder");
        ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    }

    /// The run in `dir` (relative names land there), stopped after 20 s so
    /// that a hang fails the test instead of stalling it. Status -1: killed
    /// by a signal (an abort) or by the time limit.
    Exec run(const std::string& args, const std::string& stdinText = {}) {
        const std::string input = stdinText.empty() ? "</dev/null" : "<" + q(dir / "stdin.txt");
        if (!stdinText.empty()) writeFile(dir / "stdin.txt", stdinText);
        const std::string cmd = "cd " + q(dir) + " && timeout -s KILL 20 " + MELOX_CLI + " " +
                                args + " " + input + " 2>" + q(dir / "stderr.txt");
        Exec r = runShell(cmd, dir / "stderr.txt");
        // timeout's own 137 for the KILL counts as a hang.
        if (r.status == 137) r.status = -1;
        return r;
    }

    /// The bad values every option and parameter is tried with, each quoted for the shell.
    struct BadValue {
        std::string label;
        std::string shell;  ///< as given on the command line
        std::string raw;    ///< the bytes themselves, for a script
    };
    std::vector<BadValue> badValues() const {
        const std::string huge(100'000, '7');  // below the 128 KiB a single argument may have
        return {{"empty", "''", ""},
                {"folder", q(dir / "folder"), (dir / "folder").string()},
                {"pipe", q(dir / "pipe"), (dir / "pipe").string()},
                {"huge", huge, huge},
                {"not UTF-8", "\"$(printf '\\377\\376\\303')\"", "\xff\xfe\xc3"}};
    }

    /// A run that did not crash, hang or exit with a status the tool does
    /// not give, and that said why when it did not succeed.
    static void expectHandled(const Exec& r, const std::string& what) {
        ASSERT_NE(r.status, -1) << what << ": crashed or hung\n" << r.err;
        EXPECT_TRUE(kKnownStatuses.count(r.status)) << what << ": exit " << r.status << '\n'
                                                    << r.err;
        if (r.status != 0) {
            EXPECT_NE(r.err.find("melox-cli: "), std::string::npos) << what << ": no message";
        }
    }
};

// The arguments that aborted the tool or named nothing.
TEST_F(BadArgumentsTest, ArgumentsThatNameNothingAreUsageErrors) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"workspace '' a.srt goto=1", "the source needs a file name"},
        {"workspace a.srt '' goto=1", "the translation needs a file name"},
        {"workspace a.srt --empty save=", "\"file\" takes a file name"},
        {"workspace a.srt --empty save-both=", "\"file\" takes a file name"},
        {"workspace a.srt --empty --script folder", "not a regular file"},
        {"workspace a.srt --empty --script pipe", "not a regular file"},
        {"workspace a.srt --empty --script ''", "--script needs a file name"},
        {"apply '' goto=1", "the input needs a file name"},
        {"apply a.srt -o '' goto=1", "-o needs a file name"},
        {"apply a.srt --script folder", "not a regular file"},
        {"apply a.srt --script pipe", "not a regular file"},
        {"apply a.srt second=", "\"file\" of step \"second\" takes a file name"},
        {"apply a.srt second-save=", "\"file\" of step \"second-save\" takes a file name"},
        {"apply a.srt avi-fps=", "\"file\" of step \"avi-fps\" takes a file name"},
        {"apply a.srt \"text=$(printf '\\377')\"", "takes a text in UTF-8"},
        {"workspace a.srt --empty \"find=$(printf '\\377')\"", "takes a text in UTF-8"},
    };
    for (const Case& c : cases) {
        const Exec r = run(c.args);
        EXPECT_EQ(r.status, 64) << c.args << '\n' << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << '\n' << r.err;
    }
    // Nothing was written in place of a name the run did not have.
    EXPECT_EQ(readFile(dir / "a.srt"), srt({{"00:00:01,000", "00:00:02,000", "Hello"},
                                            {"00:00:03,000", "00:00:04,000", "World"}}));
}

TEST_F(BadArgumentsTest, AScriptComesFromStandardInputWithADash) {
    const Exec r = run("apply a.srt --json --script -", R"([{"do": "goto", "line": 2}])");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["current"], 2);
}

// Every parameter of every `apply` step, from the step table itself so that
// a new step is tried as soon as it exists: on the command line where the
// step takes one value, and in a script.
TEST_F(BadArgumentsTest, EveryApplyStepParameterTakesBadValuesWithoutCrashing) {
    const auto usable = [](const ParamDef& p) -> std::string {
        switch (p.type) {
            case ParamType::Number:
                return "1";
            case ParamType::Bool:
                return "true";
            case ParamType::Buttons:
                return "OK";
            case ParamType::String:
                break;
        }
        return "x";
    };
    size_t tried = 0;
    for (const StepDef& def : stepTable()) {
        for (size_t i = 0; i < def.params.size(); ++i) {
            const ParamDef& p = def.params[i];
            for (const BadValue& v : badValues()) {
                const std::string what =
                    std::string(def.name) + " " + std::string(p.name) + " = " + v.label;
                if (def.params.size() == 1) {
                    const Exec r =
                        run("apply a.srt --json '" + std::string(def.name) + "='" + v.shell);
                    expectHandled(r, what + " (command line)");
                    ++tried;
                    // Bytes that are not UTF-8 are never taken as a text.
                    if (v.label == "not UTF-8") {
                        EXPECT_EQ(r.status, 64) << what;
                    }
                    if (v.label == "empty" && p.file) {
                        EXPECT_EQ(r.status, 64) << what;
                    }
                }
                std::string script = "[{\"do\": " + nlohmann::json(def.name).dump();
                for (size_t k = 0; k < def.params.size(); ++k) {
                    const ParamDef& other = def.params[k];
                    nlohmann::json value;
                    if (k != i)
                        value = other.type == ParamType::String   ? nlohmann::json(usable(other))
                                : other.type == ParamType::Number ? nlohmann::json(1)
                                : other.type == ParamType::Bool   ? nlohmann::json(true)
                                                                  : nlohmann::json("OK");
                    // The bad bytes go into the script as they are.
                    const std::string text = k == i ? "\"" + v.raw + "\"" : value.dump();
                    script += ", " + nlohmann::json(other.name).dump() + ": " + text;
                }
                script += "}]";
                writeFile(dir / "s.json", script);
                const Exec r = run("apply a.srt --json --script s.json");
                expectHandled(r, what + " (script)");
                ++tried;
                if (v.label == "empty" && p.file) {
                    EXPECT_EQ(r.status, 64) << what;
                }
            }
            // The document the steps ran on is never touched by a refusal.
            ASSERT_TRUE(std::filesystem::exists(dir / "a.srt"));
        }
    }
    EXPECT_GT(tried, 100u);
}

// The workspace's steps as `--steps` lists them, so the table cannot drift
// from what the tool runs.
TEST_F(BadArgumentsTest, EveryWorkspaceStepParameterTakesBadValuesWithoutCrashing) {
    const Exec listed = run("workspace --steps");
    ASSERT_EQ(listed.status, 0);
    const std::regex stepLine(R"(^  (\S+)((?: \[?\w+:\w+(?:=\S*)?\]?)*)$)");
    const std::regex param(R"((\w+):(\w+))");
    std::istringstream lines(listed.out);
    std::string line;
    size_t steps = 0;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, stepLine)) continue;
        ++steps;
        const std::string name = m[1];
        const std::string params = m[2];
        std::vector<std::pair<std::string, std::string>> found;
        for (std::sregex_iterator it(params.begin(), params.end(), param), end; it != end; ++it)
            found.emplace_back((*it)[1], (*it)[2]);
        for (const auto& [pname, type] : found) {
            for (const BadValue& v : badValues()) {
                const std::string what = name + " " + pname + " = " + v.label;
                if (found.size() == 1) {
                    const Exec r = run("workspace a.srt --empty --json '" + name + "='" + v.shell);
                    expectHandled(r, what + " (command line)");
                    if (v.label == "not UTF-8" && type == "text") {
                        EXPECT_EQ(r.status, 64) << what;
                    }
                    if (v.label == "empty" && pname == "file") {
                        EXPECT_EQ(r.status, 64) << what;
                    }
                }
                writeFile(dir / "s.json",
                          "[{\"do\": \"" + name + "\", \"" + pname + "\": \"" + v.raw + "\"}]");
                expectHandled(run("workspace a.srt --empty --json --script s.json"),
                              what + " (script)");
            }
        }
    }
    EXPECT_GT(steps, 10u);
}

// The options of every command, each with every bad value.
TEST_F(BadArgumentsTest, EveryOptionTakesBadValuesWithoutCrashing) {
    const char* forms[] = {
        "apply a.srt -o %",
        "apply a.srt --letter-limit %",
        "apply a.srt --fps %",
        "apply a.srt --answer %",
        "apply a.srt --script %",
        "apply % goto=1",
        "workspace a.srt --empty --answer %",
        "workspace a.srt --empty --script %",
        "workspace % --empty goto=1",
        "workspace a.srt % goto=1",
        "dump %",
        "dump a.srt --letter-limit %",
        "convert % -o out.srt",
        "convert a.srt -o %",
        "convert a.srt -o out.sub --fps %",
        "convert a.srt -o out.srt --format %",
    };
    for (const char* form : forms) {
        for (const BadValue& v : badValues()) {
            std::string args = form;
            args.replace(args.find('%'), 1, v.shell);
            const Exec r = run(args);
            expectHandled(r, args.substr(0, 80) + " [" + v.label + "]");
            if (v.label == "empty" && std::string(form).find("--script") != std::string::npos) {
                EXPECT_EQ(r.status, 64) << form;
            }
        }
    }
}

}  // namespace
}  // namespace melox
