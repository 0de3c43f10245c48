// Feeds arbitrary bytes through every way a file reaches the document
// (fuzz/load_paths.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "load_paths.h"

namespace {
// Keeps the reads of touchAll from being optimised away.
volatile size_t g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    g_sink = melox::fuzz::runLoadPaths(bytes);
    return 0;
}
