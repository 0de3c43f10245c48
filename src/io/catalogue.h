// The export formats offered by "Mentés másként": names, extensions, filters
// and whether Melox writes them. The order is the order of the chooser list.
#pragma once

#include <vector>

#include "core/text.h"

namespace melox {

/// How a format is laid out, which also says who writes it.
enum class LayoutFamily {
    Line,        ///< one line (or a start and an end line) per subtitle
    Block,       ///< several lines per subtitle, or a fixed byte layout
    SaveDriver,  ///< "SubRip": the normal save writes it
    NotWritten,  ///< answered with "Ez az opció még nincs leprogramozva!"
};

struct CatalogueEntry {
    int number = 0;  ///< 1-based place in the chooser list
    Text name;       ///< exactly as listed
    Text extension;  ///< with the dot, lower case: ".txt"
    bool written = false;
    LayoutFamily layout = LayoutFamily::NotWritten;
    Text filter;  ///< name + " (*" + ext + ")|*" + ext
};

/// All 56 formats in list order.
const std::vector<CatalogueEntry>& catalogue();

/// The format with exactly this name, or null.
const CatalogueEntry* findFormat(TextView name);

/// Formats whose extension is `ext` (with the dot, compared in lower case), in list order.
std::vector<const CatalogueEntry*> formatsWithExtension(TextView ext);

}  // namespace melox
