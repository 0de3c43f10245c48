/*
 * Converts between time codes, milliseconds, seconds and frame numbers, and checks what is typed
 * into the value boxes. Frame conversions take a rate held as a fraction, multiply in 128-bit
 * integers and divide once at the end, so truncation happens a single time. Time code readers
 * count missing digits as zero, which is why the checks test the form first. Shifts go through
 * milliseconds and are clamped before they become text again.
 */
#include "core/timecode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace melox {
namespace {

// Takes a 1-based position and gives 0 for a place outside the text or a character that is no
// digit, so readers built on it accept short text: "01:02" reads as one hour and two minutes.
int digitAt(TextView t, size_t pos1) {
    if (pos1 == 0 || pos1 > t.size()) return 0;
    const char16_t c = t[pos1 - 1];
    return (c >= u'0' && c <= u'9') ? c - u'0' : 0;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Needs a value of 0 or more and two existing places in `t`. A hundreds digit would be dropped:
// 123 writes "23".
void twoDigits(Text& t, size_t at, long long v) {
    t[at] = static_cast<char16_t>(u'0' + (v / 10) % 10);
    t[at + 1] = static_cast<char16_t>(u'0' + v % 10);
}

// Products of a frame number (13 digits), a rate's numerator (12) and a
// denominator (10) stay below 10^38.
using Wide = __int128;

// Division cuts toward zero. The cap covers the upper end alone, since the callers pass a dividend
// of 0 or more and a divisor above zero.
std::int64_t truncatedQuotient(Wide dividend, Wide divisor) {
    const Wide q = dividend / divisor;
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    return q > kMax ? kMax : static_cast<std::int64_t>(q);
}

// A null box makes the check silent; its result is still returned.
void errorBox(MessageBox* box, TextView line1, TextView line2) {
    if (box) box->report(u"Hiba!", u"hiba", line1, line2);
}

// Exactly 86,400,000 ms passes through and also reads "24:00:00,000", so the upper limit itself is
// allowed.
Text clampedMs(long long ms) {
    if (ms < 0) return Text(kZeroTime);
    if (ms > 86'400'000) return Text(kMaxTime);
    return msToTimeCode(ms);
}

}  // namespace

std::optional<std::int32_t> parseInteger(TextView s) {
    size_t i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Refuses empty text and text that ends after its sign or prefix, such as "-" or "0x".
    if (i >= s.size()) return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        const int d = base == 16 ? hexValue(s[i]) : (isDigit(s[i]) ? s[i] - u'0' : -1);
        if (d < 0) return std::nullopt;
        v = v * base + d;
        // The limit is one above the largest positive value because the sign is applied later:
        // "-2147483648" must get through. Stopping here also keeps `v` from overflowing on long
        // input.
        if (v > 2'147'483'648LL) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max() ||
        v < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// "23,976" splits into "23" and "976"; reading the digits on gives numerator 23976, and three
// fraction digits give denominator 1000.
std::optional<FrameRate> parseFrameRate(TextView text) {
    TextView whole = text;
    TextView fraction;
    if (const size_t sep = text.find_first_of(u",."); sep != TextView::npos) {
        whole = text.substr(0, sep);
        fraction = text.substr(sep + 1);
    }
    // A separator alone is refused here, but one empty side is fine: ",5" becomes 5/10.
    if (whole.empty() && fraction.empty()) return std::nullopt;
    const auto allDigits = [](TextView t) {
        for (char16_t c : t)
            if (!isDigit(c)) return false;
        return true;
    };
    if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;
    while (!whole.empty() && whole.front() == u'0') whole.remove_prefix(1);
    // Past these digits the products of a conversion would no longer fit the
    // wide type. No rate of the box is written that finely, but the rate of
    // a film comes in fifteen digits: the rest of its fraction is cut.
    if (whole.size() > 12) return std::nullopt;
    // The fraction gets what the whole part leaves of twelve digits, at most nine: two whole
    // digits allow nine more, five allow seven. Trailing zeros are dropped next, so "25,000" and
    // "25" both become 25/1 and compare equal.
    fraction = fraction.substr(0, std::min<size_t>(9, 12 - whole.size()));
    while (!fraction.empty() && fraction.back() == u'0') fraction.remove_suffix(1);
    FrameRate rate(0, 1);
    for (char16_t c : whole) rate.numerator = rate.numerator * 10 + (c - u'0');
    for (char16_t c : fraction) {
        rate.numerator = rate.numerator * 10 + (c - u'0');
        rate.denominator *= 10;
    }
    // Catches "0" as well as a fraction whose nonzero digits were all cut, such as "0,0000000001".
    if (!rate.positive()) return std::nullopt;
    return rate;
}

// Dividing by `from` means multiplying by its denominator, so both multiplications can come before
// the one division. 100 frames at 25 taken to 23,976 give 2,397,600 / 25,000 = 95.904, which is
// 95.
std::int64_t rescaled(std::int64_t value, FrameRate from, FrameRate to) {
    if (!from.positive() || !to.positive() || value <= 0) return 0;
    return truncatedQuotient(static_cast<Wide>(value) * from.denominator * to.numerator,
                             static_cast<Wide>(from.numerator) * to.denominator);
}

Text formatReal(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    std::string s(buf);
    // With %.15g an exponent appears for nonzero values below 0.0001 and from 10^15 upwards;
    // 0.00001 is rewritten and trimmed to "0,00001".
    if (s.find('e') != std::string::npos) {
        // Never an exponent: fixed notation, trailing zeros trimmed.
        std::snprintf(buf, sizeof buf, "%.17f", x);
        s = buf;
        if (s.find('.') != std::string::npos) {
            while (!s.empty() && s.back() == '0') s.pop_back();
            if (!s.empty() && s.back() == '.') s.pop_back();
        }
    }
    for (auto& c : s)
        if (c == '.') c = ',';
    return ascii(s);
}

// Tests the form and not the ranges: "99:99:99,999" passes here, and `checkTimeCode` refuses it
// later.
bool isWellFormedTimeCode(TextView t) {
    if (t.size() != 12) return false;
    for (size_t i = 0; i < 12; ++i) {
        if (i == 2 || i == 5) {
            if (t[i] != u':') return false;
        } else if (i == 8) {
            if (t[i] != u',') return false;
        } else if (!isDigit(t[i])) {
            return false;
        }
    }
    return true;
}

// Reads digits by position and skips the separators unchecked. "00:01:02,500" is 60,000 + 2,000 +
// 500 = 62,500.
long long timeCodeToMs(TextView t) {
    if (t.empty() || t == kZeroTime) return 0;
    return (10LL * digitAt(t, 1) + digitAt(t, 2)) * 3'600'000LL + digitAt(t, 4) * 600'000LL +
           digitAt(t, 5) * 60'000LL + digitAt(t, 7) * 10'000LL + digitAt(t, 8) * 1'000LL +
           digitAt(t, 10) * 100LL + digitAt(t, 11) * 10LL + digitAt(t, 12);
}

double timeCodeToSeconds(TextView t) {
    if (t.empty() || t == kZeroTime) return 0;
    // With the form confirmed, digits can be read directly without a bounds test. The slower path
    // below uses the same sums and counts missing digits as zero.
    if (isWellFormedTimeCode(t)) {
        auto d = [&](size_t i) { return static_cast<long long>(t[i] - u'0'); };
        const long long whole =
            (d(0) * 10 + d(1)) * 3600 + (d(3) * 10 + d(4)) * 60 + d(6) * 10 + d(7);
        return static_cast<double>(whole) +
               static_cast<double>(d(9) * 100 + d(10) * 10 + d(11)) / 1000.0;
    }
    const long long whole = (10LL * digitAt(t, 1) + digitAt(t, 2)) * 3600 +
                            (10LL * digitAt(t, 4) + digitAt(t, 5)) * 60 +
                            (10LL * digitAt(t, 7) + digitAt(t, 8));
    const int ms = digitAt(t, 10) * 100 + digitAt(t, 11) * 10 + digitAt(t, 12);
    return static_cast<double>(whole) + ms / 1000.0;
}

Text secondsToTimeCode(double x) {
    Text t(kZeroTime);
    // Written as a negated comparison so that NaN, for which x > 0 is false, also gives the zero
    // time.
    if (!(x > 0) || !std::isfinite(x)) return t;
    // Every part comes from the value as 15 significant digits write it: a sum
    // a hair below a whole second (21.999999999999996) is that second, not
    // the second before it with the milliseconds of the next.
    // to_chars and from_chars rather than printf and strtod: the same
    // correctly rounded digits, and a whole-document conversion calls this
    // for every value.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    const std::string_view d(buf, static_cast<size_t>(written.ptr - buf));
    // `x` is replaced by the rounded value so that the parts split off below agree with the digits
    // in `d`, which supply the milliseconds.
    std::from_chars(d.data(), d.data() + d.size(), x);
    if (x >= 360'000) return u"99:59:59,999";
    // Between 3599 and 3600 the truncated hour is 0 and nothing is subtracted, so the result is
    // the same as with a limit of 3600. The minute test below works alike.
    if (x > 3599) {
        const long long h = static_cast<long long>(std::trunc(x / 3600));
        twoDigits(t, 0, h);
        x -= 3600.0 * static_cast<double>(h);
    }
    if (x > 59) {
        const long long m = static_cast<long long>(std::trunc(x / 60));
        twoDigits(t, 3, m);
        x -= 60.0 * static_cast<double>(m);
    }
    if (x >= 1) {
        const long long s = static_cast<long long>(std::trunc(x));
        twoDigits(t, 6, s);
        x -= static_cast<double>(s);
    }
    // Below a ten-thousandth of a second the digits come with an exponent:
    // the milliseconds are then 000, as written out in full.
    const size_t point = d.find('.');
    if (x > 0 && point != std::string_view::npos && d.find('e') == std::string_view::npos) {
        // The digits are copied from the text because the subtractions above can leave a binary
        // residue in `x`. 3661.25 has "25" after the point, the missing third digit becomes 0, and
        // the result is "01:01:01,250".
        for (size_t i = 0; i < 3; ++i) {
            const size_t at = point + 1 + i;
            t[9 + i] = at < d.size() ? static_cast<char16_t>(d[at]) : u'0';
        }
    }
    return t;
}

// Each part is cut out with integer division and remainder: 3,723,045 gives 1, 2, 3 and 045, so
// "01:02:03,045".
Text msToTimeCode(long long ms) {
    Text t(kZeroTime);
    if (ms <= 0) return t;
    if (ms >= 360'000'000) return u"99:59:59,999";
    twoDigits(t, 0, ms / 3'600'000);
    twoDigits(t, 3, ms / 60'000 % 60);
    twoDigits(t, 6, ms / 1000 % 60);
    t[9] = static_cast<char16_t>(u'0' + ms / 100 % 10);
    twoDigits(t, 10, ms % 100);
    return t;
}

long long msToFrames(long long ms, FrameRate rate) {
    if (!rate.positive() || ms <= 0) return 0;
    // ms × (numerator ÷ denominator) ÷ 1000 with the rate as written: 0.12 s
    // at 25 is frame 3, where the same sum in binary fractions comes a hair
    // under it and the truncation takes frame 2.
    return truncatedQuotient(static_cast<Wide>(ms) * rate.numerator,
                             static_cast<Wide>(rate.denominator) * 1000);
}

long long framesToMs(long long frames, FrameRate rate) {
    if (!rate.positive() || frames <= 0) return 0;
    // Frame 36 at 23,976 is 36 × 1000 × 1000 / 23976 = 1501.5…, cut to 1501 ms.
    return truncatedQuotient(static_cast<Wide>(frames) * rate.denominator * 1000, rate.numerator);
}

Text timeCodeToFrame(TextView t, FrameRate rate) {
    if (t.empty() || t == kZeroTime) return u"0";
    return number(msToFrames(timeCodeToMs(t), rate));
}

Text frameToTimeCode(long long frame, FrameRate rate) {
    return msToTimeCode(framesToMs(frame, rate));
}

Text frameToTimeCode(TextView frame, FrameRate rate) {
    long long v = 0;
    for (char16_t c : frame) {
        // One character that is no digit, a sign or space included, makes the value zero. Empty
        // text skips the loop and is zero too.
        if (!isDigit(c)) return frameToTimeCode(0LL, rate);
        v = v * 10 + (c - u'0');
        // Ends the loop long before `v` could overflow 64 bits.
        if (v > 1'000'000'000'000LL) break;
    }
    return frameToTimeCode(v, rate);
}

Text shiftedTime(TextView t, double amountSeconds) {
    // The amount is subtracted, so a positive one moves the time earlier: 1.5 turns "00:00:05,000"
    // into "00:00:03,500" and -1.5 into "00:00:06,500". Parts of a millisecond are cut toward
    // zero.
    const long long d = static_cast<long long>(std::trunc(amountSeconds * 1000));
    return clampedMs(timeCodeToMs(t) - d);
}

Text shiftedTimeMs(TextView t, long long amountMs) {
    return clampedMs(timeCodeToMs(t) - amountMs);
}

std::pair<Text, Text> shiftedLineTimes(const Document& doc, double amountSeconds) {
    return {shiftedTime(doc.read(Field::Start), amountSeconds),
            shiftedTime(doc.read(Field::End), amountSeconds)};
}

DurationDisplay durationDisplay(TextView mode, TextView storedStart, TextView storedEnd,
                                TextView startBox, TextView endBox) {
    // Time mode compares the stored values and ignores the boxes. Any other mode subtracts the box
    // values, and the stored ones need merely be readable as integers.
    if (mode == u"Time") {
        const long long diff = timeCodeToMs(storedEnd) - timeCodeToMs(storedStart);
        DurationDisplay d;
        // The magnitude is formatted first because `secondsToTimeCode` turns negative input into
        // zero. A start of 5 s and an end of 3 s give "-00:00:02,000" in red.
        d.text = secondsToTimeCode(static_cast<double>(diff < 0 ? -diff : diff) / 1000.0);
        if (diff < 0) {
            d.text.insert(d.text.begin(), u'-');
            d.colour = BoxColour::Red;
        }
        return d;
    }
    auto whole = [](TextView v) { return parseInteger(v); };
    const auto s = whole(storedStart), e = whole(storedEnd), bs = whole(startBox),
               be = whole(endBox);
    if (!s || !e || !bs || !be) return {Text(), BoxColour::Unchanged};
    // Widened before subtracting, since the difference of two 32-bit values may not fit 32 bits.
    const long long diff = static_cast<long long>(*be) - *bs;
    return {number(diff), diff < 0 ? BoxColour::Red : BoxColour::White};
}

void completeFrameValues(Document& doc, TextView start, TextView end) {
    // Copied before the first write, so the second step still sees the values passed in even if
    // the views point into text that the write replaces. With both empty, both fields become "0".
    const Text s(start), e(end);
    if (s.empty()) {
        doc.edit();
        doc.write(Field::Start, e.empty() ? TextView(u"0") : TextView(e));
        doc.commit();
    }
    if (e.empty()) {
        doc.edit();
        doc.write(Field::End, s.empty() ? TextView(u"0") : TextView(s));
        doc.commit();
    }
}

bool checkTimeCode(TextView t, MessageBox* box) {
    // The form must be tested first: `digitAt` would read a malformed text as zeros and let it
    // pass the range tests. The first failure is reported and ends the check.
    if (!isWellFormedTimeCode(t)) {
        errorBox(box, u"Hiba az /egyik/ intervallumban!", u"Helyes megadás pl: 01:10:34,567");
        return false;
    }
    if (digitAt(t, 1) * 10 + digitAt(t, 2) > 23) {
        errorBox(box, u"Túl nagy időt ütött be!", u"Az óra kisebb legyen mint 24!");
        return false;
    }
    if (digitAt(t, 4) * 10 + digitAt(t, 5) > 59) {
        errorBox(box, u"Túl nagy időt ütött be!", u"A perc időintervalluma: 0-59!");
        return false;
    }
    if (digitAt(t, 7) * 10 + digitAt(t, 8) > 59) {
        errorBox(box, u"Túl nagy időt ütött be!", u"A másodperc időintervalluma: 0-59!");
        return false;
    }
    return true;
}

void checkTimeCodePair(TextView a, TextView b, bool& flag, MessageBox& box) {
    // Only the form counts here, so "24:75:00,000" is accepted.
    if (isWellFormedTimeCode(a) && isWellFormedTimeCode(b)) {
        flag = true;
        return;
    }
    errorBox(&box, u"Hiba az egyik intervallumban!", u"Helyes megadás pl: 01:10:34,567");
}

bool checkFrameNumber(TextView t, MessageBox& box) {
    if (t.empty()) {
        errorBox(&box, u"Hiba az értékben! Nem ütött be semmit!", u"Üss be egy számot!");
        return false;
    }
    // A single "0" is a valid frame number, while "025" is refused. Other characters are not
    // examined.
    if (t[0] != u'0' || t.size() == 1) return true;
    errorBox(&box, u"Hiba az értékben!", u"0-val nem kezdődhet az érték!");
    return false;
}

bool checkFramePair(TextView a, TextView b, MessageBox& box) {
    // Empty values are dealt with first because the leading-zero tests below read the first
    // character. In both stages the case where both sides fail comes first, so one message covers
    // the pair.
    if (a.empty() || b.empty()) {
        if (a.empty() && b.empty())
            errorBox(&box, u"Hiba mindkét intervallumban! Nem ütött be semmit!",
                     u"Üss be egy számot!");
        else if (a.empty())
            errorBox(&box, u"Hiba az első értékben! Nem ütött be semmit!", u"Üss be egy számot!");
        else
            errorBox(&box, u"Hiba a második értékben! Nem ütött be semmit!", u"Üss be egy számot!");
        return false;
    }
    const bool za = a[0] == u'0' && a.size() > 1;
    const bool zb = b[0] == u'0' && b.size() > 1;
    if (za && zb) {
        errorBox(&box, u"Hiba mindkét értékben!", u"0-val nem kezdődhet az érték!");
        return false;
    }
    if (za) {
        errorBox(&box, u"Hiba az első értékben!", u"0-val nem kezdődhet az érték!");
        return false;
    }
    if (zb) {
        errorBox(&box, u"Hiba a második értékben!", u"0-val nem kezdődhet az érték!");
        return false;
    }
    return true;
}

bool plainTimeCodeKeyPasses(char16_t key) {
    return key == kBackspace || isDigit(key) || key == u':' || key == u',';
}

bool timeCodeKeyPasses(char16_t key, int caret) {
    // At these caret places the character before the caret is a separator, as after "01:", and
    // Backspace would remove it and shift the fixed positions.
    if (key == kBackspace && (caret == 3 || caret == 6 || caret == 9)) return false;
    return plainTimeCodeKeyPasses(key);
}

bool frameKeyPasses(char16_t key) {
    return key == kBackspace || isDigit(key);
}

ModeBoxSettings modeBoxSettings(TextView mode) {
    // The limits fit the form of the value: 12 characters for a full time code, 6 for a frame
    // number. Any text other than "Time" gets the frame settings.
    if (mode == u"Time") return {Text(kZeroTime), 12};
    return {u"0", 6};
}

}  // namespace melox
