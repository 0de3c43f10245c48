// The timing commands as steps of `melox-cli apply`.

#include <algorithm>

#include "cli/steps.h"
#include "core/encoding.h"
#include "timing/avi_fps.h"
#include "timing/frame_rate.h"
#include "timing/shift.h"

namespace melox {

namespace {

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
    const AviFpsOutcome got = aviFpsFromFile(r.s, std::filesystem::path(toUtf8(st["file"].text)));
    if (got.choice == FpsChoice::Refused)
        stepFailed(r, st,
                   got.rateText.empty() ? "the file gave no frame rate"
                                        : "the frame-rate box took no rate from the file");
}

}  // namespace

std::vector<StepDef> timingSteps() {
    using enum ParamType;
    std::vector<StepDef> rows;
    appendListed(rows, {"shift"});
    std::vector<StepDef> more = {
        {"shift-detailed",
         {{"amount", String, "a time or, in Frame mode, frames; a leading \"-\" shifts back"},
          {"direction", String, "up (towards line 1) or down", "down"},
          {"to", String, "the line the shift goes to, or all", "all"},
          {"start", Bool, "\"Kezdő érték\": the start values shift", "true"},
          {"end", Bool, "\"Befejező érték\": the end values shift", "true"}},
         runShiftDetailed,
         "The detailed shift: AMOUNT up or down from the current line to line TO (or all), on the "
         "start and end values chosen."},
        {"fps",
         {{"rate", String, "a rate as the box lists it, such as 25 or 23,976"}},
         runFps,
         "Chooses RATE in the frame-rate box; only a rate its list offers."},
        {"avi-fps",
         {{"file", String, "the AVI file read", nullptr, true}},
         runAviFps,
         "\"FPS kinyerése\": puts the frame rate of the AVI file FILE into the frame-rate box."},
        {"mode",
         {{"mode", String, "Time or Frame"}},
         runMode,
         "Switches the document to Time or Frame at the rate of the frame-rate box."},
        {"fps-convert",
         {{"from", String, "the rate the values are in, such as 25"},
          {"to", String, "the rate they are converted to"}},
         runFpsConvert,
         "\"Átváltás\": converts the values from frame rate FROM to frame rate TO."},
    };
    for (StepDef& row : more) rows.push_back(std::move(row));
    appendListed(rows, {"ratio-1-2", "ratio-2-1", "ratio-2-2", "next-starts-at-end",
                        "merge-with-previous", "merge-dialogue-with-previous"});
    return rows;
}

}  // namespace melox
