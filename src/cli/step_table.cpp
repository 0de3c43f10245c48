/*
 * Turns the steps a user gives, as command-line arguments or as a JSON script, into table rows
 * with typed values, and writes the same table out as usage text. Both ways in use find for the
 * row, a ValueReader for the values and withDefaults for the gaps, so they end in the same kind of
 * result. StepRules carries the differences in wording and strictness between the tables. Input
 * that breaks a rule is reported by throwing UsageError; parsing runs no step.
 */
#include "cli/step_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/encoding.h"

namespace melox {

// The return after the switch serves a value outside the enumerators. The switch has no default,
// so that compilers can warn when a new button is not handled.
std::string_view buttonName(Button b) {
    switch (b) {
        case Button::Ok:
            return "OK";
        case Button::Igen:
            return "Igen";
        case Button::Nem:
            return "Nem";
        case Button::Megsem:
            return "Mégsem";
    }
    return "OK";
}

// Searches through buttonName, so reading and writing share one spelling. The match is exact: "ok"
// is not "OK". A new button has to be added to this list too.
std::optional<Button> buttonByName(std::string_view name) {
    for (Button b : {Button::Ok, Button::Igen, Button::Nem, Button::Megsem})
        if (buttonName(b) == name) return b;
    return std::nullopt;
}

namespace {

// The boxes these numbers are typed into hold at most eight digits.
constexpr long long kLargestNumber = 99'999'999;

std::string joinNames(const std::vector<std::string_view>& names) {
    std::string all;
    for (std::string_view n : names) {
        if (!all.empty()) all += ", ";
        all += n;
    }
    return all;
}

// Gives "none" for a step without parameters, so that the error texts built from it still read as
// sentences.
std::string paramNames(const StepHead& step) {
    std::vector<std::string_view> names;
    for (const ParamDef& p : *step.params) names.push_back(p.name);
    return names.empty() ? std::string("none") : joinNames(names);
}

std::string quotedName(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

/// Reads one step's values in the words of its table.
class ValueReader {
  public:
    // Keeps references only, so the step and the rules must outlive the reader; both parse
    // functions use it as a local.
    ValueReader(const StepHead& step, const StepRules& rules) : step_(step), rules_(rules) {}

    // Never returns, which is what lets the callers use a value right after their check, such as
    // `*b` after `if (!b) badValue(p)`. The rules choose only whether the parameter or the step is
    // named first.
    [[noreturn]] void badValue(const ParamDef& p) const {
        std::string wants;
        switch (p.type) {
            case ParamType::Number:
                wants = rules_.boxNumbers
                            ? "a whole number from 0 to " + std::to_string(kLargestNumber)
                            : "a whole number";
                break;
            case ParamType::Bool:
                wants = "true or false";
                break;
            case ParamType::String:
                wants = p.file ? "a file name" : "a text in UTF-8";
                break;
            case ParamType::Buttons:
                wants = "button names: OK, Igen, Nem, Mégsem";
                break;
        }
        if (rules_.parameterFirst)
            throw UsageError(quotedName(p.name) + " of step " + quotedName(step_.name) + " takes " +
                             wants);
        throw UsageError("step " + quotedName(step_.name) + ": " + quotedName(p.name) + " takes " +
                         wants);
    }

    // With boxNumbers set, 0 and 99999999 are the outermost values taken; without it there is no
    // range check here.
    void checkNumber(const ParamDef& p, long long n) const {
        if (rules_.boxNumbers && (n < 0 || n > kLargestNumber)) badValue(p);
    }

    /// A text is taken only as UTF-8 that comes back as the same bytes: other
    /// bytes would come back as other characters, a file name that names
    /// another file, a text the user did not give.
    Text utf8Text(const ParamDef& p, std::string_view bytes) const {
        Text t = fromUtf8(bytes);
        // Only a file name is refused for being empty; an empty ordinary text is a valid value.
        if (toUtf8(t) != bytes || (p.file && bytes.empty())) badValue(p);
        return t;
    }

    ParamValue fromText(const ParamDef& p, std::string_view text) const {
        ParamValue v;
        switch (p.type) {
            case ParamType::Number: {
                const auto [end, ec] =
                    std::from_chars(text.data(), text.data() + text.size(), v.number);
                // from_chars stops at the first character that does not fit, so "12x" converts to
                // 12 with `end` at the x and is refused. An empty text and a number too large for
                // the field are reported through `ec`.
                if (ec != std::errc() || end != text.data() + text.size()) badValue(p);
                checkNumber(p, v.number);
                break;
            }
            case ParamType::Bool:
                if (text != "true" && text != "false") badValue(p);
                v.flag = text == "true";
                break;
            case ParamType::String:
                v.text = utf8Text(p, text);
                break;
            case ParamType::Buttons: {
                size_t from = 0;
                // The test is `<=` so that an empty last name is still looked at: "OK," is refused
                // rather than read as one button, and so is an empty text. For "OK,Igen" the names
                // start at 0 and 3; then `from` becomes 8, past the length of 7, and the loop
                // ends.
                while (from <= text.size()) {
                    const size_t comma = std::min(text.find(',', from), text.size());
                    const auto b = buttonByName(text.substr(from, comma - from));
                    if (!b) badValue(p);
                    v.buttons.push_back(*b);
                    from = comma + 1;
                }
                break;
            }
        }
        return v;
    }

    ParamValue fromJson(const ParamDef& p, const nlohmann::json& j) const {
        ParamValue v;
        switch (p.type) {
            case ParamType::Number:
                // The test goes by how the number is written: 3 is an integer to the JSON library,
                // but 3.0 is not and is refused.
                if (!j.is_number_integer()) badValue(p);
                v.number = j.get<long long>();
                checkNumber(p, v.number);
                break;
            case ParamType::Bool:
                if (!j.is_boolean()) badValue(p);
                v.flag = j.get<bool>();
                break;
            case ParamType::String:
                // Under this rule a script may write 25 where the parameter wants "25". The result
                // skips utf8Text, which guards only bytes that came from the user.
                if (rules_.numberAsText && j.is_number_integer()) {
                    v.text = number(j.get<long long>());
                    break;
                }
                if (!j.is_string()) badValue(p);
                v.text = utf8Text(p, j.get_ref<const std::string&>());
                break;
            case ParamType::Buttons: {
                // A lone string becomes a list of one, so "Igen" and ["Igen"] mean the same. An
                // empty array passes and gives no buttons.
                const nlohmann::json list = j.is_string() ? nlohmann::json::array({j}) : j;
                if (!list.is_array()) badValue(p);
                for (const auto& name : list) {
                    if (!name.is_string()) badValue(p);
                    const auto b = buttonByName(name.get_ref<const std::string&>());
                    if (!b) badValue(p);
                    v.buttons.push_back(*b);
                }
                break;
            }
        }
        return v;
    }

    /// `given` with the defaults filled in; refuses a missing required parameter.
    ParamValues withDefaults(ParamValues given) const {
        // `given` runs parallel to the parameter list, one slot for each parameter, so it must
        // have been created with that size.
        const std::vector<ParamDef>& params = *step_.params;
        for (size_t i = 0; i < params.size(); ++i) {
            const ParamDef& p = params[i];
            // An optional parameter that was left out stays unset, so the step can tell its
            // absence from any value. This is tested before the fallback, so an optional parameter
            // is never filled from one.
            if (given[i] || p.optional) continue;
            if (!p.fallback)
                throw UsageError("step " + quotedName(step_.name) + " needs " + quotedName(p.name));
            // The default goes through fromText like a typed value, so a fallback that breaks the
            // rules of its type throws just as user input would.
            given[i] = fromText(p, p.fallback);
        }
        return given;
    }

  private:
    const StepHead& step_;
    const StepRules& rules_;
};

}  // namespace

// Returns the index into heads_, which becomes the row of the parsed step. The names passed on the
// way are collected only for the error: if nothing matched, the list is complete by then.
size_t StepReader::find(std::string_view name) const {
    std::vector<std::string_view> names;
    for (size_t i = 0; i < heads_.size(); ++i) {
        if (heads_[i].name == name) return i;
        names.push_back(heads_[i].name);
    }
    throw UsageError(std::string(rules_.unknownStep) + " " + quotedName(name) + "; the steps are " +
                     joinNames(names));
}

StepReader::Parsed StepReader::parseArgument(std::string_view argument) const {
    // The first "=" separates name from value, so "text=a=b" gives the value "a=b". Without one,
    // `eq` is npos and substr takes the whole argument as the name.
    const size_t eq = argument.find('=');
    const size_t row = find(argument.substr(0, eq));
    const StepHead& step = heads_[row];
    const std::vector<ParamDef>& params = *step.params;
    const ValueReader reader(step, rules_);
    // This rule refuses a step with several parameters even when no value was given. Without the
    // rule such a step may still be named alone, provided that withDefaults can fill or leave out
    // all its parameters.
    if (rules_.severalOnlyInScript && params.size() > 1)
        throw UsageError("step " + quotedName(step.name) + " takes " + paramNames(step) +
                         "; give it in a --script file");
    ParamValues given(params.size());
    // "name=" counts as giving an empty value, which is different from "name", where the default
    // applies.
    if (eq != std::string_view::npos) {
        if (params.empty()) throw UsageError("step " + quotedName(step.name) + " takes no value");
        if (params.size() > 1)
            throw UsageError("step " + quotedName(step.name) +
                             " takes several values; give it in a --script");
        given[0] = reader.fromText(params[0], argument.substr(eq + 1));
    }
    return {row, reader.withDefaults(std::move(given))};
}

// Reads the whole script before returning, so a mistake in the last step throws and the caller
// gets no list at all.
std::vector<StepReader::Parsed> StepReader::parseScript(const nlohmann::json& script) const {
    if (!script.is_array()) throw UsageError("the script must be a JSON array of steps");
    std::vector<Parsed> steps;
    for (const auto& item : script) {
        // contains comes before the lookup because operator[] on a constant JSON object must not
        // be given a key that is absent.
        if (!item.is_object() || !item.contains("do") || !item["do"].is_string())
            throw UsageError("every step of the script is an object with \"do\": NAME");
        const size_t row = find(item["do"].get_ref<const std::string&>());
        const StepHead& step = heads_[row];
        const std::vector<ParamDef>& params = *step.params;
        const ValueReader reader(step, rules_);
        ParamValues given(params.size());
        for (const auto& entry : item.items()) {
            // Named copies, not a structured binding: clang before 16 cannot
            // capture a binding in the lambda below.
            const std::string& key = entry.key();
            if (key == "do") continue;
            const auto p = std::find_if(params.begin(), params.end(),
                                        [&](const ParamDef& ps) { return ps.name == key; });
            if (p == params.end())
                throw UsageError("step " + quotedName(step.name) + " has no parameter " +
                                 quotedName(key) +
                                 (rules_.listParameters ? "; its parameters are " + paramNames(step)
                                                        : std::string()));
            // The position within the parameter list is also the slot in `given`, so the order of
            // the keys in the script makes no difference.
            given[static_cast<size_t>(p - params.begin())] = reader.fromJson(*p, entry.value());
        }
        steps.push_back({row, reader.withDefaults(std::move(given))});
    }
    return steps;
}

// --- listing ------------------------------------------------------------------------

std::string_view typeName(ParamType type) {
    switch (type) {
        case ParamType::Number:
            return "number";
        case ParamType::Bool:
            return "bool";
        case ParamType::String:
            return "text";
        case ParamType::Buttons:
            return "buttons";
    }
    return "text";
}

// A name with a space is put in single quotes so that a shell passes it on as one argument.
std::string typedName(std::string_view name) {
    return name.find(' ') == std::string_view::npos ? std::string(name)
                                                    : "'" + std::string(name) + "'";
}

// A required number parameter p is shown as p:number, one with the default 25 as [p:number=25],
// and an optional one without a default as [p:number].
std::string paramUsage(const ParamDef& p) {
    std::string s = std::string(p.name) + ':' + std::string(typeName(p.type));
    if (!p.fallback && !p.optional) return s;
    // `*p.fallback` looks at the first character: a default that is an empty string is shown as ""
    // so that it can be told from having no default.
    if (p.fallback) s += '=' + (*p.fallback ? std::string(p.fallback) : std::string("\"\""));
    return '[' + s + ']';
}

std::string stepUsage(const StepHead& step) {
    std::string line = typedName(step.name);
    for (const ParamDef& p : *step.params) line += ' ' + paramUsage(p);
    return line;
}

// --- where the steps come from ------------------------------------------------------

void requireFileName(const std::string& path, std::string_view what) {
    if (path.empty()) throw UsageError(std::string(what) + " needs a file name, not an empty one");
}

// Returns the parsed JSON without checking its shape, which is left to parseScript. A file that
// cannot be read and a text that is not JSON both end in UsageError.
nlohmann::json readScriptJson(const std::filesystem::path& file) {
    requireFileName(file.string(), "--script");
    std::string text;
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        const std::string cannot = "cannot read the script " + file.string();
        // Opened without waiting, and asked what it is through the open
        // descriptor: a pipe with no writer must not stop the run for ever.
        const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) throw UsageError(cannot);
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            throw UsageError(cannot + ": not a regular file");
        }
        // Non-blocking mode was wanted only for the open; the reads below should wait for data as
        // usual.
        if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        char buf[65536];
        bool failed = false;
        for (;;) {
            // One read may return less than the buffer holds, so only 0 means the end of the file.
            // A read interrupted by a signal is simply tried again.
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                text.append(buf, static_cast<size_t>(n));
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                failed = true;
                break;
            }
        }
        ::close(fd);
        // Thrown only after the close, so a failed read does not leave the descriptor open.
        if (failed) throw UsageError(cannot);
    }
    try {
        // An empty script is not valid JSON either, so it is reported here and not treated as a
        // list without steps.
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw UsageError("the script " + file.string() + " is not JSON: " + e.what());
    }
}

}  // namespace melox
