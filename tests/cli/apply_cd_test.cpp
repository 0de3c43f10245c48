// melox-cli apply: CD split and join run as a real process on small files.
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
using melox::testing_support::srt;
using melox::testing_support::writeFile;

// Runs the CD split and join steps of the apply command against a three-cue SubRip file and checks
// exit status, standard error, the JSON report and the bytes left on disk. SetUp writes kFilm into
// a fresh folder, script() stores a JSON step list there and returns the option that names it, and
// run() starts the process with both. The split tests compare the output with kCd1 and kCd2, which
// are kFilm cut before its second cue. The join tests append a second file and look at the one
// named by "out". Tests that refuse or fail a step also check which files stayed as they were.
class ApplyCdTest : public ::testing::Test {
  protected:
    // kFilm is initialised with the fixture object, before SetUp runs, so it can already be
    // written here. The folder has to exist before film is written into it.
    void SetUp() override {
        dir = melox::testing_support::freshTestDir("melox_apply_cd_");
        film = dir / "film.srt";
        writeFile(film, kFilm);
    }
    void TearDown() override { fs::remove_all(dir); }

    Exec run(const std::string& args) const { return runCli(dir, "apply " + args); }
    // Returns a ready command-line option, not the path. The counter gives each call in a test its
    // own file, so a command line built earlier still points at its own steps when a later call
    // writes another script.
    std::string script(const std::string& json) {
        const fs::path file = dir / ("script" + std::to_string(++scripts) + ".json");
        writeFile(file, json);
        return "--script " + q(file);
    }

    // The accented letters are single bytes such as F5 and E1, not UTF-8, so the file comparisons
    // check that the bytes survive unchanged. A "|" stands for a row break inside a cue, as the
    // spelled-out kCd2 shows.
    const std::string kFilm = srt({{"00:52:00,000", "00:52:02,000", "Egy"},
                                   {"00:52:10,500", "00:52:12,000", "Kett\xF5|sor"},
                                   {"00:53:00,000", "00:53:01,000", "H\xE1rom"}});
    // The first half keeps its original times; only cues from the split line on are shifted.
    const std::string kCd1 = "1\r\n00:52:00,000 --> 00:52:02,000\r\nEgy\r\n\r\n";
    const std::string kCd2 =
        "1\r\n00:00:01,000 --> 00:00:02,500\r\nKett\xF5\r\nsor\r\n\r\n"
        "2\r\n00:00:50,500 --> 00:00:51,500\r\nH\xE1rom\r\n\r\n";
    fs::path dir;
    fs::path film;
    int scripts = 0;
};

TEST_F(ApplyCdTest, SplitWritesTheEditorsNamesOrTheGivenOnes) {
    struct Case {
        const char* name;
        std::string step;
        fs::path first;
        fs::path second;
    };
    // The first case gives no names, so the halves go beside the input as its stem plus " cd1" and
    // " cd2". Paths are pasted into the JSON unescaped, which holds as long as they contain no
    // quote or backslash.
    const std::vector<Case> cases = {
        {"editor's names", R"({"do": "cd-split", "line": 2, "start": "00:00:01,000"})",
         dir / "film cd1.srt", dir / "film cd2.srt"},
        {"given names",
         R"({"do": "cd-split", "line": 2, "start": "00:00:01,000", "first": ")" +
             (dir / "egy.srt").string() + R"(", "second": ")" + (dir / "ketto.srt").string() +
             "\"}",
         dir / "egy.srt", dir / "ketto.srt"},
    };
    for (const Case& c : cases) {
        // A script is a JSON array of steps, so the single step object is wrapped in brackets
        // here.
        const Exec r = run(q(film) + " --json " + script("[" + c.step + "]"));
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.err;
        EXPECT_EQ(readFile(c.first), kCd1) << c.name;
        EXPECT_EQ(readFile(c.second), kCd2) << c.name;
        // Splitting writes two new files and must leave the source file as it was.
        EXPECT_EQ(readFile(film), kFilm) << c.name;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["filesWritten"], nlohmann::json::array({c.first.string(), c.second.string()}))
            << c.name;
        ASSERT_EQ(j["messages"].size(), 1u) << c.name;
        EXPECT_EQ(j["messages"][0]["title"], "Sikeres szétválasztás!") << c.name;
        // The open document still has its three lines after the split; it does not turn into
        // either half.
        EXPECT_EQ(j["lines"].size(), 3u) << c.name;
    }
}

// The question comes up because cd1 already exists. "Igen" lets the split go on, "Nem" and
// "Mégsem" end it with status 0 and the old file kept, and a run without an answer ends with
// status 5.
TEST_F(ApplyCdTest, SplitAsksBeforeReplacingAndStopsWithoutAnAnswer) {
    const std::string step = script(R"([{"do": "cd-split", "line": 2, "start": "00:00:01,000"}])");
    const fs::path cd1 = dir / "film cd1.srt";
    const fs::path cd2 = dir / "film cd2.srt";
    struct Case {
        const char* answer;  // "": none given
        int status;
        std::string cd1;
    };
    const Case cases[] = {
        {"Igen", 0, kCd1},
        {"Nem", 0, "old"},
        {"Mégsem", 0, "old"},
        {"", 5, "old"},
    };
    for (const Case& c : cases) {
        // Both files are reset for each case, because the "Igen" case leaves a replaced cd1 and a
        // new cd2 that would change what the next case meets.
        writeFile(cd1, "old");
        fs::remove(cd2);
        const std::string answer = *c.answer ? std::string(" --answer ") + c.answer : "";
        const Exec r = run(q(film) + answer + " " + step);
        EXPECT_EQ(r.status, c.status) << c.answer << "\n" << r.err;
        // The question must appear on standard error in each case, including those where --answer
        // supplies the reply.
        EXPECT_NE(r.err.find("Már létezik a file: film cd1.srt"), std::string::npos)
            << c.answer << "\n"
            << r.err;
        EXPECT_EQ(readFile(cd1), c.cd1) << c.answer;
        // The second half exists exactly when the first was replaced. A refused question must not
        // leave cd2 alone beside an old cd1.
        EXPECT_EQ(fs::exists(cd2), c.cd1 == kCd1) << c.answer;
    }
}

// Only the second half is blocked, so the test also fixes the order of work: cd1 is written before
// cd2 fails and stays on disk with its full content. The "Igen" answer gets past the replace
// question, so that the write protection is what stops the run.
TEST_F(ApplyCdTest, SplitIntoAWriteProtectedFileFails) {
    writeFile(dir / "film cd2.srt", "locked");
    // This replaces the whole mode, leaving owner read alone. TearDown can still delete the file,
    // since on POSIX that depends on the folder's permissions.
    fs::permissions(dir / "film cd2.srt", fs::perms::owner_read);
    const Exec r = run(q(film) + " --answer Igen " +
                       script(R"([{"do": "cd-split", "line": 2, "start": "00:00:01,000"}])"));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("Írásvédett file! Írásvédett a következő file: film cd2.srt"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(readFile(dir / "film cd2.srt"), "locked");
    EXPECT_EQ(readFile(dir / "film cd1.srt"), kCd1);
}

// Line numbers count from 1 and the film has three cues, so 4 is the first number past the end.
// Status 64 is EX_USAGE from sysexits.h, and the message must name the valid range.
TEST_F(ApplyCdTest, SplitOfALineOutsideTheDocumentIsAUsageError) {
    const Exec r = run(q(film) + " " + script(R"([{"do": "cd-split", "line": 4, "start": "0"}])"));
    EXPECT_EQ(r.status, 64) << r.err;
    EXPECT_NE(r.err.find("from 1 to 3"), std::string::npos) << r.err;
}

// A split or a join that finds only while it runs that it can do nothing
// does nothing, says why on standard error and writes no file.
TEST_F(ApplyCdTest, SplitAndJoinOffOnlyWhenTheyRunSayWhy) {
    const fs::path second = dir / "film2.srt";
    // The second file is valid, so the kept document is the only thing that holds the join back.
    writeFile(second, srt({{"00:00:02,000", "00:00:03,000", "N\xE9gy"}}));
    const fs::path out = dir / "egesz.srt";
    struct Case {
        const char* name;
        // Holds the input file, any --answer option and the script option together, since the two
        // cases start from different files.
        std::string steps;
        const char* said;
        size_t lines;  ///< the document's afterwards
    };
    // Line 2 of the frame file has no values to split at.
    const fs::path frames = dir / "frames.sub";
    // The middle line has empty braces, so it counts as a line of the document but offers no frame
    // numbers.
    writeFile(frames, "{1}{2}Egy\r\n{}{}Kett\xF5\r\n{30}{40}H\xE1rom\r\n");
    // In the join case the text step comes first so that the document has unsaved changes. The
    // join then asks, and "Mégsem" keeps the document at its three lines.
    const Case cases[] = {
        {"split on a line without values",
         q(frames) + " " + script(R"([{"do": "cd-split", "line": 2, "start": "0"}])"),
         "step 1 (cd-split): the line has no start or end value", 3},
        {"join of a changed document kept",
         q(film) + " --answer Mégsem " +
             script(R"([{"do": "text", "text": "Egy!"},
                        {"do": "cd-join", "second": ")" +
                    second.string() + R"(", "start": "01:00:00,000", "out": ")" + out.string() +
                    R"("}])"),
         "step 2 (cd-join): the document was kept; nothing was joined", 3},
    };
    for (const Case& c : cases) {
        const Exec r = run("--json " + c.steps);
        // A step that turns out to have nothing to do is not a failure: the status stays 0 and the
        // reason is only on standard error.
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << "\n" << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["lines"].size(), c.lines) << c.name;
        EXPECT_EQ(j["filesWritten"], nlohmann::json::array()) << c.name;
        EXPECT_FALSE(fs::exists(out)) << c.name;
        for (const char* cd : {"frames cd1.sub", "film cd1.srt"})
            EXPECT_FALSE(fs::exists(dir / cd)) << c.name << " " << cd;
    }
}

// The second file's first cue moves from 00:00:02,000 to the given 01:00:00,000, a shift of
// +00:59:58,000. Its last end, 00:00:05,500, therefore becomes 01:00:03,500.
TEST_F(ApplyCdTest, JoinSavesTheJoinedDocumentUnderOut) {
    const fs::path second = dir / "film2.srt";
    const fs::path out = dir / "egesz.srt";
    writeFile(second, srt({{"00:00:02,000", "00:00:03,000", "N\xE9gy"},
                           {"00:00:04,000", "00:00:05,500", "\xD6t|sor"}}));
    const Exec r = run(q(film) + " --json " +
                       script(R"([{"do": "cd-join", "second": ")" + second.string() +
                              R"(", "start": "01:00:00,000", "out": ")" + out.string() + R"("}])"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(out), srt({{"00:52:00,000", "00:52:02,000", "Egy"},
                                  {"00:52:10,500", "00:52:12,000", "Kett\xF5|sor"},
                                  {"00:53:00,000", "00:53:01,000", "H\xE1rom"},
                                  {"01:00:00,000", "01:00:01,000", "N\xE9gy"},
                                  {"01:00:02,000", "01:00:03,500", "\xD6t|sor"}}));
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["lines"].size(), 5u);
    EXPECT_EQ(j["lines"][4]["start"], "01:00:02,000");
    // Only the "out" file is reported as written; the input film is compared with its old content
    // below.
    EXPECT_EQ(j["filesWritten"], nlohmann::json::array({out.string()}));
    ASSERT_EQ(j["messages"].size(), 1u);
    EXPECT_EQ(j["messages"][0]["line1"], "A file-t elmentettem!");
    EXPECT_EQ(readFile(film), kFilm);
}

TEST_F(ApplyCdTest, RefusedJoinWritesNothing) {
    const fs::path out = dir / "egesz.srt";
    struct Case {
        const char* name;
        std::string second;  // "": no such file
        const char* start;
        const char* report;
    };
    const Case cases[] = {
        {"second missing", "", "01:00:00,000", "A file-t nem tudtam megnyitni!"},
        {"other kind", "{1}{2}x", "01:00:00,000", "A két file eltérő stílusú/Frame,Time/!"},
        {"bad start", srt({{"00:00:02,000", "00:00:03,000", "x"}}), "1:00", "Hiba az /egyik/"},
    };
    for (const Case& c : cases) {
        // The name ends in .srt in each case, even for the frame-based content, so the differing
        // kind shows only in what the file contains.
        const fs::path second = dir / "film2.srt";
        // Clears the previous case's file. The remove call simply returns false when there is
        // none, as in the first round.
        fs::remove(second);
        if (!c.second.empty()) writeFile(second, c.second);
        const Exec r =
            run(q(film) + " --json " +
                script(R"([{"do": "cd-join", "second": ")" + second.string() + R"(", "start": ")" +
                       c.start + R"(", "out": ")" + out.string() + R"("}])"));
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_FALSE(fs::exists(out)) << c.name;
        // A refused join must still print a complete JSON report on standard output, although the
        // status is not zero.
        const auto j = nlohmann::json::parse(r.out);
        ASSERT_EQ(j["messages"].size(), 1u) << c.name;
        // Only a fragment is searched for, so the rest of the message may vary.
        EXPECT_NE(j["messages"][0]["line1"].get<std::string>().find(c.report), std::string::npos)
            << c.name;
        // The document is the one read, still under its own name.
        EXPECT_EQ(j["lines"].size(), 3u) << c.name;
        EXPECT_EQ(j["filesWritten"], nlohmann::json::array()) << c.name;
    }
}

}  // namespace
