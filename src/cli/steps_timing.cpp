// The timing commands as steps of `melox-cli apply`.

#include <algorithm>

#include "cli/steps.h"
#include "core/encoding.h"
#include "timing/avi_fps.h"
#include "timing/frame_rate.h"
#include "timing/neighbour.h"
#include "timing/shift.h"

namespace melox {

namespace {

bool timeLines(const ApplyRun& r) {
    return r.s.doc.lineCount() > 0 && r.s.editor.mode() == DocumentMode::Time;
}

void runFps(ApplyRun& r, const Step& st) {
    const Text& rate = st["rate"].text;
    const auto& items = r.s.editor.fpsItems;
    // The box takes no typing: only what its list offers.
    if (std::find(items.begin(), items.end(), rate) == items.end()) {
        std::string known;
        for (const Text& item : items) {
            if (!known.empty()) known += ", ";
            known += toUtf8(item);
        }
        throw UsageError("\"" + toUtf8(rate) + "\" is not in the frame-rate box; it offers " +
                         known);
    }
    r.s.editor.cbFps = rate;
}

void runMode(ApplyRun& r, const Step& st) {
    const auto mode = modeFromText(st["mode"].text);
    if (!mode) throw UsageError("step \"mode\" takes Time or Frame");
    if (!available(r, st, r.s.doc.lineCount() > 0, "no document")) return;
    r.s.editor.beosztas = Text(modeText(*mode));
    switchMode(r.s, r.panel);
    r.showLine();
}

void runFpsConvert(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.s.doc.lineCount() > 0, "no document")) return;
    // "Átváltás": the window opens empty, the source rate is chosen (which
    // fills the target list), then the target rate.
    FpsConversion window;
    window.activate();
    window.cb1Changed(st["from"].text);
    window.cb2 = st["to"].text;
    window.run(r.s);
    r.showLine();
}

void runShift(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.s.doc.lineCount() > 0, "no document")) return;
    shiftDocumentBy(r.s, st["amount"].text);
    r.showLine();
}

void runShiftDetailed(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.s.doc.hasCurrent(), "no current line")) return;
    DetailedShiftRequest request;
    request.amount = st["amount"].text;
    const Text& direction = st["direction"].text;
    if (direction == u"up")
        request.direction = ShiftDirection::Up;
    else if (direction == u"down")
        request.direction = ShiftDirection::Down;
    else
        throw UsageError("\"direction\" of step \"shift-detailed\" takes up or down");
    if (st["to"].text != u"all") request.upTo = st["to"].text;
    request.start = st["start"].flag;
    request.end = st["end"].flag;
    shiftDetailed(r.s, request);
    r.showLine();
}

void runAviFps(ApplyRun& r, const Step& st) {
    aviFpsFromFile(r.s, std::filesystem::path(toUtf8(st["file"].text)));
}

template <Outcome (*Command)(Session&)>
void runTimeOnly(ApplyRun& r, const Step& st) {
    if (!available(r, st, timeLines(r), "the ratio buttons work in Time mode only")) return;
    Command(r.s);
    r.showLine();
}

void runStartNext(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.s.doc.hasCurrent(), "no current line")) return;
    startNextAtEnd(r.s);
    r.showLine();
}

template <bool Dialogue>
void runMerge(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.s.doc.hasCurrent(), "no current line")) return;
    mergeIntoPrevious(r.s, Dialogue);
    r.showLine();
}

}  // namespace

std::vector<StepDef> timingSteps() {
    using enum ParamType;
    return {
        {"shift", {{"amount", String}}, runShift},
        {"shift-detailed",
         {{"amount", String},
          {"direction", String, "down"},
          {"to", String, "all"},
          {"start", Bool, "true"},
          {"end", Bool, "true"}},
         runShiftDetailed},
        {"fps", {{"rate", String}}, runFps},
        {"avi-fps", {{"file", String}}, runAviFps},
        {"mode", {{"mode", String}}, runMode},
        {"fps-convert", {{"from", String}, {"to", String}}, runFpsConvert},
        {"1-2", {}, runTimeOnly<ratio12>},
        {"2-1", {}, runTimeOnly<ratio21>},
        {"2-2", {}, runTimeOnly<ratio22>},
        {"G", {}, runStartNext},
        {"ÖV", {}, runMerge<false>},
        {"ÖV-", {}, runMerge<true>},
    };
}

}  // namespace melox
