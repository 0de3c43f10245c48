#include "cleanup/small_fixers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cleanup/sweep.h"
#include "edit/edit_support.h"
#include "rule_table.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::add;
using testing_support::Editor;
using testing_support::entry;
using testing_support::L;
using testing_support::List;
using testing_support::report;
using testing_support::ReversionCheck;
using testing_support::RowCase;

class FixerTest : public ::testing::TestWithParam<RowCase> {};

// One line through the command: its text, the exact change list, the report,
// and undo of every step it logged.
TEST_P(FixerTest, ChangesTheLineAndListsIt) {
    testing_support::checkRowCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Dashes, FixerTest,
    ::testing::Values(
        RowCase{"BothRows", cleanup::fixDashes, u"-Szia!|-Gyere!", u"- Szia!|- Gyere!"},
        // The first row has its space: the second row's comes from phase 2.
        RowCase{"SecondRowByPhaseTwo", cleanup::fixDashes, u"- Szia!|-Gyere!", u"- Szia!|- Gyere!"},
        RowCase{"LoneDash", cleanup::fixDashes, u"- Igen.", u"Igen."},
        RowCase{"LoneDashInItalics", cleanup::fixDashes, u"<i>- Igen.</i>", u"<i>Igen.</i>"},
        RowCase{"Sign", cleanup::fixDashes, u"-=Vége=-", u"-=Vége=-"},
        // Phase 1 adds the space, phase 2 takes the lone dash: two entries.
        RowCase{"CountsTwice", cleanup::fixDashes, u"-Igen.", u"Igen.", {u"- Igen."}},
        RowCase{"FirstRowWithoutDash", cleanup::fixDashes, u"Szia!|-Gyere!", u"Szia!|-Gyere!"},
        // Phase 2 fixes the first "|-" only.
        RowCase{"ThirdRowKept", cleanup::fixDashes, u"- Jó.|-Nem.|-Igen.", u"- Jó.|- Nem.|-Igen."},
        RowCase{"TwoSpeakers", cleanup::fixDashes, u"- Szia!|- Igen.", u"- Szia!|- Igen."},
        RowCase{"ItalicsBeforeTheFirstDash", cleanup::fixDashes, u"<i>-Igen.</i>",
                u"<i>-Igen.</i>"},
        // The text's end counts as a character after the dash.
        RowCase{"DashAlone", cleanup::fixDashes, u"-", u"", {u"- "}},
        RowCase{"Empty", cleanup::fixDashes, u"", u""}),
    testing_support::rowCaseName);

INSTANTIATE_TEST_SUITE_P(
    EnglishI, FixerTest,
    ::testing::Values(RowCase{"Apostrophe", cleanup::fixEnglishI, u"l'm here", u"I'm here"},
                      RowCase{"Space", cleanup::fixEnglishI, u"Yes, l know", u"Yes, I know"},
                      RowCase{"RowStart", cleanup::fixEnglishI, u"Hi|l'm here", u"Hi|I'm here"},
                      RowCase{"InsideAWord", cleanup::fixEnglishI, u"small thing", u"small thing"},
                      // The first "l " ends "Well": the pattern is done with the line.
                      RowCase{"FirstOccurrenceOnly", cleanup::fixEnglishI, u"Well l know",
                              u"Well l know"},
                      // Two of a pattern share the entry, each counted and stored.
                      RowCase{"TwoOfOnePattern",
                              cleanup::fixEnglishI,
                              u"l'm sure l'll go",
                              u"I'm sure I'll go",
                              {},
                              2,
                              2},
                      // A third one stays.
                      RowCase{"AtMostTwo",
                              cleanup::fixEnglishI,
                              u"l know l said l can",
                              u"I know I said l can",
                              {},
                              2,
                              2},
                      // One entry per pattern.
                      RowCase{"BothPatterns",
                              cleanup::fixEnglishI,
                              u"l'm sure l know",
                              u"I'm sure I know",
                              {u"I'm sure l know"}}),
    testing_support::rowCaseName);

INSTANTIATE_TEST_SUITE_P(
    SpaceAfter, FixerTest,
    ::testing::Values(
        RowCase{"FullStop", cleanup::spaceAfterPunctuation, u"Igen.Nem", u"Igen. Nem"},
        RowCase{"Numbers", cleanup::spaceAfterPunctuation, u"3.5 és 3,5", u"3.5 és 3,5"},
        RowCase{"QuestionAndExclamation", cleanup::spaceAfterPunctuation, u"Mi?Nem!", u"Mi? Nem!"},
        RowCase{"DigitAfterExclamation", cleanup::spaceAfterPunctuation, u"Jó!1", u"Jó! 1"},
        RowCase{"ZeroAfterExclamation", cleanup::spaceAfterPunctuation, u"Jó!0", u"Jó!0"},
        RowCase{"DigitAfterQuestion", cleanup::spaceAfterPunctuation, u"Hány?9", u"Hány? 9"},
        // Two spaces, one entry, a count of 2.
        RowCase{"OneEntryPerLine",
                cleanup::spaceAfterPunctuation,
                u"Menj.Most.Azonnal",
                u"Menj. Most. Azonnal",
                {},
                2,
                1},
        RowCase{"AllFourScans",
                cleanup::spaceAfterPunctuation,
                u"Igen,de.Nem!Jó?Ok",
                u"Igen, de. Nem! Jó? Ok",
                {},
                4,
                1},
        // The first full stop opens ".com" or ".hu": no full stop gets a space.
        RowCase{"FirstStopOpensCom", cleanup::spaceAfterPunctuation, u"a.com.Nem", u"a.com.Nem"},
        RowCase{"FirstStopOpensHu", cleanup::spaceAfterPunctuation, u"ez.hu.Nem", u"ez.hu.Nem"},
        // Otherwise each full stop is judged by what stands around it.
        RowCase{"AddressLater", cleanup::spaceAfterPunctuation, u"Jó.Lásd www.index.hu",
                u"Jó. Lásd www.index.hu"},
        RowCase{"CAfterTheStop", cleanup::spaceAfterPunctuation, u"x.cica x.coz x.cam",
                u"x. cica x.coz x.cam"},
        // A "w" up to three places before the full stop keeps "www." whole.
        RowCase{"WBeforeTheStop", cleanup::spaceAfterPunctuation, u"aw.Nem wab.Nem wabc.Nem",
                u"aw.Nem wab.Nem wabc. Nem"},
        RowCase{"KeptBefore", cleanup::spaceAfterPunctuation, u"Na.|Jó,<i>x,-y.\"z!.",
                u"Na.|Jó,<i>x,-y.\"z!."},
        RowCase{"Empty", cleanup::spaceAfterPunctuation, u"", u""}),
    testing_support::rowCaseName);

// A fix whose result would pass the 220 characters of the field leaves the
// line as it is and lists it as critical, instead of cutting its end off.
INSTANTIATE_TEST_SUITE_P(FieldLimit, FixerTest,
                         ::testing::Values(RowCase{.name = "DashSpaceNoRoom",
                                                   .command = cleanup::fixDashes,
                                                   .before = u"-" + Text(219, u'a'),
                                                   .after = u"-" + Text(219, u'a'),
                                                   .critical = true},
                                           // Phase 2's space after the second speaker's dash.
                                           RowCase{.name = "SecondDashNoRoom",
                                                   .command = cleanup::fixDashes,
                                                   .before = u"- " + Text(215, u'a') + u"|-b",
                                                   .after = u"- " + Text(215, u'a') + u"|-b",
                                                   .critical = true},
                                           RowCase{.name = "CommaNoRoom",
                                                   .command = cleanup::spaceAfterPunctuation,
                                                   .before = Text(217, u'a') + u"a,b",
                                                   .after = Text(217, u'a') + u"a,b",
                                                   .critical = true},
                                           // The line's spaces go in together or not at all.
                                           RowCase{.name = "OnlyOneOfTwoWouldFit",
                                                   .command = cleanup::spaceAfterPunctuation,
                                                   .before = Text(215, u'a') + u"a,b,c",
                                                   .after = Text(215, u'a') + u"a,b,c",
                                                   .critical = true}),
                         testing_support::rowCaseName);

const Text kNbsp(1, u'\u00A0');

INSTANTIATE_TEST_SUITE_P(
    SpaceBefore, FixerTest,
    ::testing::Values(
        RowCase{"Question", cleanup::removeSpaceBeforePunctuation, u"Mi ?", u"Mi?"},
        RowCase{"Exclamation", cleanup::removeSpaceBeforePunctuation, u"Jó !", u"Jó!"},
        RowCase{"FullStop", cleanup::removeSpaceBeforePunctuation, u"Vége .", u"Vége."},
        RowCase{"Ellipsis", cleanup::removeSpaceBeforePunctuation, u"Hát ...", u"Hát ..."},
        RowCase{"TwoRules",
                cleanup::removeSpaceBeforePunctuation,
                u"Mi ? Jó !",
                u"Mi? Jó!",
                {u"Mi? Jó !"}},
        RowCase{"NoBreakSpaces",
                cleanup::removeSpaceBeforePunctuation,
                u"Mi" + kNbsp + u"? Jó" + kNbsp + u"!",
                u"Mi? Jó!",
                {u"Mi? Jó" + kNbsp + u"!"}},
        // The line is examined again until nothing is left.
        RowCase{"TwoSpaces", cleanup::removeSpaceBeforePunctuation, u"Mi  ?", u"Mi?", {u"Mi ?"}},
        RowCase{"TwoQuestions",
                cleanup::removeSpaceBeforePunctuation,
                u"a ? b ?",
                u"a? b?",
                {u"a? b ?"}},
        // Only the first " ." is looked at: an ellipsis there keeps the rest.
        RowCase{"EllipsisFirst", cleanup::removeSpaceBeforePunctuation, u"Hát ... Vége .",
                u"Hát ... Vége ."}),
    testing_support::rowCaseName);

// --- "ŰST" ----------------------------------------------------------------------------

// The entry of a deleted line.
List emptyEntry(long line, const char16_t* start, const char16_t* end) {
    return {u"", u"Sor száma: " + number(line) + u"      Érték: " + start + u"-->" + end,
            u"Üres sor miatt: sor törlése"};
}

std::vector<L> withEmpty(size_t n, std::initializer_list<size_t> empty) {
    std::vector<L> lines;
    for (size_t i = 1; i <= n; ++i) {
        const Text t = number(static_cast<long long>(i));
        lines.push_back({u"0" + t, u"1" + t, std::count(empty.begin(), empty.end(), i) ? u"" : t});
    }
    return lines;
}

TEST(EmptyLines, DeletesThemWithTheirEntries) {
    // Lines 3 and 4 are empty, line 6 holds a space.
    auto lines = withEmpty(6, {3, 4});
    lines[5].text = u" ";
    Editor e(u"Frame", lines, 5);
    ReversionCheck undo(e.s.doc);
    const Outcome o = cleanup::deleteEmptyLines(e.s);
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"1", u"2", u"5", u" "}));
    // Both went from line 3: the number is the line's at its deletion.
    List list = emptyEntry(3, u"03", u"13");
    add(list, emptyEntry(3, u"04", u"14"));
    EXPECT_EQ(e.s.readErrors, list);
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{u"Ennyi üres sort töröltem: 2"}));
    EXPECT_EQ(o.focus, Focus::Grid);
    EXPECT_TRUE(e.s.doc.modified());
    EXPECT_FALSE(e.s.doc.quiet());
    EXPECT_FALSE(e.s.doc.inBulk());
    EXPECT_EQ(e.s.doc.position(), 4u);  // the remembered number, on the last line
    EXPECT_TRUE(undo.undoRestores({.steps = 2, .positionRestored = false}));
    EXPECT_EQ(e.s.doc.position(), 3u);
}

TEST(EmptyLines, CurrentLineAfterTheRun) {
    struct Case {
        const char* name;
        size_t lines;
        std::initializer_list<size_t> empty;
        size_t current;
        size_t after;  ///< current line afterwards, 0: none
    };
    const Case cases[] = {
        {"the remembered number stays", 12, {2, 5}, 10, 10},
        {"fewer lines than the number: the last", 12, {2, 5}, 12, 10},
        {"the empty last line was current", 5, {5}, 5, 4},
        {"the last lines go", 6, {4, 5, 6}, 2, 2},
        {"every line goes", 3, {1, 2, 3}, 2, 0},
    };
    for (const Case& c : cases) {
        Editor e(u"Frame", withEmpty(c.lines, c.empty), c.current);
        ReversionCheck undo(e.s.doc);
        cleanup::deleteEmptyLines(e.s);
        EXPECT_EQ(e.s.doc.lineCount(), c.lines - c.empty.size()) << c.name;
        EXPECT_EQ(e.s.doc.position(), c.after) << c.name;
        EXPECT_EQ(e.s.readErrors.size(), 3 * c.empty.size()) << c.name;
        EXPECT_TRUE(undo.undoRestores({.steps = c.empty.size(), .positionRestored = false}))
            << c.name;
    }
}

TEST(EmptyLines, SecondSubtitleCountMovesAsWithASingleDelete) {
    Editor e(u"Frame", withEmpty(5, {2, 5}), {.secondLines = 3, .current = 1});
    ReversionCheck undo(e.s.doc);
    cleanup::deleteEmptyLines(e.s);
    EXPECT_EQ(e.s.doc.secondLineCount(), 2u);
    EXPECT_TRUE(undo.undoRestores({.steps = 2, .positionRestored = false}));
}

TEST(EmptyLines, NothingToDelete) {
    Editor e(u"Frame", withEmpty(3, {}), 2);
    e.s.readErrors = {u"x"};
    ReversionCheck undo(e.s.doc);
    cleanup::deleteEmptyLines(e.s);
    EXPECT_TRUE(undo.unchanged());
    EXPECT_TRUE(e.s.readErrors.empty());
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{u"Nem volt üres sor!"}));
    EXPECT_FALSE(e.s.doc.modified());

    Editor none(u"Frame");
    cleanup::deleteEmptyLines(none.s);
    EXPECT_EQ(none.ui.notices, (std::vector<Text>{u"Nem volt üres sor!"}));
}

// --- "Ékez." and "Kisb." --------------------------------------------------------------

TEST(Letters, EveryColumnOfTheAccentTable) {
    const Text small = u"áéíóöőúüű";
    const Text capital = u"ÁÉÍÓÖŐÚÜŰ";
    const Text plainSmall = u"aeiooouuu";
    const Text plainCapital = u"AEIOOOUUU";
    for (size_t i = 0; i < small.size(); ++i) {
        EXPECT_EQ(cleanup::plainLetter(small[i]), plainSmall[i]) << i;
        EXPECT_EQ(cleanup::plainLetter(capital[i]), plainCapital[i]) << i;
        EXPECT_EQ(cleanup::smallLetter(capital[i]), small[i]) << i;
        EXPECT_EQ(cleanup::smallLetter(small[i]), small[i]) << i;
    }
    // Letters outside the table stay, the other accents of the code page too.
    for (char16_t c : Text(u"aZ0|<äČŠŘÔ")) EXPECT_EQ(cleanup::plainLetter(c), c);
    for (char16_t c : Text(u"az0|<äČŠŘÔ@[")) EXPECT_EQ(cleanup::smallLetter(c), c);
    EXPECT_EQ(cleanup::smallLetter(u'A'), u'a');
    EXPECT_EQ(cleanup::smallLetter(u'Z'), u'z');
}

struct LetterCase {
    const char* name;
    Outcome (*command)(Session&);
    std::vector<Text> before;
    std::vector<Text> after;
};

TEST(Letters, ConvertEveryLineAndSayReady) {
    const LetterCase cases[] = {
        {"accents",
         cleanup::removeAccents,
         {u"Árvíztűrő", u"", u"tükörfúrógép|ÉS"},
         {u"Arvizturo", u"", u"tukorfurogep|ES"}},
        {"small letters",
         cleanup::toSmallLetters,
         {u"ÁLLJ MEG!", u"<I>Ő</I>", u"már kicsi"},
         {u"állj meg!", u"<i>ő</i>", u"már kicsi"}},
        {"nothing to do", cleanup::removeAccents, {u"abc", u""}, {u"abc", u""}},
    };
    for (const LetterCase& c : cases) {
        std::vector<L> lines;
        for (const Text& t : c.before) lines.push_back({u"1", u"2", t});
        Editor e(u"Frame", lines, 2);
        // They neither use nor empty the change list.
        e.s.readErrors = {u"the last command's list"};
        ReversionCheck undo(e.s.doc);
        const Outcome o = c.command(e.s);
        EXPECT_EQ(e.texts(), c.after) << c.name;
        EXPECT_EQ(e.ui.notices, (std::vector<Text>{u"Kész!"})) << c.name;
        EXPECT_EQ(e.s.readErrors, (List{u"the last command's list"})) << c.name;
        EXPECT_EQ(o.focus, Focus::Grid) << c.name;
        EXPECT_EQ(e.s.doc.position(), 1u) << c.name;
        EXPECT_FALSE(e.s.doc.quiet()) << c.name;
        size_t changed = 0;
        for (size_t i = 0; i < c.before.size(); ++i) changed += c.before[i] != c.after[i];
        EXPECT_EQ(e.s.doc.modified(), changed > 0) << c.name;
        if (changed == 0)
            EXPECT_EQ(e.s.doc.changeCount(), 0u) << c.name;
        else  // one undo step per changed line
            EXPECT_TRUE(undo.undoRestores({.steps = changed, .positionRestored = false})) << c.name;
    }
}

TEST(Letters, FlagsStayAsTheRowsDo) {
    // A long third row keeps both flags through the conversion.
    Editor e(u"Frame", {{u"1", u"2", u"a|b|ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP ÉS MÉG VALAMI HOSSZÚ"}});
    ASSERT_EQ(e.s.doc.overLimitCount(), 1);
    ASSERT_EQ(e.s.doc.manyRowsCount(), 1);
    cleanup::toSmallLetters(e.s);
    cleanup::removeAccents(e.s);
    EXPECT_EQ(e.texts()[0], u"a|b|arvizturo tukorfurogep es meg valami hosszu");
    EXPECT_TRUE(e.s.doc.lineAt(1).overLimit);
    EXPECT_TRUE(e.s.doc.lineAt(1).manyRows);
    EXPECT_EQ(e.s.doc.overLimitCount(), 1);
    EXPECT_EQ(e.s.doc.manyRowsCount(), 1);
}

// --- over a document -----------------------------------------------------------------

// The sweeps over several lines: each line once (or until "_.?!" finds
// nothing), the entries numbered by line, the current line kept.
TEST(Fixers, SweepTheWholeDocument) {
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", u"-Igen."},
              {u"00:00:03,000", u"00:00:04,000", u"Mi ?|Jó ."},
              {u"00:00:05,000", u"00:00:06,000", u"Nem.Igen,jó"}},
             2);
    cleanup::fixDashes(e.s);
    List list = entry(1, u"-Igen.", u"- Igen.");
    add(list, entry(1, u"- Igen.", u"Igen."));
    EXPECT_EQ(e.s.readErrors, list);
    cleanup::removeSpaceBeforePunctuation(e.s);
    list = entry(2, u"Mi ?|Jó .", u"Mi?|Jó .");
    add(list, entry(2, u"Mi?|Jó .", u"Mi?|Jó."));
    EXPECT_EQ(e.s.readErrors, list);
    cleanup::spaceAfterPunctuation(e.s);
    EXPECT_EQ(e.s.readErrors, entry(3, u"Nem.Igen,jó", u"Nem. Igen, jó"));
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"Igen.", u"Mi?|Jó.", u"Nem. Igen, jó"}));
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{report(2), report(2), report(2)}));
    EXPECT_EQ(e.s.doc.position(), 2u);

    Editor empty(u"Time");
    for (auto command : {cleanup::fixDashes, cleanup::fixEnglishI, cleanup::spaceAfterPunctuation,
                         cleanup::removeSpaceBeforePunctuation})
        command(empty.s);
    EXPECT_EQ(empty.ui.notices, (std::vector<Text>(4, report(0))));
}

// Spaces that would take a full text past the field's size are not put in:
// the line keeps its text, all of it, and is listed as critical.
TEST(Fixers, GrowingTextIsLeftAtTheField) {
    Text t;
    for (int i = 0; i < 110; ++i) t += u"a.";
    ASSERT_EQ(t.size(), 220u);
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000", t}});
    cleanup::spaceAfterPunctuation(e.s);
    EXPECT_EQ(e.texts()[0], t);
    EXPECT_EQ(e.s.readErrors, (List{u"", u"Melyik sorban volt: 1", u"Kritikus sor: " + t}));
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{report(0, 1)}));
    EXPECT_FALSE(e.s.doc.modified());
}

}  // namespace
}  // namespace melox
