// The parameters a command takes: what each is called, what kind of value it
// holds, what it means and what it is when left out. The command list, the
// command-line steps and their listings all read the same rows.
#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/interaction.h"
#include "core/text.h"

namespace melox {

/// A wrong command line or script, or a value a command cannot take; the
/// text says what (and lists the known names).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class ParamType { Number, Bool, String, Buttons };

struct ParamDef {
    std::string_view name;
    ParamType type;
    /// One line for `--steps` and the manual page: what the value is.
    std::string_view about;
    /// The command-line form of the default; nullptr: the step needs the
    /// parameter, unless it is `optional`.
    const char* fallback = nullptr;
    bool file = false;  ///< a text naming a file: never empty
    /// May be left out and has no default: the step goes without it.
    bool optional = false;
    /// Given, it is the answer to the file-name request the command makes (the
    /// command line types it into the dialog); left out, the person answers.
    bool answersFileName = false;
};

struct ParamValue {
    long long number = 0;
    bool flag = false;
    Text text;
    std::vector<Button> buttons;
};

/// The values of a step's parameters, one per parameter of its row, the
/// defaults filled in; none for a parameter left out that has no default.
using ParamValues = std::vector<std::optional<ParamValue>>;

/// The value of `param` among `values`; nullptr when it was left out.
/// Asking for a parameter the row does not have is a fault of the program.
const ParamValue* valueOf(const std::vector<ParamDef>& params, const ParamValues& values,
                          std::string_view param);

}  // namespace melox
