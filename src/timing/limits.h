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

}  // namespace melox
