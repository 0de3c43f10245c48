#include "core/document.h"

#include <gtest/gtest.h>

namespace melox {
namespace {

// Appends committed lines with the given texts through the line text store.
void fill(Document& doc, std::initializer_list<TextView> texts) {
    for (TextView t : texts) {
        doc.append();
        doc.storeText(t);
    }
}

struct FlagCase {
    const char16_t* text;
    bool betu38;
    bool sor3;
};

class FlagTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagTest, StoreSetsFlagsFromRowLengths) {
    Document doc;
    doc.setLetterLimit(10);
    fill(doc, {GetParam().text});
    EXPECT_EQ(doc.read(Field::Betu38), GetParam().betu38 ? u"t" : u"");
    EXPECT_EQ(doc.read(Field::Sor3), GetParam().sor3 ? u"t" : u"");
    EXPECT_EQ(doc.betu38Count(), GetParam().betu38 ? 1 : 0);
    EXPECT_EQ(doc.sor3Count(), GetParam().sor3 ? 1 : 0);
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
    fill(doc, {text});
    EXPECT_EQ(doc.read(Field::Szoveg).size(), 220u);
    EXPECT_EQ(doc.read(Field::Betu38), u"t");

    // A third row that only existed beyond the cut does not count.
    Text cut(215, u'a');
    cut += u"|b|c|d";
    doc.setLetterLimit(99);
    fill(doc, {cut});
    EXPECT_EQ(doc.read(Field::Szoveg), cut.substr(0, 220));
    EXPECT_EQ(doc.read(Field::Sor3), u"t");  // "|b|c" survives the cut: rows 2 and 3
}

TEST(Document, FlagCountersOnlyMoveOnChange) {
    Document doc;
    doc.setLetterLimit(10);
    fill(doc, {u"01234567890"});
    EXPECT_EQ(doc.betu38Count(), 1);
    doc.storeText(u"01234567890x", {.openFirst = true});  // still flagged
    EXPECT_EQ(doc.betu38Count(), 1);
    doc.storeText(u"short", {.openFirst = true});
    EXPECT_EQ(doc.betu38Count(), 0);
    EXPECT_EQ(doc.read(Field::Betu38), u"");
}

TEST(Document, RecountAfterLimitChangeMatchesFlaggingFromScratch) {
    const std::initializer_list<TextView> texts = {u"0123456789012", u"a|b|c", u"short",
                                                   u"012345678901234|x|y", u"0123456789"};
    Document doc;
    doc.setLetterLimit(20);
    fill(doc, texts);
    doc.setPosition(3);
    doc.setLetterLimit(10);
    doc.recountFlags();

    Document fresh;
    fresh.setLetterLimit(10);
    fill(fresh, texts);
    EXPECT_EQ(doc.betu38Count(), fresh.betu38Count());
    EXPECT_EQ(doc.sor3Count(), fresh.sor3Count());
    for (size_t pos = 1; pos <= doc.lineCount(); ++pos) {
        EXPECT_EQ(doc.lineAt(pos).betu38, fresh.lineAt(pos).betu38) << pos;
        EXPECT_EQ(doc.lineAt(pos).sor3, fresh.lineAt(pos).sor3) << pos;
    }
    EXPECT_EQ(doc.position(), 3u);
    EXPECT_FALSE(doc.quiet());
}

TEST(Document, UntouchedNewLineIsDroppedByTheNextAppend) {
    Document doc;
    fill(doc, {u"a"});
    doc.append();
    doc.append();
    doc.write(Field::Szoveg, u"b");
    doc.commit();
    EXPECT_EQ(doc.lineCount(), 2u);
    EXPECT_EQ(doc.lineAt(2).szoveg.view(), u"b");
}

TEST(Document, PendingLineIsNotCountedAndMovesCommitIt) {
    Document doc;
    fill(doc, {u"a", u"b"});
    doc.append();
    doc.write(Field::Kezdes, u"00:00:01,000");
    EXPECT_EQ(doc.lineCount(), 2u);
    doc.first();  // implicit commit of a written line
    EXPECT_EQ(doc.lineCount(), 3u);
    EXPECT_EQ(doc.lineAt(3).kezdes.view(), u"00:00:01,000");
}

TEST(Document, MovesAndAtEnd) {
    Document doc;
    EXPECT_TRUE(doc.atEnd());
    fill(doc, {u"a", u"b"});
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
    fill(doc, {u"a", u"c"});
    doc.setPosition(2);
    doc.insert();
    doc.storeText(u"b");
    EXPECT_EQ(doc.position(), 2u);
    EXPECT_EQ(doc.lineAt(1).szoveg.view(), u"a");
    EXPECT_EQ(doc.lineAt(2).szoveg.view(), u"b");
    EXPECT_EQ(doc.lineAt(3).szoveg.view(), u"c");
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
    for (size_t i = 0; i < c.lines; ++i) fill(doc, {u"x"});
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
    fill(doc, {GetParam().in});
    EXPECT_EQ(doc.read(Field::Szoveg), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeadingBreakTest,
                         ::testing::Values(StoreCase{u"||Text", u"Text"},
                                           StoreCase{u"|||Text", u"|Text"}, StoreCase{u"|", u""},
                                           StoreCase{u"a|b", u"a|b"}));

TEST(Document, LeadingBreaksStayWhenTheOptionIsOff) {
    Document doc;
    fill(doc, {u"||Text"});
    EXPECT_EQ(doc.read(Field::Szoveg), u"||Text");
}

TEST(Document, SecondTextStoreKeepsFlagsOnTheFirstText) {
    Document doc;
    doc.setLetterLimit(10);
    fill(doc, {u"short"});
    doc.storeText2(u"a|b|c|01234567890", {.openFirst = true});
    EXPECT_EQ(doc.read(Field::Szoveg2), u"a|b|c|01234567890");
    EXPECT_EQ(doc.read(Field::Sor3), u"");
    EXPECT_EQ(doc.read(Field::Betu38), u"");
}

// Each undoable change, then undo: the document is exactly as before.
TEST(Document, UndoRevertsEachKindOfChange) {
    Document doc;
    fill(doc, {u"a", u"b", u"c"});
    auto texts = [&] {
        Text all;
        for (size_t p = 1; p <= doc.lineCount(); ++p) {
            all += doc.lineAt(p).szoveg.view();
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
    fill(doc, {u"a", u"b", u"c"});
    doc.setPosition(2);
    doc.remove();
    EXPECT_EQ(doc.read(Field::Szoveg), u"c");
    doc.remove();
    EXPECT_EQ(doc.read(Field::Szoveg), u"a");
    doc.remove();
    EXPECT_EQ(doc.lineCount(), 0u);
    EXPECT_FALSE(doc.hasCurrent());
    doc.remove();  // nothing left: no crash
    EXPECT_EQ(doc.changeCount(), 6u);
}

TEST(Document, EmptyForgetsTheUndoLog) {
    Document doc;
    fill(doc, {u"a"});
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
    doc.setObserver(&obs);
    doc.beginBulk();
    doc.beginBulk();
    fill(doc, {u"a", u"b"});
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
    doc.setObserver(&obs);
    doc.setQuiet(true);
    fill(doc, {u"a"});
    EXPECT_EQ(obs.changes, 0);
    EXPECT_GT(obs.structure, 0);
    doc.setQuiet(false);
    doc.storeText(u"b", {.openFirst = true});
    EXPECT_GT(obs.changes, 0);
}

TEST(Document, FieldsAreFoundByNameWithoutRegardToCase) {
    EXPECT_EQ(fieldByName(u"KEZDES"), Field::Kezdes);
    EXPECT_EQ(fieldByName(u"Befejezes"), Field::Befejezes);
    EXPECT_EQ(fieldByName(u"szoveg2"), Field::Szoveg2);
    EXPECT_EQ(fieldByName(u"BETU38"), Field::Betu38);
    EXPECT_EQ(fieldByName(u"Sorszam"), std::nullopt);
}

TEST(Document, TimeFieldsAreCutAtTwelve) {
    Document doc;
    doc.append();
    doc.write(Field::Kezdes, u"1234567890123456");
    EXPECT_EQ(doc.read(Field::Kezdes), u"123456789012");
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
    doc.storeText(doc.read(Field::Szoveg).substr(2), {.openFirst = true});
    EXPECT_EQ(doc.read(Field::Szoveg), u"Hello world");
    doc.storeText(doc.read(Field::Szoveg).substr(6), {.openFirst = true});
    EXPECT_EQ(doc.read(Field::Szoveg), u"world");
    doc.undoLast();
    EXPECT_EQ(doc.read(Field::Szoveg), u"Hello world");
}

}  // namespace
}  // namespace melox

namespace melox {
namespace {

Text allTexts(const Document& doc) {
    Text all;
    for (size_t p = 1; p <= doc.rowCount(); ++p) {
        all += doc.lineAt(p).szoveg.view();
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
        fill(*d, {u"a", u"b", u"c", u"d", u"e"});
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
    [](const auto& info) { return std::string(info.param.name); });

TEST(Document, RemoveRangeBeyondTheEndDeletesNothing) {
    Document doc;
    fill(doc, {u"a", u"b"});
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
    fill(doc, {u"a", u"b", u"c"});
    doc.clearUndoLog();
    doc.setPosition(3);
    doc.storeText(u"C", {.openFirst = true});
    doc.edit();
    doc.write(Field::Szoveg, u"written");  // open, not yet committed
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
    fill(doc, {u"a", u"b", u"c", u"d"});
    CountingObserver obs;
    doc.setObserver(&obs);
    doc.removeRange(1, 3);
    EXPECT_EQ(obs.structure, 1);
    EXPECT_EQ(obs.changes, 2);  // the move to the first line and the delete
}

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
        {Field::Szoveg, Text(219, u'a') + smile, Text(219, u'a')},
        {Field::Szoveg, Text(218, u'a') + smile + u"b", Text(218, u'a') + smile},
        {Field::Szoveg2, Text(219, u'a') + smile + smile, Text(219, u'a')},
        {Field::Kezdes, u"00:00:01,00" + smile, u"00:00:01,00"},
        {Field::Befejezes, u"0000000000" + smile + u"9", u"0000000000" + smile},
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
