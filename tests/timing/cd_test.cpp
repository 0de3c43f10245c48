/*
 * Splits a subtitle document into two files, one for each CD, and joins two such files into one
 * document, checking the written bytes, the messages shown and the state the session is left in.
 * In the fixture, load builds a session on a recording interaction, and split works the CD
 * controls as a user would and hands them to splitForCds; the files land in a temporary folder.
 * load has to come first, since it makes both objects, and answers to questions are queued between
 * load and split. The join tests prepare two source files, by hand or by a split, and call
 * joinCds.
 */
#include "timing/cd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/recording_interaction.h"
#include "core/encoding.h"
#include "support/cli_process.h"
#include "support/document_builder.h"

namespace melox {
namespace {

namespace fs = std::filesystem;
using testing_support::buildDocument;
using testing_support::Entry;
using testing_support::LineSpec;
using testing_support::readFile;
using testing_support::srt;
using testing_support::Times;
using testing_support::writeFile;

// Gives the program's texts as UTF-8 bytes, so they can be compared with the narrow literals of
// the tables and printed when an expectation fails.
std::string u8(TextView t) {
    return toUtf8(t);
}

class CdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder bears the running test's name, so tests of this fixture that run at the same
        // time in separate processes do not empty each other's folder.
        dir = fs::temp_directory_path() /
              ("melox_cd_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left; an old "film cd1.srt" would
        // make the split ask before writing.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// A fresh session holding `lines` as read from `dir/name`, line `current` current.
    void load(DocumentMode mode, const std::vector<LineSpec>& lines, size_t current,
              const char* name = "film.srt") {
        ui = std::make_unique<RecordingInteraction>();
        s = std::make_unique<Session>(*ui);
        s->editor.applyMode(mode);
        buildDocument(s->doc, lines, {.current = current, .entry = Entry::Written});
        // An empty name skips this step and leaves the identity a new session starts with, which
        // the split refuses as never saved.
        if (*name) s->document = FileIdentity::fromPath(dir / name);
        // The editor holds the file name a second time. Both start out equal here, so the name
        // correction test can see that both were changed.
        s->editor.efilenev = s->document.name;
    }

    /// The pick on the current line, the new start typed, "Végrehajtás".
    CdSplitResult split(const char16_t* newStart, const CdSplitTargets& targets = {}) {
        CdControls c;
        c.enter(*s);
        c.pickSplitLine(*s);
        // Has to come after the pick, which fills this box with the zero of the mode and would
        // overwrite the typed start.
        c.e4kezdouj = newStart;
        // Drops whatever the pick reported, so the tests count the messages of splitForCds alone.
        // For a split at the first line this means that splitForCds has to refuse by itself.
        ui->messages.clear();
        return splitForCds(*s, c, targets);
    }

    // Titles in the order shown. Comparing the whole list catches a message too many as well as a
    // wrong one.
    [[nodiscard]] std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& m : ui->messages) out.push_back(u8(m.message.title));
        return out;
    }
    [[nodiscard]] std::vector<std::string> lines1() const {
        std::vector<std::string> out;
        for (const auto& m : ui->messages) out.push_back(u8(m.message.line1));
        return out;
    }
    /// Names of the files in the test folder.
    [[nodiscard]] std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        // A directory iterator gives entries in no fixed order, so the names are sorted before
        // they are compared with a written list.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir;
    // Declared before the session, which is built on it: members are destroyed in reverse order,
    // so at the end of a test the session goes first.
    std::unique_ptr<RecordingInteraction> ui;
    std::unique_ptr<Session> s;
};

// --- names --------------------------------------------------------------------------

TEST(CdFileName, MarkGoesBeforeTheLastDotOrAtTheEnd) {
    const struct {
        const char* document;
        const char* cd1;
    } cases[] = {
        {"/f/film.srt", "/f/film cd1.srt"},
        {"/f/a.b.sub", "/f/a.b cd1.sub"},
        {"/f/film.SRT", "/f/film cd1.SRT"},
        {"/f/film.html.srt", "/f/film.html cd1.srt"},
        {"/f/nev", "/f/nev cd1"},
        {"/f.d/nev", "/f.d/nev cd1"},  // a dot of the folder is no extension
    };
    // Compared as paths, element by element, so the result does not hang on which separator the
    // platform prefers.
    for (const auto& c : cases) EXPECT_EQ(cdFileName(c.document, u" cd1"), fs::path(c.cd1));
}

// --- the split, byte for byte ---------------------------------------------------------

struct SplitCase {
    const char* name;
    DocumentMode mode;
    std::vector<LineSpec> lines;
    size_t splitLine;
    const char16_t* newStart;
    // The exact bytes of the file, with CRLF line ends and one byte a letter: \xF5 is the ő and
    // \xE9 the é of the Central European code pages.
    std::string cd1;
    std::string cd2;
};

TEST_F(CdTest, SplitWritesBothFilesByteForByte) {
    // Worked numbers for the caps: past a day, the move is 23:30:00 - 00:00:10 = 23:29:50, so
    // 00:30:10 lands exactly on 24:00:00, while 01:00:01 would be 24:29:51 and is held there. Over
    // six digits, the move is 999990 - 10 = 999980, so 20 would become 1000000 and is held at
    // 999999, as is 30.
    const std::vector<SplitCase> cases = {
        // The worked case: 00:52:10,500 -> 00:00:01,000 moves 00:53:00,000 to
        // 00:00:50,500. Lines without a value use no cue number; a final "|"
        // gives no row, an empty text one empty row; below zero is zero.
        {"time",
         DocumentMode::Time,
         {{u"00:50:00,000", u"00:50:02,000", u"Első"},
          {u"", u"", u"nincs idő"},
          {u"00:51:00,000", u"00:51:01,000", u"Sor|"},
          {u"00:52:10,500", u"00:52:12,000", u"A|B"},
          {u"00:52:00,000", u"00:52:11,000", u""},
          {u"00:52:30,000", u"", u"nincs vége"},
          {u"00:53:00,000", u"00:53:02,250", u"Vége||x"}},
         4,
         u"00:00:01,000",
         "1\r\n00:50:00,000 --> 00:50:02,000\r\nEls\xF5\r\n\r\n"
         "2\r\n00:51:00,000 --> 00:51:01,000\r\nSor\r\n\r\n",
         "1\r\n00:00:01,000 --> 00:00:02,500\r\nA\r\nB\r\n\r\n"
         "2\r\n00:00:00,000 --> 00:00:01,500\r\n\r\n\r\n"
         "3\r\n00:00:50,500 --> 00:00:52,750\r\nV\xE9ge\r\n\r\nx\r\n\r\n"},
        // A later start than the split line's moves forward, never past a day.
        {"time past a day",
         DocumentMode::Time,
         {{u"00:00:01,000", u"00:00:02,000", u"a"},
          {u"00:00:10,000", u"00:00:11,000", u"b"},
          {u"00:30:10,000", u"01:00:01,000", u"c"}},
         2,
         u"23:30:00,000",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\na\r\n\r\n",
         "1\r\n23:30:00,000 --> 23:30:01,000\r\nb\r\n\r\n"
         "2\r\n24:00:00,000 --> 24:00:00,000\r\nc\r\n\r\n"},
        // 1,001 s - 0,001 s is 0,9999999999999999 in seconds: the move is
        // still a whole second.
        {"time in whole milliseconds",
         DocumentMode::Time,
         {{u"00:00:00,000", u"00:00:00,500", u"a"},
          {u"00:00:01,001", u"00:00:02,000", u"b"},
          {u"00:00:05,000", u"00:00:06,000", u"c"}},
         2,
         u"00:00:00,001",
         "1\r\n00:00:00,000 --> 00:00:00,500\r\na\r\n\r\n",
         "1\r\n00:00:00,001 --> 00:00:01,000\r\nb\r\n\r\n"
         "2\r\n00:00:04,000 --> 00:00:05,000\r\nc\r\n\r\n"},
        // The worked case: 75000 -> 25 moves 75100 to 125; rows stay joined by "|".
        {"frame",
         DocumentMode::Frame,
         {{u"100", u"200", u"Egy"},
          {u"", u"300", u"nincs kezdet"},
          {u"75000", u"75050", u"Ket|to|"},
          {u"75100", u"75200", u""},
          {u"", u"75300", u"x"},
          {u"74000", u"75010", u"neg"}},
         3,
         u"25",
         "{100}{200}Egy\r\n",
         "{25}{75}Ket|to|\r\n{125}{225}\r\n{0}{35}neg\r\n"},
        // Frame numbers keep six digits; a value that is no number stays as stored.
        {"frame over six digits",
         DocumentMode::Frame,
         {{u"1", u"2", u"a"}, {u"10", u"20", u"b"}, {u"30", u"n1", u"c"}},
         2,
         u"999990",
         "{1}{2}a\r\n",
         "{999990}{999999}b\r\n{999999}{n1}c\r\n"},
    };
    for (const SplitCase& c : cases) {
        // Each case needs an empty folder: files left by the case before would bring up the
        // overwrite question, and the single message expected below would no longer be the report
        // of success.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The extension has to fit the mode. Otherwise the split first corrects the document's
        // name, which adds a message and marks the document modified.
        load(c.mode, c.lines, c.splitLine, c.mode == DocumentMode::Time ? "film.srt" : "film.sub");
        // Taken before the split, since the shifted times must appear in the second file only and
        // not in the document.
        const Times before = testing_support::times(s->doc);
        const CdSplitResult r = split(c.newStart);
        const char* ext = c.mode == DocumentMode::Time ? ".srt" : ".sub";
        const fs::path cd1 = dir / (std::string("film cd1") + ext);
        const fs::path cd2 = dir / (std::string("film cd2") + ext);
        EXPECT_EQ(r.outcome, CdOutcome::Done) << c.name;
        EXPECT_EQ(r.written, (std::vector<fs::path>{cd1, cd2})) << c.name;
        EXPECT_EQ(readFile(cd1), c.cd1) << c.name;
        EXPECT_EQ(readFile(cd2), c.cd2) << c.name;
        // The document keeps its lines, goes to its first line and is not modified.
        EXPECT_EQ(testing_support::times(s->doc), before) << c.name;
        EXPECT_EQ(s->doc.position(), 1u) << c.name;
        EXPECT_FALSE(s->doc.modified()) << c.name;
        // The quiet flag has to be off again when the split returns; the refused and the failed
        // split are held to the same rule.
        EXPECT_FALSE(s->doc.quiet()) << c.name;
        // Stops the test here if the count is wrong, because the next line indexes the list.
        ASSERT_EQ(ui->messages.size(), 1u) << c.name;
        const Message& m = ui->messages[0].message;
        EXPECT_EQ(m.title, u"Sikeres szétválasztás!");
        EXPECT_EQ(m.kind, u"info");
        EXPECT_EQ(m.line1, u"Sikeresen megtörtént a szétválasztás! A 2 file neve:");
        EXPECT_EQ(u8(m.line2), std::string("film cd1") + ext + ", film cd2" + ext);
    }
}

TEST_F(CdTest, SplitOfThreeHundredLinesNumbersEachFileFromOne) {
    std::vector<LineSpec> lines;
    // The text carries the line's number in the document, so a cue shows where it came from even
    // after the numbering restarts in the second file.
    for (int i = 1; i <= 400; ++i)
        lines.push_back({Text(kZeroTime), u"00:00:01,000", u"s" + number(i)});
    load(DocumentMode::Time, lines, 300);
    // The split line already starts at zero, so the move is zero and the times in both files equal
    // those of the document. What is tested here is the numbering.
    ASSERT_EQ(split(u"00:00:00,000").outcome, CdOutcome::Done);
    const std::string cd1 = readFile(dir / "film cd1.srt");
    const std::string cd2 = readFile(dir / "film cd2.srt");
    // The blank line before 299 makes this match a cue number that follows a finished cue, not
    // digits within a text.
    EXPECT_NE(cd1.find("\r\n\r\n299\r\n00:00:00,000 --> 00:00:01,000\r\ns299\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(cd1.find("\r\n300\r\n"), std::string::npos);
    EXPECT_EQ(cd2.rfind("1\r\n00:00:00,000 --> 00:00:01,000\r\ns300\r\n", 0), 0u);
    EXPECT_NE(cd2.find("\r\n101\r\n00:00:00,000 --> 00:00:01,000\r\ns400\r\n\r\n"),
              std::string::npos);
    // The gauge counts document lines against lines div 100 over both files.
    EXPECT_EQ(ui->progressValues.front(), 0);
    EXPECT_EQ(ui->progressValues.back(), 100);
    // 400 lines div 100 gives 4 lines a step, so there are 100 steps, and the opening 0 makes 101
    // values.
    EXPECT_EQ(ui->progressValues.size(), 101u);
    EXPECT_FALSE(ui->progressVisible);
}

TEST_F(CdTest, ExistingFilesAreReplacedOnlyAfterIgen) {
    const std::vector<LineSpec> lines = {{u"00:00:01,000", u"00:00:02,000", u"a"},
                                         {u"00:00:03,000", u"00:00:04,000", u"b"}};
    const std::string cd1 = "1\r\n00:00:01,000 --> 00:00:02,000\r\na\r\n\r\n";
    // The split line moves from 3 seconds to 0, so its end goes from 4 seconds to 1 and the cue
    // number restarts.
    const std::string cd2 = "1\r\n00:00:00,000 --> 00:00:01,000\r\nb\r\n\r\n";
    struct Existing {
        // Which of the two target files is there before the split. A single one is asked about by
        // name, two are asked about in one question, not in two.
        bool first, second;
        const char* title;
        const char* line1;
        const char* line2;
    };
    const Existing existing[] = {
        {true, false, "Létező file!", "Már létezik a file: film cd1.srt", "Felülírjam?"},
        {false, true, "Létező file!", "Már létezik a file: film cd2.srt", "Felülírjam?"},
        {true, true, "Létező file-ok!", "Már létezik a 2 file: film cd1.srt, film cd2.srt",
         "Felülírjam őket?"},
    };
    for (const Existing& e : existing) {
        // Nem and Megsem must have the same effect here: neither file is touched, not even the one
        // that did not exist yet.
        for (Button answer : {Button::Igen, Button::Nem, Button::Megsem}) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            if (e.first) writeFile(dir / "film cd1.srt", "old 1");
            if (e.second) writeFile(dir / "film cd2.srt", "old 2");
            load(DocumentMode::Time, lines, 2);
            // Queued after load, which makes a new interaction, and before the split, which asks
            // the question.
            ui->answers = {answer};
            const CdSplitResult r = split(u"00:00:00,000");
            const std::string what = std::string(e.line1) + " / " +
                                     std::string(answer == Button::Igen  ? "Igen"
                                                 : answer == Button::Nem ? "Nem"
                                                                         : "Mégsem");
            ASSERT_FALSE(ui->messages.empty()) << what;
            const Message& q = ui->messages[0].message;
            EXPECT_EQ(u8(q.title), e.title) << what;
            EXPECT_EQ(q.kind, u"kerdes") << what;
            EXPECT_EQ(u8(q.line1), e.line1) << what;
            EXPECT_EQ(u8(q.line2), e.line2) << what;
            // The question has to offer the third button too, not just yes and no.
            EXPECT_TRUE(ui->messages[0].layout.megsem) << what;
            if (answer == Button::Igen) {
                EXPECT_EQ(r.outcome, CdOutcome::Done) << what;
                EXPECT_EQ(readFile(dir / "film cd1.srt"), cd1) << what;
                EXPECT_EQ(readFile(dir / "film cd2.srt"), cd2) << what;
            } else {
                EXPECT_EQ(r.outcome, CdOutcome::Cancelled) << what;
                // The question stays the only message: a split the user turned down reports
                // neither success nor failure.
                EXPECT_EQ(ui->messages.size(), 1u) << what;
                // An empty string is expected where there was no file. The fs::exists checks below
                // then tell a missing file from one that was created empty.
                EXPECT_EQ(readFile(dir / "film cd1.srt"), e.first ? "old 1" : "") << what;
                EXPECT_EQ(readFile(dir / "film cd2.srt"), e.second ? "old 2" : "") << what;
                EXPECT_EQ(fs::exists(dir / "film cd1.srt"), e.first) << what;
                EXPECT_EQ(fs::exists(dir / "film cd2.srt"), e.second) << what;
            }
        }
    }
}

TEST_F(CdTest, RefusedSplitWritesNothing) {
    const std::vector<LineSpec> times = {{u"00:00:01,000", u"00:00:02,000", u"a"},
                                         {u"00:00:03,000", u"00:00:04,000", u"b"}};
    const std::vector<LineSpec> frames = {{u"10", u"20", u"a"}, {u"30", u"40", u"b"}};
    struct Case {
        const char* name;
        DocumentMode mode;
        size_t current;
        const char16_t* newStart;
        const char* file;  // "": never saved
        const char* line1;
    };
    // Three kinds of refusal: a new start that is no valid value in the document's mode, a split
    // line that would leave nothing for the first file, and a document without a name to build the
    // two file names from. Note that "025" is refused for its leading zero although it reads as a
    // number.
    const Case cases[] = {
        {"time code too short", DocumentMode::Time, 2, u"0:00:01,000", "film.srt",
         "Hiba az /egyik/ intervallumban!"},
        {"hour past 23", DocumentMode::Time, 2, u"24:00:00,000", "film.srt",
         "Túl nagy időt ütött be!"},
        {"empty frame", DocumentMode::Frame, 2, u"", "film.sub",
         "Hiba az értékben! Nem ütött be semmit!"},
        {"leading zero", DocumentMode::Frame, 2, u"025", "film.sub", "Hiba az értékben!"},
        {"no number", DocumentMode::Frame, 2, u"2a", "film.sub", "Hiba az értékben!"},
        {"first line", DocumentMode::Time, 1, u"00:00:00,000", "film.srt",
         "Az első sort nem jelölheted ki!"},
        {"never saved", DocumentMode::Time, 2, u"00:00:00,000", "",
         "A feliratot előbb mentse el, mert a 2 cd file neve az ő nevéből készül!"},
    };
    for (const Case& c : cases) {
        load(c.mode, c.mode == DocumentMode::Time ? times : frames, c.current, c.file);
        // A copy, so that the comparison after the split shows whether a refusal changed the name
        // or the folder.
        const FileIdentity file = s->document;
        const CdSplitResult r = split(c.newStart);
        EXPECT_EQ(r.outcome, CdOutcome::Refused) << c.name;
        EXPECT_TRUE(r.written.empty()) << c.name;
        EXPECT_EQ(lines1(), std::vector<std::string>{c.line1}) << c.name;
        // The document's own file was not written to disk by load, so the folder must be
        // completely empty after a refusal. That is also why this loop need not clear it between
        // cases.
        EXPECT_TRUE(files().empty()) << c.name;
        EXPECT_EQ(s->document, file) << c.name;
        // A refusal leaves the user on the line that was picked, whereas a finished split goes to
        // the first line.
        EXPECT_EQ(s->doc.position(), c.current) << c.name;
        EXPECT_FALSE(s->doc.quiet()) << c.name;
    }
}

TEST_F(CdTest, FileNameOfTheOtherModeIsCorrectedFirst) {
    const std::vector<LineSpec> times = {{u"00:00:01,000", u"00:00:02,000", u"a"},
                                         {u"00:00:03,000", u"00:00:04,000", u"b"}};
    const std::vector<LineSpec> frames = {{u"10", u"20", u"a"}, {u"30", u"40", u"b"}};
    struct Case {
        DocumentMode mode;
        const char* file;
        const char16_t* newStart;
        // The same report appears with a different kind in each mode: "info" for a Time document,
        // "kerdes" for a Frame document.
        const char* kind;
        const char* corrected;
        // The complete content of the folder afterwards. It lacks the corrected document name, as
        // the correction changes the name in the session and writes no file under it.
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {DocumentMode::Time,
         "film.sub",
         u"00:00:00,000",
         "info",
         "film.srt",
         {"film cd1.srt", "film cd2.srt"}},
        {DocumentMode::Frame,
         "film.SRT",
         u"5",
         "kerdes",
         "film.sub",
         {"film cd1.sub", "film cd2.sub"}},
        // The name is put right even when the new start is refused.
        {DocumentMode::Frame, "film.srt", u"05", "kerdes", "film.sub", {}},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        load(c.mode, c.mode == DocumentMode::Time ? times : frames, 2, c.file);
        // The result is left aside on purpose of the table: two cases go through and the third is
        // refused, but the correction must be seen in all three.
        split(c.newStart);
        // After the new start's own report, when it is refused.
        const std::vector<std::string> shown = titles();
        // Searched by title instead of by index, since its place varies: a refused new start puts
        // its own report in front.
        const auto at = std::find(shown.begin(), shown.end(), "Eltérés!");
        // Has to hold before the next line, which turns the found place into an index.
        ASSERT_NE(at, shown.end()) << c.file;
        const Message& m = ui->messages[static_cast<size_t>(at - shown.begin())].message;
        EXPECT_EQ(m.title, u"Eltérés!") << c.file;
        EXPECT_EQ(u8(m.kind), c.kind) << c.file;
        EXPECT_EQ(m.line1, u"A file neve nem egyezik meg a típussal!") << c.file;
        EXPECT_EQ(m.line2, u"Következmény: javítom az eltérést!") << c.file;
        // The new extension is in lower case even for "film.SRT", and the folder stays the same.
        EXPECT_EQ(s->document.path, dir / c.corrected) << c.file;
        EXPECT_EQ(u8(s->editor.efilenev), c.corrected) << c.file;
        // Here the document counts as modified even after a successful split, unlike in a split
        // whose name already fitted: the corrected name is a change of its own.
        EXPECT_TRUE(s->doc.modified()) << c.file;
        EXPECT_EQ(files(), c.written) << c.file;
    }
}

TEST_F(CdTest, WriteProtectedFileIsReportedAndKeptAsItWas) {
    const std::vector<LineSpec> lines = {{u"00:00:01,000", u"00:00:02,000", u"a"},
                                         {u"00:00:03,000", u"00:00:04,000", u"b"}};
    for (const char* locked : {"film cd1.srt", "film cd2.srt"}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeFile(dir / locked, "locked");
        // Without a further option the call replaces the whole set of permissions, so no write bit
        // is left, while the owner can still read the file for the comparison below.
        fs::permissions(dir / locked, fs::perms::owner_read | fs::perms::group_read);
        load(DocumentMode::Time, lines, 2);
        // The locked file exists, so the overwrite question comes first; only a yes to it leads to
        // the attempt to write.
        ui->answers = {Button::Igen};
        const CdSplitResult r = split(u"00:00:00,000");
        EXPECT_EQ(r.outcome, CdOutcome::Failed) << locked;
        // The question and then the error, with no report of success after them.
        ASSERT_EQ(ui->messages.size(), 2u) << locked;
        const Message& m = ui->messages[1].message;
        EXPECT_EQ(m.title, u"Írásvédett file!") << locked;
        EXPECT_EQ(m.kind, u"hiba") << locked;
        EXPECT_EQ(u8(m.line1), std::string("Írásvédett a következő file: ") + locked) << locked;
        EXPECT_EQ(m.line2, u"A kért szétválasztás nem sikerült!") << locked;
        EXPECT_EQ(readFile(dir / locked), "locked") << locked;
        // Decides what the other file looks like. With cd1 locked nothing is written and cd2 must
        // not appear; with cd2 locked, cd2 exists because the test put it there.
        const bool firstLocked = std::string(locked) == "film cd1.srt";
        // After a failed first file the second is not attempted.
        EXPECT_EQ(fs::exists(dir / "film cd2.srt"), !firstLocked) << locked;
        // Lists finished files only: with cd2 locked, cd1 was already complete and is the one
        // entry.
        EXPECT_EQ(r.written.size(), firstLocked ? 0u : 1u) << locked;
        EXPECT_FALSE(s->doc.quiet()) << locked;
    }
}

TEST_F(CdTest, SplitLinePickAndTheCdModeControls) {
    load(DocumentMode::Time,
         {{u"00:00:01,000", u"00:00:02,000", u"a"},
          {u"00:00:03,000", u"", u"b"},
          {u"00:00:05,000", u"00:00:06,000", u"c"}},
         3);
    CdControls c;
    // Set to true beforehand, so the check below proves that enter switches it off and does not
    // merely find it off.
    c.bvegre21Enabled = true;
    c.enter(*s);
    EXPECT_TRUE(c.rb12cd1);
    EXPECT_TRUE(c.rb12cd1Enabled);
    EXPECT_FALSE(c.bvegre21Enabled);
    EXPECT_FALSE(c.label13Enabled);

    c.pickSplitLine(*s);
    // The pick is what opens the new start box and the button that carries out the split; entering
    // the CD mode alone leaves this label disabled.
    EXPECT_TRUE(c.label13Enabled);
    EXPECT_TRUE(c.e4kezdoujEnabled);
    EXPECT_TRUE(c.bvegrehajtEnabled);
    EXPECT_EQ(c.e4kezdo, u"00:00:05,000");
    // The zero of the mode is offered as the new start, since a second CD would mostly begin its
    // clock again.
    EXPECT_EQ(c.e4kezdouj, u"00:00:00,000");
    EXPECT_TRUE(ui->messages.empty());

    // The start of the current line follows it into the box.
    s->doc.edit();
    s->doc.write(Field::Start, u"00:00:04,500");
    // The box does not follow the document by itself in this test: the control is told of the new
    // start and then reads it.
    c.startChanged(*s);
    EXPECT_EQ(c.e4kezdo, u"00:00:04,500");

    // A line without an end is refused; what was picked stays.
    s->doc.setPosition(2);
    c.pickSplitLine(*s);
    // The message list was empty after the first pick, so this one refusal has to be all there is.
    EXPECT_EQ(lines1(), std::vector<std::string>{
                            "Ezt a sort nem választhatja ki, mert nincs a sorban adat!"});
    EXPECT_EQ(c.e4kezdo, u"00:00:04,500");

    // Changing over to the join takes back everything the pick had enabled and empties the old
    // start.
    c.chooseJoin(*s);
    EXPECT_FALSE(c.rb12cd1);
    EXPECT_FALSE(c.label13Enabled);
    EXPECT_FALSE(c.bvegrehajtEnabled);
    EXPECT_TRUE(c.e4kezdo.empty());

    // Frame mode offers "0"; an empty document can only be joined into.
    load(DocumentMode::Frame, {{u"10", u"20", u"a"}}, 1);
    // The same controls are used again after the join was chosen, so enter and the pick have to
    // bring them back to a working split.
    c.enter(*s);
    c.pickSplitLine(*s);
    EXPECT_EQ(c.e4kezdouj, u"0");
    // An empty document has no current line, hence position 0.
    load(DocumentMode::Time, {}, 0);
    c.enter(*s);
    EXPECT_FALSE(c.rb12cd1);
    EXPECT_FALSE(c.rb12cd1Enabled);
    EXPECT_FALSE(c.label9Enabled);
}

// --- the join -------------------------------------------------------------------------

TEST(CdJoinChecks, FileChoiceStartValueAndMode) {
    // These checks need neither a session nor files on disk. They work on paths and texts alone,
    // with a message box that records what it shows.
    RecordingInteraction ui;
    MessageBox box(ui);
    CdFileChoice choice;
    // The first accepted path goes to first and the next one to second; a refused path fills
    // neither place.
    EXPECT_TRUE(choice.fill("/d/a.srt", box));
    EXPECT_FALSE(choice.fill("/d/./a.srt", box));  // the same file, written another way
    EXPECT_TRUE(choice.fill("/d/b.SRT", box));
    // Possible once both places are filled.
    EXPECT_TRUE(choice.validateEnabled());
    EXPECT_FALSE(choice.fill("/d/b.SRT", box));
    // One message for each refused path. The text tells which of the two places already holds it.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].message.title, u"Duplikáció");
    EXPECT_EQ(ui.messages[0].message.kind, u"info");
    EXPECT_EQ(ui.messages[0].message.line1, u"Ezt a feliratot már betöltötte az első file-hoz!");
    EXPECT_EQ(ui.messages[1].message.line1, u"Ezt a feliratot már betöltötte a második file-hoz!");
    EXPECT_EQ(choice.first, fs::path("/d/a.srt"));
    EXPECT_EQ(choice.second, fs::path("/d/b.SRT"));
    // ".srt" and ".SRT" are one kind.
    EXPECT_TRUE(choice.validate(box));
    EXPECT_EQ(ui.messages.size(), 2u);
    // Set directly, past fill, to have two different kinds in place; the two kinds are compared in
    // validate.
    choice.second = "/d/b.sub";
    EXPECT_FALSE(choice.validate(box));
    EXPECT_EQ(ui.messages.back().message.line1, u"Csak azonos típusú file-t lehet kiválasztani!");
    EXPECT_EQ(ui.messages.back().message.title, u"Hiba");
    // Starting anew must withdraw the permission to validate that the earlier choice had earned.
    choice.activate();
    EXPECT_FALSE(choice.validateEnabled());

    EXPECT_EQ(cdJoinMode("/d/a.SRT"), DocumentMode::Time);
    EXPECT_EQ(cdJoinMode("/d/a.sub"), DocumentMode::Frame);
    EXPECT_EQ(cdStartZero(DocumentMode::Time), u"00:00:00,000");
    EXPECT_EQ(cdStartZero(DocumentMode::Frame), u"0");

    const struct {
        DocumentMode mode;
        const char16_t* value;
        const char* refusal;  // nullptr: valid
    } values[] = {
        {DocumentMode::Time, u"01:00:01,000", nullptr},
        {DocumentMode::Time, u"01:60:01,000", "Túl nagy időt ütött be!"},
        {DocumentMode::Time, u"1:00:01,000", "Hiba az /egyik/ intervallumban!"},
        {DocumentMode::Frame, u"0", nullptr},
        {DocumentMode::Frame, u"50000", nullptr},
        {DocumentMode::Frame, u"07", "Hiba az értékben!"},
        {DocumentMode::Frame, u"7 ", "Hiba az értékben!"},
        {DocumentMode::Frame, u"", "Hiba az értékben! Nem ütött be semmit!"},
    };
    for (const auto& v : values) {
        // Cleared for each value, so the counts below speak of that value alone.
        ui.messages.clear();
        // A row without a refusal text is a valid value, so the one field gives both the expected
        // result and the expected message.
        EXPECT_EQ(cdStartValueValid(v.value, v.mode, box), v.refusal == nullptr) << u8(v.value);
        if (v.refusal) {
            ASSERT_EQ(ui.messages.size(), 1u) << u8(v.value);
            EXPECT_EQ(u8(ui.messages[0].message.line1), v.refusal) << u8(v.value);
        } else {
            EXPECT_TRUE(ui.messages.empty()) << u8(v.value);
        }
    }
}

TEST_F(CdTest, JoinReadsBothFilesAndSavesUnderTheTarget) {
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        const char* ext;
        // The new start of the second file's first cue. The whole second file moves by the
        // difference, and the first file stays as it is.
        const char16_t* start;
        std::string joined;
        DocumentMode mode;
    };
    // In the SubRip case 00:10:00 goes to 00:05:00, a move of five minutes back, so the cue at
    // 00:10:10 lands at 00:05:10 and keeps its length of two seconds.
    const std::vector<Case> cases = {
        {"SubRip",
         srt({{"00:00:01,000", "00:00:02,000", "Egy"},
              {"00:00:03,000", "00:00:04,000", "Kett\xF5"}}),
         srt({{"00:10:00,000", "00:10:01,000", "H\xE1rom|sor"},
              {"00:10:10,000", "00:10:12,000", "N\xE9gy"}}),
         ".srt", u"00:05:00,000",
         srt({{"00:00:01,000", "00:00:02,000", "Egy"},
              {"00:00:03,000", "00:00:04,000", "Kett\xF5"},
              {"00:05:00,000", "00:05:01,000", "H\xE1rom|sor"},
              {"00:05:10,000", "00:05:12,000", "N\xE9gy"}}),
         DocumentMode::Time},
        // Appending 10 at 50000 adds 49990 to every value of the second file.
        {"MicroDVD", "{10}{20}Egy\r\n{30}{40}Ket", "{10}{25}Harom\r\n{100}{120}Negy|sor", ".sub",
         u"50000", "{10}{20}Egy\r\n{30}{40}Ket\r\n{50000}{50015}Harom\r\n{50090}{50110}Negy|sor",
         DocumentMode::Frame},
    };
    for (const Case& c : cases) {
        load(DocumentMode::Time, {{u"00:00:01,000", u"00:00:02,000", u"régi"}}, 1, "old.srt");
        // Leaves a committed change in the old document. The join must drop it together with the
        // old lines, which the change count of 0 and the cleared modified flag show afterwards.
        s->doc.edit();
        s->doc.write(Field::Words, u"changed");
        s->doc.commit();
        const fs::path a = dir / (std::string("a") + c.ext);
        const fs::path b = dir / (std::string("b") + c.ext);
        const fs::path target = dir / (std::string("joined") + c.ext);
        writeFile(a, c.first);
        writeFile(b, c.second);
        // Cleared just before the call, so the saving report must be the only message. The
        // modified old document is replaced without a question.
        ui->messages.clear();
        const CdJoinResult r = joinCds(*s, {a, b, c.start, target});
        EXPECT_EQ(r.outcome, CdOutcome::Done) << c.name;
        EXPECT_EQ(readFile(target), c.joined) << c.name;
        EXPECT_EQ(titles(), std::vector<std::string>{"Mentés"}) << c.name;
        EXPECT_EQ(lines1(), std::vector<std::string>{"A file-t elmentettem!"}) << c.name;
        // Two lines from each file; the old line is gone.
        EXPECT_EQ(s->doc.lineCount(), 4u) << c.name;
        EXPECT_EQ(s->doc.position(), 1u) << c.name;
        EXPECT_EQ(s->doc.changeCount(), 0u) << c.name;
        // The session was loaded in Time mode, so the MicroDVD case also shows that the join
        // switches the mode.
        EXPECT_EQ(s->editor.mode(), c.mode) << c.name;
        EXPECT_EQ(s->document.path, target) << c.name;
        EXPECT_EQ(s->document.folder, dir) << c.name;
        EXPECT_EQ(s->editor.efilenev, pathText(target.filename())) << c.name;
        EXPECT_FALSE(s->doc.modified()) << c.name;
        EXPECT_FALSE(s->doc.quiet()) << c.name;
        // The sources must be left byte for byte as they were; only the target is written.
        EXPECT_EQ(readFile(a), c.first) << c.name;
        EXPECT_EQ(readFile(b), c.second) << c.name;
    }
}

// Split and join are inverses: the second CD's file joined back at the split
// line's start gives the document that was split, to the millisecond. The
// join moves by a difference of two time codes; taken in seconds that can
// come a hair under its value and put every line a millisecond late.
TEST_F(CdTest, JoinPutsBackWhatTheSplitMoved) {
    // Writes milliseconds as a SubRip time code, in whole numbers throughout so that the test adds
    // no rounding of its own: 45'296'789 gives 12:34:56,789.
    const auto code = [](long long ms) {
        char out[64];
        std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld,%03lld", ms / 3'600'000,
                      ms / 60'000 % 60, ms / 1000 % 60, ms % 1000);
        return std::string(out);
    };
    // 49 pairs of split line start and new start. The largest values still leave room for the last
    // cue, which ends 3 seconds later: 86'003'000 is below the 86'400'000 of a day. Beyond that
    // the split would cap times, and a capped time cannot be put back.
    for (long long at :
         {100LL, 1'100LL, 59'999LL, 125'000LL, 3'599'001LL, 45'296'789LL, 82'800'000LL})
        for (long long moved : {0LL, 1LL, 300LL, 999LL, 10'001LL, 3'723'456LL, 86'000'000LL}) {
            SCOPED_TRACE(code(at) + " moved to " + code(moved));
            // The first cue ends at 50 ms, before the earliest split line at 100 ms. The last one
            // starts after the split line, so it does not fall below zero when moved and nothing
            // is lost there either.
            const std::vector<testing_support::Cue> cues = {
                {"00:00:00,000", "00:00:00,050", "a"},
                {code(at), code(at + 1000), "b"},
                {code(at + 2345), code(at + 3000), "c"}};
            std::vector<LineSpec> lines;
            for (const auto& c : cues)
                lines.push_back({ascii(c.start), ascii(c.end), ascii(c.text)});
            load(DocumentMode::Time, lines, 2);
            const Text movedTo = ascii(code(moved));
            ASSERT_EQ(split(movedTo.c_str()).outcome, CdOutcome::Done);
            const fs::path target = dir / "joined.srt";
            // Joins at the split line's old start. Split at 1'100 and moved to 300, the file is
            // 800 ms early, and the join has to add exactly those 800 ms.
            const CdJoinResult r =
                joinCds(*s, {dir / "film cd1.srt", dir / "film cd2.srt", ascii(code(at)), target});
            ASSERT_EQ(r.outcome, CdOutcome::Done);
            EXPECT_EQ(readFile(target), srt(cues));
            // The next round uses the same names, and files still there would make its split ask
            // before writing.
            for (const char* name : {"film cd1.srt", "film cd2.srt", "joined.srt"})
                fs::remove(dir / name);
        }
}

TEST_F(CdTest, RefusedJoinChangesNothing) {
    const std::string srtA = srt({{"00:00:01,000", "00:00:02,000", "a"}});
    const std::string srtB = srt({{"00:01:00,000", "00:01:02,000", "b"}});
    const std::string sub = "{10}{20}c";
    // Plain text that is neither SubRip nor MicroDVD, so no kind can be found in it.
    const std::string none = "nincs itt felirat\r\n";
    // The lengths are given because the text holds zero bytes; without the 6, the string would end
    // after the "1". The first two bytes are the mark of little-endian UTF-16.
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("1\0\r\0\n\0", 6);
    struct Case {
        const char* name;
        std::string first;  // "-": no such file
        std::string second;
        const char16_t* start;
        const char* title;
        const char* line1;
    };
    const Case cases[] = {
        {"second missing", srtA, "-", u"00:00:10,000", "Hiba", "A file-t nem tudtam megnyitni!"},
        {"first missing", "-", srtB, u"00:00:10,000", "Hiba", "A file-t nem tudtam megnyitni!"},
        {"second UTF-16", srtA, utf16, u"00:00:10,000", "Hiba",
         "A file UTF-16 vagy UTF-32 kódolású!"},
        {"SubRip and MicroDVD", srtA, sub, u"00:00:10,000", "Stílushiba!",
         "A két file eltérő stílusú/Frame,Time/!"},
        {"one without a kind", none, srtB, u"00:00:10,000", "Stílushiba!",
         "A két file eltérő stílusú/Frame,Time/!"},
        {"neither has a kind", none, none, u"00:00:10,000", "Stílushiba!",
         "A két file eltérő stílusú/Frame,Time/!"},
        {"bad time", srtA, srtB, u"0:00:10,000", "Hiba!", "Hiba az /egyik/ intervallumban!"},
        {"time for frames", sub, sub, u"00:00:10,000", "Hiba!", "Hiba az értékben!"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Two lines with the second one current, so a join that replaced the lines or went to the
        // first one before refusing would be noticed.
        const std::vector<LineSpec> held = {{u"00:00:05,000", u"00:00:06,000", u"régi"},
                                            {u"00:00:07,000", u"00:00:08,000", u"sor"}};
        load(DocumentMode::Time, held, 2, "old.srt");
        // Set so that a refused join which clears the flag is noticed; the user's unsaved work
        // must still count as unsaved.
        s->doc.markModified();
        const FileIdentity file = s->document;
        // Both sources are called .srt whatever they hold, so the kind has to come from the
        // content: two MicroDVD texts under these names refuse a time code as a bad frame number.
        const fs::path a = dir / "a.srt";
        const fs::path b = dir / "b.srt";
        if (c.first != "-") writeFile(a, c.first);
        if (c.second != "-") writeFile(b, c.second);
        // An older file under the target's name, which a refused join must not empty or replace.
        writeFile(dir / "joined.srt", "old joined");
        ui->messages.clear();
        const CdJoinResult r = joinCds(*s, {a, b, c.start, dir / "joined.srt"});
        EXPECT_EQ(r.outcome, CdOutcome::Refused) << c.name;
        // One refusal and nothing more: the first fault ends the join, even where both files lack
        // a kind.
        ASSERT_EQ(ui->messages.size(), 1u) << c.name;
        EXPECT_EQ(u8(ui->messages[0].message.title), c.title) << c.name;
        EXPECT_EQ(u8(ui->messages[0].message.line1), c.line1) << c.name;
        EXPECT_EQ(testing_support::texts(s->doc), (std::vector<Text>{u"régi", u"sor"})) << c.name;
        EXPECT_EQ(s->doc.position(), 2u) << c.name;
        EXPECT_EQ(s->document, file) << c.name;
        EXPECT_EQ(s->editor.mode(), DocumentMode::Time) << c.name;
        EXPECT_TRUE(s->doc.modified()) << c.name;
        EXPECT_EQ(readFile(dir / "joined.srt"), "old joined") << c.name;
        // "-" stands for a file that was not made, so there is nothing to read back.
        if (c.first != "-") {
            EXPECT_EQ(readFile(a), c.first) << c.name;
        }
        if (c.second != "-") {
            EXPECT_EQ(readFile(b), c.second) << c.name;
        }
    }
}

TEST_F(CdTest, JoinIntoWriteProtectedTargetReportsAndKeepsTheFile) {
    // Starts from an empty document that was never saved, so the lines, name and modified flag
    // checked at the end all come from the join.
    load(DocumentMode::Time, {}, 0, "");
    const fs::path a = dir / "a.srt";
    const fs::path b = dir / "b.srt";
    const fs::path target = dir / "joined.srt";
    writeFile(a, srt({{"00:00:01,000", "00:00:02,000", "a"}}));
    writeFile(b, srt({{"00:01:00,000", "00:01:02,000", "b"}}));
    writeFile(target, "locked");
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    // Both sources are good, so the join gets as far as saving. The second file's cue moves from
    // 00:01:00 to 00:00:05 and keeps its two seconds, ending at 00:00:07.
    const CdJoinResult r = joinCds(*s, {a, b, u"00:00:05,000", target});
    EXPECT_EQ(r.outcome, CdOutcome::Failed);
    EXPECT_EQ(readFile(target), "locked");
    ASSERT_FALSE(ui->messages.empty());
    const Message& m = ui->messages.back().message;
    EXPECT_EQ(m.title, u"Írásvédett file!");
    EXPECT_EQ(m.line1, u"Írásvédett a következő file: joined.srt");
    // Only the error is shown. Unlike the split, the join does not ask about a target that already
    // exists.
    EXPECT_EQ(lines1().size(), 1u);
    // The joined lines stay open under the target, not saved.
    EXPECT_EQ(testing_support::times(s->doc),
              (Times{{u"00:00:01,000", u"00:00:02,000"}, {u"00:00:05,000", u"00:00:07,000"}}));
    EXPECT_EQ(s->document.path, target);
    // Still modified, because the joined lines are not in any file yet.
    EXPECT_TRUE(s->doc.modified());
}

}  // namespace
}  // namespace melox
