/*
 * Finds a value by position: params[i] names values[i], so both lists must keep the same order and
 * length.
 */
#include "commands/params.h"

#include <stdexcept>

namespace melox {

const ParamValue* valueOf(const std::vector<ParamDef>& params, const ParamValues& values,
                          std::string_view param) {
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].name == param) return values[i] ? &*values[i] : nullptr;
    throw std::logic_error("no such parameter");
}

}  // namespace melox
