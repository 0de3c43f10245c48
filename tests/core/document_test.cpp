#include "core/document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/document_builder.h"
#include "support/reversion.h"

namespace melox {
namespace {

// Committed lines with the given texts, stored through the line text store.
using testing_support::appendTexts;

struct FlagCase {
    const char16_t* text;
    bool overLimit;
    bool manyRows;
};

class FlagTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagTest, StoreSetsFlagsFromRowLengths) {
    Document doc;
    doc.setLetterLimit(10);
    appendTexts(doc, {GetParam().text});
    EXPECT_EQ(doc.read(Field::OverLimit), GetParam().overLimit ? u"t" : u"");
    EXPECT_EQ(doc.read(Field::ManyRows), GetParam().manyRows ? u"t" : u"");
    EXPECT_EQ(doc.overLimitCount(), GetParam().overLimit ? 1 : 0);
    EXPECT_EQ(doc.manyRowsCount(), GetParam().manyRows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FlagTest,
    ::testing::Values(FlagCase{u"0123456789|0123456789", false, false},  // exactly the limit
                      FlagCase{u"0123456789|01234567890", true, false},  // one over in row 2
                      FlagCase{u"a|b|c|d|01234567890", true, true},      // row 5 counts
                      FlagCase{u"a|b|||||01234567890", false, false},    // row 6 and later do not
                      FlagCase{u"a|b|c", false, true}, FlagCase{u"a|b|", false, false},
                      FlagCase{u"a||", false, false}, FlagCase{u"", false, false},
                      FlagCase{u"|||x", false, true}));

TEST(Document, LongTextIsCutAndFlagsMeasureWhatWasStored) {
    Document doc;
    doc.setLetterLimit(99);
    Text text(250, u'x');
    appendTexts(doc, {text});
    EXPECT_EQ(doc.read(Field::Words).size(), 220u);
    EXPECT_EQ(doc.read(Field::OverLimit), u"t");

    // A third row that only existed beyond the cut does not count.
    Text cut(215, u'a');
    cut += u"|b|c|d";
    doc.setLetterLimit(99);
    appendTexts(doc, {cut});
    EXPECT_EQ(doc.read(Field::Words), cut.substr(0, 220));
    EXPECT_EQ(doc.read(Field::ManyRows), u"t");  // "|b|c" survives the cut: rows 2 and 3
}

TEST(Document, FlagCountersOnlyMoveOnChange) {
    Document doc;
    doc.setLetterLimit(10);
    appendTexts(doc, {u"01234567890"});
    EXPECT_EQ(doc.overLimitCount(), 1);
    doc.storeText(u"01234567890x", {.openFirst = true});  // still flagged
    EXPECT_EQ(doc.overLimitCount(), 1);
    doc.storeText(u"short", {.openFirst = true});
    EXPECT_EQ(doc.overLimitCount(), 0);
    EXPECT_EQ(doc.read(Field::OverLimit), u"");
}

TEST(Document, RecountAfterLimitChangeMatchesFlaggingFromScratch) {
    const std::initializer_list<TextView> texts = {u"0123456789012", u"a|b|c", u"short",
                                                   u"012345678901234|x|y", u"0123456789"};
    Document doc;
    doc.setLetterLimit(20);
    appendTexts(doc, texts);
    doc.setPosition(3);
    doc.setLetterLimit(10);
    doc.recountFlags();

    Document fresh;
    fresh.setLetterLimit(10);
    appendTexts(fresh, texts);
    EXPECT_EQ(doc.overLimitCount(), fresh.overLimitCount());
    EXPECT_EQ(doc.manyRowsCount(), fresh.manyRowsCount());
    for (size_t pos = 1; pos <= doc.lineCount(); ++pos) {
        EXPECT_EQ(doc.lineAt(pos).overLimit, fresh.lineAt(pos).overLimit) << pos;
        EXPECT_EQ(doc.lineAt(pos).manyRows, fresh.lineAt(pos).manyRows) << pos;
    }
    EXPECT_EQ(doc.position(), 3u);
    EXPECT_FALSE(doc.quiet());
}

TEST(Document, UntouchedNewLineIsDroppedByTheNextAppend) {
    Document doc;
    appendTexts(doc, {u"a"});
    doc.append();
    doc.append();
    doc.write(Field::Words, u"b");
    doc.commit();
    EXPECT_EQ(doc.lineCount(), 2u);
    EXPECT_EQ(doc.lineAt(2).text.view(), u"b");
}

TEST(Document, PendingLineIsNotCountedAndMovesCommitIt) {
    Document doc;
    appendTexts(doc, {u"a", u"b"});
    doc.append();
    doc.write(Field::Start, u"00:00:01,000");
    EXPECT_EQ(doc.lineCount(), 2u);
    doc.first();  // implicit commit of a written line
    EXPECT_EQ(doc.lineCount(), 3u);
    EXPECT_EQ(doc.lineAt(3).start.view(), u"00:00:01,000");
}

TEST(Document, MovesAndAtEnd) {
    Document doc;
    EXPECT_TRUE(doc.atEnd());
    appendTexts(doc, {u"a", u"b"});
    doc.first();
    EXPECT_FALSE(doc.atEnd());
    doc.next();
    EXPECT_EQ(doc.position(), 2u);
    EXPECT_FALSE(doc.atEnd());
    doc.next();
    EXPECT_EQ(doc.position(), 2u);
    EXPECT_TRUE(doc.atEnd());
    doc.prior();
    doc.prior();
    EXPECT_EQ(doc.position(), 1u);
    EXPECT_FALSE(doc.atEnd());
}

TEST(Document, InsertGoesBeforeTheCurrentLine) {
    Document doc;
    appendTexts(doc, {u"a", u"c"});
    doc.setPosition(2);
    doc.insert();
    doc.storeText(u"b");
    EXPECT_EQ(doc.position(), 2u);
    EXPECT_EQ(doc.lineAt(1).text.view(), u"a");
    EXPECT_EQ(doc.lineAt(2).text.view(), u"b");
    EXPECT_EQ(doc.lineAt(3).text.view(), u"c");
}

struct HookCase {
    size_t lines;
    size_t secondCount;
    size_t current;
    bool insert;  // otherwise append
    size_t expected;
};

class InsertHookTest : public ::testing::TestWithParam<HookCase> {};

TEST_P(InsertHookTest, SecondLineCountFollowsInserts) {
    const auto& c = GetParam();
    Document doc;
    for (size_t i = 0; i < c.lines; ++i) appendTexts(doc, {u"x"});
    doc.setSecondLineCount(c.secondCount);
    doc.setPosition(c.current);
    if (c.insert)
        doc.insert();
    else
        doc.append();
    doc.storeText(u"new");
    EXPECT_EQ(doc.secondLineCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertHookTest,
                         ::testing::Values(HookCase{5, 3, 2, true, 4},   // inside the range
                                           HookCase{5, 3, 3, true, 3},   // at the count: no
                                           HookCase{5, 3, 1, false, 4},  // append grows it too
                                           HookCase{5, 5, 5, false, 5},  // last line, full count
                                           HookCase{5, 0, 1, true, 0}));

struct StoreCase {
    const char16_t* in;
    const char16_t* out;
};
class LeadingBreakTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(LeadingBreakTest, AtMostTwoLeadingBreaksGo) {
    Document doc;
    doc.setRemoveLeadingBreaks(true);
    appendTexts(doc, {GetParam().in});
    EXPECT_EQ(doc.read(Field::Words), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeadingBreakTest,
                         ::testing::Values(StoreCase{u"||Text", u"Text"},
                                           StoreCase{u"|||Text", u"|Text"}, StoreCase{u"|", u""},
                                           StoreCase{u"a|b", u"a|b"}));

TEST(Document, LeadingBreaksStayWhenTheOptionIsOff) {
    Document doc;
    appendTexts(doc, {u"||Text"});
    EXPECT_EQ(doc.read(Field::Words), u"||Text");
}

TEST(Document, SecondTextStoreKeepsFlagsOnTheFirstText) {
    Document doc;
    doc.setLetterLimit(10);
    appendTexts(doc, {u"short"});
    doc.storeText2(u"a|b|c|01234567890", {.openFirst = true});
    EXPECT_EQ(doc.read(Field::SecondWords), u"a|b|c|01234567890");
    EXPECT_EQ(doc.read(Field::ManyRows), u"");
    EXPECT_EQ(doc.read(Field::OverLimit), u"");
}

// Each undoable change, then undo: the document is exactly as before.
TEST(Document, UndoRevertsEachKindOfChange) {
    Document doc;
    appendTexts(doc, {u"a", u"b", u"c"});
    auto texts = [&] {
        Text all;
        for (size_t p = 1; p <= doc.lineCount(); ++p) {
            all += doc.lineAt(p).text.view();
            all += u';';
        }
        return all;
    };
    const Text before = texts();
    const size_t entries = doc.changeCount();

    doc.setPosition(2);
    doc.storeText(u"B", {.openFirst = true});  // edit
    doc.undoLast();
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(doc.position(), 2u);

    doc.setPosition(2);
    doc.remove();  // delete
    EXPECT_EQ(texts(), u"a;c;");
    doc.undoLast();
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(doc.position(), 2u);

    doc.setPosition(1);
    doc.insert();  // insert
    doc.storeText(u"0");
    doc.undoLast();
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(doc.changeCount(), entries);
}

TEST(Document, DeleteMakesTheNextOrNewLastLineCurrent) {
    Document doc;
    appendTexts(doc, {u"a", u"b", u"c"});
    doc.setPosition(2);
    doc.remove();
    EXPECT_EQ(doc.read(Field::Words), u"c");
    doc.remove();
    EXPECT_EQ(doc.read(Field::Words), u"a");
    doc.remove();
    EXPECT_EQ(doc.lineCount(), 0u);
    EXPECT_FALSE(doc.hasCurrent());
    doc.remove();  // nothing left: no crash
    EXPECT_EQ(doc.changeCount(), 6u);
}

TEST(Document, EmptyForgetsTheUndoLog) {
    Document doc;
    appendTexts(doc, {u"a"});
    doc.empty();
    EXPECT_EQ(doc.lineCount(), 0u);
    EXPECT_EQ(doc.changeCount(), 0u);
    doc.undoLast();
    EXPECT_EQ(doc.lineCount(), 0u);
}

class CountingObserver : public DocumentObserver {
  public:
    void documentChanged(const Change&) override { ++changes; }
    void structureChanged() override { ++structure; }
    int changes = 0;
    int structure = 0;
};

TEST(Document, NestedBulkSendsOneNotificationAtTheOuterEnd) {
    Document doc;
    CountingObserver obs;
    const ObserverLink obsLink = doc.observe(obs);
    doc.beginBulk();
    doc.beginBulk();
    appendTexts(doc, {u"a", u"b"});
    doc.endBulk();
    EXPECT_EQ(obs.changes, 0);
    doc.endBulk();
    EXPECT_EQ(obs.changes, 1);
    EXPECT_EQ(obs.structure, 1);
    doc.endBulk();  // unbalanced end: harmless
    EXPECT_EQ(obs.changes, 1);
}

TEST(Document, QuietFlagSilencesRefreshesButNotStructure) {
    Document doc;
    CountingObserver obs;
    const ObserverLink obsLink = doc.observe(obs);
    doc.setQuiet(true);
    appendTexts(doc, {u"a"});
    EXPECT_EQ(obs.changes, 0);
    EXPECT_GT(obs.structure, 0);
    doc.setQuiet(false);
    doc.storeText(u"b", {.openFirst = true});
    EXPECT_GT(obs.changes, 0);
}

TEST(Document, FieldsAreFoundByNameWithoutRegardToCase) {
    EXPECT_EQ(fieldByName(u"KEZDES"), Field::Start);
    EXPECT_EQ(fieldByName(u"Befejezes"), Field::End);
    EXPECT_EQ(fieldByName(u"szoveg2"), Field::SecondWords);
    EXPECT_EQ(fieldByName(u"BETU38"), Field::OverLimit);
    EXPECT_EQ(fieldByName(u"Sorszam"), std::nullopt);
}

TEST(Document, TimeFieldsAreCutAtTwelve) {
    Document doc;
    doc.append();
    doc.write(Field::Start, u"1234567890123456");
    EXPECT_EQ(doc.read(Field::Start), u"123456789012");
}

TEST(Rows, MeasureAndBoxConversion) {
    EXPECT_EQ(measureRows(u"Hello|World"), (std::array<int, 5>{5, 5, 0, 0, 0}));
    EXPECT_EQ(measureRows(u"|ab||c|d|e|fff"), (std::array<int, 5>{0, 2, 0, 1, 1}));
    EXPECT_EQ(measureRows(u""), (std::array<int, 5>{}));
    EXPECT_EQ(rowBreakConversion(u"a\r\nb\nc\r"), u"a|b|c");
}

}  // namespace
}  // namespace melox

namespace melox {
namespace {

TEST(Document, TextCanBeStoredFromAPieceOfItself) {
    // Commands cut a line's own text and store the piece back: the old
    // buffer must not be let go before the piece is copied.
    Document doc;
    doc.append();
    doc.storeText(u"||Hello world");
    doc.storeText(doc.read(Field::Words).substr(2), {.openFirst = true});
    EXPECT_EQ(doc.read(Field::Words), u"Hello world");
    doc.storeText(doc.read(Field::Words).substr(6), {.openFirst = true});
    EXPECT_EQ(doc.read(Field::Words), u"world");
    doc.undoLast();
    EXPECT_EQ(doc.read(Field::Words), u"Hello world");
}

}  // namespace
}  // namespace melox

namespace melox {
namespace {

Text allTexts(const Document& doc) {
    Text all;
    for (size_t p = 1; p <= doc.rowCount(); ++p) {
        all += doc.lineAt(p).text.view();
        all += u';';
    }
    return all + u" @" + number(static_cast<long>(doc.position()));
}

struct RangeRemoveCase {
    const char* name;
    size_t current;  // before the call
    size_t first;
    size_t count;
    const char16_t* left;  // texts and current line afterwards
    size_t entries;
};

class RemoveRangeTest : public ::testing::TestWithParam<RangeRemoveCase> {};

// Single deletes are the reference: the same lines go, the same line becomes
// current, and undo brings the lines back one at a time in the same order.
TEST_P(RemoveRangeTest, ActsAsThatManySingleDeletes) {
    const RangeRemoveCase& c = GetParam();
    Document range, singles;
    for (Document* d : {&range, &singles}) {
        appendTexts(*d, {u"a", u"b", u"c", u"d", u"e"});
        d->setPosition(c.current);
        d->clearUndoLog();
    }
    range.removeRange(c.first, c.count);
    EXPECT_EQ(allTexts(range), c.left);
    EXPECT_EQ(range.changeCount(), c.entries);

    singles.setPosition(c.first);
    for (size_t i = 0; i < c.entries; ++i) singles.remove();
    EXPECT_EQ(allTexts(range), allTexts(singles));
    EXPECT_EQ(range.atEnd(), singles.atEnd());
    while (range.changeCount() > 0) {
        range.undoLast();
        singles.undoLast();
        EXPECT_EQ(allTexts(range), allTexts(singles)) << range.changeCount() << " left";
    }
    EXPECT_EQ(allTexts(range), u"a;b;c;d;e; @" + number(static_cast<long>(c.first)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveRangeTest,
    ::testing::Values(RangeRemoveCase{"Middle", 5, 2, 3, u"a;e; @2", 3},
                      RangeRemoveCase{"ToTheEnd", 1, 3, 3, u"a;b; @2", 3},
                      RangeRemoveCase{"PastTheEndIsCut", 1, 4, 9, u"a;b;c; @3", 2},
                      RangeRemoveCase{"All", 3, 1, 5, u" @0", 5},
                      RangeRemoveCase{"NothingToDelete", 2, 3, 0, u"a;b;c;d;e; @3", 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Document, RemoveRangeBeyondTheEndDeletesNothing) {
    Document doc;
    appendTexts(doc, {u"a", u"b"});
    doc.clearUndoLog();
    doc.removeRange(3, 1);
    doc.removeRange(0, 1);
    EXPECT_EQ(doc.lineCount(), 2u);
    EXPECT_EQ(doc.changeCount(), 0u);
    Document none;
    none.removeRange(1, 1);
    EXPECT_EQ(none.changeCount(), 0u);
}

TEST(Document, RemoveRangeCommitsOrDropsTheOpenLineFirstAsAMoveDoes) {
    Document doc;
    appendTexts(doc, {u"a", u"b", u"c"});
    doc.clearUndoLog();
    doc.setPosition(3);
    doc.storeText(u"C", {.openFirst = true});
    doc.edit();
    doc.write(Field::Words, u"written");  // open, not yet committed
    doc.removeRange(1, 1);
    EXPECT_EQ(allTexts(doc), u"b;written; @1");
    EXPECT_EQ(doc.changeCount(), 3u);  // two edits and the delete

    doc.append();  // untouched new line: dropped, never deleted
    doc.removeRange(1, 1);
    EXPECT_EQ(allTexts(doc), u"written; @1");
    EXPECT_EQ(doc.changeCount(), 4u);
}

TEST(Document, RemoveRangeOutsideABulkSendsOneStructureChange) {
    Document doc;
    appendTexts(doc, {u"a", u"b", u"c", u"d"});
    CountingObserver obs;
    const ObserverLink obsLink = doc.observe(obs);
    doc.removeRange(1, 3);
    EXPECT_EQ(obs.structure, 1);
    EXPECT_EQ(obs.changes, 2);  // the move to the first line and the delete
}

class RowLog : public DocumentObserver {
  public:
    void documentChanged(const Change& c) override { changes.push_back(c); }
    void bulkEnded(const Change& c) override { ended.push_back(c); }
    std::vector<Change> changes;
    std::vector<Change> ended;
};

// A notice names the rows whose values changed, so a view repaints those
// only; a bulk gathers its rows into one notice. Every registered observer
// hears it until its link goes.
TEST(Document, NoticesNameTheRowsAndReachEveryObserver) {
    Document doc;
    testing_support::appendNumbered(doc, 10);
    doc.setPosition(2);
    RowLog a;
    RowLog b;
    const ObserverLink aLink = doc.observe(a);
    {
        const ObserverLink bLink = doc.observe(b);
        doc.writeAt(7, Field::Words, u"x");  // not the current line
        const Change seventh{.what = kCommitted, .bulk = false, .first = 7, .last = 7};
        EXPECT_EQ(a.changes, std::vector<Change>{seventh});
        EXPECT_EQ(b.changes, std::vector<Change>{seventh});
    }
    doc.setPosition(4);
    EXPECT_EQ(a.changes.back(), (Change{.what = kMoved, .bulk = false, .first = 0, .last = 0}));
    EXPECT_EQ(b.changes.size(), 1u) << "a link that is gone hears nothing";

    a.changes.clear();
    {
        BulkScope bulk(doc);
        doc.storeTextAt(9, u"y");
        doc.writeAt(3, Field::Start, u"00:00:01,000");
        EXPECT_TRUE(a.changes.empty());
    }
    const Change gathered{.what = kCommitted, .bulk = true, .first = 3, .last = 9};
    EXPECT_EQ(a.ended, std::vector<Change>{gathered});
    EXPECT_EQ(a.changes, std::vector<Change>{gathered});

    // A quiet sweep refreshes nothing, but the view still learns its rows.
    {
        SweepScope sweep(doc);
        doc.storeTextAt(5, u"z");
    }
    EXPECT_EQ(a.ended.back(), (Change{.what = kCommitted, .bulk = true, .first = 5, .last = 5}));
    EXPECT_EQ(a.changes.size(), 1u);

    // Lines that came or went: the view forgets its rows whatever the range.
    {
        BulkScope bulk(doc);
        doc.removeRange(2, 2);
    }
    EXPECT_TRUE(a.ended.back().what & kStructure);
}

class RowsLog : public DocumentObserver {
  public:
    void rowsChanged(std::span<const RowsChange> steps) override {
        calls.emplace_back(steps.begin(), steps.end());
    }
    std::vector<std::vector<RowsChange>> calls;
};

struct RowsCase {
    const char* name;
    std::function<void(Document&)> steps;  ///< on 200 lines, line 4 current
    std::vector<std::vector<RowsChange>> calls;
};

void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << c.name;
}

class RowsNotices : public ::testing::TestWithParam<RowsCase> {};

// A view learns which rows came or went, so that it can keep its scroll
// position and selection; a bulk tells them once at its end, in as few steps
// as they make, and past many steps asks the view to forget its rows.
TEST_P(RowsNotices, NameTheRowsThatCameOrWent) {
    const RowsCase& c = GetParam();
    Document doc;
    testing_support::appendNumbered(doc, 200);
    doc.setPosition(4);
    RowsLog log;
    const ObserverLink link = doc.observe(log);
    c.steps(doc);
    EXPECT_EQ(log.calls, c.calls);
}

using enum RowsChange::Kind;

void insertWritten(Document& doc) {
    doc.insert();
    doc.write(Field::Words, u"új");
    doc.commit();
}

void removeAt(Document& doc, size_t pos) {
    doc.setPosition(pos);
    doc.remove();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowsNotices,
    ::testing::Values(
        RowsCase{"Insert", insertWritten, {{{Inserted, 4, 1}}}},
        RowsCase{"Append", [](Document& d) { d.append(); }, {{{Inserted, 201, 1}}}},
        RowsCase{"UntouchedNewLineGoesAgain",
                 [](Document& d) {
                     d.insert();
                     d.next();
                 },
                 {{{Inserted, 4, 1}}, {{Removed, 4, 1}}}},
        RowsCase{"Delete", [](Document& d) { d.remove(); }, {{{Removed, 4, 1}}}},
        RowsCase{"RangeDelete", [](Document& d) { d.removeRange(3, 5); }, {{{Removed, 3, 5}}}},
        RowsCase{"UndoOfAnInsert",
                 [](Document& d) {
                     insertWritten(d);
                     d.undoLast();
                 },
                 {{{Inserted, 4, 1}}, {{Removed, 4, 1}}}},
        RowsCase{"UndoOfADelete",
                 [](Document& d) {
                     d.remove();
                     d.undoLast();
                 },
                 {{{Removed, 4, 1}}, {{Inserted, 4, 1}}}},
        RowsCase{"UndoOfAnEditTellsNothing",
                 [](Document& d) {
                     d.storeTextAt(7, u"más");
                     d.undoLast();
                 },
                 {}},
        RowsCase{"EmptyForgetsEveryRow", [](Document& d) { d.empty(); }, {{RowsChange{}}}},
        RowsCase{"BulkDeletesInARow",
                 [](Document& d) {
                     BulkScope bulk(d);
                     for (int k = 0; k < 3; ++k) d.remove();
                 },
                 {{{Removed, 4, 3}}}},
        RowsCase{"BulkDeletesUpwards",
                 [](Document& d) {
                     BulkScope bulk(d);
                     for (const size_t pos : {size_t{6}, size_t{5}, size_t{4}}) removeAt(d, pos);
                 },
                 {{{Removed, 4, 3}}}},
        RowsCase{"BulkInsertsInARun",
                 [](Document& d) {
                     BulkScope bulk(d);
                     insertWritten(d);
                     d.next();
                     insertWritten(d);
                 },
                 {{{Inserted, 4, 2}}}},
        RowsCase{"BulkOfStepsApart",
                 [](Document& d) {
                     BulkScope bulk(d);
                     insertWritten(d);
                     removeAt(d, 9);
                     removeAt(d, 2);
                 },
                 {{{Inserted, 4, 1}, {Removed, 9, 1}, {Removed, 2, 1}}}},
        RowsCase{"BulkOfManyStepsForgetsEveryRow",
                 [](Document& d) {
                     BulkScope bulk(d);
                     for (size_t pos = 1; pos <= 100; ++pos) removeAt(d, pos);
                 },
                 {{RowsChange{}}}}),
    [](const ::testing::TestParamInfo<RowsCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace melox

namespace melox {
namespace {

struct SurrogateCutCase {
    Field field;
    Text written;
    Text stored;
};

// The fields count UTF-16 units, but a cut that would fall between the two
// halves of a character beyond the Basic Multilingual Plane keeps neither half.
TEST(Document, FieldCutNeverSplitsASurrogatePair) {
    const Text smile = u"\U0001F600";
    const SurrogateCutCase cases[] = {
        {Field::Words, Text(219, u'a') + smile, Text(219, u'a')},
        {Field::Words, Text(218, u'a') + smile + u"b", Text(218, u'a') + smile},
        {Field::SecondWords, Text(219, u'a') + smile + smile, Text(219, u'a')},
        {Field::Start, u"00:00:01,00" + smile, u"00:00:01,00"},
        {Field::End, u"0000000000" + smile + u"9", u"0000000000" + smile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.size());
        Document doc;
        doc.append();
        doc.write(c.field, c.written);
        EXPECT_EQ(doc.read(c.field), c.stored);
    }
}

}  // namespace
}  // namespace melox

// --- sweeps, undo of the companions, indexed edits, scopes ------------------------

namespace melox {
namespace {

using testing_support::buildDocument;
using testing_support::capture;
using testing_support::DocumentState;
using testing_support::LineSpec;
using testing_support::Reversion;
using testing_support::ReversionCheck;

// Every call the document makes to its observer, in order.
class CallLog : public DocumentObserver {
  public:
    void documentChanged(const Change& c) override {
        calls.push_back("changed " + std::to_string(c.what) + (c.bulk ? " bulk" : ""));
        what |= c.what;
    }
    void structureChanged() override {
        calls.push_back("structure");
        structure = true;
    }
    void bulkBegan() override { calls.push_back("bulk began"); }
    void bulkEnded(const Change&) override { calls.push_back("bulk ended"); }
    std::vector<std::string> calls;
    unsigned what = 0;  // every change bit sent
    bool structure = false;
};

// Texts that flag some lines: over the letter limit of 10, three rows, both.
std::vector<LineSpec> flaggedLines(size_t n) {
    static const char16_t* const kTexts[] = {u"plain", u"01234567890", u"a|b|c", u"short|x",
                                             u"0123456789012|b|c"};
    std::vector<LineSpec> lines;
    for (size_t i = 1; i <= n; ++i)
        lines.push_back({number(static_cast<long>(i * 10)), number(static_cast<long>(i * 10 + 5)),
                         Text(kTexts[i % 5]) + u" " + number(static_cast<long>(i)),
                         u"second " + number(static_cast<long>(i))});
    return lines;
}

// What a delete sweep sees before each delete: where it stands and the line there.
struct Seen {
    size_t position;
    Text text;
    bool operator==(const Seen&) const = default;
};

struct SweepCase {
    const char* name;
    size_t lines;
    size_t second;   // second-subtitle lines
    size_t start;    // the line the sweep starts on
    size_t deletes;  // lines it deletes
    int skip;        // lines it moves on after each delete; negative: backwards
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.name;
}

class DeleteSweepTest : public ::testing::TestWithParam<SweepCase> {};

std::vector<Seen> sweep(Document& doc, const SweepCase& c) {
    std::vector<Seen> seen;
    doc.setPosition(c.start);
    for (size_t k = 0; k < c.deletes && doc.hasCurrent(); ++k) {
        // A run stops at the end of the document, as the range delete does.
        if (c.skip == 0 && doc.position() != c.start) break;
        seen.push_back({doc.position(), Text(doc.read(Field::Words))});
        doc.remove();
        for (int m = 0; m < std::abs(c.skip); ++m) c.skip > 0 ? doc.next() : doc.prior();
    }
    return seen;
}

// A sweep deleting line by line inside a bulk leaves everything exactly as
// the same deletes outside one: every position and line the sweep saw, the
// lines, the companions, the undo log step by step; its notices at the end
// of the bulk are those the single deletes sent, gathered. A run of lines in
// a row is also what removeRange leaves.
TEST_P(DeleteSweepTest, InsideABulkAsOneByOneAndAsTheRangeDelete) {
    const SweepCase& c = GetParam();
    const auto lines = flaggedLines(c.lines);
    Document batched, single, range;
    CallLog batchedLog, singleLog, rangeLog;
    for (Document* d : {&batched, &single, &range}) {
        d->setLetterLimit(10);
        buildDocument(*d, lines, {.secondLines = c.second});
    }
    const ObserverLink batchedLogLink = batched.observe(batchedLog);
    const ObserverLink singleLogLink = single.observe(singleLog);
    const ObserverLink rangeLogLink = range.observe(rangeLog);

    batched.beginBulk();
    const auto batchedSeen = sweep(batched, c);
    EXPECT_TRUE(batchedLog.calls.size() == 1) << "nothing but the bulk's begin inside it";
    batched.endBulk();
    const auto singleSeen = sweep(single, c);

    EXPECT_EQ(batchedSeen, singleSeen);
    EXPECT_EQ(capture(batched), capture(single));
    std::vector<std::string> gathered = {"bulk began", "bulk ended", "structure",
                                         "changed " + std::to_string(singleLog.what) + " bulk"};
    EXPECT_EQ(batchedLog.calls, gathered);

    if (c.skip == 0) {
        range.beginBulk();
        range.setPosition(c.start);
        range.removeRange(c.start, c.deletes);
        range.endBulk();
        EXPECT_EQ(capture(range), capture(single));
        EXPECT_EQ(rangeLog.calls, batchedLog.calls);
    }

    for (size_t step = 1; single.changeCount() > 0; ++step) {
        single.undoLast();
        batched.undoLast();
        range.undoLast();
        ASSERT_EQ(capture(batched), capture(single)) << "undo step " << step;
        if (c.skip == 0) {
            ASSERT_EQ(capture(range), capture(single)) << "undo step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteSweepTest,
                         ::testing::Values(SweepCase{"EverySecondLine", 40, 20, 1, 20, 1},
                                           SweepCase{"EveryThirdFromTheSecond", 40, 40, 2, 13, 2},
                                           SweepCase{"ARunInTheMiddle", 30, 12, 5, 10, 0},
                                           SweepCase{"ARunToTheEnd", 30, 30, 21, 10, 0},
                                           SweepCase{"PastTheEnd", 12, 12, 10, 8, 0},
                                           SweepCase{"EveryLine", 25, 25, 1, 25, 0},
                                           SweepCase{"BackwardsFromTheEnd", 30, 15, 30, 12, -1},
                                           SweepCase{"BackwardsSkippingOne", 30, 30, 29, 10, -2}),
                         [](const auto& test) { return std::string(test.param.name); });

// The current line, its neighbours and the counts.
std::string glance(const Document& d) {
    std::string out =
        std::to_string(d.position()) + (d.atEnd() ? " end " : " ") + std::to_string(d.lineCount()) +
        "/" + std::to_string(d.rowCount()) + (d.isOpen() ? " open" : "") + " undo " +
        std::to_string(d.changeCount()) + " counters " + std::to_string(d.overLimitCount()) + " " +
        std::to_string(d.manyRowsCount()) + " second " + std::to_string(d.secondLineCount());
    const size_t p = d.position();
    for (size_t q = p > 1 ? p - 1 : 1; q <= p + 1 && q <= d.rowCount(); ++q)
        out += " | " + toUtf8(d.lineAt(q).start.view()) + " " + toUtf8(d.lineAt(q).text.view());
    return out;
}

// A long walk of mixed edits, the same on three documents: one outside any
// bulk (the line table whole after every step), one inside a single bulk and
// one whose bulks open and close along the way. After every step the three
// must agree on every line, the current line, the undo log and the companions.
TEST(DocumentBulk, AnyWalkOfEditsIsTheSameInsideAndOutsideABulk) {
    Document plain, bulk, nested;
    CallLog plainLog, bulkLog;
    std::vector<Document*> docs = {&plain, &bulk, &nested};
    for (Document* d : docs) {
        d->setLetterLimit(10);
        buildDocument(*d, flaggedLines(30), {.secondLines = 14, .current = 3});
    }
    const ObserverLink plainLogLink = plain.observe(plainLog);
    const ObserverLink bulkLogLink = bulk.observe(bulkLog);
    bulk.beginBulk();

    std::uint32_t seed = 12345;
    auto random = [&](std::uint32_t below) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return below == 0 ? 0 : seed % below;
    };
    static const char16_t* const kTexts[] = {u"x", u"0123456789abc", u"a|b|c", u"||lead", u"ok|ok"};
    std::string step;
    for (int n = 0; n < 4000; ++n) {
        const size_t rows = plain.rowCount();
        // Keep the document between about 10 and 60 lines: deletes grow
        // likelier as it grows.
        const std::uint32_t op = random(rows < 10 ? 11 : rows > 60 ? 14 : 15);
        const size_t pos =
            random(static_cast<std::uint32_t>(rows + 2));  // 0 and one past the end too
        const Text text = Text(kTexts[random(5)]) + number(n);
        const size_t count = random(6);
        const bool toggle = random(8) == 0;
        std::function<void(Document&)> act;
        switch (op) {
            case 0:
            case 1:
                step = "append";
                act = [&](Document& d) {
                    d.append();
                    d.storeText(text);
                };
                break;
            case 2:
            case 3:
                step = "insert";
                act = [&](Document& d) {
                    d.insert();
                    d.storeText(text);
                };
                break;
            case 4:
                step = "append left untouched";
                act = [&](Document& d) { d.append(); };
                break;
            case 5:
                step = "insert with a time, left open";
                act = [&](Document& d) {
                    d.insert();
                    d.write(Field::Start, u"1");
                };
                break;
            case 6:
                step = "store text";
                act = [&](Document& d) { d.storeText(text, {.openFirst = true}); };
                break;
            case 7:
                step = "store text at " + std::to_string(pos);
                act = [&](Document& d) { d.storeTextAt(pos, text); };
                break;
            case 8:
                step = "write times at " + std::to_string(pos);
                act = [&](Document& d) {
                    d.writeAt(pos, {{Field::Start, text}, {Field::End, u"9"}});
                };
                break;
            case 9:
                step = "jump to " + std::to_string(pos);
                act = [&](Document& d) {
                    d.setPosition(pos);
                    d.next();
                    d.prior();
                };
                break;
            case 10:
                step = "undo";
                act = [&](Document& d) { d.undoLast(); };
                break;
            case 11:
            case 12:
                step = "delete";
                act = [&](Document& d) {
                    d.remove();
                    d.next();
                };
                break;
            case 13:
                step = "delete then undo";
                act = [&](Document& d) {
                    d.remove();
                    d.undoLast();
                };
                break;
            default:
                step = "delete " + std::to_string(count) + " from " + std::to_string(pos);
                act = [&](Document& d) { d.removeRange(pos, count); };
                break;
        }
        for (Document* d : docs) act(*d);
        if (toggle) nested.inBulk() ? nested.endBulk() : nested.beginBulk();
        // What the step left where it stands after every step, every line
        // now and then (comparing them all each time makes the sanitizer run slow).
        for (const Document* d : {&bulk, &nested}) {
            ASSERT_EQ(glance(*d), glance(plain)) << "step " << n << ": " << step;
            if (n % 32 == 0) {
                ASSERT_EQ(capture(*d), capture(plain)) << "step " << n << ": " << step;
            }
        }
    }
    bulkLog.calls.clear();
    bulk.endBulk();
    EXPECT_EQ(bulkLog.calls,
              (std::vector<std::string>{"bulk ended", "structure",
                                        "changed " + std::to_string(plainLog.what) + " bulk"}));
    EXPECT_EQ(capture(bulk), capture(plain));
}

// --- undo gives the companions back -------------------------------------------------------

struct CompanionCase {
    const char* name;
    size_t lines;
    size_t second;
    size_t current;
    std::function<void(Document&)> change;
    Reversion expected;
};

void PrintTo(const CompanionCase& c, std::ostream* os) {
    *os << c.name;
}

class UndoCompanionsTest : public ::testing::TestWithParam<CompanionCase> {};

TEST_P(UndoCompanionsTest, UndoGivesBackTheFlagCountersAndTheSecondLineCount) {
    const CompanionCase& c = GetParam();
    Document doc;
    doc.setLetterLimit(10);
    buildDocument(doc, flaggedLines(c.lines), {.secondLines = c.second, .current = c.current});
    ASSERT_GT(doc.overLimitCount(), 0);
    ASSERT_GT(doc.manyRowsCount(), 0);
    ReversionCheck undo(doc);
    c.change(doc);
    const DocumentState changed = capture(doc);
    EXPECT_FALSE(changed.overLimitCount == undo.before().overLimitCount &&
                 changed.manyRowsCount == undo.before().manyRowsCount &&
                 changed.secondLines == undo.before().secondLines)
        << "the case should move a companion";
    EXPECT_TRUE(undo.undoRestores(c.expected));
}

// The table reads best one case to a line or two.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoCompanionsTest,
    ::testing::Values(
        // flaggedLines: line 1 over the limit, 2 three rows, 4 both, 6 over the limit, ...
        CompanionCase{"DeleteAFlaggedLineInsideTheSecondLines", 6, 4, 4,
            [](Document& d) { d.remove(); }, {.steps = 1}},
        CompanionCase{"DeleteTheLastLineOfAFullSecondRange", 6, 6, 6,
            [](Document& d) { d.remove(); }, {.steps = 1, .positionRestored = false}},
        CompanionCase{"DeleteARangeOfFlaggedLines", 9, 7, 1,
            [](Document& d) { d.removeRange(2, 5); }, {.steps = 5, .positionRestored = false}},
        CompanionCase{"DeleteWhileAWrittenFlagIsOpen", 6, 5, 3,
            [](Document& d) {
                d.edit();
                d.write(Field::Words, u"a|b|c|0123456789012");
                d.updateFlags();
                d.remove();
            }, {.steps = 1}},
        CompanionCase{"InsertAFlaggedLineInsideTheSecondLines", 6, 4, 2,
            [](Document& d) { d.insert(); d.storeText(u"0123456789012|b|c"); }, {.steps = 1}},
        CompanionCase{"AppendAfterALineInsideTheSecondLines", 6, 4, 1,
            [](Document& d) { d.append(); d.storeText(u"a|b|c"); },
            {.steps = 1, .positionRestored = false}},
        CompanionCase{"StoreTextsThatChangeFlags", 6, 0, 1,
            [](Document& d) {
                d.storeText(u"plain", {.openFirst = true});
                d.next();
                d.storeText(u"0123456789012", {.openFirst = true});
            }, {.steps = 2, .positionRestored = false}},
        CompanionCase{"StoreTextAtAnotherLine", 6, 0, 1,
            [](Document& d) { d.storeTextAt(4, u"plain"); },
            {.steps = 1, .positionRestored = false}},
        CompanionCase{"DeleteEveryLineInABulk", 8, 8, 1,
            [](Document& d) {
                BulkScope bulk(d);
                while (d.hasCurrent()) d.remove();
            }, {.steps = 8}}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// --- the undo log's size -----------------------------------------------------------------

TEST(DocumentUndo, TheLogDropsItsOldestEntriesPastTheBudget) {
    Document doc;
    buildDocument(doc, {{.text = u"a0"}, {.text = u"b"}}, {.current = 2});
    doc.storeTextAt(1, u"a1");
    const size_t one = doc.undoBytes();
    ASSERT_GT(one, 0u);
    doc.setUndoBudget(3 * one + one / 2);  // room for three such entries
    EXPECT_EQ(doc.changeCount(), 1u);
    for (int i = 2; i <= 9; ++i) doc.storeTextAt(1, u"a" + number(i));
    EXPECT_EQ(doc.changeCount(), 3u);
    EXPECT_LE(doc.undoBytes(), 3 * one + one / 2);

    // The newest three stores come back; what came before them is gone.
    for (int i = 0; i < 5; ++i) doc.undoLast();
    EXPECT_EQ(doc.lineAt(1).text.view(), u"a6");
    EXPECT_EQ(doc.changeCount(), 0u);
    EXPECT_EQ(doc.undoBytes(), 0u);

    // A smaller budget drops at once.
    for (int i = 1; i <= 3; ++i) doc.storeTextAt(1, u"c" + number(i));
    doc.setUndoBudget(one + one / 2);
    EXPECT_EQ(doc.changeCount(), 1u);
    doc.undoLast();
    EXPECT_EQ(doc.lineAt(1).text.view(), u"c2");
}

// --- redo --------------------------------------------------------------------------------

// Each kind of step, undone and redone in any interleaving, ends in the state
// the steps left: texts, times, flags, counters and the second-line count.
TEST(DocumentRedo, AnyInterleavingOfUndoAndRedoEndsWhereTheStepsLeft) {
    Document doc;
    doc.setLetterLimit(10);
    buildDocument(doc, flaggedLines(8), {.secondLines = 5, .current = 3});
    std::vector<DocumentState> states{capture(doc)};
    const std::function<void(Document&)> steps[] = {
        [](Document& d) { d.remove(); },
        [](Document& d) { d.storeTextAt(2, u"0123456789012|b|c"); },
        [](Document& d) { d.storeText2At(4, u"másik", -1); },
        [](Document& d) {
            d.insert();
            d.storeText(u"új|sor|itt");
        },
        [](Document& d) { d.retimeAt(1, u"00:00:01,000", u"00:00:02,000", true); },
        [](Document& d) { d.removeRange(5, 2); },
    };
    for (const auto& step : steps) {
        step(doc);
        states.push_back(capture(doc));
    }
    const size_t total = doc.changeCount();
    // Back to the start, then forward and back in uneven strides.
    const int moves[] = {-9, +2, -1, +4, -3, +7};
    size_t at = total;
    for (int m : moves) {
        for (int k = 0; k < std::abs(m); ++k) m < 0 ? doc.undoLast() : doc.redoLast();
        at = m < 0 ? (at > size_t(-m) ? at - size_t(-m) : 0) : std::min(total, at + size_t(m));
        EXPECT_EQ(doc.changeCount(), at);
        EXPECT_EQ(doc.redoCount(), total - at);
    }
    ASSERT_EQ(at, total);
    DocumentState end = capture(doc);
    end.position = states.back().position;  // redo ends on the line of the last step
    EXPECT_EQ(end, states.back());
}

TEST(DocumentRedo, ANewChangeOrAnOpenWrittenLineLeavesNothingToRedo) {
    struct Case {
        const char* name;
        std::function<void(Document&)> change;
    };
    const Case cases[] = {
        {"store", [](Document& d) { d.storeTextAt(1, u"x"); }},
        {"delete",
         [](Document& d) {
             d.setPosition(2);
             d.remove();
         }},
        {"open written line",
         [](Document& d) {
             d.edit();
             d.write(Field::Words, u"typed");
         }},
        {"empty", [](Document& d) { d.empty(); }},
    };
    for (const Case& c : cases) {
        Document doc;
        buildDocument(doc, {{.text = u"a"}, {.text = u"b"}, {.text = u"c"}}, {.current = 3});
        doc.storeTextAt(1, u"a1");
        doc.storeTextAt(2, u"b1");
        doc.undoLast();
        doc.undoLast();
        ASSERT_EQ(doc.redoCount(), 2u) << c.name;
        c.change(doc);
        doc.redoLast();  // commits an open line: that is the new change
        EXPECT_EQ(doc.redoCount(), 0u) << c.name;
        EXPECT_EQ(doc.redoBytes(), 0u) << c.name;
        if (doc.lineCount() == 3) {
            EXPECT_NE(doc.lineAt(2).text.view(), u"b1") << c.name;
        }
    }
}

// Undoing an insert keeps the line's texts for the redo: the budget holds the
// two logs together, the undone steps furthest back go first, and no undo
// step is lost to them.
TEST(DocumentRedo, TheBudgetHoldsBothLogs) {
    Document doc;
    buildDocument(doc, {{.text = u"a"}}, {.current = 1});
    doc.append();
    doc.storeText(u"egy hosszabb szöveg, hogy a törlés lépése nagyobb legyen");
    const size_t insert = doc.undoBytes();
    doc.undoLast();
    const size_t deleted = doc.redoBytes();
    ASSERT_GT(deleted, insert);
    doc.redoLast();
    for (int i = 0; i < 5; ++i) {
        doc.append();
        doc.storeText(u"egy hosszabb szöveg, hogy a törlés lépése nagyobb legyen");
    }
    const size_t budget = 3 * deleted + insert / 2;
    ASSERT_LE(doc.undoBytes(), budget);
    doc.setUndoBudget(budget);
    for (int i = 0; i < 6; ++i) doc.undoLast();
    EXPECT_LE(doc.undoBytes() + doc.redoBytes(), budget);
    EXPECT_EQ(doc.changeCount(), 0u);
    EXPECT_EQ(doc.redoCount(), 3u);
    for (int i = 0; i < 3; ++i) doc.redoLast();
    EXPECT_EQ(doc.lineCount(), 4u);  // the three nearest inserts came back
    EXPECT_EQ(doc.undoDropped(), 0u);
}

// The modified state follows the steps: each case is a walk of steps on a
// saved three-line document and the state expected after each.
TEST(DocumentModified, FollowsTheStepsBackToTheSavedState) {
    using Step = std::pair<const char*, bool>;  // the step, modified after it
    struct Case {
        const char* name;
        std::vector<Step> walk;
    };
    const Case cases[] = {
        {"undo and redo around the save",
         {{"text", true}, {"undo", false}, {"redo", true}, {"undo", false}}},
        {"saved among the undone steps",
         {{"text", true},
          {"text", true},
          {"undo", true},
          {"save", false},
          {"redo", true},
          {"undo", false},
          {"undo", true}}},
        {"a new change leaves the undone saved state behind",
         {{"text", true}, {"save", false}, {"undo", true}, {"text", true}, {"undo", true}}},
        {"flags and second texts are not in the file",
         {{"flag", false}, {"second", false}, {"undo", false}, {"text", true}, {"undo", false}}},
        {"lines that come and go",
         {{"delete", true}, {"undo", false}, {"insert", true}, {"undo", false}}},
        {"marked modified stays so through undo",
         {{"modify", true}, {"text", true}, {"undo", true}, {"save", false}}},
        {"a command's change mark lasts until the next step",
         {{"changed", true}, {"flag", true}, {"text", true}, {"undo", false}}},
        {"a change mark ends with an undo",
         {{"text", true}, {"changed", true}, {"undo", false}, {"changed", true}, {"save", false}}},
        {"clearing the log keeps the present only",
         {{"text", true}, {"clear", true}, {"save", false}, {"clear", false}}},
        {"a change that leaves no step", {{"unlogged", true}, {"text", true}, {"undo", true}}},
        {"an untouched new line is no change", {{"append", false}, {"first", false}}},
    };
    for (const Case& c : cases) {
        Document doc;
        buildDocument(doc, {{.text = u"a"}, {.text = u"b"}, {.text = u"c"}}, {.current = 1});
        doc.markSaved();
        ASSERT_FALSE(doc.modified()) << c.name;
        int n = 0;
        for (const auto& [step, modified] : c.walk) {
            const std::string_view st = step;
            ++n;
            if (st == "text") doc.storeTextAt(2, u"x" + Text(1, char16_t(u'0' + n)));
            if (st == "flag") doc.writeAt(2, Field::OverLimit, u"t");
            if (st == "second") doc.storeText2At(2, u"második");
            if (st == "delete") doc.removeRange(3, 1);
            if (st == "insert") {
                doc.setPosition(1);
                doc.insert();
                doc.write(Field::Words, u"új");
                doc.commit();
            }
            if (st == "append") doc.append();
            if (st == "first") doc.first();
            if (st == "undo") doc.undoLast();
            if (st == "redo") doc.redoLast();
            if (st == "save") doc.markSaved();
            if (st == "modify") doc.markModified();
            if (st == "changed") doc.markChanged();
            if (st == "clear") doc.clearUndoLog();
            if (st == "unlogged") {
                NoUndoScope unlogged(doc);
                doc.storeTextAt(1, u"unlogged");
            }
            EXPECT_EQ(doc.modified(), modified) << c.name << ", step " << n << " (" << st << ")";
        }
    }
}

// Past the budget the oldest steps go: the saved state before them is out of
// reach, however far back the undo goes.
TEST(DocumentModified, AStepPushedOutOfTheLogKeepsTheDocumentModified) {
    Document doc;
    buildDocument(doc, {{.text = u"a"}}, {.current = 1});
    doc.markSaved();
    doc.storeTextAt(1, u"b");
    doc.setUndoBudget(doc.undoBytes());
    doc.storeTextAt(1, u"c");
    ASSERT_EQ(doc.undoDropped(), 1u);
    while (doc.changeCount() > 0) doc.undoLast();
    EXPECT_EQ(doc.lineAt(1).text.view(), u"b");
    EXPECT_TRUE(doc.modified());
}

// A watch counts the steps the budget pushes out while a command runs, and
// words them for the command's notice.
TEST(DocumentUndo, AWatchCountsTheStepsPushedOut) {
    Document doc;
    buildDocument(doc, {{.text = u"a0"}, {.text = u"b"}}, {.current = 2});
    doc.storeTextAt(1, u"a1");
    const size_t one = doc.undoBytes();
    doc.setUndoBudget(3 * one + one / 2);
    const UndoLossWatch watch(doc);
    EXPECT_EQ(watch.note(), u"");
    for (int i = 2; i <= 9; ++i) doc.storeTextAt(1, u"a" + number(i));
    EXPECT_EQ(doc.changeCount(), 3u);
    EXPECT_EQ(watch.lost(), 6u);
    EXPECT_EQ(watch.note(), u"\nA legrégebbi 6 lépés már nem vonható vissza.");
    // Steps pushed out before the watch began are not its command's.
    const UndoLossWatch later(doc);
    doc.storeTextAt(1, u"a10");
    EXPECT_EQ(later.lost(), 1u);
}

// Storing or committing the values a line already has is no step: undo would
// show nothing for it. The flag recount leaves steps only where a flag moved.
struct NoChangeCase {
    const char* name;
    void (*step)(Document&);
    size_t steps;  ///< what the step leaves: 0 for a step that changes nothing
};

void PrintTo(const NoChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class NoChangeTest : public ::testing::TestWithParam<NoChangeCase> {};

TEST_P(NoChangeTest, LeavesAStepOnlyForAChange) {
    const NoChangeCase& c = GetParam();
    Document doc;
    doc.setLetterLimit(10);
    buildDocument(doc, flaggedLines(5), {.current = 2});
    ReversionCheck check(doc);
    c.step(doc);
    if (c.steps == 0)
        EXPECT_TRUE(check.unchanged());
    else
        EXPECT_TRUE(check.undoRestores({.steps = c.steps, .positionRestored = false}));
}

// Line 2 holds "a|b|c 2" (manyRows), line 1 "01234567890 1" (overLimit).
INSTANTIATE_TEST_SUITE_P(
    Cases, NoChangeTest,
    ::testing::Values(NoChangeCase{"CommitOfTheSameText",
                                   [](Document& d) {
                                       d.edit();
                                       d.write(Field::Words, Text(d.read(Field::Words)));
                                       d.commit();
                                   },
                                   0},
                      NoChangeCase{"CommitOfTheSameFlag",
                                   [](Document& d) {
                                       d.edit();
                                       d.write(Field::ManyRows, u"t");
                                       d.commit();
                                   },
                                   0},
                      NoChangeCase{"StoreOfTheSameText",
                                   [](Document& d) {
                                       d.storeText(Text(d.read(Field::Words)), {.openFirst = true});
                                   },
                                   0},
                      NoChangeCase{"StoreOfTheSameTextCut",
                                   [](Document& d) {
                                       d.storeTextAt(3, Text(220, u'x'));
                                       d.storeTextAt(3, Text(221, u'x'));
                                   },
                                   1},
                      NoChangeCase{"WriteAtTheSameValues",
                                   [](Document& d) {
                                       d.writeAt(2, {{Field::Start, u"20"}, {Field::End, u"25"}});
                                   },
                                   0},
                      NoChangeCase{"StoreAtTheSameTexts",
                                   [](Document& d) {
                                       d.storeTextAt(1, Text(d.readAt(1, Field::Words)));
                                       d.storeText2At(1, Text(d.readAt(1, Field::SecondWords)));
                                   },
                                   0},
                      NoChangeCase{"RecountOfRightFlags", [](Document& d) { d.recountFlags(); }, 0},
                      // At 13 letters lines 1 and 4 (rows of 13) lose their overLimit; the
                      // manyRows flags of lines 2 and 4 stay, and leave no step.
                      NoChangeCase{"RecountAfterALimitChange",
                                   [](Document& d) {
                                       d.setLetterLimit(13);
                                       d.recountFlags();
                                   },
                                   2}),
    [](const auto& test) { return std::string(test.param.name); });

// An edit keeps only the fields it changed, a delete the whole line.
TEST(DocumentUndo, AnEntryKeepsWhatItsStepNeeds) {
    const Text longText(200, u'x');
    Document doc;
    const LineSpec line{u"00:00:01,000", u"00:00:02,000", longText, longText};
    buildDocument(doc, {line, line}, {.current = 2});

    doc.writeAt(1, Field::Start, u"00:00:03,000");
    const size_t timeEdit = doc.undoBytes();
    doc.writeAt(1, Field::Words, u"short");
    const size_t textEdit = doc.undoBytes() - timeEdit;
    doc.remove();
    const size_t deleted = doc.undoBytes() - timeEdit - textEdit;

    EXPECT_LT(timeEdit, 100u) << "a time edit keeps no text";
    EXPECT_GE(textEdit, 400u) << "a text edit keeps the old text";
    EXPECT_LT(textEdit, 600u) << "but not the second text";
    EXPECT_GE(deleted, 2 * 400u) << "a delete keeps both texts";

    doc.undoLast();
    doc.undoLast();
    doc.undoLast();
    for (size_t pos : {1u, 2u}) {
        EXPECT_EQ(doc.lineAt(pos).start.view(), u"00:00:01,000");
        EXPECT_EQ(doc.lineAt(pos).end.view(), u"00:00:02,000");
        EXPECT_EQ(doc.lineAt(pos).text.view(), longText);
        EXPECT_EQ(doc.lineAt(pos).secondText.view(), longText);
    }
}

// --- indexed edits -------------------------------------------------------------------

TEST(DocumentIndexed, WritesALineWithoutMovingTheCurrentOne) {
    Document doc;
    buildDocument(doc, {{u"1", u"2", u"a"}, {u"3", u"4", u"b"}, {u"5", u"6", u"c"}},
                  {.current = 1});
    doc.writeAt(3, {{Field::Start, u"50"}, {Field::End, u"60"}});
    EXPECT_EQ(doc.position(), 1u);
    EXPECT_EQ(doc.readAt(3, Field::Start), u"50");
    EXPECT_EQ(doc.readAt(3, Field::End), u"60");
    EXPECT_EQ(doc.changeCount(), 1u) << "one line, one step";

    // Nothing happens outside the lines.
    doc.writeAt(0, Field::Start, u"x");
    doc.writeAt(4, Field::Start, u"x");
    doc.storeTextAt(4, u"x");
    EXPECT_EQ(doc.changeCount(), 1u);

    // Undo makes the line current, as for any other step.
    doc.undoLast();
    EXPECT_EQ(doc.position(), 3u);
    EXPECT_EQ(doc.readAt(3, Field::Start), u"5");
    EXPECT_EQ(doc.readAt(3, Field::End), u"6");
}

TEST(DocumentIndexed, AnOpenLineIsCommittedFirst) {
    Document doc;
    buildDocument(doc, {{.text = u"a"}, {.text = u"b"}}, {.current = 1});
    doc.edit();
    doc.write(Field::Words, u"typed");
    doc.storeTextAt(2, u"B");
    EXPECT_FALSE(doc.isOpen());
    EXPECT_EQ(doc.changeCount(), 2u);
    EXPECT_EQ(doc.readAt(1, Field::Words), u"typed");
}

struct StoreAtCase {
    const char16_t* text;
    bool second;  // the second-text store
    bool removeBreaks;
};

class StoreTextAtTest : public ::testing::TestWithParam<StoreAtCase> {};

// The indexed stores leave what the stores on the current line leave: text,
// flags, counters and undo steps; only the current line stays where it was.
TEST_P(StoreTextAtTest, AsTheStoreOnTheCurrentLine) {
    const StoreAtCase& c = GetParam();
    Document indexed, cursor;
    for (Document* d : {&indexed, &cursor}) {
        d->setLetterLimit(10);
        d->setRemoveLeadingBreaks(c.removeBreaks);
        buildDocument(*d, flaggedLines(5), {.current = 1});
    }
    for (size_t pos : {2u, 4u, 5u}) {
        c.second ? indexed.storeText2At(pos, c.text) : indexed.storeTextAt(pos, c.text);
        cursor.setPosition(pos);
        c.second ? cursor.storeText2(c.text, {.openFirst = true})
                 : cursor.storeText(c.text, {.openFirst = true});
    }
    EXPECT_EQ(indexed.position(), 1u);
    DocumentState expected = capture(cursor);
    expected.position = 1;
    EXPECT_EQ(capture(indexed), expected);
    while (cursor.changeCount() > 0) {
        cursor.undoLast();
        indexed.undoLast();
        EXPECT_EQ(capture(indexed), capture(cursor));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreTextAtTest,
                         ::testing::Values(StoreAtCase{u"plain", false, false},
                                           StoreAtCase{u"0123456789012|b|c", false, false},
                                           StoreAtCase{u"||a|b|c", false, true},
                                           StoreAtCase{u"||a|b|c", false, false},
                                           StoreAtCase{u"a|b|c|d|e", true, false}));

// --- scopes ----------------------------------------------------------------------------

class ProgressLog : public Progress {
  public:
    void progressShow() override { calls.push_back("show"); }
    void progressSet(int v) override { calls.push_back("set " + std::to_string(v)); }
    void progressHide() override { calls.push_back("hide"); }
    std::vector<std::string> calls;
};

// A command that throws half-way must leave neither the grid frozen nor the
// flags set; the lines it changed are whole again.
TEST(DocumentScopes, AThrowingCommandLeavesNothingSet) {
    Document doc;
    buildDocument(doc, {{.text = u"a"}, {.text = u"b"}, {.text = u"c"}}, {.current = 1});
    CallLog log;
    ProgressLog progress;
    const ObserverLink logLink = doc.observe(log);
    doc.setProgress(&progress);
    EXPECT_THROW(
        {
            SweepScope sweep(doc);
            NoUndoScope unlogged(doc);
            BulkScope inner(doc);
            doc.remove();
            EXPECT_TRUE(doc.quiet());
            EXPECT_FALSE(doc.undoRecording());
            throw std::runtime_error("half-way");
        },
        std::runtime_error);
    EXPECT_FALSE(doc.inBulk());
    EXPECT_FALSE(doc.quiet());
    EXPECT_TRUE(doc.undoRecording());
    EXPECT_EQ(doc.changeCount(), 0u);
    // The bulk ended while still quiet: no refresh, but the grid learns of the lines.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"bulk began", "bulk ended", "structure"}));
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"show", "set 0", "set 0", "hide"}));
    EXPECT_EQ(doc.rowCount(), 2u);
    EXPECT_EQ(doc.lineAt(1).text.view(), u"b");
    EXPECT_EQ(doc.lineAt(2).text.view(), u"c");
}

struct QuietCase {
    bool before;
    QuietAfter after;
    bool expected;
};

class QuietScopeTest : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietScopeTest, OnInsideAndAsAskedAfterEvenWhenThrown) {
    const QuietCase& c = GetParam();
    for (bool thrown : {false, true}) {
        Document doc;
        doc.setQuiet(c.before);
        try {
            QuietScope quiet(doc, c.after);
            EXPECT_TRUE(doc.quiet());
            doc.setQuiet(false);  // a store with "clear quiet" inside the scope
            if (thrown) throw std::runtime_error("half-way");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(doc.quiet(), c.expected) << (thrown ? "thrown" : "returned");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuietScopeTest,
                         ::testing::Values(QuietCase{false, QuietAfter::Off, false},
                                           QuietCase{true, QuietAfter::Off, false},
                                           QuietCase{false, QuietAfter::AsBefore, false},
                                           QuietCase{true, QuietAfter::AsBefore, true}));

}  // namespace
}  // namespace melox
