// melox-cli apply: the editor's commands run as a real process on a small file.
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

#include "support/paths.h"
#include "timing/avi_fixtures.h"

namespace {

namespace fs = std::filesystem;
using melox::testing_support::Cue;
using melox::testing_support::Exec;
using melox::testing_support::q;
using melox::testing_support::readFile;
using melox::testing_support::runCli;
using melox::testing_support::srt;
using melox::testing_support::writeFile;

// These three must match the fixture three.srt; the first test checks that before it relies on
// them.
const Cue kFirst{"00:00:01,000", "00:00:02,000", "Első sor"};
const Cue kSecond{"00:00:03,000", "00:00:04,000", "Második|sor"};
const Cue kThird{"00:00:05,000", "00:00:06,000", "Harmadik"};

// Gives each test its own copy of the fixture, because a save step writes over the file that was
// opened.
class ApplyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("melox_apply_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Has to come before the copy: copy_file fails when the target is already there, as it
        // could be after a broken run.
        fs::remove_all(dir);
        fs::create_directories(dir);
        three = dir / "three.srt";
        fs::copy_file(fs::path(MELOX_FIXTURES) / "apply" / "three.srt", three);
    }
    void TearDown() override { fs::remove_all(dir); }

    Exec run(const std::string& args) const { return runCli(dir, "apply " + args); }

    /// Writes `json` as a script file of its own and gives its --script option.
    std::string script(const std::string& json) {
        // The counter gives each script its own name. A case table calls script() for all its rows
        // before the first run starts, so a shared name would leave every row with the last
        // script.
        const fs::path file = dir / ("script" + std::to_string(++scripts) + ".json");
        writeFile(file, json);
        return "--script " + q(file);
    }

    fs::path dir, three;
    // Starts at 0 for each test, as GoogleTest builds a new fixture object for each; the first
    // file is script1.json.
    int scripts = 0;
};

TEST_F(ApplyTest, StepsGiveTheEditorsFile) {
    // The fixture as written back: nothing but the steps may change it.
    ASSERT_EQ(readFile(three), srt({kFirst, kSecond, kThird}));
    // `steps` may also hold options such as --answer or --script, and `expected` is the whole
    // content of the file written under -o.
    struct Case {
        const char* name;
        std::string steps;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"text", "goto=2 'text=Új|szöveg ♪'",
         srt({kFirst, {"00:00:03,000", "00:00:04,000", "Új|szöveg ♪"}, kThird})},
        {"delete without the question", "goto=2 delete=false", srt({kFirst, kThird})},
        {"delete answered Igen", "--answer Igen goto=2 delete", srt({kFirst, kThird})},
        {"delete answered Nem", "--answer Nem goto=2 delete", srt({kFirst, kSecond, kThird})},
        {"undo after text", "goto=3 text=Más undo", srt({kFirst, kSecond, kThird})},
        {"undo after delete", "goto=1 delete=false undo", srt({kFirst, kSecond, kThird})},
        {"redo after undo", "goto=3 text=Más text=Még undo undo redo",
         srt({kFirst, kSecond, {"00:00:05,000", "00:00:06,000", "Más"}})},
        {"redo of a delete", "goto=1 delete=false undo redo", srt({kSecond, kThird})},
        {"redo after a new change", "goto=3 text=Más undo goto=2 text=Új redo",
         srt({kFirst, {"00:00:03,000", "00:00:04,000", "Új"}, kThird})},
        {"goto beyond the end", "goto=99 text=Utolsó",
         srt({kFirst, kSecond, {"00:00:05,000", "00:00:06,000", "Utolsó"}})},
        {"first line", "goto=3 first-line text=Első",
         srt({{"00:00:01,000", "00:00:02,000", "Első"}, kSecond, kThird})},
        {"last line", "goto=2 last-line text=Utolsó",
         srt({kFirst, kSecond, {"00:00:05,000", "00:00:06,000", "Utolsó"}})},
        {"insert before", "goto=2 insert-before text=Új",
         srt({kFirst, {"00:00:03,000", "00:00:03,000", "Új"}, kSecond, kThird})},
        {"insert after the last line", "goto=3 insert-after",
         srt({kFirst, kSecond, kThird, {"00:00:06,000", "00:00:07,000", ""}})},
        {"insert five after a middle line", "goto=1 insert-five text=Ötödik",
         srt({kFirst,
              {"00:00:02,000", "00:00:02,000", ""},
              {"00:00:02,000", "00:00:02,000", ""},
              {"00:00:02,000", "00:00:02,000", ""},
              {"00:00:02,000", "00:00:02,000", ""},
              {"00:00:02,000", "00:00:02,000", "Ötödik"},
              kSecond,
              kThird})},
        {"delete range", script(R"([{"do": "delete-range", "from": 1, "to": 2}])"), srt({kThird})},
        {"script: insert at the end, times, text", script(R"([{"do": "insert-end"},
                    {"do": "times", "start": "00:00:07,500", "end": "00:00:09,000"},
                    {"do": "text", "text": "Vége|!"}])"),
         srt({kFirst, kSecond, kThird, {"00:00:07,500", "00:00:09,000", "Vége|!"}})},
        {"times refused by the check", script(R"([{"do": "goto", "line": 1},
                    {"do": "times", "start": "00:00:61,000", "end": "00:00:62,000"}])"),
         srt({kFirst, kSecond, kThird})},
        // The report of the refused times between takes no answer.
        {"answers queued by a step", script(R"([{"do": "answer", "buttons": ["Nem", "Igen"]},
                    {"do": "times", "start": "x", "end": "y"},
                    {"do": "delete"}, {"do": "delete"}])"),
         srt({kSecond, kThird})},
    };
    for (const Case& c : cases) {
        const fs::path out = dir / "out.srt";
        // Without this, the file of the case before could pass for one that this case failed to
        // write.
        fs::remove(out);
        const Exec r = run(q(three) + " -o " + q(out) + " " + c.steps);
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
        EXPECT_EQ(readFile(out), c.expected) << c.name;
        // The input is read, never written, unless a step saves.
        EXPECT_EQ(readFile(three), srt({kFirst, kSecond, kThird})) << c.name;
    }
}

TEST_F(ApplyTest, JsonReportsTheRun) {
    const fs::path out = dir / "out.srt";
    // "buttons" is a single string here and an array in the test above; both forms are taken.
    // "ask" is set to true, so the delete puts its question and uses up the queued Igen.
    const Exec r =
        run(q(three) + " --json --fps 25 -o " + q(out) + " " + script(R"([{"do": "goto", "line": 2},
                                  {"do": "answer", "buttons": "Igen"},
                                  {"do": "delete", "ask": true},
                                  {"do": "text2", "text": "Second|text"},
                                  {"do": "insert-end"},
                                  {"do": "delete-range", "from": 1, "to": 2}])"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // The dump's fields, as after the steps.
    EXPECT_EQ(j["kind"], "2");
    EXPECT_EQ(j["encoding"], "utf-8");
    // The entries below are reached by index, so the size is asserted first.
    ASSERT_EQ(j["lines"].size(), 1u);
    EXPECT_EQ(j["lines"][0]["start"], "00:00:06,000");
    EXPECT_EQ(j["lines"][0]["end"], "00:00:07,000");
    EXPECT_EQ(j["modified"], false);  // the save under OUT
    // The run's own fields.
    EXPECT_EQ(j["current"], 1);
    EXPECT_EQ(j["changeList"], nlohmann::json::array());
    EXPECT_EQ(j["notices"], nlohmann::json::array({"Kész!"}));
    // Of the two deletes only the first asks; delete-range goes ahead without a message box.
    ASSERT_EQ(j["messages"].size(), 1u);
    EXPECT_EQ(j["messages"][0]["title"], "Törlés!");
    EXPECT_EQ(j["messages"][0]["kind"], "kerdes");
    EXPECT_EQ(j["messages"][0]["line1"], "Tényleg törölni akarja a sort?");
    EXPECT_EQ(j["messages"][0]["line2"], "");
    EXPECT_EQ(j["messages"][0]["answer"], "Igen");
    // The save under -o counts as a written file, just as a save step does.
    EXPECT_EQ(j["filesWritten"], nlohmann::json::array({out.string()}));
    // Rates are strings, not numbers, and those with a fraction have a decimal comma.
    EXPECT_EQ(j["fps"], "25");
    EXPECT_EQ(j["fpsItems"],
              nlohmann::json::array({"15", "20", "23,976", "24", "25", "29,976", "30"}));
    EXPECT_EQ(j["undoCount"], 0);  // a SubRip save forgets what came before
}

// A multi-line delete whose range holds no line of the document deletes
// nothing and says so, as the window stays open; the run goes on and ends well.
TEST_F(ApplyTest, DeleteRangeWithoutALineDeletesNothing) {
    const Exec r =
        run(q(three) + " --json " +
            script(R"([{"do": "delete-range", "from": 2, "to": 1}, {"do": "goto", "line": 3}])"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("step 1 (delete-range): no line of the document is in the range"),
              std::string::npos)
        << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["lines"].size(), 3u);
    EXPECT_EQ(j["modified"], false);
    EXPECT_EQ(j["notices"], nlohmann::json::array());
    EXPECT_EQ(j["current"], 3);
}

TEST_F(ApplyTest, SaveStepWritesTheOpenedFileInItsEncoding) {
    // Before the save the second text and the undo log are there; the save
    // writes the input over, still UTF-8, and forgets the undo log.
    const Exec r = run(q(three) + " --json goto=1 text2=Kettő 'text=Árvíz|tűrő' save");
    ASSERT_EQ(r.status, 0) << r.err;
    // SubRip has no place for the second text: the file holds just the first, while the JSON below
    // still shows "Kettő" as the document in memory keeps it.
    EXPECT_EQ(readFile(three),
              srt({{"00:00:01,000", "00:00:02,000", "Árvíz|tűrő"}, kSecond, kThird}));
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["filesWritten"], nlohmann::json::array({three.string()}));
    EXPECT_EQ(j["encoding"], "utf-8");
    EXPECT_EQ(j["lines"][0]["text2"], "Kettő");
    EXPECT_EQ(j["undoCount"], 0);
    EXPECT_EQ(j["modified"], false);

    // Nothing changed since: "Mentés" is off and the step writes nothing.
    fs::remove(three);
    writeFile(three, srt({kFirst}));
    const Exec again = run(q(three) + " save");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("step 1 (save): nothing changed"), std::string::npos) << again.err;
}

// "Mentés Más Néven": the name is typed into the dialog, the mode's
// extension added, and the document goes by it from then on: a later
// "Mentés" writes there and the file read stays as it was.
TEST_F(ApplyTest, SaveAsWritesTheNamedFileWhichLaterSavesWrite) {
    const fs::path other = dir / "masik.srt";
    // The name is given without an extension, and the run is expected to write masik.srt. The edit
    // comes after save-as, so finding "Új" there proves that the later save went to the new name.
    const Exec r = run(q(three) + " --json save-as=" + q(dir / "masik") + " goto=2 text=Új save");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(three), srt({kFirst, kSecond, kThird}));
    EXPECT_EQ(readFile(other), srt({kFirst, {"00:00:03,000", "00:00:04,000", "Új"}, kThird}));
    const auto j = nlohmann::json::parse(r.out);
    // The same path stands twice because the list has an entry for each write, not for each file.
    EXPECT_EQ(j["filesWritten"], nlohmann::json::array({other.string(), other.string()}));
    EXPECT_EQ(j["modified"], false);

    // The dialog left without a name: nothing is written and the run fails.
    const Exec nowhere = run(q(three) + " --json " + script(R"([{"do": "save-as", "file": "/"}])"));
    EXPECT_EQ(nowhere.status, 1) << nowhere.err;
    EXPECT_NE(nowhere.err.find("a save step wrote nothing"), std::string::npos) << nowhere.err;
    EXPECT_EQ(nlohmann::json::parse(nowhere.out)["filesWritten"], nlohmann::json::array());
}

// Undo is a change like any other: "Mentés" comes on again, so a save after
// it writes the file back. A MicroDVD save keeps the undo log.
TEST_F(ApplyTest, UndoMarksTheDocumentModified) {
    // MicroDVD lines give start and end as frame numbers in braces. There is no line break after
    // the last line, and the comparison after the second save expects none to be added.
    const std::string original = "{25}{50}Egy\r\n{75}{100}Kettő";
    const fs::path sub = dir / "film.sub";
    writeFile(sub, original);
    // The first save stores "Más", the undo restores "Egy" and the second save stores that, so the
    // file ends byte for byte as it began.
    const Exec r = run(q(sub) + " --json --fps 25 goto=1 text=Más save undo save");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["filesWritten"], nlohmann::json::array({sub.string(), sub.string()})) << r.err;
    EXPECT_EQ(j["lines"][0]["text"], "Egy");
    EXPECT_EQ(j["modified"], false);
    EXPECT_EQ(readFile(sub), original);

    // Here the run stops at the undo. The file holds "Más" and the document "Egy", so it counts as
    // modified; its one change has moved from the undo log to the redo log.
    const Exec undone = run(q(sub) + " --json --fps 25 goto=1 text=Más save undo");
    ASSERT_EQ(undone.status, 0) << undone.err;
    const auto u = nlohmann::json::parse(undone.out);
    EXPECT_EQ(u["modified"], true);
    EXPECT_EQ(u["undoCount"], 0);
    EXPECT_EQ(u["redoCount"], 1);

    // Redo is a change too; with nothing undone the step does nothing and says so.
    fs::remove(sub);
    writeFile(sub, original);
    // Steps are counted from 1 with goto included: the first redo is step 6 and brings "Más" back
    // over the saved "Egy"; the second is step 7 and finds the redo log empty. That changes
    // neither the document nor the status.
    const Exec redone = run(q(sub) + " --json --fps 25 goto=1 text=Más save undo save redo redo");
    ASSERT_EQ(redone.status, 0) << redone.err;
    const auto d = nlohmann::json::parse(redone.out);
    EXPECT_EQ(d["lines"][0]["text"], "Más");
    EXPECT_EQ(d["modified"], true);
    EXPECT_EQ(d["undoCount"], 1);
    EXPECT_EQ(d["redoCount"], 0);
    EXPECT_NE(redone.err.find("step 7 (redo): no undone change"), std::string::npos) << redone.err;

    // Undoing back to the file as it was read leaves nothing to save.
    const Exec back = run(q(sub) + " --json --fps 25 goto=1 text=Más undo save");
    ASSERT_EQ(back.status, 0) << back.err;
    const auto b = nlohmann::json::parse(back.out);
    EXPECT_EQ(b["modified"], false);
    EXPECT_EQ(b["filesWritten"], nlohmann::json::array()) << back.err;
    EXPECT_NE(back.err.find("nothing changed since the last save"), std::string::npos) << back.err;
}

// Without steps the run prints the file as `dump` does, with the run's own
// fields beside.
TEST_F(ApplyTest, WithoutStepsPrintsTheLoadedFile) {
    // With neither -o nor --json the run prints its state as JSON all the same, which is why the
    // output can be parsed below.
    const Exec applied = run(q(three));
    ASSERT_EQ(applied.status, 0) << applied.err;
    const Exec dumped = runCli(dir, "dump " + q(three));
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    const auto a = nlohmann::json::parse(applied.out);
    const auto d = nlohmann::json::parse(dumped.out);
    // Both objects are const, so a field has to be there before it is read. "current" and
    // "undoCount" are left out of the comparison as they belong to the run.
    for (const char* field :
         {"kind", "mode", "encoding", "lines", "counters", "readErrors", "modified", "messages"})
        EXPECT_EQ(a[field], d[field]) << field;
    EXPECT_EQ(a["current"], 1);
    EXPECT_EQ(a["undoCount"], 0);
}

// With --json a run that stops shows the state after the last step that ran
// and every message up to the question that stopped it.
TEST_F(ApplyTest, AStoppedRunStillPrintsItsState) {
    // The delete of step 3 asks and no answer was queued, so the run stops with status 5. "Más"
    // from step 2 is kept in the state, and "Soha" never reaches it.
    const Exec r = run(q(three) + " --json goto=2 text=Más delete text=Soha");
    EXPECT_EQ(r.status, 5) << r.err;
    // An empty output would make the parser throw, so it is ruled out first, with standard error
    // shown as the reason.
    ASSERT_FALSE(r.out.empty()) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["lines"].size(), 3u);
    EXPECT_EQ(j["lines"][1]["text"], "Más");
    EXPECT_EQ(j["current"], 2);
    EXPECT_EQ(j["modified"], true);
    ASSERT_EQ(j["messages"].size(), 1u);
    EXPECT_EQ(j["messages"][0]["line1"], "Tényleg törölni akarja a sort?");
    // The question that stopped the run is listed without an "answer" field; that is how it
    // differs from one that was answered.
    EXPECT_FALSE(j["messages"][0].contains("answer"));
    EXPECT_EQ(readFile(three), srt({kFirst, kSecond, kThird}));
}

// Each way to fail has its status: 64 for steps, parameters or answers that can't be used, 5 for a
// question with no answer left, 1 for a file that couldn't be written. In each case the input
// stays as it was and nothing appears under -o.
TEST_F(ApplyTest, Refusals) {
    // Opened where it lies and not copied into the test's directory, so the cases with this file
    // must write through -o and hold no save step.
    const fs::path cp1250 = fs::path(MELOX_FIXTURES) / "convert_small.srt";
    const fs::path out = dir / "out.srt";
    struct Case {
        const char* name;
        std::string args;
        int status;
        // Pieces that must all be found in standard error; the text around them is free to change.
        std::vector<const char*> says;
    };
    // In "no answer left" the first delete uses up Igen and the goto is step 2, so the second
    // delete is step 3. The line it had already deleted is not saved: -o writes after the steps,
    // and the run never gets that far. In the "OUT" cases the trouble comes from that final save
    // instead, once for the .txt name and once for the code page.
    const std::vector<Case> cases = {
        {"unknown step",
         q(three) + " goto=1 dance",
         64,
         {"no step is called \"dance\"",
          "goto, text, text2, times, insert-end, insert-before, insert-after, insert-five, "
          "delete, delete-range, undo, redo, save, answer"}},
        {"unknown parameter",
         q(three) + " " + script(R"([{"do": "delete", "sure": true}])"),
         64,
         {"step \"delete\" has no parameter \"sure\"; its parameters are ask"}},
        {"missing parameter",
         q(three) + " " + script(R"([{"do": "delete-range", "from": 1}])"),
         64,
         {"step \"delete-range\" needs \"to\""}},
        {"two parameters on the command line",
         q(three) + " times=00:00:01,000",
         64,
         {"step \"times\" takes start, end; give it in a --script file"}},
        {"wrong type",
         q(three) + " goto=first",
         64,
         {"\"line\" of step \"goto\" takes a whole number"}},
        {"no answer left",
         q(three) + " -o " + q(out) + " --answer Igen delete goto=1 delete",
         5,
         {"step 3", "\"Törlés!\" (Tényleg törölni akarja a sort?) has no answer left"}},
        {"OUT not of the document's kind",
         q(three) + " -o " + q(dir / "out.txt") + " undo",
         1,
         {"Eltérés! A file neve nem egyezik meg a típussal!", "out.txt: nothing was written"}},
        {"an answer the question lacks",
         q(three) + " --answer OK delete",
         64,
         {"has no button OK; its buttons are Igen Nem"}},
        // A Windows-1250 file given a character its code page lacks asks before
        // it becomes UTF-8.
        {"question of the save under OUT",
         q(cp1250) + " -o " + q(out) + " 'text=♪'",
         5,
         {"\"Kódlap!\" (Az 1. sor „♪” karakterét a Windows-1250 nem ismeri! UTF-8 kódolással "
          "mentsem?) has no answer left"}},
    };
    for (const Case& c : cases) {
        // Clears the way for the check that this case wrote no file.
        fs::remove(out);
        const Exec r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
        for (const char* s : c.says)
            EXPECT_NE(r.err.find(s), std::string::npos) << c.name << ": " << s << "\n" << r.err;
        EXPECT_FALSE(fs::exists(out)) << c.name;
        EXPECT_EQ(readFile(three), srt({kFirst, kSecond, kThird})) << c.name;
    }
    // Answered, the same save writes UTF-8.
    const Exec r = run(q(cp1250) + " -o " + q(out) + " --answer Igen 'text=♪'");
    ASSERT_EQ(r.status, 0) << r.err;
    // The first three bytes are the UTF-8 byte order mark. They stand in a literal of their own
    // because a hex escape runs on over every hex digit after it and would swallow the cue number
    // 1. The comparison ends with the first cue, where the note sign is now three bytes.
    EXPECT_TRUE(
        readFile(out).starts_with("\xEF\xBB\xBF"
                                  "1\r\n00:00:01,000 --> 00:00:02,500\r\n\xE2\x99\xAA\r\n"))
        << readFile(out);
}

// The timing commands through the real process: what each leaves in the
// lines, the frame-rate box and the reports.
TEST_F(ApplyTest, TimingSteps) {
    // Empty `lines` means that the times aren't compared. Unless a step was skipped, the undo
    // count must then be 0.
    struct Case {
        const char* name;
        std::string steps;
        std::vector<std::pair<const char*, const char*>> lines;  ///< start and end of each line
        std::vector<const char*> notices;
        std::vector<const char*> messages;  ///< line 1 of each message box
        const char* skipped = nullptr;      ///< what standard error says of a step left out
    };
    // At 25 a second is 25 frames; read back at 24, frame 25 is 25 / 24 = 1.0416 s, cut to
    // 00:00:01,041. Button 1-2 splits the previous line one to two: of 1 s it keeps 0.333 s, and
    // the current line starts there. G moves the next line's start to the current end, 4 s. The
    // merge keeps the earlier start and the later end. From 25 to 24 the times shrink by 24 / 25,
    // so 6 s becomes 5,760. A button can be called by its label or its id, with the same result.
    const std::vector<Case> cases = {
        {"to frames at 25", "--fps 25 mode=Frame", {{"25", "50"}, {"75", "100"}, {"125", "150"}}},
        {"and back at 24",
         "--fps 25 mode=Frame fps=24 mode=Time",
         {{"00:00:01,041", "00:00:02,083"},
          {"00:00:03,125", "00:00:04,166"},
          {"00:00:05,208", "00:00:06,250"}}},
        {"the mode in force changes nothing", "mode=Time", {}},
        {"a third of the previous line",
         "goto=2 1-2",
         {{"00:00:01,000", "00:00:01,333"},
          {"00:00:01,333", "00:00:04,000"},
          {"00:00:05,000", "00:00:06,000"}}},
        {"the next line starts at the end",
         "goto=2 G",
         {{"00:00:01,000", "00:00:02,000"},
          {"00:00:03,000", "00:00:04,000"},
          {"00:00:04,000", "00:00:06,000"}}},
        {"merge",
         "goto=3 ÖV-",
         {{"00:00:01,000", "00:00:02,000"}, {"00:00:03,000", "00:00:06,000"}}},
        {"merge by its id",
         "goto=3 merge-dialogue-with-previous",
         {{"00:00:01,000", "00:00:02,000"}, {"00:00:03,000", "00:00:06,000"}}},
        {"a third by its id",
         "goto=2 ratio-1-2",
         {{"00:00:01,000", "00:00:01,333"},
          {"00:00:01,333", "00:00:04,000"},
          {"00:00:05,000", "00:00:06,000"}}},
        {"merge on line 1",
         "goto=1 ÖV",
         {},
         {"Csak a 2. sortól lehet ilyen műveletet végrehajtani!"}},
        {"rates 25 to 24",
         script(R"([{"do": "fps-convert", "from": "25", "to": "24"}])"),
         {{"00:00:00,960", "00:00:01,920"},
          {"00:00:02,880", "00:00:03,840"},
          {"00:00:04,800", "00:00:05,760"}},
         {},
         {"Az átváltás megtörtént!"}},
        {"ratio in frames",
         "--fps 25 mode=Frame goto=2 2-2",
         {},
         {},
         {},
         "step 3 (2-2): the ratio buttons work in Time mode only"},
        {"ratio in frames by its id",
         "--fps 25 mode=Frame goto=2 ratio-2-2",
         {},
         {},
         {},
         "step 3 (ratio-2-2): the ratio buttons work in Time mode only"},
    };
    for (const Case& c : cases) {
        const Exec r = run(q(three) + " --json " + c.steps);
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.err;
        const auto j = nlohmann::json::parse(r.out);
        // Three outcomes: times to compare, nothing changed at all, or a skipped step. In the
        // skipped cases mode=Frame has already run, so their undo count is not checked.
        if (!c.lines.empty()) {
            ASSERT_EQ(j["lines"].size(), c.lines.size()) << c.name;
            for (size_t i = 0; i < c.lines.size(); ++i) {
                EXPECT_EQ(j["lines"][i]["start"], c.lines[i].first) << c.name << " line " << i + 1;
                EXPECT_EQ(j["lines"][i]["end"], c.lines[i].second) << c.name << " line " << i + 1;
            }
        } else if (!c.skipped) {
            EXPECT_EQ(j["undoCount"], 0) << c.name;
        }
        EXPECT_EQ(j["notices"].size(), c.notices.size()) << c.name;
        // The sizes are only expected to match, so the loop is bounded by both: a missing notice
        // is reported above and not read past the end.
        for (size_t i = 0; i < c.notices.size() && i < j["notices"].size(); ++i)
            EXPECT_EQ(j["notices"][i], c.notices[i]) << c.name;
        EXPECT_EQ(j["messages"].size(), c.messages.size()) << c.name;
        for (size_t i = 0; i < c.messages.size() && i < j["messages"].size(); ++i)
            EXPECT_EQ(j["messages"][i]["line1"], c.messages[i]) << c.name;
        // A skipped step leaves the status at 0, so standard error is the one place that tells of
        // it.
        if (c.skipped) {
            EXPECT_NE(r.err.find(c.skipped), std::string::npos) << c.name << r.err;
        }
    }

    // The shifts and the frame rate of a film.
    const fs::path film = dir / "film.avi";
    // The test film has 33'367 microseconds to a frame: 1,000,000 / 33,367 is 29.97 frames a
    // second.
    melox::avi_fixture::writeFile(film, melox::avi_fixture::film(33'367));
    // The order matters: avi-fps has to put 29,97 into the box before the fps step can choose it,
    // since a rate that the box lacks is refused, as shown at the end of this test.
    const Exec moved = run(q(three) + " --json " +
                           script(R"([{"do": "shift", "amount": "-00:00:01,500"},
                                      {"do": "goto", "line": 2},
                                      {"do": "shift-detailed", "amount": "+00:00:10,000",
                                       "direction": "up", "to": 1, "end": false},
                                      {"do": "avi-fps", "file": ")" +
                                  film.string() + R"("},
                                      {"do": "fps", "rate": "29,97"}])"));
    ASSERT_EQ(moved.status, 0) << moved.err;
    const auto j = nlohmann::json::parse(moved.out);
    EXPECT_EQ(j["lines"][0]["start"], "00:00:10,000");
    EXPECT_EQ(j["lines"][0]["end"], "00:00:00,500");
    EXPECT_EQ(j["lines"][1]["start"], "00:00:11,500");
    EXPECT_EQ(j["lines"][1]["end"], "00:00:02,500");
    EXPECT_EQ(j["lines"][2]["start"], "00:00:03,500");
    EXPECT_EQ(j["fps"], "29,97");
    EXPECT_EQ(j["fpsItems"].back(), "29,97");

    // A file with no frame rate leaves the box as it was; the run goes on and fails.
    const Exec noRate =
        run(q(three) + " --json " +
            script(R"([{"do": "avi-fps", "file": ")" + (dir / "none.avi").string() + R"("}])"));
    EXPECT_EQ(noRate.status, 1) << noRate.err;
    EXPECT_NE(noRate.err.find("step 1 (avi-fps): the file gave no frame rate"), std::string::npos)
        << noRate.err;
    // No --fps was given, so this is the rate the box starts with, the first of its items.
    EXPECT_EQ(nlohmann::json::parse(noRate.out)["fps"], "15");

    const Exec merged = run(q(three) + " --json goto=3 ÖV-");
    EXPECT_EQ(nlohmann::json::parse(merged.out)["lines"][1]["text"], "- Második|sor|- Harmadik");

    // A rate outside the box is refused with status 64, as a wrong parameter is. Just the start of
    // the offered list is compared.
    const Exec unknown = run(q(three) + " fps=26");
    EXPECT_EQ(unknown.status, 64);
    EXPECT_NE(unknown.err.find("\"26\" is not in the frame-rate box; it offers 15, 20, 23,976"),
              std::string::npos)
        << unknown.err;
}

}  // namespace
