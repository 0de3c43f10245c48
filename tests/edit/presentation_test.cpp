// The grid's colour decision and the letter counters as tables.
#include "edit/presentation.h"

#include <gtest/gtest.h>

namespace melox {
namespace {

struct PaintCase {
    const char* name;
    Text start, end, text;
    PaintOptions options;
    RowPaint paint;
};

TEST(RowPaint, EachMarkByItsCondition) {
    // 37 and 38 stand on either side of the default limit: a row of 38 is red, one of 37 is not.
    const Text long37(37, u'x'), long38(38, u'x');
    const PaintOptions both{.longRows = true, .moreRows = true};
    // Silver marks a time line shorter than half a second: 400 ms is, 500 ms is not, and a
    // negative length or two empty values count as short. Green for a filled third row beats red
    // for a long row, and red beats silver; quiet drops the red and keeps the silver. Tags are
    // measured as text, so an opening italic tag and 35 letters make 38.
    const PaintCase cases[] = {
        {"short line", u"00:00:01,000", u"00:00:01,400", u"a", {}, RowPaint::Silver},
        {"half a second", u"00:00:01,000", u"00:00:01,500", u"a", {}, RowPaint::None},
        {"end before start", u"00:00:02,000", u"00:00:01,000", u"a", {}, RowPaint::Silver},
        {"empty values count as 0", u"", u"", u"a", {}, RowPaint::Silver},
        {"frame document: no silver", u"10", u"11", u"a", {.time = false}, RowPaint::None},
        {"37 letters", u"00:00:01,000", u"00:00:03,000", long37, both, RowPaint::None},
        {"38 letters", u"00:00:01,000", u"00:00:03,000", long38, both, RowPaint::Red},
        {"tags count", u"00:00:01,000", u"00:00:03,000", u"<i>" + Text(35, u'x'), both,
         RowPaint::Red},
        {"long row unchecked",
         u"00:00:01,000",
         u"00:00:03,000",
         long38,
         {.moreRows = true},
         RowPaint::None},
        {"limit from the spin box",
         u"00:00:01,000",
         u"00:00:03,000",
         long38,
         {.longRows = true, .limit = 40},
         RowPaint::None},
        {"sixth row is not measured",
         u"00:00:01,000",
         u"00:00:03,000",
         u"a|b|c|d|e|" + long38,
         {.longRows = true},
         RowPaint::None},
        {"three rows", u"00:00:01,000", u"00:00:03,000", u"a|b|c", both, RowPaint::Green},
        {"green over red", u"00:00:01,000", u"00:00:03,000", long38 + u"|b|c", both,
         RowPaint::Green},
        {"empty third row", u"00:00:01,000", u"00:00:03,000", u"a|b|", both, RowPaint::None},
        {"red over silver", u"00:00:01,000", u"00:00:01,100", long38, both, RowPaint::Red},
        {"quiet: silver only",
         u"00:00:01,000",
         u"00:00:01,100",
         long38,
         {.longRows = true, .quiet = true},
         RowPaint::Silver},
        {"frame document keeps a box left checked",
         u"1",
         u"2",
         u"a|b|c",
         {.time = false, .moreRows = true},
         RowPaint::Green},
    };
    // The name goes into the message because one test runs every row.
    for (const PaintCase& c : cases)
        EXPECT_EQ(rowPaint(c.start, c.end, c.text, c.options), c.paint) << c.name;
}

TEST(LetterCounter, RowsJoinedAndTheTotal) {
    // Each row is counted and the break is not: 4 for Szia and 10 for Hogy vagy? make 14. Spaces
    // and tags count, and an empty row after a break still adds its 0.
    const std::pair<Text, Text> cases[] = {
        {u"Szia|Hogy vagy?", u"4+10=14 betű"},
        {u"Szia", u"4 betű"},
        {u"abc|", u"3+0=3 betű"},
        {u"|", u"0+0=0 betű"},
        {u"<i>a</i>|b c", u"8+3=11 betű"},
    };
    for (const auto& [text, label] : cases) EXPECT_EQ(letterCounter(text, true), label);
    // An empty text has two labels: with the flag set it is written as a sum, without it as a bare
    // count.
    EXPECT_EQ(letterCounter(u"", true), u"0=0 betű");
    EXPECT_EQ(letterCounter(u"", false), u"0 betű");
}

}  // namespace
}  // namespace melox
