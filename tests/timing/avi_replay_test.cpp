// The AVI fuzz harness's inputs replayed through its own paths. CI builds
// without the fuzzer, so this is where an input that once crashed the header
// reader or the rate mapping is tried again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "../../fuzz/avi_paths.h"
#include "support/paths.h"

namespace {

namespace fs = std::filesystem;

fs::path fuzzDir() {
    return fs::path(MELOX_FIXTURES).parent_path().parent_path() / "fuzz";
}

std::vector<std::byte> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::byte> bytes(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
    return bytes;
}

TEST(AviFuzzReplay, CorpusAndRegressions) {
    size_t files = 0;
    for (const char* folder : {"corpus_avi", "regressions_avi"}) {
        for (const auto& e : fs::directory_iterator(fuzzDir() / folder)) {
            if (!e.is_regular_file() || e.path().filename() == ".gitkeep") continue;
            SCOPED_TRACE(e.path().string());
            const std::vector<std::byte> bytes = readFile(e.path());
            melox::fuzz::runAviPaths(bytes);
            ++files;
        }
    }
    EXPECT_GE(files, 13u);  // the folders were found
}

}  // namespace
