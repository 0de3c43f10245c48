// "FPS kinyerése": the rate-to-combo mapping on rate texts, the whole command
// on AVI files written by the test, and the enable rules of its window.
#include "timing/avi_fps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/message_recorder.h"
#include "timing/avi_fixtures.h"
#include "timing/avi_window.h"

namespace melox {
namespace {

namespace fs = std::filesystem;
using namespace avi_fixture;
using testing_support::MessageRecorder;

/// Rate texts are ASCII; this keeps the failure output readable.
std::string narrow(TextView t) {
    return std::string(t.begin(), t.end());
}

const std::vector<Text> kOfferedRates = {u"15", u"20", u"23,976", u"24", u"25", u"29,976", u"30"};

/// The one report a refused rate gets.
void expectReport(const MessageRecorder& ui, TextView line1, TextView line2) {
    ASSERT_EQ(ui.messages.size(), 1u);
    const Message& m = ui.messages[0].message;
    EXPECT_EQ(m.title, kAviFailureTitle);
    EXPECT_EQ(m.kind, u"hiba");
    EXPECT_EQ(m.line1, line1);
    EXPECT_EQ(m.line2, line2);
    EXPECT_TRUE(m.showOk);
    EXPECT_FALSE(m.showIgen || m.showNem);
}

TEST(AviFpsMapping, RateTextIntoTheRateBox) {
    struct Case {
        const char16_t* rate;
        FpsChoice choice;
        const char16_t* shown;  ///< the box afterwards; it shows "24" before
    };
    const Case cases[] = {
        // Too short to be a rate.
        {u"", FpsChoice::Refused, u"24"},
        {u"5", FpsChoice::Refused, u"24"},
        // Two characters: only an offered whole rate is taken, nothing is added.
        {u"25", FpsChoice::Selected, u"25"},
        {u"15", FpsChoice::Selected, u"15"},
        {u"30", FpsChoice::Selected, u"30"},
        {u"50", FpsChoice::Unchanged, u"24"},
        {u"10", FpsChoice::Unchanged, u"24"},
        // The two offered rates with decimals are matched on the first six characters.
        {u"23,9762155941306", FpsChoice::Selected, u"23,976"},
        {u"29,9760191846523", FpsChoice::Selected, u"29,976"},
        // Longer texts: cut to six characters, rounded to hundredths.
        {u"29,9697305721222", FpsChoice::Added, u"29,97"},
        {u"25,0001", FpsChoice::Selected, u"25"},
        {u"49,999", FpsChoice::Added, u"50"},
        {u"33,3333333333333", FpsChoice::Added, u"33,33"},
        {u"5,000025000125", FpsChoice::Added, u"5"},
        {u"100000", FpsChoice::Added, u"100000"},
        // A whole part longer than the box would be cut to another rate.
        {u"1000000", FpsChoice::Refused, u"24"},
        {u"1234567,5", FpsChoice::Refused, u"24"},
        {u"999999,9", FpsChoice::Added, u"999999"},
        // Halves go to the even hundredth, on the digits as written.
        {u"12,345", FpsChoice::Added, u"12,34"},
        {u"12,355", FpsChoice::Added, u"12,36"},
        {u"1,015", FpsChoice::Added, u"1,02"},
        {u"0,015", FpsChoice::Added, u"0,02"},
        {u"23,985", FpsChoice::Added, u"23,98"},
        {u"23,9751", FpsChoice::Added, u"23,98"},
        {u"24,995", FpsChoice::Selected, u"25"},
        // A rate that rounds to nothing would divide by zero later.
        {u"0,004", FpsChoice::Refused, u"24"},
        {u"0,005", FpsChoice::Refused, u"24"},
        {u"0,00023283064370808", FpsChoice::Refused, u"24"},
        {u"0,006", FpsChoice::Added, u"0,01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.rate));
        MessageRecorder ui;
        MessageBox box(ui);
        EditorState editor;
        editor.cbFps = u"24";
        const Text rate(c.rate);
        const FpsChoice got = mapRateToFps(rate, editor, box);
        EXPECT_EQ(static_cast<int>(got), static_cast<int>(c.choice));
        EXPECT_EQ(narrow(editor.cbFps), narrow(c.shown));
        std::vector<Text> items = kOfferedRates;
        if (c.choice == FpsChoice::Added) items.push_back(c.shown);
        EXPECT_EQ(editor.fpsItems, items);
        if (c.choice == FpsChoice::Refused)
            expectReport(ui, kAviNoRate, u"");
        else
            EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(closesAviWindow(got), c.choice != FpsChoice::Refused);
    }
}

TEST(AviFpsMapping, AddedRateIsOfferedOnceAndStays) {
    MessageRecorder ui;
    MessageBox box(ui);
    EditorState editor;
    EXPECT_EQ(mapRateToFps(u"29,9697305721222", editor, box), FpsChoice::Added);
    EXPECT_EQ(mapRateToFps(u"25", editor, box), FpsChoice::Selected);
    EXPECT_EQ(mapRateToFps(u"29,9701", editor, box), FpsChoice::Selected);
    EXPECT_EQ(editor.cbFps, u"29,97");
    EXPECT_EQ(editor.fpsItems.size(), kOfferedRates.size() + 1);
    EXPECT_EQ(editor.fpsItems.back(), u"29,97");
}

TEST(AviFpsMapping, RoundedRateTextRefusesWhatIsNoNumber) {
    for (TextView t : {u"", u",", u"1,2,3", u"-5,00", u"2e+05", u"25 fps", u"1234567890123,5"})
        EXPECT_FALSE(roundedRateText(t).has_value()) << narrow(t);
    EXPECT_EQ(roundedRateText(u"7"), u"7");
    EXPECT_EQ(roundedRateText(u",5"), u"0,5");
    EXPECT_EQ(roundedRateText(u"99,995"), u"100");
    EXPECT_EQ(roundedRateText(u"12345,"), u"12345");
}

/// Records when the hourglass pointer goes on and off among the messages.
class PointerRecorder : public MessageRecorder {
  public:
    void busy(bool on) override { events.push_back(on ? "busy" : "normal"); }
    Button showMessage(const Message& m, const MessageLayout& l) override {
        events.push_back("message");
        return MessageRecorder::showMessage(m, l);
    }
    std::vector<std::string> events;
};

class AviFpsFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of its own per test: ctest runs the tests side by side.
        dir_ = fs::path(::testing::TempDir()) /
               ("melox_avi_fps_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(AviFpsFiles, CommandReadsMapsAndReports) {
    struct Case {
        const char* name;
        std::optional<Bytes> bytes;  ///< nothing: the file does not exist
        FpsChoice choice;
        const char16_t* shown;  ///< the box shows "15" before
        const char16_t* line1 = nullptr;
        const char16_t* line2 = u"";
        const char16_t* rateText = u"";
    };
    const Case cases[] = {
        {"25 fps", film(40'000), FpsChoice::Selected, u"25", nullptr, u"", u"25"},
        {"29.97 fps", film(33'367), FpsChoice::Added, u"29,97", nullptr, u"", u"29,9697305721222"},
        {"23.976 fps", film(41'708), FpsChoice::Selected, u"23,976", nullptr, u"",
         u"23,9762155941306"},
        {"50 fps", film(20'000), FpsChoice::Unchanged, u"15", nullptr, u"", u"50"},
        {"1 fps", film(1'000'000), FpsChoice::Refused, u"15", kAviNoRate.data(), u"", u"1"},
        {"one frame in 250 s", film(250'000'000), FpsChoice::Refused, u"15", kAviNoRate.data(), u"",
         u"0,004"},
        {"1 microsecond per frame", film(1), FpsChoice::Refused, u"15", kAviNoRate.data(), u"",
         u"1000000"},
        {"zero frame time", film(0), FpsChoice::Refused, u"15", kAviOpenFailure.data(),
         kAviOpenFailure2.data()},
        {"cut header", cut(film(40'000), 40), FpsChoice::Refused, u"15", kAviOpenFailure.data(),
         kAviOpenFailure2.data()},
        {".dat that is no AVI", riff("CDXA", {chunk("fmt ", filler(16))}), FpsChoice::Refused,
         u"15", kAviOpenFailure.data(), kAviOpenFailure2.data()},
        {"missing file", std::nullopt, FpsChoice::Refused, u"15", kAviOpenFailure.data(),
         kAviOpenFailure2.data()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / (std::string(c.name) + ".avi");
        if (c.bytes) writeFile(file, *c.bytes);
        PointerRecorder ui;
        Session s(ui);
        const AviFpsOutcome out = aviFpsFromFile(s, file);
        EXPECT_EQ(static_cast<int>(out.choice), static_cast<int>(c.choice));
        EXPECT_EQ(out.closesWindow(), c.choice != FpsChoice::Refused);
        EXPECT_EQ(narrow(out.rateText), narrow(c.rateText));
        EXPECT_EQ(narrow(s.editor.cbFps), narrow(c.shown));
        EXPECT_EQ(s.editor.fpsItems.size(),
                  kOfferedRates.size() + (c.choice == FpsChoice::Added ? 1u : 0u));
        if (c.line1) {
            expectReport(ui, c.line1, c.line2);
            // The pointer is normal again before the report shows.
            EXPECT_EQ(ui.events, (std::vector<std::string>{"busy", "normal", "message"}));
        } else {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(ui.events, (std::vector<std::string>{"busy", "normal"}));
        }
        // Only the rate box changes.
        EXPECT_EQ(s.doc.lineCount(), 0u);
        EXPECT_FALSE(s.doc.modified());
    }
}

TEST_F(AviFpsFiles, WindowEnablesOnAChosenFileAndReadsThatFile) {
    writeFile(dir_ / "film.avi", film(40'000));
    writeFile(dir_ / "typed.avi", film(33'367));
    MessageRecorder ui;
    Session s(ui);
    AviWindow w;
    w.prepare(dir_);
    w.activate();
    EXPECT_EQ(w.caption, kAviCaption);
    EXPECT_TRUE(w.e11.empty());
    EXPECT_TRUE(w.extractVisible);
    EXPECT_FALSE(w.extractEnabled);
    EXPECT_FALSE(w.openFilmVisible);

    w.chooseFile(u"film.avi");
    EXPECT_EQ(w.e11, u"film.avi");
    EXPECT_TRUE(w.extractEnabled);
    EXPECT_EQ(w.chosen, dir_ / "film.avi");
    // A name typed into the box is not the file read.
    w.editName(u"typed.avi");
    const AviFpsOutcome out = w.extract(s);
    EXPECT_EQ(out.rateText, u"25");
    EXPECT_TRUE(out.closesWindow());
    EXPECT_TRUE(w.extractEnabled);

    // Another folder, or the window shown again, chooses nothing.
    w.changeFolder(dir_ / "sub");
    EXPECT_TRUE(w.e11.empty());
    EXPECT_FALSE(w.extractEnabled);
    EXPECT_TRUE(w.chosen.empty());
    w.changeFolder(dir_);
    w.chooseFile(u"film.avi");
    w.activate();
    EXPECT_TRUE(w.e11.empty());
    EXPECT_FALSE(w.extractEnabled);
}

TEST_F(AviFpsFiles, FailedReadReEnablesAndKeepsTheWindowOpen) {
    writeFile(dir_ / "broken.avi", film(0));
    MessageRecorder ui;
    Session s(ui);
    AviWindow w;
    w.prepare(dir_);
    w.activate();
    w.chooseFile(u"broken.avi");
    const AviFpsOutcome out = w.extract(s);
    EXPECT_FALSE(out.closesWindow());
    EXPECT_EQ(out.read.fault, AviFault::ZeroFrameTime);
    EXPECT_TRUE(w.extractEnabled);
    EXPECT_EQ(w.e11, u"broken.avi");
    expectReport(ui, kAviOpenFailure, kAviOpenFailure2);
}

TEST(AviWindow, OpenPurposeShowsTheOtherButton) {
    AviWindow w;
    w.purpose = Text(kAviPurposeOpen);
    w.activate();
    EXPECT_FALSE(w.extractVisible);
    EXPECT_TRUE(w.openFilmVisible);
    EXPECT_FALSE(w.openFilmEnabled);
    w.openFilmEnabled = true;
    w.editName(u"");
    EXPECT_FALSE(w.openFilmEnabled);
    // The editor's call puts the purpose back to "FPS".
    w.prepare("/tmp");
    w.activate();
    EXPECT_TRUE(w.extractVisible);
    EXPECT_FALSE(w.openFilmVisible);
}

}  // namespace
}  // namespace melox
