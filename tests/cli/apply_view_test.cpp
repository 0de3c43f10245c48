// melox-cli apply: the letter limit and the grid's colouring through the
// real process; each line of the JSON carries its paint and letter counter.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/cli_process.h"

namespace {

namespace fs = std::filesystem;
using melox::testing_support::Exec;
using melox::testing_support::q;
using melox::testing_support::runCli;
using melox::testing_support::srt;
using melox::testing_support::writeFile;

TEST(ApplyView, PaintAndCountersFollowTheLimit) {
    const fs::path dir = fs::temp_directory_path() / "melox_apply_view";
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeFile(dir / "in.srt",
              srt({{"00:00:01,000", "00:00:01,400", "Rövid"},
                   {"00:00:03,000", "00:00:06,000", "Ez egy nagyon hosszú sor, harmincnyolc"},
                   {"00:00:07,000", "00:00:09,000", "a|b|c"}}));
    struct Case {
        std::string script;
        std::vector<std::string> paint;
        long betu38;
    };
    for (const Case& c : {
             Case{R"([{"do":"paint","long":true,"rows":true}])", {"silver", "red", "green"}, 1},
             Case{R"([{"do":"paint","long":true}])", {"silver", "red", ""}, 1},
             Case{R"([{"do":"paint","long":true,"rows":true},{"do":"limit","value":40}])",
                  {"silver", "", "green"},
                  0},
         }) {
        writeFile(dir / "script.json", c.script);
        const Exec r = runCli(
            dir, "apply " + q(dir / "in.srt") + " --json --script " + q(dir / "script.json"));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        std::vector<std::string> paint;
        for (const auto& line : j["lines"]) paint.push_back(line["paint"]);
        EXPECT_EQ(paint, c.paint) << c.script;
        EXPECT_EQ(j["lines"][2]["counter"], "1+1+1=3 betű");
        EXPECT_EQ(j["counters"]["betu38"], c.betu38) << c.script;
    }
    writeFile(dir / "script.json", R"([{"do":"limit","value":5}])");
    EXPECT_EQ(
        runCli(dir, "apply " + q(dir / "in.srt") + " --json --script " + q(dir / "script.json"))
            .status,
        64);
    fs::remove_all(dir);
}

}  // namespace
