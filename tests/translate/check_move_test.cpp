// The check "E" of a side and the movement of the two grids in step.
#include <gtest/gtest.h>

#include "translate/workspace_fixture.h"

namespace melox {
namespace {

using testing_support::WorkspaceTest;

// Drives a workspace through its side check and its navigation calls, and compares messages,
// current lines, boxes and control state with fixed expectations. The check cases load a byte
// string as the source side, run the check from the second line and expect one message plus a
// restored workspace. The movement cases load five source lines against three translation lines,
// so the sides can run out of step, and switch the together setting off to separate linked moves
// from unconditional ones.
constexpr const char* kAllRight = "Mindent rendben találtam!";

struct CheckCase {
    const char* name;
    const char* fileName;
    std::string bytes;
    // Must hold at least one entry, since the test calls front() on it to derive the expected
    // return value.
    std::vector<std::string> messages;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// A failing case still lists a single message, even where both lines are bad, because the check
// stops at the first failure. In the frame cases {0} passes while {010} and {05} do not: the
// leading-zero rule spares a lone 0.
const std::vector<CheckCase> kCheckCases = {
    {"TimeSidePassesItsRowAndBlankLines",
     "a.srt",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\nkettő\r\n\r\n2\r\n00:00:03,000 --> "
     "00:00:04,000\r\nHárom\r\n",
     {kAllRight}},
    // The pair check judges the form only, not the ranges.
    {"TimeSideOutOfRangeButWellFormedPasses",
     "a.srt",
     "1\r\n25:00:01,000 --> 00:99:02,000\r\nEgy\r\nkettő\r\n",
     {kAllRight}},
    {"TimeSideStopsAtTheFirstBadPair",
     "a.txt",
     "00:00:01.50,0a:00:04.00\r\nEgy\r\n\r\n00:0x:01.50,00:00:04.00\r\nKettő\r\n",
     {"Hiba az egyik intervallumban! / Helyes megadás pl: 01:10:34,567"}},
    {"FrameSidePasses", "a.sub", "{0}{25}Egy\r\n{30}{40}Kettő\r\n", {kAllRight}},
    {"FrameSideLineWithoutAnEnd",
     "a.sub",
     "{10}{}Egy\r\n{}{40}Kettő\r\n",
     {"Üres mező! / Kérem töltse fel a sort rendesen!"}},
    {"FrameSideLeadingZero",
     "a.sub",
     "{010}{20}Egy\r\n{30}{40}b\r\n",
     {"Hiba az első értékben! / 0-val nem kezdődhet az érték!"}},
    {"FrameSideLeadingZeroInTheEnd",
     "a.sub",
     "{10}{20}a\r\n{30}{040}b\r\n",
     {"Hiba a második értékben! / 0-val nem kezdődhet az érték!"}},
    {"FrameSideLeadingZeroInBoth",
     "a.sub",
     "{05}{07}Egy\r\n{30}{40}b\r\n",
     {"Hiba mindkét értékben! / 0-val nem kezdődhet az érték!"}},
};

class Check : public WorkspaceTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(Check, ReportsTheFirstFailureOrThatAllIsRight) {
    const CheckCase& c = GetParam();
    loadSource(c.bytes, c.fileName);
    // Loading must be silent, otherwise its messages would mix with those of the check in shown().
    ASSERT_TRUE(ui.messages.empty());
    // Starting on index 1 rather than 0 makes the return to the line visible, so each case needs
    // at least two lines in its table.
    ws.moveTo(WorkSide::Source, 1);
    EXPECT_EQ(ws.check(WorkSide::Source), c.messages.front() == std::string(kAllRight));
    EXPECT_EQ(shown(), c.messages);
    EXPECT_EQ(ws.side(WorkSide::Source).current, 1u) << "the check returns to the line it left";
    // These three hold after success and failure alike: a check that stops early must still end
    // quiet mode, resume painting and hide the gauge.
    EXPECT_FALSE(ws.quiet());
    EXPECT_TRUE(ws.controls().source.painting);
    EXPECT_FALSE(ws.controls().source.gaugeVisible);
}

INSTANTIATE_TEST_SUITE_P(Sides, Check, ::testing::ValuesIn(kCheckCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WorkspaceTest, CheckOfTheTranslationShowsItsLineBoxes) {
    ws.open();
    // Proves the boxes start hidden, so that the later true comes from the check.
    ASSERT_FALSE(ws.controls().translation.lineBoxesVisible);
    ws.check(WorkSide::Translation);
    EXPECT_TRUE(ws.controls().translation.lineBoxesVisible);
}

TEST_F(WorkspaceTest, CheckWithoutReportSaysNothingOnSuccess) {
    loadSource("{1}{2}a\r\n", "a.sub");
    // The second argument suppresses only the success message here; the result is still returned.
    EXPECT_TRUE(ws.check(WorkSide::Source, false));
    EXPECT_TRUE(ui.messages.empty());
}

// --- movement in step -----------------------------------------------------------

/// A source of five lines and a translation of three.
class Moving : public WorkspaceTest {
  protected:
    void SetUp() override {
        ws.loadProject(file("e.sub", "{1}{2}e1\n{3}{4}e2\n{5}{6}e3\n{7}{8}e4\n{9}{10}e5\n"),
                       file("f.sub", "{1}{2}f1\n{3}{4}f2\n{5}{6}f3\n"));
    }
    [[nodiscard]] size_t at(WorkSide s) const { return ws.side(s).current; }
};

TEST_F(Moving, SourcePullsTheTranslationOnlyWithTogether) {
    // Relies on together being on without any call to set it.
    ws.moveTo(WorkSide::Source, 2);
    EXPECT_EQ(at(WorkSide::Translation), 2u);
    EXPECT_EQ(ws.boxes(WorkSide::Translation).text, u"f3");
    // Beyond the translation's last line it stays where it is.
    ws.moveTo(WorkSide::Source, 4);
    EXPECT_EQ(at(WorkSide::Translation), 2u);

    ws.setTogether(false);
    ws.moveTo(WorkSide::Source, 0);
    EXPECT_EQ(at(WorkSide::Translation), 2u);
    EXPECT_EQ(ws.boxes(WorkSide::Source).text, u"e1");
    EXPECT_EQ(ws.boxes(WorkSide::Translation).text, u"f3");
}

// The link is not symmetric: with together off, a source move leaves the translation alone, but a
// translation move still takes the source with it.
TEST_F(Moving, TranslationBringsTheSourceAlongAlways) {
    ws.setTogether(false);
    ws.moveTo(WorkSide::Translation, 1);
    EXPECT_EQ(at(WorkSide::Source), 1u);
    EXPECT_EQ(ws.boxes(WorkSide::Source).start, u"3");
    EXPECT_EQ(ws.boxes(WorkSide::Translation).text, u"f2");
}

TEST_F(Moving, GridClicksRememberTheColumnAndFollowTogether) {
    ws.gridClick(WorkSide::Source, 1, kColumnEnd);
    EXPECT_EQ(ws.selectedColumn(), kColumnEnd);
    EXPECT_EQ(at(WorkSide::Translation), 1u);
    ws.setTogether(false);
    ws.gridClick(WorkSide::Source, 2, kColumnStart);
    EXPECT_EQ(at(WorkSide::Translation), 1u);
    ws.gridClick(WorkSide::Translation, 0, kColumnText);
    EXPECT_EQ(at(WorkSide::Source), 0u);
}

TEST_F(Moving, FirstAndLastMoveBothSidesWhateverTogetherSays) {
    ws.setTogether(false);
    // Each side goes to its own last line, 4 and 2, not to a shared index.
    ws.last(WorkSide::Source);
    EXPECT_EQ(at(WorkSide::Source), 4u);
    EXPECT_EQ(at(WorkSide::Translation), 2u);
    ws.first(WorkSide::Translation);
    EXPECT_EQ(at(WorkSide::Source), 0u);
    EXPECT_EQ(at(WorkSide::Translation), 0u);
}

TEST_F(Moving, UpAndDownInABoxMoveTheSideAndHandTheFocusToTheGrid) {
    ws.boxKeyDown(WorkSide::Source, LineBox::Words, NavKey::Down);
    EXPECT_EQ(at(WorkSide::Source), 1u);
    EXPECT_EQ(at(WorkSide::Translation), 1u);
    EXPECT_EQ(ws.boxes(WorkSide::Source).text, u"e2");
    EXPECT_EQ(ws.focus(), (FocusTarget{WorkSide::Source, FocusControl::Grid, false, kColumnText}));
    ws.boxKeyDown(WorkSide::Source, LineBox::Start, NavKey::Up);
    // The second Up starts on index 0 and must stay there, without an underflow of the unsigned
    // index.
    ws.boxKeyDown(WorkSide::Source, LineBox::Start, NavKey::Up);
    EXPECT_EQ(at(WorkSide::Source), 0u);
    EXPECT_EQ(ws.focus().column, kColumnStart);
}

}  // namespace
}  // namespace melox
