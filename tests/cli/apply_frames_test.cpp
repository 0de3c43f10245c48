// melox-cli apply: the frame/time switch, the frame-rate conversion and the
// CD join on values that lie exactly on a frame or a millisecond, where a
// quotient a hair under its true value would lose a frame or a millisecond.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/cli_process.h"

namespace {

namespace fs = std::filesystem;
using melox::testing_support::CliFolderTest;
using melox::testing_support::Exec;
using melox::testing_support::q;
using melox::testing_support::readFile;
using melox::testing_support::runCli;
using melox::testing_support::srt;
using melox::testing_support::writeFile;

// Checks conversions whose exact result is a whole frame or millisecond, so that a result one unit
// too low shows up as a failure. The first test feeds a table of small files through mode switches
// or a rate conversion and compares the start and end values in the JSON report. The second joins
// two files and compares the saved bytes. The working folder and script() come from the base
// fixture; run() only adds the apply command.
class ApplyFramesTest : public CliFolderTest {
  protected:
    ApplyFramesTest() : CliFolderTest("melox_apply_frames_") {}
    Exec run(const std::string& args) const { return runCli(dir, "apply " + args); }
};

using Values = std::vector<std::pair<std::string, std::string>>;

TEST_F(ApplyFramesTest, ValuesOnAFrameBoundaryKeepTheirFrame) {
    struct Case {
        const char* name;
        const char* file;
        std::string content;
        std::string steps;
        // One start and end pair for each expected line, held as text because the report gives
        // frames and times alike as strings.
        Values values;
    };
    // At 25 frames a second 0.120 s is frame 3 and 0.360 s is frame 9. A rate change multiplies by
    // to/from: 126 * 25 / 30 = 105. In {105}{5} the end lies before the start, yet each value is
    // converted on its own, to 126 and 6. The last case shows that a true fraction is dropped: 127
    // * 15 / 30 = 63.5 gives 63.
    const std::vector<Case> cases = {
        {"time to frame at 25",
         "film.srt",
         srt({{"00:00:00,120", "00:00:00,360", "x"}}),
         "--fps 25 mode=Frame",
         {{"3", "9"}}},
        {"frame, time and frame again at 25",
         "film.sub",
         "{3}{9}x\r\n",
         "--fps 25 mode=Time mode=Frame",
         {{"3", "9"}}},
        {"time, frame and time again at 30",
         "film.srt",
         srt({{"00:00:00,300", "00:00:01,100", "x"}}),
         "--fps 30 mode=Frame mode=Time",
         {{"00:00:00,300", "00:00:01,100"}}},
        {"frames from 30 to 25",
         "film.sub",
         "{126}{252}x\r\n",
         script(R"([{"do": "fps-convert", "from": "30", "to": "25"}])"),
         {{"105", "210"}}},
        {"frames from 25 to 30",
         "film.sub",
         "{105}{5}x\r\n",
         script(R"([{"do": "fps-convert", "from": "25", "to": "30"}])"),
         {{"126", "6"}}},
        {"frames from 20 to 15",
         "film.sub",
         "{84}{4}x\r\n",
         script(R"([{"do": "fps-convert", "from": "20", "to": "15"}])"),
         {{"63", "3"}}},
        {"frames from 30 to 15",
         "film.sub",
         "{126}{127}x\r\n",
         script(R"([{"do": "fps-convert", "from": "30", "to": "15"}])"),
         {{"63", "63"}}},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / c.file;
        // Cases reuse the names film.srt and film.sub, so each one writes its content just before
        // its run.
        writeFile(file, c.content);
        const Exec r = run(q(file) + " --json " + c.steps);
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.err;
        const auto j = nlohmann::json::parse(r.out);
        // Fatal on purpose: the loop below indexes the reported lines by the expected count.
        ASSERT_EQ(j["lines"].size(), c.values.size()) << c.name;
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(j["lines"][i]["start"], c.values[i].first) << c.name;
            EXPECT_EQ(j["lines"][i]["end"], c.values[i].second) << c.name;
        }
    }
}

// The first cue of the second file moves from 300 ms to 100 ms, a shift of -200 ms. Applied to the
// rest, 900 becomes 700, 1400 becomes 1200 and 2700 becomes 2500, and a loss of one millisecond in
// any of them breaks the comparison.
TEST_F(ApplyFramesTest, JoinStartsTheSecondFileAtTheGivenMillisecond) {
    const fs::path first = dir / "egy.srt";
    const fs::path second = dir / "ketto.srt";
    const fs::path out = dir / "egesz.srt";
    // This cue ends at 50 ms, before the join point at 100 ms, so the two parts do not overlap.
    writeFile(first, srt({{"00:00:00,000", "00:00:00,050", "a"}}));
    writeFile(second,
              srt({{"00:00:00,300", "00:00:00,900", "b"}, {"00:00:01,400", "00:00:02,700", "c"}}));
    const Exec r = run(q(first) + " --json " +
                       script(R"([{"do": "cd-join", "second": ")" + second.string() +
                              R"(", "start": "00:00:00,100", "out": ")" + out.string() + R"("}])"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(out), srt({{"00:00:00,000", "00:00:00,050", "a"},
                                  {"00:00:00,100", "00:00:00,700", "b"},
                                  {"00:00:01,200", "00:00:02,500", "c"}}));
}

}  // namespace
