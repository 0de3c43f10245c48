#include "cleanup/halving.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cleanup/sweep.h"
#include "edit/edit_support.h"
#include "rule_table.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::Editor;
using testing_support::L;
using testing_support::ReversionCheck;

using testing_support::add;
using testing_support::entry;
using testing_support::List;
using testing_support::report;
using testing_support::RowCase;

Text rep(char16_t c, size_t n) {
    return Text(n, c);
}

class RowLayoutTest : public ::testing::TestWithParam<RowCase> {};

// One line through the command: its text, the exact change list, the report,
// and undo of every step it logged.
TEST_P(RowLayoutTest, ChangesTheLineAndListsIt) {
    testing_support::checkRowCase(GetParam());
}

// A case of "F", whose entries end with "Mire  : ".
RowCase halved(const char* name, Text before, Text after) {
    RowCase c{name, cleanup::halveRows, std::move(before), std::move(after)};
    c.mire = cleanup::kMireHalving;
    return c;
}

// Texts of exact lengths: `a` characters, a space, `b` characters.
Text twoWords(size_t a, size_t b) {
    return rep(u'a', a) + u" " + rep(u'b', b);
}

INSTANTIATE_TEST_SUITE_P(
    Halving, RowLayoutTest,
    ::testing::Values(
        // 40 characters, the 20th a space: rows of 19 and 20.
        halved("SpaceInTheMiddle", twoWords(19, 20), rep(u'a', 19) + u"|" + rep(u'b', 20)),
        halved("ThirtySevenIsTooShort", twoWords(18, 18), twoWords(18, 18)),
        halved("ThirtyEightIsHalved", twoWords(18, 19), rep(u'a', 18) + u"|" + rep(u'b', 19)),
        halved("SeventyThreeIsTooLong", twoWords(36, 36), twoWords(36, 36)),
        halved("SeventyTwoIsHalved", twoWords(35, 36), rep(u'a', 35) + u"|" + rep(u'b', 36)),
        halved("TwoRowsAreLeftAlone", u"Ez egy elég hosszú első sor már|és",
               u"Ez egy elég hosszú első sor már|és"),
        // 72 characters: the cursors reach 33 and 39 and no further.
        halved("NoSpaceFrom33To39", rep(u'a', 31) + u" " + rep(u'b', 7) + u" " + rep(u'c', 32),
               rep(u'a', 31) + u" " + rep(u'b', 7) + u" " + rep(u'c', 32)),
        halved("LowerCursorAt33", twoWords(32, 39), rep(u'a', 32) + u"|" + rep(u'b', 39)),
        halved("UpperCursorAt39", twoWords(38, 33), rep(u'a', 38) + u"|" + rep(u'b', 33)),
        // Spaces at 19 and 21 of 41: the lower one is tried first.
        halved("LowerFirst", rep(u'a', 18) + u" b " + rep(u'c', 20),
               rep(u'a', 18) + u"|b " + rep(u'c', 20)),
        // One word of 38: the cursors run past both ends and find nothing.
        halved("OneWord", rep(u'x', 38), rep(u'x', 38)),
        // With 38 characters the lower cursor reaches the first one.
        halved("SpaceAtTheStart", u" " + rep(u'x', 37), u"|" + rep(u'x', 37)),
        halved("Empty", u"", u"")),
    [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Joining, RowLayoutTest,
    ::testing::Values(
        RowCase{"TwoRows", cleanup::joinRows, u"Gyere|ide!", u"Gyere ide!"},
        RowCase{"QuestionBeforeTheBreak", cleanup::joinRows, u"Hol vagy?|Itt vagyok.",
                u"Hol vagy?|Itt vagyok."},
        RowCase{"FullStopBeforeTheBreak", cleanup::joinRows, u"Jó.|Menjünk", u"Jó.|Menjünk"},
        RowCase{"ExclamationBeforeTheBreak", cleanup::joinRows, u"Jó!|Menjünk", u"Jó!|Menjünk"},
        RowCase{"SentenceEndAfterTheBreak", cleanup::joinRows, u"Na|menjünk már. Jó? Igen!",
                u"Na menjünk már. Jó? Igen!"},
        RowCase{"DialogueDash", cleanup::joinRows, u"- Gyere!|- Megyek.", u"- Gyere!|- Megyek."},
        RowCase{"AnyDash", cleanup::joinRows, u"jó-jó|rendben", u"jó-jó|rendben"},
        RowCase{"ThreeRows",
                cleanup::joinRows,
                u"Igen|Nem|Talán",
                u"Igen Nem Talán",
                {u"Igen Nem|Talán"}},
        // Three rows give up every break, sentence ends or not.
        RowCase{"ThreeRowsWithSentences",
                cleanup::joinRows,
                u"Igen.|Nem?|Talán",
                u"Igen. Nem? Talán",
                {u"Igen. Nem?|Talán"}},
        RowCase{"EmptySecondRow", cleanup::joinRows, u"a||b", u"a  b", {u"a |b"}},
        // An empty third row is two rows: only the first break goes.
        RowCase{"EmptyThirdRow", cleanup::joinRows, u"a|b|", u"a b|"},
        RowCase{"Credits", cleanup::joinRows, u"Felirat: X|Fordította: Y",
                u"Felirat: X|Fordította: Y"},
        RowCase{"TranslatedBy", cleanup::joinRows, u"Szöveg|fordította X", u"Szöveg|fordította X"},
        RowCase{"ThirtyFive", cleanup::joinRows, rep(u'a', 17) + u"|" + rep(u'b', 17),
                rep(u'a', 17) + u" " + rep(u'b', 17)},
        RowCase{"ThirtySix", cleanup::joinRows, rep(u'a', 17) + u"|" + rep(u'b', 18),
                rep(u'a', 17) + u"|" + rep(u'b', 18)},
        RowCase{"OneRow", cleanup::joinRows, u"Gyere ide", u"Gyere ide"},
        RowCase{"Empty", cleanup::joinRows, u"", u""}),
    [](const auto& test) { return std::string(test.param.name); });

// Over a document: each line once, the counter counting the breaks made or
// taken, the entries numbered by line, the current line kept, the flags
// following the new rows.
TEST(Halving, SweepsTheWholeDocument) {
    const Text long1 = twoWords(19, 20);
    const Text long2 = twoWords(25, 25);
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", long1},
              {u"00:00:03,000", u"00:00:04,000", u"rövid"},
              {u"00:00:05,000", u"00:00:06,000", long2}},
             2);
    ASSERT_EQ(e.s.doc.overLimitCount(), 2);
    ReversionCheck undo(e.s.doc);
    cleanup::halveRows(e.s);
    EXPECT_EQ(e.texts(), (std::vector<Text>{rep(u'a', 19) + u"|" + rep(u'b', 20), u"rövid",
                                            rep(u'a', 25) + u"|" + rep(u'b', 25)}));
    List list = entry(1, long1, e.texts()[0], cleanup::kMireHalving);
    add(list, entry(3, long2, e.texts()[2], cleanup::kMireHalving));
    EXPECT_EQ(e.s.readErrors, list);
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{report(2)}));
    EXPECT_EQ(e.s.doc.position(), 2u);
    EXPECT_EQ(e.s.doc.overLimitCount(), 0);
    EXPECT_FALSE(e.s.doc.quiet());
    EXPECT_TRUE(undo.undoRestores({.steps = 2, .positionRestored = false}));

    // Nothing left to do: the list is emptied all the same.
    Editor none(u"Time", {{u"00:00:01,000", u"00:00:02,000", u"rövid"}});
    none.s.readErrors = {u"x"};
    cleanup::joinRows(none.s);
    EXPECT_TRUE(none.s.readErrors.empty());
    EXPECT_EQ(none.ui.notices, (std::vector<Text>{report(0)}));
    EXPECT_FALSE(none.s.doc.modified());

    Editor empty(u"Time");
    cleanup::halveRows(empty.s);
    cleanup::joinRows(empty.s);
    EXPECT_EQ(empty.ui.notices, (std::vector<Text>{report(0), report(0)}));
    EXPECT_EQ(empty.s.doc.lineCount(), 0u);
}

TEST(Joining, ThreeRowsCountEachBreakAndClearTheThirdRowFlag) {
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", u"Igen|Nem|Talán"},
              {u"00:00:03,000", u"00:00:04,000", u"Gyere|ide"}},
             1);
    ASSERT_EQ(e.s.doc.manyRowsCount(), 1);
    ReversionCheck undo(e.s.doc);
    cleanup::joinRows(e.s);
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"Igen Nem Talán", u"Gyere ide"}));
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{report(3)}));
    EXPECT_EQ(e.s.readErrors.size(), 12u);
    EXPECT_EQ(e.s.readErrors[9], u"Melyik sorban volt: 2");
    EXPECT_EQ(e.s.doc.manyRowsCount(), 0);
    EXPECT_TRUE(undo.undoRestores({.steps = 3}));
}

}  // namespace
}  // namespace melox
