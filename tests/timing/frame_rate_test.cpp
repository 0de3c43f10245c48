#include "timing/frame_rate.h"

#include <gtest/gtest.h>

#include "edit/edit_support.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::Editor;
using testing_support::L;
using testing_support::ReversionCheck;
using testing_support::Times;

struct SwitchCase {
    const char* name;
    const char16_t* from;  // the mode the document is in
    const char16_t* fps;
    L line;
    Text start;
    Text end;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class ModeSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

// Every value converted, a missing one borrowed from its partner, the value
// limits kept, and the whole switch undone line by line.
TEST_P(ModeSwitchTest, ConvertsEveryValue) {
    const SwitchCase& c = GetParam();
    Editor e(c.from, {{u"10", u"20", u"first"}, c.line}, 1);
    e.s.editor.rememberedMode = *modeFromText(c.from);
    e.s.editor.cbFps = c.fps;
    const bool toTime = Text(c.from) == u"Frame";
    // The first line is converted too, so the reversion check sees the walk.
    e.s.doc.setPosition(1);
    e.s.doc.edit();
    e.s.doc.write(Field::Kezdes, toTime ? u"25" : u"00:00:01,000");
    e.s.doc.write(Field::Befejezes, toTime ? u"50" : u"00:00:02,000");
    e.s.doc.commit();
    e.s.doc.clearUndoLog();
    ReversionCheck undo(e.s.doc);

    e.s.editor.beosztas = toTime ? u"Time" : u"Frame";
    const ModeSwitch r = switchMode(e.s, e.p);

    ASSERT_TRUE(r.ran);
    EXPECT_EQ(e.times()[1], (std::pair{c.start, c.end}));
    EXPECT_EQ(e.s.editor.rememberedMode, *modeFromText(e.s.editor.beosztas));
    EXPECT_EQ(e.s.editor.emodositas, toTime ? u"00:00:00,000" : u"0");
    EXPECT_EQ(e.s.editor.valueMaxLength, toTime ? 12 : 6);
    EXPECT_TRUE(e.s.editor.modified);
    EXPECT_EQ(e.s.doc.position(), 1u);
    EXPECT_TRUE(undo.undoRestores());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeSwitchTest,
    ::testing::Values(
        SwitchCase{"FramesAt25", u"Frame", u"25", {u"25", u"50"}, u"00:00:01,000", u"00:00:02,000"},
        SwitchCase{"EmptyStartBorrowsTheEnd",
                   u"Frame",
                   u"25",
                   {u"", u"50"},
                   u"00:00:02,000",
                   u"00:00:02,000"},
        SwitchCase{"EmptyEndBorrowsTheStart",
                   u"Frame",
                   u"25",
                   {u"75", u""},
                   u"00:00:03,000",
                   u"00:00:03,000"},
        SwitchCase{"BothEmpty", u"Frame", u"25", {u"", u""}, u"00:00:00,000", u"00:00:00,000"},
        SwitchCase{"Frame1000At23976",
                   u"Frame",
                   u"23,976",
                   {u"1000", u"1000"},
                   u"00:00:41,708",
                   u"00:00:41,708"},
        SwitchCase{"PastADayIsTheLimit",
                   u"Frame",
                   u"15",
                   {u"999999", u"1296001"},
                   u"18:31:06,600",
                   u"24:00:00,000"},
        SwitchCase{
            "TimeAt23976", u"Time", u"23,976", {u"00:00:01,000", u"00:00:00,000"}, u"23", u"0"},
        SwitchCase{"BackFrom41708Truncates",
                   u"Time",
                   u"23,976",
                   {u"00:00:41,708", u"00:00:41,708"},
                   u"999",
                   u"999"},
        SwitchCase{"TimeEmptyBorrows", u"Time", u"25", {u"", u"00:00:02,000"}, u"50", u"50"},
        SwitchCase{"TimeBothEmpty", u"Time", u"25", {u"", u""}, u"0", u"0"},
        SwitchCase{"SevenDigitsAreTheLimit",
                   u"Time",
                   u"30",
                   {u"10:00:00,000", u"99:00:00,000"},
                   u"999999",
                   u"999999"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ModeSwitch, TheRememberedModeChangesNothing) {
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000", u"a"}});
    e.s.editor.rememberedMode = DocumentMode::Time;
    e.p.szoveg = u"a";
    ReversionCheck undo(e.s.doc);
    EXPECT_FALSE(switchMode(e.s, e.p).ran);
    EXPECT_EQ(e.p.szoveg, u"a");
    EXPECT_FALSE(e.s.editor.modified);
    EXPECT_EQ(e.s.doc.changeCount(), 0u);
}

// Switching to time recomputes the flags from the texts with their counters:
// the counters then count the lines flagged, whatever the frame document had.
TEST(ModeSwitch, ToTimeRecomputesTheFlagsAndCounters) {
    Editor e(u"Frame", {{u"10", u"20", u"a|b|c"}, {u"30", u"40", u"fifteen letters"}},
             testing_support::DocumentSetup{.letterLimit = 20, .current = 1});
    // The limit changed while the document was in frames: the long row is
    // now over it but not yet flagged.
    e.s.doc.setLetterLimit(10);
    e.s.editor.rememberedMode = DocumentMode::Frame;
    e.s.editor.beosztas = u"Time";
    ReversionCheck undo(e.s.doc);
    ASSERT_TRUE(switchMode(e.s, e.p).ran);
    EXPECT_TRUE(e.s.doc.lineAt(2).betu38);
    EXPECT_EQ(e.s.doc.betu38Count(), 1);
    EXPECT_EQ(e.s.doc.sor3Count(), 1);
    EXPECT_TRUE(undo.undoRestores());
}

TEST(FpsConversion, SecondListLeavesOutTheFirstRate) {
    FpsConversion w;
    w.activate();
    w.cb1Changed(u"15");
    EXPECT_EQ(w.cb2Items, (std::vector<Text>{u"20", u"23,976", u"24", u"25", u"29,976", u"30"}));
    EXPECT_EQ(w.cb2, u"20");
    w.activate();
    EXPECT_TRUE(w.cb1.empty() && w.cb2.empty() && w.cb2Items.empty());
}

TEST(FpsConversion, RescalesFramesAndTimes) {
    struct Case {
        const char16_t* mode;
        const char16_t* from;
        const char16_t* to;
        L line;
        Text start;
        Text end;
    };
    for (const Case& c : {
             Case{u"Frame", u"25", u"23,976", {u"1000", u"0"}, u"959", u"0"},
             Case{u"Frame", u"25", u"23,976", {u"", u"25"}, u"", u"23"},
             Case{u"Frame", u"15", u"30", {u"600000", u"10"}, u"999999", u"20"},
             Case{u"Time",
                  u"25",
                  u"24",
                  {u"00:00:10,000", u"00:00:00,000"},
                  u"00:00:09,600",
                  u"00:00:00,000"},
             Case{u"Time", u"15", u"30", {u"", u"23:00:00,000"}, u"", u"24:00:00,000"},
         }) {
        Editor e(c.mode, {{u"1", u"2", u"x"}, c.line}, 1);
        FpsConversion w;
        w.cb1 = c.from;
        w.cb2 = c.to;
        ASSERT_TRUE(w.run(e.s));
        EXPECT_EQ(e.times()[1], (std::pair{c.start, c.end})) << toUtf8(c.line.start);
        EXPECT_TRUE(e.s.editor.modified);
        ASSERT_EQ(e.lines1(), std::vector<Text>{u"Az átváltás megtörtént!"});
        EXPECT_EQ(e.ui.messages[0].message.title, u"FPS módosítás");
    }
}

TEST(FpsConversion, ABadRateChangesNothing) {
    for (const char16_t* bad : {u"", u"abc", u"0", u"-25"}) {
        Editor e(u"Frame", {{u"100", u"200", u"x"}});
        FpsConversion w;
        w.cb1 = u"25";
        w.cb2 = bad;
        EXPECT_FALSE(w.run(e.s));
        EXPECT_EQ(e.times(), (Times{{u"100", u"200"}}));
        EXPECT_EQ(e.s.doc.changeCount(), 0u);
        ASSERT_EQ(e.ui.messages.size(), 1u);
        EXPECT_EQ(e.ui.messages[0].message.title, u"Hiba!");
        EXPECT_EQ(e.ui.messages[0].message.kind, u"hiba");
    }
}

TEST(FpsConversion, UndoesLineByLine) {
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", u"a"},
              {u"00:00:00,000", u"", u"b"},
              {u"00:00:05,000", u"00:00:06,000", u"c"}},
             1);
    ReversionCheck undo(e.s.doc);
    FpsConversion w;
    w.cb1 = u"25";
    w.cb2 = u"30";
    ASSERT_TRUE(w.run(e.s));
    EXPECT_TRUE(undo.undoRestores({.steps = 2}));  // the line of zeroes stays as it is
}

}  // namespace
}  // namespace melox
