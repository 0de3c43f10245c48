// The three searches and the replacements on small documents: which line is
// found, where a miss leaves the current line, the reports, and the change
// list of replace-all with undo.
#include "edit/search.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

#include "edit/edit_support.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::Editor;
using testing_support::ReversionCheck;

std::vector<testing_support::L> linesOf(const std::vector<Text>& texts) {
    std::vector<testing_support::L> lines;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Text t = number(static_cast<long>(i + 1));
        lines.push_back({u"00:00:0" + t + u",000", u"00:00:0" + t + u",500", texts[i]});
    }
    return lines;
}

constexpr const char16_t* kMiss = u"Nincs (több) ilyen: ";

// Line numbers start at 1, which leaves 0 free to stand for a miss in found.
struct SearchCase {
    const char* name;
    std::vector<Text> texts;
    size_t current;
    std::function<bool(Session&)> search;
    size_t found;  ///< the line current afterwards; 0: a miss, the current line stays
};

// GoogleTest calls this for a failing row; without it the row, which holds a std::function, would
// be printed as raw bytes.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class Searches : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Searches, FindTheLineOrReportTheMiss) {
    const SearchCase& c = GetParam();
    Editor e(u"Time", linesOf(c.texts), {.current = c.current});
    const bool found = c.search(e.s);
    EXPECT_EQ(found, c.found != 0);
    // A miss must leave the current line where it was, even if the search moved through the
    // document on its way.
    EXPECT_EQ(e.s.doc.position(), c.found != 0 ? c.found : c.current);
    if (c.found != 0) {
        EXPECT_TRUE(e.ui.messages.empty());
    } else {
        ASSERT_EQ(e.ui.messages.size(), 1U);
        EXPECT_EQ(e.ui.messages[0].message.title, u"Információ");
        EXPECT_EQ(e.ui.messages[0].message.line1, kMiss);
    }
    EXPECT_EQ(e.s.doc.changeCount(), 0U) << "a search changes nothing";
}

// These three makers give the searches one signature. The term is copied into the lambda, so the
// view passed in need not outlive the call. The quick search runs here without the jump, whose
// selection has its own test.
auto quick(TextView term, bool breaks = false) {
    return [t = Text(term), breaks](Session& s) { return quickSearch(s, t, breaks, false).found; };
}
// Default options search forward from the line after the current one.
auto detail(TextView term, DetailedSearchOptions o = {}) {
    return [t = Text(term), o](Session& s) { return detailedSearch(s, t, o); };
}
auto replacing(TextView term, bool matchCase = false, bool atStart = false) {
    return [t = Text(term), matchCase, atStart](Session& s) {
        return replaceSearch(s, t, matchCase, atStart);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Searches,
    ::testing::Values(
        // The quick search folds "A" to "Z" and the accented capitals.
        SearchCase{"QuickFoldsAccentedCapitals", {u"x", u"az őr áll"}, 1, quick(u"ŐR"), 2},
        SearchCase{"QuickFoldsTheTextToo", {u"x", u"AZ ŐR ÁLL"}, 1, quick(u"őr"), 2},
        SearchCase{"QuickIgnoresOtherCharacters", {u"x", u"az ôr"}, 1, quick(u"őr"), 0},
        SearchCase{"QuickBreaksAsSpaces", {u"x", u"szia|te"}, 1, quick(u"szia te", true), 2},
        SearchCase{"QuickBreaksKept", {u"x", u"szia|te"}, 1, quick(u"szia te"), 0},
        SearchCase{"QuickSkipsTheCurrentLine", {u"alma", u"x", u"alma"}, 1, quick(u"alma"), 3},
        SearchCase{"QuickOnTheLastLine", {u"alma", u"alma"}, 2, quick(u"alma"), 0},
        // The detailed search.
        SearchCase{"DetailWholeWordNotInsideAWord",
                   {u"x", u"lóg", u"áló"},
                   1,
                   detail(u"ló", {.word = true}),
                   0},
        SearchCase{"DetailWholeWordBeforeAStop",
                   {u"x", u"lóg", u"a ló."},
                   1,
                   detail(u"ló", {.word = true}),
                   3},
        SearchCase{
            "DetailWholeWordAtTheEnd", {u"x", u"egy ló"}, 1, detail(u"ló", {.word = true}), 2},
        // Every occurrence in a line is weighed, not only the first.
        SearchCase{"DetailWholeWordAfterAPartOfAWord",
                   {u"x", u"lóg ló"},
                   1,
                   detail(u"ló", {.word = true}),
                   2},
        SearchCase{"DetailWholeWordThirdTime",
                   {u"x", u"lólóg, áló, ló!"},
                   1,
                   detail(u"ló", {.word = true}),
                   2},
        SearchCase{"DetailWholeWordBackwardsAfterAPart",
                   {u"lóg Ló", u"x"},
                   2,
                   detail(u"ló", {.word = true, .back = true}),
                   1},
        SearchCase{
            "DetailWholeWordOverlapping", {u"x", u"aaa aa"}, 1, detail(u"aa", {.word = true}), 2},
        SearchCase{"DetailWholeWordNowhereInTheLine",
                   {u"x", u"lóg áló lólő"},
                   1,
                   detail(u"ló", {.word = true}),
                   0},
        SearchCase{"DetailCaseSensitive",
                   {u"x", u"Alma", u"alma"},
                   1,
                   detail(u"alma", {.matchCase = true}),
                   3},
        SearchCase{"DetailCaseFoldsOnlyAToZ", {u"x", u"ÁLMA"}, 1, detail(u"álma"), 0},
        SearchCase{"DetailBackwardsFindsTheFirstLine",
                   {u"alma", u"x", u"y"},
                   3,
                   detail(u"alma", {.back = true}),
                   1},
        SearchCase{"DetailFindsTheLastLine", {u"x", u"y", u"alma"}, 1, detail(u"alma"), 3},
        SearchCase{
            "DetailBreaksAsSpaces", {u"x", u"szia|te"}, 1, detail(u"szia te", {.breaks = true}), 2},
        // The first move cannot happen: the current line is not searched.
        SearchCase{"DetailForwardOnTheLastLine", {u"alma", u"alma"}, 2, detail(u"alma"), 0},
        SearchCase{
            "DetailBackwardOnLineOne", {u"alma", u"alma"}, 1, detail(u"alma", {.back = true}), 0},
        // "Keresés" of the search and replace window.
        SearchCase{"ReplaceSearchFinds", {u"x", u"y", u"Alma"}, 1, replacing(u"alma"), 3},
        SearchCase{"ReplaceSearchMatchCase", {u"x", u"Alma"}, 1, replacing(u"alma", true), 0},
        SearchCase{"ReplaceSearchAtTheStart",
                   {u"x", u"egy alma", u"alma"},
                   1,
                   replacing(u"alma", false, true),
                   3},
        SearchCase{"ReplaceSearchOnTheLastLine", {u"alma", u"alma"}, 2, replacing(u"alma"), 0}),
    [](const ::testing::TestParamInfo<SearchCase>& row) { return std::string(row.param.name); });

TEST(QuickSearch, RefusesABreakSignWhenBreaksAreSpacesAndSkipsAnEmptyTerm) {
    Editor e(u"Time", linesOf({u"x", u"a|b"}), {.current = 1});
    // With breaks read as spaces, a term that holds the break sign could not match; it is refused
    // with a notice, not with the usual miss message.
    EXPECT_FALSE(quickSearch(e.s, u"a|b", true, false).found);
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{u"Ha be van kapcsolva a \"Sortörés figyelmen kívül "
                                               u"hagyása\" gomb\nakkor nem használhatja ezt a "
                                               u"jelet: \"|\""}));
    // An empty term is a miss without a message; the check after it covers both calls.
    EXPECT_FALSE(quickSearch(e.s, u"", false, false).found);
    EXPECT_TRUE(e.ui.messages.empty());
    EXPECT_EQ(e.s.doc.position(), 1U);
}

TEST(QuickSearch, JumpSelectsTheWordInTheStoredText) {
    struct Case {
        Text text, term;
        std::optional<TextSelection> selection;
    };
    // The start is counted from 1 with the break as one character: Első sor and its break take 9,
    // Második and a space 8, so Alma starts at 18. ŐR folds for finding the line, but not for
    // finding the word in it, hence no selection.
    for (const Case& c : std::vector<Case>{
             {u"Első sor|Második Alma", u"alma", TextSelection{18, 4}},
             {u"alma", u"ALMA", TextSelection{1, 4}},
             // Found only through the accent folding: the box has no such word.
             {u"az ŐR", u"őr", std::nullopt},
         }) {
        Editor e(u"Time", linesOf({u"x", c.text}), {.current = 1});
        const QuickSearchResult r = quickSearch(e.s, c.term, false, true);
        EXPECT_TRUE(r.found) << toUtf8(c.text);
        EXPECT_EQ(r.selection, c.selection) << toUtf8(c.text);
    }
}

TEST(Searches, AnEmptyDocumentIsLeftAlone) {
    Editor e(u"Time");
    EXPECT_FALSE(quickSearch(e.s, u"a", false, true).found);
    EXPECT_FALSE(detailedSearch(e.s, u"a", {}));
    EXPECT_FALSE(replaceSearch(e.s, u"a", false, false));
    EXPECT_FALSE(replaceOne(e.s, u"a", u"b", false));
    // Replace-all returns 0 here without the nothing-found notice it gives for a document that has
    // lines.
    EXPECT_EQ(replaceAll(e.s, u"a", u"b", false), 0);
    EXPECT_TRUE(e.ui.messages.empty());
    EXPECT_TRUE(e.ui.notices.empty());
}

TEST(ReplaceOne, TheFirstOccurrenceByTheCaseRule) {
    struct Case {
        bool matchCase;
        Text after;
    };
    // With case matched, Apple is passed over and the second word changes; without it the first
    // one does. Each round builds a new document, so the second does not search the result of the
    // first.
    for (const Case& c : {Case{true, u"Apple pear"}, Case{false, u"pear apple"}}) {
        Editor e(u"Time", linesOf({u"Apple apple"}), {.current = 1});
        ReversionCheck undo(e.s.doc);
        EXPECT_TRUE(replaceOne(e.s, u"apple", u"pear", c.matchCase));
        EXPECT_EQ(e.texts()[0], c.after);
        EXPECT_TRUE(e.s.doc.modified());
        EXPECT_TRUE(undo.undoRestores({.steps = 1}));
    }
    Editor e(u"Time", linesOf({u"körte"}), {.current = 1});
    EXPECT_FALSE(replaceOne(e.s, u"alma", u"x", false));
    EXPECT_EQ(e.s.doc.changeCount(), 0U);
    EXPECT_FALSE(e.s.doc.modified());
}

// The expected number of replacements is the length of middle, so a row needs at least one text
// there; the test reads its last element.
struct ReplaceAllCase {
    const char* name;
    Text text, term, with;
    bool matchCase;
    std::vector<Text> middle;  ///< the text after each replacement; the last is the result
};

void PrintTo(const ReplaceAllCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplaceAll : public ::testing::TestWithParam<ReplaceAllCase> {};

TEST_P(ReplaceAll, EachOccurrenceOnceWithItsEntry) {
    const ReplaceAllCase& c = GetParam();
    // The first line holds none of the terms and is current, so a position left on the changed
    // line would show.
    Editor e(u"Time", linesOf({u"semmi", c.text}), {.current = 1});
    // Filled beforehand to show that the command replaces the list instead of adding to it.
    e.s.readErrors = {u"an older list"};
    ReversionCheck undo(e.s.doc);
    // What a window can show before the report: the result is in place.
    struct Before {
        long count;
        Text text;
        size_t position, notices;
        bool modified;
    };
    // Stays empty if the callback is not called, which the second ASSERT below catches before the
    // value is read.
    std::optional<Before> before;
    const long count = replaceAll(e.s, c.term, c.with, c.matchCase, [&](long replaced) {
        before = Before{replaced, Text(e.s.doc.readAt(2, Field::Words)), e.s.doc.position(),
                        e.ui.notices.size(), e.s.doc.modified()};
    });
    ASSERT_EQ(count, static_cast<long>(c.middle.size()));
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(before->count, count);
    EXPECT_EQ(before->text, c.middle.back());
    EXPECT_EQ(before->position, 1U);
    EXPECT_EQ(before->notices, 0U) << "the report comes after";
    EXPECT_TRUE(before->modified);
    std::vector<Text> list;
    // Rebuilds the expected list, four lines for a replacement: blank, line number, text before,
    // text after. For alma with a to b that is alma to blma, then blma to blmb.
    for (Text from = c.text; const Text& after : c.middle) {
        list.insert(list.end(),
                    {u"", u"Melyik sorban volt: 2", u"Miből: " + from, u"Mire  : " + after});
        // The next replacement starts from this result, not from the original line.
        from = after;
    }
    EXPECT_EQ(e.s.readErrors, list);
    EXPECT_EQ(e.texts()[1], c.middle.back());
    EXPECT_EQ(e.s.doc.position(), 1U) << "the remembered line is current again";
    EXPECT_EQ(e.ui.notices,
              (std::vector<Text>{u"Ennyit találtam és cseréltem le: " + number(count) +
                                 u"\nA lista gomb alatt megnézheti, hogy mi változott meg!"}));
    EXPECT_TRUE(e.s.doc.modified());
    // Undo makes the changed line current, not the one the command started on.
    EXPECT_TRUE(undo.undoRestores({.steps = c.middle.size(), .positionRestored = false}));
}

// The search resumes behind the inserted text. With a to xa, aa becomes xaa, the next a is the
// third character and the result is xaxa; resuming at the start of the insert would replace its
// own a again. An empty replacement shortens the line under the search: a-a-a, -a-a, --a, --.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAll,
    ::testing::Values(
        ReplaceAllCase{"TwoInAWord", u"alma", u"a", u"b", false, {u"blma", u"blmb"}},
        ReplaceAllCase{"ByCaseRule", u"Alma alma", u"alma", u"x", true, {u"Alma x"}},
        ReplaceAllCase{"FoldedCase", u"Alma alma", u"alma", u"x", false, {u"x alma", u"x x"}},
        // A replacement that holds the term is not replaced again: the search
        // goes on after it, and the line's later occurrences still change.
        ReplaceAllCase{"ReplacementHoldsTheTerm",
                       u"Pál és Pál",
                       u"Pál",
                       u"Pálné",
                       false,
                       {u"Pálné és Pál", u"Pálné és Pálné"}},
        ReplaceAllCase{"ReplacementEndsWithTheTerm", u"aa", u"a", u"xa", false, {u"xaa", u"xaxa"}},
        ReplaceAllCase{"DoubledLetters", u"alma", u"a", u"aa", false, {u"aalma", u"aalmaa"}},
        ReplaceAllCase{"RemovedEntirely", u"a-a-a", u"a", u"", false, {u"-a-a", u"--a", u"--"}}),
    [](const ::testing::TestParamInfo<ReplaceAllCase>& row) {
        return std::string(row.param.name);
    });

TEST(ReplaceAllReport, NothingFound) {
    Editor e(u"Time", linesOf({u"körte"}), {.current = 1});
    // No count can be -1, so 0 afterwards proves that the callback runs even when nothing was
    // found.
    long told = -1;
    EXPECT_EQ(replaceAll(e.s, u"alma", u"x", false, [&](long replaced) { told = replaced; }), 0);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{u"Nem találtam semmit a megadott szó alapján!"}));
    EXPECT_TRUE(e.s.readErrors.empty());
    EXPECT_FALSE(e.s.doc.modified());
}

// When the replacements push older steps out of the undo log, the report
// says how many can no longer be undone.
TEST(ReplaceAllReport, SaysWhenTheOldestStepsAreGone) {
    // A scratch document measures what one step costs, with alma to blma, the same kind of change
    // as the replacements below.
    Document scratch;
    testing_support::buildDocument(scratch, {{.text = u"alma"}});
    scratch.storeTextAt(1, u"blma");
    const size_t one = scratch.undoBytes();

    Editor e(u"Time", linesOf(std::vector<Text>(20, u"alma")), {.current = 1});
    // Room for five and a half steps: five stay, a sixth pushes the oldest out. Twenty lines with
    // two replacements each make 40, so 35 are gone and 5 can be undone.
    e.s.doc.setUndoBudget(5 * one + one / 2);
    EXPECT_EQ(replaceAll(e.s, u"a", u"b", false), 40);
    EXPECT_EQ(e.s.doc.changeCount(), 5u);
    EXPECT_EQ(e.ui.notices,
              (std::vector<Text>{u"Ennyit találtam és cseréltem le: 40\nA lista gomb alatt "
                                 u"megnézheti, hogy mi változott meg!\nA legrégebbi 35 lépés már "
                                 u"nem vonható vissza."}));
}

// Only real changes count and are listed: a replacement by the text that
// stood there changes nothing, and one that would pass the 220 characters of
// the field is left (with every later one in the line, which would grow it as
// much) and the line listed as critical, instead of cut.
struct ReplaceAllLeftCase {
    const char* name;
    Text text, term, with;
    bool matchCase;
    Text after;
    long count;
    bool critical;
};

void PrintTo(const ReplaceAllLeftCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplaceAllLeft : public ::testing::TestWithParam<ReplaceAllLeftCase> {};

TEST_P(ReplaceAllLeft, OnlyRealChangesCount) {
    const ReplaceAllLeftCase& c = GetParam();
    Editor e(u"Time", linesOf({c.text}), {.current = 1});
    ReversionCheck undo(e.s.doc);
    EXPECT_EQ(replaceAll(e.s, c.term, c.with, c.matchCase), c.count);
    EXPECT_EQ(e.texts()[0], c.after);
    // Every entry shows a change.
    const std::vector<Text> list = e.s.readErrors.lines();
    size_t entries = 0;
    // Written as i + 1 so that an empty list does not wrap the unsigned size; it also keeps list[i
    // + 1] in range.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i].starts_with(u"Miből: ")) {
            ++entries;
            // 7 and 8 are the lengths of the two labels; what follows them, the text before and
            // after, must differ.
            EXPECT_NE(list[i].substr(7), list[i + 1].substr(8)) << i;
        }
    EXPECT_EQ(entries, static_cast<size_t>(c.count));
    const std::vector<Text> critical{u"", u"Melyik sorban volt: 1", u"Kritikus sor: " + c.after};
    // The length is tested first, since stepping back 3 from the end of a shorter list would be
    // invalid.
    const bool listed =
        list.size() >= 3 && std::vector<Text>(list.end() - 3, list.end()) == critical;
    EXPECT_EQ(listed, c.critical);
    // Four lines for a replacement and three for the critical block: GrowsToTheField gives 5 times
    // 4 plus 3, which is 23.
    EXPECT_EQ(e.s.readErrors.size(), 4 * static_cast<size_t>(c.count) + (c.critical ? 3 : 0));
    const Text criticalLine = c.critical ? Text(u"\nEnnyi kritikus sort találtam: 1") : Text();
    // The nothing-found text is for a run with neither result; a critical line without a
    // replacement still gets the count 0 and the pointer to the list.
    const Text notice = c.count == 0 && !c.critical
                            ? Text(u"Nem találtam semmit a megadott szó alapján!")
                            : u"Ennyit találtam és cseréltem le: " + number(c.count) +
                                  criticalLine +
                                  u"\nA lista gomb alatt megnézheti, hogy mi változott meg!";
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{notice}));
    EXPECT_EQ(e.s.doc.modified(), c.count > 0);
    // Undoing 0 steps would prove nothing, so a row without replacements has to show an untouched
    // document instead.
    if (c.count == 0)
        EXPECT_TRUE(undo.unchanged());
    else
        EXPECT_TRUE(undo.undoRestores({.steps = static_cast<size_t>(c.count)}));
}

// Changing a to aa adds one character: 215 grows to 220 in five steps and a sixth would make 221.
// In FirstWouldNotFit 204 would become 233, so neither a changes. Shrinks goes from 220 to 219.
// Alma found by alma and replaced by Alma is the same text and does not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllLeft,
    ::testing::Values(ReplaceAllLeftCase{"SameText", u"alma", u"a", u"a", true, u"alma", 0, false},
                      ReplaceAllLeftCase{"SameTextFolded", u"Alma", u"alma", u"Alma", false,
                                         u"Alma", 0, false},
                      // Five fit, then the field is full.
                      ReplaceAllLeftCase{"GrowsToTheField", Text(215, u'a'), u"a", u"aa", false,
                                         Text(220, u'a'), 5, true},
                      ReplaceAllLeftCase{"FirstWouldNotFit", Text(200, u'x') + u" a a", u"a",
                                         Text(30, u'b'), false, Text(200, u'x') + u" a a", 0, true},
                      // Shrinking past the full field is fine.
                      ReplaceAllLeftCase{"Shrinks", Text(218, u'x') + u"ab", u"ab", u"c", false,
                                         Text(218, u'x') + u"c", 1, false}),
    [](const ::testing::TestParamInfo<ReplaceAllLeftCase>& row) {
        return std::string(row.param.name);
    });

}  // namespace
}  // namespace melox
