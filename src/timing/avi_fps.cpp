#include "timing/avi_fps.h"

#include <algorithm>

namespace melox {

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

std::optional<Text> roundedRateText(TextView text) {
    // Worked on the decimal digits themselves: read into a binary number,
    // "1,015" is 1.01499… and would round down where the written half goes up.
    const size_t comma = text.find_first_of(u",.");
    const TextView whole = text.substr(0, comma);
    const TextView fraction = comma == TextView::npos ? TextView{} : text.substr(comma + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    // More digits than the cut text can hold are no rate; this keeps the sums in range.
    if (whole.size() > 12 || fraction.size() > 12) return std::nullopt;
    if (!std::all_of(whole.begin(), whole.end(), isDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), isDigit))
        return std::nullopt;

    long long hundredths = 0;
    for (char16_t c : whole) hundredths = hundredths * 10 + (c - u'0');
    for (size_t i = 0; i < 2; ++i)
        hundredths = hundredths * 10 + (i < fraction.size() ? fraction[i] - u'0' : 0);
    if (fraction.size() > 2) {
        // The digits past the hundredths against one half: 5, 50, 500…
        const TextView rest = fraction.substr(2);
        const bool above = rest[0] > u'5' ||
                           (rest[0] == u'5' && rest.find_first_not_of(u'0', 1) != TextView::npos);
        const bool half = rest[0] == u'5' && !above;
        if (above || (half && hundredths % 2 == 1)) ++hundredths;
    }

    Text out = number(hundredths / 100);
    const long long cents = hundredths % 100;
    if (cents != 0) {
        out += u',';
        out += static_cast<char16_t>(u'0' + cents / 10);
        if (cents % 10 != 0) out += static_cast<char16_t>(u'0' + cents % 10);
    }
    return out;
}

FpsChoice mapRateToFps(TextView rateText, EditorState& editor, MessageBox& box) {
    const auto refuse = [&] {
        box.report(kAviFailureTitle, u"hiba", kAviNoRate);
        return FpsChoice::Refused;
    };
    if (rateText.size() <= 1) return refuse();
    if (rateText.size() == 2) {
        for (TextView offered : {u"15", u"20", u"24", u"25", u"30"}) {
            if (rateText == offered) {
                editor.cbFps = Text(rateText);
                return FpsChoice::Selected;
            }
        }
        return FpsChoice::Unchanged;
    }
    // The box holds six characters: a rate whose whole part is longer would be
    // cut to another number ("1000000" to "100000"), so it is no rate for the box.
    if (rateText.substr(0, rateText.find_first_of(u",.")).size() > 6) return refuse();
    const TextView cut = rateText.substr(0, 6);
    if (cut == u"23,976" || cut == u"29,976") {
        editor.cbFps = Text(cut);
        return FpsChoice::Selected;
    }
    const std::optional<Text> rounded = roundedRateText(cut);
    // A rate below 0,005 rounds to "0": as the box's rate it would divide by
    // zero in every later conversion, so the file gets no rate at all.
    if (!rounded || *rounded == u"0") return refuse();
    editor.cbFps = *rounded;
    if (std::find(editor.fpsItems.begin(), editor.fpsItems.end(), *rounded) !=
        editor.fpsItems.end())
        return FpsChoice::Selected;
    editor.fpsItems.push_back(*rounded);
    return FpsChoice::Added;
}

AviFpsOutcome aviFpsFromFile(Session& s, const std::filesystem::path& file) {
    AviFpsOutcome out;
    s.ui.busy(true);
    out.read = readAviRateFromFile(file);
    s.ui.busy(false);
    if (!out.read.ok()) {
        s.box.report(kAviFailureTitle, u"hiba", kAviOpenFailure, kAviOpenFailure2);
        out.choice = FpsChoice::Refused;
        return out;
    }
    out.rateText = aviRateText(out.read);
    out.choice = mapRateToFps(out.rateText, s.editor, s.box);
    return out;
}

}  // namespace melox
