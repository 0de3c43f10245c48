// melox-cli apply: the overlap check and the short-line list run as a real
// process on small files.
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
#include <vector>

namespace {

namespace fs = std::filesystem;
using melox::testing_support::Exec;
using melox::testing_support::q;
using melox::testing_support::readFile;
using melox::testing_support::runCli;
using melox::testing_support::writeFile;

// Checks the overlap step and the half-second list step by running the apply command on generated
// subtitle files and reading its JSON report, its standard error and the files it saves. A small
// builder turns pairs of times into subtitle text, which serves both as input and as the expected
// content of a repaired file. Steps are passed mostly as JSON scripts, each written to a new
// numbered file by the fixture. One table of option sets runs over the same five lines, and
// further tests cover saving, undo, frame-based documents and the exact half-second boundary.
struct Cue {
    const char* start;
    const char* end;
};

// Builds the file text with running numbers and the texts "Sor 1", "Sor 2" and so on. The result
// is compared byte for byte with a saved file, so its line ends and its missing final line break
// have to match what the program writes.
std::string srt(const std::vector<Cue>& cues) {
    std::string s;
    for (size_t i = 0; i < cues.size(); ++i) {
        // The blank line between subtitles comes from two halves: the break that ends the text
        // above and this one. For two cues the joint reads "Sor 1\r\n\r\n2\r\n", while nothing
        // precedes the first cue or follows the last text.
        if (i) s += "\r\n";
        s += std::to_string(i + 1) + "\r\n" + cues[i].start + " --> " + cues[i].end + "\r\n";
        s += "Sor " + std::to_string(i + 1);
        if (i + 1 < cues.size()) s += "\r\n";
    }
    return s;
}

class ApplyOverlapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("melox_apply_overlap_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Hands back the raw result without checking it; callers test the status themselves and some
    // also need standard error.
    Exec run(const std::string& args) const { return runCli(dir, "apply " + args); }

    // Writes the steps to a file and returns the option that names it, ready to be appended to the
    // arguments. It changes the counter, so unlike the other helpers it cannot be const.
    std::string script(const std::string& json) {
        // Counting up first gives script1.json, script2.json and so on, so a later script in the
        // same test does not overwrite an earlier one.
        const fs::path file = dir / ("script" + std::to_string(++scripts) + ".json");
        writeFile(file, json);
        return "--script " + q(file);
    }

    fs::path file(const std::string& name, const std::string& bytes) const {
        const fs::path p = dir / name;
        writeFile(p, bytes);
        return p;
    }

    fs::path dir;
    int scripts = 0;
};

const std::string kMore = "További információt a \"Lista\" gomb alatt találsz!";

// The options reach the check: each case a script over the same file with
// an equal start (line 2), a short line (line 3) that the lengthening pushes
// into line 4, and an inverted line (line 5).
TEST_F(ApplyOverlapTest, OptionsReachTheCheck) {
    const std::vector<Cue> cues = {{"00:00:01,000", "00:00:03,000"},
                                   {"00:00:03,000", "00:00:04,000"},
                                   {"00:00:05,000", "00:00:05,200"},
                                   {"00:00:05,400", "00:00:07,000"},
                                   {"00:00:09,000", "00:00:08,000"}};
    const fs::path in = file("five.srt", srt(cues));
    // Expected results for one option set. An empty `lines` stands for unchanged times; otherwise
    // it needs one pair per cue, because it is indexed alongside them.
    struct Case {
        const char* name;
        std::string step;
        std::vector<std::pair<std::string, std::string>> lines;  // empty: as read
        std::string notice;
        // Written as a sum in the table, one term per list entry: 4 rows for the overlapping pair,
        // 5 for the lengthened line and 3 for the inverted one. With errorsOnly just the last
        // remains.
        size_t listRows;
        int undo;
    };
    const std::vector<Case> cases = {
        {"check only",
         R"({"do": "overlap"})",
         {},
         "Ennyi átfedést/hibát találtam összesen: 2/0\n" + kMore,
         4 + 3,
         0},
        {"errors only",
         R"({"do": "overlap", "errorsOnly": true})",
         {},
         "Ennyi átfedést/hibát találtam összesen: 2/0\n" + kMore,
         3,
         0},
        {"repair",
         R"({"do": "overlap", "repair": true})",
         {{"00:00:01,000", "00:00:03,000"},
          {"00:00:03,001", "00:00:04,000"},
          {"00:00:05,000", "00:00:05,200"},
          {"00:00:05,400", "00:00:07,000"},
          {"00:00:09,000", "00:00:08,000"}},
         "Ennyi átfedést javítottam ki: 2\n" + kMore,
         4 + 3,
         1},
        {"repair and half a second",
         R"({"do": "overlap", "repair": true, "half": true})",
         {{"00:00:01,000", "00:00:03,000"},
          {"00:00:03,001", "00:00:04,000"},
          {"00:00:05,000", "00:00:05,500"},
          {"00:00:05,501", "00:00:07,000"},
          {"00:00:09,000", "00:00:08,000"}},
         "Ennyi átfedést javítottam ki: 2\nEbből ennyi 0,5mp-es változtatás: 1\n" + kMore,
         4 + 5 + 3,
         3},
        // Without the statistics nothing is lengthened.
        {"half without statistics",
         R"({"do": "overlap", "repair": true, "half": true, "stats": false})",
         {{"00:00:01,000", "00:00:03,000"},
          {"00:00:03,001", "00:00:04,000"},
          {"00:00:05,000", "00:00:05,200"},
          {"00:00:05,400", "00:00:07,000"},
          {"00:00:09,000", "00:00:08,000"}},
         "Ennyi átfedést javítottam ki: 2\n" + kMore,
         4 + 3,
         1},
    };
    // "Statisztika" in the JSON: the inverted line and the 200 ms one.
    const Exec stats = run(q(in) + " --json " + script(R"([{"do": "overlap"}])"));
    ASSERT_EQ(stats.status, 0) << stats.err;
    // Braces holding pairs that begin with a string build a JSON object, so this compares three
    // named counters and not a nested array.
    EXPECT_EQ(nlohmann::json::parse(stats.out)["overlapStats"],
              nlohmann::json({{"under0", 1}, {"short", 1}, {"half", 0}}));

    // Each case is a separate process, and none of them saves, so all of them read the same
    // untouched file.
    for (const Case& c : cases) {
        // The table holds a single step; the brackets make it the array a script consists of.
        const Exec r = run(q(in) + " --json " + script("[" + c.step + "]"));
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.err;
        const auto j = nlohmann::json::parse(r.out);
        // The conditional yields a temporary vector, a copy when `c.lines` is filled. Binding it
        // to a const reference keeps it alive until the end of the loop body.
        const auto& expected =
            c.lines.empty() ? std::vector<std::pair<std::string, std::string>>() : c.lines;
        // Fatal, since the loop below indexes the reported lines by cue.
        ASSERT_EQ(j["lines"].size(), cues.size()) << c.name;
        for (size_t i = 0; i < cues.size(); ++i) {
            const std::string start = expected.empty() ? cues[i].start : expected[i].first;
            const std::string end = expected.empty() ? cues[i].end : expected[i].second;
            EXPECT_EQ(j["lines"][i]["start"], start) << c.name << " line " << i + 1;
            EXPECT_EQ(j["lines"][i]["end"], end) << c.name << " line " << i + 1;
        }
        EXPECT_EQ(j["notices"], nlohmann::json::array({c.notice})) << c.name;
        EXPECT_EQ(j["changeList"].size(), c.listRows) << c.name;
        EXPECT_EQ(j["undoCount"], c.undo) << c.name;
        // The flag has to agree with the undo count: a plain check lists its findings but does not
        // mark the document as modified.
        EXPECT_EQ(j["modified"], c.undo > 0) << c.name;
        EXPECT_EQ(j["current"], 1) << c.name;
    }
}

// A repaired file written back and the entry that names the repair; then
// undo steps back one line at a time.
TEST_F(ApplyOverlapTest, RepairSavesAndUndoes) {
    // The second line starts half a second before the first one ends. Repair moves its start from
    // 2,500 to 3,001 and leaves its end at 4,000.
    const fs::path in =
        file("two.srt", srt({{"00:00:01,000", "00:00:03,000"}, {"00:00:02,500", "00:00:04,000"}}));
    const fs::path out = dir / "out.srt";
    const Exec r = run(q(in) + " --json -o " + q(out) + " " +
                       script(R"([{"do": "overlap", "repair": true}, {"do": "save"}])"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(out),
              srt({{"00:00:01,000", "00:00:03,000"}, {"00:00:03,001", "00:00:04,000"}}));
    const auto j = nlohmann::json::parse(r.out);
    // The entry shows the times after the repair, 3,001 and not 2,500, and its fourth row marks it
    // as repaired.
    EXPECT_EQ(
        j["changeList"],
        nlohmann::json::array({"", "Sor száma: 1      Érték: 00:00:01,000-->00:00:03,000",
                               "Sor száma: 2      Érték: 00:00:03,001-->00:00:04,000", "Javítás"}));

    // "save" wrote the opened file too: undo runs on a fresh copy.
    const fs::path again = file(
        "again.srt", srt({{"00:00:01,000", "00:00:03,000"}, {"00:00:02,500", "00:00:04,000"}}));
    const Exec undone = run(q(again) + " --json " +
                            script(R"([{"do": "overlap", "repair": true}, {"do": "undo"}])"));
    ASSERT_EQ(undone.status, 0) << undone.err;
    const auto u = nlohmann::json::parse(undone.out);
    // One moved start is one undo step, so a single undo brings 2,500 back and empties the undo
    // count.
    EXPECT_EQ(u["lines"][1]["start"], "00:00:02,500");
    EXPECT_EQ(u["undoCount"], 0);
}

TEST_F(ApplyOverlapTest, FrameDocumentsAreLeftAlone) {
    const fs::path sub = file("film.sub", "{100}{200}Egy\r\n{150}{300}Kettő\r\n{300}{312}Három");
    const Exec r = run(q(sub) + " --json " +
                       script(R"([{"do": "overlap", "repair": true}, {"do": "0.5 mp"}])"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // Frame numbers are reported as strings, just as times are.
    EXPECT_EQ(j["lines"][1]["start"], "150");
    EXPECT_EQ(j["lines"][1]["end"], "300");
    EXPECT_EQ(j["undoCount"], 0);
    EXPECT_NE(r.err.find("the overlap check works in Time mode only"), std::string::npos) << r.err;
    // This notice belongs to the second step, which does run and finds nothing. The overlap step
    // adds no notice of its own and explains itself on standard error.
    EXPECT_EQ(j["notices"], nlohmann::json::array({"Nem találtam ilyen sort!"}));
    EXPECT_EQ(j["changeList"], nlohmann::json::array());
}

TEST_F(ApplyOverlapTest, HalfSecondListStep) {
    // The durations are 500, 499 and 500 ms: the middle one, a single millisecond short, must stay
    // off the list.
    const fs::path in = file("three.srt", srt({{"00:00:01,000", "00:00:01,500"},
                                               {"00:00:02,000", "00:00:02,499"},
                                               {"00:00:03,000", "00:00:03,500"}}));
    const Exec r = run(q(in) + " --json goto=2 '0.5 mp'");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["changeList"],
              nlohmann::json::array({"", "Sor száma: 1", "00:00:01,000-->00:00:01,500",
                                     "0,5 mp-es sor", "", "Sor száma: 3",
                                     "00:00:03,000-->00:00:03,500", "0,5 mp-es sor"}));
    EXPECT_EQ(j["notices"],
              nlohmann::json::array(
                  {"Ennyit találtam: 2\nA \"Lista\" gomb alatt több információt találsz!"}));
    EXPECT_EQ(j["current"], 2);
    EXPECT_EQ(j["undoCount"], 0);
}

}  // namespace
