// The value limits every timing command writes under: a start or end value
// never goes below zero, a frame number keeps six digits and a time stays
// inside one day.
#pragma once

#include "core/text.h"

namespace melox {

/// Frame numbers: below zero "0", seven or more digits "999999" (the largest
/// six-digit value), otherwise the number.
Text limitedFrame(long long frame);

/// Times in seconds: below zero "00:00:00,000", above 86,400 seconds
/// "24:00:00,000", otherwise the time code.
Text limitedTime(double seconds);

/// Whole milliseconds under the same limits: below 0 "00:00:00,000", above
/// 86,400,000 "24:00:00,000". The same text as limitedTime(ms / 1000.0),
/// without the detour through a real number.
Text limitedMs(long long ms);

}  // namespace melox
