#include "timing/shift.h"

#include <algorithm>
#include <cmath>

#include "core/timecode.h"
#include "timing/limits.h"

namespace melox {

namespace {

// Far above any sum that can stay under the limits (a stored value has at
// most 12 digits), so saturating here changes no result.
constexpr long long kFrameCeiling = 10'000'000'000'000LL;

/// Decimal digits only, as a frame number is written; saturates.
std::optional<long long> wholeNumber(TextView t) {
    if (t.empty()) return std::nullopt;
    long long v = 0;
    for (char16_t c : t) {
        if (c < u'0' || c > u'9') return std::nullopt;
        v = std::min(v * 10 + (c - u'0'), kFrameCeiling);
    }
    return v;
}

struct Amount {
    DocumentMode mode = DocumentMode::Frame;
    long long frames = 0;
    double seconds = 0;
    long long ms = 0;  // the same amount in whole milliseconds
    bool add = true;
};

// The amount as the mode's check reads it, with that check's messages. The
// frame-number check looks at nothing but a leading zero; a text that passes
// it with a letter or a sign in it is no whole number of frames and is
// refused the way the check refuses a value.
std::optional<Amount> readAmount(TextView text, DocumentMode mode, MessageBox& box) {
    Amount a;
    a.mode = mode;
    if (mode == DocumentMode::Time) {
        if (!checkTimeCode(text, &box)) return std::nullopt;
        a.seconds = timeCodeToSeconds(text);
        a.ms = timeCodeToMs(text);
        return a;
    }
    if (!checkFrameNumber(text, box)) return std::nullopt;
    const auto frames = wholeNumber(text);
    if (!frames) {
        box.report(u"Hiba!", u"hiba", u"Hiba az értékben!", u"Üss be egy számot!");
        return std::nullopt;
    }
    a.frames = *frames;
    return a;
}

/// HH:MM:SS,mmm of a whole number of milliseconds below 100 hours.
Text timeCodeOfMs(long long ms) {
    Text t(kZeroTime);
    auto two = [&t](size_t at, long long v) {
        t[at] = static_cast<char16_t>(u'0' + v / 10);
        t[at + 1] = static_cast<char16_t>(u'0' + v % 10);
    };
    two(0, ms / 3'600'000);
    two(3, ms / 60'000 % 60);
    two(6, ms / 1000 % 60);
    t[9] = static_cast<char16_t>(u'0' + ms / 100 % 10);
    t[10] = static_cast<char16_t>(u'0' + ms / 10 % 10);
    t[11] = static_cast<char16_t>(u'0' + ms % 10);
    return t;
}

/// A time moved on real seconds, as the limits and the seconds-to-time-code
/// conversion write it. That conversion reads the sum with 15 significant
/// digits, which give the exact milliseconds unless the float error of the
/// sum reaches the 15th digit, as it can for a small difference (0,049
/// computed as 0,04899999999999993 is written ",048"). Only then is the
/// conversion's own long way taken; the sum in whole milliseconds is the
/// same value in every other case and costs far less.
Text movedTime(TextView value, const Amount& a) {
    const double x =
        a.add ? timeCodeToSeconds(value) + a.seconds : timeCodeToSeconds(value) - a.seconds;
    const long long ms = a.add ? timeCodeToMs(value) + a.ms : timeCodeToMs(value) - a.ms;
    if (ms <= 0) return Text(kZeroTime);
    if (ms > 86'400'000) return Text(kMaxTime);
    const double exact = static_cast<double>(ms) / 1000.0;
    const double place = std::pow(10.0, std::floor(std::log10(exact)) - 15);
    if (std::abs(x - exact) < place) return timeCodeOfMs(ms);
    return limitedTime(x);
}

/// The value moved by the amount under the limits; nothing when it stays as
/// it is. An empty frame value is a line inserted without times: it keeps
/// no number to move, so it stays empty. An empty time counts as zero.
std::optional<Text> shifted(TextView value, const Amount& a) {
    Text out;
    if (a.mode == DocumentMode::Frame) {
        const auto f = wholeNumber(value);
        if (!f) return std::nullopt;
        out = limitedFrame(a.add ? *f + a.frames : *f - a.frames);
    } else {
        out = movedTime(value, a);
    }
    if (out == value) return std::nullopt;
    return out;
}

struct Which {
    bool start = true;
    bool end = true;
};

// One indexed edit per line whose values change, so each is one undo step
// and the current line does not move.
void shiftLine(Document& doc, size_t pos, Which which, const Amount& a) {
    std::optional<Text> start;
    std::optional<Text> end;
    if (which.start) start = shifted(doc.readAt(pos, Field::Start), a);
    if (which.end) end = shifted(doc.readAt(pos, Field::End), a);
    if (start && end)
        doc.writeAt(pos, {{Field::Start, *start}, {Field::End, *end}});
    else if (start)
        doc.writeAt(pos, Field::Start, *start);
    else if (end)
        doc.writeAt(pos, Field::End, *end);
}

/// Walks `count` lines from `from`, one line down (or up) at a time; the
/// gauge counts the lines walked, so it ends at 100 whichever way it went.
void walk(Document& doc, size_t from, size_t count, ShiftDirection dir, Which which,
          const Amount& a) {
    Progress* gauge = doc.progress();
    int shown = 0;  // where the sweep's start left the gauge
    size_t pos = from;
    for (size_t done = 1; done <= count; ++done) {
        shiftLine(doc, pos, which, a);
        // Setting the gauge to the value it shows changes nothing on screen;
        // a million lines would otherwise make a million calls for 100 steps.
        if (const auto v = progressValue(done, count); gauge && v && *v != shown) {
            gauge->progressSet(*v);
            shown = *v;
        }
        if (dir == ShiftDirection::Down)
            ++pos;
        else
            --pos;
    }
}

/// The document's progress goes to another gauge for the scope.
class GaugeScope {
  public:
    GaugeScope(Document& doc, Progress* gauge) : doc_(doc), was_(doc.progress()) {
        if (gauge) doc_.setProgress(gauge);
    }
    ~GaugeScope() { doc_.setProgress(was_); }
    GaugeScope(const GaugeScope&) = delete;
    GaugeScope& operator=(const GaugeScope&) = delete;

  private:
    Document& doc_;
    Progress* was_;
};

void note(MessageBox& box, TextView line) {
    box.report(u"Felhívás", u"info", line);
}

/// A shift has no notice of its own; when its steps pushed older ones out of
/// the undo log, the user still hears of it once.
void tellUndoLoss(Interaction& ui, const UndoLossWatch& watch) {
    if (watch.lost() > 0) ui.notice(TextView(watch.note()).substr(1));
}

/// A leading "+" or "-" is the sign; without one the amount is added.
std::pair<Text, Text> splitSign(TextView signedAmount) {
    if (!signedAmount.empty() && (signedAmount[0] == u'+' || signedAmount[0] == u'-'))
        return {Text(signedAmount.substr(0, 1)), Text(signedAmount.substr(1))};
    return {u"+", Text(signedAmount)};
}

}  // namespace

bool zeroShiftAmount(TextView amount) {
    return amount == kZeroTime || amount == u"0";
}

Outcome shiftDocument(Session& s, TextView sign) {
    Outcome out;
    out.focus = Focus::Grid;
    const Text amountText = s.editor.emodositas;
    if (zeroShiftAmount(amountText)) {
        if (Progress* p = s.doc.progress()) p->progressHide();
        note(s.box, u"0-val nem lenne értelme módosítani!");
        return out;
    }
    const DocumentMode mode = s.editor.mode();
    auto amount = readAmount(amountText, mode, s.box);
    if (!amount) return out;
    amount->add = sign == u"+";
    const UndoLossWatch undoLoss(s.doc);
    {
        SweepScope sweep(s.doc);
        walk(s.doc, 1, s.doc.lineCount(), ShiftDirection::Down, {}, *amount);
    }
    tellUndoLoss(s.ui, undoLoss);
    s.doc.markChanged();
    s.editor.emodositas = mode == DocumentMode::Time ? Text(kZeroTime) : Text(u"0");
    out.done = true;
    return out;
}

Outcome shiftDocumentBy(Session& s, TextView signedAmount) {
    auto [sign, amount] = splitSign(signedAmount);
    s.editor.emodositas = amount;
    return shiftDocument(s, sign);
}

// --- the detailed shift ---------------------------------------------------------

void DetailedShift::open(Session& s) {
    if (s.editor.mode() == DocumentMode::Time && s.editor.emodositas.size() != 12)
        s.editor.emodositas = Text(kZeroTime);
    emodositas2 = s.editor.emodositas;
}

void DetailedShift::activate(const Session& s) {
    chooseDirection(ShiftDirection::Down);
    edit3 = s.editor.beosztas;
    const Document& doc = s.doc;
    const bool has = doc.hasCurrent();
    edit4 = has ? Text(doc.read(Field::Start)) : Text();
    edit5 = has ? Text(doc.read(Field::End)) : Text();
    edit6 = has ? Text(doc.read(Field::Words)) : Text();
}

void DetailedShift::chooseDirection(ShiftDirection d) {
    direction = d;
    chooseAll();
}

void DetailedShift::chooseAll() {
    range = ShiftRange::All;
    edit2.clear();
    edit2Enabled = false;
}

void DetailedShift::chooseUpTo() {
    range = ShiftRange::UpTo;
    edit2Enabled = true;
}

DocumentMode DetailedShift::mode() const {
    return modeFromText(edit3).value_or(DocumentMode::Frame);
}

size_t DetailedShift::linesWalked(size_t current, size_t lines, size_t upTo) const {
    if (current == 0 || current > lines) return 0;
    if (direction == ShiftDirection::Up) {
        const size_t last = upTo == 0 ? 1 : upTo;
        return last <= current ? current - last + 1 : 0;
    }
    const size_t last = upTo == 0 ? lines : std::min(upTo, lines);
    return last >= current ? last - current + 1 : 0;
}

bool DetailedShift::checksPass(Session& s, size_t current, size_t& upTo) const {
    // Every check runs and shows its message, even after one has failed.
    bool pass = readAmount(emodositas2, mode(), s.box).has_value();
    if (zeroShiftAmount(emodositas2)) {
        note(s.box, u"0-val nem lenne értelme módosítani!");
        pass = false;
    }
    upTo = 0;
    if (range == ShiftRange::UpTo) {
        const auto n = wholeNumber(edit2);
        // Upwards the current line itself is an end line; downwards it is not.
        if (!n || *n == 0) {
            note(s.box, u"Kérem nagyobb számot üssön be a darabhoz!");
            pass = false;
        } else if (direction == ShiftDirection::Up && static_cast<size_t>(*n) > current) {
            note(s.box, u"Kérem kisebb számot üssön be a darabhoz!");
            pass = false;
        } else if (direction == ShiftDirection::Down && static_cast<size_t>(*n) <= current) {
            note(s.box, u"Kérem nagyobb számot üssön be a darabhoz!");
            pass = false;
        } else {
            upTo = static_cast<size_t>(*n);
        }
    }
    return pass;
}

Outcome DetailedShift::run(Session& s, Progress* gauge) {
    Outcome out;
    if (!modositasEnabled()) return out;
    Document& doc = s.doc;
    const size_t current = doc.position();
    size_t upTo = 0;
    if (!checksPass(s, current, upTo) || current == 0) return out;
    Amount amount = *readAmount(emodositas2, mode(), s.box);
    amount.add = cbPMR == u"+";
    const UndoLossWatch undoLoss(doc);
    {
        const GaugeScope useGauge(doc, gauge);
        SweepScope sweep(doc);
        walk(doc, current, linesWalked(current, doc.lineCount(), upTo), direction,
             {cbKezdo, cbBefejezo}, amount);
    }
    tellUndoLoss(s.ui, undoLoss);
    s.doc.markChanged();
    out.done = true;
    out.focus = mode() == DocumentMode::Time ? Focus::Grid : Focus::Keep;
    return out;
}

Outcome shiftDetailed(Session& s, const DetailedShiftRequest& request) {
    DetailedShift w;
    w.activate(s);
    auto [sign, amount] = splitSign(request.amount);
    w.cbPMR = sign;
    w.emodositas2 = amount;
    w.chooseDirection(request.direction);
    if (request.upTo) {
        w.chooseUpTo();
        w.edit2 = *request.upTo;
    }
    w.cbKezdo = request.start;
    w.cbBefejezo = request.end;
    return w.run(s);
}

}  // namespace melox
