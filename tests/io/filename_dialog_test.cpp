// The file-name dialog's rules, driven as the window would drive them.
#include <gtest/gtest.h>

#include <fstream>

#include "cli/recording_interaction.h"
#include "io/filename_dialog.h"

namespace melox {
namespace {

namespace fs = std::filesystem;

// Each test works in a temporary folder named after it, so tests running at the same time do not
// share files. All dialogs of one test use the same session, so what one leaves there is seen by
// the next.
class FileNameDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("melox_fnd_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, which would change the file lists
        // and the overwrite question.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* f : {"film.srt", "Kis.srt", "other.sub", "notes.txt"})
            std::ofstream(dir / f) << "x";
        s.document.folder = dir;
        s.editor.beosztas = u"Time";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The purpose and the side reach the dialog through the session, so they are set before it is
    // built and opened; the mode and the format are passed directly.
    FileNameDialog opened(TextView purpose, Side selector = Side::Main,
                          std::optional<DocumentMode> mode = DocumentMode::Time,
                          const CatalogueEntry* format = nullptr) {
        s.namePurpose = Text(purpose);
        s.subtitleSelector = selector;
        FileNameDialog d(s, mode, format);
        d.open();
        return d;
    }

    // Declared ahead of the session, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    RecordingInteraction ui;
    Session s{ui};
    fs::path dir;
};

TEST_F(FileNameDialogTest, OpeningSetsFilterAndCancelledFlag) {
    // Cleared first so that the true below has to come from opening: a dialog counts as cancelled
    // until OK succeeds.
    s.nameDialogCancelled = false;
    FileNameDialog d = opened(u"Felirat");
    EXPECT_TRUE(s.nameDialogCancelled);
    EXPECT_TRUE(d.isOpen());
    EXPECT_EQ(d.name(), u"");
    EXPECT_FALSE(d.okEnabled());
    EXPECT_EQ(d.folder(), dir);
    EXPECT_EQ(d.filter(), kSrtFilter);
    // The order goes by character code, so the capital K comes before the small f.
    EXPECT_EQ(d.fileList(), (std::vector<Text>{u"Kis.srt", u"film.srt"}));
    // This dialog is gone when the next one opens without a mode, yet its filter is still in
    // force, so the filter outlives the dialog object.
    EXPECT_EQ(opened(u"dupla", Side::Main, DocumentMode::Frame).fileList(),
              (std::vector<Text>{u"other.sub"}));
    // A mode box that holds neither mode leaves the filter as it was.
    EXPECT_EQ(opened(u"Forditas", Side::Main, std::nullopt).filter(), kSubFilter);
}

TEST_F(FileNameDialogTest, ExportOffersTheDocumentNameWithoutItsLastFourCharacters) {
    const CatalogueEntry* ass = findFormat(u"Advanced SubStation Alpha");
    ASSERT_NE(ass, nullptr);
    struct Case {
        Text documentName, offered;
    };
    // Four characters go, whatever they are: "x.ssts" loses "ssts" and keeps its dot, and ".srt"
    // leaves nothing.
    for (const Case& c : std::vector<Case>{
             {u"film.srt", u"film"}, {u"x.ssts", u"x."}, {u"", u""}, {u".srt", u""}}) {
        s.document.name = c.documentName;
        FileNameDialog d = opened(u"MentesMaskent", Side::Main, DocumentMode::Time, ass);
        EXPECT_EQ(d.name(), c.offered) << toUtf8(c.documentName);
        EXPECT_EQ(d.extension(), u".ass");
        EXPECT_EQ(d.filter(), u"Advanced SubStation Alpha (*.ass)|*.ass");
    }
}

TEST_F(FileNameDialogTest, NameBoxRules) {
    FileNameDialog d = opened(u"Felirat");
    // The return value tells whether the character may enter the box. Enter is refused like the
    // dot but also asks for the focus to move to OK, and Escape, code 27 further down, closes the
    // dialog as cancelled.
    EXPECT_FALSE(d.nameKeyPress(u'.'));
    EXPECT_TRUE(d.nameKeyPress(u'a'));
    EXPECT_FALSE(d.nameKeyPress(u'\r'));
    EXPECT_TRUE(d.focusOkRequested());
    d.pickFile(u"x.ssts");
    EXPECT_EQ(d.name(), u"x.");
    EXPECT_TRUE(d.okEnabled());
    // Three characters are fewer than the four that are cut, so the name ends up empty and OK is
    // disabled.
    d.pickFile(u"abc");
    EXPECT_FALSE(d.okEnabled());
    d.setName(u"film");
    // Opening a folder empties the name box, so a caller has to choose the folder first and set
    // the name afterwards.
    d.openFolder(dir / "..");
    EXPECT_EQ(d.name(), u"");
    EXPECT_FALSE(d.nameKeyPress(27));
    EXPECT_FALSE(d.isOpen());
    EXPECT_TRUE(s.nameDialogCancelled);
}

TEST_F(FileNameDialogTest, OkWithANewNameSetsThePathsByPurpose) {
    struct Case {
        Text purpose;
        Side selector;
        DocumentMode mode;
        Text ext;
        bool setsDocument, setsSecond;
    };
    // Purpose and side together decide what OK stores: "Felirat" goes to the document or to the
    // second side, while "dupla" touches neither and leaves the path in the dialog's result alone.
    // The mode decides the extension.
    const std::vector<Case> cases = {
        {u"Felirat", Side::Main, DocumentMode::Time, u".srt", true, false},
        {u"Felirat", Side::Main, DocumentMode::Frame, u".sub", true, false},
        {u"Felirat", Side::Second, DocumentMode::Time, u".srt", false, true},
        {u"Forditas", Side::Main, DocumentMode::Frame, u".sub", true, false},
        {u"dupla", Side::Main, DocumentMode::Time, u".srt", false, false},
    };
    for (const Case& c : cases) {
        // The session is shared by all rounds, so these values are reset to ones that OK must
        // visibly change or visibly keep.
        s.document.path = "/keep/doc.srt";
        s.document.name = u"doc.srt";
        s.second.path.clear();
        s.editor.mentM1Enabled = false;
        FileNameDialog d = opened(c.purpose, c.selector, c.mode);
        d.setName(u"új");
        d.ok();
        const fs::path full = dir / textPath(u"új" + c.ext);
        EXPECT_TRUE(d.confirmed()) << toUtf8(c.purpose);
        EXPECT_FALSE(s.nameDialogCancelled);
        EXPECT_TRUE(s.editor.mentM1Enabled);
        EXPECT_EQ(d.result(), full);
        EXPECT_EQ(s.document.path, c.setsDocument ? full : fs::path("/keep/doc.srt"));
        EXPECT_EQ(s.document.name, c.setsDocument ? u"új" + c.ext : Text(u"doc.srt"));
        EXPECT_EQ(s.second.path, c.setsSecond ? full : fs::path());
        // The second name is not reset between rounds and may hold an earlier value, so it is
        // checked only where this round sets it.
        if (c.setsSecond) {
            EXPECT_EQ(s.second.name, u"új" + c.ext);
        }
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(FileNameDialogTest, OverwriteQuestionOnExactMatchOnly) {
    // "kis" matches "Kis.srt" only in letter case: no question.
    FileNameDialog d = opened(u"Felirat");
    d.setName(u"kis");
    d.ok();
    EXPECT_TRUE(d.confirmed());
    EXPECT_TRUE(ui.messages.empty());

    // "Nem" keeps the dialog open; "<<< Vissza" then leaves the action "nem".
    ui.answers = {Button::Nem};
    d = opened(u"Felirat");
    d.setName(u"film");
    d.ok();
    ASSERT_EQ(ui.messages.size(), 1u);
    const Message& m = ui.messages[0].message;
    EXPECT_EQ(m.title, u"Létező file");
    EXPECT_EQ(m.kind, u"kerdes");
    EXPECT_EQ(m.line1, u"Már létezik a file!");
    EXPECT_EQ(m.line2, u"Felülírjam?");
    EXPECT_TRUE(m.showIgen && m.showNem && !m.showOk);
    EXPECT_TRUE(d.isOpen());
    EXPECT_TRUE(s.nameDialogCancelled);
    d.back();
    EXPECT_EQ(s.box.action, ActionCode::Nem);
    EXPECT_FALSE(d.confirmed());

    // Megsem leaves the dialog open just as Nem does; of the three answers tried here, only Igen
    // closes it and stores the path.
    ui.answers = {Button::Megsem};
    d = opened(u"Felirat");
    d.setName(u"film");
    d.ok();
    EXPECT_TRUE(d.isOpen());

    ui.answers = {Button::Igen};
    d = opened(u"Felirat");
    d.setName(u"film");
    d.ok();
    EXPECT_FALSE(d.isOpen());
    EXPECT_TRUE(d.confirmed());
    EXPECT_EQ(s.document.path, dir / "film.srt");
    EXPECT_EQ(s.box.action, ActionCode::Igen);
}

TEST_F(FileNameDialogTest, SilencedOverwriteQuestionOverwrites) {
    // With message boxes suppressed nothing is shown and the question counts as answered with yes,
    // so an existing file is accepted for overwriting.
    s.box.suppressed = true;
    FileNameDialog d = opened(u"Felirat");
    d.setName(u"film");
    d.ok();
    EXPECT_TRUE(d.confirmed());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileNameDialogTest, RootFolderGetsNoSecondSeparator) {
    FileNameDialog d = opened(u"Felirat");
    // The root path already ends in its separator, so the name is attached directly, while an
    // ordinary folder gets one in between. The name is set after each change of folder because
    // openFolder clears it.
    d.openFolder(fs::path("/"));
    d.setName(u"film");
    EXPECT_EQ(d.fullPath(u".srt").native(), "/film.srt");
    d.openFolder(dir);
    d.setName(u"film");
    EXPECT_EQ(d.fullPath(u".srt").native(), dir.native() + "/film.srt");
}

TEST(MaskMatches, Wildcards) {
    struct Case {
        Text mask, name;
        bool match;
    };
    // Masks are separated by a semicolon, letter case is ignored, and a mask has to cover the
    // whole name, so "a.srt.bak" does not match "*.srt". A question mark stands for one character,
    // and an empty mask matches nothing.
    for (const Case& c : std::vector<Case>{{u"*.srt", u"a.srt", true},
                                           {u"*.srt", u"a.SRT", true},
                                           {u"*.srt", u"a.srt.bak", false},
                                           {u"*.srt;*.sub", u"b.sub", true},
                                           {u"*.s?b", u"b.sub", true},
                                           {u"*.ssts", u"b.sst", false},
                                           {u"", u"b.sst", false}})
        EXPECT_EQ(maskMatches(c.mask, c.name), c.match) << toUtf8(c.mask) << ' ' << toUtf8(c.name);
}

}  // namespace
}  // namespace melox
