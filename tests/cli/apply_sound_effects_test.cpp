// melox-cli apply N: the sound-effect and speaker-name remover as a real
// process on a small subtitle made for the hard of hearing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
using Strings = std::vector<std::string>;

// A credit, a speaker, a laugh alone, a lower-case name, a laugh inside and
// a second speaker who only hums.
const std::vector<Cue> kCues = {
    {"00:00:01,000", "00:00:02,000", "Feliratot készítette: Valaki"},
    {"00:00:03,000", "00:00:04,000", "JOE: Szia!"},
    {"00:00:05,000", "00:00:06,000", "(nevet)"},
    {"00:00:07,000", "00:00:08,000", "Joe: Hello"},
    {"00:00:09,000", "00:00:10,000", "Szia (nevet) te"},
    {"00:00:11,000", "00:00:12,000", "- Jó.|- [zene]"},
};

// Closes the report when lines were changed. The report of the second run below is expected
// without it, so it stays apart from the counts.
const std::string kListHint = "További információt a \"Lista\" gomb alatt találsz!";

// Gives the three entries that open a block of the change list: an empty separator, the line
// number and a text that says what happened. Deleted and critical lines need no more than these.
Strings head(int line, const std::string& third) {
    return {"", "Melyik sorban volt: " + std::to_string(line), third};
}

// The left list is taken by value, so it can be extended and handed back; a chain of blocks joined
// with + grows from left to right in the order the lines are visited.
Strings operator+(Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A changed line takes four entries: head() puts the old text third, and the new text follows. The
// three spaces after "Mire:" are compared too.
Strings changed(int line, const std::string& before, const std::string& after) {
    return head(line, "Miből: " + before) + Strings{"Mire:   " + after};
}

// Works in a directory named after the running test, so tests run side by side don't touch each
// other's files.
class ApplySoundEffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("melox_apply_n_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left; a missing directory is no
        // error here.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "film.srt";
        // The unnamed stream closes at the end of this statement, so the whole file is on disk
        // before the process opens it. Binary mode keeps the line ends as srt() made them.
        std::ofstream(file, std::ios::binary) << srt(kCues);
    }
    void TearDown() override { fs::remove_all(dir); }

    Exec run(const std::string& args) const { return runCli(dir, "apply " + args); }

    // Runs the steps with --json and parses what was printed. EXPECT is used since ASSERT can't
    // stand in a function that returns a value; output that doesn't parse comes back as a
    // discarded value, which the caller has to check.
    nlohmann::json json(const std::string& steps) const {
        const Exec r = run(q(file) + " --json " + steps);
        EXPECT_EQ(r.status, 0) << steps << "\n" << r.err;
        return nlohmann::json::parse(r.out, nullptr, false);
    }

    fs::path dir, file;
};

TEST_F(ApplySoundEffectsTest, CleansTheSubtitleAndListsEveryChange) {
    const auto j = json("N");
    ASSERT_FALSE(j.is_discarded());
    const Strings texts = {"- Szia!", "Joe: Hello", "Szia te", "- Jó."};
    const Strings starts = {"00:00:03,000", "00:00:07,000", "00:00:09,000", "00:00:11,000"};
    // The loop indexes a const array, which is undefined past its end, so a wrong size has to stop
    // the test here.
    ASSERT_EQ(j["lines"].size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(j["lines"][i]["text"], texts[i]) << i;
        EXPECT_EQ(j["lines"][i]["start"], starts[i]) << i;
    }
    // Numbers as the lines stood when their turn came.
    const Strings list =
        head(1, "Törölve: Feliratot készítette: Valaki") + changed(1, "JOE: Szia!", "- Szia!") +
        head(2, "Törölve: (nevet)") + head(2, "Kritikus sor: Joe: Hello") +
        changed(3, "Szia (nevet) te", "Szia te") + changed(4, "- Jó.|- [zene]", "- Jó.");
    EXPECT_EQ(j["changeList"], nlohmann::json(list));
    // Five counts the two deletions and the three changed texts; the critical line is listed but
    // not counted. The undo count below agrees with it.
    EXPECT_EQ(j["notices"],
              nlohmann::json({"Ennyit módosítottam: 5\nÉrdemes a \"1*-\" gombot is használni!\n" +
                              kListHint}));
    EXPECT_EQ(j["modified"], true);
    EXPECT_EQ(j["current"], 1);
    EXPECT_EQ(j["undoCount"], 5);
}

TEST_F(ApplySoundEffectsTest, RunsAgainUndoesAndWrites) {
    // A second run finds only the critical line, and lists it again.
    auto j = json("N N");
    EXPECT_EQ(j["notices"][1],
              "Nem találtam módosítani való sort!\nEnnyi kritikus sort találtam: 1");
    EXPECT_EQ(j["changeList"], nlohmann::json(head(2, "Kritikus sor: Joe: Hello")));

    // Five undo steps give the file back as it was read.
    j = json("N undo undo undo undo undo");
    ASSERT_EQ(j["lines"].size(), kCues.size());
    for (size_t i = 0; i < kCues.size(); ++i) EXPECT_EQ(j["lines"][i]["text"], kCues[i].text) << i;
    EXPECT_EQ(j["undoCount"], 0);

    const fs::path out = dir / "out.srt";
    const Exec r = run(q(file) + " -o " + q(out) + " N");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(out), srt({{"00:00:03,000", "00:00:04,000", "- Szia!"},
                                  {"00:00:07,000", "00:00:08,000", "Joe: Hello"},
                                  {"00:00:09,000", "00:00:10,000", "Szia te"},
                                  {"00:00:11,000", "00:00:12,000", "- Jó."}}));
}

}  // namespace
