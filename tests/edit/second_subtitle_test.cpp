// The second subtitle's row commands on small documents: which rows move,
// what the count becomes, which line is left current, and that undo gives
// every row and the count back.
#include "edit/second_subtitle.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "edit/edit_support.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::Editor;
using testing_support::ReversionCheck;

// One entry of the command table. The last field can be left out of an initializer; notice is then
// empty, which the test reads as no notice at all. Both current and currentAfter count lines from
// 1.
struct RowCase {
    const char* name;
    std::vector<Text> rows;  ///< `Szoveg2` of the lines; the document has this many lines
    // May exceed rows.size(): DeleteWithCountPastTheLines gives 5 for three lines and expects 2
    // afterwards, since the count first drops to 3 and the deletion then takes one off.
    size_t count;            ///< the second-subtitle line count
    size_t current;
    std::function<void(Session&)> command;
    // Replies loaded into the editor's ui before the command runs. Only the delete cases supply
    // one.
    std::vector<Button> answers;
    std::vector<Text> after;
    size_t countAfter;
    size_t currentAfter;
    Text notice;  ///< the plain notice shown, if any
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of RowCase. Without it a failing case would be reported as a dump of the struct's bytes instead
// of by its name.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives each line its own text, "Sor 1", "Sor 2" and so on, beside the second-subtitle row under
// test. Because these texts differ, a command that shifted them along with the rows would fail the
// texts comparison in MoveRowsAndCount.
std::vector<testing_support::L> linesWith(const std::vector<Text>& rows) {
    std::vector<testing_support::L> lines;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Text t = number(static_cast<long>(i) * 2 + 1);
        lines.push_back({u"00:00:0" + t + u",000", u"00:00:0" + t + u",500",
                         u"Sor " + number(static_cast<long>(i + 1)), rows[i]});
    }
    return lines;
}

// Reads every line of the document, not just those within the second-subtitle count. A row left
// behind below a reduced count therefore shows up: after DeleteInside the fourth entry must be
// empty although the count is already 3.
std::vector<Text> rowsOf(const Document& doc) {
    std::vector<Text> rows;
    for (size_t i = 1; i <= doc.lineCount(); ++i)
        rows.emplace_back(doc.readAt(i, Field::SecondWords));
    return rows;
}

// Fixture for the table-driven test only. The plain TESTs further down share the suite name but
// derive from ::testing::Test, so they have no GetParam(); the table cases are listed under
// Commands/SecondRows.
class SecondRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(SecondRows, MoveRowsAndCount) {
    const RowCase& c = GetParam();
    const auto lines = linesWith(c.rows);
    Editor e(u"Time", lines, {.secondLines = c.count, .current = c.current});
    e.ui.answers.assign(c.answers.begin(), c.answers.end());
    // The texts and the undo check are both taken before the command runs. Taken later, they would
    // already hold the changed state and the comparisons would prove nothing.
    const std::vector<Text> texts = e.texts();
    ReversionCheck undo(e.s.doc);

    c.command(e.s);

    EXPECT_EQ(rowsOf(e.s.doc), c.after);
    EXPECT_EQ(e.s.doc.secondLineCount(), c.countAfter);
    EXPECT_EQ(e.s.doc.position(), c.currentAfter);
    EXPECT_EQ(e.texts(), texts) << "the document's own texts never move";
    // The whole list is compared, so an additional notice fails the case just as a wrong wording
    // does.
    if (c.notice.empty())
        EXPECT_TRUE(e.ui.notices.empty());
    else
        EXPECT_EQ(e.ui.notices, std::vector<Text>{c.notice});
    // A case counts as refused only if rows and count both stay the same. InsertAfterTheLastRow
    // leaves the rows alike but raises the count from 2 to 3, so it goes to the other branch and
    // must be undoable.
    if (c.after == c.rows && c.countAfter == c.count)
        EXPECT_EQ(e.s.doc.changeCount(), 0U) << "a refused command leaves no undo step";
    else
        EXPECT_TRUE(undo.undoRestores());
}

const auto del = [](Session& s) { deleteSecondRow(s); };
const auto ins = [](Session& s) { insertSecondRow(s); };
const auto mov = [](Session& s) { joinSecondRowUp(s, false); };
// The flag asks for dialogue dashes: B and C become "- B|- C" here, but "B|C" with mov.
const auto movDash = [](Session& s) { joinSecondRowUp(s, true); };
const auto italic = [](Session& s) { toggleSecondRowItalic(s); };
// Start counts from 1 and a row break counts as one character. In "Egy|kettő|három" the second row
// begins at 5, and length 11 is 5 + 1 + 5, so cut(5, 11) takes "kettő|három"; the break before the
// cut appears in neither resulting row.
const auto cut = [](long start, long length) {
    return [start, length](Session& s) { cutIntoNewSecondRow(s, {start, length}); };
};

// Joining this with "BC" would give 218 + 1 for the break + 2 = 221 characters, which JoinTooLong
// expects to be refused.
const Text kLong(218, u'x');
constexpr const char16_t* kTooLong = u"A két sor szövege együtt túl hosszú, nem lehet összevonni!";
constexpr const char16_t* kNoRoom =
    u"Az utolsó sor másik szövegének nincs helye lejjebb, ezért nem szúrtam be sort!";
constexpr const char16_t* kNoCutRoom =
    u"Nincs hely a kivágott szöveg új sorának, ezért nem változtattam semmit!";

INSTANTIATE_TEST_SUITE_P(
    Commands, SecondRows,
    ::testing::Values(
        // "Sor törlése"
        RowCase{"DeleteInside",
                {u"A", u"B", u"C", u"D"},
                4,
                2,
                del,
                {Button::Igen},
                {u"A", u"C", u"D", u""},
                3,
                2},
        RowCase{"DeleteLastRow",
                {u"A", u"B", u"C", u"D"},
                4,
                4,
                del,
                {Button::Igen},
                {u"A", u"B", u"C", u""},
                3,
                4},
        RowCase{"DeleteAnsweredNo",
                {u"A", u"B", u"C"},
                3,
                2,
                del,
                {Button::Nem},
                {u"A", u"B", u"C"},
                3,
                2},
        RowCase{"DeleteBelowTheRows",
                {u"A", u"B", u"", u""},
                2,
                4,
                del,
                {Button::Igen},
                {u"A", u"B", u"", u""},
                2,
                4},
        // A count past the lines is first limited to them.
        RowCase{"DeleteWithCountPastTheLines",
                {u"A", u"B", u"C"},
                5,
                1,
                del,
                {Button::Igen},
                {u"B", u"C", u""},
                2,
                1},
        // "Sor beszúrása"
        RowCase{"InsertInside",
                {u"A", u"B", u"C", u"", u"", u""},
                3,
                2,
                ins,
                {},
                {u"A", u"", u"B", u"C", u"", u""},
                4,
                2,
                u"Beszúrtam a sort!"},
        RowCase{"InsertAfterTheLastRow",
                {u"A", u"B", u""},
                2,
                3,
                ins,
                {},
                {u"A", u"B", u""},
                3,
                3,
                u"Beszúrtam a sort!"},
        RowCase{"InsertWhenTheLastLineHoldsARow",
                {u"A", u"B", u"C"},
                3,
                1,
                ins,
                {},
                {u"A", u"B", u"C"},
                3,
                1,
                kNoRoom},
        RowCase{"InsertFarBelowTheRows",
                {u"A", u"", u"", u""},
                1,
                4,
                ins,
                {},
                {u"A", u"", u"", u""},
                1,
                4},
        // "MÖV" and "MÖV-"
        RowCase{"Join", {u"A", u"B", u"C", u"D"}, 4, 3, mov, {}, {u"A", u"B|C", u"D", u""}, 3, 2},
        RowCase{
            "JoinDialogue", {u"A", u"B", u"C"}, 3, 3, movDash, {}, {u"A", u"- B|- C", u""}, 2, 2},
        RowCase{"JoinOnLineOne",
                {u"A", u"B"},
                2,
                1,
                mov,
                {},
                {u"A", u"B"},
                2,
                1,
                u"Csak a 2. sortól lehet ilyen műveletet végrehajtani!"},
        RowCase{"JoinBelowTheRows", {u"A", u"B", u""}, 2, 3, mov, {}, {u"A", u"B", u""}, 2, 3},
        RowCase{"JoinTooLong",
                {u"A", kLong, u"BC"},
                3,
                3,
                mov,
                {},
                {u"A", kLong, u"BC"},
                3,
                3,
                kTooLong},
        // "Dőlt"
        RowCase{"ItalicOn", {u"Hello"}, 1, 1, italic, {}, {u"<i>Hello</i>"}, 1, 1},
        RowCase{"ItalicOff", {u"<i>Hello</i>"}, 1, 1, italic, {}, {u"Hello"}, 1, 1},
        RowCase{"ItalicWithOnlyAnOpeningTag",
                {u"<i>Hello"},
                1,
                1,
                italic,
                {},
                {u"<i><i>Hello</i>"},
                1,
                1},
        RowCase{"ItalicWouldCutItsTag",
                {Text(215, u'x')},
                1,
                1,
                italic,
                {},
                {Text(215, u'x')},
                1,
                1,
                u"A sor túl hosszú, nem fér el mellette a dőlt jelölés!"},
        // "Kivágás + 1 sor beszúrása + beillesztés"
        RowCase{"CutIntoANewRow",
                {u"<i>Egy|kettő</i>", u"B", u""},
                2,
                1,
                cut(8, 9),
                {},
                {u"<i>Egy", u"kettő", u"B"},
                3,
                2},
        // The selected characters go, not the first place they stand.
        RowCase{"CutTheSecondOfTwoSame",
                {u"ab ab", u"", u""},
                1,
                1,
                cut(4, 2),
                {},
                {u"ab ", u"ab", u""},
                2,
                2},
        RowCase{"CutRowsOfTheBox",
                {u"Egy|kettő|három", u"", u""},
                1,
                1,
                cut(5, 11),
                {},
                {u"Egy", u"kettő|három", u""},
                2,
                2},
        RowCase{
            "CutOnTheLastLine", {u"A", u"B"}, 2, 2, cut(1, 1), {}, {u"A", u"B"}, 2, 2, kNoCutRoom},
        RowCase{"CutWhenTheRowsCannotMove",
                {u"A", u"B"},
                2,
                1,
                cut(1, 1),
                {},
                {u"A", u"B"},
                2,
                1,
                kNoCutRoom}),
    [](const ::testing::TestParamInfo<RowCase>& row) { return std::string(row.param.name); });

TEST(SecondRows, DeleteAsksFirst) {
    Editor e(u"Time", linesWith({u"A", u"B"}), {.secondLines = 2, .current = 1});
    e.ui.answers = {Button::Igen};
    deleteSecondRow(e.s);
    // Has to be an ASSERT: the next lines index the first message, which would be out of bounds if
    // none had been shown.
    ASSERT_EQ(e.ui.messages.size(), 1U);
    EXPECT_EQ(e.ui.messages[0].message.title, u"Törlés!");
    EXPECT_EQ(e.ui.messages[0].message.line1, u"Tényleg törölni akarja a sort?");
}

// The mark needs both the opening and the closing tag. This agrees with the toggle, which treats
// "<i>Hello" as not italic and wraps it once more.
TEST(SecondRows, ItalicMark) {
    for (const auto& [text, checked] : std::vector<std::pair<Text, bool>>{
             {u"<i>Hello</i>", true}, {u"<i>Hello", false}, {u"Hello</i>", false}, {u"", false}}) {
        Editor e(u"Time", linesWith({text}), {.secondLines = 1, .current = 1});
        EXPECT_EQ(secondRowItalic(e.s), checked) << toUtf8(text);
    }
}

TEST(SecondRows, GridMenuChoice) {
    struct Case {
        size_t count, current;
        bool secondColumn;
        GridMenu menu;
    };
    for (const Case& c : {Case{2, 2, true, GridMenu::Second}, Case{2, 3, true, GridMenu::None},
                          Case{0, 1, true, GridMenu::None}, Case{0, 1, false, GridMenu::Racs},
                          Case{3, 3, false, GridMenu::Racs}}) {
        Editor e(u"Time", linesWith({u"A", u"B", u"C"}),
                 {.secondLines = c.count, .current = c.current});
        EXPECT_EQ(gridMenuFor(e.s, c.secondColumn), c.menu)
            << "count " << c.count << ", line " << c.current << ", column " << c.secondColumn;
    }
}

}  // namespace
}  // namespace melox
