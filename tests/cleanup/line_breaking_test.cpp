#include "cleanup/line_breaking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/document.h"
#include "core/encoding.h"
#include "edit/edit_support.h"
#include "rule_table.h"
#include "support/reversion.h"

namespace melox {
namespace {

using cleanup::BreakCounts;
using testing_support::Editor;
using testing_support::L;
using testing_support::List;
using testing_support::Reversion;
using testing_support::ReversionCheck;
using testing_support::Times;

Text rep(char16_t c, size_t n) {
    return Text(n, c);
}

std::string shown(const Text& t) {
    return toUtf8(t);
}

// --- the text operations ------------------------------------------------------------

struct BreakCase {
    const char* name;
    int limit;
    Text before;
    Text after;  ///< the same as `before`: no break
};

void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class MiddleSpaceBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(MiddleSpaceBreakTest, BreaksAtTheSpaceNearestTheMiddle) {
    const BreakCase& c = GetParam();
    Text t = c.before;
    EXPECT_EQ(cleanup::middleSpaceBreak(t, c.limit), c.after != c.before);
    EXPECT_EQ(shown(t), shown(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    LineBreaking, MiddleSpaceBreakTest,
    ::testing::Values(
        // With L = 10 rows of 11 to 18 characters are broken.
        BreakCase{"SpaceInTheMiddle", 10, u"aaaaa bbbbbb", u"aaaaa|bbbbbb"},
        BreakCase{"TheLimitItselfFits", 10, u"aaaa bbbbb", u"aaaa bbbbb"},
        BreakCase{"EighteenIsBroken", 10, u"aaaaaaaa bbbbbbbbb", u"aaaaaaaa|bbbbbbbbb"},
        BreakCase{"NineteenIsTooLong", 10, u"aaaaaaaaa bbbbbbbbb", u"aaaaaaaaa bbbbbbbbb"},
        BreakCase{"TextWithARowBreak", 10, u"aaaaa bbbbb|c", u"aaaaa bbbbb|c"},
        // Spaces at 5 and 7 of 13: the lower one is tried first.
        BreakCase{"LowerCursorFirst", 10, u"aaaa b cccccc", u"aaaa|b cccccc"},
        BreakCase{"UpperCursor", 10, u"aaaaaa bbbbbb", u"aaaaaa|bbbbbb"},
        // 13 characters: the lower cursor stops at 2, one below d = 3, and
        // the upper one at 11, one above the limit.
        BreakCase{"LowerCursorEndsOneBelowItsReach", 10, u"a bbbbbbbbbbb", u"a|bbbbbbbbbbb"},
        BreakCase{"SpaceBeyondTheUpperCursor", 10, u"aaaaaaaaaaa b", u"aaaaaaaaaaa b"},
        // No space: the lower cursor reads the empty character before the text.
        BreakCase{"NoSpace", 10, u"bbbbbbbbbbb", u"bbbbbbbbbbb"}),
    [](const auto& test) { return std::string(test.param.name); });

class MiddlePunctuationBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(MiddlePunctuationBreakTest, BreaksAfterAMarkNearTheMiddle) {
    const BreakCase& c = GetParam();
    Text t = c.before;
    EXPECT_EQ(cleanup::middlePunctuationBreak(t, c.limit), c.after != c.before);
    EXPECT_EQ(shown(t), shown(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    LineBreaking, MiddlePunctuationBreakTest,
    ::testing::Values(
        // 50 characters, the 25th a comma before a space: rows of 25 and 24.
        BreakCase{"CommaAtTheMiddle", 37, rep(u'a', 24) + u", " + rep(u'b', 24),
                  rep(u'a', 24) + u",|" + rep(u'b', 24)},
        BreakCase{"MarkAtTheUpperCursor", 10, u"aaaaaaa, bbb", u"aaaaaaa,|bbb"},
        BreakCase{"NoSpaceAfterTheMark", 10, u"aaaaa!bbbbbb", u"aaaaa!|bbbbbb"},
        // An ellipsis is not broken; the space after it is taken instead.
        BreakCase{"EllipsisStaysWhole", 10, u"aaaaa.. bbbb", u"aaaaa..|bbbb"},
        BreakCase{"NotBeforeTheClosingTag", 10, u"aaaaaa.</i>b", u"aaaaaa.</i>b"},
        // 18 characters: a comma at 7 lies below d = 8; the space at 8 is
        // taken without the range limits.
        BreakCase{"MarkBelowReach", 10, u"aaaaaa, bbbbbbbbbb", u"aaaaaa,|bbbbbbbbbb"},
        BreakCase{"MarkBelowReachNoSpace", 10, u"aaaaaa,bbbbbbbbbbb", u"aaaaaa,bbbbbbbbbbb"},
        BreakCase{"NineteenIsTooLong", 10, u"aaaaaaaaa, bbbbbbbb", u"aaaaaaaaa, bbbbbbbb"},
        BreakCase{"TheLimitItselfFits", 10, u"aaaa, bbbb", u"aaaa, bbbb"},
        // Unlike the space break it does not look for an earlier "|".
        BreakCase{"TextWithARowBreak", 10, u"aa|aa, bbbbb", u"aa|aa,|bbbbb"}),
    [](const auto& test) { return std::string(test.param.name); });

struct SplitCase {
    const char* name;
    int limit;
    Text text;
    Text first;
    Text rest;  ///< empty: no place found
    long breaks = 0;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitPointTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPointTest, FindsThePlaceAndBreaksLongParts) {
    const SplitCase& c = GetParam();
    const cleanup::SplitPoint sp = cleanup::findSplitPoint(c.text, c.limit);
    EXPECT_EQ(shown(sp.first), shown(c.first));
    EXPECT_EQ(shown(sp.rest), shown(c.rest));
    EXPECT_EQ(sp.breaks, c.breaks);
}

// 80 characters, a comma at 44 (4 after the middle): a first part of 44,
// which gets a row break, and a rest of 35, which fits.
const Text kEighty =
    rep(u'a', 21) + u" " + rep(u'b', 21) + u", " + rep(u'c', 17) + u" " + rep(u'd', 17);

INSTANTIATE_TEST_SUITE_P(
    LineBreaking, SplitPointTest,
    ::testing::Values(
        SplitCase{"EightyAtAComma", 37, kEighty, rep(u'a', 21) + u"|" + rep(u'b', 21) + u",",
                  rep(u'c', 17) + u" " + rep(u'd', 17), 1},
        // Both parts too long: each broken.
        SplitCase{
            "BothPartsBroken", 37,
            rep(u'a', 19) + u" " + rep(u'b', 19) + u", " + rep(u'c', 19) + u" " + rep(u'd', 19),
            rep(u'a', 19) + u"|" + rep(u'b', 19) + u",", rep(u'c', 19) + u"|" + rep(u'd', 19), 2},
        // A comma 18 before the middle is out of reach; a space 17 after it
        // is not. The first part keeps the space it ends with, and its row
        // break then goes after the comma.
        SplitCase{"MarkOutOfReachSpaceWithin", 37,
                  rep(u'a', 21) + u"," + rep(u'b', 34) + u" " + rep(u'c', 23),
                  rep(u'a', 21) + u",|" + rep(u'b', 34) + u" ", rep(u'c', 23), 1},
        // With L = 37 the search reaches 17 below the middle of 80 (23)
        // and 18 above it (58), no further.
        SplitCase{"LowestPlace", 37, rep(u'a', 22) + u" " + rep(u'b', 57), rep(u'a', 22) + u" ",
                  rep(u'b', 57)},
        SplitCase{"BelowTheLowest", 37, rep(u'a', 21) + u" " + rep(u'b', 58), u"", u""},
        SplitCase{"HighestPlace", 37, rep(u'a', 57) + u" " + rep(u'b', 22), rep(u'a', 57) + u" ",
                  rep(u'b', 22)},
        SplitCase{"AboveTheHighest", 37, rep(u'a', 58) + u" " + rep(u'b', 21), u"", u""},
        // Marks at both middle places: the lower one is taken.
        SplitCase{"LowerFirst", 54, u"Mi?!Jó", u"Mi?", u"!Jó"},
        SplitCase{"ThenUpper", 54, u"Nem! Jó", u"Nem!", u"Jó"},
        // With L = 54 or more only the two middle places are tried: the
        // comma at 3 is not, the space at the middle is.
        SplitCase{"OnlyTheMiddleAtFiftyFour", 54, u"Ig, nemmm", u"Ig, ", u"nemmm"},
        // A dot before a dot is no mark; the second one is.
        SplitCase{"DotBeforeADot", 54, u"Hát.. jó", u"Hát..", u"jó"},
        SplitCase{"NotBeforeTheClosingTag", 54, u"<i>Ige.</i>nem", u"", u""},
        SplitCase{"OfTwoSpacesOneGoes", 54, u"Igen.  jó", u"Igen.", u" jó"},
        // A small limit searches far past both ends of a short text.
        SplitCase{"SmallLimitShortText", 10, u"Jó, igen", u"Jó,", u"igen"},
        SplitCase{"SmallLimitNothingFound", 10, u"abcdefghijkl", u"", u""},
        // A mark at the very end would leave nothing to split off.
        SplitCase{"MarkAtTheEnd", 10, u"abcdefghijk.", u"", u""}),
    [](const auto& test) { return std::string(test.param.name); });

struct JoinCase {
    const char* name;
    bool (*join)(Text&, int);
    int limit;
    Text before;
    Text after;  ///< the same as `before`: the join did not stand
};

void PrintTo(const JoinCase& c, std::ostream* os) {
    *os << c.name;
}

class JoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinTest, StandsOnlyWhenTheJoinedRowFits) {
    const JoinCase& c = GetParam();
    Text t = c.before;
    EXPECT_EQ(c.join(t, c.limit), c.after != c.before);
    EXPECT_EQ(shown(t), shown(c.after));
}

INSTANTIATE_TEST_SUITE_P(LineBreaking, JoinTest,
                         ::testing::Values(
                             // The remaining break at 10, within the limit.
                             JoinCase{"FirstStands", cleanup::joinFirstBreak, 10, u"aaaa|bbbb|cc",
                                      u"aaaa bbbb|cc"},
                             // The remaining break at 11: a joined row of exactly 10 is refused.
                             JoinCase{"FirstRefusedAtTheLimit", cleanup::joinFirstBreak, 10,
                                      u"aaaa|bbbbb|cc", u"aaaa|bbbbb|cc"},
                             JoinCase{"SecondStands", cleanup::joinSecondBreak, 10,
                                      u"aaaaaaa|bbbb|ccccc", u"aaaaaaa|bbbb ccccc"},
                             JoinCase{"SecondRefused", cleanup::joinSecondBreak, 10,
                                      u"aaaaaaa|bbbb|cccccc", u"aaaaaaa|bbbb|cccccc"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LineBreaking, JoinIntoOneRowTakesTheFirstTwoBreaks) {
    Text t = u"Igen.|Nem.|Talán.";
    cleanup::joinIntoOneRow(t);
    EXPECT_EQ(shown(t), "Igen. Nem. Talán.");
    t = u"a|b|c|d";
    cleanup::joinIntoOneRow(t);
    EXPECT_EQ(shown(t), "a b c|d");
}

TEST(LineBreaking, RatioIsRoundedDownToHundredths) {
    const struct {
        size_t part, whole;
        double ratio;
    } cases[] = {{29, 100, 0.29}, {1, 3, 0.33}, {2, 3, 0.66}, {44, 80, 0.55}, {0, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cleanup::partRatio(rep(u'x', c.part), rep(u'x', c.whole)), c.ratio)
            << c.part << " of " << c.whole;
}

TEST(LineBreaking, TwoPartBoundaryLengthensAShortPart) {
    const struct {
        const char16_t* start;
        const char16_t* end;
        double ratio;
        const char16_t* boundary;
    } cases[] = {
        {u"00:00:10,000", u"00:00:13,000", 0.5, u"00:00:11,500"},
        // 0.3 s of a 3 s line: the first part gets exactly half a second.
        {u"00:00:10,000", u"00:00:13,000", 0.1, u"00:00:10,500"},
        // 0.3 s left for the second part: it gets half a second.
        {u"00:00:10,000", u"00:00:13,000", 0.9, u"00:00:12,500"},
        // 0.8 s in all: the other part would fall under half a second too.
        {u"00:00:10,000", u"00:00:10,800", 0.25, u"00:00:10,200"},
        {u"00:00:10,000", u"00:00:10,800", 0.75, u"00:00:10,600"},
        // Exactly half a second is no short part.
        {u"00:00:10,000", u"00:00:12,000", 0.25, u"00:00:10,500"},
        {u"00:59:59,000", u"01:00:03,000", 0.5, u"01:00:01,000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(cleanup::twoPartBoundary(c.start, c.end, c.ratio)), shown(c.boundary))
            << shown(c.start) << " " << c.ratio;
}

TEST(LineBreaking, ThreePartBoundariesHaveNoCorrection) {
    auto b = cleanup::threePartBoundaries(u"00:00:10,000", u"00:00:16,000", 0.33, 0.33);
    EXPECT_EQ(shown(b.first), "00:00:11,980");
    EXPECT_EQ(shown(b.second), "00:00:13,960");
    b = cleanup::threePartBoundaries(u"00:00:10,000", u"00:00:11,000", 0.1, 0.1);
    EXPECT_EQ(shown(b.first), "00:00:10,100");
    EXPECT_EQ(shown(b.second), "00:00:10,200");
}

TEST(LineBreaking, ItalicRepairTagsEveryPart) {
    const struct {
        const char* name;
        Text a, b, c;
        Text a2, b2, c2;
        long breaks;
    } cases[] = {
        {"TwoParts", u"<i>Igen,", u"nem.</i>", u"", u"<i>Igen,</i>", u"<i>nem.</i>", u"", 0},
        {"ThreeParts", u"<i>a", u"b", u"c</i>", u"<i>a</i>", u"<i>b</i>", u"<i>c</i>", 0},
        // The last part's first "</i>" is not at its end.
        {"ClosedEarlier", u"<i>a", u"b</i> c", u"", u"<i>a", u"b</i> c", u"", 0},
        {"NotOpenedFirst", u"a <i>b", u"c</i>", u"", u"a <i>b", u"c</i>", u"", 0},
        // 14 characters with the tag: over the limit of 10, broken.
        {"LongPartBroken", u"<i>aaa bbb", u"c</i>", u"", u"<i>aaa|bbb</i>", u"<i>c</i>", u"", 1},
    };
    for (const auto& c : cases) {
        Text a = c.a, b = c.b, third = c.c;
        EXPECT_EQ(cleanup::repairItalics(a, b, third, 10), c.breaks) << c.name;
        EXPECT_EQ(shown(a), shown(c.a2)) << c.name;
        EXPECT_EQ(shown(b), shown(c.b2)) << c.name;
        EXPECT_EQ(shown(third), shown(c.c2)) << c.name;
    }
}

TEST(LineBreaking, OnlyLinesLongerThanHalfASecondSplit) {
    EXPECT_FALSE(cleanup::longEnoughToSplit(u"00:00:10,000", u"00:00:10,500"));
    EXPECT_TRUE(cleanup::longEnoughToSplit(u"00:00:10,000", u"00:00:10,501"));
    EXPECT_FALSE(cleanup::longEnoughToSplit(u"00:00:00,000", u"00:00:00,000"));
    EXPECT_FALSE(cleanup::longEnoughToSplit(u"", u""));
    EXPECT_TRUE(cleanup::longEnoughToSplit(u"", u"00:00:01,000"));
}

TEST(LineBreaking, ReportTexts) {
    const std::pair<BreakCounts, const char16_t*> cases[] = {
        {{}, u"Nem találtam módosítani való sort!"},
        {{.unbreakable = 2}, u"Nem találtam módosítani való sort!\nDe volt 2 db nem törhető sor!"},
        {{.oneRow = 1, .twoRow = 2, .threeRow = 3},
         u"Ennyi sort módosítottam: \nEgysoros: 1\nKétsoros: 2\nHáromsoros: 3\n"
         u"További információ a Lista gomb alatt!"},
        {{.threeRow = 1, .unbreakable = 4},
         u"Ennyi sort módosítottam: \nEgysoros: 0\nKétsoros: 0\nHáromsoros: 1\n"
         u"További információ a Lista gomb alatt!\nDe volt 4 db nem törhető sor!"},
    };
    for (const auto& [counts, text] : cases)
        EXPECT_EQ(shown(cleanup::lineBreakingReport(counts)), shown(text));
}

// --- the sweep ----------------------------------------------------------------------

const L kBefore{u"00:00:01,000", u"00:00:02,000", u"előtte"};
const L kAfter{u"00:09:00,000", u"00:09:01,000", u"utána"};

// One line through the sweep, between two short lines that stay as they
// are: what it became, the change list and the notice.
struct SweepCase {
    const char* name;
    int limit;
    L line;
    std::vector<L> parts;  ///< the lines it became; empty: left alone
    List list;
    BreakCounts counts;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.name;
}

class LineBreakingSweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(LineBreakingSweepTest, BreaksJoinsOrSplitsTheLine) {
    const SweepCase& c = GetParam();
    Editor e(u"Time", {kBefore, c.line, kAfter}, {.letterLimit = c.limit, .current = 2});
    e.s.readErrors = {u"a previous list"};
    ReversionCheck undo(e.s.doc);
    const Outcome o = cleanup::breakLinesAggressively(e.s);

    std::vector<L> lines = {kBefore};
    if (c.parts.empty())
        lines.push_back(c.line);
    else
        lines.insert(lines.end(), c.parts.begin(), c.parts.end());
    lines.push_back(kAfter);
    Times times;
    std::vector<Text> texts;
    for (const L& l : lines) {
        times.emplace_back(l.start, l.end);
        texts.push_back(l.text);
    }
    EXPECT_EQ(e.texts(), texts);
    EXPECT_EQ(e.times(), times);
    EXPECT_EQ(e.s.readErrors, c.list);
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{cleanup::lineBreakingReport(c.counts)}));
    const bool changed = c.counts.oneRow + c.counts.twoRow + c.counts.threeRow > 0;
    EXPECT_EQ(e.s.doc.modified(), changed);
    EXPECT_EQ(o.focus, Focus::Grid);
    EXPECT_EQ(e.s.doc.position(), 2u);
    EXPECT_FALSE(e.s.doc.quiet());
    // The flags follow the new texts: a row over the limit, a third row.
    long overLimit = 0, manyRows = 0;
    for (const Text& t : texts) {
        const auto r = measureRows(t);
        overLimit += std::any_of(r.begin(), r.end(), [&](int n) { return n > c.limit; });
        manyRows += r[2] + r[3] + r[4] > 0;
    }
    EXPECT_EQ(e.s.doc.overLimitCount(), overLimit);
    EXPECT_EQ(e.s.doc.manyRowsCount(), manyRows);
    if (changed)
        EXPECT_TRUE(undo.undoRestores());
    else
        EXPECT_TRUE(undo.unchanged());
}

// The entry of a change within the line.
List inPlace(char kind, long line, TextView before, TextView after) {
    return {u"",
            u"Javítás jellege: " + ascii(std::string(1, kind)) + u" soros",
            u"Melyik sorban volt: " + number(line),
            u"Miből:",
            Text(before),
            u"Mire:",
            Text(after)};
}

// The entry of a split: the line before, then each part with its times.
List split(char kind, long line, const L& was, const std::vector<L>& parts) {
    List l = {u"",
              u"Javítás jellege: " + ascii(std::string(1, kind)) + u" soros",
              u"Melyik sorban volt: " + number(line),
              u"Miből:",
              was.start + u"-->" + was.end,
              was.text,
              u"Mire:"};
    for (const L& p : parts) {
        l.push_back(p.start + u"-->" + p.end);
        l.push_back(p.text);
    }
    return l;
}

SweepCase inPlaceCase(const char* name, int limit, char kind, Text before, Text after,
                      BreakCounts counts) {
    const L line{u"00:00:05,000", u"00:00:08,000", before};
    return {name,  limit, line, {{line.start, line.end, after}}, inPlace(kind, 2, before, after),
            counts};
}

SweepCase splitCase(const char* name, int limit, char kind, const L& line, std::vector<L> parts,
                    BreakCounts counts) {
    List list = split(kind, 2, line, parts);
    return {name, limit, line, std::move(parts), std::move(list), counts};
}

const Text kDialogue = u"- Gyere ide!|- Minek?|- Csak.";
const Text kMiddleTooLong = u"Ez az első sor|ez a második nagyon hosszú sor|vége";
const Text kItalicRows = u"<i>Hol voltál|egész éjjel?|Vártalak.</i>";
const Text kShortThenLong = u"Rendben.|" + rep(u'b', 35) + u" " + rep(u'c', 35);
const Text kItalicTwoRows = u"<i>" + rep(u'a', 18) + u" " + rep(u'b', 18) + u"|jó.</i>";

INSTANTIATE_TEST_SUITE_P(
    LineBreaking, LineBreakingSweepTest,
    ::testing::Values(
        // With L = 37, 50 characters with a comma as the 25th: rows of 25 and 24.
        inPlaceCase("OneRowBrokenAtTheComma", 37, '1', rep(u'a', 24) + u", " + rep(u'b', 24),
                    rep(u'a', 24) + u",|" + rep(u'b', 24), {.oneRow = 1}),
        // 80 characters are split in two lines; the time goes by 44 / 80.
        // The row break in the first part counts as well.
        splitCase("EightyCharactersSplit", 37, '1', {u"00:00:10,000", u"00:00:14,000", kEighty},
                  {{u"00:00:10,000", u"00:00:12,200", rep(u'a', 21) + u"|" + rep(u'b', 21) + u","},
                   {u"00:00:12,200", u"00:00:14,000", rep(u'c', 17) + u" " + rep(u'd', 17)}},
                  {.oneRow = 2}),
        SweepCase{"TwoRowsTooShortToSplit",
                  37,
                  {u"00:00:10,000", u"00:00:10,400", rep(u'a', 40) + u"|rövid"},
                  {},
                  {u"", u"Melyik sorban volt: 2",
                   u"A kezdési idő és a befejezési idő különbsége kisebb mint 0.5 mp!",
                   u"Emiatt nem tudtam szétszedni a sort!", u"00:00:10,000-->00:00:10,400",
                   rep(u'a', 40) + u"|rövid"},
                  {.unbreakable = 1}},
        SweepCase{
            "OneRowTooShortToSplit",
            37,
            {u"00:00:10,000", u"00:00:10,500", kEighty},
            {},
            {u"", u"Melyik sorban volt: 2",
             u"A kezdési idő és a befejezési idő különbsége kisebb mint 0.5 mp!",
             u"Emiatt nem tudtam szétszedni a sort!", u"00:00:10,000-->00:00:10,500", kEighty},
            {.unbreakable = 1}},
        // 8 of 80 characters would last 0.3 s of 3 s: half a second instead.
        splitCase("ShortFirstPartGetsHalfASecond", 37, '2',
                  {u"00:00:20,000", u"00:00:23,000", kShortThenLong},
                  {{u"00:00:20,000", u"00:00:20,500", u"Rendben."},
                   {u"00:00:20,500", u"00:00:23,000", rep(u'b', 35) + u"|" + rep(u'c', 35)}},
                  {.twoRow = 1}),
        // Each row gets its tags; 44 of 48 characters would leave the second
        // piece 0.45 s, so it gets half a second.
        splitCase("ItalicTwoRows", 37, '2', {u"00:03:00,000", u"00:03:05,000", kItalicTwoRows},
                  {{u"00:03:00,000", u"00:03:04,500",
                    u"<i>" + rep(u'a', 18) + u"|" + rep(u'b', 18) + u"</i>"},
                   {u"00:03:04,500", u"00:03:05,000", u"<i>jó.</i>"}},
                  {.twoRow = 1}),
        inPlaceCase("ThreeShortRowsBecomeOne", 37, '3', u"Igen.|Nem.|Talán.", u"Igen. Nem. Talán.",
                    {.threeRow = 1}),
        inPlaceCase("FirstBreakJoined", 20, '3', u"Nem tudom|mit|mondjak neked",
                    u"Nem tudom mit|mondjak neked", {.threeRow = 1}),
        inPlaceCase("SecondBreakJoined", 20, '3', u"Ez egy hosszabb sor|és|még egy",
                    u"Ez egy hosszabb sor|és még egy", {.threeRow = 1}),
        // A text of 64 may be joined, one of 65 is split.
        inPlaceCase("SixtyFourJoined", 45, '3',
                    rep(u'a', 20) + u"|" + rep(u'b', 20) + u"|" + rep(u'c', 22),
                    rep(u'a', 20) + u" " + rep(u'b', 20) + u"|" + rep(u'c', 22), {.threeRow = 1}),
        splitCase("SixtyFiveSplit", 45, '3',
                  {u"00:00:40,000", u"00:00:50,000",
                   rep(u'a', 20) + u"|" + rep(u'b', 20) + u"|" + rep(u'c', 23)},
                  {{u"00:00:40,000", u"00:00:43,000", rep(u'a', 20)},
                   {u"00:00:43,000", u"00:00:50,000", rep(u'b', 20) + u"|" + rep(u'c', 23)}},
                  {.threeRow = 1}),
        // A dialogue is not joined; the second row ends a sentence, so the
        // first two rows stay together. 21 of 29 characters: 0.72 of 3 s.
        splitCase("DialogueSplitAfterTheSentence", 20, '3',
                  {u"00:00:30,000", u"00:00:33,000", kDialogue},
                  {{u"00:00:30,000", u"00:00:32,160", u"- Gyere ide!|- Minek?"},
                   {u"00:00:32,160", u"00:00:33,000", u"- Csak."}},
                  {.threeRow = 1}),
        // Neither join fits: the first row alone, the other two together.
        splitCase("NoJoinFits", 20, '3',
                  {u"00:00:30,000", u"00:00:34,100", rep(u'a', 19) + u"|" + rep(u'b', 19) + u"|c"},
                  {{u"00:00:30,000", u"00:00:31,886", rep(u'a', 19)},
                   {u"00:00:31,886", u"00:00:34,100", rep(u'b', 19) + u"|c"}},
                  {.threeRow = 1}),
        // The italic text's parts each get their tags; 30 of 40 characters.
        splitCase("ItalicThreeRows", 20, '3', {u"00:02:00,000", u"00:02:04,000", kItalicRows},
                  {{u"00:02:00,000", u"00:02:03,000", u"<i>Hol voltál|egész éjjel?</i>"},
                   {u"00:02:03,000", u"00:02:04,000", u"<i>Vártalak.</i>"}},
                  {.threeRow = 1}),
        // The long middle row broken on its own, three subtitles by 14 / 50
        // and 30 / 50 of the time.
        splitCase("MiddleRowTooLong", 20, '3', {u"00:01:00,000", u"00:01:10,000", kMiddleTooLong},
                  {{u"00:01:00,000", u"00:01:02,800", u"Ez az első sor"},
                   {u"00:01:02,800", u"00:01:08,800", u"ez a második|nagyon hosszú sor"},
                   {u"00:01:08,800", u"00:01:10,000", u"vége"}},
                  {.threeRow = 1}),
        // Only the third row too long: the first two stay together.
        splitCase("ThirdRowTooLong", 20, '3',
                  {u"00:01:00,000", u"00:01:04,000", u"Jó|Igen|ez egy nagyon hosszú sor"},
                  {{u"00:01:00,000", u"00:01:00,840", u"Jó|Igen"},
                   {u"00:01:00,840", u"00:01:04,000", u"ez egy nagyon|hosszú sor"}},
                  {.threeRow = 1}),
        // The first row too long: broken, the other two go together.
        splitCase("FirstRowTooLong", 20, '3',
                  {u"00:01:00,000", u"00:01:04,000", u"ez egy nagyon hosszú sor|Jó|Igen"},
                  {{u"00:01:00,000", u"00:01:03,000", u"ez egy nagyon|hosszú sor"},
                   {u"00:01:03,000", u"00:01:04,000", u"Jó|Igen"}},
                  {.threeRow = 1}),
        // Four rows are the user's own layout.
        SweepCase{"FourRowsLeftAlone",
                  37,
                  {u"00:00:05,000", u"00:00:08,000", u"a|b|c|" + rep(u'x', 40)},
                  {},
                  {},
                  {}},
        // No place to split a long word: left alone, neither counted nor listed.
        SweepCase{
            "NoSplitPoint", 37, {u"00:00:05,000", u"00:00:08,000", rep(u'x', 80)}, {}, {}, {}},
        SweepCase{"FitsAlready",
                  37,
                  {u"00:00:05,000", u"00:00:08,000", rep(u'x', 37) + u"|" + rep(u'y', 37)},
                  {},
                  {},
                  {}}),
    [](const auto& test) { return std::string(test.param.name); });

// Each line of the document once: the parts a split adds are not looked at
// (the middle one here would be split again), the lines after carry their
// new numbers, a last line's parts are appended, and the remembered line
// number is current again.
TEST(LineBreakingSweep, EachLineOnceNewPartsStepped) {
    const Text tooLongToBreak = kEighty;
    const Text first = u"Első sor|" + tooLongToBreak + u"|vége";
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:07,000", first},
              {u"00:00:10,000", u"00:00:14,000", u"Igen.|Nem.|Talán."},
              {u"00:00:20,000", u"00:00:23,000", kShortThenLong}},
             {.letterLimit = 37, .current = 2});
    ASSERT_EQ(e.s.doc.overLimitCount(), 2);
    ASSERT_EQ(e.s.doc.manyRowsCount(), 2);
    ReversionCheck undo(e.s.doc);
    cleanup::breakLinesAggressively(e.s);

    EXPECT_EQ(e.texts(),
              (std::vector<Text>{u"Első sor", tooLongToBreak, u"vége", u"Igen. Nem. Talán.",
                                 u"Rendben.", rep(u'b', 35) + u"|" + rep(u'c', 35)}));
    // 8 and 80 of 94 characters: 0.08 and 0.85 of 6 s.
    EXPECT_EQ(e.times(), (Times{{u"00:00:01,000", u"00:00:01,480"},
                                {u"00:00:01,480", u"00:00:06,580"},
                                {u"00:00:06,580", u"00:00:07,000"},
                                {u"00:00:10,000", u"00:00:14,000"},
                                {u"00:00:20,000", u"00:00:20,500"},
                                {u"00:00:20,500", u"00:00:23,000"}}));
    List list = split('3', 1, {u"00:00:01,000", u"00:00:07,000", first},
                      {{u"00:00:01,000", u"00:00:01,480", u"Első sor"},
                       {u"00:00:01,480", u"00:00:06,580", tooLongToBreak},
                       {u"00:00:06,580", u"00:00:07,000", u"vége"}});
    testing_support::add(list, inPlace('3', 4, u"Igen.|Nem.|Talán.", u"Igen. Nem. Talán."));
    testing_support::add(
        list, split('2', 5, {u"00:00:20,000", u"00:00:23,000", kShortThenLong},
                    {{u"00:00:20,000", u"00:00:20,500", u"Rendben."},
                     {u"00:00:20,500", u"00:00:23,000", rep(u'b', 35) + u"|" + rep(u'c', 35)}}));
    EXPECT_EQ(e.s.readErrors, list);
    EXPECT_EQ(e.ui.notices,
              (std::vector<Text>{cleanup::lineBreakingReport({.twoRow = 1, .threeRow = 2})}));
    EXPECT_EQ(e.s.doc.position(), 2u);
    EXPECT_EQ(e.s.doc.overLimitCount(), 1);
    EXPECT_EQ(e.s.doc.manyRowsCount(), 0);
    EXPECT_TRUE(e.s.doc.modified());
    EXPECT_TRUE(undo.undoRestores({.positionRestored = false}));
}

// A gauge that records what it is told.
struct Gauge : Progress {
    std::vector<int> values;
    int shows = 0, hides = 0;
    void progressShow() override { ++shows; }
    void progressSet(int v) override { values.push_back(v); }
    void progressHide() override { ++hides; }
};

// 200 lines: the gauge moves in steps of 2 lines, once per percent, and goes
// back to 0 at the end.
TEST(LineBreakingSweep, GaugeStepsThroughTheLines) {
    std::vector<L> lines(200, L{u"00:00:01,000", u"00:00:02,000", u"Igen.|Nem.|Talán."});
    Editor e(u"Time", lines);
    Gauge gauge;
    e.s.doc.setProgress(&gauge);
    cleanup::breakLinesAggressively(e.s);
    std::vector<int> expected;
    for (int v = 0; v <= 100; ++v) expected.push_back(v);
    expected.push_back(0);
    EXPECT_EQ(gauge.values, expected);
    EXPECT_EQ(gauge.shows, 1);
    EXPECT_EQ(gauge.hides, 1);
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{cleanup::lineBreakingReport({.threeRow = 200})}));
}

TEST(LineBreakingSweep, FrameDocumentsAreLeftAlone) {
    Editor e(u"Frame", {{u"100", u"200", rep(u'x', 40) + u", " + rep(u'y', 40)}},
             {.letterLimit = 37});
    e.s.readErrors = {u"a previous list"};
    ReversionCheck undo(e.s.doc);
    const Outcome o = cleanup::breakLinesAggressively(e.s);
    EXPECT_TRUE(undo.unchanged());
    EXPECT_FALSE(o.done);
    EXPECT_TRUE(e.ui.notices.empty());
    EXPECT_EQ(e.s.readErrors, List{u"a previous list"});
    EXPECT_FALSE(e.s.doc.modified());
}

TEST(LineBreakingSweep, EmptyDocumentFindsNothing) {
    Editor e(u"Time");
    e.s.readErrors = {u"a previous list"};
    cleanup::breakLinesAggressively(e.s);
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{u"Nem találtam módosítani való sort!"}));
    EXPECT_TRUE(e.s.readErrors.empty());
    EXPECT_EQ(e.s.doc.lineCount(), 0u);
}

// An open line is settled first, so that the walk reads rows: a written one
// is kept, a new one with nothing written is dropped.
TEST(LineBreakingSweep, OpenLineIsSettledFirst) {
    const std::initializer_list<L> lines = {{u"00:00:01,000", u"00:00:04,000", kShortThenLong},
                                            {u"00:00:05,000", u"00:00:06,000", u"Jó|Igen|Nem"}};
    Editor e(u"Time", lines, {.letterLimit = 37, .current = 1});
    e.s.doc.edit();
    e.s.doc.write(Field::Words, u"Igen.|Nem.|Talán.");
    cleanup::breakLinesAggressively(e.s);
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"Igen. Nem. Talán.", u"Jó Igen Nem"}));
    EXPECT_EQ(e.s.doc.manyRowsCount(), 0);

    Editor p(u"Time", lines, {.letterLimit = 37, .current = 1});
    p.s.doc.insert();
    cleanup::breakLinesAggressively(p.s);
    EXPECT_EQ(p.texts(), (std::vector<Text>{u"Rendben.", rep(u'b', 35) + u"|" + rep(u'c', 35),
                                            u"Jó Igen Nem"}));
    EXPECT_FALSE(p.s.doc.isOpen());
}

// A part inserted inside the second subtitle's range grows it, and undo
// takes that back with the line.
TEST(LineBreakingSweep, SecondSubtitleRangeFollowsTheParts) {
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:04,000", kShortThenLong},
              {u"00:00:05,000", u"00:00:06,000", u"rövid"},
              {u"00:00:07,000", u"00:00:08,000", u"még"}},
             {.letterLimit = 37, .secondLines = 3, .current = 1});
    ReversionCheck undo(e.s.doc);
    cleanup::breakLinesAggressively(e.s);
    EXPECT_EQ(e.s.doc.lineCount(), 4u);
    EXPECT_EQ(e.s.doc.secondLineCount(), 4u);
    EXPECT_TRUE(undo.undoRestores());
}

}  // namespace
}  // namespace melox
