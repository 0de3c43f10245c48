#include "io/catalogue.h"

namespace melox {

// catalogue() itself is built from the register table in export_formats.cpp.

const CatalogueEntry* findFormat(TextView name) {
    for (const auto& e : catalogue())
        if (e.name == name) return &e;
    return nullptr;
}

std::vector<const CatalogueEntry*> formatsWithExtension(TextView ext) {
    const Text wanted = lowerAscii(ext);
    std::vector<const CatalogueEntry*> out;
    for (const auto& e : catalogue())
        if (e.extension == wanted) out.push_back(&e);
    return out;
}

}  // namespace melox
