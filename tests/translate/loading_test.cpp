// What the loaders, the project chooser and the side open commands switch on
// and off, and which files they refuse.
#include <gtest/gtest.h>

#include "translate/workspace_fixture.h"

namespace melox {
namespace {

using testing_support::WorkspaceTest;

// Loads small files into the workspace and reads back the control flags, lines, paths and messages
// that result. The first group calls the loaders directly, the duplicate tests go through
// openSideFile(), and the last two use ProjectChooser, which gathers paths and passes them to the
// workspace on load(). This SubRip text yields three lines, two cues and the blank row between
// them, which is where the expected size of 3 comes from.
const std::string kSrt =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n2\r\n00:00:03,000 --> "
    "00:00:04,000\r\nKettő\r\n";
// Frame-based counterpart of kSrt, for the controls that depend on the document mode.
const std::string kSub = "{10}{20}Egy\r\n{30}{40}Kettő\r\n";

using Loading = WorkspaceTest;

TEST_F(Loading, OpeningStartsEmptyWithTheEditingControlsOff) {
    // The clipboard text, the switched-off flag and the loaded source give open() something to
    // reset or to keep; on a fresh workspace most of the checks below would prove little.
    session.lineClipboard = u"a szerkesztőből";
    ws.setTogether(false);
    ws.loadSource(file("a.srt", kSrt));
    ws.open();
    EXPECT_TRUE(session.lineClipboard.empty());
    EXPECT_FALSE(ws.together()) << "Egyidejűség keeps its state between openings";
    for (WorkSide s : {WorkSide::Source, WorkSide::Translation}) {
        EXPECT_TRUE(ws.side(s).empty());
        EXPECT_TRUE(ws.side(s).path.empty());
        const SideControls& c = ws.controls()[s];
        EXPECT_FALSE(c.save || c.saveMenu || c.insertButton || c.deleteButton || c.search ||
                     c.searchMenu || c.breakButtonVisible || c.gaugeVisible);
        EXPECT_FALSE(c.italicItem || c.boldItem || c.underlineItem || c.removeTagsItem ||
                     c.insertBeforeItem || c.insertAfterItem);
    }
    // The two sides differ here: an empty source shows its line boxes, an empty translation hides
    // them until a file is loaded.
    EXPECT_TRUE(ws.controls().source.lineBoxesVisible);
    EXPECT_FALSE(ws.controls().translation.lineBoxesVisible);
    EXPECT_FALSE(ws.controls().saveBoth);
}

TEST_F(Loading, ASideAloneEnablesItsOwnControlsAndBothSavesOnlyWithTheOther) {
    ws.loadSource(file("a.srt", kSrt));
    const SideControls& src = ws.controls().source;
    EXPECT_TRUE(src.save && src.saveMenu && src.insertButton && src.deleteButton && src.check &&
                src.search && src.searchMenu && src.lineBoxesVisible && src.firstLastVisible);
    EXPECT_TRUE(src.italicItem && src.boldItem && src.underlineItem && src.removeTagsItem &&
                src.insertBeforeItem && src.insertAfterItem && src.cutItem && src.copyItem);
    // Nothing has been copied yet. The copy further down is what lets the translation start with
    // paste enabled.
    EXPECT_FALSE(src.pasteItem);
    EXPECT_FALSE(src.breakButtonVisible) << "a Time side has no \"|\" button";
    EXPECT_FALSE(ws.controls().saveBoth);
    EXPECT_EQ(ws.side(WorkSide::Source).mode, DocumentMode::Time);
    EXPECT_EQ(ws.boxes(WorkSide::Source).text, u"Egy");
    EXPECT_EQ(ws.focus(), (FocusTarget{WorkSide::Source, FocusControl::Grid}));

    // "Beillesztés" of a single side follows the other side's.
    ws.copy(WorkSide::Source);
    ws.loadTranslation(file("b.sub", kSub));
    const SideControls& tr = ws.controls().translation;
    EXPECT_TRUE(tr.pasteItem);
    EXPECT_TRUE(tr.breakButtonVisible) << "a Frame side has the \"|\" button";
    EXPECT_TRUE(tr.lineBoxesVisible);
    EXPECT_TRUE(ws.controls().saveBoth);
    EXPECT_EQ(ws.side(WorkSide::Translation).path, dir / "b.sub");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Loading, AFileOfNoKindHidesTheSourcesBoxesAndMovingButtons) {
    ws.loadSource(file("a.srt", kSrt));
    // This file opens but has no recognizable content, so the earlier lines are dropped and the
    // boxes cleared. A file that cannot be opened leaves them in place instead.
    ws.loadSource(file("b.srt", "semmi\r\n"));
    const SideControls& src = ws.controls().source;
    EXPECT_FALSE(src.firstLastVisible);
    EXPECT_FALSE(src.lineBoxesVisible);
    EXPECT_FALSE(src.italicItem || src.insertAfterItem || src.removeTagsItem);
    EXPECT_TRUE(ws.side(WorkSide::Source).empty());
    EXPECT_TRUE(ws.boxes(WorkSide::Source).text.empty());

    // The translation loader leaves its line boxes as they were.
    ws.loadTranslation(file("c.srt", kSrt));
    // An empty file is treated like one of no kind. The source loader would have hidden the line
    // boxes here.
    ws.loadTranslation(file("d.srt", ""));
    EXPECT_TRUE(ws.controls().translation.lineBoxesVisible);
    EXPECT_FALSE(ws.controls().translation.firstLastVisible);
}

TEST_F(Loading, AFileThatCannotBeOpenedChangesNothing) {
    ws.loadSource(file("a.srt", kSrt));
    const WorkspaceLoad r = ws.loadSource(dir / "nincs.srt");
    EXPECT_FALSE(r.opened);
    // The three lines of a.srt are still there: the failed load gives one message and does not
    // touch the side.
    EXPECT_EQ(ws.side(WorkSide::Source).size(), 3u);
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(Loading, ProjectWithATranslationReadsBothAndTheDocumentPathEndsOnIt) {
    ws.loadProject(file("a.srt", kSrt), file("b.srt", kSrt));
    EXPECT_FALSE(ws.emptyTranslation());
    EXPECT_EQ(ws.side(WorkSide::Source).size(), 3u);
    EXPECT_EQ(ws.side(WorkSide::Translation).size(), 3u);
    // Both sides are read through the session's document, the translation last, so its path is the
    // one that remains.
    EXPECT_EQ(session.document.path, dir / "b.srt");
    EXPECT_TRUE(ws.controls().saveBoth);
}

TEST_F(Loading, AnEmptyTranslationForgetsTheTranslationsEarlierFile) {
    ws.loadProject(file("a.srt", kSrt), file("b.srt", kSrt));
    // The second load reuses a.srt but names no translation, so b.srt must not linger as the path
    // to save to.
    ws.loadProject(dir / "a.srt", std::nullopt);
    EXPECT_TRUE(ws.side(WorkSide::Translation).path.empty())
        << "a save of the empty translation must not go over the old translation";
}

struct DuplicateCase {
    const char* name;
    WorkSide side;
    const char* message;
};

// Runs once for each side, offering it the file that the other side already holds.
class Duplicates : public WorkspaceTest, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(Duplicates, TheOtherSidesFileIsRefused) {
    const DuplicateCase& c = GetParam();
    const auto a = file("a.srt", kSrt);
    // A third cue makes this file longer than a.srt, so loading it by mistake would change the
    // rows compared below.
    const auto b = file("b.srt", kSrt + "\r\n\r\n3\r\n00:00:05,000 --> 00:00:06,000\r\nHárom\r\n");
    ws.loadProject(a, b);
    const auto before = rows(c.side);
    EXPECT_FALSE(ws.openSideFile(c.side, c.side == WorkSide::Source ? b : a));
    EXPECT_EQ(rows(c.side), before);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message.title, u"Duplikáció");
    EXPECT_EQ(shown(), std::vector<std::string>{c.message});

    // A refusal does not block the side: a file that neither side holds is accepted right after
    // it.
    EXPECT_TRUE(ws.openSideFile(c.side, file("c.srt", kSrt)));
    EXPECT_EQ(ws.side(c.side).path, dir / "c.srt");
}

INSTANTIATE_TEST_SUITE_P(
    Sides, Duplicates,
    ::testing::Values(DuplicateCase{"Source", WorkSide::Source,
                                    "Ezt a feliratot már betöltötte a \"Fordított felirat\"-hoz!"},
                      DuplicateCase{"Translation", WorkSide::Translation,
                                    "Ezt a feliratot már betöltötte a \"Eredeti felirat\"-hoz!"}),
    [](const auto& test) { return std::string(test.param.name); });

// --- the project chooser ---------------------------------------------------------

TEST_F(Loading, ChooserEnablesLoadingByItsRule) {
    ProjectChooser ch(session.box);
    // Resetting clears the choices and activating shows the chooser, as the two steps before a
    // user picks files.
    ch.reset();
    ch.activate();
    EXPECT_FALSE(ch.loadEnabled());
    const auto a = file("a.srt", kSrt);
    const auto b = file("b.srt", kSrt);

    EXPECT_TRUE(ch.chosen(WorkSide::Source, a));
    EXPECT_FALSE(ch.loadEnabled()) << "a translation file is still missing";
    // chosen() returns whether the path was taken. The refused path is not kept, so loading stays
    // disabled until a different file is given.
    EXPECT_FALSE(ch.chosen(WorkSide::Translation, a));
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "Ezt a feliratot már betöltötte az \"Eredeti felirat\"-hoz!"});
    EXPECT_TRUE(ch.translationPath().empty());
    EXPECT_TRUE(ch.chosen(WorkSide::Translation, b));
    EXPECT_TRUE(ch.loadEnabled());

    // Choosing an empty translation also discards b.srt, which had been accepted.
    ch.selectEmptyTranslation();
    EXPECT_FALSE(ch.translationBoxEnabled());
    EXPECT_TRUE(ch.translationPath().empty());
    EXPECT_TRUE(ch.loadEnabled()) << "an empty translation needs only the source";
    // The discarded path does not come back on returning to a translation file, so the rule for
    // loading fails again until a new one is chosen.
    ch.selectTranslationFile();
    EXPECT_FALSE(ch.loadEnabled());

    ch.selectEmptyTranslation();
    // The source and the empty translation still satisfy the rule, but activating disables loading
    // regardless. load() respects that and leaves the workspace empty.
    ch.activate();
    EXPECT_FALSE(ch.loadEnabled()) << "showing the chooser again disables Betöltés";
    EXPECT_FALSE(ch.load(ws));
    EXPECT_TRUE(ws.side(WorkSide::Source).empty());
}

TEST_F(Loading, ChooserLoadsTheProject) {
    ProjectChooser ch(session.box);
    ch.chosen(WorkSide::Source, file("a.srt", kSrt));
    ch.selectEmptyTranslation();
    ASSERT_TRUE(ch.load(ws));
    EXPECT_TRUE(ws.emptyTranslation());
    // The empty translation mirrors the source's three lines, including the blank one between the
    // cues.
    EXPECT_EQ(ws.side(WorkSide::Translation).size(), 3u);

    ch.reset();
    EXPECT_TRUE(ch.sourcePath().empty());
    EXPECT_FALSE(ch.emptyTranslationSelected());
}

}  // namespace
}  // namespace melox
