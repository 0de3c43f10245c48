// The steps of `melox-cli apply` and `melox-cli workspace`: a table of named
// steps with typed parameters, given as NAME or NAME=VALUE on the command line
// or as {"do": NAME, PARAMETER: VALUE, ...} in a JSON script, and listed by
// `--steps`, `--help` and the manual page. Each command brings its rows and
// what a step runs on; naming, checking, defaults and listing are shared here,
// so a step of either command is given and refused the same way.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/params.h"
#include "core/interaction.h"
#include "core/text.h"

namespace melox {

/// The captions of the message box's buttons: "OK", "Igen", "Nem", "Mégsem".
std::string_view buttonName(Button b);
std::optional<Button> buttonByName(std::string_view name);

/// Where `apply` and `workspace` have always worded a refusal or taken a value
/// differently. Scripts and the people who write them rely on each command's
/// own, so each table keeps its own.
struct StepRules {
    /// The words before the quoted name of a step the table does not have.
    std::string_view unknownStep;
    /// A refused value reads `"P" of step "S" takes ...`; otherwise
    /// `step "S": "P" takes ...`.
    bool parameterFirst = false;
    /// An unknown parameter of a script is refused with the step's parameters.
    bool listParameters = false;
    /// A number goes into a box of eight digits: from 0 to 99999999.
    /// Otherwise any whole number, which the step judges.
    bool boxNumbers = false;
    /// A text of a script may be given as the number a box shows ("to": 12).
    bool numberAsText = false;
    /// A step of two or more parameters is given only in a script, even
    /// without a value. Otherwise one may be named alone on the command line.
    bool severalOnlyInScript = false;
};

/// A step as parsing and the listings see it: all of its row but what it runs.
struct StepHead {
    std::string_view name;
    const std::vector<ParamDef>* params = nullptr;
    std::string_view summary;
};

/// The table-independent part: finds steps by name and reads their values.
/// Every mistake is a UsageError in the words of the table's rules.
class StepReader {
  public:
    struct Parsed {
        size_t row = 0;  ///< index of the step in the table
        ParamValues values;
    };

    StepReader(std::vector<StepHead> heads, const StepRules& rules)
        : heads_(std::move(heads)), rules_(rules) {}

    [[nodiscard]] const std::vector<StepHead>& heads() const { return heads_; }
    [[nodiscard]] const StepRules& rules() const { return rules_; }
    /// The row of step `name`; refuses an unknown name, listing the known ones.
    [[nodiscard]] size_t find(std::string_view name) const;
    /// "NAME" or "NAME=VALUE" from the command line.
    [[nodiscard]] Parsed parseArgument(std::string_view argument) const;
    /// The steps of a script: a JSON array of objects {"do": NAME, ...parameters}.
    [[nodiscard]] std::vector<Parsed> parseScript(const nlohmann::json& script) const;

  private:
    std::vector<StepHead> heads_;
    StepRules rules_;
};

template <class Run>
struct BasicStep;

/// One row of a step table: `run` does the step's work on the command's `Run`.
template <class Run>
struct BasicStepDef {
    std::string_view name;
    std::vector<ParamDef> params;
    void (*run)(Run&, const BasicStep<Run>&);
    /// One line for `--steps` and the manual page: the control the step
    /// stands for and what it does.
    std::string_view summary;
};

/// A step as parsed, ready to run.
template <class Run>
struct BasicStep {
    const BasicStepDef<Run>* def = nullptr;
    ParamValues values;

    /// The value of a parameter the step always has (required or with a default).
    [[nodiscard]] const ParamValue& operator[](std::string_view param) const {
        if (const ParamValue* v = valueOf(def->params, values, param)) return *v;
        throw std::logic_error("the parameter was left out");
    }
    /// Whether an `optional` parameter was given.
    [[nodiscard]] bool has(std::string_view param) const {
        return valueOf(def->params, values, param) != nullptr;
    }
};

/// A command's steps in the order the listings show them.
template <class Run>
class StepTable {
  public:
    using Def = BasicStepDef<Run>;
    using Step = BasicStep<Run>;

    StepTable(std::vector<Def> rows, const StepRules& rules)
        : rows_(std::move(rows)), reader_(headsOf(rows_), rules) {}
    // The reader points into the rows.
    StepTable(const StepTable&) = delete;
    StepTable& operator=(const StepTable&) = delete;

    [[nodiscard]] auto begin() const { return rows_.begin(); }
    [[nodiscard]] auto end() const { return rows_.end(); }
    [[nodiscard]] size_t size() const { return rows_.size(); }
    [[nodiscard]] const std::vector<StepHead>& heads() const { return reader_.heads(); }

    [[nodiscard]] const Def& find(std::string_view name) const { return rows_[reader_.find(name)]; }
    [[nodiscard]] Step parseArgument(std::string_view argument) const {
        return made(reader_.parseArgument(argument));
    }
    [[nodiscard]] std::vector<Step> parseScript(const nlohmann::json& script) const {
        std::vector<Step> steps;
        for (StepReader::Parsed& p : reader_.parseScript(script))
            steps.push_back(made(std::move(p)));
        return steps;
    }

  private:
    static std::vector<StepHead> headsOf(const std::vector<Def>& rows) {
        std::vector<StepHead> heads;
        heads.reserve(rows.size());
        for (const Def& d : rows) heads.push_back({d.name, &d.params, d.summary});
        return heads;
    }
    Step made(StepReader::Parsed p) const { return {&rows_[p.row], std::move(p.values)}; }

    std::vector<Def> rows_;
    StepReader reader_;
};

// --- listing ----------------------------------------------------------------------

/// "number", "bool", "text" or "buttons".
std::string_view typeName(ParamType type);
/// A step's name as it is typed on a command line: quoted when it holds a space.
std::string typedName(std::string_view name);
/// A parameter as the listings show it: `name:type`, in brackets when it may
/// be left out, with its default after "=".
std::string paramUsage(const ParamDef& p);
/// The step's line of `--steps`: its typed name and its parameters.
std::string stepUsage(const StepHead& step);

// --- where the steps come from ----------------------------------------------------

/// The JSON of a `--script` file, or of standard input for "-". Only a
/// regular file is read: a pipe without a writer would hang the run and a
/// folder has nothing to give. Anything else is a UsageError.
nlohmann::json readScriptJson(const std::filesystem::path& file);
/// A path given as an argument: an empty one names no file.
void requireFileName(const std::string& path, std::string_view what);

}  // namespace melox
