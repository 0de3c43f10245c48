// The fuzz harness's inputs replayed through its own load paths. CI builds
// without the fuzzer, so this is where an input that once crashed or hung the
// reading is tried again; a hang shows as the test's timeout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../../fuzz/load_paths.h"

namespace {

namespace fs = std::filesystem;

fs::path fuzzDir() {
    return fs::path(MELOX_FIXTURES).parent_path().parent_path() / "fuzz";
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(FuzzReplay, CorpusAndRegressions) {
    size_t files = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        for (const auto& e : fs::directory_iterator(fuzzDir() / folder)) {
            if (!e.is_regular_file() || e.path().filename() == ".gitkeep") continue;
            SCOPED_TRACE(e.path().string());
            melox::fuzz::runLoadPaths(readFile(e.path()));
            ++files;
        }
    }
    EXPECT_GE(files, 14u);  // the folders were found
}

/// One cue followed by text rows with an empty line after each and no cue
/// numbers: every empty line used to tidy the whole text gathered so far.
std::string rowsBetweenEmptyLines(size_t bytes) {
    std::string out = "1\r\n00:00:01,000 --> 00:00:02,000\r\n";
    for (size_t n = 0; out.size() < bytes; ++n)
        out += " Sor  , szöveggel " + std::to_string(n) + " \r\n\r\n";
    return out;
}

TEST(FuzzReplay, SlowShapesReadInLinearTime) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const size_t size = 2 << 20;
    const Case cases[] = {
        {"rows between empty lines", rowsBetweenEmptyLines(size)},
        {"rows between empty lines, cut by a number",
         rowsBetweenEmptyLines(size / 2) + "2\r\n" + rowsBetweenEmptyLines(size / 2)},
        {"one row of spaces",
         "1\n00:00:01,000 --> 00:00:02,000\n" + std::string(size, ' ') + "x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        melox::fuzz::runLoadPaths(c.bytes);
    }
}

}  // namespace
