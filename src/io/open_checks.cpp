/*
 * Decides without a window which extensions the open dialog offers and where a chosen path ends
 * up. An accepted path is either left for the editor to read or written into one of the four boxes
 * of the caller's TranslationPaths.
 */
#include "io/open_checks.h"

#include "io/filename_dialog.h"

namespace melox {

TextView openDialogFilter(bool secondOpen, DocumentMode documentMode) {
    if (!secondOpen) return u"Feliratok (*.srt,*.sub)|*.srt;*.sub";
    return documentMode == DocumentMode::Time ? kSrtFilter : kSubFilter;
}

OpenChoice chooseFile(OpenTarget target, const std::filesystem::path& chosen,
                      TranslationPaths& paths) {
    // Each side of a translation is checked against the box of the other
    // side only; the messages are the program's own, "a"/"az" as they are.
    auto fill = [&](std::filesystem::path& box, const std::filesystem::path& other,
                    TextView refusal) -> OpenChoice {
        // Tested before the assignment, so a refusal leaves the target's box with the path it had.
        if (chosen == other) return {false, false, refusal};
        box = chosen;
        return {true, false, {}};
    };
    switch (target) {
        case OpenTarget::Felirat:
            // No box is written and nothing is compared; toEditor passes the reading on to the
            // caller.
            return {true, true, {}};
        case OpenTarget::Eredeti:
            return fill(paths.eredeti, paths.forditott,
                        u"Ezt a feliratot már betöltötte a \"Fordított felirat\"-hoz!");
        case OpenTarget::Forditott:
            return fill(paths.forditott, paths.eredeti,
                        u"Ezt a feliratot már betöltötte a \"Eredeti felirat\"-hoz!");
        case OpenTarget::Forditas1:
            return fill(paths.forditas1, paths.forditas2,
                        u"Ezt a feliratot már betöltötte a \"Fordított felirat\"-hoz!");
        case OpenTarget::Forditas2:
            return fill(paths.forditas2, paths.forditas1,
                        u"Ezt a feliratot már betöltötte az \"Eredeti felirat\"-hoz!");
    }
    // Reached only by a value outside the enumerators: neither accepted nor given a refusal line.
    return {};
}

}  // namespace melox
