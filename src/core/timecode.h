// Time codes (HH:MM:SS,mmm), frame numbers, frame rates and the checks and
// key filters of the boxes in which they are typed.
#pragma once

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

/// Frame rate text of `cbFps` ("23,976") as a number; a decimal point works too.
/// Nothing when the text is not a positive number.
std::optional<double> parseFrameRate(TextView text);

/// Shortest decimal text with at most 15 significant digits and a decimal comma.
Text formatReal(double x);

/// Twelve characters, ":" at 3 and 6, "," at 9, digits elsewhere.
bool isWellFormedTimeCode(TextView t);

long long timeCodeToMs(TextView t);
double timeCodeToSeconds(TextView t);
/// Milliseconds are cut, not rounded. 100 hours or more give "99:59:59,999",
/// the largest value the form can hold; negative values give zero.
Text secondsToTimeCode(double seconds);
Text timeCodeToFrame(TextView t, double rate);
/// A frame number that is not a whole number counts as 0.
Text frameToTimeCode(TextView frame, double rate);
Text frameToTimeCode(long long frame, double rate);

/// The current line's start and end moved back by `amountSeconds`, clamped to 0..24 h.
std::pair<Text, Text> shiftedLineTimes(const Document& doc, double amountSeconds);
/// One value moved back by `amountSeconds` with the same limits.
Text shiftedTime(TextView t, double amountSeconds);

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
