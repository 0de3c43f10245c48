/*
 * Pins how single values are limited and written as text: frames stay within 0 and 999999, times
 * within zero and 24 hours.
 */
#include "timing/limits.h"

#include <gtest/gtest.h>

namespace melox {
namespace {

TEST(ValueLimits, FramesAndTimesStayInsideTheirRange) {
    struct FrameCase {
        long long value;
        const char16_t* written;
    };
    for (const FrameCase& c : {FrameCase{-5, u"0"}, FrameCase{0, u"0"}, FrameCase{35, u"35"},
                               FrameCase{999'999, u"999999"}, FrameCase{1'000'000, u"999999"},
                               FrameCase{123'456'789, u"999999"}})
        EXPECT_EQ(limitedFrame(c.value), c.written) << c.value;

    struct TimeCase {
        double seconds;
        const char16_t* written;
    };
    // The last value lies a hair below 22 seconds and must be written as 22,000; plain cutting to
    // milliseconds would give 21,999.
    for (const TimeCase& c :
         {TimeCase{-3, u"00:00:00,000"}, TimeCase{0, u"00:00:00,000"},
          TimeCase{86'399.5, u"23:59:59,500"}, TimeCase{86'400, u"24:00:00,000"},
          TimeCase{86'401, u"24:00:00,000"}, TimeCase{21.999999999999996, u"00:00:22,000"}})
        EXPECT_EQ(limitedTime(c.seconds), c.written) << c.seconds;
}

}  // namespace
}  // namespace melox
