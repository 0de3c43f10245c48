// CD split and join as steps of `melox-cli apply`.

#include "cli/steps.h"
#include "core/encoding.h"
#include "io/save.h"
#include "timing/cd.h"

namespace melox {

namespace {

std::optional<std::filesystem::path> optionalPath(const Text& text) {
    if (text.empty()) return std::nullopt;
    return std::filesystem::path(toUtf8(text));
}

// The split as the editor runs it: the line is made current (the split-line
// pick), the new start typed into `E4kezdouj`, then "Végrehajtás".
void runSplit(ApplyRun& r, const Step& st) {
    Session& s = r.s;
    const auto line = static_cast<size_t>(st["line"].number);
    if (line < 1 || line > s.doc.lineCount())
        throw UsageError("\"line\" of step \"cd-split\" takes a line from 1 to " +
                         std::to_string(s.doc.lineCount()));
    CdControls c;
    c.enter(s);
    s.doc.setPosition(line);
    c.pickSplitLine(s);
    if (!available(r, st, c.bvegrehajtEnabled, "the line has no start or end value")) return;
    c.e4kezdouj = st["start"].text;
    const CdSplitResult done =
        splitForCds(s, c, {optionalPath(st["first"].text), optionalPath(st["second"].text)});
    r.filesWritten.insert(r.filesWritten.end(), done.written.begin(), done.written.end());
    if (done.outcome == CdOutcome::Failed) r.saveFailed = true;
    r.showLine();
}

// The join with IN as its first file: the document becomes the joined lines,
// saved under `out`.
void runJoin(ApplyRun& r, const Step& st) {
    Session& s = r.s;
    // The join replaces the document: unsaved work is asked about first, as
    // the editor's join button does.
    if (!leaveQuestion(s)) {
        r.skipped.push_back("step " + std::to_string(r.stepNumber) +
                            " (cd-join): the document was kept; nothing was joined");
        r.showLine();
        return;
    }
    CdJoinRequest q;
    q.first = s.document.path;
    q.second = std::filesystem::path(toUtf8(st["second"].text));
    q.start = st["start"].text;
    q.target = std::filesystem::path(toUtf8(st["out"].text));
    const CdJoinResult done = joinCds(s, q);
    if (done.outcome == CdOutcome::Done)
        r.filesWritten.push_back(q.target);
    else if (done.outcome == CdOutcome::Stopped)
        r.readingStopped = true;
    else
        r.saveFailed = true;
    if (done.outcome != CdOutcome::Refused) r.opened();
}

}  // namespace

std::vector<StepDef> cdSteps() {
    using enum ParamType;
    return {
        {"cd-split",
         {{"line", Number, "the first line of the second CD"},
          {"start", String, "the time or frame the second CD starts at"},
          {"first", String, "the first CD's file; empty: the document's name with \" cd1\"", ""},
          {"second", String, "the second CD's file; empty: the document's name with \" cd2\"", ""}},
         runSplit,
         "CD split at line LINE, the second CD starting at START; FIRST and SECOND name the files "
         "written."},
        {"cd-join",
         {{"second", String, "the second CD's file", nullptr, true},
          {"start", String, "the time or frame the second CD starts at"},
          {"out", String, "the file the joined subtitle is saved as", nullptr, true}},
         runJoin,
         "CD join: the document and the file SECOND, the second starting at START, saved as OUT."},
    };
}

}  // namespace melox
