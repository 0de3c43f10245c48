// The format register: the 56 formats offered by "Mentés másként", each with
// its name, extension, filter and how it is written, in the order of the
// chooser list. The one table of them is in export_formats.cpp, beside the
// layouts it names.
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

/// How the export engine writes a format: a layout table or a function of its
/// own (export_formats.cpp). None for "SubRip" and the formats not written.
struct ExportWriter;

struct CatalogueEntry {
    int number = 0;  ///< 1-based place in the chooser list
    Text name;       ///< exactly as listed
    Text extension;  ///< with the dot, lower case: ".txt"
    bool written = false;
    LayoutFamily layout = LayoutFamily::NotWritten;
    Text filter;  ///< name + " (*" + ext + ")|*" + ext
    const ExportWriter* writer = nullptr;
    /// Its fixed bytes are Windows-1250; in UTF-8 they would be other bytes,
    /// so it is written in that code page or not at all.
    bool windows1250Only = false;
};

/// All 56 formats in list order.
const std::vector<CatalogueEntry>& catalogue();

/// The format with exactly this name, or null.
const CatalogueEntry* findFormat(TextView name);

/// Formats whose extension is `ext` (with the dot, compared in lower case), in list order.
std::vector<const CatalogueEntry*> formatsWithExtension(TextView ext);

}  // namespace melox
