// The command list's entries of the timing and view controls: the frame-rate
// and mode boxes and their windows, the detailed shift, the overlap check and
// the change list, the grid's colouring, the CD split and join, and the check
// boxes whose click only the editor acts on.
//
// A control that opens a window runs the editor's action (`uiAction`); the
// window then runs the function a step runs with the values a script gives.
// The frame-rate and mode boxes are controls too: choosing an item is their
// command, and the step chooses it by its text.

#include <algorithm>
#include <vector>

#include "commands/command_list.h"
#include "commands/enable_checks.h"
#include "core/encoding.h"
#include "io/save.h"
#include "timing/avi_fps.h"
#include "timing/cd.h"
#include "timing/frame_rate.h"
#include "timing/overlap.h"
#include "timing/shift.h"

namespace melox {

namespace {

using enable_checks::always;
using enable_checks::hasCurrent;
using enable_checks::hasLines;

// --- the frame-rate and mode boxes and their windows -------------------------------

Outcome chooseFps(CommandContext& c, const CommandArgs& a) {
    const ParamValue* given = a.given("rate");
    // Left out, the box keeps the rate it shows.
    if (!given) return {.keepBoxes = true};
    const Text& rate = given->text;
    const auto& items = c.s.editor.fpsItems;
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
    c.s.editor.cbFps = rate;
    // Choosing a rate changes no line: the panel stays as it is.
    return {.keepBoxes = true};
}

// A word the box does not list is refused before anything else, on an
// emptied document too, so it is checked here and not by `enabled`.
Outcome chooseMode(CommandContext& c, const CommandArgs& a) {
    const ParamValue* given = a.given("mode");
    const auto mode = given ? modeFromText(given->text) : c.s.editor.mode();
    if (!mode) throw UsageError("step \"mode\" takes Time or Frame");
    // The box is off while there are no lines.
    if (c.s.doc.lineCount() == 0) {
        c.didNothing = "no document";
        return {.keepBoxes = true};
    }
    c.s.editor.beosztas = Text(modeText(*mode));
    switchMode(c.s, c.panel);
    return {};
}

Outcome convertFps(CommandContext& c, const CommandArgs& a) {
    // "Átváltás": the window opens empty, the source rate is chosen (which
    // fills the target list), then the target rate.
    FpsConversion window;
    window.activate();
    window.cb1Changed(a["from"].text);
    window.cb2 = a["to"].text;
    window.run(c.s);
    return {};
}

Outcome fpsFromAvi(CommandContext& c, const CommandArgs& a) {
    const AviFpsOutcome got = aviFpsFromFile(c.s, std::filesystem::path(toUtf8(a["file"].text)));
    if (got.choice == FpsChoice::Refused)
        c.failed = got.rateText.empty() ? "the file gave no frame rate"
                                        : "the frame-rate box took no rate from the file";
    // The rate box has what the file gave; the lines are as they were.
    return {.keepBoxes = true};
}

Outcome shiftInDetail(CommandContext& c, const CommandArgs& a) {
    DetailedShiftRequest request;
    request.amount = a["amount"].text;
    const Text& direction = a["direction"].text;
    if (direction == u"up")
        request.direction = ShiftDirection::Up;
    else if (direction == u"down")
        request.direction = ShiftDirection::Down;
    else
        throw UsageError("\"direction\" of step \"shift-detailed\" takes up or down");
    if (a["to"].text != u"all") request.upTo = a["to"].text;
    request.start = a["start"].flag;
    request.end = a["end"].flag;
    shiftDetailed(c.s, request);
    return {};
}

// --- the overlap check and the colouring ---------------------------------------------

Outcome checkOverlap(CommandContext& c, const CommandArgs& a) {
    OverlapCheck check;
    check.options.repair = a["repair"].flag;
    check.options.errorsOnly = a["errorsOnly"].flag;
    check.options.stats = a["stats"].flag;
    check.options.half = a["half"].flag;
    check.run(c.s);
    c.durationStats = check.stats;
    return {};
}

Outcome paintRows(CommandContext& c, const CommandArgs& a) {
    c.paint = PaintOptions{
        .longRows = a["long"].flag, .moreRows = a["rows"].flag, .limit = c.s.doc.letterLimit()};
    // The colouring changes how the grid looks, not what the panel shows.
    return {.keepBoxes = true};
}

// --- the CD split and join ------------------------------------------------------------

std::optional<std::filesystem::path> optionalPath(const Text& text) {
    if (text.empty()) return std::nullopt;
    return std::filesystem::path(toUtf8(text));
}

// The split as the editor runs it: the line is made current (the split-line
// pick), the new start typed into `E4kezdouj`, then "Végrehajtás".
Outcome splitCds(CommandContext& c, const CommandArgs& a) {
    Session& s = c.s;
    const auto line = static_cast<size_t>(a["line"].number);
    if (line < 1 || line > s.doc.lineCount())
        throw UsageError("\"line\" of step \"cd-split\" takes a line from 1 to " +
                         std::to_string(s.doc.lineCount()));
    CdControls cd;
    cd.enter(s);
    s.doc.setPosition(line);
    cd.pickSplitLine(s);
    // "Végrehajtás" is off until the picked line has both values.
    if (!cd.bvegrehajtEnabled) {
        c.didNothing = "the line has no start or end value";
        return {.keepBoxes = true};
    }
    cd.e4kezdouj = a["start"].text;
    const CdSplitResult done =
        splitForCds(s, cd, {optionalPath(a["first"].text), optionalPath(a["second"].text)});
    c.written.insert(c.written.end(), done.written.begin(), done.written.end());
    if (done.outcome == CdOutcome::Failed) c.wroteNothing = true;
    return {};
}

// The join with the document as its first file: the document becomes the
// joined lines, saved under `out`.
Outcome joinCdFiles(CommandContext& c, const CommandArgs& a) {
    Session& s = c.s;
    // The join replaces the document: unsaved work is asked about first, as
    // the editor's join button does.
    if (!leaveQuestion(s)) {
        c.didNothing = "the document was kept; nothing was joined";
        return {};
    }
    CdJoinRequest q;
    q.first = s.document.path;
    q.second = std::filesystem::path(toUtf8(a["second"].text));
    q.start = a["start"].text;
    q.target = std::filesystem::path(toUtf8(a["out"].text));
    const CdJoinResult done = joinCds(s, q);
    if (done.outcome == CdOutcome::Done)
        c.written.push_back(q.target);
    else if (done.outcome == CdOutcome::Stopped)
        c.readingStopped = true;
    else
        c.wroteNothing = true;
    // A refused join changed nothing; any other shows what was read, as
    // after opening it.
    c.replacedDocument = done.outcome != CdOutcome::Refused;
    return {.keepBoxes = true};
}

}  // namespace

std::vector<CommandEntry> timingEntries() {
    using enum ParamType;
    return {
        // --- the settings group: the boxes and their windows ---------------------
        {.id = "fps",
         .caption = "FPS",
         .params = {{"rate", String, "a rate as the box lists it, such as 25 or 23,976"}},
         .enabled = always,
         .run = chooseFps,
         .uiAction = "fps",
         .summary = "Chooses RATE in the frame-rate box; only a rate its list offers."},
        {.id = "avi-fps",
         .caption = "FPS érték AVI-ból",
         .params = {{"file", String, "the AVI file read", nullptr, true}},
         .enabled = always,
         .run = fpsFromAvi,
         .uiAction = "avi-fps",
         .summary = "\"FPS kinyerése\": puts the frame rate of the AVI file FILE into the "
                    "frame-rate box."},
        {.id = "mode",
         .caption = "Beosztás",
         .params = {{"mode", String, "Time or Frame"}},
         .enabled = always,
         .run = chooseMode,
         .uiAction = "mode",
         .summary = "Switches the document to Time or Frame at the rate of the frame-rate box."},
        {.id = "fps-convert",
         .caption = "Átváltás",
         .params = {{"from", String, "the rate the values are in, such as 25"},
                    {"to", String, "the rate they are converted to"}},
         .enabled = hasLines,
         .whyOff = "no document",
         .run = convertFps,
         .uiAction = "fps-convert",
         .summary = "\"Átváltás\": converts the values from frame rate FROM to frame rate TO."},
        {.id = "shift-detailed",
         .caption = "Részletes>>>",
         .params = {{"amount", String,
                     "a time or, in Frame mode, frames; a leading \"-\" shifts back"},
                    {"direction", String, "up (towards line 1) or down", "down"},
                    {"to", String, "the line the shift goes to, or all", "all"},
                    {"start", Bool, "\"Kezdő érték\": the start values shift", "true"},
                    {"end", Bool, "\"Befejező érték\": the end values shift", "true"}},
         .enabled = hasCurrent,
         .whyOff = "no current line",
         .run = shiftInDetail,
         .uiAction = "shift-detailed",
         .summary = "The detailed shift: AMOUNT up or down from the current line to line TO (or "
                    "all), on the start and end values chosen."},
        // --- "Felirat": the overlap check and the change list ----------------------
        {.id = "overlap",
         .caption = "Átfedés vizsgálata",
         .shortcut = "Ctrl+B",
         .params = {{"repair", Bool, "\"Vizsgálat+javítás\"; false: \"Csak vizsgálat\"", "false"},
                    {"errorsOnly", Bool, "\"Csak hiba kiírása\"", "false"},
                    {"stats", Bool, "\"0,5 másodperc alatti statisztika készítése\"", "true"},
                    {"half", Bool, "\"0,5 mp alatti 0,5 mp legyen\"", "false"}},
         .enabled = always,
         .whyOff = "the overlap check works in Time mode only",
         .timeOnly = true,
         .run = checkOverlap,
         // The window is not modal: its options are its boxes, and "Indítás" runs the check.
         .uiAction = "overlap",
         .fillsChangeList = true,
         .summary = "\"Átfedés vizsgálata\": lists the overlapping and short lines; repair=true "
                    "repairs them."},
        {.id = "change-list",
         .caption = "Lista",
         .shortcut = "F5",
         .enabled = always,
         .uiAction = "change-list",
         .summary = "\"Lista\": the window listing what the last command changed or found."},
        // --- the grid's colouring ---------------------------------------------------
        // The step sets both colouring boxes at once; in the editor each box and
        // its menu item is a command of its own.
        {.id = "paint",
         .caption = "Színezés",
         .params = {{"long", Bool, "colours the rows past the letter limit", "false"},
                    {"rows", Bool, "colours the lines of more than two rows", "false"}},
         .enabled = always,
         .whyOff = "the colouring boxes work in Time mode only",
         .timeOnly = true,
         .run = paintRows,
         .repaints = true,
         .summary = "\"Színezés 37 betű felett\" (long) and \"Színezés 2 sor felett\" (rows); the "
                    "JSON then shows each line's paint."},
        // The menu items tick or clear the box, which then acts as clicked.
        {.id = "paint-long-rows",
         .caption = "Színezés 37 betű felett",
         .shortcut = "F3",
         .enabled = always,
         .timeOnly = true,
         .uiAction = "paint-long-rows",
         .summary = "\"Színezés 37 betű felett\": ticks or clears the box colouring the rows past "
                    "the letter limit."},
        {.id = "paint-more-rows",
         .caption = "Színezés 2 sor felett",
         .shortcut = "F4",
         .enabled = always,
         .timeOnly = true,
         .uiAction = "paint-more-rows",
         .summary = "\"Színezés 2 sor felett\": ticks or clears the box colouring the lines of "
                    "more than two rows."},
        {.id = "paint-long-rows-box",
         .caption = "Színezés             betű felett",
         .enabled = always,
         .timeOnly = true,
         .uiAction = "long-rows-box",
         .summary = "The box colouring the rows past the letter limit: the grid and its counter "
                    "follow it."},
        {.id = "paint-more-rows-box",
         .caption = "Színezés 2 sor felett",
         .enabled = always,
         .timeOnly = true,
         .uiAction = "more-rows-box",
         .summary = "The box colouring the lines of more than two rows: the grid and its counter "
                    "follow it."},
        // --- the panel's check boxes the editor acts on ---------------------------------
        // Their state goes to the session as they change; a click also does what
        // the long-row colouring box's click does.
        {.id = "hide-read-errors",
         .caption = "Beolvasáskor a hibák ne jelenjenek meg",
         .enabled = always,
         .uiAction = "long-rows-box",
         .summary = "\"Beolvasáskor a hibák ne jelenjenek meg\": reading lists no errors."},
        {.id = "remove-leading-breaks",
         .caption = "Ha (max.2) sortöréssel kezdődik a sor->sortörés törlése",
         .enabled = always,
         .uiAction = "long-rows-box",
         .summary = "\"Ha (max.2) sortöréssel kezdődik a sor->sortörés törlése\": up to two row "
                    "breaks opening a text are dropped."},
        // The two unlabelled boxes at the window's corner choose the SubRip
        // copies saving writes without time lines ("name1.srt") or text rows
        // ("name3.srt"); ticking one makes the document need saving.
        {.id = "srt-copies",
         .caption = "SubRip másolatok",
         .enabled = always,
         .uiAction = "srt-copies",
         .summary = "The unlabelled boxes: saving also writes the SubRip copies without time "
                    "lines or without text rows."},
        // --- the CD split and join group --------------------------------------------
        {.id = "line-editing",
         .caption = "Sor módosítása és felvitele",
         .enabled = always,
         .uiAction = "line-editing",
         .summary = "\"Sor módosítása és felvitele\": back to the current-line panel from the CD "
                    "group."},
        {.id = "cd-group",
         .caption = "X CD -> X CD",
         .enabled = always,
         .uiAction = "cd-group",
         .summary = "\"X CD -> X CD\": the CD split and join group in place of the panel."},
        {.id = "cd-split-choice",
         .caption = "1 CD -> 2 CD",
         .enabled = always,
         .uiAction = "cd-split-choice",
         .summary = "\"1 CD -> 2 CD\": the group prepares a split."},
        {.id = "cd-split",
         .caption = "Végrehajtás",
         .params = {{"line", Number, "the first line of the second CD"},
                    {"start", String, "the time or frame the second CD starts at"},
                    {"first", String,
                     "the first CD's file; empty: the document's name with \" cd1\"", ""},
                    {"second", String,
                     "the second CD's file; empty: the document's name with \" cd2\"", ""}},
         .enabled = always,
         .run = splitCds,
         .uiAction = "cd-split",
         .summary = "CD split at line LINE, the second CD starting at START; FIRST and SECOND name "
                    "the files written."},
        {.id = "cd-join-choice",
         .caption = "2 CD -> 1 CD",
         .enabled = always,
         .uiAction = "cd-join-choice",
         .summary = "\"2 CD -> 1 CD\": the group prepares a join."},
        {.id = "cd-join-files",
         .caption = "File-ok kiválasztása",
         .enabled = always,
         .uiAction = "cd-join-files",
         .summary = "\"File-ok kiválasztása\": the windows choosing the join's files and the "
                    "second CD's start."},
        {.id = "cd-join",
         .caption = "Végrehajtás",
         .params = {{"second", String, "the second CD's file", nullptr, true},
                    {"start", String, "the time or frame the second CD starts at"},
                    {"out", String, "the file the joined subtitle is saved as", nullptr, true}},
         .enabled = always,
         .run = joinCdFiles,
         .uiAction = "cd-join",
         .summary = "CD join: the document and the file SECOND, the second starting at START, "
                    "saved as OUT."},
    };
}

}  // namespace melox
