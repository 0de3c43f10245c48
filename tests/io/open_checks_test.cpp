/*
 * Checks which file filter the open dialog gets and where a chosen file ends up. One parameterised
 * suite runs the same checks for the four translation targets, each row pairing the box a target
 * fills with the box it is compared against through pointers to members of TranslationPaths.
 * chooseFile changes the struct it is given, so the tests read its effect from there as well as
 * from the returned choice. The editor target has a test of its own, because it takes the path
 * without comparing.
 */
#include "io/open_checks.h"

#include <gtest/gtest.h>

#include <ostream>

#include "io/filename_dialog.h"

namespace melox {
namespace {

using std::filesystem::path;

TEST(OpenDialogFilter, ASecondSubtitleIsOfTheDocumentsKind) {
    // A false first argument gives the filter for both kinds whatever the mode; only with true
    // does the mode narrow it to one kind.
    const Text both = u"Feliratok (*.srt,*.sub)|*.srt;*.sub";
    EXPECT_EQ(openDialogFilter(false, DocumentMode::Time), both);
    EXPECT_EQ(openDialogFilter(false, DocumentMode::Frame), both);
    EXPECT_EQ(openDialogFilter(true, DocumentMode::Time), kSrtFilter);
    EXPECT_EQ(openDialogFilter(true, DocumentMode::Frame), kSubFilter);
}

// Which box each target fills and which box it is checked against.
struct TargetCase {
    // Also the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits or underscores.
    const char* name;
    OpenTarget target;
    path TranslationPaths::*box;
    path TranslationPaths::*other;
    const char16_t* refusal;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

class ChooseFileTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ChooseFileTest, AFreeFileGoesIntoTheTargetsBox) {
    const TargetCase& c = GetParam();
    // Four different paths, so a write to a wrong box shows up when each is compared with the copy
    // taken before the call.
    TranslationPaths paths{"/a/e.srt", "/a/f.srt", "/a/1.srt", "/a/2.srt"};
    const TranslationPaths before = paths;
    const OpenChoice choice = chooseFile(c.target, "/b/new.srt", paths);
    EXPECT_TRUE(choice.accepted);
    EXPECT_FALSE(choice.toEditor);
    EXPECT_TRUE(choice.refusal.empty());
    EXPECT_EQ(paths.*c.box, path("/b/new.srt"));
    // No other box changes.
    for (path TranslationPaths::*b : {&TranslationPaths::eredeti, &TranslationPaths::forditott,
                                      &TranslationPaths::forditas1, &TranslationPaths::forditas2})
        if (b != c.box) {
            EXPECT_EQ(paths.*b, before.*b);
        }
}

TEST_P(ChooseFileTest, TheOtherSidesFileIsRefused) {
    const TargetCase& c = GetParam();
    TranslationPaths paths;
    paths.*c.other = "/a/x.srt";
    paths.*c.box = "/a/old.srt";
    const OpenChoice choice = chooseFile(c.target, "/a/x.srt", paths);
    EXPECT_FALSE(choice.accepted);
    EXPECT_EQ(choice.refusal, TextView(c.refusal));
    EXPECT_EQ(paths.*c.box, path("/a/old.srt"));
}

// Only the other side counts: choosing again what the box holds is no duplicate.
TEST_P(ChooseFileTest, TheSameSideMayTakeItsFileAgain) {
    const TargetCase& c = GetParam();
    TranslationPaths paths;
    paths.*c.box = "/a/x.srt";
    EXPECT_TRUE(chooseFile(c.target, "/a/x.srt", paths).accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ChooseFileTest,
    ::testing::Values(TargetCase{"Eredeti", OpenTarget::Eredeti, &TranslationPaths::eredeti,
                                 &TranslationPaths::forditott,
                                 u"Ezt a feliratot már betöltötte a \"Fordított felirat\"-hoz!"},
                      TargetCase{"Forditott", OpenTarget::Forditott, &TranslationPaths::forditott,
                                 &TranslationPaths::eredeti,
                                 u"Ezt a feliratot már betöltötte a \"Eredeti felirat\"-hoz!"},
                      TargetCase{"Forditas1", OpenTarget::Forditas1, &TranslationPaths::forditas1,
                                 &TranslationPaths::forditas2,
                                 u"Ezt a feliratot már betöltötte a \"Fordított felirat\"-hoz!"},
                      TargetCase{"Forditas2", OpenTarget::Forditas2, &TranslationPaths::forditas2,
                                 &TranslationPaths::forditas1,
                                 u"Ezt a feliratot már betöltötte az \"Eredeti felirat\"-hoz!"}),
    [](const ::testing::TestParamInfo<TargetCase>& param) { return param.param.name; });

// The editor reads whatever it is given; the translation boxes are not its concern.
TEST(ChooseFile, TheEditorTakesAnyFile) {
    // Every box already holds the chosen file, the state in which a translation target would be
    // refused.
    TranslationPaths paths{"/a/x.srt", "/a/x.srt", "/a/x.srt", "/a/x.srt"};
    const OpenChoice choice = chooseFile(OpenTarget::Felirat, "/a/x.srt", paths);
    EXPECT_TRUE(choice.accepted);
    EXPECT_TRUE(choice.toEditor);
    EXPECT_EQ(paths.eredeti, path("/a/x.srt"));
}

}  // namespace
}  // namespace melox
