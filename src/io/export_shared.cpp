// Pieces every export format is built from: rows, tags, time forms.

#include <ctime>

#include "core/timecode.h"
#include "io/export.h"

namespace melox {
namespace {

constexpr char16_t kRowBreak = u'|';

// Writes v in decimal, left-padded with zeros to at least minDigits; longer numbers keep all their
// digits. 7 with minDigits 3 gives 007, and a negative value is written as zero.
void appendDigits(Text& out, long long v, int minDigits) {
    if (v < 0) v = 0;
    // A 64-bit value has at most 19 decimal digits, so the buffer cannot overflow.
    char16_t buf[24];
    int n = 0;
    // Digits come out lowest first and are copied back in reverse below. Testing after the first
    // pass lets zero still yield one digit.
    do {
        buf[n++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (int i = n; i < minDigits; ++i) out.push_back(u'0');
    while (n > 0) out.push_back(buf[--n]);
}

/// 1-based character positions of a time code, as the layouts name them.
void appendChars(Text& out, TextView tc, size_t from, size_t to) {
    // Both ends are included: 4 to 5 becomes offset 3, length 2.
    out.append(tc.substr(from - 1, to - from + 1));
}

int digit(TextView tc, size_t pos1) {
    return tc[pos1 - 1] - u'0';
}

// Turns the milliseconds at positions 10 to 12 into a frame of 40 ms, 25 to the second. 456 gives
// 11 and 999 gives 24, so the result stays within 0 to 24.
int palFrame(TextView tc) {
    return (digit(tc, 10) * 100 + digit(tc, 11) * 10 + digit(tc, 12)) / 40;
}

// Points at a tag array without owning it, so the array must outlive the stripping call.
struct TagSet {
    const TextView* tags;
    size_t count;
};

constexpr TextView kAllTags[] = {u"<i>", u"</i>", u"<b>", u"</b>", u"<u>", u"</u>"};
constexpr TextView kClosingTags[] = {u"</i>", u"</b>", u"</u>"};

/// Deletes tags until none is left. Keeping the output free of tags after
/// every appended character means a tag that only appears once another is
/// gone («<<i>i>») is caught too, in one pass.
Text stripTags(TextView text, TagSet set) {
    Text out;
    out.reserve(text.size());
    for (char16_t c : text) {
        out.push_back(c);
        // The tags in both sets end in ">", so only that character can complete one.
        if (c != u'>') continue;
        for (size_t i = 0; i < set.count; ++i) {
            const TextView tag = set.tags[i];
            if (out.size() >= tag.size() && TextView(out).substr(out.size() - tag.size()) == tag) {
                out.resize(out.size() - tag.size());
                // One removal is enough: what remains is an earlier state of the output, which was
                // already checked when it had that length.
                break;
            }
        }
    }
    return out;
}

/// The replacements hold no "<" or ">", so no new tag can come out of one pass.
Text braceTags(TextView text, bool underline) {
    struct Pair {
        TextView tag, brace;
    };
    static constexpr Pair kPairs[] = {
        {u"<i>", u"{\\i1}"},  {u"</i>", u"{\\i0}"}, {u"<b>", u"{\\b1}"},
        {u"</b>", u"{\\b0}"}, {u"<u>", u"{\\u1}"},  {u"</u>", u"{\\u0}"},
    };
    // The underline pairs must stay last in the table, since a count of 4 leaves them out by
    // position.
    const size_t pairs = underline ? 6 : 4;
    Text out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == u'<') {
            for (size_t p = 0; p < pairs; ++p) {
                // Near the end of the text substr returns a shorter piece, which simply fails to
                // compare equal.
                if (text.substr(i, kPairs[p].tag.size()) == kPairs[p].tag) {
                    out.append(kPairs[p].brace);
                    i += kPairs[p].tag.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out.push_back(text[i++]);
    }
    return out;
}

// Accepts plain decimal digits only; an empty text, a sign or a space makes it fail.
bool isFrameNumber(TextView v) {
    if (v.empty()) return false;
    for (char16_t c : v)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

// Cuts a text into at most three rows. Empty rows still count: "a||b" gives a, an empty row2 and b
// with count 3, while empty text returns a default Rows.
Rows splitRows(TextView text) {
    Rows r;
    if (text.empty()) return r;
    const size_t first = text.find(kRowBreak);
    if (first == TextView::npos) {
        r.row1 = Text(text);
        r.count = 1;
        return r;
    }
    r.row1 = Text(text.substr(0, first));
    const TextView rest = text.substr(first + 1);
    const size_t second = rest.find(kRowBreak);
    if (second == TextView::npos) {
        r.row2 = Text(rest);
        r.count = 2;
        return r;
    }
    r.row2 = Text(rest.substr(0, second));
    const TextView tail = rest.substr(second + 1);
    // When no further break exists, find returns npos and the whole tail is taken; otherwise
    // anything after a third break is dropped.
    r.row3 = Text(tail.substr(0, tail.find(kRowBreak)));
    r.count = 3;
    return r;
}

// The count decides, not the content, so an empty middle row keeps its joiners: a, empty, b joined
// with "/" gives "a//b".
void appendJoinedRows(Text& out, const Rows& rows, TextView joiner) {
    if (rows.count == 0) return;
    out.append(rows.row1);
    if (rows.count > 1) out.append(joiner).append(rows.row2);
    if (rows.count > 2) out.append(joiner).append(rows.row3);
}

Text joinRows(const Rows& rows, TextView joiner) {
    Text out;
    appendJoinedRows(out, rows, joiner);
    return out;
}

Text applyTags(TextView text, TagTreatment t) {
    switch (t) {
        case TagTreatment::None:
            return Text(text);
        case TagTreatment::Strip:
            return stripTags(text, {kAllTags, std::size(kAllTags)});
        case TagTreatment::StripClosing:
            return stripTags(text, {kClosingTags, std::size(kClosingTags)});
        case TagTreatment::Brace:
            return braceTags(text, true);
        case TagTreatment::BraceNoUnderline:
            return braceTags(text, false);
        case TagTreatment::BraceThenStrip:
            // The braces leave the underline tags, and also any tag that only
            // forms once another is gone («<<u>i>»): the stripper takes all.
            return stripTags(braceTags(text, false), {kAllTags, std::size(kAllTags)});
    }
    return Text(text);
}

// Appends one time in the requested layout. A malformed code is first replaced by the zero time,
// because the layouts below read fixed character positions without checking them. Layouts that
// only rearrange characters are done in the first switch, and those that need arithmetic in the
// second.
void appendTimeForm(Text& out, TimeForm form, TextView tc) {
    if (!isWellFormedTimeCode(tc)) tc = kZeroTime;
    switch (form) {
        case TimeForm::HH_MM_SS:
            appendChars(out, tc, 1, 8);
            return;
        case TimeForm::H_MM_SS:
            // Starting at position 2 leaves out the first hour digit: 01:02:03 gives 1:02:03.
            appendChars(out, tc, 2, 8);
            return;
        case TimeForm::HH_MM_SS_cc:
            appendChars(out, tc, 1, 8);
            out.push_back(u':');
            appendChars(out, tc, 10, 11);
            return;
        case TimeForm::HH_MM_SSdotcc:
            appendChars(out, tc, 1, 8);
            out.push_back(u'.');
            appendChars(out, tc, 10, 11);
            return;
        case TimeForm::H_MM_SSdotcc:
            appendChars(out, tc, 2, 8);
            out.push_back(u'.');
            appendChars(out, tc, 10, 11);
            return;
        case TimeForm::HH_MM_SSdotd:
            appendChars(out, tc, 1, 8);
            out.push_back(u'.');
            appendChars(out, tc, 10, 10);
            return;
        case TimeForm::H_MM_SSdotd:
            appendChars(out, tc, 2, 8);
            out.push_back(u'.');
            appendChars(out, tc, 10, 10);
            return;
        case TimeForm::HH_MM_SS_ff:
            appendChars(out, tc, 1, 8);
            out.push_back(u':');
            appendDigits(out, palFrame(tc), 2);
            return;
        case TimeForm::HH_MM_SS_ffSemicolon:
            appendChars(out, tc, 1, 2);
            out.push_back(u';');
            appendChars(out, tc, 4, 5);
            out.push_back(u';');
            appendChars(out, tc, 7, 8);
            out.push_back(u';');
            appendDigits(out, palFrame(tc), 2);
            return;
        case TimeForm::HMMSSmmm:
            // Picks the digits and skips the separators at 3, 6 and 9: 01:02:03 with 456 ms gives
            // 10203456.
            for (size_t pos : {2, 4, 5, 7, 8, 10, 11, 12}) out.push_back(tc[pos - 1]);
            return;
        case TimeForm::Full:
            out.append(tc);
            return;
        // The remaining forms need the time as a number and go on to the second switch.
        default:
            break;
    }
    const long long t = timeCodeToMs(tc);
    const long long s = t / 1000;
    const long long m = t % 1000;
    switch (form) {
        case TimeForm::Milliseconds:
            // Zero is a single digit here; the general branch would write 0000. Otherwise the
            // milliseconds need their padding: 5 s and 7 ms must give 5007, not 57.
            if (t == 0) {
                out.push_back(u'0');
            } else {
                appendDigits(out, s, 1);
                appendDigits(out, m, 3);
            }
            return;
        case TimeForm::Centiseconds:
            appendDigits(out, s, 1);
            // Division drops the rest without rounding: 3723456 ms gives 372345 here and 37234 as
            // deciseconds.
            appendDigits(out, m / 10, 2);
            return;
        case TimeForm::Deciseconds:
            appendDigits(out, s, 1);
            appendDigits(out, m / 100, 1);
            return;
        case TimeForm::SecondsHundredths:
            appendDigits(out, s, 2);
            out.push_back(u' ');
            appendDigits(out, m / 10, 2);
            return;
        case TimeForm::MinutesSeconds:
            // Hours are folded into the minutes, so 3723456 ms gives 62:03.45.
            appendDigits(out, t / 60000, 2);
            out.push_back(u':');
            appendDigits(out, s % 60, 2);
            out.push_back(u'.');
            appendDigits(out, m / 10, 2);
            return;
        default:
            return;
    }
}

Text timeForm(TimeForm form, TextView timeCode) {
    Text out;
    appendTimeForm(out, form, timeCode);
    return out;
}

// A well-formed time code passes through unchanged. A digits-only value is converted with the
// context's frame rate, but only in Frame mode; anything else, including digits in another mode,
// becomes the zero time.
Text exportTimeCode(TextView stored, const ExportContext& ctx) {
    if (isWellFormedTimeCode(stored)) return Text(stored);
    if (ctx.mode == DocumentMode::Frame && isFrameNumber(stored))
        return frameToTimeCode(stored, ctx.frameRate);
    return Text(kZeroTime);
}

ExportDate localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // Both variants fill the caller's struct instead of a shared static one, but they take their
    // arguments in opposite order.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0, hence the two offsets.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

Text isoDate(const ExportDate& d) {
    Text out;
    appendDigits(out, d.year, 4);
    out.push_back(u'-');
    appendDigits(out, d.month, 2);
    out.push_back(u'-');
    appendDigits(out, d.day, 2);
    return out;
}

}  // namespace melox
