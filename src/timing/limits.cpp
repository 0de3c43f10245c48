/*
 * Replaces values beyond either bound with fixed text and hands the rest to the shared formatters;
 * exactly 86,400 seconds or 86,400,000 ms still reaches a formatter.
 */
#include "timing/limits.h"

#include "core/timecode.h"

namespace melox {

Text limitedFrame(long long frame) {
    if (frame < 0) return u"0";
    if (frame >= 1'000'000) return u"999999";
    return number(frame);
}

Text limitedTime(double seconds) {
    if (seconds < 0) return Text(kZeroTime);
    if (seconds > 86'400) return u"24:00:00,000";
    return secondsToTimeCode(seconds);
}

Text limitedMs(long long ms) {
    if (ms < 0) return Text(kZeroTime);
    if (ms > 86'400'000) return Text(kMaxTime);
    return msToTimeCode(ms);
}

}  // namespace melox
