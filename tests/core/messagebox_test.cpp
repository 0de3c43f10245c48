/*
 * Checks how a message is laid out as a box and what the pressed button does to the state kept in
 * MessageBox. The layout tests need no box: a recorder stands in for the screen and measures text
 * at 7 pixels a character, so the expected widths are simple arithmetic. The other tests set an
 * action code, let the recorder give a queued answer or call apply directly, and read back the
 * code and the suppressed flag. Those two fields also decide whether a message is shown at all.
 */
#include "core/messagebox.h"

#include <gtest/gtest.h>

#include "support/message_recorder.h"

namespace melox {
namespace {

using testing_support::MessageRecorder;

Message question(TextView line1 = u"Kérdés?") {
    Message m;
    m.title = u"Kérdés";
    m.kind = u"kerdes";
    m.line1 = Text(line1);
    m.showIgen = m.showNem = true;
    m.showOk = false;
    return m;
}

TEST(MessageBoxLayout, QuestionIs337WideWithMegsemUnlessALineNeedsMore) {
    MessageRecorder ui;  // 7 pixels a character
    // 30 characters need 30 * 7 + 100 = 310 pixels, less than 337, so the minimum decides.
    auto l = MessageBox::layout(question(Text(30, u'x')), ui);
    EXPECT_EQ(l.width, 337);
    EXPECT_TRUE(l.megsem);
    EXPECT_EQ(l.igenLeft, 68);
    EXPECT_EQ(l.nemLeft, 160);
    EXPECT_EQ(l.megsemLeft, 250);
    EXPECT_EQ(l.picture, Picture::Kerdes);

    // The resolution question is longer than 337 leaves room for.
    l = MessageBox::layout(question(u"Biztos át akar térni a 800x600-as programbéli felbontásra?"),
                           ui);
    // 406 pixels of text and the fixed 100 make 506, which is over the minimum.
    EXPECT_EQ(l.width, 58 * 7 + 100);
    EXPECT_TRUE(l.megsem);
}

struct WidthCase {
    const char* name;
    int line1Chars;
    int line2Chars;
    int width;
};

class ReportWidthTest : public ::testing::TestWithParam<WidthCase> {};

// 5 characters would need 135 pixels and get 330; 50 need 450 and 60 need 520. The button's left
// edge is an integer division with 75 as its width: at 330 it is 255 / 2 = 127. A second line
// moves the first one up from 20 to 18.
TEST_P(ReportWidthTest, AtLeast330AndTheWiderLineDecidesWithOkCentred) {
    MessageRecorder ui;  // 7 pixels a character
    Message m;
    m.kind = u"hiba";
    m.line1 = Text(static_cast<size_t>(GetParam().line1Chars), u'x');
    m.line2 = Text(static_cast<size_t>(GetParam().line2Chars), u'y');
    const auto l = MessageBox::layout(m, ui);
    EXPECT_EQ(l.width, GetParam().width);
    EXPECT_EQ(l.okLeft, (GetParam().width - 75) / 2);
    EXPECT_FALSE(l.megsem);
    EXPECT_EQ(l.hasLine2, GetParam().line2Chars > 0);
    EXPECT_EQ(l.line1Top, GetParam().line2Chars > 0 ? 18 : 20);
    if (l.hasLine2) {
        EXPECT_EQ(l.line2Top, 36);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportWidthTest,
                         ::testing::Values(WidthCase{"Short", 5, 0, 330},
                                           WidthCase{"Line2Wider", 5, 50, 450},
                                           WidthCase{"Line1Wider", 60, 50, 520}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(MessageBoxLayout, UnknownKindKeepsThePictures) {
    MessageRecorder ui;
    Message m;
    m.kind = u"valami";
    EXPECT_EQ(MessageBox::layout(m, ui).picture, std::nullopt);
}

struct ActionCase {
    ActionCode before;
    Button pressed;
    ActionCode after;
    bool suppressedAfter;
};
class ActionCodes : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionCodes, ButtonsChangeTheCodeAsTheTableSays) {
    MessageRecorder ui;
    MessageBox box(ui);
    // Both fields must be set before show, which returns nullopt without asking when the code is
    // Mentes3 or the flag is set.
    box.action = GetParam().before;
    box.suppressed = false;
    ui.answers.push_back(GetParam().pressed);
    EXPECT_EQ(box.show(question()), GetParam().pressed);
    EXPECT_EQ(actionCodeName(box.action), actionCodeName(GetParam().after));
    EXPECT_EQ(box.suppressed, GetParam().suppressedAfter);
}

// What Megsem does depends on the code it meets: Felulir and Torol become Nem, Mentes2 becomes
// Nemlepki, Semmit and Felbontas stay. Igen on Mentes2 is the one row that ends suppressed, so
// later messages stay hidden.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionCodes,
    ::testing::Values(ActionCase{ActionCode::Semmit, Button::Igen, ActionCode::Igen, false},
                      ActionCase{ActionCode::Semmit, Button::Nem, ActionCode::Nem, false},
                      ActionCase{ActionCode::Semmit, Button::Megsem, ActionCode::Semmit, false},
                      ActionCase{ActionCode::Felulir, Button::Megsem, ActionCode::Nem, false},
                      ActionCase{ActionCode::Felulir, Button::Igen, ActionCode::Igen, false},
                      ActionCase{ActionCode::Felbontas, Button::Megsem, ActionCode::Felbontas,
                                 false},
                      ActionCase{ActionCode::Torol, Button::Megsem, ActionCode::Nem, false},
                      ActionCase{ActionCode::Mentes2, Button::Igen, ActionCode::Mentes3, true},
                      ActionCase{ActionCode::Mentes2, Button::Nem, ActionCode::Mentes2, false},
                      ActionCase{ActionCode::Mentes2, Button::Megsem, ActionCode::Nemlepki, false},
                      ActionCase{ActionCode::Igen, Button::Ok, ActionCode::Igen, false}));

TEST(MessageBox, NothingIsShownWhileSavingAfterTheLeaveQuestionOrSuppressed) {
    MessageRecorder ui;
    MessageBox box(ui);
    box.action = ActionCode::Mentes3;
    EXPECT_EQ(box.show(question()), std::nullopt);
    // Back to a code that lets messages through, so that the flag alone has to stop the report.
    box.action = ActionCode::Semmit;
    box.suppressed = true;
    box.report(u"Hiba", u"hiba", u"x");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(MessageBox, IgenAndNemClearTheSuppressionOkLeavesTheCode) {
    MessageRecorder ui;
    MessageBox box(ui);
    box.action = ActionCode::Torol;
    box.apply(Button::Ok);
    EXPECT_EQ(box.action, ActionCode::Torol);
    box.suppressed = true;
    box.apply(Button::Nem);
    EXPECT_FALSE(box.suppressed);
}

}  // namespace
}  // namespace melox
