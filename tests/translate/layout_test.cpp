// "Felbontás": the questions that switch the workspace's window layout.
#include <gtest/gtest.h>

#include "cli/recording_interaction.h"
#include "core/messagebox.h"
#include "translate/workspace.h"

namespace melox {
namespace {

// Plays scripted switches between the two workspace layouts and checks the layout that comes back,
// the one message shown on the way, and the sizes and menu flags tied to a layout. A table row
// fixes the current and wanted layout, the screen and the queued answers; the parameterized test
// runs it through a recording interaction. In these cases a switch that the screen can hold asks a
// "kerdes" and takes effect on Igen alone, while a large layout on too small a screen gives an
// "info" without asking and keeps the current layout.
struct LayoutCase {
    const char* name;
    WorkspaceLayout current;
    WorkspaceLayout wanted;
    int screenWidth;
    int screenHeight;
    std::vector<Button> answers;
    WorkspaceLayout result;
    Text kind;  ///< of the one message shown
    Text line1;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr TextView kAsk800 = u"Biztos át akar térni a 800x600-as programbéli felbontásra?";
constexpr TextView kAsk1024 = u"Biztos át akar térni a 1024x768-as programbéli felbontásra?";

// The screen sizes probe the limit in both directions: 801x601 is enough for the large layout, but
// 800x1200 fails on width alone and 1600x600 on height alone. The refused rows queue no answer
// because nothing is asked.
const std::vector<LayoutCase> kLayoutCases = {
    {"SmallOnYes",
     WorkspaceLayout::Large,
     WorkspaceLayout::Small,
     1024,
     768,
     {Button::Igen},
     WorkspaceLayout::Small,
     u"kerdes",
     Text(kAsk800)},
    {"SmallOnNo",
     WorkspaceLayout::Large,
     WorkspaceLayout::Small,
     1024,
     768,
     {Button::Nem},
     WorkspaceLayout::Large,
     u"kerdes",
     Text(kAsk800)},
    {"SmallOnCancel",
     WorkspaceLayout::Large,
     WorkspaceLayout::Small,
     1024,
     768,
     {Button::Megsem},
     WorkspaceLayout::Large,
     u"kerdes",
     Text(kAsk800)},
    {"LargeOnYes",
     WorkspaceLayout::Small,
     WorkspaceLayout::Large,
     801,
     601,
     {Button::Igen},
     WorkspaceLayout::Large,
     u"kerdes",
     Text(kAsk1024)},
    {"LargeRefusedOnANarrowScreen",
     WorkspaceLayout::Small,
     WorkspaceLayout::Large,
     800,
     1200,
     {},
     WorkspaceLayout::Small,
     u"info",
     u"Túl kicsi a képernyő felbontása ahhoz,"},
    {"LargeRefusedOnALowScreen",
     WorkspaceLayout::Small,
     WorkspaceLayout::Large,
     1600,
     600,
     {},
     WorkspaceLayout::Small,
     u"info",
     u"Túl kicsi a képernyő felbontása ahhoz,"},
};

class LayoutSwitch : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutSwitch, AsksAndReturnsTheLayoutThatHolds) {
    const LayoutCase& c = GetParam();
    RecordingInteraction ui;
    ui.answers.assign(c.answers.begin(), c.answers.end());
    MessageBox box(ui);
    EXPECT_EQ(switchWorkspaceLayout(box, c.current, c.wanted, c.screenWidth, c.screenHeight),
              c.result);
    // An assertion rather than an expectation, because the checks below index the first message.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message.title, u"Felbontás átállítása!");
    EXPECT_EQ(ui.messages[0].message.kind, c.kind);
    EXPECT_EQ(ui.messages[0].message.line1, c.line1);
}

INSTANTIATE_TEST_SUITE_P(Questions, LayoutSwitch, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LayoutSwitch, SizesAndMenuItemsFollowTheLayout) {
    // The small layout is 51 lower but 3 wider than the large one, so width does not tell which is
    // which.
    EXPECT_EQ(workspaceWindowSize(WorkspaceLayout::Large).width, 678);
    EXPECT_EQ(workspaceWindowSize(WorkspaceLayout::Large).height, 616);
    EXPECT_EQ(workspaceWindowSize(WorkspaceLayout::Small).width, 681);
    EXPECT_EQ(workspaceWindowSize(WorkspaceLayout::Small).height, 565);
    // The flag of the layout in force is false and the other is true.
    EXPECT_FALSE(layoutMenu(WorkspaceLayout::Small).small);
    EXPECT_TRUE(layoutMenu(WorkspaceLayout::Small).large);
    EXPECT_TRUE(layoutMenu(WorkspaceLayout::Large).small);
    EXPECT_FALSE(layoutMenu(WorkspaceLayout::Large).large);
}

}  // namespace
}  // namespace melox
