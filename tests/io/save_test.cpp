// The save commands with a scripted person in front of the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "cli/recording_interaction.h"
#include "io/export_command.h"
#include "io/filename_dialog.h"
#include "io/load.h"
#include "io/save.h"
#include "support/document_builder.h"
#include "support/paths.h"

namespace melox {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file. Binary mode keeps
// CR LF pairs and code page bytes as they are on disk, which the byte comparisons need.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces what the file held. The temporary stream is destroyed at the end of the statement, so
// the bytes are flushed and the file closed before a test goes on to save over it.
void putFile(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

using Script = RecordingInteraction::FileNameScript;

// Runs the commands on a real folder with scripted answers. Names are taken from
// ui.fileNameAnswers and button presses from ui.answers. A name question with no script queued
// counts as cancelled.
class SaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("melox_save_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off may have left this folder behind. It has to start empty,
        // because entries() is used to prove that nothing was written.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The scripted names, such as "film", carry no folder, and the tests expect the files in
        // dir.
        s.document.folder = dir;
    }
    void TearDown() override { fs::remove_all(dir); }

    /// A time-based, never-saved document of two lines, edited.
    void newTimeDocument() {
        // The mode decides which format and extension a save uses: Time goes with ".srt", Frame
        // with ".sub". Nothing here empties the document first, so the loops below call
        // s.doc.empty() at the end of each pass.
        s.editor.applyMode(DocumentMode::Time);
        add(u"00:00:01,000", u"00:00:02,000", u"Első", u"First");
        add(u"00:00:03,000", u"00:00:04,000", u"Második", u"Second");
        s.doc.markModified();
    }
    // Texts are stored exactly as given. Without t2 the line has an empty second subtitle.
    void add(TextView a, TextView b, TextView t, TextView t2 = {}) {
        testing_support::appendLines(s.doc, {{Text(a), Text(b), Text(t), Text(t2)}},
                                     testing_support::Entry::Written);
    }
    /// As if the open dialog had opened `file` from the folder.
    void named(const fs::path& file) {
        // The path, the name and the editor's name box are set together, as a save looks at more
        // than the path: clearing efilenev alone is enough to bring the name question back.
        s.document.path = file;
        s.document.name = pathText(file.filename());
        s.editor.efilenev = s.document.name;
    }
    // Changes the first subtitle's text of one line, counted from 1. The change goes through edit
    // and commit like a person's, so it lands in the undo log, and the document ends up modified.
    void edit(size_t pos, TextView text) {
        s.doc.setPosition(pos);
        s.doc.edit();
        s.doc.write(Field::Words, text);
        s.doc.commit();
        s.doc.markModified();
    }
    // Keeps the order in which the messages appeared, so a test can check the whole sequence of
    // questions and reports at once.
    std::vector<Text> titles() const {
        std::vector<Text> out;
        for (const auto& m : ui.messages) out.push_back(m.message.title);
        return out;
    }
    // Counts files and folders directly in dir, without looking inside subfolders. A leftover
    // temporary file would therefore show up here.
    size_t entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {}));
    }

    // Must stay declared before s, which is built with a reference to it: members are constructed
    // in this order and destroyed in reverse, so ui outlives the session.
    RecordingInteraction ui;
    Session s{ui};
    fs::path dir;
};

// The two lines of newTimeDocument in Windows-1250, where \xF5 is ő and \xE1 is á. Cues are parted
// by an empty line, and the last row has no line end.
const std::string kTwoCues =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nEls\xF5\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,000\r\nM\xE1sodik";

TEST_F(SaveTest, FirstSaveAsksForANameAndReports) {
    newTimeDocument();
    // Puts the current line somewhere other than the first, so the check below can tell that the
    // save left the position where it was.
    s.doc.setPosition(2);
    // Only "film" is typed. The ".srt" in the names checked below is added by the save, from the
    // document's mode.
    ui.fileNameAnswers.push_back({std::nullopt, {u"film"}});
    const SaveResult r = saveCommand(s);
    EXPECT_TRUE(r.saved());
    EXPECT_EQ(readFile(dir / "film.srt"), kTwoCues);
    EXPECT_EQ(s.document.path, dir / "film.srt");
    EXPECT_EQ(s.editor.efilenev, u"film.srt");
    EXPECT_FALSE(s.doc.modified());
    EXPECT_TRUE(s.editor.mentM1Enabled);
    EXPECT_EQ(s.doc.changeCount(), 0u);  // a SubRip save ends undo
    EXPECT_EQ(s.doc.position(), 2u);
    // Neither state may outlast the save. The failed saves further down are held to the same rule.
    EXPECT_FALSE(s.doc.quiet());
    EXPECT_FALSE(s.doc.inBulk());
    ASSERT_EQ(ui.fileNameDialogs.size(), 1u);
    EXPECT_EQ(ui.fileNameDialogs[0].purpose, u"Felirat");
    EXPECT_EQ(ui.fileNameDialogs[0].filter, kSrtFilter);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message.title, u"Mentés");
    EXPECT_EQ(ui.messages[0].message.kind, u"info");
    EXPECT_EQ(ui.messages[0].message.line1, u"A file-t elmentettem!");
    EXPECT_EQ(ui.messages[0].message.line2, u"");

    // The next save writes without asking or reporting.
    edit(1, u"Új");
    EXPECT_TRUE(saveCommand(s).saved());
    EXPECT_EQ(ui.fileNameDialogs.size(), 1u);
    EXPECT_EQ(ui.messages.size(), 1u);
    // 36 bytes reach just past the new text: 3 for "1" and its line end, 31 for the time line with
    // its line end, and 2 for "Új", whose Ú is \xDA.
    EXPECT_EQ(readFile(dir / "film.srt").substr(0, 36),
              "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xDAj");
}

TEST_F(SaveTest, CancelledNameWritesNothingAndKeepsTheModifiedState) {
    for (const bool modified : {true, false}) {
        newTimeDocument();
        // newTimeDocument leaves the document modified, so the state under test has to be set
        // after it. Both values are tried because a cancel must restore neither one nor the other,
        // but keep what was there.
        modified ? s.doc.markModified() : s.doc.markSaved();
        const SaveResult r = saveUnderAnotherName(s);
        EXPECT_EQ(r.outcome, SaveOutcome::Cancelled);
        EXPECT_EQ(s.doc.modified(), modified);
        EXPECT_TRUE(s.nameDialogCancelled);
        EXPECT_EQ(entries(), 0u);
        EXPECT_TRUE(ui.messages.empty());
        s.doc.empty();
    }
}

TEST_F(SaveTest, ExtensionThatDoesNotFitTheModeAsksAgain) {
    newTimeDocument();
    // Time mode writes ".srt", so this name does not fit. It fails because of the format, not the
    // capitals, as the next test shows with "FILM.SRT".
    named(dir / "film.SUB");
    // Cancelled: nothing is written, "Mentés" stays available.
    SaveResult r = saveCommand(s);
    EXPECT_EQ(r.outcome, SaveOutcome::Cancelled);
    // One message only: the notice comes before the name question, and cancelling that question
    // adds no message of its own.
    ASSERT_EQ(ui.messages.size(), 1u);
    const Message& m = ui.messages[0].message;
    EXPECT_EQ(m.title, u"Eltérés!");
    EXPECT_EQ(m.kind, u"info");
    EXPECT_EQ(m.line1, u"A file neve nem egyezik meg a típussal!");
    EXPECT_EQ(m.line2, u"Következmény: filenév bekérés");
    EXPECT_TRUE(m.showOk && !m.showIgen && !m.showNem);
    EXPECT_TRUE(s.doc.modified());
    EXPECT_EQ(entries(), 0u);

    // Confirmed: the ".srt" name is written.
    ui.fileNameAnswers.push_back({std::nullopt, {u"film"}});
    r = saveCommand(s);
    EXPECT_TRUE(r.saved());
    EXPECT_EQ(readFile(dir / "film.srt"), kTwoCues);
    EXPECT_FALSE(s.doc.modified());
}

TEST_F(SaveTest, UpperCaseExtensionFitsTheMode) {
    newTimeDocument();
    named(dir / "FILM.SRT");
    EXPECT_TRUE(saveCommand(s).saved());
    // The capitals are kept in the name on disk; only the comparison with the mode ignores case.
    EXPECT_EQ(readFile(dir / "FILM.SRT"), kTwoCues);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SaveTest, OverwriteQuestionInsideTheNameQuestion) {
    newTimeDocument();
    putFile(dir / "film.srt", "keep");
    // "Nem" to "Felülírjam?", then another name.
    ui.answers = {Button::Nem};
    // Both names belong to one dialog: after "Nem" the same question goes on and takes the second
    // name.
    ui.fileNameAnswers.push_back({std::nullopt, {u"film", u"film2"}});
    EXPECT_TRUE(saveUnderAnotherName(s).saved());
    EXPECT_EQ(readFile(dir / "film.srt"), "keep");
    EXPECT_EQ(readFile(dir / "film2.srt"), kTwoCues);
    // "film2.srt" does not exist yet, so the overwrite question comes once, for "film", and is
    // followed by the report of the successful save.
    EXPECT_EQ(titles(), (std::vector<Text>{u"Létező file", u"Mentés"}));

    // The same name again, now with consent: the kept bytes are replaced by the two cues.
    ui.answers = {Button::Igen};
    ui.fileNameAnswers.push_back({std::nullopt, {u"film"}});
    EXPECT_TRUE(saveUnderAnotherName(s).saved());
    EXPECT_EQ(readFile(dir / "film.srt"), kTwoCues);
}

TEST_F(SaveTest, WriteFailuresAreReportedAndChangeNothing) {
    // The fault member switches on the simulated write error; the other cases fail because of what
    // is, or is not, on the disk at target.
    struct Case {
        const char* what;
        fs::path target;
        bool fault;
    };
    fs::create_directories(dir / "folder.srt");
    putFile(dir / "old.srt", "old bytes");
    putFile(dir / "locked.srt", "locked bytes");
    // On POSIX systems a rename onto a read-only file is decided by the folder's permissions, so
    // moving a finished temporary into place would succeed. This case requires the save to respect
    // the file's own protection.
    fs::permissions(dir / "locked.srt", fs::perms::owner_read | fs::perms::group_read);
    const std::vector<Case> cases = {
        {"target is a folder", dir / "folder.srt", false},
        {"folder missing", dir / "gone" / "film.srt", false},
        {"disk fails half-way", dir / "old.srt", true},
        {"file is write-protected", dir / "locked.srt", false},
    };
    for (const Case& c : cases) {
        newTimeDocument();
        // Makes the output far longer than the fault's limit of 20,000. A cue with a four-digit
        // number takes 51 bytes (6 + 31 + 12 + 2), so 3000 of them come to roughly 150,000.
        for (int i = 0; i < 3000; ++i) add(u"00:00:05,000", u"00:00:06,000", u"Hosszú sor");
        edit(1, u"changed");
        // Taken after the edit, so there is a log to lose. A successful SubRip save would empty
        // it; a failed one must leave the count alone.
        const size_t undo = s.doc.changeCount();
        named(c.target);
        ui.messages.clear();
        // In force until the end of this pass, so it covers the save and is gone before the next
        // case. For cases without fault the function returns false and the writing goes ahead
        // undisturbed.
        ScopedWriteFault fault([&](std::uint64_t n) { return c.fault && n > 20'000; });
        const SaveResult r = saveCommand(s);
        EXPECT_EQ(r.outcome, SaveOutcome::Failed) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        const Message& m = ui.messages[0].message;
        EXPECT_EQ(m.title, u"Írásvédett file!");
        EXPECT_EQ(m.kind, u"hiba");
        // All four causes share this wording, the missing folder included. What really went wrong
        // is in r.error, which only has to be non-empty here.
        EXPECT_EQ(m.line1, u"Írásvédett a következő file: " + pathText(c.target.filename()));
        EXPECT_EQ(m.line2, u"A kért mentés nem sikerült!");
        EXPECT_TRUE(s.doc.modified()) << c.what;
        EXPECT_EQ(s.doc.changeCount(), undo) << c.what;
        EXPECT_FALSE(s.doc.quiet());
        EXPECT_FALSE(s.doc.inBulk());
        EXPECT_FALSE(ui.progressVisible);
        s.doc.empty();
    }
    EXPECT_EQ(readFile(dir / "old.srt"), "old bytes");
    EXPECT_EQ(readFile(dir / "locked.srt"), "locked bytes");
    EXPECT_TRUE(fs::is_empty(dir / "folder.srt"));
    // The three entries are the ones made above: folder.srt, old.srt and locked.srt. The missing
    // folder "gone" must not have been created either.
    EXPECT_EQ(entries(), 3u);  // no temporary left behind
}

TEST_F(SaveTest, MicroDvdSaveKeepsTheUndoLog) {
    s.editor.applyMode(DocumentMode::Frame);
    add(u"25", u"50", u"a");
    add(u"75", u"100", u"b");
    named(dir / "film.sub");
    edit(2, u"c");
    // Two added lines and one edit make three changes. The number is asserted first, so that the
    // comparison after the save is not one of zero with zero.
    ASSERT_EQ(s.doc.changeCount(), 3u);
    EXPECT_TRUE(saveCommand(s).saved());
    EXPECT_EQ(readFile(dir / "film.sub"), "{25}{50}a\r\n{75}{100}c");
    // Unlike a SubRip save, which brings the count to 0, this one leaves undo available although
    // the document is no longer modified.
    EXPECT_EQ(s.doc.changeCount(), 3u);
    EXPECT_FALSE(s.doc.modified());
}

TEST_F(SaveTest, HiddenOptionsWriteAVariantBesideTheDocument) {
    struct Case {
        bool cbn, cbu;
        const char* file;
        std::string bytes;
    };
    // The name of the variant is built from the options: cbn drops the time lines and adds "1",
    // cbu drops the texts and adds "3", and both together give "film13.srt".
    const std::vector<Case> cases = {
        {true, false, "film1.srt", "1\r\nEls\xF5\r\n\r\n2\r\nM\xE1sodik"},
        {false, true, "film3.srt",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n"},
        {true, true, "film13.srt", "1\r\n\r\n2\r\n"},
    };
    for (const Case& c : cases) {
        newTimeDocument();
        named(dir / "film.srt");
        // Starts from a saved state, so that the next check shows what the click itself does to
        // it.
        s.doc.markSaved();
        s.editor.cbnChecked = c.cbn;
        s.editor.cbuChecked = c.cbu;
        hiddenOptionClicked(s);
        // The click marks the document modified when cbn is on and leaves it as saved when only
        // cbu is: true, false, true for the three cases.
        EXPECT_EQ(s.doc.modified(), c.cbn);
        const size_t undo = s.doc.changeCount();
        const SaveResult r = saveCommand(s);
        EXPECT_TRUE(r.saved()) << c.file;
        EXPECT_EQ(readFile(dir / c.file), c.bytes) << c.file;
        // A variant is not the document's own file: the path still names film.srt, and that file
        // must not come into being.
        EXPECT_EQ(s.document.path, dir / "film.srt");
        EXPECT_FALSE(fs::exists(dir / "film.srt"));
        // The document's own file is still unwritten, so its state says so.
        EXPECT_EQ(s.doc.modified(), c.cbn);
        EXPECT_EQ(s.doc.changeCount(), undo);
        s.doc.empty();
    }
}

TEST_F(SaveTest, SecondSubtitleSave) {
    newTimeDocument();
    s.editor.uresneChecked = true;
    s.doc.setPosition(2);
    s.doc.edit();
    s.doc.write(Field::SecondWords, u"");
    s.doc.commit();
    // Cancelled: "Mentés" becomes available.
    s.doc.markSaved();
    EXPECT_EQ(saveSecondSubtitle(s).outcome, SaveOutcome::Cancelled);
    EXPECT_TRUE(s.doc.modified());

    ui.fileNameAnswers.push_back({std::nullopt, {u"second"}});
    s.doc.markModified();
    const SaveResult r = saveSecondSubtitle(s);
    EXPECT_TRUE(r.saved());
    // Only cue 1 is left. The line end after "First" is there because the document's last line,
    // the one written without it, was skipped.
    EXPECT_EQ(readFile(dir / "second.srt"), "1\r\n00:00:01,000 --> 00:00:02,000\r\nFirst\r\n");
    EXPECT_EQ(s.second.path, dir / "second.srt");
    EXPECT_EQ(s.second.name, u"second.srt");
    // Naming the second subtitle's file gives the first one no name; a later first save still has
    // to ask.
    EXPECT_TRUE(s.document.path.empty());
    EXPECT_EQ(ui.fileNameDialogs.back().selector, Side::Second);
    EXPECT_EQ(ui.messages.back().message.line1, u"A file-t elmentettem!");
    // The first subtitle's changes are still unsaved.
    EXPECT_TRUE(s.doc.modified());
}

TEST_F(SaveTest, LeaveQuestion) {
    // In the results, closes is the value leaveQuestion returns, asked tells whether a message
    // appeared, and written whether film.srt exists afterwards.
    struct Case {
        const char* what;
        bool modified, cbki;
        std::vector<Button> answers;
        bool closes, asked, written;
    };
    const std::vector<Case> cases = {
        {"Igen saves and closes", true, false, {Button::Igen}, true, true, true},
        {"Nem closes unsaved", true, false, {Button::Nem}, true, true, false},
        {"Mégsem stays", true, false, {Button::Megsem}, false, true, false},
        {"unmodified closes", false, false, {}, true, false, false},
        {"no question wanted", true, true, {}, true, false, false},
    };
    for (const Case& c : cases) {
        // The first case writes this file. If it stayed, the check for written would pass or fail
        // on an earlier pass's result.
        fs::remove(dir / "film.srt");
        newTimeDocument();
        named(dir / "film.srt");
        c.modified ? s.doc.markModified() : s.doc.markSaved();
        s.editor.cbkiChecked = c.cbki;
        ui.messages.clear();
        // Replaces the whole queue, so an answer left unused by one case cannot reach the next.
        ui.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(leaveQuestion(s), c.closes) << c.what;
        EXPECT_EQ(!ui.messages.empty(), c.asked) << c.what;
        if (c.asked) {
            const Message& m = ui.messages[0].message;
            EXPECT_EQ(m.title, u"A felirat mentése!");
            EXPECT_EQ(m.kind, u"kerdes");
            EXPECT_EQ(m.line1, u"A felirat módosítva lett!");
            EXPECT_EQ(m.line2, u"Elmenti?");
            EXPECT_EQ(ui.messages.size(), 1u) << c.what << ": the save reports nothing";
        }
        EXPECT_EQ(fs::exists(dir / "film.srt"), c.written) << c.what;
        s.doc.empty();
    }
}

TEST_F(SaveTest, LeaveQuestionOnANewDocumentAsksForTheNameSilently) {
    newTimeDocument();
    putFile(dir / "film.srt", "old");
    ui.answers = {Button::Igen};
    ui.fileNameAnswers.push_back({std::nullopt, {u"film"}});
    EXPECT_TRUE(leaveQuestion(s));
    EXPECT_EQ(readFile(dir / "film.srt"), kTwoCues);  // overwritten without a question
    // The leave question itself is the only message. Under saveUnderAnotherName the same name
    // would also bring the "Létező file" question and the "Mentés" report.
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(SaveTest, LeaveQuestionStaysWhenTheSaveDidNotHappen) {
    // A failed write would otherwise close the editor and lose the changes.
    newTimeDocument();
    // The folder does not exist, so the write fails after "Igen" has been answered.
    named(dir / "missing" / "film.srt");
    ui.answers = {Button::Igen};
    EXPECT_FALSE(leaveQuestion(s));
    // The quiet save holds back its success report but not a failure: the person has to learn why
    // the editor stayed open.
    EXPECT_EQ(titles(), (std::vector<Text>{u"A felirat mentése!", u"Írásvédett file!"}));
    EXPECT_TRUE(s.doc.modified());
    // The message box must be released on the failing path too, or the silence would carry over to
    // whatever comes after the question.
    EXPECT_FALSE(s.box.suppressed);

    // The name question closed with "<<< Vissza": stay as well.
    newTimeDocument();
    s.editor.efilenev.clear();
    ui.messages.clear();
    ui.answers = {Button::Igen};
    EXPECT_FALSE(leaveQuestion(s));
    EXPECT_EQ(ui.messages.size(), 1u);
}

// --- encodings -------------------------------------------------------------

TEST_F(SaveTest, RoundTripsKeepTheFileByteForByte) {
    // The names cover UTF-8 with its mark, Windows-1250, and both formats. No mode is set here:
    // opening has to set one that fits the extension, or the save would stop with the mismatch
    // notice.
    for (const char* name : {"save_utf8_bom.srt", "save_cp1250.srt", "save_cp1250.sub"}) {
        const fs::path copy = dir / name;
        fs::copy_file(fs::path(MELOX_FIXTURES) / name, copy);
        const std::string before = readFile(copy);
        s.editor.hibakiChecked = true;
        ASSERT_TRUE(openFile(s, copy).opened) << name;
        named(copy);
        s.doc.markModified();
        EXPECT_TRUE(saveCommand(s).saved()) << name;
        EXPECT_EQ(readFile(copy), before) << name;
        EXPECT_TRUE(ui.messages.empty()) << name;
    }
}

TEST_F(SaveTest, UnencodableCharacterAsksBeforeSaving) {
    const fs::path file = dir / "film.srt";
    fs::copy_file(fs::path(MELOX_FIXTURES) / "save_cp1250.srt", file);
    const std::string before = readFile(file);
    s.editor.hibakiChecked = true;
    ASSERT_TRUE(openFile(s, file).opened);
    named(file);
    // Ő and é exist in Windows-1250 and ☺ does not, so the message must name ☺ and not simply the
    // first accented letter.
    edit(2, u"<i>Őszi</i> éj ☺");

    // Going back writes nothing.
    ui.answers = {Button::Nem};
    EXPECT_EQ(saveCommand(s).outcome, SaveOutcome::Cancelled);
    EXPECT_EQ(readFile(file), before);
    EXPECT_TRUE(s.doc.modified());
    ASSERT_EQ(ui.messages.size(), 1u);
    const Message& m = ui.messages[0].message;
    EXPECT_EQ(m.title, u"Kódlap!");
    EXPECT_EQ(m.kind, u"kerdes");
    EXPECT_EQ(m.line1, u"A 2. sor „☺” karakterét a Windows-1250 nem ismeri!");
    EXPECT_EQ(m.line2, u"UTF-8 kódolással mentsem?");
    EXPECT_TRUE(m.showIgen && m.showNem && !m.showOk);

    // "Igen": UTF-8 with its mark, and the next save does not ask again.
    ui.answers = {Button::Igen};
    EXPECT_TRUE(saveCommand(s).saved());
    // The whole file changes its encoding, not just the edited line: the ő of the untouched first
    // cue goes from \xF5 to \xC5\x91.
    EXPECT_EQ(readFile(file),
              "\xEF\xBB\xBF"
              "1\r\n00:00:01,000 --> 00:00:02,500\r\n\xC3\x81rv\xC3\xADzt\xC5\xB1r"
              "\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p\r\n\r\n2\r\n"
              "00:00:03,000 --> 00:00:04,200\r\n<i>\xC5\x90szi</i> \xC3\xA9j \xE2\x98\xBA");
    // The choice is stored with the document, and that is what spares the next save the question.
    EXPECT_EQ(s.document.encoding, (FileEncoding{Encoding::Utf8, true}));
    ui.messages.clear();
    edit(1, u"x");
    EXPECT_TRUE(saveCommand(s).saved());
    EXPECT_TRUE(ui.messages.empty());
}

// Hungarian uses "az" before a vowel sound, so the number as read aloud decides: egy (1), öt (5),
// ötven (50) and ezer (1000) take "Az"; tizenkettő (12), száz (100) and kétezer (2000) take "A".
// The first digit alone is not enough, as 1 and 12 show.
TEST_F(SaveTest, ArticleFollowsTheSpokenNumber) {
    struct Case {
        size_t line;
        const char* article;
    };
    for (const Case& c : std::vector<Case>{
             {1, "Az"}, {5, "Az"}, {12, "A"}, {50, "Az"}, {100, "A"}, {1000, "Az"}, {2000, "A"}}) {
        s.doc.empty();
        ui.messages.clear();
        // Only the last line holds the unencodable character, so the number in the message is
        // exactly c.line.
        for (size_t i = 1; i <= c.line; ++i)
            add(u"1", u"2", i == c.line ? TextView(u"☺") : TextView(u"a"));
        ui.answers = {Button::Nem};
        EXPECT_FALSE(chooseSaveEncoding(s, Side::Main, TextColumn::First, true));
        ASSERT_EQ(ui.messages.size(), 1u);
        // The space is compared as well; without it "A" would also match a message starting with
        // "Az".
        EXPECT_EQ(toUtf8(ui.messages[0].message.line1).substr(0, std::strlen(c.article) + 1),
                  std::string(c.article) + " ")
            << c.line;
    }
}

// --- export ----------------------------------------------------------------

// What the editor's boxes give a new Time document: the frame-rate box at 15.
const ExportContext kEditorBoxes{.frameRate = 15, .cbFps = u"15", .mode = DocumentMode::Time};

TEST_F(SaveTest, ExportNotWrittenAnswersWithTheNoticeOnly) {
    newTimeDocument();
    // This format is found by name but has no writer, so the command stops at the notice before it
    // asks for a file name.
    const ExportCommandResult r = exportCommand(s, *findFormat(u"AQtitle"), kEditorBoxes);
    EXPECT_EQ(r.action, ExportAction::Notice);
    EXPECT_EQ(ui.notices, (std::vector<Text>{u"Ez az opció még nincs leprogramozva!"}));
    EXPECT_TRUE(ui.fileNameDialogs.empty());
    EXPECT_EQ(entries(), 0u);
}

TEST_F(SaveTest, ExportWritesTheFormatAndKeepsTheDocumentPath) {
    newTimeDocument();
    named(dir / "film.srt");
    ui.fileNameAnswers.push_back({std::nullopt, {u"film"}});
    const ExportCommandResult r = exportCommand(s, *findFormat(u"SubStation Alpha"), kEditorBoxes);
    EXPECT_EQ(r.action, ExportAction::Write);
    EXPECT_TRUE(r.save.saved());
    // Every character fits, so the default encoding stays: Windows-1250 without a mark, which is
    // why ő is searched for as \xF5 below.
    EXPECT_EQ(r.encoding, FileEncoding{});
    ASSERT_EQ(ui.fileNameDialogs.size(), 1u);
    // The suggested name is the document's "film.srt" without its extension; the format supplies
    // ".ssa".
    EXPECT_EQ(ui.fileNameDialogs[0].name, u"film");
    EXPECT_EQ(ui.fileNameDialogs[0].extension, u".ssa");
    const std::string bytes = readFile(dir / "film.ssa");
    EXPECT_NE(bytes.find("Els\xF5"), std::string::npos);
    EXPECT_EQ(s.document.path, dir / "film.srt");
    EXPECT_EQ(s.document.name, u"film.srt");
    // An export is a copy in another format, not a save, so the changes still count as unsaved.
    // The success is not reported either.
    EXPECT_TRUE(s.doc.modified());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SaveTest, ExportInUtf8OnlyWhenNeeded) {
    newTimeDocument();
    edit(1, u"☺");
    ui.fileNameAnswers.push_back({std::nullopt, {u"film"}});
    const ExportCommandResult r = exportCommand(s, *findFormat(u"MPlayer2"), kEditorBoxes);
    EXPECT_EQ(r.encoding, (FileEncoding{Encoding::Utf8, true}));
    const std::string bytes = readFile(dir / "film.mpl");
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(bytes.find("\xE2\x98\xBA"), std::string::npos);
    // One character outside Windows-1250 moves the entire file to UTF-8, so the á of the unedited
    // second line takes two bytes as well.
    EXPECT_NE(bytes.find("M\xC3\xA1sodik"), std::string::npos);
}

TEST_F(SaveTest, ExportWriteFailureIsReportedAndTheEditorStaysUsable) {
    newTimeDocument();
    // A folder already has the name the export will choose, so the write cannot succeed.
    fs::create_directories(dir / "film.ass");
    ui.answers = {Button::Igen};  // "Felülírjam?" is not asked for a folder, but be safe
    ui.fileNameAnswers.push_back({std::nullopt, {u"film"}});
    const ExportCommandResult r =
        exportCommand(s, *findFormat(u"Advanced SubStation Alpha"), kEditorBoxes);
    EXPECT_EQ(r.save.outcome, SaveOutcome::Failed);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().message.title, u"Írásvédett file!");
    EXPECT_EQ(ui.messages.back().message.line1, u"Írásvédett a következő file: film.ass");
    EXPECT_FALSE(s.doc.quiet());
    EXPECT_FALSE(s.doc.inBulk());
}

TEST_F(SaveTest, ExportCancelledTouchesNothing) {
    newTimeDocument();
    named(dir / "film.srt");
    const ExportCommandResult r = exportCommand(s, *findFormat(u"SubViewer 2.0"), kEditorBoxes);
    // No name is queued, so the dialog ends as cancelled and the action is Nothing instead of
    // Write.
    EXPECT_EQ(r.action, ExportAction::Nothing);
    EXPECT_EQ(entries(), 0u);
    EXPECT_EQ(s.document.path, dir / "film.srt");
}

TEST_F(SaveTest, ExportAsSubRipIsARealSave) {
    newTimeDocument();
    ui.fileNameAnswers.push_back({std::nullopt, {u"film"}});
    const ExportCommandResult r = exportCommand(s, *findFormat(u"SubRip"), kEditorBoxes);
    // SubRip is handed to the ordinary save. Hence the differences from the other formats: the
    // document takes the new path, counts as saved, and the "Mentés" report appears.
    EXPECT_EQ(r.action, ExportAction::SaveDriver);
    EXPECT_TRUE(r.save.saved());
    EXPECT_EQ(readFile(dir / "film.srt"), kTwoCues);
    EXPECT_EQ(s.document.path, dir / "film.srt");
    EXPECT_FALSE(s.doc.modified());
    EXPECT_EQ(titles(), (std::vector<Text>{u"Mentés"}));
}

}  // namespace
}  // namespace melox
