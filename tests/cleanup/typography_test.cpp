#include "cleanup/typography.h"

#include <gtest/gtest.h>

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

// One line through "Ö": its text, the exact change list (one entry per
// logged step, each pass re-examining the line), the report and undo.
class TypographyTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(TypographyTest, ChangesTheLineAndListsIt) {
    testing_support::checkRowCase(GetParam());
}

constexpr auto fix = cleanup::fixTypography;

// Each rule where it applies and where its condition just fails. The number
// in the name is the rule's.

INSTANTIATE_TEST_SUITE_P(
    SpacesBeforePunctuation, TypographyTest,
    ::testing::Values(RowCase{"R1", fix, u"Miért ?", u"Miért?"},
                      RowCase{"R1AtTheStart", fix, u" ?Igen", u"?Igen"},
                      RowCase{"R1AfterAHyphen", fix, u"- ?", u"- ?"},
                      // Only the first occurrence is looked at.
                      RowCase{"R1FirstOnly", fix, u"- ? Mi ?", u"- ? Mi ?"},
                      RowCase{"R1Twice", fix, u"Mi ? Jó ?", u"Mi? Jó?", {u"Mi? Jó ?"}},
                      RowCase{"R2", fix, u"Miért\u00A0?", u"Miért?"},
                      RowCase{"R2AfterAHyphen", fix, u"-\u00A0?", u"-\u00A0?"},
                      // No hyphen condition for the exclamation mark.
                      RowCase{"R7", fix, u"- !", u"-!"}, RowCase{"R8", fix, u"Jó\u00A0!", u"Jó!"},
                      RowCase{"R9", fix, u"Vége .", u"Vége."},
                      RowCase{"R9BeforeAWord", fix, u"a .b", u"a.b"},
                      RowCase{"R9BeforeADigit", fix, u"3 .5", u"3 .5"}),
    testing_support::rowCaseName);

INSTANTIATE_TEST_SUITE_P(
    Rows, TypographyTest,
    ::testing::Values(
        // Rows of 2 and 19: the article goes up.
        RowCase{"R3", fix, u"Ez|a kutya nagyon szép", u"Ez a|kutya nagyon szép"},
        RowCase{"R3ThreeLonger", fix, u"Ez|a kut", u"Ez a|kut"},
        RowCase{"R3TwoLonger", fix, u"Ez|a ku", u"Ez|a ku"},
        RowCase{"R3AfterASentence", fix, u"Ez.|a kutya nagyon szép", u"Ez.|a kutya nagyon szép"},
        RowCase{"R3AfterAQuote", fix, u"Ez\"|a kutya nagyon szép", u"Ez\"|a kutya nagyon szép"},
        RowCase{"R3ThreeRows", fix, u"Ez|a kutya nagyon szép|x", u"Ez|a kutya nagyon szép|x"},
        RowCase{"R3EmptyThirdRow", fix, u"Ez|a kutya nagyon szép|", u"Ez a|kutya nagyon szép|"},
        RowCase{"R4", fix, u"Ez egy nagyon szép a|kutya", u"Ez egy nagyon szép|a kutya"},
        RowCase{"R4ThreeLonger", fix, u"abcde a|xxxx", u"abcde|a xxxx"},
        RowCase{"R4TwoLonger", fix, u"abcd a|xxxx", u"abcd a|xxxx"},
        RowCase{"R4BeforeASong", fix, u"Ez egy nagyon szép a|#kutya",
                u"Ez egy nagyon szép a|#kutya"},
        RowCase{"R5", fix, u"Tudod|hogy ez nagyon jó", u"Tudod hogy|ez nagyon jó"},
        RowCase{"R5SixLonger", fix, u"Tudod|hogy ez jól", u"Tudod hogy|ez jól"},
        RowCase{"R5FiveLonger", fix, u"Tudod|hogy ez jó", u"Tudod|hogy ez jó"},
        RowCase{"R5AfterAQuote", fix, u"Tudod\"|hogy ez nagyon jó", u"Tudod\"|hogy ez nagyon jó"},
        // Rows of 11 and 5.
        RowCase{"R6", fix, u"Mondd, hogy|jössz", u"Mondd,|hogy jössz"},
        RowCase{"R6FiveLonger", fix, u"Mond, hogy|jössz", u"Mond, hogy|jössz"},
        RowCase{"R6BeforeASong", fix, u"Mondd, hogy|#jössz", u"Mondd, hogy|#jössz"},
        RowCase{"R10", fix, u"Igen||Nem", u"Igen|Nem"},
        RowCase{"R10ThreeBreaks", fix, u"Igen|||Nem", u"Igen|Nem", {u"Igen||Nem"}}),
    testing_support::rowCaseName);

INSTANTIATE_TEST_SUITE_P(StopAfterPunctuation, TypographyTest,
                         ::testing::Values(RowCase{"R11", fix, u"Tényleg!.", u"Tényleg!"},
                                           RowCase{"R11NotAtTheEnd", fix, u"Jó!. Nem", u"Jó!. Nem"},
                                           RowCase{"R12", fix, u"Mi?.", u"Mi?"},
                                           RowCase{"R12NotAtTheEnd", fix, u"Mi?. Nem", u"Mi?. Nem"},
                                           RowCase{"R13", fix, u"Jó!.|Nem", u"Jó!|Nem"},
                                           RowCase{"R14", fix, u"Mi?.|Nem", u"Mi?|Nem"}),
                         testing_support::rowCaseName);

INSTANTIATE_TEST_SUITE_P(
    Words, TypographyTest,
    ::testing::Values(RowCase{"R15", fix, u"I don'T know", u"I don't know"},
                      RowCase{"R15AtTheStart", fix, u"n'T", u"n'T"},
                      RowCase{"R16", fix, u"Útálom", u"Utálom"},
                      RowCase{"R17", fix, u"Ezt útálom", u"Ezt utálom"},
                      RowCase{"R18", fix, u"Mindíg", u"Mindig"},
                      RowCase{"R19", fix, u"Ő mindíg jön", u"Ő mindig jön"},
                      RowCase{"R20", fix, u"Mr Smith", u"Mr. Smith"},
                      RowCase{"R20AfterABreak", fix, u"Jó|Mr X", u"Jó|Mr. X"},
                      RowCase{"R20InsideAWord", fix, u"AMr X", u"AMr X"},
                      RowCase{"R21", fix, u"Ms Jones", u"Ms. Jones"},
                      RowCase{"R22", fix, u"Hi Mrs Jones", u"Hi Mrs. Jones"},
                      RowCase{"R22InsideAWord", fix, u"xMrs Jones", u"xMrs Jones"},
                      RowCase{"R23", fix, u"mr. Smith", u"Mr. Smith"},
                      RowCase{"R23InsideAWord", fix, u"xmr. Smith", u"xmr. Smith"},
                      RowCase{"R24", fix, u"ms. Jones", u"Ms. Jones"},
                      RowCase{"R25", fix, u"mrs. Jones", u"Mrs. Jones"},
                      RowCase{"R25WithoutASpace", fix, u"a mrs.", u"a mrs."}),
    testing_support::rowCaseName);

INSTANTIATE_TEST_SUITE_P(
    Quotes, TypographyTest,
    ::testing::Values(
        RowCase{"R26AndR27", fix, u"\u201CSzia\u201D", u"\"Szia\"", {u"\"Szia\u201D"}},
        RowCase{"R27", fix, u"Szia\u201D", u"Szia\""},
        RowCase{"R28AndR29", fix, u"\u2018Szia\u2019", u"'Szia'", {u"'Szia\u2019"}},
        RowCase{"R29", fix, u"don\u2019t", u"don't"}),
    testing_support::rowCaseName);

INSTANTIATE_TEST_SUITE_P(
    Ellipses, TypographyTest,
    ::testing::Values(
        RowCase{"R32", fix, u"\"...Szia\"", u"\"Szia\""},
        RowCase{"R32NotAtTheStart", fix, u"Ó \"...\"", u"Ó \"...\""},
        RowCase{"R33", fix, u"- ...mi", u"- mi"},
        RowCase{"R33WithTheGap", fix, u"- ... mi", u"- mi"},
        RowCase{"R34", fix, u"<i> Szia</i>", u"<i>Szia</i>"},
        RowCase{"R34WithTheGap", fix, u"<i>  Szia", u"<i>Szia"},
        RowCase{"R35", fix, u"<i>Szia </i>", u"<i>Szia</i>"},
        RowCase{"R36", fix, u"<i>... Szia</i>", u"<i>Szia</i>"},
        RowCase{"R37", fix, u"<i>..Szia</i>", u"<i>Szia</i>"},
        RowCase{"R38", fix, u"Nem...|", u"Nem"},
        RowCase{"R38NotAtTheEnd", fix, u"Nem...|x", u"Nem...|x"},
        RowCase{"R39", fix, u"Nem..|", u"Nem"},
        // Not at the end: rule 54 makes it an ellipsis.
        RowCase{"R39NotAtTheEnd", fix, u"Nem..|x", u"Nem...|x"},
        RowCase{"R40", fix, u"Nem|... jó", u"Nem|jó"}, RowCase{"R41", fix, u"Nem|..jó", u"Nem|jó"},
        RowCase{"R42", fix, u"Igen, ...", u"Igen,"},
        // Not at the end: rules 50 and 53 in one pass.
        RowCase{"R42NotAtTheEnd", fix, u"Igen, ...x", u"Igen,... x", {u"Igen,...x"}},
        RowCase{"R43", fix, u"Igen,...", u"Igen,"}, RowCase{"R44", fix, u"Igen, ..", u"Igen,"},
        RowCase{"R45", fix, u"Igen,..", u"Igen,"},
        RowCase{"R46", fix, u"<i>Igen,...</i>", u"<i>Igen,</i>"},
        RowCase{"R47", fix, u"Mi?...Nem", u"Mi?Nem"}, RowCase{"R48", fix, u"Várj....", u"Várj..."},
        RowCase{"R48LongRun", fix, u"Várj......", u"Várj..."},
        RowCase{"R49", fix, u"Várj... ...", u"Várj..."},
        RowCase{"R50", fix, u"Várj ...", u"Várj..."},
        RowCase{"R50AtTheStart", fix, u" ...", u"", {u"..."}},
        RowCase{"R51AndR54", fix, u"Várj ..", u"Várj...", {u"Várj.."}},
        // After a hyphen rule 51 leaves the space; rule 54 makes an ellipsis
        // and rule 33 takes it on the next pass.
        RowCase{"R51AfterAHyphen", fix, u"a- ..b", u"a- b", {u"a- ...b"}},
        RowCase{"R52", fix, u"Várj\u2026", u"Várj..."},
        RowCase{"R52WithASpace", fix, u"Várj \u2026", u"Várj...", {u"Várj ..."}},
        RowCase{"R52AfterAHyphen", fix, u"-\u2026", u"-\u2026"},
        RowCase{"R53", fix, u"Várj...mi", u"Várj... mi"},
        // One place before the first character is nothing: no hyphen.
        RowCase{"R53AtTwo", fix, u"a...b", u"a... b"},
        RowCase{"R53AtTheStart", fix, u"...Igen", u"Igen"},
        RowCase{"R53AtTheStartWithTheGap", fix, u"... Igen", u"Igen"},
        RowCase{"R53HyphenTwoBefore", fix, u"-x...mi", u"-x...mi"},
        RowCase{"R53BeforeAQuestion", fix, u"Várj...?", u"Várj...?"},
        RowCase{"R54", fix, u"Nem..tudom", u"Nem... tudom", {u"Nem...tudom"}},
        RowCase{"R54AtTheStart", fix, u"..Igen", u"Igen"},
        RowCase{"R54AtTheEnd", fix, u"Nem..", u"Nem..."},
        // The first double stop opens the first ellipsis: the later one stays.
        RowCase{"R54StartOfTheEllipsis", fix, u"a... b..c", u"a... b..c"}),
    testing_support::rowCaseName);

INSTANTIATE_TEST_SUITE_P(
    CommasItalicsDashes, TypographyTest,
    ::testing::Values(
        RowCase{"R55", fix, u",Igen", u"Igen"}, RowCase{"R55WithTheGap", fix, u", Igen", u"Igen"},
        RowCase{"R55NotAtTheStart", fix, u"a,b", u"a,b"},
        RowCase{"R56", fix, u"Nem|,igen", u"Nem|igen"},
        RowCase{"R56WithTheGap", fix, u"Nem|, igen", u"Nem|igen"},
        // A row break left at the end goes too.
        RowCase{"R56AtTheEnd", fix, u"Nem|,", u"Nem"},
        RowCase{"R57", fix, u"<i>Szia</i>|<i>Helló</i>", u"<i>Szia|Helló</i>"},
        // Rule 58 is logged by the command itself, with the usual entry.
        RowCase{"R58", fix, u"Szia -- mondta", u"Szia... mondta", {u"Szia ... mondta"}},
        RowCase{"R58InsideAWord", fix, u"a--b", u"a... b", {u"a...b"}},
        // The second pair after the first ellipsis: rules 53 and 58 in one
        // pass, then rule 49.
        RowCase{"R58FourHyphens", fix, u"a----", u"a...", {u"a...--", u"a... --", u"a... ..."}}),
    testing_support::rowCaseName);

// --- coloured fonts and scripts -------------------------------------------------------

// The entry of a removal that leaves text: one space first, "Miből:" with
// three spaces, and "Mire:" with three (font) or four (script).
List removalEntry(long line, TextView before, TextView after, TextView mire) {
    return {u" ", u"Melyik sorban volt: " + number(line), u"Miből:   " + Text(before),
            Text(mire) + Text(after)};
}

List deletedEntry(long line, TextView before) {
    return {u" ", u"Melyik sorban volt: " + number(line), u"Törölve: " + Text(before)};
}

constexpr TextView kFontMire = u"Mire:   ";
constexpr TextView kScriptMire = u"Mire:    ";

TEST(TypographyRemoval, FragmentsGoWithTheirOwnEntries) {
    struct Case {
        const char* name;
        Text before;
        Text after;
        TextView mire;
    };
    const Case cases[] = {
        {"font in the middle", u"Hi<font color=red>X</font>, te", u"Hi, te", kFontMire},
        {"without its closing tag", u"Szia|<font color=red>Helló", u"Szia|", kFontMire},
        {"script", u"<script>alert(1)</script>Szia", u"Szia", kScriptMire},
        // A script leaves no row break at the end.
        {"script without its closing tag", u"Szia|<script>x", u"Szia", kScriptMire},
        // A row break right after the fragment: the one at the start goes,
        // elsewhere the character before the fragment.
        {"break at the start", u"<font color=red>Szia</font>|Helló", u"Helló", kFontMire},
        {"break after a space", u"Szia <font color=red>x</font>|Helló", u"Szia|Helló", kFontMire},
        {"break after a letter", u"Szia<font color=red>x</font>|Helló", u"Szi|Helló", kFontMire},
        {"script before a break", u"a<script>x</script>|b", u"|b", kScriptMire},
        // Each fragment is one change; the first closing tag ends the first.
        {"two fonts", u"<font color=red>a</font>b<font color=x>c</font>d", u"bd", kFontMire},
    };
    for (const Case& c : cases) {
        Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000", u"előtte"},
                           {u"00:00:03,000", u"00:00:04,000", c.before}});
        ReversionCheck undo(e.s.doc);
        cleanup::fixTypography(e.s);
        EXPECT_EQ(e.texts(), (std::vector<Text>{u"előtte", c.after})) << c.name;
        if (c.name == std::string("two fonts")) {
            List list = removalEntry(2, c.before, u"b<font color=x>c</font>d", c.mire);
            add(list, removalEntry(2, u"b<font color=x>c</font>d", u"bd", c.mire));
            EXPECT_EQ(e.s.readErrors, list) << c.name;
            EXPECT_EQ(e.ui.notices, (std::vector<Text>{report(2)})) << c.name;
            EXPECT_TRUE(undo.undoRestores({.steps = 2})) << c.name;
            continue;
        }
        EXPECT_EQ(e.s.readErrors, removalEntry(2, c.before, c.after, c.mire)) << c.name;
        EXPECT_EQ(e.ui.notices, (std::vector<Text>{report(1)})) << c.name;
        EXPECT_TRUE(undo.undoRestores({.steps = 1})) << c.name;
    }
}

// A text left empty deletes the line, counted twice, with the flag counters;
// the line that takes its place is examined under the same number.
TEST(TypographyRemoval, EmptiedLineIsDeletedAndCountedTwice) {
    const Text flagged = u"<font color=red>a|b|" + Text(40, u'x') + u"</font>";
    const Text script = u"<script>var a = 1;</script>";
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", u"előtte"},
              {u"00:00:03,000", u"00:00:04,000", flagged},
              {u"00:00:05,000", u"00:00:06,000", u"Miért ?"},
              {u"00:00:07,000", u"00:00:08,000", script}},
             4);
    ASSERT_EQ(e.s.doc.overLimitCount(), 1);
    ASSERT_EQ(e.s.doc.manyRowsCount(), 1);
    ReversionCheck undo(e.s.doc);
    cleanup::fixTypography(e.s);
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"előtte", u"Miért?"}));
    List list = deletedEntry(2, flagged);
    add(list, entry(2, u"Miért ?", u"Miért?"));
    add(list, deletedEntry(3, script));
    EXPECT_EQ(e.s.readErrors, list);
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{report(5)}));
    EXPECT_EQ(e.s.doc.overLimitCount(), 0);
    EXPECT_EQ(e.s.doc.manyRowsCount(), 0);
    // The remembered line 4 is gone: the last line is current.
    EXPECT_EQ(e.s.doc.position(), 2u);
    EXPECT_TRUE(e.s.doc.modified());
    EXPECT_TRUE(undo.undoRestores({.steps = 3, .positionRestored = false}));
}

// Deleted lines never count as passes over one line: a long run of them is
// deleted whole, and the line after it is still fixed.
TEST(TypographyRemoval, LongRunOfDeletedLines) {
    constexpr size_t kRun = 1200;
    std::vector<L> lines(kRun, L{u"1", u"2", u"<font color=red>x</font>"});
    lines.push_back({u"3", u"4", u"Mi ?"});
    lines.push_back({u"5", u"6", u"Jó."});
    Editor e(u"Frame", lines, 1);
    cleanup::fixTypography(e.s);
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"Mi?", u"Jó."}));
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{report(2 * kRun + 1)}));
    ASSERT_EQ(e.s.readErrors.size(), 3 * kRun + 4);
    EXPECT_EQ(e.s.readErrors[3 * (kRun - 1) + 1], u"Melyik sorban volt: 1");
    EXPECT_EQ(e.s.readErrors[3 * kRun + 1], u"Melyik sorban volt: 1");
    for (TextView l : e.s.readErrors) ASSERT_FALSE(l.starts_with(u"Kritikus sor: ")) << "listed";
    EXPECT_EQ(e.s.doc.position(), 1u);
}

// --- the field's size -------------------------------------------------------------------

// A fix whose result would pass the 220 characters of the field leaves the
// line as it is and lists it as critical: a cut would drop the end of the
// text. The re-examination ends there, with nothing counted and no undo step.
const Text kFiller216(216, u'a');

INSTANTIATE_TEST_SUITE_P(FieldLimit, TypographyTest,
                         ::testing::Values(
                             // Rule 53: the space after an ellipsis.
                             RowCase{.name = "R53NoRoom",
                                     .command = fix,
                                     .before = kFiller216 + u"...x",
                                     .after = kFiller216 + u"...x",
                                     .critical = true},
                             // Rule 54: two full stops that would become three.
                             RowCase{.name = "R54NoRoom",
                                     .command = fix,
                                     .before = kFiller216 + u"aa..",
                                     .after = kFiller216 + u"aa..",
                                     .critical = true},
                             // Rule 58: a double hyphen that would become an ellipsis.
                             RowCase{.name = "R58NoRoom",
                                     .command = fix,
                                     .before = kFiller216 + u"aa--",
                                     .after = kFiller216 + u"aa--",
                                     .critical = true},
                             // Rule 20: the full stop and space of a title.
                             RowCase{.name = "R20NoRoom",
                                     .command = fix,
                                     .before = Text(215, u'a') + u" Mr X",
                                     .after = Text(215, u'a') + u" Mr X",
                                     .critical = true},
                             // Rule 52: the ellipsis character written as three full stops.
                             RowCase{.name = "R52NoRoom",
                                     .command = fix,
                                     .before = Text(219, u'a') + u"\u2026",
                                     .after = Text(219, u'a') + u"\u2026",
                                     .critical = true},
                             // What fits is done first; the line is listed after its changes.
                             RowCase{.name = "R1AndR20ThenR53NoRoom",
                                     .command = fix,
                                     .before = Text(209, u'a') + u" ? Mr X...y",
                                     .after = Text(209, u'a') + u"? Mr. X...y",
                                     .middle = {Text(209, u'a') + u"? Mr X...y"},
                                     .critical = true},
                             // One character to spare is room enough.
                             RowCase{"R53JustFits", fix, Text(215, u'a') + u"...x",
                                     Text(215, u'a') + u"... x"}),
                         testing_support::rowCaseName);

// A line left for want of room does not hold up the sweep: the next line is
// still fixed, and only the real change counts.
TEST(TypographyCut, TheNextLineIsStillFixed) {
    const Text full = Text(218, u'a') + u"..";
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000", full},
                       {u"00:00:03,000", u"00:00:04,000", u"Jó !"}});
    ReversionCheck undo(e.s.doc);
    cleanup::fixTypography(e.s);
    EXPECT_EQ(e.texts(), (std::vector<Text>{full, u"Jó!"}));
    List list{u"", u"Melyik sorban volt: 1", u"Kritikus sor: " + full};
    add(list, entry(2, u"Jó !", u"Jó!"));
    EXPECT_EQ(e.s.readErrors, list);
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{report(1, 1)}));
    EXPECT_TRUE(undo.undoRestores({.steps = 1, .positionRestored = false}));
}

// --- the undo log's budget ----------------------------------------------------------------

// When the sweep's steps push older ones out of the undo log, its report
// says how many can no longer be undone.
TEST(TypographyUndo, TheReportSaysWhenTheOldestStepsAreGone) {
    Document scratch;
    testing_support::buildDocument(scratch, {{.text = u"Mi ?"}});
    scratch.storeTextAt(1, u"Mi?");
    const size_t one = scratch.undoBytes();

    const std::vector<L> lines(40, L{u"1", u"2", u"Mi ?"});
    Editor e(u"Time", lines, 1);
    e.s.doc.setUndoBudget(10 * one + one / 2);
    cleanup::fixTypography(e.s);
    EXPECT_EQ(e.s.doc.changeCount(), 10u);
    EXPECT_EQ(e.ui.notices,
              (std::vector<Text>{report(40) + u"\nA legrégebbi 30 lépés már nem vonható vissza."}));

    // A sweep within the budget says nothing of it.
    Editor roomy(u"Time", lines, 1);
    cleanup::fixTypography(roomy.s);
    EXPECT_EQ(roomy.ui.notices, (std::vector<Text>{report(40)}));
}

// --- over a document ----------------------------------------------------------------------

TEST(Typography, SweepsTheWholeDocument) {
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", u"Mr Smith ?"},
              {u"00:00:03,000", u"00:00:04,000", u"Semmi baj."},
              {u"00:00:05,000", u"00:00:06,000", u"Jó !|Nem||"}},
             2);
    e.s.readErrors = {u"a previous list"};
    ReversionCheck undo(e.s.doc);
    const Outcome o = cleanup::fixTypography(e.s);
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"Mr. Smith?", u"Semmi baj.", u"Jó!|Nem|"}));
    // The rules in their order, several in one pass.
    List list = entry(1, u"Mr Smith ?", u"Mr Smith?");
    add(list, entry(1, u"Mr Smith?", u"Mr. Smith?"));
    add(list, entry(3, u"Jó !|Nem||", u"Jó!|Nem||"));
    add(list, entry(3, u"Jó!|Nem||", u"Jó!|Nem|"));
    EXPECT_EQ(e.s.readErrors, list);
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{report(4)}));
    EXPECT_EQ(o.focus, Focus::Grid);
    EXPECT_EQ(e.s.doc.position(), 2u);
    EXPECT_FALSE(e.s.doc.quiet());
    EXPECT_FALSE(e.s.doc.inBulk());
    EXPECT_TRUE(e.s.doc.modified());
    EXPECT_TRUE(undo.undoRestores({.steps = 4, .positionRestored = false}));
}

TEST(Typography, NothingToFix) {
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000", u"Minden rendben... Igen!"},
                       {u"00:00:03,000", u"00:00:04,000", u""}});
    e.s.readErrors = {u"a previous list"};
    ReversionCheck undo(e.s.doc);
    cleanup::fixTypography(e.s);
    EXPECT_TRUE(undo.unchanged());
    EXPECT_TRUE(e.s.readErrors.empty());
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{report(0)}));
    EXPECT_FALSE(e.s.doc.modified());

    Editor none(u"Time");
    cleanup::fixTypography(none.s);
    EXPECT_EQ(none.ui.notices, (std::vector<Text>{report(0)}));
}

}  // namespace
}  // namespace melox
