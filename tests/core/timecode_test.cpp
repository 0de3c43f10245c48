/*
 * Checks the conversions between time codes, seconds, milliseconds and frame numbers, and the
 * input checks and box settings built around them. Text goes in and text or an exact number comes
 * out; a value between two steps is cut, not rounded, and one outside the range is held at its
 * end. Frame rates are parsed into exact fractions first and then passed to the frame conversions.
 * The input checks report through a MessageBox whose recorder lets the tests read what was shown,
 * while the duration and mode tests look at returned values.
 */
#include "core/timecode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "core/encoding.h"
#include "support/document_builder.h"
#include "support/message_recorder.h"

namespace melox {
namespace {

using testing_support::MessageRecorder;

TEST(TimeCode, ToMillisecondsAndSeconds) {
    EXPECT_EQ(timeCodeToMs(u"00:01:02,345"), 62345);
    EXPECT_DOUBLE_EQ(timeCodeToSeconds(u"00:01:02,345"), 62.345);
    EXPECT_EQ(timeCodeToMs(u""), 0);
    // Hours are not limited to a day here: 25 * 3,600,000 = 90,000,000. The range is
    // checkTimeCode's business.
    EXPECT_EQ(timeCodeToMs(u"25:00:00,000"), 90'000'000);
    // Digits count by their place in 00:00:00,000, not by the separators around them: the 1 stands
    // in the tens of hours, which makes ten hours, or 36,000,000 ms.
    EXPECT_EQ(timeCodeToMs(u"1:0"), 36'000'000);  // only the characters present are read
}

struct SecondsCase {
    double seconds;
    const char16_t* code;
};
class SecondsToCode : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(SecondsToCode, CutsMillisecondsInsteadOfRounding) {
    EXPECT_EQ(secondsToTimeCode(GetParam().seconds), GetParam().code);
}

// The cut comes after rounding to fifteen significant digits. 59.9999 is still below 60 then and
// becomes 59,999, while 59.999999999999996 has turned into 60 and carries into the minutes. 400000
// seconds are over 111 hours and are held at the largest code; a negative value gives zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondsToCode,
    ::testing::Values(SecondsCase{3723.456, u"01:02:03,456"}, SecondsCase{0, u"00:00:00,000"},
                      SecondsCase{59.9999, u"00:00:59,999"}, SecondsCase{3600, u"01:00:00,000"},
                      SecondsCase{1.2349, u"00:00:01,234"}, SecondsCase{1.5, u"00:00:01,500"},
                      SecondsCase{0.001, u"00:00:00,001"}, SecondsCase{75, u"00:01:15,000"},
                      SecondsCase{0.1 - 1e-17, u"00:00:00,100"},
                      SecondsCase{86400, u"24:00:00,000"},
                      SecondsCase{400000, u"99:59:59,999"},  // beyond what two digits hold
                      SecondsCase{-5, u"00:00:00,000"},
                      // a hair below a whole second is that second, in every part
                      SecondsCase{21.999999999999996, u"00:00:22,000"},
                      SecondsCase{59.999999999999996, u"00:01:00,000"},
                      SecondsCase{3599.9999999999995, u"01:00:00,000"}));

// The time code is what printf's 15 significant digits say: the whole
// seconds before the point make the hours, minutes and seconds, the first
// three after it the milliseconds. Checked on the values the switch and the
// frame-rate conversion meet.
TEST(TimeCode, SecondsAreTheirFifteenDigits) {
    // Works out the expected code by a separate route, from the printed digits and without any
    // arithmetic on the fraction.
    const auto fromPrintf = [](double x) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", x);
        const std::string d(buf);
        const size_t point = d.find('.');
        const long long whole = std::stoll(d.substr(0, point));
        std::string ms = point == std::string::npos ? "" : d.substr(point + 1, 3);
        // %.15g drops trailing zeros, and the point too for a whole number. 1.5 leaves "5", which
        // has to be filled up to "500", and 75 leaves nothing, which becomes "000".
        ms.resize(3, '0');
        char out[32];
        std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld,%s", whole / 3600, whole / 60 % 60,
                      whole % 60, ms.c_str());
        return std::string(out);
    };
    size_t checked = 0;
    for (double rate : {23.976, 25.0, 29.976, 15.0, 24.0 / 25.0})
        for (long long v = 1; v < 2'000'000; v += 11) {
            const double x = static_cast<double>(v) / rate;
            // printf changes to exponent form below 0.0001, which the split at the point could not
            // read; the lower bound stays clear of that. The upper bound keeps the values within a
            // day.
            if (x >= 86'400 || x < 0.001) continue;
            ASSERT_EQ(toUtf8(secondsToTimeCode(x)), fromPrintf(x)) << v << " / " << rate;
            ++checked;
        }
    // Guards the loop itself: if the range test above skipped nearly everything, the assertions
    // would pass without having checked much.
    EXPECT_GT(checked, 500'000u);
}

TEST(TimeCode, FramesAndRates) {
    EXPECT_EQ(frameToTimeCode(u"1000", 25), u"00:00:40,000");
    // 1000 / 23.976 is 41.7 ms, cut to 41. The other way, one second at 29,976 holds 29.976 frames
    // and gives 29.
    EXPECT_EQ(frameToTimeCode(u"1", *parseFrameRate(u"23,976")), u"00:00:00,041");
    EXPECT_EQ(timeCodeToFrame(u"00:00:40,000", 25), u"1000");
    EXPECT_EQ(timeCodeToFrame(u"00:00:01,000", *parseFrameRate(u"29,976")), u"29");
    EXPECT_EQ(timeCodeToFrame(u"", 25), u"0");
    // A frame text that is not a number counts as frame 0, just as an empty time does above. A
    // rate gets no such default: unreadable or zero, it is nullopt, so callers must test it before
    // use.
    EXPECT_EQ(frameToTimeCode(u"abc", 25), u"00:00:00,000");
    EXPECT_EQ(parseFrameRate(u"29,976"), FrameRate(29976, 1000));
    EXPECT_EQ(parseFrameRate(u"25"), FrameRate(25));
    EXPECT_EQ(parseFrameRate(u"x"), std::nullopt);
    EXPECT_EQ(parseFrameRate(u"0"), std::nullopt);
}

// A time code is whole milliseconds and a rate the decimal it is written
// as, so a time on a frame boundary is exactly that frame: 0.12 s at 25 is
// frame 3, not the 2 that a product of binary fractions truncates to.
TEST(TimeCode, FrameBoundariesAreExact) {
    struct Case {
        const char16_t* time;
        const char16_t* rate;
        const char16_t* frame;
    };
    // The frame is milliseconds * rate / 1000 in whole numbers: 120 * 25 / 1000 is exactly 3, and
    // 119 * 25 / 1000 = 2.975 is cut to 2. 125 seconds at 23,976 are exactly 2997 frames, which
    // only holds if the rate is kept as a decimal fraction.
    for (const Case& c : {
             Case{u"00:00:00,120", u"25", u"3"},
             Case{u"00:00:00,360", u"25", u"9"},
             Case{u"00:00:01,160", u"25", u"29"},
             Case{u"00:00:08,200", u"15", u"123"},
             Case{u"00:00:04,100", u"30", u"123"},
             Case{u"00:00:00,150", u"20", u"3"},
             Case{u"00:00:00,600", u"15", u"9"},
             Case{u"00:00:00,300", u"30", u"9"},
             Case{u"00:02:05,000", u"23,976", u"2997"},
             Case{u"00:02:05,000", u"29,976", u"3747"},
             // Off the boundary the frame is cut, not rounded.
             Case{u"00:00:00,119", u"25", u"2"},
             Case{u"00:00:41,708", u"23,976", u"999"},
             Case{u"00:00:00,001", u"30", u"0"},
             Case{u"99:59:59,999", u"30", u"10799999"},
         }) {
        const auto rate = *parseFrameRate(c.rate);
        EXPECT_EQ(timeCodeToFrame(c.time, rate), c.frame)
            << toUtf8(c.time) << " at " << toUtf8(c.rate);
    }
    struct Back {
        long long frame;
        const char16_t* rate;
        const char16_t* time;
    };
    // The time is cut as well, so going back may land a little early: frame 1 at 15 is 66.67 ms
    // and gives 066. 5,400,000 frames at 15 are 360,000 seconds, one hour-digit more than the form
    // has, so the result stays at the largest code.
    for (const Back& c : {
             Back{3, u"25", u"00:00:00,120"},
             Back{2997, u"23,976", u"00:02:05,000"},
             Back{3747, u"29,976", u"00:02:05,000"},
             Back{1, u"15", u"00:00:00,066"},
             Back{999, u"23,976", u"00:00:41,666"},
             Back{5'399'999, u"15", u"99:59:59,933"},
             Back{5'400'000, u"15", u"99:59:59,999"},  // 100 hours: the largest the form holds
             Back{999'999'999'999, u"23,976", u"99:59:59,999"},
         }) {
        const auto rate = *parseFrameRate(c.rate);
        EXPECT_EQ(frameToTimeCode(c.frame, rate), c.time) << c.frame << " at " << toUtf8(c.rate);
    }
}

TEST(TimeCode, FrameRatesAreTheirExactDecimals) {
    struct Case {
        const char16_t* text;
        std::optional<FrameRate> rate;
    };
    // A rate is its digits over a power of ten, with a comma or a point, and zeros that add
    // nothing make no different rate. At most twelve whole digits are taken and nine decimals
    // kept; the rest is cut. That is why 1,0000000001 is 1, while 0,0000000001 is cut to zero and
    // refused like any zero rate. Signs, spaces and a second separator are refused too.
    for (const Case& c : {
             Case{u"23,976", FrameRate(23976, 1000)},
             Case{u"23.976", FrameRate(23976, 1000)},
             Case{u"29,97", FrameRate(2997, 100)},
             Case{u"25,000", FrameRate(25)},
             Case{u"025", FrameRate(25)},
             Case{u",5", FrameRate(5, 10)},
             Case{u"5,", FrameRate(5)},
             Case{u"999999999999", FrameRate(999'999'999'999)},
             Case{u"0,000000001", FrameRate(1, 1'000'000'000)},
             Case{u"", std::nullopt},
             Case{u",", std::nullopt},
             Case{u"0,000", std::nullopt},
             Case{u"-25", std::nullopt},
             Case{u"25 ", std::nullopt},
             Case{u"1,2,3", std::nullopt},
             // The rate of a film, in fifteen digits: cut to what a rate holds.
             Case{u"29,9697308718890", FrameRate(29'969'730'871, 1'000'000'000)},
             Case{u"123456789012,5", FrameRate(123'456'789'012)},
             Case{u"1,0000000001", FrameRate(1)},
             Case{u"0,0000000001", std::nullopt},
             Case{u"1000000000000", std::nullopt},
         })
        EXPECT_EQ(parseFrameRate(c.text), c.rate) << toUtf8(c.text);
}

TEST(TimeCode, RescaledIsTheExactQuotientCut) {
    struct Case {
        long long value;
        FrameRate from;
        FrameRate to;
        long long result;
    };
    // The result is value * to / from, cut: 126 * 25 / 30 = 105, and 1000 * 23.976 / 25 = 959.04
    // gives 959. A zero source rate gives 0 instead of dividing. In the large case the factors
    // multiply to about 10^34, far beyond 64 bits, so the intermediate product needs a wider type;
    // the same rates swapped give a quotient below one, which is 0.
    for (const Case& c : {
             Case{126, 30, 25, 105},
             Case{105, 25, 30, 126},
             Case{84, 20, 15, 63},
             Case{3125, 25, FrameRate(23976, 1000), 2997},
             Case{1000, 25, FrameRate(23976, 1000), 959},
             Case{0, 25, 30, 0},
             Case{100, 0, 30, 0},
             // The product passes 64 bits on the way; the result is held at the largest value.
             Case{9'999'999'999'999, FrameRate(1, 1'000'000'000), 999'999'999'999,
                  std::numeric_limits<std::int64_t>::max()},
             Case{9'999'999'999'999, 999'999'999'999, FrameRate(1, 1'000'000'000), 0},
         })
        EXPECT_EQ(rescaled(c.value, c.from, c.to), c.result) << c.value;
}

TEST(TimeCode, ShiftedTimesStayInsideTheDay) {
    // The shift is subtracted, so a positive one moves the time earlier and a negative one later.
    // One second less two stops at zero, and 23:59:59 plus two stops at 24:00:00,000, which is
    // itself a permitted result.
    EXPECT_EQ(shiftedTime(u"00:00:01,000", 2), u"00:00:00,000");
    EXPECT_EQ(shiftedTime(u"23:59:59,000", -2), u"24:00:00,000");
    EXPECT_EQ(shiftedTime(u"00:00:10,000", 1.5), u"00:00:08,500");
    // Whole milliseconds: 0,300 − 0,100 in seconds is a hair under 0.2.
    EXPECT_EQ(shiftedTimeMs(u"00:00:00,300", 200), u"00:00:00,100");
    EXPECT_EQ(shiftedTimeMs(u"00:00:00,300", 301), u"00:00:00,000");
    EXPECT_EQ(shiftedTimeMs(u"23:59:59,000", -1001), u"24:00:00,000");
    Document doc;
    doc.append();
    doc.write(Field::Start, u"00:00:05,000");
    doc.write(Field::End, u"00:00:06,000");
    // Both ends of the current line move by the same amount, here one second later.
    EXPECT_EQ(shiftedLineTimes(doc, -1), (std::pair<Text, Text>{u"00:00:06,000", u"00:00:07,000"}));
}

// The range is that of a signed 32-bit integer, and one past its upper end is refused, not
// wrapped. Spaces may lead but not follow, and hexadecimal is written with $ or 0x.
TEST(TimeCode, IntegerParserAcceptsWhatThePlatformParserDoes) {
    EXPECT_EQ(parseInteger(u"12"), 12);
    EXPECT_EQ(parseInteger(u"  -7"), -7);
    EXPECT_EQ(parseInteger(u"+3"), 3);
    EXPECT_EQ(parseInteger(u"$1F"), 31);
    EXPECT_EQ(parseInteger(u"0x10"), 16);
    EXPECT_EQ(parseInteger(u"2147483647"), 2147483647);
    EXPECT_EQ(parseInteger(u"-2147483648"), -2147483648LL);
    EXPECT_EQ(parseInteger(u"2147483648"), std::nullopt);
    EXPECT_EQ(parseInteger(u"99999999999999999999999"), std::nullopt);
    EXPECT_EQ(parseInteger(u"12 "), std::nullopt);
    EXPECT_EQ(parseInteger(u""), std::nullopt);
    EXPECT_EQ(parseInteger(u"-"), std::nullopt);
}

struct CheckCase {
    const char16_t* text;
    bool valid;
    const char16_t* line2;  // the message's second line, empty when none
};
class TimeCodeCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(TimeCodeCheck, ReportsTheFirstFailure) {
    MessageRecorder ui;
    MessageBox box(ui);
    // The box is optional: it changes only whether the failure is shown, never the answer, which
    // is why the same text is checked again below with a null pointer.
    EXPECT_EQ(checkTimeCode(GetParam().text, &box), GetParam().valid);
    if (*GetParam().line2 == 0) {
        EXPECT_TRUE(ui.messages.empty());
    } else {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].message.title, u"Hiba!");
        EXPECT_EQ(ui.messages[0].message.kind, u"hiba");
        EXPECT_EQ(ui.messages[0].message.line2, GetParam().line2);
    }
    // Without a message box the answer is the same and nothing is shown.
    EXPECT_EQ(checkTimeCode(GetParam().text, nullptr), GetParam().valid);
}

// A wrong shape, such as a one-digit hour or a point before the milliseconds, gets the message
// with the example; a well-formed code out of range gets the message of the part at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeCodeCheck,
    ::testing::Values(CheckCase{u"23:59:59,999", true, u""},
                      CheckCase{u"24:00:00,000", false, u"Az óra kisebb legyen mint 24!"},
                      CheckCase{u"1:00:00,000", false, u"Helyes megadás pl: 01:10:34,567"},
                      CheckCase{u"00:60:00,000", false, u"A perc időintervalluma: 0-59!"},
                      CheckCase{u"00:00:60,000", false, u"A másodperc időintervalluma: 0-59!"},
                      CheckCase{u"00:00:00.000", false, u"Helyes megadás pl: 01:10:34,567"}));

TEST(TimeCode, PairCheckSetsTheCallersFlagOnlyWhenBothAreWellFormed) {
    MessageRecorder ui;
    MessageBox box(ui);
    bool flag = false;
    checkTimeCodePair(u"25:00:00,000", u"00:00:01,000", flag, box);
    EXPECT_TRUE(flag);  // no range check here
    // Reset because the first call has set it; otherwise the malformed pair could not be seen to
    // leave it false.
    flag = false;
    checkTimeCodePair(u"00:00:01,000", u"x", flag, box);
    EXPECT_FALSE(flag);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message.line1, u"Hiba az egyik intervallumban!");
}

struct FramePairCase {
    const char16_t* a;
    const char16_t* b;
    bool valid;
    const char16_t* line1;
};
class FramePair : public ::testing::TestWithParam<FramePairCase> {};

TEST_P(FramePair, NamesTheFaultyValue) {
    MessageRecorder ui;
    MessageBox box(ui);
    EXPECT_EQ(checkFramePair(GetParam().a, GetParam().b, box), GetParam().valid);
    if (GetParam().valid) {
        EXPECT_TRUE(ui.messages.empty());
    } else {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].message.line1, GetParam().line1);
    }
}

// A lone 0 is valid, but a number may not start with 0. Two faulty values give one message that
// names both, not two messages, and an empty value has a wording of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramePair,
    ::testing::Values(
        FramePairCase{u"0", u"10", true, u""},
        FramePairCase{u"05", u"07", false, u"Hiba mindkét értékben!"},
        FramePairCase{u"05", u"7", false, u"Hiba az első értékben!"},
        FramePairCase{u"5", u"07", false, u"Hiba a második értékben!"},
        FramePairCase{u"", u"", false, u"Hiba mindkét intervallumban! Nem ütött be semmit!"},
        FramePairCase{u"", u"1", false, u"Hiba az első értékben! Nem ütött be semmit!"},
        FramePairCase{u"1", u"", false, u"Hiba a második értékben! Nem ütött be semmit!"}));

TEST(TimeCode, FrameNumberCheck) {
    MessageRecorder ui;
    MessageBox box(ui);
    EXPECT_TRUE(checkFrameNumber(u"0", box));
    EXPECT_TRUE(checkFrameNumber(u"10", box));
    EXPECT_FALSE(checkFrameNumber(u"010", box));
    EXPECT_FALSE(checkFrameNumber(u"", box));
    // Four checks but two messages: the valid values show nothing, and the failures are recorded
    // in call order.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].message.line2, u"0-val nem kezdődhet az érték!");
    EXPECT_EQ(ui.messages[1].message.line1, u"Hiba az értékben! Nem ütött be semmit!");
}

TEST(TimeCode, KeyFilters) {
    // Backspace right after a separator would remove it.
    EXPECT_FALSE(timeCodeKeyPasses(kBackspace, 3));
    EXPECT_FALSE(timeCodeKeyPasses(kBackspace, 6));
    EXPECT_FALSE(timeCodeKeyPasses(kBackspace, 9));
    EXPECT_TRUE(timeCodeKeyPasses(kBackspace, 4));
    EXPECT_TRUE(timeCodeKeyPasses(u'7', 3));
    EXPECT_TRUE(timeCodeKeyPasses(u',', 0));
    EXPECT_FALSE(timeCodeKeyPasses(u'a', 1));
    EXPECT_FALSE(timeCodeKeyPasses(u'.', 1));
    EXPECT_TRUE(plainTimeCodeKeyPasses(kBackspace));
    EXPECT_TRUE(plainTimeCodeKeyPasses(u':'));
    EXPECT_FALSE(plainTimeCodeKeyPasses(u'-'));
    EXPECT_TRUE(frameKeyPasses(u'9'));
    EXPECT_TRUE(frameKeyPasses(kBackspace));
    EXPECT_FALSE(frameKeyPasses(u':'));
}

TEST(TimeCode, DurationDisplay) {
    // The difference is end less start: 3.5 - 5 seconds is negative and shown in red with a minus
    // sign.
    auto d = durationDisplay(u"Time", u"00:00:05,000", u"00:00:03,500", u"", u"");
    EXPECT_EQ(d.text, u"-00:00:01,500");
    EXPECT_EQ(d.colour, BoxColour::Red);
    d = durationDisplay(u"Time", u"00:00:01,000", u"00:00:03,500", u"", u"");
    EXPECT_EQ(d.text, u"00:00:02,500");
    EXPECT_EQ(d.colour, BoxColour::White);
    d = durationDisplay(u"Frame", u"100", u"90", u"100", u"90");
    EXPECT_EQ(d.text, u"-10");
    EXPECT_EQ(d.colour, BoxColour::Red);
    // An end that is not a number leaves the text empty and the colour as it was, even though the
    // last two arguments are numbers.
    d = durationDisplay(u"Frame", u"100", u"x", u"100", u"120");
    EXPECT_EQ(d.text, u"");
    EXPECT_EQ(d.colour, BoxColour::Unchanged);
}

TEST(TimeCode, FrameValueCompletion) {
    struct Case {
        const char16_t *s, *e, *outS, *outE;
    };
    // An empty value takes over the other one, two empty ones become 0, and a complete pair is
    // left alone.
    for (const Case c : {Case{u"", u"50", u"50", u"50"}, Case{u"40", u"", u"40", u"40"},
                         Case{u"", u"", u"0", u"0"}, Case{u"1", u"2", u"1", u"2"}}) {
        Document doc;
        testing_support::buildDocument(doc, {{.start = c.s, .end = c.e}});
        completeFrameValues(doc, c.s, c.e);
        EXPECT_EQ(doc.read(Field::Start), c.outS);
        EXPECT_EQ(doc.read(Field::End), c.outE);
    }
}

TEST(TimeCode, ModeBoxSettings) {
    EXPECT_EQ(modeBoxSettings(u"Time").amount, u"00:00:00,000");
    // 12 is the length of 00:00:00,000, so a full time code just fits; a frame number may have up
    // to six digits.
    EXPECT_EQ(modeBoxSettings(u"Time").maxLength, 12);
    EXPECT_EQ(modeBoxSettings(u"Frame").amount, u"0");
    EXPECT_EQ(modeBoxSettings(u"Frame").maxLength, 6);
}

}  // namespace
}  // namespace melox
