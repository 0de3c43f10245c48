#include "timing/frame_rate.h"

#include "core/timecode.h"
#include "timing/limits.h"

namespace melox {

namespace {

// A frame number as the box holds it: digits only, anything else is no
// number. Long runs of digits stop growing once past every limit.
std::optional<long long> frameNumber(TextView t) {
    if (t.empty()) return std::nullopt;
    long long v = 0;
    for (char16_t c : t) {
        if (c < u'0' || c > u'9') return std::nullopt;
        if (v < 1'000'000'000'000LL) v = v * 10 + (c - u'0');
    }
    return v;
}

Text timeToFrame(TextView t, FrameRate rate) {
    if (t.empty() || t == kZeroTime) return u"0";
    return limitedFrame(msToFrames(timeCodeToMs(t), rate));
}

void showProgress(Session& s, size_t done, size_t total) {
    if (auto v = progressValue(done, total)) s.ui.progressSet(*v);
}

// Every line's start and end rewritten by `convert`; a missing value borrows
// the other one (both missing: `convert` of an empty value).
template <class Convert>
void convertAll(Session& s, bool reflag, Convert convert) {
    Document& doc = s.doc;
    const size_t n = doc.lineCount();
    for (size_t pos = 1; pos <= n; ++pos) {
        const Line& l = doc.lineAt(pos);
        const TextView start = l.start.view();
        const TextView end = l.end.view();
        const Text newStart = convert(!start.empty() ? start : end);
        const Text newEnd = convert(!end.empty() ? end : start);
        doc.retimeAt(pos, newStart, newEnd, reflag);
        showProgress(s, pos, n);
    }
}

void toTime(Session& s, FrameRate rate) {
    // Both missing is the start of the film.
    convertAll(s, true, [rate](TextView frames) {
        return frames.empty() ? Text(kZeroTime)
                              : limitedMs(framesToMs(frameNumber(frames).value_or(0), rate));
    });
}

void toFrame(Session& s, FrameRate rate) {
    convertAll(s, false, [rate](TextView time) { return timeToFrame(time, rate); });
}

}  // namespace

ModeSwitch switchMode(Session& s, EditPanel& p) {
    ModeSwitch result;
    const DocumentMode target = s.editor.mode();
    if (s.editor.rememberedMode == target) return result;
    const auto rate = parseFrameRate(s.editor.cbFps);
    // The rate box offers positive rates only; a rate that is none would
    // turn every value into nonsense, so the switch does not happen.
    if (!rate) return result;

    p.kezdes.clear();
    p.befejezes.clear();
    p.kulonbseg.clear();
    p.kulonbsegColour = BoxColour::White;
    p.szoveg.clear();
    const UndoLossWatch undoLoss(s.doc);
    {
        SweepScope sweep(s.doc);
        s.editor.rememberedMode = target;
        if (target == DocumentMode::Time)
            toTime(s, *rate);
        else
            toFrame(s, *rate);
    }
    s.doc.first();
    s.editor.applyMode(target);
    s.doc.markChanged();
    // The switch has no notice of its own; a lost undo step still gets one.
    if (undoLoss.lost() > 0) s.ui.notice(TextView(undoLoss.note()).substr(1));
    result.ran = true;
    result.outcome.done = true;
    result.outcome.showCounters = true;
    return result;
}

// --- the frame-rate conversion --------------------------------------------------------

const std::vector<Text>& FpsConversion::rates() {
    static const std::vector<Text> items = {u"15", u"20",     u"23,976", u"24",
                                            u"25", u"29,976", u"30"};
    return items;
}

void FpsConversion::activate() {
    cb1.clear();
    cb2.clear();
    cb2Items.clear();
}

void FpsConversion::cb1Changed(TextView text) {
    cb1 = Text(text);
    cb2Items.clear();
    for (const Text& r : rates())
        if (r != text) cb2Items.push_back(r);
    cb2 = cb2Items.empty() ? Text() : cb2Items.front();
}

bool FpsConversion::run(Session& s, const std::function<void()>& closing) {
    const auto from = parseFrameRate(cb1);
    const auto to = parseFrameRate(cb2);
    if (!from || !to) {
        s.box.report(u"Hiba!", u"hiba", u"Hibás FPS érték!",
                     u"Mindkét FPS legyen 0-nál nagyobb szám!");
        return false;
    }
    // value ÷ F × T as one fraction of whole numbers, truncated once at the
    // end: 126 frames from 30 to 25 are 105, not the 104 of a quotient that
    // comes out a hair under it.
    Document& doc = s.doc;
    const bool frames = s.editor.mode() == DocumentMode::Frame;
    const UndoLossWatch undoLoss(doc);
    {
        SweepScope sweep(doc);
        const size_t n = doc.lineCount();
        for (size_t pos = 1; pos <= n; ++pos) {
            const Line& l = doc.lineAt(pos);
            Text values[2] = {Text(l.start.view()), Text(l.end.view())};
            for (Text& v : values) {
                if (frames) {
                    // 0 and an empty value stay as they are.
                    const auto value = frameNumber(v);
                    if (value && *value > 0) v = limitedFrame(rescaled(*value, *from, *to));
                } else {
                    // An empty value and zero stay as they are.
                    const long long ms = timeCodeToMs(v);
                    if (ms > 0) v = limitedMs(rescaled(ms, *from, *to));
                }
            }
            doc.retimeAt(pos, values[0], values[1]);
            showProgress(s, pos, n);
        }
    }
    doc.first();
    s.doc.markChanged();
    if (closing) closing();
    s.box.report(u"FPS módosítás", u"info", u"Az átváltás megtörtént!" + undoLoss.note());
    return true;
}

}  // namespace melox
