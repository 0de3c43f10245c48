// Time codes (HH:MM:SS,mmm), frame numbers, frame rates and the checks and
// key filters of the boxes in which they are typed.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/document.h"
#include "core/messagebox.h"
#include "core/text.h"

namespace melox {

inline constexpr TextView kZeroTime = u"00:00:00,000";
inline constexpr TextView kMaxTime = u"24:00:00,000";
inline constexpr char16_t kBackspace = u'\b';

/// The platform's integer parser: leading spaces, a sign, decimal digits or a
/// hexadecimal form after "$", "x", "X", "0x", "0X"; 32-bit signed; nothing after.
std::optional<std::int32_t> parseInteger(TextView s);

/// A frame rate as the exact decimal it is written as: "23,976" is 23976
/// frames in 1000 seconds. Frames and times are converted with it in whole
/// numbers: a time on a frame boundary is that frame, never the one before.
struct FrameRate {
    std::int64_t numerator = 0;    ///< frames
    std::int64_t denominator = 1;  ///< in this many seconds, a power of ten

    constexpr FrameRate() = default;
    constexpr FrameRate(std::int64_t frames, std::int64_t seconds)
        : numerator(frames), denominator(seconds) {}
    /// A whole rate: `FrameRate(25)`.
    template <std::integral I>
    constexpr FrameRate(I whole) : numerator(static_cast<std::int64_t>(whole)) {}
    /// A real number is no exact rate; read the text with parseFrameRate.
    FrameRate(double) = delete;

    [[nodiscard]] constexpr bool positive() const { return numerator > 0 && denominator > 0; }
    bool operator==(const FrameRate&) const = default;
};

/// Frame rate text of `cbFps` ("23,976") as an exact rate; a decimal point
/// works too. Digits past the ninth after the separator, or past the twelfth
/// in all, are cut. Nothing when the text is not a decimal number, has more
/// than twelve digits before the separator or is not above zero once cut.
std::optional<FrameRate> parseFrameRate(TextView text);

/// trunc(value ÷ from × to) for a value of 0 or more, computed exactly: a
/// whole result is never one below itself. 0 unless both rates are positive;
/// a result past the 64-bit range is its largest value.
std::int64_t rescaled(std::int64_t value, FrameRate from, FrameRate to);

/// Shortest decimal text with at most 15 significant digits and a decimal comma.
Text formatReal(double x);

/// Twelve characters, ":" at 3 and 6, "," at 9, digits elsewhere.
bool isWellFormedTimeCode(TextView t);

long long timeCodeToMs(TextView t);
double timeCodeToSeconds(TextView t);
/// Milliseconds are cut, not rounded. 100 hours or more give "99:59:59,999",
/// the largest value the form can hold; negative values give zero.
Text secondsToTimeCode(double seconds);
/// The same text for whole milliseconds: `ms` ÷ 1000 seconds, without the
/// detour through a real number.
Text msToTimeCode(long long ms);

/// trunc(ms × rate ÷ 1000): the frame a time falls in. 0 without a positive rate.
long long msToFrames(long long ms, FrameRate rate);
/// trunc(frames × 1000 ÷ rate): where a frame begins, its milliseconds cut.
/// 0 without a positive rate.
long long framesToMs(long long frames, FrameRate rate);

Text timeCodeToFrame(TextView t, FrameRate rate);
/// A frame number that is not a whole number counts as 0.
Text frameToTimeCode(TextView frame, FrameRate rate);
Text frameToTimeCode(long long frame, FrameRate rate);

/// The current line's start and end moved back by `amountSeconds`, clamped to 0..24 h.
std::pair<Text, Text> shiftedLineTimes(const Document& doc, double amountSeconds);
/// One value moved back by `amountSeconds` with the same limits.
Text shiftedTime(TextView t, double amountSeconds);
/// One value moved back by whole milliseconds with the same limits.
Text shiftedTimeMs(TextView t, long long amountMs);

enum class BoxColour { White, Red, Unchanged };
struct DurationDisplay {
    Text text;
    BoxColour colour = BoxColour::White;
};
/// The difference box `kulonbseg`: `mode` is the text of `beosztas`.
DurationDisplay durationDisplay(TextView mode, TextView storedStart, TextView storedEnd,
                                TextView startBox, TextView endBox);

/// Writes missing frame values into the current line (start from end, end from start, or "0").
void completeFrameValues(Document& doc, TextView start, TextView end);

// --- checks: each shows its message through the message box -------------
bool checkTimeCode(TextView t, MessageBox* box);
/// Sets `flag` when both are well-formed; otherwise reports and leaves it.
void checkTimeCodePair(TextView a, TextView b, bool& flag, MessageBox& box);
bool checkFrameNumber(TextView t, MessageBox& box);
bool checkFramePair(TextView a, TextView b, MessageBox& box);

// --- key filters: true when the key reaches the box ----------------------
bool timeCodeKeyPasses(char16_t key, int caret);
bool plainTimeCodeKeyPasses(char16_t key);
bool frameKeyPasses(char16_t key);

/// What the document mode does to the amount box and the value boxes.
struct ModeBoxSettings {
    Text amount;    ///< text of `Emodositas`
    int maxLength;  ///< of `Emodositas`, `kezdes` and `befejezes`
};
ModeBoxSettings modeBoxSettings(TextView mode);

}  // namespace melox
