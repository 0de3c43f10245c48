#include "cleanup/sweep.h"

#include <gtest/gtest.h>

#include "edit/edit_support.h"
#include "support/reversion.h"

namespace melox::cleanup {
namespace {

using testing_support::Editor;
using testing_support::L;
using testing_support::ReversionCheck;
using Lines = std::vector<Text>;

struct StepCase {
    const char* name;
    Text before;
    void (*step)(Sweep&);
    Text after;
    Text prefix = Text(kMire);
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class LoggedStepTest : public ::testing::TestWithParam<StepCase> {};

// Each step on line 2: its entry, the stored text and the working text.
TEST_P(LoggedStepTest, WritesItsEntryAndStores) {
    const StepCase& c = GetParam();
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000", u"first"},
                       {u"00:00:03,000", u"00:00:04,000", c.before}});
    ReversionCheck undo(e.s.doc);
    const long count = runSweep(e.s, {}, [&](Sweep& sw) {
                           if (sw.line() == 2) c.step(sw);
                       }).changes;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(e.texts()[1], c.after);
    EXPECT_EQ(e.s.readErrors,
              (Lines{u"", u"Melyik sorban volt: 2", u"Miből: " + c.before, c.prefix + c.after}));
    EXPECT_TRUE(e.s.doc.modified());
    EXPECT_TRUE(undo.undoRestores({.steps = 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LoggedStepTest,
    ::testing::Values(
        StepCase{"DeleteChar", u"a ?", [](Sweep& s) { s.deleteChar(2); }, u"a?"},
        StepCase{"ReplaceChar", u"abc", [](Sweep& s) { s.replaceChar(u'x', 3); }, u"abx"},
        StepCase{"DeleteSpanAndGapTakesTheSpaceAfter", u"ab cd",
                 [](Sweep& s) { s.deleteSpanAndGap(2, 1); }, u"cd"},
        StepCase{"DeleteSpanAndGapTakesTheBreakAfter", u"ab|cd",
                 [](Sweep& s) { s.deleteSpanAndGap(2, 1); }, u"cd"},
        StepCase{"ReplaceCharAndAddSpace", u"a,b",
                 [](Sweep& s) { s.replaceCharAndAddSpace(u'.', 2); }, u"a. b"},
        StepCase{"ReplaceSpan", u"abcd", [](Sweep& s) { s.replaceSpan(u"XYZ", 2, 2); }, u"aXYZd"},
        StepCase{"ReplaceSpanInsertsAtTheEnd", u"ab", [](Sweep& s) { s.replaceSpan(u"!", 0, 3); },
                 u"ab!"},
        StepCase{"InsertSpace", u"ab", [](Sweep& s) { s.insertSpace(2); }, u"a b"},
        StepCase{"DeleteCharAndGap", u"a x b", [](Sweep& s) { s.deleteCharAndGap(3); }, u"a b"},
        StepCase{"DeleteCharAndGapDropsABreakLeftAtTheEnd", u"ab|x",
                 [](Sweep& s) { s.deleteCharAndGap(4); }, u"ab"},
        StepCase{"DeleteSpan", u"abcdef", [](Sweep& s) { s.deleteSpan(3, 2); }, u"aef"},
        StepCase{"DeleteFullStopRun", u"Jó...", [](Sweep& s) { s.deleteFullStopRun(3); }, u"Jó"},
        StepCase{"BreakRow", u"egy kettő", [](Sweep& s) { s.breakRow(4); }, u"egy|kettő",
                 Text(kMireHalving)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Sweep, NothingFoundEmptiesTheListAndSaysSo) {
    Editor e(u"Time", {{u"1", u"2", u"a"}, {u"3", u"4", u"b"}}, 2);
    e.s.readErrors = {u"what the load left"};
    standardSweep(e.s, {}, [](Sweep&) {});
    EXPECT_TRUE(e.s.readErrors.empty());
    EXPECT_EQ(e.ui.notices, Lines{u"Nem találtam módosítani való sort!"});
    EXPECT_FALSE(e.s.doc.modified());
    EXPECT_EQ(e.s.doc.position(), 2u);
}

// A re-examining sweep handles one occurrence a pass: two matches, two
// entries, a counter of 2, and the standard report says so.
TEST(Sweep, ReExaminingCountsOccurrences) {
    Editor e(u"Time", {{u"1", u"2", u"a x b x c"}, {u"3", u"4", u"none"}}, 2);
    const auto rules = [](Sweep& sw) {
        for (long p = 1; p <= sw.length(); ++p)
            if (sw.at(p) == u'x') {
                sw.deleteCharAndGap(p);
                return;
            }
    };
    const Outcome o = standardSweep(e.s, {.reExamine = true}, rules);
    EXPECT_EQ(e.texts()[0], u"a b c");
    EXPECT_EQ(e.s.readErrors,
              (Lines{u"", u"Melyik sorban volt: 1", u"Miből: a x b x c", u"Mire:   a b x c", u"",
                     u"Melyik sorban volt: 1", u"Miből: a b x c", u"Mire:   a b c"}));
    EXPECT_EQ(e.ui.notices,
              Lines{u"Ennyit találtam: 2\nTovábbi információt a \"Lista\" gomb alatt találsz!"});
    EXPECT_EQ(o.focus, Focus::Grid);
    EXPECT_EQ(e.s.doc.position(), 2u);
}

// Rules that never stop changing a line are given up on it: the line is
// listed as critical once and the sweep goes on.
TEST(Sweep, ALineThatKeepsChangingIsGivenUp) {
    Editor e(u"Time", {{u"1", u"2", u"ab"}, {u"3", u"4", u"x"}});
    size_t seenSecond = 0;
    const SweepResult r = runSweep(e.s, {.reExamine = true}, [&](Sweep& sw) {
        if (sw.line() == 2) {
            ++seenSecond;
            return;
        }
        sw.replaceChar(sw.at(1) == u'a' ? u'b' : u'a', 1);
    });
    EXPECT_EQ(r.changes, kMostPasses);
    EXPECT_EQ(r.critical, 1);
    EXPECT_EQ(seenSecond, 1u);
    ASSERT_EQ(e.s.readErrors.size(), 4u * kMostPasses + 3);
    EXPECT_EQ(e.s.readErrors[e.s.readErrors.size() - 2], u"Melyik sorban volt: 1");
    EXPECT_EQ(e.s.readErrors.back(), u"Kritikus sor: " + e.texts()[0]);
}

// A step whose result would not fit the field leaves the line as it is: a
// cut would drop the end of the text. The line is listed as critical once,
// after what did fit, and the report counts it.
struct FieldCase {
    const char* name;
    Text before;
    bool reExamine;
    Lines middle;  ///< the texts the steps that fit leave, in order
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class FieldLimitTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldLimitTest, AStepPastTheFieldLeavesTheLineAndListsIt) {
    const FieldCase& c = GetParam();
    Editor e(u"Time", {{u"1", u"2", u"first"}, {u"3", u"4", c.before}});
    ReversionCheck undo(e.s.doc);
    // Each pass: a space goes from " ?", then a space goes in after "x".
    standardSweep(e.s, {.reExamine = c.reExamine}, [](Sweep& sw) {
        if (sw.line() != 2) return;
        if (const size_t q = sw.text.find(u" ?"); q != Text::npos)
            sw.deleteChar(static_cast<long>(q) + 1);
        if (const size_t x = sw.text.find(u"x"); x != Text::npos)
            sw.insertSpace(static_cast<long>(x) + 2);
    });
    const Text after = c.middle.empty() ? c.before : c.middle.back();
    EXPECT_EQ(e.texts(), (Lines{u"first", after}));
    Lines list;
    Text from = c.before;
    for (const Text& to : c.middle) {
        list.insert(list.end(),
                    {u"", u"Melyik sorban volt: 2", u"Miből: " + from, u"Mire:   " + to});
        from = to;
    }
    list.insert(list.end(), {u"", u"Melyik sorban volt: 2", u"Kritikus sor: " + after});
    EXPECT_EQ(e.s.readErrors, list);
    const Text changes = c.middle.empty() ? Text(u"Nem találtam módosítani való sort!")
                                          : u"Ennyit találtam: " + number(c.middle.size());
    EXPECT_EQ(e.ui.notices, Lines{changes + u"\nEnnyi kritikus sort találtam: 1\nTovábbi "
                                            u"információt a \"Lista\" gomb alatt találsz!"});
    EXPECT_EQ(e.s.doc.modified(), !c.middle.empty());
    if (c.middle.empty())
        EXPECT_TRUE(undo.unchanged());
    else
        EXPECT_TRUE(undo.undoRestores({.steps = c.middle.size()}));
}

const Text kFull = Text(218, u'a');

INSTANTIATE_TEST_SUITE_P(Cases, FieldLimitTest,
                         ::testing::Values(FieldCase{"FullText", kFull + u"xy", false, {}},
                                           FieldCase{"FullTextReExamined", kFull + u"xy", true, {}},
                                           // The first pass makes room for the space; the second
                                           // finds none, and the line is listed after its changes.
                                           FieldCase{"RoomForOnlyOne",
                                                     Text(216, u'a') + u" ?xy",
                                                     true,
                                                     {Text(216, u'a') + u"?xy",
                                                      Text(216, u'a') + u"?x y"}}),
                         [](const auto& test) { return std::string(test.param.name); });

// A step that gives the text it found is no change: no entry, no count, no
// undo step, and no second pass over the line.
TEST(Sweep, AStepThatChangesNothingIsNoChange) {
    Editor e(u"Time", {{u"1", u"2", u"abc"}});
    ReversionCheck undo(e.s.doc);
    int passes = 0;
    const SweepResult r = runSweep(e.s, {.reExamine = true}, [&](Sweep& sw) {
        ++passes;
        EXPECT_FALSE(sw.replaceChar(u'b', 2));
        EXPECT_FALSE(sw.logged([](Text&) {}));
    });
    EXPECT_EQ(r.changes, 0);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(e.s.readErrors.empty());
    EXPECT_FALSE(e.s.doc.modified());
    EXPECT_TRUE(undo.unchanged());
}

// Deleting lines: the line that takes a deleted one's place is examined
// too, the last lines may go, and the current line is then the new last
// line. The companions go back with undo.
TEST(Sweep, DeletingLinesToTheEnd) {
    Editor e(u"Time",
             {{u"1", u"2", u"keep", u"a"},
              {u"3", u"4", u"", u"b"},
              {u"5", u"6", u"", u"c"},
              {u"7", u"8", u"keep|x|y", u"d"},
              {u"9", u"10", u""}},
             testing_support::DocumentSetup{.secondLines = 4, .current = 5});
    ReversionCheck undo(e.s.doc);
    const long count = runSweep(e.s, {}, [](Sweep& sw) {
                           if (sw.text.empty() || sw.text.find(u'x') != Text::npos) sw.deleteLine();
                       }).changes;
    EXPECT_EQ(count, 4);
    EXPECT_EQ(e.texts(), Lines{u"keep"});
    EXPECT_EQ(e.s.doc.position(), 1u);
    EXPECT_EQ(e.s.doc.secondLineCount(), 1u);
    EXPECT_EQ(e.s.doc.manyRowsCount(), 0);
    EXPECT_EQ(e.s.readErrors,
              (Lines{u"", u"Melyik sorban volt: 2", u"Törölve: ", u"", u"Melyik sorban volt: 2",
                     u"Törölve: ", u"", u"Melyik sorban volt: 2", u"Törölve: keep|x|y", u"",
                     u"Melyik sorban volt: 2", u"Törölve: "}));
    EXPECT_TRUE(undo.undoRestores({.steps = 4, .positionRestored = false}));
}

TEST(Sweep, EntryHeadCodes) {
    Editor e(u"Time");
    entryHead(e.s, u"kri", 7, u"a|b", u" ");
    entryHead(e.s, u"xyz", 8, u"ignored");
    EXPECT_EQ(e.s.readErrors, (Lines{u" ", u"Melyik sorban volt: 7", u"Kritikus sor: a|b", u"",
                                     u"Melyik sorban volt: 8"}));
}

}  // namespace
}  // namespace melox::cleanup
