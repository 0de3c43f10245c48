// Format tags, the line clipboard and the text box's selection as steps of
// `melox-cli apply`. A `select` step stands for the user's selection in the
// text box; the selection commands work on it.

#include "cli/steps.h"
#include "edit/format_tags.h"

namespace melox {

namespace {

void runSelect(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.s.doc.hasCurrent(), "no current line")) return;
    const long long start = st["start"].number;
    const long long length = st["length"].number;
    const auto size = static_cast<long long>(r.s.doc.read(Field::Szoveg).size());
    if (start < 1 || length < 0 || start - 1 + length > size)
        throw UsageError("select takes a start from 1 and a length inside the line's text");
    r.selection = TextSelection{static_cast<long>(start), static_cast<long>(length)};
}

// The menu offers the selection commands only over a selection.
bool selecting(ApplyRun& r, const Step& st) {
    return available(r, st, r.selection && r.selection->length > 0, "nothing selected");
}

template <Format F>
void runSelectionFormat(ApplyRun& r, const Step& st) {
    if (!selecting(r, st)) return;
    formatSelection(r.s, *r.selection, F);
    r.selection.reset();
    r.showLine();
}

void runCutSelection(ApplyRun& r, const Step& st) {
    if (!selecting(r, st)) return;
    cutSelection(r.s, *r.selection);
    r.selection.reset();
    r.showLine();
}

void runCopySelection(ApplyRun& r, const Step& st) {
    if (!selecting(r, st)) return;
    copySelection(r.s, *r.selection);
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
    std::vector<StepDef> rows;
    appendListed(rows, {"italic", "italic2", "bold", "underline", "remove-formats"});
    std::vector<StepDef> selection = {
        {"select",
         {{"start", Number, "the first character selected, from 1"},
          {"length", Number, "how many characters are selected"}},
         runSelect,
         "Selects LENGTH characters of the current text from START (1 is the first)."},
        {"sel-italic", {}, runSelectionFormat<Format::Italic>, "\"Dőlt\" over the selection."},
        {"sel-bold", {}, runSelectionFormat<Format::Bold>, "\"Vastagított\" over the selection."},
        {"sel-underline",
         {},
         runSelectionFormat<Format::Underline>,
         "\"Aláhúzott\" over the selection."},
    };
    for (StepDef& row : selection) rows.push_back(std::move(row));
    appendListed(rows, {"cut-line", "copy-line", "paste-line"});
    std::vector<StepDef> selectionClipboard = {
        {"cut-sel",
         {},
         runCutSelection,
         "Cuts the selection out of the current text into the line clipboard."},
        {"copy-sel",
         {},
         runCopySelection,
         "Copies the selection of the current text into the line clipboard."},
        {"paste-sel",
         {{"caret", Number, "how many characters of the text come before the paste"}},
         runPasteSelection,
         "Pastes the line clipboard into the current text after CARET characters."},
    };
    for (StepDef& row : selectionClipboard) rows.push_back(std::move(row));
    return rows;
}

}  // namespace melox
