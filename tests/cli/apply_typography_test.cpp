// melox-cli apply "Ö": the typography fixer as a real process on a small
// Windows-1250 file, its change list, its report and the file it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/cli_process.h"

namespace {

namespace fs = std::filesystem;
using melox::testing_support::Cue;
using melox::testing_support::Exec;
using melox::testing_support::q;
using melox::testing_support::readFile;
using melox::testing_support::runCli;
using melox::testing_support::srt;
using melox::testing_support::writeFile;

// Windows-1250 bytes: 0xE9 "é", 0xE1 "á", 0x93 and 0x94 the typographic
// double quotes, 0x85 the ellipsis character.
std::vector<Cue> cues() {
    // The bytes are written as escapes because this source is UTF-8. A hex escape takes in every
    // hex digit that follows, so a letter from a to f or a digit right after one would need a
    // literal of its own; the letters here, such as the r in "Mi\xE9rt", end it.
    return {{"00:00:01,000", "00:00:02,000", "Mi\xE9rt ?"},
            {"00:00:03,000", "00:00:04,000", "<font color=red>x</font>"},
            {"00:00:05,000", "00:00:06,000", "\x93Szia\x94 -- mondta"},
            {"00:00:07,000", "00:00:08,000", "V\xE1rj\x85"},
            {"00:00:09,000", "00:00:10,000", "Rendben."}};
}

// Writes a fresh Windows-1250 file for each test, in a directory named after the test.
class ApplyTypographyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("melox_apply_typography_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "film.srt";
        writeFile(file, srt(cues()));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Takes the input path as well, since the tests also run on files they make themselves. Output
    // that doesn't parse gives a discarded value instead of an exception, so callers check for it.
    nlohmann::json json(const fs::path& in, const std::string& steps) const {
        const Exec r = runCli(dir, "apply " + q(in) + " --json " + steps);
        EXPECT_EQ(r.status, 0) << steps << "\n" << r.err;
        return nlohmann::json::parse(r.out, nullptr, false);
    }

    fs::path dir, file;
};

using Strings = std::vector<std::string>;

// Appends the four entries of one fix: separator, line number, text before and text after. Several
// fixes on one line give several such blocks, each starting from the text the last one left.
void add(Strings& list, const std::string& line, const std::string& before,
         const std::string& after) {
    for (const std::string& s :
         {std::string(), "Melyik sorban volt: " + line, "Miből: " + before, "Mire:   " + after})
        list.push_back(s);
}

// Five cues go in and four come out: the second holds nothing but a tag pair around "x" and is
// deleted. The texts in the JSON are UTF-8, whatever code page the file has.
TEST_F(ApplyTypographyTest, FixesListsAndWritesTheFile) {
    const auto j = json(file, "Ö");
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["encoding"], "windows-1250");
    ASSERT_EQ(j["lines"].size(), 4u);
    const Strings texts = {"Miért?", "\"Szia\"... mondta", "Várj...", "Rendben."};
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(j["lines"][i]["text"], texts[i]) << i;
    EXPECT_EQ(j["lines"][1]["start"], "00:00:05,000");

    Strings list;
    add(list, "1", "Miért ?", "Miért?");
    // The emptied line goes, counted twice; the next one takes its number.
    for (const char* s : {" ", "Melyik sorban volt: 2", "Törölve: <font color=red>x</font>"})
        list.push_back(s);
    // One line, four fixes in order: the opening quote, the closing quote, the dashes, then the
    // space before the dots. It was the third line and is listed as 2 because the one above it is
    // gone.
    add(list, "2", "“Szia” -- mondta", "\"Szia” -- mondta");
    add(list, "2", "\"Szia” -- mondta", "\"Szia\" -- mondta");
    add(list, "2", "\"Szia\" -- mondta", "\"Szia\" ... mondta");
    add(list, "2", "\"Szia\" ... mondta", "\"Szia\"... mondta");
    add(list, "3", "Várj…", "Várj...");
    EXPECT_EQ(j["changeList"], nlohmann::json(list));
    // The total is 1 for "Miért", 2 for the deleted line, 4 for the quoted line and 1 for the
    // ellipsis, 8 in all. The undo log counts the deletion once, hence 7 below.
    EXPECT_EQ(j["notices"],
              nlohmann::json({"Ennyit találtam: 8\nTovábbi információt a \"Lista\" gomb alatt "
                              "találsz!"}));
    EXPECT_EQ(j["modified"], true);
    EXPECT_EQ(j["current"], 1);
    EXPECT_EQ(j["undoCount"], 7);

    // The file written keeps the code page.
    const fs::path out = dir / "out.srt";
    const Exec r = runCli(dir, "apply " + q(file) + " -o " + q(out) + " Ö");
    ASSERT_EQ(r.status, 0) << r.err;
    // The accented letters are still single bytes here, \xE9 and \xE1, so the file was not turned
    // into UTF-8.
    EXPECT_EQ(readFile(out), srt({{"00:00:01,000", "00:00:02,000", "Mi\xE9rt?"},
                                  {"00:00:05,000", "00:00:06,000", "\"Szia\"... mondta"},
                                  {"00:00:07,000", "00:00:08,000", "V\xE1rj..."},
                                  {"00:00:09,000", "00:00:10,000", "Rendben."}}));
}

TEST_F(ApplyTypographyTest, SecondRunFindsNothingAndUndoTakesStepsBack) {
    const fs::path fixed = dir / "fixed.srt";
    // The fixed text has to go through a file, so that the next run starts with an empty undo log
    // and an unmodified document.
    ASSERT_EQ(runCli(dir, "apply " + q(file) + " -o " + q(fixed) + " Ö").status, 0);
    auto j = json(fixed, "Ö");
    EXPECT_EQ(j["changeList"], nlohmann::json::array());
    EXPECT_EQ(j["notices"], nlohmann::json({"Nem találtam módosítani való sort!"}));
    EXPECT_EQ(j["modified"], false);
    EXPECT_EQ(j["undoCount"], 0);

    // Undo brings the deleted line back, then the last line's text.
    j = json(file, "Ö undo undo undo undo undo undo");
    ASSERT_EQ(j["lines"].size(), 5u);
    EXPECT_EQ(j["lines"][0]["text"], "Miért?");
    EXPECT_EQ(j["lines"][1]["text"], "<font color=red>x</font>");
    EXPECT_EQ(j["lines"][2]["text"], "“Szia” -- mondta");
    EXPECT_EQ(j["lines"][3]["text"], "Várj…");
    EXPECT_EQ(j["undoCount"], 1);
}

// A fix with no room left in the 220 characters of a line: the line keeps
// its text and is listed as critical, with no change counted, no undo step
// and the document not modified.
TEST_F(ApplyTypographyTest, AFixPastTheFieldLeavesTheLineAndListsIt) {
    struct Case {
        std::string steps;
        std::string text;
    };
    // Each text is exactly 220 characters long: 216 + 4 in the first three, 215 + 5 with " Mr X",
    // 1 + 219 with the dash and 217 + 3 with "a,b". A fix that adds a single character no longer
    // fits. A new case has to keep to this length.
    const std::string a216(216, 'a');
    for (const Case& c :
         {Case{"Ö", a216 + "...x"}, Case{"Ö", a216 + "aa.."}, Case{"Ö", a216 + "aa--"},
          Case{"Ö", a216.substr(1) + " Mr X"}, Case{"1*-", "-" + std::string(219, 'a')},
          Case{".,u", std::string(217, 'a') + "a,b"}}) {
        const fs::path in = dir / "full.srt";
        writeFile(in, srt({{"00:00:01,000", "00:00:02,000", c.text}}));
        // The step is quoted because the * in "1*-" is a wildcard to the shell.
        const auto j = json(in, q(c.steps));
        ASSERT_FALSE(j.is_discarded()) << c.steps;
        EXPECT_EQ(j["lines"][0]["text"], c.text) << c.steps;
        EXPECT_EQ(j["changeList"],
                  nlohmann::json({"", "Melyik sorban volt: 1", "Kritikus sor: " + c.text}))
            << c.steps;
        EXPECT_EQ(j["notices"],
                  nlohmann::json({"Nem találtam módosítani való sort!\nEnnyi kritikus sort "
                                  "találtam: 1\nTovábbi információt a \"Lista\" gomb alatt "
                                  "találsz!"}))
            << c.steps;
        EXPECT_EQ(j["modified"], false) << c.steps;
        EXPECT_EQ(j["undoCount"], 0) << c.steps;
    }
}

}  // namespace
