// melox-cli apply: the searches and the replacements through the real
// process, with the selection, the change list and the file written.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/cli_process.h"

namespace {

namespace fs = std::filesystem;
using melox::testing_support::Exec;
using melox::testing_support::q;
using melox::testing_support::readFile;
using melox::testing_support::runCli;
using melox::testing_support::srt;
using melox::testing_support::writeFile;

// Drives the search and replace steps through the real process and checks where they leave the
// current line, what they select, list and report, and what reaches the output file. The fixture
// writes a three-line subtitle file, and its helper stores the steps as a script, runs them and
// returns the parsed JSON. Every call starts a new process on that file, so a search and the
// replacement that depends on it have to stand in the same script. Tests that need other content
// overwrite the input before calling the helper.
class ApplySearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = melox::testing_support::freshTestDir("melox_apply_search_");
        // The second line contains "Pál" twice and a word in capitals with an accent, which lets
        // the tests tell first match from all matches and check case handling beyond ASCII.
        writeFile(dir / "in.srt", srt({{"00:00:01,000", "00:00:02,000", "Első sor"},
                                       {"00:00:03,000", "00:00:04,000", "Pál és|ÖREG Pál"},
                                       {"00:00:05,000", "00:00:06,000", "semmi"}}));
    }
    void TearDown() override { fs::remove_all(dir); }

    /// The steps as a script, `options` before it.
    nlohmann::json run(const std::string& steps, const std::string& options = "") const {
        // The same script file is rewritten on each call, which works because runCli has finished
        // with it by the time it returns a result.
        writeFile(dir / "script.json", steps);
        const Exec r = runCli(dir, "apply " + q(dir / "in.srt") + " " + options +
                                       " --json --script " + q(dir / "script.json"));
        EXPECT_EQ(r.status, 0) << steps << "\n" << r.err;
        // After a failure, already recorded above, a null value is returned so that parsing empty
        // output does not throw and hide the real cause.
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
    }

    fs::path dir;
};

TEST_F(ApplySearchTest, SearchesLeaveTheFoundLineCurrent) {
    struct Case {
        std::string steps;
        size_t current;
        // Positions count characters from 1, not bytes. In "Pál és|ÖREG Pál" seven characters, the
        // row separator included, precede "ÖREG", giving start 8 and length 4; in UTF-8 bytes both
        // numbers would be larger.
        nlohmann::json selection;  ///< null: none
        size_t messages;           ///< "Nincs (több) ilyen: " reports
    };
    for (const Case& c : {
             Case{R"([{"do":"find","term":"öreg"}])", 2, nullptr, 0},
             Case{R"([{"do":"find","term":"ÖREG","jump":true}])",
                  2,
                  {{"start", 8}, {"length", 4}},
                  0},
             Case{R"([{"do":"find","term":"nincs"}])", 1, nullptr, 1},
             Case{R"([{"do":"find-detail","term":"pál","case":true}])", 1, nullptr, 1},
             Case{R"([{"do":"goto","line":3},{"do":"find-detail","term":"sor","back":true}])", 1,
                  nullptr, 0},
             Case{R"([{"do":"search","term":"semmi","first":true}])", 3, nullptr, 0},
         }) {
        const auto j = run(c.steps);
        EXPECT_EQ(j["current"], c.current) << c.steps;
        // Without a selection the key must be missing altogether; a key holding null would fail
        // here.
        if (c.selection.is_null())
            EXPECT_FALSE(j.contains("selection")) << c.steps;
        else
            EXPECT_EQ(j["selection"], c.selection) << c.steps;
        EXPECT_EQ(j["messages"].size(), c.messages) << c.steps;
    }
}

TEST_F(ApplySearchTest, ReplaceAllListsEachReplacementAndTheFileKeepsThem) {
    const auto j =
        run(R"([{"do":"replace-all","term":"Pál","with":"Pálné"}])", "-o " + q(dir / "out.srt"));
    // The second entry starts from the result of the first, so the list reads as a chain. The
    // replacement contains the search term, so searching has to continue behind the inserted text:
    // "Pálné" must not be matched again and grow into "Pálnéné".
    EXPECT_EQ(j["changeList"],
              nlohmann::json::array({"", "Melyik sorban volt: 2", "Miből: Pál és|ÖREG Pál",
                                     "Mire  : Pálné és|ÖREG Pál", "", "Melyik sorban volt: 2",
                                     "Miből: Pálné és|ÖREG Pál", "Mire  : Pálné és|ÖREG Pálné"}));
    EXPECT_EQ(j["notices"], nlohmann::json::array({"Ennyit találtam és cseréltem le: 2\nA lista "
                                                   "gomb alatt megnézheti, hogy mi változott "
                                                   "meg!"}));
    EXPECT_EQ(readFile(dir / "out.srt"),
              srt({{"00:00:01,000", "00:00:02,000", "Első sor"},
                   {"00:00:03,000", "00:00:04,000", "Pálné és|ÖREG Pálné"},
                   {"00:00:05,000", "00:00:06,000", "semmi"}}));
}

// Only real changes count: a replacement that would pass the 220 characters
// of a line is left, the line listed as critical; the occurrences before it
// are replaced and listed one by one.
TEST_F(ApplySearchTest, ReplaceAllCountsOnlyWhatFits) {
    // Each replacement adds one character, so five of them take the line from 215 to exactly 220,
    // and the sixth would make it 221.
    const std::string a215(215, 'a');
    writeFile(dir / "in.srt", srt({{"00:00:01,000", "00:00:02,000", a215}}));
    const auto j = run(R"([{"do":"replace-all","term":"a","with":"aa"}])");
    nlohmann::json list = nlohmann::json::array();
    std::string text = a215;
    // Rebuilds the expected list by replaying the five replacements that fit.
    for (size_t k = 0; k < 5; ++k) {
        const std::string before = text;
        // After k replacements the first 2k characters are finished, so the next occurrence stands
        // at index 2k: 0, 2, 4, 6, 8.
        text.insert(2 * k, "a");
        // The std::string wrappers give all elements one type, which a braced list in a range-for
        // needs.
        for (const std::string& l : {std::string(), std::string("Melyik sorban volt: 1"),
                                     "Miből: " + before, "Mire  : " + text})
            list.push_back(l);
    }
    for (const std::string& l :
         {std::string(), std::string("Melyik sorban volt: 1"), "Kritikus sor: " + text})
        list.push_back(l);
    EXPECT_EQ(j["lines"][0]["text"], std::string(220, 'a'));
    EXPECT_EQ(j["changeList"], list);
    EXPECT_EQ(j["notices"],
              nlohmann::json::array({"Ennyit találtam és cseréltem le: 5\nEnnyi kritikus sort "
                                     "találtam: 1\nA lista gomb alatt megnézheti, hogy mi "
                                     "változott meg!"}));
    // Replacements are undone singly, even when they fall in the same line; the critical entry
    // adds no undo step.
    EXPECT_EQ(j["undoCount"], 5);
}

// "Csere" is on only after a "Keresés" that found a line.
TEST_F(ApplySearchTest, ReplaceNeedsASearchFirst) {
    // A replacement without a search before it is skipped quietly: the helper still expects exit
    // status 0, and the text stays as it was.
    const auto skipped = run(R"([{"do":"replace","term":"sor","with":"x"}])");
    EXPECT_EQ(skipped["lines"][0]["text"], "Első sor");
    const auto replaced = run(R"([{"do":"search","term":"pál"},
                                  {"do":"replace","term":"pál","with":"Péter"}])");
    // A single replace changes the first "Pál" in the found line and leaves the second.
    EXPECT_EQ(replaced["lines"][1]["text"], "Péter és|ÖREG Pál");
    EXPECT_EQ(replaced["modified"], true);
}

}  // namespace
