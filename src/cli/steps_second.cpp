// The second subtitle's commands as steps of `melox-cli apply`: reading,
// the empty second subtitle, saving, and the row commands of its column.

#include "cli/steps.h"

namespace melox {

std::vector<StepDef> secondSteps() {
    // The save always asks for the name: the step types it into the dialog.
    std::vector<StepDef> rows;
    appendListed(rows, {"second", "second-empty", "second-save", "second-row-delete",
                        "second-row-insert", "second-row-join", "second-row-join-dialogue",
                        "second-row-italic", "row-cut-insert", "drop"});
    return rows;
}

}  // namespace melox
