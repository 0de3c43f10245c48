// melox-cli apply: the clean-up commands by their button captions, as a real
// process on a small file.
#include <gtest/gtest.h>

#include "support/cli_process.h"

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using melox::testing_support::Cue;
using melox::testing_support::Exec;
using melox::testing_support::q;
using melox::testing_support::readFile;
using melox::testing_support::runCli;
using melox::testing_support::srt;
using melox::testing_support::writeFile;

// Runs the clean-up commands through the real process on a nine-cue file and compares the JSON
// report with expected lines, change list and notices. cues() supplies both the file that SetUp
// writes and the baseline for the comparison, so a case lists only the lines that should differ.
// json() runs the steps and parses the report, while entry() and found() build the Hungarian texts
// expected in it. The first test takes each command alone; the second chains commands, undoes
// deletions and checks the saved file.
const std::string kForty = std::string(19, 'a') + " " + std::string(20, 'b');

// One line for each command to find something on; lines 4 and 9 are empty.
std::vector<Cue> cues() {
    // Entry i becomes line i + 1, and the case table relies on these positions. A changed or moved
    // text needs the matching line numbers, times and counts there changed too.
    const char* texts[] = {kForty.c_str(), "Gyere|ide!", "-Igen.",    "", "l'm here",
                           "Igen.Nem",     "Mi ?",       "ÁLLJ MEG!", ""};
    std::vector<Cue> c;
    for (int i = 0; i < 9; ++i) {
        char start[16];
        char end[16];
        std::snprintf(start, sizeof start, "00:00:%02d,000", 2 * i + 1);
        std::snprintf(end, sizeof end, "00:00:%02d,000", 2 * i + 2);
        c.push_back({start, end, texts[i]});
    }
    return c;
}

// The folder name includes the test's name, so tests of this fixture do not share files even when
// they run in parallel.
class ApplyCleanupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("melox_apply_cleanup_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "film.srt";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a process reads the file.
        std::ofstream(file, std::ios::binary) << srt(cues());
    }
    void TearDown() override { fs::remove_all(dir); }

    Exec run(const std::string& args) const { return runCli(dir, "apply " + args); }

    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    // Parsing without exceptions yields a discarded value on bad output, which the caller can
    // test.
    nlohmann::json json(const std::string& steps) const {
        const Exec r = run(q(file) + " --json " + steps);
        EXPECT_EQ(r.status, 0) << steps << "\n" << r.err;
        return nlohmann::json::parse(r.out, nullptr, false);
    }

    fs::path dir, file;
};

using Strings = std::vector<std::string>;

// One change takes four strings in the list, the first of them empty. The label before the new
// text is a parameter because the "F" command spaces it differently.
Strings entry(int line, const std::string& before, const std::string& after,
              const std::string& mire = "Mire:   ") {
    return {"", "Melyik sorban volt: " + std::to_string(line), "Miből: " + before, mire + after};
}

std::string found(int n) {
    return "Ennyit találtam: " + std::to_string(n) +
           "\nTovábbi információt a \"Lista\" gomb alatt találsz!";
}

TEST_F(ApplyCleanupTest, EachCommandByItsCaption) {
    // Most commands keep the nine lines, so that is the default; only the case that deletes lines
    // overrides it.
    struct Case {
        std::string step;
        std::vector<std::pair<int, std::string>> changed;  ///< 1-based line and its new text
        Strings changeList;
        Strings notices;
        size_t lines = 9;
    };
    // The break replaces the space between the two words, leaving rows of 19 and 20 characters.
    const std::string halved = std::string(19, 'a') + "|" + std::string(20, 'b');
    const Case cases[] = {
        {"F", {{1, halved}}, entry(1, kForty, halved, "Mire  : "), {found(1)}},
        {"öh", {{2, "Gyere ide!"}}, entry(2, "Gyere|ide!", "Gyere ide!"), {found(1)}},
        {"1*-",
         {{3, "Igen."}},
         [] {
             // This command works in two passes, "-Igen." to "- Igen." and then to "Igen.". One
             // changed line therefore gives two list entries and a count of 2.
             Strings l = entry(3, "-Igen.", "- Igen.");
             for (auto& s : entry(3, "- Igen.", "Igen.")) l.push_back(s);
             return l;
         }(),
         {found(2)}},
        {"_l", {{5, "I'm here"}}, entry(5, "l'm here", "I'm here"), {found(1)}},
        {".,u", {{6, "Igen. Nem"}}, entry(6, "Igen.Nem", "Igen. Nem"), {found(1)}},
        {"_.?!", {{7, "Mi?"}}, entry(7, "Mi ?", "Mi?"), {found(1)}},
        // The second empty line was line 9, line 8 when its turn came.
        {"ŰST",
         {{4, "l'm here"}},
         {"", "Sor száma: 4      Érték: 00:00:07,000-->00:00:08,000", "Üres sor miatt: sor törlése",
          "", "Sor száma: 8      Érték: 00:00:17,000-->00:00:18,000",
          "Üres sor miatt: sor törlése"},
         {"Ennyi üres sort töröltem: 2"},
         7},
        {"Ékez.", {{8, "ALLJ MEG!"}}, {}, {"Kész!"}},
        {"Kisb.",
         {{2, "gyere|ide!"}, {3, "-igen."}, {6, "igen.nem"}, {7, "mi ?"}, {8, "állj meg!"}},
         {},
         {"Kész!"}},
    };
    const std::vector<Cue> input = cues();
    for (const Case& c : cases) {
        // The single quotes keep a caption such as "1*-" or "_.?!" one literal argument, free of
        // shell expansion.
        const auto j = json("'" + c.step + "'");
        ASSERT_FALSE(j.is_discarded()) << c.step;
        ASSERT_EQ(j["lines"].size(), c.lines) << c.step;
        // Lines can be matched by index only while none was deleted. In that case the untouched
        // lines are compared too, so a command that alters a wrong line fails.
        if (c.lines == input.size()) {
            for (size_t i = 0; i < input.size(); ++i) {
                std::string expected = input[i].text;
                for (const auto& [line, text] : c.changed)
                    if (static_cast<size_t>(line) == i + 1) expected = text;
                EXPECT_EQ(j["lines"][i]["text"], expected) << c.step << " line " << i + 1;
            }
        } else {
            for (const auto& [line, text] : c.changed)
                EXPECT_EQ(j["lines"][line - 1]["text"], text) << c.step;
        }
        // An empty list converts to an empty JSON array, so commands that record no changes must
        // report [] and not null.
        EXPECT_EQ(j["changeList"], nlohmann::json(c.changeList)) << c.step;
        EXPECT_EQ(j["notices"], nlohmann::json(c.notices)) << c.step;
        EXPECT_EQ(j["modified"], true) << c.step;
        EXPECT_EQ(j["current"], 1) << c.step;
    }
}

TEST_F(ApplyCleanupTest, ChainsUndoAndTheWrittenFile) {
    // The empty last line is current: afterwards the new last line is.
    auto j = json("goto=9 ŰST");
    // Nine lines less two deleted leaves 7, so the current line moves back to the new end.
    EXPECT_EQ(j["current"], 7);
    // Each deleted line is an undo step of its own.
    EXPECT_EQ(j["undoCount"], 2);

    // "Ékez." leaves the list the sweep before it filled.
    j = json("ŰST Ékez.");
    // Two deletions at three strings each make six. The list keeps them while the notices gather
    // one text from each command.
    EXPECT_EQ(j["changeList"].size(), 6u);
    EXPECT_EQ(j["notices"], nlohmann::json({"Ennyi üres sort töröltem: 2", "Kész!"}));

    // Undo takes the deleted lines back one by one.
    j = json("ŰST undo undo");
    ASSERT_EQ(j["lines"].size(), 9u);
    EXPECT_EQ(j["lines"][3]["text"], "");
    // Start time 00:00:17,000 at index 8 shows that the last cue came back in its old place with
    // its values.
    EXPECT_EQ(j["lines"][8]["start"], "00:00:17,000");

    // Nothing to do: the standard report of nothing found, "Mentés" stays off.
    j = json("F F");
    EXPECT_EQ(j["notices"], nlohmann::json({found(1), "Nem találtam módosítani való sort!"}));
    // The second "F" empties the list the first one filled, unlike "Ékez." above.
    EXPECT_EQ(j["changeList"], nlohmann::json::array());

    // The halved line reaches the file as two rows.
    const fs::path out = dir / "out.srt";
    const Exec r = run(q(file) + " -o " + q(out) + " F");
    ASSERT_EQ(r.status, 0) << r.err;
    // The saved file must equal the input with only the first text changed, so the other eight
    // cues are checked byte for byte as well.
    std::vector<Cue> expected = cues();
    expected[0].text = std::string(19, 'a') + "|" + std::string(20, 'b');
    EXPECT_EQ(readFile(out), srt(expected));
}

}  // namespace
