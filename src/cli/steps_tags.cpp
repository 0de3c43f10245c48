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
    const auto size = static_cast<long long>(r.s.doc.read(Field::Words).size());
    if (start < 1 || length < 0 || start - 1 + length > size)
        throw UsageError("select takes a start from 1 and a length inside the line's text");
    r.panel.selection = TextSelection{static_cast<long>(start), static_cast<long>(length)};
}

}  // namespace

std::vector<StepDef> tagSteps() {
    using enum ParamType;
    std::vector<StepDef> rows;
    appendListed(rows, {"italic", "italic2", "bold", "underline", "remove-formats"});
    rows.push_back({"select",
                    {{"start", Number, "the first character selected, from 1"},
                     {"length", Number, "how many characters are selected"}},
                    runSelect,
                    "Selects LENGTH characters of the current text from START (1 is the first)."});
    appendListed(rows, {"sel-italic", "sel-bold", "sel-underline", "cut-line", "copy-line",
                        "paste-line", "cut-sel", "copy-sel", "paste-sel", "cut-sel-new-line"});
    return rows;
}

}  // namespace melox
