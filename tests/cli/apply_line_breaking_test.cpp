// melox-cli apply: "Agresszív sortörés" as a real process on a small file.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/cli_process.h"

namespace {

namespace fs = std::filesystem;
using melox::testing_support::Exec;
using melox::testing_support::q;
using melox::testing_support::readFile;
using melox::testing_support::runCli;
using melox::testing_support::writeFile;

// Runs the apply command with the line breaking step as a child process on a small subtitle file
// in a fresh temporary directory, then compares the JSON report and the written file with expected
// values. The tests share one four-subtitle input, built at namespace scope, in which each
// subtitle calls for a different treatment at a limit of 30. Each run starts again from the file
// on disk, so nothing carries over between runs unless a file was written, and the undo test has
// to repeat the command before undoing it. The last test shows that a frame-based document is
// refused with nothing changed.
class ApplyLineBreakingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name is part of the path, so tests of this fixture running at the same time do
        // not delete each other's files.
        dir = fs::temp_directory_path() /
              ("melox_apply_line_breaking_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that died before TearDown may have left behind; otherwise an old
        // out.srt could be compared in place of a new one.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file(const std::string& name, const std::string& bytes) const {
        const fs::path p = dir / name;
        writeFile(p, bytes);
        return p;
    }

    // A failed exit status is recorded but does not stop the test: ASSERT macros cannot be used in
    // a function that returns a value. Parsing is told not to throw, so unreadable output comes
    // back as a discarded value, which callers test with is_discarded().
    nlohmann::json json(const std::string& args) const {
        const Exec r = runCli(dir, "apply " + args);
        EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
        return nlohmann::json::parse(r.out, nullptr, false);
    }

    fs::path dir;
};

// These constants must stay above kInput. Namespace-scope strings in one source file are
// initialized from top to bottom, and kInput is concatenated from them at startup.
const std::string a16 = std::string(16, 'a');
const std::string b16 = std::string(16, 'b');
const std::string b28 = std::string(28, 'b');
const std::string c28 = std::string(28, 'c');
// Longer than both limits used here, 30 and 37, and without a space or comma inside, so it offers
// no place to break.
const std::string x40 = std::string(40, 'x');

// Four subtitles, each taken a different way with a limit of 30: three short
// rows joined, a row of 34 broken after its comma (it fits 37), a long
// second row split off into a subtitle of its own, and a line of 0.4 s that
// cannot be split.
const std::string kInput =
    "1\r\n00:00:01,000 --> 00:00:04,000\r\nIgen.\r\nNem.\r\nTalan.\r\n\r\n"
    "2\r\n00:00:05,000 --> 00:00:09,000\r\n" +
    a16 + ", " + b16 +
    "\r\n\r\n"
    "3\r\n00:00:10,000 --> 00:00:12,000\r\nRendben.\r\n" +
    b28 + " " + c28 +
    "\r\n\r\n"
    "4\r\n00:00:13,000 --> 00:00:13,400\r\n" +
    x40 + "\r\ny";

TEST_F(ApplyLineBreakingTest, LimitOfThirtyWrittenToTheFile) {
    const fs::path in = file("film.srt", kInput);
    const fs::path out = dir / "out.srt";
    // The result goes to out.srt, which leaves film.srt as it was for the two later runs in this
    // test. The step name is quoted because it contains a space.
    const auto j = json(q(in) + " --json --letter-limit 30 -o " + q(out) + " 'Agresszív sortörés'");
    ASSERT_FALSE(j.is_discarded());

    // 8 of 66 characters would last 0.24 s: the first part gets half a second.
    EXPECT_EQ(readFile(out),
              "1\r\n00:00:01,000 --> 00:00:04,000\r\nIgen. Nem. Talan.\r\n\r\n"
              "2\r\n00:00:05,000 --> 00:00:09,000\r\n" +
                  a16 + ",\r\n" + b16 +
                  "\r\n\r\n"
                  "3\r\n00:00:10,000 --> 00:00:10,500\r\nRendben.\r\n\r\n"
                  "4\r\n00:00:10,500 --> 00:00:12,000\r\n" +
                  b28 + "\r\n" + c28 +
                  "\r\n\r\n"
                  "5\r\n00:00:13,000 --> 00:00:13,400\r\n" +
                  x40 + "\r\ny");

    const nlohmann::json list = {"",
                                 "Javítás jellege: 3 soros",
                                 "Melyik sorban volt: 1",
                                 "Miből:",
                                 "Igen.|Nem.|Talan.",
                                 "Mire:",
                                 "Igen. Nem. Talan.",
                                 "",
                                 "Javítás jellege: 1 soros",
                                 "Melyik sorban volt: 2",
                                 "Miből:",
                                 a16 + ", " + b16,
                                 "Mire:",
                                 a16 + ",|" + b16,
                                 "",
                                 "Javítás jellege: 2 soros",
                                 "Melyik sorban volt: 3",
                                 "Miből:",
                                 "00:00:10,000-->00:00:12,000",
                                 "Rendben.|" + b28 + " " + c28,
                                 "Mire:",
                                 "00:00:10,000-->00:00:10,500",
                                 "Rendben.",
                                 "00:00:10,500-->00:00:12,000",
                                 b28 + "|" + c28,
                                 "",
                                 "Melyik sorban volt: 5",
                                 "A kezdési idő és a befejezési idő különbsége kisebb mint 0.5 mp!",
                                 "Emiatt nem tudtam szétszedni a sort!",
                                 "00:00:13,000-->00:00:13,400",
                                 x40 + "|y"};
    EXPECT_EQ(j["changeList"], list);
    // The three counts cover the three changed subtitles, grouped by how many rows they had
    // before. The one that could not be split is left out of them and reported in the last
    // sentence.
    EXPECT_EQ(j["notices"], nlohmann::json::array({"Ennyi sort módosítottam: \nEgysoros: 1\n"
                                                   "Kétsoros: 1\nHáromsoros: 1\n"
                                                   "További információ a Lista gomb alatt!\n"
                                                   "De volt 1 db nem törhető sor!"}));
    // Four subtitles read plus one gained by the split.
    EXPECT_EQ(j["lines"].size(), 5u);
    EXPECT_EQ(j["current"], 1);

    // The short name runs the same command; the default limit of 37 leaves
    // the row of 34 alone.
    const auto alias = json(q(in) + " --json --letter-limit 30 agressziv");
    // The whole list must match, so the alias has to produce the same wording and numbering as the
    // long name, not just the same text.
    EXPECT_EQ(alias["changeList"], list);
    EXPECT_EQ(alias["lines"], j["lines"]);
    const auto at37 = json(q(in) + " --json agressziv");
    // Index 1 is still the second subtitle, as joining the rows of the first one adds no line.
    EXPECT_EQ(at37["lines"][1]["text"], a16 + ", " + b16);
}

// The changes are undone one step at a time; all of them give the file back.
TEST_F(ApplyLineBreakingTest, UndoneStepByStep) {
    const fs::path in = file("film.srt", kInput);
    const auto done = json(q(in) + " --json --letter-limit 30 agressziv");
    ASSERT_FALSE(done.is_discarded());
    EXPECT_EQ(done["modified"], true);
    // The number of undo steps is taken from the report and not fixed here, so the test holds
    // however the command groups its changes.
    const int steps = done["undoCount"];
    // Fatal, because with zero steps the loop below would add no undo and the second run would not
    // exercise undoing at all.
    ASSERT_GT(steps, 0);

    std::string undoAll = " ";
    // With two steps the command line ends in "agressziv  undo undo"; the doubled space merely
    // separates arguments.
    for (int k = 0; k < steps; ++k) undoAll += " undo";
    const auto undone = json(q(in) + " --json --letter-limit 30 agressziv" + undoAll);
    // The baseline comes from the same program, with a step that alters no line, so both sides
    // have gone through the same reading and the same JSON output.
    const auto untouched = json(q(in) + " --json --letter-limit 30 goto=1");
    EXPECT_EQ(undone["lines"], untouched["lines"]);
    EXPECT_EQ(undone["undoCount"], 0);
}

TEST_F(ApplyLineBreakingTest, FrameDocumentsAreRefused) {
    // The text is 82 characters long and has a comma to break after, so its staying whole comes
    // from the refusal and not from a lack of break points.
    const std::string text = "{100}{200}" + x40 + ", " + x40;
    const fs::path sub = file("film.sub", text);
    const Exec r = runCli(dir, "apply " + q(sub) + " --json 'Agresszív sortörés'");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // A refusal is not a failed run: the exit status is 0, the JSON is still printed, and the
    // reason appears on standard error.
    EXPECT_NE(r.err.find("aggressive line breaking works in Time mode only"), std::string::npos)
        << r.err;
    ASSERT_EQ(j["lines"].size(), 1u);
    EXPECT_EQ(j["lines"][0]["text"], x40 + ", " + x40);
    // The refused step must leave no trace in the report: no undo step, no modified flag, no
    // notice and no list entry.
    EXPECT_EQ(j["undoCount"], 0);
    EXPECT_EQ(j["modified"], false);
    EXPECT_EQ(j["notices"], nlohmann::json::array());
    EXPECT_EQ(j["changeList"], nlohmann::json::array());
}

}  // namespace
