#include "cleanup/sound_effects.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "cleanup/sweep.h"
#include "edit/edit_support.h"
#include "rule_table.h"
#include "support/reversion.h"

namespace melox {
namespace {

using cleanup::removeSoundEffects;
using testing_support::Editor;
using testing_support::L;
using testing_support::List;
using testing_support::ReversionCheck;

// --- change-list entries --------------------------------------------------------------

List operator+(List a, const List& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Text lineNo(long line) {
    return u"Melyik sorban volt: " + number(line);
}

/// A change of line `line`, "Miből" and "Mire".
List changed(long line, TextView from, TextView to) {
    return testing_support::entry(line, from, to);
}

/// One change after another on line `line`: each text becomes the next.
List chain(long line, std::initializer_list<TextView> texts) {
    List l;
    for (auto it = texts.begin(); it + 1 != texts.end(); ++it) l = l + changed(line, *it, it[1]);
    return l;
}

List critical(long line, TextView text) {
    return {u"", lineNo(line), u"Kritikus sor: " + Text(text)};
}

/// A deleted line, or one whose whole text went.
List deleted(long line, TextView text) {
    return {u"", lineNo(line), u"Törölve: " + Text(text)};
}

/// A line a dialogue-dash remark deleted: its entry keeps "Miből" and has no "Mire".
List deletedFrom(long line, TextView text) {
    return {u"", lineNo(line), u"Miből: " + Text(text)};
}

const Text kListHint = u"További információt a \"Lista\" gomb alatt találsz!";

// --- one line through the command ---------------------------------------------------

struct Case {
    const char* name;
    Text before;
    std::optional<Text> after;  ///< nothing: the line was deleted
    List list;                  ///< entries, all of line 2
    long changes = 0;
    long critical = 0;
    bool dashHint = false;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SoundEffectsRule : public ::testing::TestWithParam<Case> {};

// The line stands between two that no rule touches: the entries carry its
// number, a deletion leaves its neighbours, and undo takes back every step.
TEST_P(SoundEffectsRule, ChangesListsAndReports) {
    const Case& c = GetParam();
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", u"előtte"},
              {u"00:00:03,000", u"00:00:04,000", c.before},
              {u"00:00:05,000", u"00:00:06,000", u"utána"}},
             2);
    e.s.readErrors = {u"a previous list"};
    ReversionCheck undo(e.s.doc);

    const Outcome o = removeSoundEffects(e.s);

    std::vector<Text> texts = {u"előtte"};
    if (c.after) texts.push_back(*c.after);
    texts.push_back(u"utána");
    EXPECT_EQ(e.texts(), texts);
    EXPECT_EQ(e.s.readErrors, c.list);
    EXPECT_EQ(e.ui.notices,
              std::vector<Text>{cleanup::soundEffectsReport(
                  {.changes = c.changes, .critical = c.critical, .dashHint = c.dashHint})});
    EXPECT_EQ(e.s.doc.modified(), c.changes > 0);
    EXPECT_EQ(e.s.doc.position(), 2u);
    EXPECT_FALSE(e.s.doc.quiet());
    EXPECT_EQ(o.focus, Focus::Grid);
    if (c.changes == 0)
        EXPECT_TRUE(undo.unchanged());
    else
        EXPECT_TRUE(undo.undoRestores({.steps = static_cast<size_t>(c.changes)}));
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    CreditsAndColons, SoundEffectsRule,
    ::testing::Values(
        // Rule 1: the three credit texts anywhere in the line.
        Case{"TranscriberCredit",
             u"Feliratot készítette: Valaki",
             {},
             deleted(2, u"Feliratot készítette: Valaki"),
             1},
        Case{"TranslatorCredit",
             u"Szia|Fordította és időzítette: X",
             {},
             deleted(2, u"Szia|Fordította és időzítette: X"),
             1},
        Case{"SiteName",
             u"Letöltve: www.feliratmuhely.example",
             {},
             deleted(2, u"Letöltve: www.feliratmuhely.example"),
             1},
        // Case matters: this one is only a colon after lower-case words.
        Case{"CreditInLowerCase", u"feliratot készítette: valaki", u"feliratot készítette: valaki",
             critical(2, u"feliratot készítette: valaki"), 0, 1},

        // Rule 2: a leading ":|" counts but asks for no further pass, so the
        // second one stays.
        Case{"LeadingColonBreak", u":|Szia", u"Szia", changed(2, u":|Szia", u"Szia"), 1},
        Case{"LeadingColonBreakTwice", u":|:|Szia", u":|Szia", changed(2, u":|:|Szia", u":|Szia"),
             1},
        Case{"BreakBeforeTheColon", u"|:Szia", u"|:Szia"},

        // Rule 3: capitalised names become a dialogue dash.
        Case{"Name", u"JOE: Hello", u"- Hello", changed(2, u"JOE: Hello", u"- Hello"), 1},
        Case{"NameInTheSecondRow", u"Szia!|JOE: Hello", u"Szia!|- Hello",
             changed(2, u"Szia!|JOE: Hello", u"Szia!|- Hello"), 1},
        Case{"NameInItalics", u"<i>JOE: Hello</i>", u"<i>- Hello</i>",
             changed(2, u"<i>JOE: Hello</i>", u"<i>- Hello</i>"), 1},
        Case{"NameBeforeABreak", u"JOE:|Hello", u"- Hello", changed(2, u"JOE:|Hello", u"- Hello"),
             1},
        Case{"NameInItalicsBeforeABreak", u"<i>JOE:|Hello</i>", u"<i>- Hello</i>",
             changed(2, u"<i>JOE:|Hello</i>", u"<i>- Hello</i>"), 1},
        // Without a space after the colon no dash comes.
        Case{"NoSpaceAfterTheColon", u"JOE:Hello", u"Hello", changed(2, u"JOE:Hello", u"Hello"), 1},
        Case{"NoSpaceInTheSecondRow", u"Szia!|JOE:Hello", u"Szia!|Hello",
             changed(2, u"Szia!|JOE:Hello", u"Szia!|Hello"), 1},
        Case{"NoSpaceInTheSecondRowOfADialogue", u"- Szia!|JOE:Hello", u"- Szia!|- Hello",
             changed(2, u"- Szia!|JOE:Hello", u"- Szia!|- Hello"), 1},
        Case{"NoSpaceInItalics", u"<i>JOE:Hello</i>", u"<i>Hello</i>",
             changed(2, u"<i>JOE:Hello</i>", u"<i>Hello</i>"), 1},
        // The leading space leaves the working text before the entry is written.
        Case{"LeadingSpaceBeforeTheName", u" JOE: Hi|Szia", u"- Hi|Szia",
             changed(2, u"JOE: Hi|Szia", u"- Hi|Szia"), 1},
        Case{"TwoSpeakers", u"JOE: Hi|ANN: Yo", u"- Hi|- Yo",
             chain(2, {u"JOE: Hi|ANN: Yo", u"- Hi|ANN: Yo", u"- Hi|- Yo"}), 2},
        Case{"NumberedExtra", u"MAN 1: Hello", u"- Hello", changed(2, u"MAN 1: Hello", u"- Hello"),
             1},
        Case{"NumberedExtraInsideALongerName", u"WOMAN 2: Hi", u"- Hi",
             changed(2, u"WOMAN 2: Hi", u"- Hi"), 1},
        // An "l" between capitals is read as an "I".
        Case{"LBetweenCapitals", u"WlLL: Hi", u"- Hi", changed(2, u"WlLL: Hi", u"- Hi"), 1},
        Case{"LAtTheEndOfTheName", u"WlLl: Hi", u"WlLl: Hi", critical(2, u"WlLl: Hi"), 0, 1},
        // Only "a" to "z" are raised: accented letters pass as capitals.
        Case{"AccentedCapitals", u"ÉVA: Szia", u"- Szia", changed(2, u"ÉVA: Szia", u"- Szia"), 1},
        Case{"AccentedSmallLetterPasses", u"éVA: Szia", u"- Szia",
             changed(2, u"éVA: Szia", u"- Szia"), 1},
        Case{"AccentedName", u"Éva: Szia", u"Éva: Szia", critical(2, u"Éva: Szia"), 0, 1},
        // Critical lines are listed and left alone.
        Case{"LowerCaseName", u"Joe: Hello", u"Joe: Hello", critical(2, u"Joe: Hello"), 0, 1},
        Case{"LowerCaseInItalics", u"<i>Joe: Hello</i>", u"<i>Joe: Hello</i>",
             critical(2, u"<i>Joe: Hello</i>"), 0, 1},
        Case{"LowerCaseInTheSecondRow", u"Szia|mondta: jó", u"Szia|mondta: jó",
             critical(2, u"Szia|mondta: jó"), 0, 1},
        Case{"Time", u"12:30-kor", u"12:30-kor", critical(2, u"12:30-kor"), 0, 1},
        Case{"DigitEndsTheName", u"SZOBA 2: Hello", u"SZOBA 2: Hello",
             critical(2, u"SZOBA 2: Hello"), 0, 1},
        Case{"OtherNumberedExtra", u"MAN 3: Hi", u"MAN 3: Hi", critical(2, u"MAN 3: Hi"), 0, 1},
        Case{"NothingBeforeTheColon", u":Hello", u":Hello"},
        // A remark is not critical: rule 4 deletes it.
        Case{"ColonInsideARemark", u"(Joe: szia)", {}, deleted(2, u"(Joe: szia)"), 1},
        // A critical line is listed once although a later pass finds it again.
        Case{"CriticalLineChangedAfterwards", u"Joe: Szia (nevet) te", u"Joe: Szia te",
             critical(2, u"Joe: Szia (nevet) te") +
                 changed(2, u"Joe: Szia (nevet) te", u"Joe: Szia te"),
             1, 1}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    RoundBrackets, SoundEffectsRule,
    ::testing::Values(
        // Rule 4: a remark at the start.
        Case{"RemarkAlone", u"(nevet)", {}, deleted(2, u"(nevet)"), 1},
        Case{"RemarkAloneAfterASpace", u" (zene)", {}, deleted(2, u" (zene)"), 1},
        Case{"RemarkThenText", u"(nevet) Szia", u"Szia", changed(2, u"(nevet) Szia", u"Szia"), 1},
        Case{"RemarkThenBreak", u"(nevet)|Szia", u"Szia", changed(2, u"(nevet)|Szia", u"Szia"), 1},
        Case{"RemarkThenColon", u"(nevet):szia", u"szia", changed(2, u"(nevet):szia", u"szia"), 1},
        Case{"RemarkThenSpaceAndBreak", u"(nevet) |Szia", u"Szia",
             changed(2, u"(nevet) |Szia", u"Szia"), 1},
        // The line stays, emptied, and its entry says what went.
        Case{"RemarkEmptiesTheLine", u"(nevet)|", u"", deleted(2, u"(nevet)|"), 1},
        Case{"RemarkRunsIntoText", u"(nevet)Szia", u"(nevet)Szia"},
        Case{"RemarkThenName", u"(nevet) JOE: Szia", u"- Szia",
             chain(2, {u"(nevet) JOE: Szia", u"JOE: Szia", u"- Szia"}), 2},
        Case{"UnclosedRemark", u"(nevet", u"(nevet"},
        // Without ")" the first character is looked at: the space goes.
        Case{"UnclosedRemarkAfterASpace", u" (nevet", u"(nevet", changed(2, u" (nevet", u"(nevet"),
             1},

        // Rule 5: a remark at the end.
        Case{"RemarkAtTheEnd", u"Szia (nevet)", u"Szia", changed(2, u"Szia (nevet)", u"Szia"), 1},
        Case{"RemarkInTheLastRow", u"Szia|(nevet)", u"Szia", changed(2, u"Szia|(nevet)", u"Szia"),
             1},
        Case{"RemarkFromTheFourthCharacter", u"Ab|(x)", u"Ab", changed(2, u"Ab|(x)", u"Ab"), 1},
        // Too early for rule 5; rule 8 leaves the break.
        Case{"RemarkFromTheThirdCharacter", u"A|(x)", u"A|", changed(2, u"A|(x)", u"A|"), 1},
        Case{"SecondSpeakerOnlyLaughs", u"- Szia|- (nevet)", u"- Szia",
             changed(2, u"- Szia|- (nevet)", u"- Szia"), 1, 0, true},
        // Only a dash that is the text's first "|-" goes.
        Case{"ThirdSpeakerOnlyLaughs", u"- A|- B|- (x)", u"- A|- B|-",
             changed(2, u"- A|- B|- (x)", u"- A|- B|-"), 1},

        // Rule 6: a remark right after "<i>".
        Case{"ItalicRemarkAlone", u"<i>(sóhajt)</i>", {}, deleted(2, u"<i>(sóhajt)</i>"), 1},
        Case{"ItalicRemarkThenText", u"<i>(sóhajt) Igen</i>", u"<i>Igen</i>",
             changed(2, u"<i>(sóhajt) Igen</i>", u"<i>Igen</i>"), 1},
        Case{"ItalicRemarkThenBreak", u"<i>(sóhajt)|Igen</i>", u"<i>Igen</i>",
             changed(2, u"<i>(sóhajt)|Igen</i>", u"<i>Igen</i>"), 1},
        Case{"ItalicRemarkFillsTheFirstRow", u"<i>(sóhajt)</i>|Igen", u"|Igen",
             changed(2, u"<i>(sóhajt)</i>|Igen", u"|Igen"), 1},
        Case{"UnclosedItalicRemark", u"<i>(sóhajt</i>", u"<i>(sóhajt</i>"},

        // Rule 7: a dialogue dash before a remark.
        Case{"DashRemarkThenSecondRow", u"- (nevet)|- Mi az?", u"- Mi az?",
             changed(2, u"- (nevet)|- Mi az?", u"- Mi az?"), 1},
        Case{"DashRemarkThenText", u"- (nevet) Szia", u"- Szia",
             changed(2, u"- (nevet) Szia", u"- Szia"), 1},
        Case{"DashRemarkAlone", u"- (nevet)", {}, deletedFrom(2, u"- (nevet)"), 1},
        Case{"DashRemarkClosesTheText", u"x(a - (b)", u"x(a ", changed(2, u"x(a - (b)", u"x(a "),
             1},
        Case{"UnclosedDashRemark", u"- (nevet|- Mi az?", u"- (nevet|- Mi az?"},
        Case{"DashRemarkAfterTheFirstClose", u"Jó) - (nevet", u"Jó) - (nevet"},

        // Rule 8: a remark inside the text.
        Case{"RemarkInside", u"Szia (nevet) te", u"Szia te",
             changed(2, u"Szia (nevet) te", u"Szia te"), 1},
        // A space on either side of the remark goes.
        Case{"RemarkInsideBetweenSpaces", u"Szia (nevet)  te", u"Szia te",
             changed(2, u"Szia (nevet)  te", u"Szia te"), 1},
        Case{"UnclosedRemarkInside", u"Szia (nevet te", u"Szia (nevet te"},
        Case{"CloseBeforeOpen", u"Szia) (nevet) te", u"Szia) (nevet) te"},
        // After another rule's change it waits for the next pass, where rule 5
        // takes the last remark with its break.
        Case{"RemarkInsideWaitsForTheNextPass", u"- (a) x|(b)", u"- x",
             chain(2, {u"- (a) x|(b)", u"- x|(b)", u"- x"}), 2},
        // Waits for the pass after the name's change.
        Case{"RemarkInsideAfterAName", u"JOE: Szia (nevet) te", u"- Szia te",
             chain(2, {u"JOE: Szia (nevet) te", u"- Szia (nevet) te", u"- Szia te"}), 2}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    SquareBracketsAndItalics, SoundEffectsRule,
    ::testing::Values(
        // Rule 9: only at the very start.
        Case{"SquareAlone", u"[zene]", {}, deleted(2, u"[zene]"), 1},
        Case{"SquareThenText", u"[zene] Szia", u"Szia", changed(2, u"[zene] Szia", u"Szia"), 1},
        Case{"SquareEmptiesTheLine", u"[zene]|", u"", deleted(2, u"[zene]|"), 1},
        Case{"SquareRunsIntoText", u"[zene]Szia", u"[zene]Szia"},
        // Rule 12 takes it instead, and the empty line stays.
        Case{"SquareAfterASpace", u" [zene]", u"", changed(2, u" [zene]", u""), 1},

        // Rule 10: from the fifth character.
        Case{"SquareAtTheEnd", u"Szia [zene]", u"Szia", changed(2, u"Szia [zene]", u"Szia"), 1},
        Case{"SquareFromTheFifthCharacter", u"Abc|[x]", u"Abc", changed(2, u"Abc|[x]", u"Abc"), 1},
        Case{"SquareFromTheFourthCharacter", u"Ab|[x]", u"Ab|", changed(2, u"Ab|[x]", u"Ab|"), 1},
        Case{"SecondSpeakerOnlyHums", u"- Szia|- [zene]", u"- Szia",
             changed(2, u"- Szia|- [zene]", u"- Szia"), 1, 0, true},

        // Rule 11.
        Case{"DashSquareThenSecondRow", u"- [zene]|- Mi az?", u"- Mi az?",
             changed(2, u"- [zene]|- Mi az?", u"- Mi az?"), 1},
        Case{"DashSquareAlone", u"- [zene]", {}, deletedFrom(2, u"- [zene]"), 1},
        Case{"UnclosedDashSquare", u"- [zene|- Mi az?", u"- [zene|- Mi az?"},

        // Rule 12.
        Case{"SquareInside", u"Szia [zene] te", u"Szia te",
             changed(2, u"Szia [zene] te", u"Szia te"), 1},
        Case{"UnclosedSquareInside", u"Szia [zene te", u"Szia [zene te"},

        // Rule 13.
        Case{"EmptyItalics", u"<i></i>", {}, deleted(2, u"<i></i>"), 1},
        Case{"ItalicsHoldingASpace", u"<i> </i>", u"<i> </i>"},

        Case{"PlainText", u"Szia!", u"Szia!"}, Case{"EmptyText", u"", u""}),
    caseName);

// --- the report --------------------------------------------------------------------

TEST(SoundEffects, ReportsEachOutcomeInItsOwnWords) {
    struct Row {
        const char* name;
        std::vector<Text> texts;
        Text notice;
    };
    const Row rows[] = {
        {"NothingAtAll", {u"Szia"}, u"Nem találtam módosítani való sort!"},
        {"NoLines", {}, u"Nem találtam módosítani való sort!"},
        {"CriticalOnly",
         {u"Joe: Szia", u"Ann: Jó"},
         u"Nem találtam módosítani való sort!\nEnnyi kritikus sort találtam: 2"},
        // The dash hint takes the critical lines' place.
        {"DashHint",
         {u"Joe: Szia", u"- A|- (nevet)", u"JOE: Hi"},
         u"Ennyit módosítottam: 2\nÉrdemes a \"1*-\" gombot is használni!\n" + kListHint},
        {"ChangesAndCritical",
         {u"Joe: Szia", u"JOE: Hi"},
         u"Ennyit módosítottam: 1\nEnnyi kritikus sort találtam: 1\n" + kListHint},
        {"ChangesOnly",
         {u"(nevet)", u"JOE: Hi"},
         u"Ennyit módosítottam: 2\nNem volt kritikus sor!\n" + kListHint},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<L> lines;
        for (const Text& t : r.texts) lines.push_back({u"1", u"2", t});
        Editor e(u"Time", std::span<const L>(lines));
        removeSoundEffects(e.s);
        EXPECT_EQ(e.ui.notices, std::vector<Text>{r.notice});
    }
}

// --- whole documents ------------------------------------------------------------------

// Deleted lines take their flags, their place in the second subtitle's range
// and their numbers with them; the line that moves up is examined in turn.
TEST(SoundEffects, DeletesLinesDownToTheLast) {
    const Text flagged = u"(" + Text(40, u'a') + u")";
    Editor e(u"Time",
             {{u"1", u"2", u"(a)"},
              {u"3", u"4", flagged},
              {u"5", u"6", u"Szia"},
              {u"7", u"8", u"[a|b|c]"},
              {u"9", u"10", u"<i></i>"}},
             {.secondLines = 5, .current = 5});
    ASSERT_EQ(e.s.doc.overLimitCount(), 1);
    ASSERT_EQ(e.s.doc.manyRowsCount(), 1);
    ReversionCheck undo(e.s.doc);

    removeSoundEffects(e.s);

    EXPECT_EQ(e.texts(), std::vector<Text>{u"Szia"});
    EXPECT_EQ(e.s.readErrors, deleted(1, u"(a)") + deleted(1, flagged) + deleted(2, u"[a|b|c]") +
                                  deleted(2, u"<i></i>"));
    EXPECT_EQ(e.s.doc.overLimitCount(), 0);
    EXPECT_EQ(e.s.doc.manyRowsCount(), 0);
    EXPECT_EQ(e.s.doc.secondLineCount(), 1u);
    // Fewer lines than the remembered number: the last line is current.
    EXPECT_EQ(e.s.doc.position(), 1u);
    EXPECT_EQ(e.ui.notices,
              std::vector<Text>{u"Ennyit módosítottam: 4\nNem volt kritikus sor!\n" + kListHint});
    EXPECT_TRUE(undo.undoRestores({.steps = 4, .positionRestored = false}));
}

// A critical line that is then deleted counts; the line that takes its place
// is a line of its own and is listed too.
TEST(SoundEffects, ListsEachCriticalLineOnce) {
    Editor e(u"Time", {{u"1", u"2", u" (Ann: szia)"},
                       {u"3", u"4", u"Bob: hi"},
                       {u"5", u"6", u"Cili: jó (nevet) na"}});
    removeSoundEffects(e.s);
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"Bob: hi", u"Cili: jó na"}));
    EXPECT_EQ(e.s.readErrors, critical(1, u" (Ann: szia)") + deleted(1, u" (Ann: szia)") +
                                  critical(1, u"Bob: hi") + critical(2, u"Cili: jó (nevet) na") +
                                  changed(2, u"Cili: jó (nevet) na", u"Cili: jó na"));
    EXPECT_EQ(e.ui.notices, std::vector<Text>{u"Ennyit módosítottam: 2\nEnnyi kritikus sort "
                                              u"találtam: 3\n" +
                                              kListHint});
}

// --- an internal error -----------------------------------------------------------------

struct PointerRecorder : testing_support::MessageRecorder {
    std::vector<bool> busyCalls;
    void busy(bool on) override { busyCalls.push_back(on); }
};

TEST(SoundEffects, AnInternalErrorIsReportedAndTheEditorRestored) {
    PointerRecorder ui;
    Session s(ui);
    testing_support::buildDocument(s.doc, {{u"1", u"2", u"egy"}, {u"3", u"4", u"kettő"}});

    const Outcome o = cleanup::reportSoundEffects(s, [](Session& ss, cleanup::SoundEffectsCount&) {
        cleanup::runSweep(ss, {.reExamine = true}, [](cleanup::Sweep& sw) {
            if (sw.line() == 2) throw std::runtime_error("a rule failed");
            if (sw.text == u"egy") sw.replaceChar(u'E', 1);
        });
    });

    EXPECT_EQ(ui.notices, std::vector<Text>{u"Hiba történt a folyamat alatt!\nHa gondolod küld el "
                                            u"ezt a feliratot erre a címre: "
                                            u"melox-hibak@example.org"});
    EXPECT_FALSE(s.doc.quiet());
    EXPECT_FALSE(s.doc.inBulk());
    EXPECT_EQ(ui.busyCalls, (std::vector<bool>{true, false}));
    // What was done before the error stays and marks the document modified.
    EXPECT_EQ(testing_support::texts(s.doc), (std::vector<Text>{u"Egy", u"kettő"}));
    EXPECT_TRUE(s.doc.modified());
    EXPECT_EQ(o.focus, Focus::Grid);

    ui.busyCalls.clear();
    ui.notices.clear();
    cleanup::removeSoundEffects(s);
    EXPECT_EQ(ui.busyCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(ui.notices, std::vector<Text>{u"Nem találtam módosítani való sort!"});
}

}  // namespace
}  // namespace melox
