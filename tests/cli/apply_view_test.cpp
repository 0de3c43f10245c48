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

// Each case runs the built tool as its own process on one shared in.srt and compares the colour
// name given for every line. The cases differ only in their script, so a changed colour comes from
// the steps alone.
TEST(ApplyView, PaintAndCountersFollowTheLimit) {
    const fs::path dir = fs::temp_directory_path() / "melox_apply_view";
    // A failed ASSERT returns before the removal at the end, so a folder left by an earlier run is
    // cleared here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeFile(dir / "in.srt",
              srt({{"00:00:01,000", "00:00:01,400", "Rövid"},
                   {"00:00:03,000", "00:00:06,000", "Ez egy nagyon hosszú sor, harmincnyolc"},
                   {"00:00:07,000", "00:00:09,000", "a|b|c"}}));
    struct Case {
        std::string script;
        std::vector<std::string> paint;
        long overLimit;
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
        // The conversion to std::string throws on any other JSON type, so an unpainted line has to
        // carry an empty string, not null.
        for (const auto& line : j["lines"]) paint.push_back(line["paint"]);
        EXPECT_EQ(paint, c.paint) << c.script;
        // The row separators are not counted: "a|b|c" is three rows of one letter.
        EXPECT_EQ(j["lines"][2]["counter"], "1+1+1=3 betű");
        EXPECT_EQ(j["counters"]["betu38"], c.overLimit) << c.script;
    }
    // A limit of 5 is refused as a usage error, exit status 64.
    writeFile(dir / "script.json", R"([{"do":"limit","value":5}])");
    EXPECT_EQ(
        runCli(dir, "apply " + q(dir / "in.srt") + " --json --script " + q(dir / "script.json"))
            .status,
        64);
    fs::remove_all(dir);
}

// Tags on a selection and a line, and the line clipboard carried between
// lines, as the JSON shows them; undo takes back the paste.
TEST(ApplyView, TagsAndTheLineClipboard) {
    const fs::path dir = fs::temp_directory_path() / "melox_apply_tags";
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeFile(dir / "in.srt", srt({{"00:00:01,000", "00:00:02,000", "Egy|kettő"},
                                   {"00:00:03,000", "00:00:04,000", "Két"},
                                   {"00:00:05,000", "00:00:06,000", "Há"}}));
    writeFile(dir / "script.json", R"([{"do":"select","start":3,"length":4},{"do":"sel-bold"},
        {"do":"goto","line":2},{"do":"italic"},{"do":"cut-line"},
        {"do":"goto","line":3},{"do":"paste-line"},{"do":"paste-sel","caret":0},{"do":"undo"}])");
    const Exec r =
        runCli(dir, "apply " + q(dir / "in.srt") + " --json --script " + q(dir / "script.json"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    std::vector<std::string> texts;
    for (const auto& line : j["lines"]) texts.push_back(line["text"]);
    EXPECT_EQ(texts, (std::vector<std::string>{"Eg<b>y|ke</b>ttő", "", "<i>Két</i>"}));
    // Undo restores the document's text and leaves the clipboard filled.
    EXPECT_EQ(j["clipboard"], "<i>Két</i>");
    EXPECT_EQ(j["current"], 3);
    fs::remove_all(dir);
}

// The selection commands work on the characters selected, also where the
// same characters stand earlier in the line.
TEST(ApplyView, SelectionCommandsTakeTheSelectedCharacters) {
    const fs::path dir = fs::temp_directory_path() / "melox_apply_selection";
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeFile(dir / "in.srt", srt({{"00:00:01,000", "00:00:02,000", "ab ab"}}));
    struct Case {
        std::string script;
        std::string text;
        std::string clipboard;
    };
    // In "ab ab", start 4 is the second "ab"; a search for the selected text would change the
    // first. The tag commands also fill the clipboard, with the characters as they were before
    // tagging.
    for (const Case& c : {
             Case{R"([{"do":"select","start":4,"length":2},{"do":"sel-bold"}])", "ab <b>ab</b>",
                  "ab"},
             Case{R"([{"do":"select","start":4,"length":2},{"do":"sel-italic"}])", "ab <i>ab</i>",
                  "ab"},
             Case{R"([{"do":"select","start":3,"length":3},{"do":"sel-underline"}])",
                  "ab<u> ab</u>", " ab"},
             Case{R"([{"do":"select","start":4,"length":2},{"do":"cut-sel"}])", "ab ", "ab"},
             Case{R"([{"do":"select","start":2,"length":3},{"do":"copy-sel"}])", "ab ab", "b a"},
         }) {
        writeFile(dir / "script.json", c.script);
        const Exec r = runCli(
            dir, "apply " + q(dir / "in.srt") + " --json --script " + q(dir / "script.json"));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["lines"][0]["text"], c.text) << c.script;
        EXPECT_EQ(j["clipboard"], c.clipboard) << c.script;
    }
    fs::remove_all(dir);
}

}  // namespace
