// Format tags, the line clipboard and the text box's selection as steps of
// `melox-cli apply`. A `select` step stands for the user's selection in the
// text box; the selection commands work on it.

#include "cli/steps.h"
#include "edit/format_tags.h"

namespace melox {

namespace {

template <Format F>
void runFormat(ApplyRun& r, const Step&) {
    toggleFormat(r.s, F);
    r.showLine();
}

void runPlain(ApplyRun& r, const Step&) {
    removeFormats(r.s);
    r.showLine();
}

void runSelect(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.s.doc.hasCurrent(), "no current line")) return;
    const long long start = st["start"].number;
    const long long length = st["length"].number;
    const auto size = static_cast<long long>(r.s.doc.read(Field::Szoveg).size());
    if (start < 1 || length < 0 || start - 1 + length > size)
        throw UsageError("select takes a start from 1 and a length inside the line's text");
    r.selection = TextSelection{static_cast<long>(start), static_cast<long>(length)};
}

// The selected part of the stored text, as the box would hand it over.
Text selected(const ApplyRun& r) {
    if (!r.selection || !r.s.doc.hasCurrent()) return {};
    const TextView text = r.s.doc.read(Field::Szoveg);
    const auto from = static_cast<size_t>(r.selection->start - 1);
    if (from > text.size()) return {};
    return Text(text.substr(from, static_cast<size_t>(r.selection->length)));
}

template <Format F>
void runSelectionFormat(ApplyRun& r, const Step& st) {
    // The menu offers the selection commands only over a selection.
    if (!available(r, st, !selected(r).empty(), "nothing selected")) return;
    formatSelection(r.s, selected(r), F);
    r.selection.reset();
    r.showLine();
}

void runCutLine(ApplyRun& r, const Step&) {
    cutLine(r.s);
    r.showLine();
}

void runCopyLine(ApplyRun& r, const Step&) {
    copyLine(r.s);
}

void runPasteLine(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.s.pasteLineEnabled, "no line was cut or copied")) return;
    pasteLine(r.s);
    r.showLine();
}

void runCutSelection(ApplyRun& r, const Step& st) {
    if (!available(r, st, !selected(r).empty(), "nothing selected")) return;
    cutSelection(r.s, selected(r));
    r.selection.reset();
    r.showLine();
}

void runCopySelection(ApplyRun& r, const Step& st) {
    if (!available(r, st, !selected(r).empty(), "nothing selected")) return;
    copySelection(r.s, selected(r));
}

void runPasteSelection(ApplyRun& r, const Step& st) {
    if (!available(r, st, !r.s.lineClipboard.empty(), "the line clipboard is empty")) return;
    const long long caret = st["caret"].number;
    if (caret < 0) throw UsageError("paste-sel takes a caret of 0 or more");
    pasteSelection(r.s, static_cast<size_t>(caret));
    r.showLine();
}

}  // namespace

std::vector<StepDef> tagSteps() {
    using enum ParamType;
    return {
        {"italic", {}, runFormat<Format::Italic>},
        {"italic2", {}, runFormat<Format::Italic2>},
        {"bold", {}, runFormat<Format::Bold>},
        {"underline", {}, runFormat<Format::Underline>},
        {"plain", {}, runPlain},
        {"select", {{"start", Number}, {"length", Number}}, runSelect},
        {"sel-italic", {}, runSelectionFormat<Format::Italic>},
        {"sel-bold", {}, runSelectionFormat<Format::Bold>},
        {"sel-underline", {}, runSelectionFormat<Format::Underline>},
        {"cut-line", {}, runCutLine},
        {"copy-line", {}, runCopyLine},
        {"paste-line", {}, runPasteLine},
        {"cut-sel", {}, runCutSelection},
        {"copy-sel", {}, runCopySelection},
        {"paste-sel", {{"caret", Number}}, runPasteSelection},
    };
}

}  // namespace melox
