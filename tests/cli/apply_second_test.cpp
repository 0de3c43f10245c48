// melox-cli apply: the second subtitle read, moved row by row and saved with
// the document's times, through the real process.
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

// Exercises the second subtitle, a column of texts shown beside the document's lines, by loading
// it in the apply command and checking the JSON report and saved files. The fixture writes a film
// of four lines and a second file of three, so one row is normally empty. Most tests load it with
// a command line argument; those whose steps need parameters write a JSON script that loads it as
// its first step. They cover row editing, dropping a text into the document, saving, surplus
// texts, read errors and cutting a selection.
class ApplySecondTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = melox::testing_support::freshTestDir("melox_apply_second_");
        writeFile(dir / "film.srt", srt({{"00:00:01,000", "00:00:02,000", "Egy"},
                                         {"00:00:03,000", "00:00:04,000", "Kettő"},
                                         {"00:00:05,000", "00:00:06,000", "Három"},
                                         {"00:00:07,000", "00:00:08,000", "Négy"}}));
        // All three rows share times that occur nowhere in the film, so a save that used the
        // second file's own times would show up at once.
        writeFile(dir / "masik.srt", srt({{"00:00:09,000", "00:00:09,500", "A"},
                                          {"00:00:09,000", "00:00:09,500", "B"},
                                          {"00:00:09,000", "00:00:09,500", "C"}}));
    }
    void TearDown() override { fs::remove_all(dir); }

    // The second file is loaded before `steps` run, as the row commands work on its texts. An
    // empty `steps` just reads both files.
    Exec run(const std::string& steps) const {
        return runCli(dir, "apply " + q(dir / "film.srt") +
                               " --json second=" + q(dir / "masik.srt") + " " + steps);
    }

    // Collects the second text of each document line. The result is as long as the document, with
    // empty strings where the second subtitle has no row left.
    static std::vector<std::string> rows(const nlohmann::json& j) {
        std::vector<std::string> r;
        for (const auto& line : j["lines"]) r.push_back(line["text2"]);
        return r;
    }

    fs::path dir;
};

// The document has four lines throughout, so `rows` keeps its length and edits shift texts up or
// down inside it. Deleting row 2 turns A, B, C into A, C with count 2; inserting there gives A,
// empty, B, C with count 4.
TEST_F(ApplySecondTest, RowCommandsMoveTheRowsAndTheCount) {
    struct Case {
        std::string steps;
        std::vector<std::string> rows;
        // Rows in use, which includes an inserted empty one but not the unused places at the end.
        size_t count;
        size_t current;
    };
    // The answer is given ahead of the step that asks for it, and "Nem" leaves the rows untouched.
    // MÖV on row 3 joins it to the row above, which then becomes current, so the position goes
    // from 3 to 2; the variant with a dash also puts "- " before both parts.
    for (const Case& c : {
             Case{"", {"A", "B", "C", ""}, 3, 1},
             Case{"goto=2 answer=Igen row-delete", {"A", "C", "", ""}, 2, 2},
             Case{"goto=2 answer=Nem row-delete", {"A", "B", "C", ""}, 3, 2},
             Case{"goto=2 row-insert", {"A", "", "B", "C"}, 4, 2},
             Case{"goto=3 MÖV", {"A", "B|C", "", ""}, 2, 2},
             Case{"goto=3 MÖV-", {"A", "- B|- C", "", ""}, 2, 2},
             Case{"goto=1 row-italic", {"<i>A</i>", "B", "C", ""}, 3, 1},
         }) {
        const Exec r = run(c.steps);
        ASSERT_EQ(r.status, 0) << c.steps << "\n" << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(rows(j), c.rows) << c.steps;
        EXPECT_EQ(j["secondCount"], c.count) << c.steps;
        EXPECT_EQ(j["current"], c.current) << c.steps;
    }
}

// A second text dragged onto the text column becomes a line of its own,
// timed at the start of the line it was dropped on, and becomes current.
TEST_F(ApplySecondTest, DroppedSecondTextBecomesALine) {
    // `from` is a row of the second subtitle and `to` a line of the document, both counted from 1;
    // "after" places the new line below the target and not above it.
    struct Case {
        const char* drop;
        std::vector<std::string> texts;
        size_t current;
        std::string time;  ///< start and end of the new line
    };
    // The second case puts B at position 5, behind "Négy", yet its time is still 00:00:07,000, the
    // start of the line it was dropped on and not its end.
    for (const Case& c : {
             Case{R"({"do":"drop","from":2,"to":4})",
                  {"Egy", "Kettő", "Három", "B", "Négy"},
                  4,
                  "00:00:07,000"},
             Case{R"({"do":"drop","from":2,"to":4,"after":true})",
                  {"Egy", "Kettő", "Három", "Négy", "B"},
                  5,
                  "00:00:07,000"},
             Case{R"({"do":"drop","from":1,"to":2,"after":true})",
                  {"Egy", "Kettő", "A", "Három", "Négy"},
                  3,
                  "00:00:03,000"},
         }) {
        // The second subtitle is loaded by a script step here, since the drop that follows needs
        // its column to be present.
        writeFile(dir / "script.json", std::string(R"([{"do":"second","file":")") +
                                           (dir / "masik.srt").string() + R"("},)" + c.drop + "]");
        const Exec r = runCli(
            dir, "apply " + q(dir / "film.srt") + " --json --script " + q(dir / "script.json"));
        ASSERT_EQ(r.status, 0) << c.drop << "\n" << r.err;
        const auto j = nlohmann::json::parse(r.out);
        std::vector<std::string> texts;
        for (const auto& line : j["lines"]) texts.push_back(line["text"]);
        EXPECT_EQ(texts, c.texts) << c.drop;
        // Fatal, because the value is used as an index two lines further on.
        ASSERT_EQ(j["current"], c.current) << c.drop;
        const auto& fresh = j["lines"][c.current - 1];
        EXPECT_EQ(fresh["start"], c.time) << c.drop;
        // Start and end are equal: the dropped line begins with no duration.
        EXPECT_EQ(fresh["end"], c.time) << c.drop;
    }
    // Without the second column there is nothing to drag; a line past the end is refused.
    writeFile(dir / "script.json", R"([{"do":"drop","from":1,"to":2}])");
    const Exec hidden =
        runCli(dir, "apply " + q(dir / "film.srt") + " --json --script " + q(dir / "script.json"));
    EXPECT_EQ(hidden.status, 0) << hidden.err;
    // Dropping without the column skips the step, explains it on standard error and still exits
    // with 0, leaving the four lines as they were.
    EXPECT_NE(hidden.err.find("column is not shown"), std::string::npos) << hidden.err;
    EXPECT_EQ(nlohmann::json::parse(hidden.out)["lines"].size(), 4u);
    writeFile(dir / "script.json", std::string(R"([{"do":"second","file":")") +
                                       (dir / "masik.srt").string() +
                                       R"("},{"do":"drop","from":1,"to":9}])");
    const Exec far =
        runCli(dir, "apply " + q(dir / "film.srt") + " --json --script " + q(dir / "script.json"));
    EXPECT_EQ(far.status, 64) << far.err;
    EXPECT_NE(far.err.find("drop takes"), std::string::npos) << far.err;
}

TEST_F(ApplySecondTest, SavedWithTheDocumentsTimes) {
    const Exec r = run("goto=2 row-insert second-save=" + q(dir / "ki.srt"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["notices"], nlohmann::json::array({"Beszúrtam a sort!"}));
    // One file is written, the second subtitle; saving it does not save the film too.
    ASSERT_EQ(j["filesWritten"].size(), 1U);
    EXPECT_EQ(readFile(dir / "ki.srt"), srt({{"00:00:01,000", "00:00:02,000", "A"},
                                             {"00:00:03,000", "00:00:04,000", ""},
                                             {"00:00:05,000", "00:00:06,000", "B"},
                                             {"00:00:07,000", "00:00:08,000", "C"}}));
}

// More texts than lines: every line keeps its own, and the list says how
// many were left out.
TEST_F(ApplySecondTest, TextsWithoutALineAreListed) {
    writeFile(dir / "masik.srt", srt({{"00:00:01,000", "00:00:02,000", "A"},
                                      {"00:00:03,000", "00:00:04,000", "B"},
                                      {"00:00:05,000", "00:00:06,000", "C"},
                                      {"00:00:07,000", "00:00:08,000", "D"},
                                      {"00:00:09,000", "00:00:10,000", "E"},
                                      {"00:00:11,000", "00:00:12,000", "F"}}));
    const Exec r = run("");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(rows(j), (std::vector<std::string>{"A", "B", "C", "D"}));
    // Counts the rows kept, 4, not the 6 texts in the file; the difference is the 2 reported
    // below.
    EXPECT_EQ(j["secondCount"], 4);
    // Searches the whole report as text, so the test does not depend on which key holds the
    // message. By default dump() leaves accented letters as UTF-8, which lets the literal match.
    const std::string list = j.dump();
    EXPECT_NE(list.find("Kimaradt sorok száma: 2"), std::string::npos) << list;
}

// Every entry the read-error window would show, of the document's reading
// and then of the second subtitle's, is in `readErrors`.
TEST_F(ApplySecondTest, ReadErrorsOfBothReadingsAreInTheJson) {
    // The expected error entries, each opened by an empty string. This one follows from six texts
    // against four lines: the last line is 4 and 6 - 4 = 2 are left out.
    const std::vector<std::string> leftOut = {
        "", "Hiba oka: a másik feliratnak több sora van, mint a feliratnak->a többi kimaradt",
        "A felirat utolsó sora: 4", "Kimaradt sorok száma: 2"};
    // The second subtitle block begins with its time row instead of a number. Its text is read all
    // the same, so B still appears in the rows.
    const std::vector<std::string> noNumber = {
        "", "Hiba oka: sorszámprobléma", "Ebben a sorban fordult elő a hiba: 2",
        "Ezelőtt a sor előtt nem volt sorszám: 00:00:03,000 --> 00:00:04,000"};
    const std::vector<std::string> leadingSpace = {
        "",
        "Hiba oka: sor elején space van->törölve a space",
        "Ebben a sorban fordult elő a hiba: 1",
        "A hibás sor:",
        " Egy",
        "Új sor:",
        "Egy"};
    const std::string film = srt({{"00:00:01,000", "00:00:02,000", "Egy"},
                                  {"00:00:03,000", "00:00:04,000", "Kettő"},
                                  {"00:00:05,000", "00:00:06,000", "Három"},
                                  {"00:00:07,000", "00:00:08,000", "Négy"}});
    std::string spaced = film;
    spaced.replace(spaced.find("Egy"), 3, " Egy");
    struct Case {
        const char* name;
        std::string film;
        std::string second;
        std::vector<std::string> rows;
        std::vector<std::vector<std::string>> entries;
    };
    // The last case has a fault in each file and fixes the order of the entries: the film's come
    // first, then those of the second subtitle.
    const Case cases[] = {
        {"texts past the last line",
         film,
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:03,000 --> "
         "00:00:04,000\r\nB\r\n\r\n3\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n\r\n"
         "4\r\n00:00:07,000 --> 00:00:08,000\r\nD\r\n\r\n5\r\n00:00:09,000 --> "
         "00:00:10,000\r\nE\r\n\r\n6\r\n00:00:11,000 --> 00:00:12,000\r\nF\r\n",
         {"A", "B", "C", "D"},
         {leftOut}},
        {"a missing number",
         film,
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n00:00:03,000 --> "
         "00:00:04,000\r\nB\r\n\r\n3\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n",
         {"A", "B", "C", ""},
         {noNumber}},
        {"both files",
         spaced,
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n00:00:03,000 --> "
         "00:00:04,000\r\nB\r\n",
         {"A", "B", "", ""},
         {leadingSpace, noNumber}},
    };
    for (const Case& c : cases) {
        // Adds the case name to any failure reported inside the loop body, including those without
        // a message of their own.
        SCOPED_TRACE(c.name);
        writeFile(dir / "film.srt", c.film);
        writeFile(dir / "masik.srt", c.second);
        const Exec r = run("");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(rows(j), c.rows);
        std::vector<std::string> expected;
        // The report is one flat list of strings, so the entries are laid end to end before
        // comparing. Full equality also means that an additional or repeated entry fails the test.
        for (const auto& e : c.entries) expected.insert(expected.end(), e.begin(), e.end());
        EXPECT_EQ(j["readErrors"], nlohmann::json(expected));
    }
}

// The cut takes the characters selected, not the first place the same
// characters stand: the second "A" of «A A» goes to the new row.
TEST_F(ApplySecondTest, CutTakesTheSelectedCharacters) {
    writeFile(dir / "masik.srt", srt({{"00:00:09,000", "00:00:09,500", "A A"},
                                      {"00:00:09,000", "00:00:09,500", "B"}}));
    writeFile(dir / "script.json",
              R"([{"do":"second","file":")" + (dir / "masik.srt").string() +
                  R"("},{"do":"goto","line":1},{"do":"row-cut-insert","start":3,"length":1}])");
    const Exec r =
        runCli(dir, "apply " + q(dir / "film.srt") + " --json --script " + q(dir / "script.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // "A " with its trailing space shows that the third character was taken; cutting the first A
    // would have left " A". The cut text gets a row of its own below, B moves down to row 3, and
    // the new row becomes current.
    EXPECT_EQ(rows(j), (std::vector<std::string>{"A ", "A", "B", ""}));
    EXPECT_EQ(j["secondCount"], 3);
    EXPECT_EQ(j["current"], 2);
}

}  // namespace
