// Inputs whose reading once took quadratic time. The replay test reads them
// and checks what comes out; bench/bench_slow_shapes.cpp times them at
// growing sizes to show the reading stays linear.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace melox::fuzz {

/// One cue followed by text rows with an empty line after each and no cue
/// numbers: every empty line used to tidy the whole text gathered so far.
inline std::string rowsBetweenEmptyLines(size_t bytes) {
    std::string out = "1\r\n00:00:01,000 --> 00:00:02,000\r\n";
    for (size_t n = 0; out.size() < bytes; ++n)
        out += " Sor  , szöveggel " + std::to_string(n) + " \r\n\r\n";
    return out;
}

struct SlowShape {
    const char* name;
    std::string (*make)(size_t bytes);
};

inline const std::vector<SlowShape>& slowShapes() {
    static const std::vector<SlowShape> shapes = {
        {"rows between empty lines", rowsBetweenEmptyLines},
        {"rows between empty lines, cut by a number",
         [](size_t bytes) {
             return rowsBetweenEmptyLines(bytes / 2) + "2\r\n" + rowsBetweenEmptyLines(bytes / 2);
         }},
        {"one row of spaces",
         [](size_t bytes) {
             return "1\n00:00:01,000 --> 00:00:02,000\n" + std::string(bytes, ' ') + "x\n";
         }},
    };
    return shapes;
}

}  // namespace melox::fuzz
