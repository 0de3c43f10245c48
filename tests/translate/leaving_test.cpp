// Leaving the workspace: what counts as a changed side, when the editor's
// leave question is asked, and what each answer does to the two files.
#include <gtest/gtest.h>

#include "io/safe_write.h"
#include "translate/workspace_fixture.h"

namespace melox {
namespace {

using testing_support::readFile;
using testing_support::WorkspaceTest;

// Rows end in LF only: a side written again ends them in CR LF, so the bytes
// tell whether a side was saved.
const std::string kSourceBytes = "{1}{2}a\n{3}{4}b\n";
const std::string kTranslationBytes = "{1}{2}x\n{3}{4}y\n";
// Compared with what shown() returns, so it carries the same " / " between the two parts of the
// message.
const std::string kQuestion = "A felirat módosítva lett! / Elmenti?";

// Starts a test from two loaded frame-based files of two rows, with neither side changed. The
// paths are kept so that a test can read the bytes back and tell a written side from an untouched
// one.
class Leaving : public WorkspaceTest {
  protected:
    Leaving() {
        source = file("e.sub", kSourceBytes);
        translation = file("f.sub", kTranslationBytes);
        ws.loadProject(source, translation);
        // Clearing comes after the load, so that the messages a test looks at are those it caused
        // itself.
        ui.messages.clear();
    }
    /// Stores `text` as the current line's text of a side, as its text box's Enter does.
    void type(WorkSide s, TextView text) {
        // Filling the box does not change the line yet; the Enter press stores it. The
        // TypedButNotEntered case below relies on that difference.
        ws.setBoxText(s, LineBox::Words, text);
        ws.boxKeyPress(s, LineBox::Words, kEnterKey);
    }
    std::filesystem::path source;
    std::filesystem::path translation;
};

// One call of leave(): the changes made before it, the option and queued answers, then the
// expected outcome. "asked" and "leaves" are separate because leaving can succeed without a
// question, either when nothing changed or when the option turns the question off.
struct LeaveCase {
    const char* name;
    bool changeSource;
    bool changeTranslation;
    bool noQuestion;  ///< "Kilépésnél: nincs kérdés"
    std::deque<Button> answers;
    bool asked;
    bool leaves;
    bool sourceWritten;
    bool translationWritten;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

// The Igen rows cover a change on the source, on the translation and on both, so that a save of an
// unchanged side would show up as unexpected CR LF bytes. Nem and Megsem both write nothing; they
// differ in whether leave() returns true.
const std::vector<LeaveCase> kLeaveCases = {
    {"NothingChangedAsksNothing", false, false, false, {}, false, true, false, false},
    {"SourceChangedNemLeavesUnsaved", true, false, false, {Button::Nem}, true, true, false, false},
    {"TranslationChangedNemLeavesUnsaved",
     false,
     true,
     false,
     {Button::Nem},
     true,
     true,
     false,
     false},
    {"MegsemStaysAndChangesNothing",
     true,
     true,
     false,
     {Button::Megsem},
     true,
     false,
     false,
     false},
    {"IgenSavesTheChangedSourceOnly", true, false, false, {Button::Igen}, true, true, true, false},
    {"IgenSavesTheChangedTranslationOnly",
     false,
     true,
     false,
     {Button::Igen},
     true,
     true,
     false,
     true},
    {"IgenSavesBothChangedSides", true, true, false, {Button::Igen}, true, true, true, true},
    {"NoQuestionOptionLeavesUnsaved", true, true, true, {}, false, true, false, false},
};

// The fixture already brings in the test base class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second copy of that base.
class LeaveAnswers : public Leaving, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveAnswers, AskOnlyForChangesAndDoWhatTheAnswerSays) {
    const LeaveCase& c = GetParam();
    // The first line is current after loading, so this turns {1}{2}a into {1}{2}A and leaves the
    // second row alone.
    if (c.changeSource) type(WorkSide::Source, u"A");
    if (c.changeTranslation) type(WorkSide::Translation, u"X");
    session.editor.cbkiChecked = c.noQuestion;
    ui.answers = c.answers;

    EXPECT_EQ(ws.leave(), c.leaves);
    // The question is the only message: a save on "Igen" reports nothing.
    EXPECT_EQ(shown(), c.asked ? std::vector<std::string>{kQuestion} : std::vector<std::string>{});
    if (c.asked) {
        EXPECT_EQ(ui.messages[0].message.title, u"A felirat mentése!");
        EXPECT_EQ(ui.messages[0].message.kind, u"kerdes");
    }
    // A save writes the whole side again: the second row was not edited, yet it too gets CR LF. A
    // side that was not written must match its original bytes exactly.
    EXPECT_EQ(readFile(source), c.sourceWritten ? "{1}{2}A\r\n{3}{4}b\r\n" : kSourceBytes);
    EXPECT_EQ(readFile(translation),
              c.translationWritten ? "{1}{2}X\r\n{3}{4}y\r\n" : kTranslationBytes);
    // Writing ends a change, leaving does not. After Nem on a changed source, leave() returns true
    // and the source still counts as modified.
    EXPECT_EQ(ws.modified(WorkSide::Source), c.changeSource && !c.sourceWritten);
    EXPECT_EQ(ws.modified(WorkSide::Translation), c.changeTranslation && !c.translationWritten);
    // The box is silenced while the sides are saved, and it must speak again whichever way leave()
    // ends.
    EXPECT_FALSE(session.box.suppressed);
}

INSTANTIATE_TEST_SUITE_P(Answers, LeaveAnswers, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& test) { return std::string(test.param.name); });

// An edit is a plain function pointer, so the lambdas in the table cannot capture and get the
// fixture's workspace as their argument. "changes" speaks of the source side; the translation is
// expected unchanged in every case.
struct EditCase {
    const char* name;
    void (*edit)(Workspace&);
    bool changes;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<EditCase> kEditCases = {
    {"TextStored",
     [](Workspace& ws) {
         ws.setBoxText(WorkSide::Source, LineBox::Words, u"új");
         ws.boxKeyPress(WorkSide::Source, LineBox::Words, kEnterKey);
     },
     true},
    {"StartStored",
     [](Workspace& ws) {
         // The first row is {1}{2}, so the new start equals the end; that is still stored and
         // counts as a change.
         ws.setBoxText(WorkSide::Source, LineBox::Start, u"2");
         ws.boxKeyPress(WorkSide::Source, LineBox::Start, kEnterKey);
     },
     true},
    {"LineInserted", [](Workspace& ws) { ws.insertAfter(WorkSide::Source); }, true},
    {"LineDeleted", [](Workspace& ws) { ws.deleteLine(WorkSide::Source); }, true},
    {"Italic", [](Workspace& ws) { ws.toggleTag(WorkSide::Source, FormatTag::Italic); }, true},
    {"RowBreak", [](Workspace& ws) { ws.appendBreak(WorkSide::Source); }, true},
    {"Cut", [](Workspace& ws) { ws.cut(WorkSide::Source); }, true},
    {"PastedOtherText",
     [](Workspace& ws) {
         // The copied "x" replaces the source's "a". With the same text on both sides this would
         // be no change, as PastedTheSameText shows.
         ws.copy(WorkSide::Translation);
         ws.paste(WorkSide::Source);
     },
     true},
    // What leaves the lines as they were is no change.
    {"EnterOnTheValueAsItWas",
     [](Workspace& ws) {
         // After loading, the boxes hold the first line's own values, "1" and "a", so both presses
         // store what is already there.
         ws.boxKeyPress(WorkSide::Source, LineBox::Start, kEnterKey);
         ws.boxKeyPress(WorkSide::Source, LineBox::Words, kEnterKey);
     },
     false},
    {"StartRefusedByItsCheck",
     [](Workspace& ws) {
         // Differs from the stored "1" as text, but Enter does not put it into the line, so the
         // side stays unmodified.
         ws.setBoxText(WorkSide::Source, LineBox::Start, u"01");
         ws.boxKeyPress(WorkSide::Source, LineBox::Start, kEnterKey);
     },
     false},
    {"TypedButNotEntered",
     [](Workspace& ws) { ws.setBoxText(WorkSide::Source, LineBox::Words, u"félbehagyott"); },
     false},
    {"TagsRemovedWhereThereAreNone", [](Workspace& ws) { ws.removeAllTags(WorkSide::Source); },
     false},
    {"PastedTheSameText",
     [](Workspace& ws) {
         ws.copy(WorkSide::Source);
         ws.paste(WorkSide::Source);
     },
     false},
    {"MovedCheckedAndSearched",
     [](Workspace& ws) {
         // Moves to the second line, then checks and searches; these commands read the lines
         // without altering them.
         ws.moveTo(WorkSide::Source, 1);
         ws.check(WorkSide::Source);
         ws.find(WorkSide::Source, u"a");
     },
     false},
};

class Edits : public Leaving, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Edits, ChangeOnlyTheSideTheyChange) {
    const EditCase& c = GetParam();
    c.edit(ws);
    EXPECT_EQ(ws.modified(WorkSide::Source), c.changes);
    // Changes are tracked per side: copying from the translation into the source must not mark the
    // translation.
    EXPECT_FALSE(ws.modified(WorkSide::Translation));
}

INSTANTIATE_TEST_SUITE_P(Commands, Edits, ::testing::ValuesIn(kEditCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Leaving, ASaveOrANewLoadEndsTheChange) {
    type(WorkSide::Source, u"A");
    ASSERT_TRUE(ws.save(WorkSide::Source).written);
    EXPECT_FALSE(ws.modified(WorkSide::Source));
    type(WorkSide::Translation, u"X");
    // Loading the same file again drops the typed "X" along with its mark, since the file still
    // holds the old text.
    ws.loadTranslation(translation);
    EXPECT_FALSE(ws.modified(WorkSide::Translation));
    // Removes what the save and load may have reported, so that an empty list proves leave()
    // itself was silent.
    ui.messages.clear();
    EXPECT_TRUE(ws.leave());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Leaving, AnEmptyTranslationIsNoChangeUntilTypedInto) {
    // The translation now has the source's times and no texts; filling it that way is not counted
    // as an edit.
    ws.loadProject(source, std::nullopt);
    EXPECT_FALSE(ws.modified(WorkSide::Translation));
    // leave() only answers whether closing may go on; the workspace stays usable, which the typing
    // below depends on.
    EXPECT_TRUE(ws.leave());
    type(WorkSide::Translation, u"fordítás");
    EXPECT_TRUE(ws.modified(WorkSide::Translation));
}

// On "Igen" a side that is not written would be lost by closing: the
// workspace stays, the side stays changed, and the person sees why.
TEST_F(Leaving, IgenStaysWhenASideIsNotWritten) {
    // The insertion also marks the source as changed. The source is saved first, so its failed
    // check keeps the translation from being tried.
    ws.insertBefore(WorkSide::Source);  // a line without times fails the check
    type(WorkSide::Translation, u"X");
    ui.answers = {Button::Igen};
    EXPECT_FALSE(ws.leave());
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           kQuestion, "Üres mező! / Kérem töltse fel a sort rendesen!"}));
    EXPECT_EQ(readFile(source), kSourceBytes);
    EXPECT_EQ(readFile(translation), kTranslationBytes) << "stopped at the first side";
    EXPECT_TRUE(ws.modified(WorkSide::Source));
    EXPECT_TRUE(ws.modified(WorkSide::Translation));
    EXPECT_EQ(session.box.action, ActionCode::Nemlepki);
    // The failed save must undo the same temporary state as a successful one: the silenced box,
    // the quiet mode and the halted painting of the grid.
    EXPECT_FALSE(session.box.suppressed);
    EXPECT_FALSE(ws.quiet());
    EXPECT_TRUE(ws.controls().source.painting);
}

TEST_F(Leaving, IgenStaysWhenTheWriteFails) {
    type(WorkSide::Source, u"A");
    ui.answers = {Button::Igen};
    {
        // The fault makes writes fail while it is in scope; the block ends it before the results
        // are examined.
        ScopedWriteFault fault([](std::uint64_t) { return true; });
        EXPECT_FALSE(ws.leave());
    }
    EXPECT_EQ(shown(), (std::vector<std::string>{kQuestion,
                                                 "Írásvédett a következő file: e.sub / "
                                                 "A kért mentés nem sikerült!"}));
    EXPECT_EQ(readFile(source), kSourceBytes);
    EXPECT_TRUE(ws.modified(WorkSide::Source));
}

TEST_F(Leaving, IgenOnAnEmptyTranslationAsksForItsNameAndStaysWithoutOne) {
    ws.loadProject(source, std::nullopt);
    type(WorkSide::Translation, u"forditas");
    // One Igen for each of the two leave() calls. The first opens the name dialog with no name
    // queued, which counts as leaving it without one.
    ui.answers = {Button::Igen, Button::Igen};
    EXPECT_FALSE(ws.leave()) << "the name dialog was left without a name";
    EXPECT_EQ(shown(), std::vector<std::string>{kQuestion});
    ASSERT_EQ(ui.fileNameDialogs.size(), 1u);
    EXPECT_EQ(ui.fileNameDialogs[0].purpose, u"Forditas");

    // The name is given without an extension and the file comes out as magyar.sub. Its second row
    // has times but no text, because only the first line was typed into.
    ui.fileNameAnswers.push_back({std::nullopt, {u"magyar"}});
    EXPECT_TRUE(ws.leave());
    EXPECT_EQ(readFile(dir / "magyar.sub"), "{1}{2}forditas\r\n{3}{4}\r\n");
    // The messages are not cleared between the two attempts, so the question appears once for
    // each.
    EXPECT_EQ(shown(), (std::vector<std::string>{kQuestion, kQuestion}));
}

// A character Windows-1250 lacks is not lost on leaving: with the message box
// silenced the side goes out as UTF-8 without asking, as the editor's does.
TEST_F(Leaving, IgenWritesACharacterTheCodePageLacksAsUtf8) {
    type(WorkSide::Source, u"☺");
    ui.answers = {Button::Igen};
    EXPECT_TRUE(ws.leave());
    EXPECT_EQ(shown(), std::vector<std::string>{kQuestion});
    // The three leading bytes are the UTF-8 byte order mark. The encoding applies to the whole
    // file, including the row that was not edited.
    EXPECT_EQ(readFile(source), "\xEF\xBB\xBF{1}{2}☺\r\n{3}{4}b\r\n");
}

}  // namespace
}  // namespace melox
