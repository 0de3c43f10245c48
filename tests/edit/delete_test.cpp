/*
 * Checks that deleting the current line, or a range of lines, leaves the right texts, counters,
 * position and messages, and that undo brings the earlier state back. A test builds a document
 * inside an Editor, sets switches or queued answers, starts an undo check and then runs the
 * delete, so the check must be created after the setup and before the first change. The range
 * tests first activate a MultiDelete, which takes its spin box limits from the document, and then
 * adjust it. The last suite runs a range delete and repeated single deletes on two equal documents
 * and compares them after the delete and after each undo step.
 */
#include <gtest/gtest.h>

#include <optional>

#include "edit/edit_support.h"
#include "edit/line_edit.h"
#include "edit/multi_delete.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::appendNumbered;
using testing_support::buildDocument;
using testing_support::capture;
using testing_support::Editor;
using testing_support::L;
using testing_support::ReversionCheck;

// Line 2 is flagged twice: over the letter limit and three rows.
Editor& threeLines(Editor& e) {
    buildDocument(e.s.doc, {{.text = u"a"}, {.text = u"0123456789012|b|c"}, {.text = u"c"}},
                  {.letterLimit = 10, .current = 2});
    return e;
}

// One run of the single delete: what the user has set, what the user answers, and whether the line
// must be gone afterwards.
struct AskCase {
    const char* name;
    bool noQuestion;               // "Ne legyen kérdés a törlésnél"
    std::optional<Button> answer;  // nothing: the box is suppressed
    bool deleted;
};

class DeleteOneTest : public ::testing::TestWithParam<AskCase> {};

TEST_P(DeleteOneTest, AsksUnlessSwitchedOffAndDeletesOnlyOnIgen) {
    const AskCase& c = GetParam();
    Editor e(u"Time");
    threeLines(e);
    e.p.cbdelete = c.noQuestion;
    // The answer has to be queued before the delete runs, because the recorder replies in the
    // middle of deleteCurrentLine.
    if (c.answer) e.ui.answers = {*c.answer};
    // With neither an answer nor the switch, the box itself is suppressed. This must count as a
    // refusal: no message is recorded and the line stays.
    if (!c.answer && !c.noQuestion) e.s.box.suppressed = true;
    // Created before the delete, so that both the undo comparison and the unchanged check below
    // refer to the three original lines.
    ReversionCheck undo(e.s.doc);

    const Outcome out = deleteCurrentLine(e.s, e.p);

    if (c.noQuestion || !c.answer) {
        EXPECT_TRUE(e.ui.messages.empty());
    } else {
        // ASSERT rather than EXPECT, since the next line indexes the first message and must not
        // run on an empty list.
        ASSERT_EQ(e.ui.messages.size(), 1u);
        const Message& m = e.ui.messages[0].message;
        EXPECT_EQ(m.title, u"Törlés!");
        EXPECT_EQ(m.kind, u"kerdes");
        EXPECT_EQ(m.line1, u"Tényleg törölni akarja a sort?");
        EXPECT_TRUE(m.showIgen && m.showNem);
        EXPECT_FALSE(m.showOk);
    }
    EXPECT_EQ(out.done, c.deleted);
    // The document was just built, so the modified flag may be set only when a line really went; a
    // refused delete must not ask for a save.
    EXPECT_EQ(e.s.doc.modified(), c.deleted);
    if (c.deleted) {
        EXPECT_EQ(e.texts(), (std::vector<Text>{u"a", u"c"}));
        EXPECT_EQ(e.s.doc.overLimitCount(), 0);
        EXPECT_EQ(e.s.doc.manyRowsCount(), 0);
        EXPECT_EQ(e.s.doc.position(), 2u);
        EXPECT_TRUE(out.showCounters);
        // Undo brings the flagged line back with its place in the counters.
        EXPECT_TRUE(undo.undoRestores({.steps = 1}));
    } else {
        EXPECT_EQ(e.s.doc.lineCount(), 3u);
        EXPECT_EQ(e.s.doc.overLimitCount(), 1);
        EXPECT_EQ(e.s.doc.manyRowsCount(), 1);
        EXPECT_TRUE(undo.unchanged());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteOneTest,
                         ::testing::Values(AskCase{"Igen", false, Button::Igen, true},
                                           AskCase{"Nem", false, Button::Nem, false},
                                           AskCase{"Megsem", false, Button::Megsem, false},
                                           AskCase{"NoQuestion", true, std::nullopt, true},
                                           AskCase{"SuppressedBoxDeletesNothing", false,
                                                   std::nullopt, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The confirmation is switched off here, so the one message expected is the report about the empty
// document and not the question.
TEST(DeleteOne, EmptyDocumentReportsAndDisablesTheLineButtons) {
    Editor e(u"Frame");
    e.p.cbdelete = true;
    // The flags start as true so that finding them false afterwards proves that the call cleared
    // them.
    e.p.btorlesEnabled = e.p.belemogeEnabled = e.p.btorlesTobbEnabled = true;
    e.p.masikFeliratEnabled = true;
    const Outcome out = deleteCurrentLine(e.s, e.p);
    EXPECT_FALSE(out.done);
    ASSERT_EQ(e.ui.messages.size(), 1u);
    const Message& m = e.ui.messages[0].message;
    EXPECT_EQ(m.title, u"Sor törlése");
    EXPECT_EQ(m.kind, u"info");
    EXPECT_EQ(m.line1, u"Nincs több sor a file-ban, ezért nem tud törölni!");
    // The flags are joined with "or", so a single one left on fails the check.
    EXPECT_FALSE(e.p.masikFeliratEnabled || e.p.btorlesEnabled || e.p.belemogeEnabled ||
                 e.p.btorlesTobbEnabled);
    EXPECT_FALSE(e.s.doc.modified());
}

// Two lines and two deletes: after the first, one line is left and the button must stay on; after
// the second, none is left and the buttons go off. Two undo steps then restore both lines.
TEST(DeleteOne, DeletingTheLastLineDisablesTheLineButtonsButNotBefore) {
    Editor e(u"Frame", {{u"1", u"2", u"a"}, {u"3", u"4", u"b"}}, 1);
    e.p.cbdelete = true;
    e.p.btorlesEnabled = e.p.belemogeEnabled = e.p.btorlesTobbEnabled = true;
    ReversionCheck undo(e.s.doc);
    deleteCurrentLine(e.s, e.p);
    EXPECT_TRUE(e.p.btorlesEnabled);
    deleteCurrentLine(e.s, e.p);
    EXPECT_EQ(e.s.doc.lineCount(), 0u);
    EXPECT_FALSE(e.p.btorlesEnabled || e.p.belemogeEnabled || e.p.btorlesTobbEnabled);
    EXPECT_TRUE(undo.undoRestores({.steps = 2}));
}

// The count covers the lines from the start of the document. It drops by one when the deleted
// position is below it, and is also cut to the number of lines left.
struct SecondCase {
    size_t count;  // second-subtitle lines of a 6-line document
    size_t deletePos;
    size_t countAfter;
};

class DeleteSecondCountTest : public ::testing::TestWithParam<SecondCase> {};

TEST_P(DeleteSecondCountTest, FollowsTheDeletedLineAndNeverPassesTheEnd) {
    const SecondCase& c = GetParam();
    // Six lines without content are enough, because only the position and the count decide the
    // result.
    Editor e(u"Frame", {{}, {}, {}, {}, {}, {}}, {.secondLines = c.count, .current = c.deletePos});
    e.p.cbdelete = true;
    ReversionCheck undo(e.s.doc);
    deleteCurrentLine(e.s, e.p);
    EXPECT_EQ(e.s.doc.secondLineCount(), c.countAfter);
    // Undo brings the line back into the count.
    EXPECT_TRUE(undo.undoRestores({.steps = 1}));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteSecondCountTest,
                         ::testing::Values(SecondCase{4, 1, 3}, SecondCase{4, 3, 3},
                                           SecondCase{4, 4, 4}, SecondCase{4, 6, 4},
                                           SecondCase{6, 6, 5}, SecondCase{0, 2, 0}));

// --- several lines ------------------------------------------------------------

struct ActivateCase {
    int lines;
    int current;
    // The expected spin boxes are given as minimum, maximum and value, in that order.
    SpinValue first;
    SpinValue last;
};

class MultiDeleteActivateTest : public ::testing::TestWithParam<ActivateCase> {};

TEST_P(MultiDeleteActivateTest, SpinBoxesFromLineCountAndCurrentLine) {
    const ActivateCase& c = GetParam();
    Editor e(u"Frame");
    appendNumbered(e.s.doc, c.lines);
    if (c.current) e.s.doc.setPosition(static_cast<size_t>(c.current));
    MultiDelete w;
    w.activate(e.s);
    // Tying the three members compares them in one check, without needing an equality operator on
    // SpinValue.
    EXPECT_EQ(std::tie(w.first.min, w.first.max, w.first.value),
              std::tie(c.first.min, c.first.max, c.first.value));
    EXPECT_EQ(std::tie(w.last.min, w.last.max, w.last.value),
              std::tie(c.last.min, c.last.max, c.last.value));
}

INSTANTIATE_TEST_SUITE_P(Cases, MultiDeleteActivateTest,
                         ::testing::Values(ActivateCase{10, 4, {1, 9, 4}, {5, 10, 5}},
                                           ActivateCase{10, 10, {1, 9, 9}, {9, 10, 10}},
                                           ActivateCase{10, 1, {1, 9, 1}, {2, 10, 2}},
                                           ActivateCase{2, 1, {1, 1, 1}, {2, 2, 2}}));

TEST(MultiDelete, ChangingTheFirstLineMovesTheLastLinesRange) {
    Editor e(u"Frame");
    appendNumbered(e.s.doc, 10);
    e.s.doc.setPosition(4);
    MultiDelete w;
    w.activate(e.s);
    w.setFirst(e.s, 7);
    EXPECT_EQ(w.last.min, 8);
    EXPECT_EQ(w.last.value, 8);  // current + 1 = 5, raised to the new minimum
    // Going back to 2 gives 5 again and not the 8 set before: the value is worked out anew from
    // the current line, not carried over.
    w.setFirst(e.s, 2);
    EXPECT_EQ(w.last.min, 3);
    EXPECT_EQ(w.last.value, 5);
    // A typed value beyond the range is cut to the maximum, here 10 - 1 = 9.
    w.setFirst(e.s, 50);
    EXPECT_EQ(w.first.value, 9);
}

// One range delete, with the texts that must survive it. An empty first or last keeps the value
// that activation chose.
struct RangeCase {
    const char* name;
    int lines;
    int current;
    std::optional<int> first;  // typed over what activation set
    std::optional<int> last;
    std::vector<Text> remaining;
};

class MultiDeleteRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(MultiDeleteRangeTest, DeletesOnlyLinesOfTheDocument) {
    const RangeCase& c = GetParam();
    Editor e(u"Frame");
    appendNumbered(e.s.doc, c.lines);
    // Filling the document counts as editing, so the state is marked as saved; otherwise the
    // modified check below could not tell the delete from the setup.
    e.s.doc.markSaved();  // as read from a file
    // Zero means that there is no line to stand on, as in the empty document, so no position is
    // set.
    if (c.current) e.s.doc.setPosition(static_cast<size_t>(c.current));
    MultiDelete w;
    w.activate(e.s);
    // The first line must be set before the last, because setFirst also recalculates the last box
    // and would overwrite a value typed there.
    if (c.first) w.setFirst(e.s, *c.first);
    if (c.last) w.setLast(*c.last);
    ReversionCheck undo(e.s.doc);

    const bool closed = w.deleteRange(e.s);

    EXPECT_EQ(e.texts(), c.remaining);
    // Whether something was deleted follows from the sizes: 10 lines with 7 remaining is a change,
    // and undo then needs 10 - 7 = 3 steps. When nothing goes, the window stays open and no notice
    // appears.
    const bool changed = static_cast<int>(c.remaining.size()) != c.lines;
    EXPECT_EQ(closed, changed);
    EXPECT_EQ(e.s.doc.modified(), changed);
    EXPECT_EQ(e.ui.notices, changed ? std::vector<Text>{u"Kész!"} : std::vector<Text>{});
    EXPECT_TRUE(e.ui.messages.empty());  // no question
    if (changed) {
        // Undo ends on the first line of the range, where the lines come back.
        EXPECT_TRUE(
            undo.undoRestores({.steps = c.lines - c.remaining.size(), .positionRestored = false}));
    } else {
        EXPECT_TRUE(undo.unchanged());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MultiDeleteRangeTest,
    ::testing::Values(
        RangeCase{"ThreeToFiveOfTen", 10, 1, 3, 5, {u"1", u"2", u"6", u"7", u"8", u"9", u"10"}},
        RangeCase{"AsActivatedOnTheLastLine", 4, 4, std::nullopt, std::nullopt, {u"1", u"2"}},
        RangeCase{"OneLineDocument", 1, 1, std::nullopt, std::nullopt, {}},
        RangeCase{"TwoLinesLastBeyondTheEnd", 2, 1, std::nullopt, 7, {}},
        RangeCase{"TwoLinesLastBelowFirst", 2, 1, std::nullopt, 0, {u"1", u"2"}},
        RangeCase{"EmptyDocument", 0, 0, std::nullopt, std::nullopt, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MultiDelete, CountersAndSecondCountFollowEveryDeletedLine) {
    Editor e(u"Time",
             {{.text = u"a"},
              {.text = u"abcdefghijk"},
              {.text = u"x|y|z"},
              {.text = u"b"},
              {.text = u"abcdefghijkl|1|2"}},
             {.letterLimit = 10, .secondLines = 4, .current = 1});
    MultiDelete w;
    w.activate(e.s);
    w.setFirst(e.s, 2);
    w.setLast(3);
    ReversionCheck undo(e.s.doc);
    ASSERT_TRUE(w.deleteRange(e.s));
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"a", u"b", u"abcdefghijkl|1|2"}));
    EXPECT_EQ(e.s.doc.overLimitCount(), 1);
    EXPECT_EQ(e.s.doc.manyRowsCount(), 1);
    EXPECT_EQ(e.s.doc.secondLineCount(), 2u);
    // The lines come back, and with them the counters and the count.
    EXPECT_TRUE(undo.undoRestores({.steps = 2, .positionRestored = false}));
}

// Writes the notices into one string in the order they arrive, so comparing two strings compares
// both their kinds and their sequence.
class NoticeLog : public DocumentObserver {
  public:
    void documentChanged(const Change& c) override {
        log += "changed " + std::to_string(c.what) + (c.bulk ? " bulk;" : ";");
    }
    void structureChanged() override { log += "structure;"; }
    void bulkBegan() override { log += "began;"; }
    void bulkEnded(const Change&) override { log += "ended;"; }
    std::string log;
};

struct SameAsSinglesCase {
    const char* name;
    int first;
    int last;
    size_t second;  // second-subtitle lines before the delete
};

class MultiDeleteSameAsSinglesTest : public ::testing::TestWithParam<SameAsSinglesCase> {};

// The range is taken out of the line table in one go; what it leaves must be
// what deleting its lines one by one leaves, undo log included.
TEST_P(MultiDeleteSameAsSinglesTest, DocumentCountersNoticesAndEveryUndoStep) {
    const SameAsSinglesCase& c = GetParam();
    std::vector<L> lines;
    int i = 0;
    // The eight texts mix long lines, many-row lines and plain ones. Three go over the limit and
    // three have at least three rows, while "c|d" with two rows is not counted.
    for (const char16_t* t : {u"a", u"abcdefghijk", u"x|y|z", u"b", u"abcdefghijkl|1|2", u"c|d",
                              u"0123456789012", u"e|f|g|h"}) {
        ++i;
        // Times and second text are built from the line number, for example 30, 35 and "masik 3",
        // so a line that ends up in the wrong place shows in the comparison.
        lines.push_back({number(i * 10), number(i * 10 + 5), t, Text(u"masik ") + number(i)});
    }
    auto make = [&](Editor& e) {
        buildDocument(e.s.doc, lines, {.letterLimit = 10, .secondLines = c.second, .current = 6});
        ASSERT_EQ(e.s.doc.overLimitCount(), 3);
        ASSERT_EQ(e.s.doc.manyRowsCount(), 3);
    };
    Editor singles(u"Frame");
    Editor range(u"Frame");
    make(singles);
    make(range);
    NoticeLog singlesLog, rangeLog;
    // The links are declared after the logs and so are destroyed before them, which keeps the
    // observers alive as long as they are linked.
    const ObserverLink singlesLogLink = singles.s.doc.observe(singlesLog);
    const ObserverLink rangeLogLink = range.s.doc.observe(rangeLog);

    {
        BulkScope bulk(singles.s.doc);
        singles.s.doc.setPosition(static_cast<size_t>(c.first));
        // The position does not advance: after each removal the next line moves up into it. For 2
        // to 5 this removes four times at position 2.
        for (int k = c.first; k <= c.last; ++k) singles.s.doc.remove();
    }

    MultiDelete w;
    w.activate(range.s);
    // The values are written directly, since the setters would alter some ranges: with eight
    // lines, setFirst(8) would be cut to 7, and the one-line range 8 to 8 could not be reached.
    w.first.value = c.first;
    w.last.value = c.last;
    ASSERT_TRUE(w.deleteRange(range.s));

    EXPECT_EQ(capture(range.s.doc), capture(singles.s.doc));
    EXPECT_EQ(rangeLog.log, singlesLog.log);
    // One undo entry for each deleted line, although the range goes in one piece: 2 to 5 gives 5 -
    // 2 + 1 = 4.
    ASSERT_EQ(range.s.doc.changeCount(), static_cast<size_t>(c.last - c.first + 1));
    for (size_t step = 1; range.s.doc.changeCount() > 0; ++step) {
        range.s.doc.undoLast();
        singles.s.doc.undoLast();
        EXPECT_EQ(capture(range.s.doc), capture(singles.s.doc)) << "undo step " << step;
    }
    // Compared a second time, now with the notices that the undo steps added.
    EXPECT_EQ(rangeLog.log, singlesLog.log);
}

// The ranges lie inside the second-subtitle count, run across its end (3 to 7 with a count of 4),
// reach the end of the document, cover it whole, or hold a single line with no second subtitle.
INSTANTIATE_TEST_SUITE_P(Cases, MultiDeleteSameAsSinglesTest,
                         ::testing::Values(SameAsSinglesCase{"Middle", 2, 5, 6},
                                           SameAsSinglesCase{"SecondRangeEndsInside", 3, 7, 4},
                                           SameAsSinglesCase{"ToTheLastLine", 5, 8, 8},
                                           SameAsSinglesCase{"Everything", 1, 8, 8},
                                           SameAsSinglesCase{"OneLine", 8, 8, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace melox
