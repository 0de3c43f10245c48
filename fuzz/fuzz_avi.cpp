// Feeds arbitrary bytes to the AVI header reader and the rate mapping
// (fuzz/avi_paths.h).
#include <cstddef>
#include <cstdint>
#include <span>

#include "avi_paths.h"

namespace {
// Keeps the results from being optimised away.
volatile size_t g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_sink = melox::fuzz::runAviPaths(
        std::span<const std::byte>(reinterpret_cast<const std::byte*>(data), size));
    return 0;
}
