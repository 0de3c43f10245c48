/*
 * Runs the four insert commands on small frame and time documents and checks the resulting times,
 * the current line, the messages and what undo brings back. Three tables drive it: inserts that
 * succeed, inserts refused over a frame value that is not a number, and inserts that may shift the
 * count of second-subtitle lines. Their tests build the document, take a ReversionCheck, send a
 * Cmd through run() and finish with that check, since undoing changes what the other checks read.
 * Two single tests cover an empty document's first line and the undo of one insert.
 */
#include <gtest/gtest.h>

#include "edit/edit_support.h"
#include "edit/line_edit.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::Editor;
using testing_support::L;
using testing_support::Reversion;
using testing_support::ReversionCheck;
using testing_support::Times;

// End works from the last line of the document whichever line is current; the other three work
// from the current line. On the last line End and After follow the same rule, except for an empty
// frame end, which End takes as 0 and After keeps empty.
enum class Cmd { End, Before, After, FiveAfter };

Outcome run(Cmd c, Editor& e) {
    switch (c) {
        case Cmd::End:
            return insertAtEnd(e.s, e.p);
        case Cmd::Before:
            return insertBefore(e.s, e.p);
        case Cmd::After:
            return insertAfter(e.s, e.p);
        case Cmd::FiveAfter:
            return insertFiveAfter(e.s, e.p);
    }
    // Reached just for a value outside the enumerators; it gives a default Outcome.
    return {};
}

// What undo of an insert puts back. Every insert is one step per line; undo
// makes the line below the removed one current, which is the line current
// before the command only for an insert before it.
Reversion undoOf(Cmd c) {
    return {.steps = c == Cmd::FiveAfter ? 5u : 1u, .positionRestored = c == Cmd::Before};
}

// One insert that must succeed. Lines count from 1, and current is 0 for a document without lines.
struct InsertCase {
    const char* name;
    const char16_t* mode;
    std::vector<L> lines;
    size_t current;
    Cmd cmd;
    bool empty;      // "Beszúráskor: üres sor"
    Times expected;  // every line of the document afterwards
    size_t currentAfter;
};

class InsertTest : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertTest, LeavesTheseTimesAndTheNewLineCurrent) {
    const InsertCase& c = GetParam();
    Editor e(c.mode, c.lines, c.current);
    // The option has to be set before the command, which chooses by it between worked-out times
    // and empty ones.
    e.p.cburessor = c.empty;
    ReversionCheck undo(e.s.doc);

    const Outcome out = run(c.cmd, e);

    EXPECT_TRUE(out.done);
    EXPECT_EQ(e.times(), c.expected);
    EXPECT_EQ(e.s.doc.position(), c.currentAfter);
    EXPECT_TRUE(e.s.doc.modified());
    EXPECT_FALSE(e.s.doc.quiet());
    EXPECT_FALSE(e.s.doc.isOpen());
    EXPECT_EQ(out.focus, Focus::Szoveg);
    EXPECT_TRUE(e.p.btorlesEnabled && e.p.belemogeEnabled && e.p.btorlesTobbEnabled);
    EXPECT_TRUE(e.ui.messages.empty());
    // Comes last, because it undoes the insert and the checks above need the inserted line still
    // in place.
    EXPECT_TRUE(undo.undoRestores(undoOf(c.cmd)));
}

// Frame rows: a new line after the last one starts at its end and is 10 long, so 100 gives 100 to
// 110, and five in a row run on to 140 to 150. Between two lines both values are the end of the
// line above, 40 and 40. A line inserted before takes the 10 frames up to the current start: 25
// gives 15 to 25.
const std::vector<L> kFrames = {{u"25", u"40"}, {u"50", u"100"}};
// Time rows: past the last line the new one lasts a second, 00:01:02,500 to 00:01:03,500. Before a
// line, both values are that line's start, so the length is zero, unlike in a frame document;
// after a line that is not the last, both are its end.
const std::vector<L> kTimes = {{u"00:00:10,000", u"00:00:12,000"},
                               {u"00:01:00,000", u"00:01:02,500"}};

// The edges are clamped: a start of 8 minus 10 becomes 0, 999995 plus 10 stops at 999999, and
// 23:59:59,500 plus a second stops at 24:00:00,000. An empty document gives 0 and 0 in frames but
// 0 to 1 second in time. With the empty option set just the times are blank; the place of the new
// lines and the current line follow the same rules.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertTest,
    ::testing::Values(
        InsertCase{"EndOfEmptyFrame", u"Frame", {}, 0, Cmd::End, false, {{u"0", u"0"}}, 1},
        InsertCase{"EndOfEmptyTime",
                   u"Time",
                   {},
                   0,
                   Cmd::End,
                   false,
                   {{u"00:00:00,000", u"00:00:01,000"}},
                   1},
        InsertCase{"EndFrameFromTheLastLineWhereverTheCurrentIs",
                   u"Frame",
                   kFrames,
                   1,
                   Cmd::End,
                   false,
                   {{u"25", u"40"}, {u"50", u"100"}, {u"100", u"110"}},
                   3},
        InsertCase{"EndAfterAnEmptyFrameEnd",
                   u"Frame",
                   {{u"5", u""}},
                   1,
                   Cmd::End,
                   false,
                   {{u"5", u""}, {u"0", u"0"}},
                   2},
        InsertCase{"BeforeFrameNearZero",
                   u"Frame",
                   {{u"8", u"20"}},
                   1,
                   Cmd::Before,
                   false,
                   {{u"0", u"8"}, {u"8", u"20"}},
                   1},
        InsertCase{"BeforeFrame",
                   u"Frame",
                   kFrames,
                   1,
                   Cmd::Before,
                   false,
                   {{u"15", u"25"}, {u"25", u"40"}, {u"50", u"100"}},
                   1},
        InsertCase{"BeforeFrameAtExactlyTen",
                   u"Frame",
                   {{u"10", u"20"}},
                   1,
                   Cmd::Before,
                   false,
                   {{u"0", u"10"}, {u"10", u"20"}},
                   1},
        InsertCase{"BeforeTime",
                   u"Time",
                   kTimes,
                   2,
                   Cmd::Before,
                   false,
                   {{u"00:00:10,000", u"00:00:12,000"},
                    {u"00:01:00,000", u"00:01:00,000"},
                    {u"00:01:00,000", u"00:01:02,500"}},
                   2},
        InsertCase{"BeforeAnEmptyFrameLineStaysEmpty",
                   u"Frame",
                   {{u"", u""}},
                   1,
                   Cmd::Before,
                   false,
                   {{u"", u""}, {u"", u""}},
                   1},
        InsertCase{"AfterTimeNotLast",
                   u"Time",
                   kTimes,
                   1,
                   Cmd::After,
                   false,
                   {{u"00:00:10,000", u"00:00:12,000"},
                    {u"00:00:12,000", u"00:00:12,000"},
                    {u"00:01:00,000", u"00:01:02,500"}},
                   2},
        InsertCase{"AfterTimeLast",
                   u"Time",
                   kTimes,
                   2,
                   Cmd::After,
                   false,
                   {{u"00:00:10,000", u"00:00:12,000"},
                    {u"00:01:00,000", u"00:01:02,500"},
                    {u"00:01:02,500", u"00:01:03,500"}},
                   3},
        InsertCase{"AfterTimeLastClampsAtOneDay",
                   u"Time",
                   {{u"23:59:59,000", u"23:59:59,500"}},
                   1,
                   Cmd::After,
                   false,
                   {{u"23:59:59,000", u"23:59:59,500"}, {u"23:59:59,500", u"24:00:00,000"}},
                   2},
        InsertCase{"AfterFrameLast",
                   u"Frame",
                   kFrames,
                   2,
                   Cmd::After,
                   false,
                   {{u"25", u"40"}, {u"50", u"100"}, {u"100", u"110"}},
                   3},
        InsertCase{"AfterFrameLastClampsToSixDigits",
                   u"Frame",
                   {{u"1", u"999995"}},
                   1,
                   Cmd::After,
                   false,
                   {{u"1", u"999995"}, {u"999995", u"999999"}},
                   2},
        InsertCase{"AfterFrameLastWithEmptyEnd",
                   u"Frame",
                   {{u"7", u""}},
                   1,
                   Cmd::After,
                   false,
                   {{u"7", u""}, {u"", u""}},
                   2},
        InsertCase{"AfterFrameNotLast",
                   u"Frame",
                   kFrames,
                   1,
                   Cmd::After,
                   false,
                   {{u"25", u"40"}, {u"40", u"40"}, {u"50", u"100"}},
                   2},
        InsertCase{"FiveAfterFrameLast",
                   u"Frame",
                   {{u"0", u"100"}},
                   1,
                   Cmd::FiveAfter,
                   false,
                   {{u"0", u"100"},
                    {u"100", u"110"},
                    {u"110", u"120"},
                    {u"120", u"130"},
                    {u"130", u"140"},
                    {u"140", u"150"}},
                   6},
        InsertCase{"FiveAfterTimeLast",
                   u"Time",
                   {{u"00:00:01,000", u"00:00:02,250"}},
                   1,
                   Cmd::FiveAfter,
                   false,
                   {{u"00:00:01,000", u"00:00:02,250"},
                    {u"00:00:02,250", u"00:00:03,250"},
                    {u"00:00:03,250", u"00:00:04,250"},
                    {u"00:00:04,250", u"00:00:05,250"},
                    {u"00:00:05,250", u"00:00:06,250"},
                    {u"00:00:06,250", u"00:00:07,250"}},
                   6},
        InsertCase{"FiveAfterTimeNotLast",
                   u"Time",
                   kTimes,
                   1,
                   Cmd::FiveAfter,
                   false,
                   {{u"00:00:10,000", u"00:00:12,000"},
                    {u"00:00:12,000", u"00:00:12,000"},
                    {u"00:00:12,000", u"00:00:12,000"},
                    {u"00:00:12,000", u"00:00:12,000"},
                    {u"00:00:12,000", u"00:00:12,000"},
                    {u"00:00:12,000", u"00:00:12,000"},
                    {u"00:01:00,000", u"00:01:02,500"}},
                   6},
        InsertCase{
            "EmptyEnd",
            u"Time",
            kTimes,
            1,
            Cmd::End,
            true,
            {{u"00:00:10,000", u"00:00:12,000"}, {u"00:01:00,000", u"00:01:02,500"}, {u"", u""}},
            3},
        InsertCase{"EmptyBefore",
                   u"Frame",
                   kFrames,
                   2,
                   Cmd::Before,
                   true,
                   {{u"25", u"40"}, {u"", u""}, {u"50", u"100"}},
                   2},
        InsertCase{"EmptyAfter",
                   u"Frame",
                   kFrames,
                   2,
                   Cmd::After,
                   true,
                   {{u"25", u"40"}, {u"50", u"100"}, {u"", u""}},
                   3},
        InsertCase{"EmptyFiveAfter",
                   u"Time",
                   kTimes,
                   1,
                   Cmd::FiveAfter,
                   true,
                   {{u"00:00:10,000", u"00:00:12,000"},
                    {u"", u""},
                    {u"", u""},
                    {u"", u""},
                    {u"", u""},
                    {u"", u""},
                    {u"00:01:00,000", u"00:01:02,500"}},
                   6}),
    [](const auto& test) { return std::string(test.param.name); });

struct RefusedCase {
    const char* name;
    Cmd cmd;
    L line;
    size_t expectedLines;  // the insert-at-end checks the last line, not this one
};

class RefusedInsertTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedInsertTest, FrameValueThatIsNotAWholeNumberReportsAndInsertsNothing) {
    const RefusedCase& c = GetParam();
    Editor e(u"Frame", {c.line});
    ReversionCheck undo(e.s.doc);
    const Outcome out = run(c.cmd, e);
    EXPECT_FALSE(out.done);
    EXPECT_EQ(e.s.doc.lineCount(), c.expectedLines);
    // ASSERT stops the test if there is no message, since the next two lines index the first.
    // FiveAfter too must report its failure once, not five times.
    ASSERT_EQ(e.ui.messages.size(), 1u);
    EXPECT_EQ(e.ui.messages[0].message.title, u"Hiba!");
    EXPECT_EQ(e.ui.messages[0].message.kind, u"hiba");
    EXPECT_FALSE(e.s.doc.modified());
    EXPECT_FALSE(e.s.doc.quiet());
    EXPECT_TRUE(undo.unchanged());
}

// Each row spoils just the value its command reads: the start for Before, 12a, and the end for the
// others, such as 2x. An empty value is not refused; the table above inserts next to one.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedInsertTest,
                         ::testing::Values(RefusedCase{"Before", Cmd::Before, {u"12a", u"20"}, 1},
                                           RefusedCase{"AfterLast", Cmd::After, {u"1", u"2x"}, 1},
                                           RefusedCase{
                                               "FiveAfterLast", Cmd::FiveAfter, {u"1", u"x"}, 1},
                                           RefusedCase{"EndAfterLast", Cmd::End, {u"1", u"?"}, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Insert, FirstLineOfAnEmptyDocumentAsksForThePostLoadSettingsOnlyOnce) {
    Editor e(u"Time");
    // The flag asks the caller for the settings that follow a load; it is raised when the document
    // goes from no lines to one.
    EXPECT_TRUE(insertAtEnd(e.s, e.p).postLoad);
    EXPECT_TRUE(e.p.masikFeliratEnabled);
    // By now a line exists, so the second insert must not ask again.
    EXPECT_FALSE(insertAtEnd(e.s, e.p).postLoad);
    EXPECT_TRUE(e.s.doc.modified());  // the post-load settings must not drop the change
}

TEST(Insert, EveryInsertIsOneUndoStepAndUndoRemovesJustThatLine) {
    Editor e(u"Frame", {{u"25", u"40", u"a"}, {u"50", u"100", u"b"}}, 1);
    insertAfter(e.s, e.p);
    EXPECT_EQ(e.s.doc.changeCount(), 1u);
    // One undo has to take away the new line and leave a and b in their order, so the insert may
    // not be stored as several steps.
    e.s.doc.undoLast();
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"a", u"b"}));
}

struct HookCase {
    Cmd cmd;
    size_t current;
    size_t countAfter;  // second-subtitle lines on lines 1..3 of 5
};

class SecondCountTest : public ::testing::TestWithParam<HookCase> {};

TEST_P(SecondCountTest, InsertAboveTheSecondTextsMovesTheirCount) {
    Editor e(u"Frame", {{u"1", u"2"}, {u"3", u"4"}, {u"5", u"6"}, {u"7", u"8"}, {u"9", u"10"}},
             GetParam().current);
    // Set before the check is made, so that 3 is the count undo has to return to.
    e.s.doc.setSecondLineCount(3);
    ReversionCheck undo(e.s.doc);
    run(GetParam().cmd, e);
    EXPECT_EQ(e.s.doc.secondLineCount(), GetParam().countAfter);
    // Undo takes the line away and the count back.
    EXPECT_TRUE(undo.undoRestores(undoOf(GetParam().cmd)));
}

// Before 1 lands at 1 and After 1 at 2, both above a line with a second text, so 3 becomes 4.
// Before 4 and After 3 both land at 4, just below the three, and End lands at 6: the count stays
// 3.
INSTANTIATE_TEST_SUITE_P(Cases, SecondCountTest,
                         ::testing::Values(HookCase{Cmd::Before, 1, 4}, HookCase{Cmd::Before, 4, 3},
                                           HookCase{Cmd::After, 1, 4}, HookCase{Cmd::After, 3, 3},
                                           HookCase{Cmd::End, 1, 3}));

}  // namespace
}  // namespace melox
