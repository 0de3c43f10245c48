/*
 * Checks the commands that work on a line together with its neighbour: dividing a span between two
 * lines, starting the next line at the current end, and merging a line into the one before. Each
 * test builds a small Editor document, calls the command on its session, and compares times, texts
 * and the current position. Successful changes are then undone through a ReversionCheck made
 * beforehand, with the expected number of steps. Refused commands must leave the lines and the
 * change count as they were.
 */
#include "timing/neighbour.h"

#include <gtest/gtest.h>

#include "edit/edit_support.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::Editor;
using testing_support::L;
using testing_support::ReversionCheck;
using testing_support::Times;

// `current` is the line the command starts on, counted from one; `expected` lists the times of all
// three lines, so a change to the uninvolved third line fails too.
struct RatioCase {
    const char* name;
    Outcome (*command)(Session&);
    size_t current;
    Times expected;
};

void PrintTo(const RatioCase& c, std::ostream* os) {
    *os << c.name;
}

class RatioTest : public ::testing::TestWithParam<RatioCase> {};

// The first line's span, 1 s to 4 s, is cut in the given ratio. The cut becomes the first line's
// end and the second line's start, while the second line keeps its end at 5 s and so grows
// backwards.
TEST_P(RatioTest, DividesThePreviousSpan) {
    const RatioCase& c = GetParam();
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:04,000", u"a"},
              {u"00:00:04,000", u"00:00:05,000", u"b"},
              {u"00:00:06,000", u"00:00:07,000", u"c"}},
             c.current);
    ReversionCheck undo(e.s.doc);
    const Outcome o = c.command(e.s);
    EXPECT_EQ(e.times(), c.expected);
    EXPECT_EQ(e.s.doc.position(), c.current == 1 ? 2u : c.current);
    EXPECT_EQ(o.focus, Focus::Grid);
    EXPECT_TRUE(e.s.doc.modified());
    EXPECT_TRUE(undo.undoRestores({.steps = 2, .positionRestored = c.current == 1}));
}

const Times kRest = {{u"00:00:06,000", u"00:00:07,000"}};

// The span is 3 s long from 1 s, so 1:2 cuts at 2 s, 2:1 at 3 s, and equal halves at 2.5 s.
INSTANTIATE_TEST_SUITE_P(Cases, RatioTest,
                         ::testing::Values(RatioCase{"OneTwo",
                                                     ratio12,
                                                     2,
                                                     {{u"00:00:01,000", u"00:00:02,000"},
                                                      {u"00:00:02,000", u"00:00:05,000"},
                                                      {u"00:00:06,000", u"00:00:07,000"}}},
                                           RatioCase{"TwoOne",
                                                     ratio21,
                                                     2,
                                                     {{u"00:00:01,000", u"00:00:03,000"},
                                                      {u"00:00:03,000", u"00:00:05,000"},
                                                      {u"00:00:06,000", u"00:00:07,000"}}},
                                           RatioCase{"Halves",
                                                     ratio22,
                                                     2,
                                                     {{u"00:00:01,000", u"00:00:02,500"},
                                                      {u"00:00:02,500", u"00:00:05,000"},
                                                      {u"00:00:06,000", u"00:00:07,000"}}},
                                           // On line 1 line 1 is divided and line 2 follows it.
                                           RatioCase{"OnTheFirstLine",
                                                     ratio22,
                                                     1,
                                                     {{u"00:00:01,000", u"00:00:02,500"},
                                                      {u"00:00:02,500", u"00:00:05,000"},
                                                      {u"00:00:06,000", u"00:00:07,000"}}}),
                         [](const auto& test) { return std::string(test.param.name); });

// A ratio needs two lines, so with one it does nothing. startNextAtEnd is left out of the second
// loop because a single line is also the last one, and there the command does write: it moves the
// start to the line's own end.
TEST(Neighbour, TooFewLinesChangeNothing) {
    for (auto command : {ratio12, ratio21, ratio22, startNextAtEnd}) {
        Editor empty(u"Time");
        command(empty.s);
        EXPECT_EQ(empty.s.doc.lineCount(), 0u);
        EXPECT_FALSE(empty.s.doc.modified());
    }
    for (auto command : {ratio12, ratio21, ratio22}) {
        Editor one(u"Time", {{u"00:00:01,000", u"00:00:04,000", u"a"}});
        command(one.s);
        EXPECT_EQ(one.times(), (Times{{u"00:00:01,000", u"00:00:04,000"}}));
        EXPECT_EQ(one.s.doc.changeCount(), 0u);
    }
}

TEST(Neighbour, NextLineStartsAtTheEnd) {
    Editor e(u"Time",
             {{u"00:00:05,000", u"00:00:07,200", u"a"}, {u"00:00:08,000", u"00:00:09,000", u"b"}},
             1);
    ReversionCheck undo(e.s.doc);
    startNextAtEnd(e.s);
    EXPECT_EQ(e.times()[1].first, u"00:00:07,200");
    EXPECT_EQ(e.s.doc.position(), 2u);
    EXPECT_TRUE(undo.undoRestores({.steps = 1, .positionRestored = false}));

    // On the last line the line starts at its own end.
    startNextAtEnd(e.s);
    EXPECT_EQ(e.times()[1], (std::pair<Text, Text>{u"00:00:09,000", u"00:00:09,000"}));
}

struct MergeCase {
    const char* name;
    bool dialogue;
    Text previous;
    Text current;
    Text merged;
};

void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

// The merged line keeps the start of the earlier line and takes the end of the later one, 50 s to
// 1:10. The later line then goes from the first texts and from the second ones, whose count falls
// from 4 to 3, and the earlier line becomes current.
TEST_P(MergeTest, JoinsIntoThePreviousLine) {
    const MergeCase& c = GetParam();
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", u"x"},
              {u"00:00:50,000", u"00:01:00,000", c.previous},
              {u"00:01:01,000", u"00:01:10,000", c.current, u"second"},
              {u"00:01:11,000", u"00:01:12,000", u"y"}},
             testing_support::DocumentSetup{.letterLimit = 10, .secondLines = 4, .current = 3});
    ReversionCheck undo(e.s.doc);
    const Outcome o = mergeIntoPrevious(e.s, c.dialogue);
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"x", c.merged, u"y"}));
    EXPECT_EQ(e.times()[1], (std::pair<Text, Text>{u"00:00:50,000", u"00:01:10,000"}));
    EXPECT_EQ(e.s.doc.position(), 2u);
    EXPECT_EQ(e.s.doc.secondLineCount(), 3u);
    EXPECT_TRUE(o.showCounters);
    EXPECT_TRUE(e.s.doc.modified());
    EXPECT_TRUE(undo.undoRestores({.steps = 2, .positionRestored = false}));
}

// In a dialogue each part gets a dash, placed after an opening italic tag and not before it:
// <i>Igen becomes <i>- Igen.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeTest,
    ::testing::Values(
        MergeCase{"Plain", false, u"Jó", u"reggelt", u"Jó|reggelt"},
        MergeCase{"Dialogue", true, u"Igen", u"Nem", u"- Igen|- Nem"},
        MergeCase{"DialogueInItalics", true, u"<i>Igen", u"Nem</i>", u"<i>- Igen|- Nem</i>"},
        MergeCase{"BothItalic", true, u"<i>a</i>", u"<i>b</i>", u"<i>- a</i>|<i>- b</i>"},
        // The joined row is over the letter limit: the flag follows.
        MergeCase{"FlagsFollow", false, u"one two", u"three four five",
                  u"one two|three four five"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Neighbour, MergeRefusals) {
    // Line 1 has nothing before it.
    Editor first(u"Frame", {{u"1", u"2", u"a"}, {u"3", u"4", u"b"}}, 1);
    mergeIntoPrevious(first.s, false);
    EXPECT_EQ(first.ui.notices,
              std::vector<Text>{u"Csak a 2. sortól lehet ilyen műveletet végrehajtani!"});
    EXPECT_EQ(first.s.doc.lineCount(), 2u);

    // A joined text past the field would lose its end while the line goes.
    const Text half(110, u'a');
    // Two halves of 110 characters and the bar between them make 221. The merge is refused as a
    // whole, with one notice, so both lines keep their full text.
    Editor longer(u"Frame", {{u"1", u"2", half}, {u"3", u"4", half}}, 2);
    mergeIntoPrevious(longer.s, false);
    EXPECT_EQ(longer.ui.notices.size(), 1u);
    EXPECT_EQ(longer.texts(), (std::vector<Text>{half, half}));
    EXPECT_EQ(longer.s.doc.changeCount(), 0u);
    EXPECT_FALSE(longer.s.doc.modified());
}

}  // namespace
}  // namespace melox
