// Runs of melox-cli that used to lose work or report a success they did not
// have: a pair saved by halves, a join of a part cut short or of a file other
// than the one edited, a refused second subtitle, steps that failed quietly.
#include <nlohmann/json.hpp>

#include "support/cli_process.h"

namespace melox {
namespace {

using namespace testing_support;
using nlohmann::json;

const std::vector<Cue> kSource = {{"00:00:01,000", "00:00:02,000", "Hello"},
                                  {"00:00:03,000", "00:00:04,000", "World"}};

class RunLossesTest : public CliFolderTest {
  protected:
    RunLossesTest() : CliFolderTest("melox_run_losses_") {}

    void SetUp() override {
        CliFolderTest::SetUp();
        writeFile(dir / "a.srt", srt(kSource));
    }

    Exec cli(const std::string& args) { return runCli(dir, args); }
    std::filesystem::path at(const std::string& name) const { return dir / name; }
};

// --- the translation workspace ------------------------------------------------------

// "Mindkettő mentése" of a pair whose translation cannot be saved must not
// write the source either.
TEST_F(RunLossesTest, SaveBothThatCannotSaveTheTranslationWritesNeither) {
    struct Case {
        const char* label;
        const char* saveBoth;  ///< the step as the script gives it
        const char* says;
    };
    const Case cases[] = {
        {"no name", R"({"do": "save-both"})", "has no file"},
        {"a name of the other mode", R"({"do": "save-both", "file": "tr.txt"})",
         "is written as .srt"},
    };
    for (const Case& c : cases) {
        const Exec w =
            cli("workspace " + q(at("a.srt")) + " --empty " +
                script(std::string(R"([{"do": "set", "text": "CHANGED"}, )") + c.saveBoth + "]"));
        EXPECT_EQ(w.status, 1) << c.label << '\n' << w.err;
        EXPECT_NE(w.err.find(c.says), std::string::npos) << c.label << '\n' << w.err;
        EXPECT_EQ(readFile(at("a.srt")), srt(kSource)) << c.label << ": the source was rewritten";
        EXPECT_FALSE(std::filesystem::exists(at("tr.txt"))) << c.label;
        EXPECT_FALSE(std::filesystem::exists(at("tr.srt"))) << c.label;
    }
    // With a name that fits, both are written, as before.
    const Exec ok = cli("workspace " + q(at("a.srt")) + " --empty " +
                        script(R"([{"do": "set", "text": "CHANGED"},
                                   {"do": "save-both", "file": ")" +
                               at("tr.srt").string() + R"("}])"));
    ASSERT_EQ(ok.status, 0) << ok.err;
    EXPECT_NE(readFile(at("a.srt")).find("CHANGED"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(at("tr.srt")));
}

// A text over 220 characters is cut on reading; the workspace says so in the
// editor's words and its check names the line instead of passing it.
TEST_F(RunLossesTest, WorkspaceReportsTextsCutOnReading) {
    const std::string longText(230, 'x');
    writeFile(at("long.srt"), srt({{"00:00:01,000", "00:00:02,000", "Short"},
                                   {"00:00:03,000", "00:00:04,000", longText}}));
    const Exec r = cli("workspace " + q(at("long.srt")) + " --empty --json check");
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(r.out);
    const json& errors = j["source"]["readErrors"];
    ASSERT_EQ(errors.size(), 4u) << errors.dump();
    EXPECT_EQ(errors[1], "Hiba oka: a szöveg hosszabb 220 karakternél->levágva");
    // The cue's text row is the workspace's third line (after 2 lines of cue 1: text and blank).
    EXPECT_EQ(errors[2], "Ebben a sorban fordult elő a hiba: 3");
    EXPECT_EQ(errors[3], "Levágott rész (10 karakter): xxxxxxxxxx");
    const json& messages = j["messages"];
    ASSERT_EQ(messages.size(), 1u) << messages.dump();
    EXPECT_EQ(messages[0]["line1"], "Hiba oka: a szöveg hosszabb 220 karakternél->levágva");
    EXPECT_EQ(messages[0]["line2"], "Ebben a sorban fordult elő a hiba: 3");

    // Typed anew, the line is what the user wants: the check passes again.
    const Exec retyped = cli("workspace " + q(at("long.srt")) + " --empty --json " +
                             script(R"([{"do": "goto", "line": 3}, {"do": "set", "text": "New"},
                                        {"do": "check"}])"));
    ASSERT_EQ(retyped.status, 0) << retyped.err;
    const json retypedJson = json::parse(retyped.out);
    const json& after = retypedJson["messages"];
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back()["line1"], "Mindent rendben találtam!");
}

// --- the CD join --------------------------------------------------------------------

// The join replaces the document: an edit not yet saved is asked about
// first, as the editor's join button asks, and the answer decides what is joined.
TEST_F(RunLossesTest, CdJoinAsksAboutAnEditedDocumentFirst) {
    writeFile(at("b.srt"), srt({{"00:00:01,000", "00:00:02,000", "Second"}}));
    struct Case {
        const char* answer;  ///< --answer, or "" for none
        int status;
        bool joined;
        bool editJoined;
    };
    const Case cases[] = {
        {"", 5, false, false},
        {"Igen", 0, true, true},
        {"Nem", 0, true, false},
        {"Mégsem", 0, false, false},
    };
    for (const Case& c : cases) {
        writeFile(at("a.srt"), srt(kSource));
        std::filesystem::remove(at("joined.srt"));
        const std::string answer = *c.answer ? std::string(" --answer ") + c.answer : std::string();
        const Exec r = cli("apply " + q(at("a.srt")) + answer + " " +
                           script(R"([{"do": "text", "text": "EDITED"},
                                      {"do": "cd-join", "second": ")" +
                                  at("b.srt").string() + R"(", "start": "00:10:00,000", "out": ")" +
                                  at("joined.srt").string() + R"("}])"));
        EXPECT_EQ(r.status, c.status) << c.answer << '\n' << r.err;
        EXPECT_NE(r.err.find("A felirat módosítva lett!"), std::string::npos) << c.answer;
        ASSERT_EQ(std::filesystem::exists(at("joined.srt")), c.joined) << c.answer;
        if (!c.joined) continue;
        const std::string joined = readFile(at("joined.srt"));
        EXPECT_EQ(joined.find("EDITED") != std::string::npos, c.editJoined) << joined;
        EXPECT_NE(joined.find("00:10:00,000 --> 00:10:01,000\r\nSecond"), std::string::npos)
            << joined;
    }
    // An unchanged document is joined without a question.
    const Exec plain = cli("apply " + q(at("a.srt")) + " " +
                           script(R"([{"do": "cd-join", "second": ")" + at("b.srt").string() +
                                  R"(", "start": "00:10:00,000", "out": ")" +
                                  at("joined2.srt").string() + R"("}])"));
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err.find("Elmenti?"), std::string::npos) << plain.err;
    EXPECT_TRUE(std::filesystem::exists(at("joined2.srt")));
}

// A part whose reading stops half-way stops the join: nothing is written.
TEST_F(RunLossesTest, CdJoinOfAPartCutShortWritesNothing) {
    writeFile(at("a.sub"), "{0}{25}One\r\n{30}{40}Two\r\n");
    struct Case {
        const char* label;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"second part stops", "{0}{25}One\r\n{30}{40}Two\r\n",
         "{0}{25}Three\r\nHello\r\n{50}{75}Four\r\n"},
        {"first part stops", "{0}{25}One\r\nHello\r\n{30}{40}Two\r\n", "{0}{25}Three\r\n"},
    };
    for (const Case& c : cases) {
        writeFile(at("a.sub"), c.first);
        writeFile(at("b.sub"), c.second);
        const Exec r =
            cli("apply " + q(at("a.sub")) + " " +
                script(R"([{"do": "cd-join", "second": ")" + at("b.sub").string() +
                       R"(", "start": "1000", "out": ")" + at("joined.sub").string() + R"("}])"));
        EXPECT_EQ(r.status, 4) << c.label << '\n' << r.err;
        EXPECT_NE(r.err.find("Csak eddig tudtam betölteni a file-t!"), std::string::npos)
            << c.label;
        EXPECT_EQ(r.err.find("A file-t elmentettem!"), std::string::npos) << c.label;
        EXPECT_FALSE(std::filesystem::exists(at("joined.sub"))) << c.label;
    }
}

// --- the second subtitle and other reading steps ------------------------------------

// A second file that cannot be read, or holds no subtitle, changes nothing
// and fails the run after its JSON.
TEST_F(RunLossesTest, ARefusedSecondSubtitleChangesNothingAndFailsTheRun) {
    writeFile(at("b.srt"), srt({{"00:00:01,000", "00:00:02,000", "Egy"},
                                {"00:00:03,000", "00:00:04,000", "Kettő"}}));
    std::string binary;
    for (int i = 0; i < 600; ++i) binary += static_cast<char>((i * 37 + 11) % 256);
    writeFile(at("binary.dat"), binary);
    writeFile(at("words.txt"), "just some words\r\nand more\r\n");
    std::filesystem::create_directory(at("folder"));
    for (const char* bad : {"binary.dat", "words.txt", "missing.srt", "folder"}) {
        const Exec r =
            cli("apply " + q(at("a.srt")) + " --json " +
                script(R"([{"do": "second", "file": ")" + at("b.srt").string() +
                       R"("}, {"do": "second", "file": ")" + at(bad).string() + R"("}])"));
        EXPECT_EQ(r.status, 1) << bad << '\n' << r.err;
        EXPECT_NE(r.err.find("step 2 (second)"), std::string::npos) << bad << '\n' << r.err;
        const json j = json::parse(r.out);
        ASSERT_EQ(j["lines"].size(), 2u) << bad;
        EXPECT_EQ(j["lines"][0]["text2"], "Egy") << bad;
        EXPECT_EQ(j["lines"][1]["text2"], "Kettő") << bad;
        EXPECT_EQ(j["secondCount"], 2) << bad;
    }
}

TEST_F(RunLossesTest, AviFpsOnAFileWithoutARateFailsTheRun) {
    writeFile(at("not.avi"), "RIFF....AVI nothing more");
    for (const char* file : {"not.avi", "missing.avi"}) {
        const Exec r = cli("apply " + q(at("a.srt")) + " --json avi-fps=" + q(at(file)));
        EXPECT_EQ(r.status, 1) << file << '\n' << r.err;
        EXPECT_NE(r.err.find("step 1 (avi-fps)"), std::string::npos) << file << '\n' << r.err;
        // The state is still printed, the rate box as it was.
        EXPECT_EQ(json::parse(r.out)["fps"], "15") << file;
    }
}

}  // namespace
}  // namespace melox
