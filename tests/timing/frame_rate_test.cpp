/*
 * Checks the conversion between frame numbers and time codes at each rate in kRates, on single
 * values and on whole documents. Expected results come from written cases or from integer
 * fractions, so a slip in rounding shows up as a value one frame or one millisecond off. The
 * document tests build an Editor, set a mode or two rates, run switchMode or FpsConversion::run,
 * and then compare times, flags or messages. A mode switch needs rememberedMode to hold the old
 * mode and beosztas the new one. Where undo is tested, the ReversionCheck is made after the setup
 * and before the change.
 */
#include "timing/frame_rate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "core/timecode.h"

#include "edit/edit_support.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::Editor;
using testing_support::L;
using testing_support::ReversionCheck;
using testing_support::Times;

// The case's line goes second in a two-line document. `line` is written in the form of the `from`
// mode, `start` and `end` in the form of the other mode.
struct SwitchCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    const char16_t* from;  // the mode the document is in
    // Written with a decimal comma, as the items of `cbFps` are.
    const char16_t* fps;
    L line;
    Text start;
    Text end;
};

// GoogleTest finds this through the parameter's namespace and prints the case name on failure;
// without it the struct would be dumped as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class ModeSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

// Every value converted, a missing one borrowed from its partner, the value
// limits kept, and the whole switch undone line by line.
TEST_P(ModeSwitchTest, ConvertsEveryValue) {
    const SwitchCase& c = GetParam();
    Editor e(c.from, {{u"10", u"20", u"first"}, c.line}, 1);
    // Set by hand to the mode the document starts in. With beosztas changed further down, the two
    // differ and the switch runs; when they agree, switchMode reports that it did not run.
    e.s.editor.rememberedMode = *modeFromText(c.from);
    e.s.editor.cbFps = c.fps;
    const bool toTime = Text(c.from) == u"Frame";
    // The first line is converted too, so the reversion check sees the walk.
    e.s.doc.setPosition(1);
    // Replaces the placeholder 10 and 20 with values in the form of the starting mode: 25 and 50
    // frames, or one and two seconds.
    e.s.doc.edit();
    e.s.doc.write(Field::Start, toTime ? u"25" : u"00:00:01,000");
    e.s.doc.write(Field::End, toTime ? u"50" : u"00:00:02,000");
    e.s.doc.commit();
    // The setup edit must leave the undo log, so that the steps undone at the end belong to the
    // switch alone.
    e.s.doc.clearUndoLog();
    ReversionCheck undo(e.s.doc);

    e.s.editor.beosztas = toTime ? u"Time" : u"Frame";
    const ModeSwitch r = switchMode(e.s, e.p);

    ASSERT_TRUE(r.ran);
    // times() is indexed from zero, so [1] is the case's line, while position() counts lines from
    // one.
    EXPECT_EQ(e.times()[1], (std::pair{c.start, c.end}));
    EXPECT_EQ(e.s.editor.rememberedMode, *modeFromText(e.s.editor.beosztas));
    // The adjustment value goes back to zero in the new mode's form, and the length limit follows
    // that form: 00:00:00,000 has 12 characters, 999999 has 6.
    EXPECT_EQ(e.s.editor.emodositas, toTime ? u"00:00:00,000" : u"0");
    EXPECT_EQ(e.s.editor.valueMaxLength, toTime ? 12 : 6);
    EXPECT_TRUE(e.s.doc.modified());
    EXPECT_EQ(e.s.doc.position(), 1u);
    EXPECT_TRUE(undo.undoRestores());
}

// Results are cut, not rounded: 1000 frames at 23.976 last 41.7083 s and give 41,708, and 41.708 s
// back is 999.99 frames, so 999. The boundary cases have whole results, such as 125 s × 29.976 =
// 3747, which must not slip to 3746 through floating point. Values out of range stop at the limit:
// frame 1296001 at 15 lies past 86,400 s and gives 24:00:00,000, while 10 hours at 30 would be
// 1,080,000 frames and gives 999999.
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
        SwitchCase{"OnTheFrameBoundaryAt25",
                   u"Time",
                   u"25",
                   {u"00:00:00,120", u"00:00:00,360"},
                   u"3",
                   u"9"},
        SwitchCase{"OnTheFrameBoundaryAt15",
                   u"Time",
                   u"15",
                   {u"00:00:00,600", u"00:00:01,400"},
                   u"9",
                   u"21"},
        SwitchCase{"OnTheFrameBoundaryAt29976",
                   u"Time",
                   u"29,976",
                   {u"00:02:05,000", u"00:04:10,000"},
                   u"3747",
                   u"7494"},
        SwitchCase{"TimeEmptyBorrows", u"Time", u"25", {u"", u"00:00:02,000"}, u"50", u"50"},
        SwitchCase{"TimeBothEmpty", u"Time", u"25", {u"", u""}, u"0", u"0"},
        SwitchCase{"SevenDigitsAreTheLimit",
                   u"Time",
                   u"30",
                   {u"10:00:00,000", u"99:00:00,000"},
                   u"999999",
                   u"999999"}),
    [](const auto& test) { return std::string(test.param.name); });

// Every rate of `cbFps` as the exact fraction it is written as.
struct ExactRate {
    const char16_t* text;
    // The rate is frames / seconds in whole numbers, so 23976 / 1000 stands for 23.976 without
    // binary rounding.
    long long frames;
    long long seconds;
};
constexpr ExactRate kRates[] = {{u"15", 15, 1}, {u"20", 20, 1}, {u"23,976", 23976, 1000},
                                {u"24", 24, 1}, {u"25", 25, 1}, {u"29,976", 29976, 1000},
                                {u"30", 30, 1}};

// Compares order as well as content. A rate added to the box but not to kRates fails here, which
// keeps the loops over kRates complete.
TEST(FrameRates, TheTableHoldsEveryRateOfTheBox) {
    std::vector<Text> texts;
    for (const ExactRate& r : kRates) texts.push_back(r.text);
    EXPECT_EQ(texts, EditorState().fpsItems);
}

// Builds the time code with integer arithmetic, apart from the code under test: 41708 becomes
// 00:00:41,708. Hours do not wrap at 24, and `ms` must not be negative.
Text timeOfMs(long long ms) {
    char out[64];
    std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld,%03lld", ms / 3'600'000, ms / 60'000 % 60,
                  ms / 1000 % 60, ms % 1000);
    return ascii(out);
}

// Frame → time → frame. A frame that begins on a whole millisecond comes
// back as itself; any other begins inside its time code's millisecond, so
// the cut time falls in the frame before, and one millisecond later in the
// frame itself.
TEST(FrameRates, FrameToTimeAndBackAtEveryRate) {
    for (const ExactRate& r : kRates) {
        // Dereferenced without a check, so each text in kRates must be one that parseFrameRate
        // accepts.
        const auto rate = *parseFrameRate(r.text);
        for (long long f = 0; f <= 100'000; ++f) {
            const Text time = frameToTimeCode(f, rate);
            const long long back = std::stoll(toUtf8(timeCodeToFrame(time, rate)));
            // True when the frame begins on a whole millisecond. At 24 frames a second, frame 3
            // begins at 125 ms exactly, but frame 1 at 41.67 ms. Frame 0 always takes this branch,
            // so the other one never expects frame -1.
            if (f * 1000 * r.seconds % r.frames == 0) {
                ASSERT_EQ(back, f) << toUtf8(time) << " at " << toUtf8(r.text);
            } else {
                // At 15 frames a second, frame 1 begins at 66.67 ms and is written as 66 ms; 0.066
                // × 15 is 0.99, which cuts to frame 0. At 67 ms the product is 1.005, which is
                // frame 1 again.
                ASSERT_EQ(back, f - 1) << toUtf8(time) << " at " << toUtf8(r.text);
                const Text later = timeOfMs(timeCodeToMs(time) + 1);
                ASSERT_EQ(timeCodeToFrame(later, rate), number(f))
                    << toUtf8(later) << " at " << toUtf8(r.text);
            }
        }
    }
}

// A document whose times all lie on frame boundaries survives Time → Frame →
// Time → Frame unchanged at every rate.
TEST(ModeSwitch, FrameAlignedDocumentSurvivesEveryRate) {
    // The smallest aligned step is the numerator of the reduced fraction: 3 frames (125 ms) at 24,
    // 1 frame (40 ms) at 25, and 2997 frames (125 s) at 23.976.
    for (const ExactRate& r : kRates) {
        // Frames k·step begin on whole milliseconds.
        const long long step = r.frames / std::gcd(r.frames, 1000 * r.seconds);
        std::vector<L> lines;
        Times frames;
        Times times;
        for (long long k = 0; k < 40; ++k) {
            const long long a = k * step;
            const long long b = (k + 1) * step;
            // The division leaves no remainder because `a` and `b` are multiples of `step`, so the
            // expected times are exact.
            const Text ta = timeOfMs(a * 1000 * r.seconds / r.frames);
            const Text tb = timeOfMs(b * 1000 * r.seconds / r.frames);
            lines.push_back({ta, tb, u"x"});
            times.emplace_back(ta, tb);
            frames.emplace_back(number(a), number(b));
        }
        Editor e(u"Time", lines);
        e.s.editor.rememberedMode = DocumentMode::Time;
        e.s.editor.cbFps = r.text;
        // All three switches use the same Editor, each starting from the result of the one before.
        // rememberedMode is not set again in the loop, so this also relies on switchMode updating
        // it.
        for (const auto& [mode, expected] :
             {std::pair{u"Frame", &frames}, std::pair{u"Time", &times},
              std::pair{u"Frame", &frames}}) {
            e.s.editor.beosztas = mode;
            ASSERT_TRUE(switchMode(e.s, e.p).ran) << toUtf8(r.text);
            ASSERT_EQ(e.times(), *expected) << toUtf8(r.text) << " to " << toUtf8(mode);
        }
    }
}

// With no change of mode the call must leave the text in the panel, the modified mark and the
// change count alone.
TEST(ModeSwitch, TheRememberedModeChangesNothing) {
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000", u"a"}});
    e.s.editor.rememberedMode = DocumentMode::Time;
    e.p.szoveg = u"a";
    ReversionCheck undo(e.s.doc);
    EXPECT_FALSE(switchMode(e.s, e.p).ran);
    EXPECT_EQ(e.p.szoveg, u"a");
    EXPECT_FALSE(e.s.doc.modified());
    EXPECT_EQ(e.s.doc.changeCount(), 0u);
}

// Switching to time recomputes the flags from the texts with their counters:
// the counters then count the lines flagged, whatever the frame document had.
TEST(ModeSwitch, ToTimeRecomputesTheFlagsAndCounters) {
    // The first line has three rows, so it counts for manyRowsCount. The second has one row of 15
    // characters, inside the limit of 20 but over the later limit of 10.
    Editor e(u"Frame", {{u"10", u"20", u"a|b|c"}, {u"30", u"40", u"fifteen letters"}},
             testing_support::DocumentSetup{.letterLimit = 20, .current = 1});
    // The limit changed while the document was in frames: the long row is
    // now over it but not yet flagged.
    e.s.doc.setLetterLimit(10);
    e.s.editor.rememberedMode = DocumentMode::Frame;
    e.s.editor.beosztas = u"Time";
    ReversionCheck undo(e.s.doc);
    ASSERT_TRUE(switchMode(e.s, e.p).ran);
    EXPECT_TRUE(e.s.doc.lineAt(2).overLimit);
    EXPECT_EQ(e.s.doc.overLimitCount(), 1);
    EXPECT_EQ(e.s.doc.manyRowsCount(), 1);
    EXPECT_TRUE(undo.undoRestores());
}

// Choosing the first rate refills the second list without it and selects the first item left.
// Activating again clears both choices and the list.
TEST(FpsConversion, SecondListLeavesOutTheFirstRate) {
    FpsConversion w;
    w.activate();
    w.cb1Changed(u"15");
    EXPECT_EQ(w.cb2Items, (std::vector<Text>{u"20", u"23,976", u"24", u"25", u"29,976", u"30"}));
    EXPECT_EQ(w.cb2, u"20");
    w.activate();
    EXPECT_TRUE(w.cb1.empty() && w.cb2.empty() && w.cb2Items.empty());
}

// Both kinds of value are multiplied by to / from and cut: 1000 frames from 25 to 23.976 give
// 959.04, so 959, and 4.2 s from 30 to 25 gives 3.5 s. Unlike in a mode switch, an empty value
// stays empty instead of borrowing from its partner. The limits still hold: 23 hours doubled stops
// at 24:00:00,000.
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
             // Whole results are never one below themselves.
             Case{u"Frame", u"30", u"25", {u"126", u"252"}, u"105", u"210"},
             Case{u"Frame", u"25", u"30", {u"105", u"5"}, u"126", u"6"},
             Case{u"Frame", u"20", u"15", {u"84", u"4"}, u"63", u"3"},
             Case{u"Frame", u"30", u"15", {u"126", u"127"}, u"63", u"63"},
             Case{u"Frame", u"15", u"30", {u"63", u"1"}, u"126", u"2"},
             Case{u"Frame", u"25", u"23,976", {u"3125", u"3126"}, u"2997", u"2997"},
             Case{u"Frame", u"29,976", u"23,976", {u"1249", u"3747"}, u"999", u"2997"},
             Case{u"Time",
                  u"30",
                  u"25",
                  {u"00:00:04,200", u"00:00:00,001"},
                  u"00:00:03,500",
                  u"00:00:00,000"},
             Case{u"Time",
                  u"23,976",
                  u"25",
                  {u"00:00:05,994", u"00:00:41,708"},
                  u"00:00:06,250",
                  u"00:00:43,489"},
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
        EXPECT_TRUE(e.s.doc.modified());
        ASSERT_EQ(e.lines1(), std::vector<Text>{u"Az átváltás megtörtént!"});
        EXPECT_EQ(e.ui.messages[0].message.title, u"FPS módosítás");
    }
}

// Empty, non-numeric, zero and negative rates are all refused with a single error message, before
// any line is touched.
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
