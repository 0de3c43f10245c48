/*
 * Prints what the tool says about itself, as terminal text and as a roff page, out of static
 * tables and the step heads of the apply and workspace commands. The tables are plain data; the
 * print functions walk them in table order, so the order of entries is the order of the output.
 * Terminal text passes through wrapped, which breaks lines by displayed width, while the manual
 * page passes the same strings through roff, which escapes them. Apart from the tables, which are
 * built on first use, no state is kept between calls.
 */
#include "cli/help.h"

#include <cctype>
#include <cstdio>
#include <sstream>

#include "cli/steps.h"
#include "cli/workspace.h"

namespace melox {

namespace {

// Both members are views of string literals, so an entry owns no text; a view of a temporary
// string stored here would dangle.
struct OptionHelp {
    std::string_view form;
    std::string_view text;
};

// One command as both the help and the manual page show it. The first usage line follows the
// program name, and later ones are printed as its continuation, so they must not repeat the
// command name.
struct CommandHelp {
    std::string_view name;
    std::vector<std::string_view> usage;  ///< the usage lines after "melox-cli "
    std::string_view summary;
    std::vector<OptionHelp> options;
    bool steps = false;  ///< the command runs steps: `--steps` lists them
};

// Built once, on the first call, and then shared, so references and pointers into the table stay
// valid for the rest of the run. Adding an entry here puts it into the tool help, the usage text
// and the manual page, but main still has to dispatch the command.
const std::vector<CommandHelp>& commands() {
    static const std::vector<CommandHelp> table = {
        {"dump",
         {"dump FILE [--letter-limit N] [--remove-leading-breaks]"},
         "Reads a subtitle as the editor does and prints the result as JSON: the kind, the "
         "document mode, the encoding, every line with its flags, the flag counters, the "
         "read-error list and every message shown while reading.",
         {{"--letter-limit N",
           "The letter limit a long row is flagged past, from 10 to 99 "
           "(37 when not given)."},
          {"--remove-leading-breaks",
           "Removes the row breaks at the start of a text while "
           "reading."}}},
        {"formats",
         {"formats"},
         "Lists the export formats: number, name, extension and whether Melox writes it.",
         {}},
        {"convert",
         {"convert IN -o OUT [--format NAME] [--fps RATE]"},
         "Converts a subtitle to SubRip, MicroDVD or any export format Melox writes.",
         {{"-o OUT", "The file written."},
          {"--format NAME",
           "The export format by its name as `melox-cli formats` lists it; "
           "without it the document's own kind."},
          {"--fps RATE",
           "The frame rate of the frame and time conversions, such as 25 or "
           "23,976 (25 when not given)."}}},
        {"apply",
         {"apply IN [-o OUT] [--json] [--letter-limit N] [--fps RATE]",
          "[--answer BUTTON]... [--script FILE | STEP...]"},
         "Opens IN as the editor does and runs the editor's commands on it, through the same "
         "code as the editor's buttons. A step is NAME or NAME=VALUE, such as goto=3, "
         "'text=Első|sor' or delete=false; a --script FILE is a JSON array of {\"do\": NAME, "
         "PARAMETER: VALUE, ...}. Without steps the loaded file is printed as JSON. A run that "
         "stops (a failed save, a question with no answer left) still prints its JSON with "
         "--json: the state after the last step that ran, with the messages.",
         {{"-o OUT",
           "After the steps, saves the document under OUT in its own kind and "
           "encoding, as \"Felirat mentése más néven\" does."},
          {"--json",
           "Prints the state after the steps: the lines as `dump` prints them, the "
           "current line, the notices, every message with its answer, the files "
           "written, the frame rate and the number of undo steps."},
          {"--letter-limit N", "The letter limit, from 10 to 99 (37 when not given)."},
          {"--fps RATE", "The frame rate in the frame-rate box, such as 25 or 23,976."},
          {"--answer BUTTON",
           "Answers the next question of the message box: OK, Igen, Nem or "
           "Mégsem. Given again, answers the questions after it in order."},
          {"--script FILE",
           "Reads the steps from FILE instead of the command line; - reads them from standard "
           "input."},
          {"--steps", "Lists every step with its parameters."}},
         true},
        {"workspace",
         {"workspace SOURCE (TRANSLATION | --empty) [--json] [--answer BUTTON]...",
          "[--script FILE | STEP...]"},
         "Opens a translation project as \"Feliratok bekérése\" does (a source with its "
         "translation, or with an empty translation made from the source's times) and runs the "
         "translation workspace's commands on it. Steps are given as for apply. Without steps "
         "the loaded project is printed as JSON; a run that stops still prints its JSON with "
         "--json.",
         {{"--empty", "An empty translation made from the source's times instead of a file."},
          {"--json",
           "Prints both sides (mode, path, current line, lines, read errors) with the "
           "messages, notices and files written."},
          {"--answer BUTTON", "Answers the next question of the message box, as for apply."},
          {"--script FILE",
           "Reads the steps from FILE instead of the command line; - reads them from standard "
           "input."},
          {"--steps", "Lists every step with its parameters."}},
         true},
    };
    return table;
}

const std::vector<OptionHelp>& toolOptions() {
    static const std::vector<OptionHelp> options = {
        {"--help", "Prints this help; `melox-cli COMMAND --help` prints a command's."},
        {"--version", "Prints the version."},
        {"--man", "Prints the manual page in roff."},
    };
    return options;
}

constexpr std::string_view kSummary =
    "reads, checks, converts and edits subtitle files without a window";

constexpr std::string_view kStepsIntro =
    "A step with at most one parameter may be given on the command line as NAME or "
    "NAME=VALUE; every step may be given in a --script file as {\"do\": NAME, PARAMETER: "
    "VALUE, ...}. A parameter in brackets may be left out and has the default after \"=\". "
    "Under each step's summary, what each of its parameters is.";

// The numbers are written out by hand, so a status changed in ExitStatus has to be changed here as
// well.
const std::vector<std::pair<int, std::string_view>>& exitStatuses() {
    static const std::vector<std::pair<int, std::string_view>> table = {
        {0, "done"},
        {1,
         "nothing written: no subtitle kind was found in the file, or the writing failed; "
         "apply: a step could not do its work (a file it reads gave nothing); workspace: a "
         "step could not be carried out"},
        {2, "the file cannot be opened or read"},
        {3, "the format is not written by Melox yet"},
        {4,
         "the reading stopped before the end of the file; the reports are on standard error "
         "and the output holds only the part read before the stop; also when a file a step "
         "reads stops half-way (a CD join then writes nothing)"},
        {5, "apply, workspace: a question of the message box had no answer left"},
        {64,
         "wrong usage, an unknown step or parameter, an empty file name, a script that is not "
         "a regular file or -, a text that is not UTF-8"},
    };
    return table;
}

// The match is exact, and an unknown or empty name gives null, which callers use to tell a real
// command from a mistyped one. The pointer leads into the static table and needs no freeing.
const CommandHelp* findCommand(std::string_view name) {
    for (const CommandHelp& c : commands())
        if (c.name == name) return &c;
    return nullptr;
}

// Counts the bytes that begin a UTF-8 character by passing over continuation bytes, which have the
// form 10xxxxxx. "Első" is five bytes but counts as 4; with byte lengths, lines holding accented
// letters would break too early.
size_t displayWidth(std::string_view s) {
    size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

/// `text` wrapped at 79 columns, each line indented by `indent`.
void wrapped(std::ostream& out, std::string_view text, size_t indent) {
    constexpr size_t kWidth = 79;
    size_t column = 0;
    size_t from = 0;
    while (from < text.size()) {
        size_t to = text.find(' ', from);
        if (to == std::string_view::npos) to = text.size();
        const std::string_view word = text.substr(from, to - from);
        // The extra 1 is the space before the word. At column 70 a word of 8 still fits, since 70
        // + 1 + 8 = 79, and one of 9 starts a new line. A word too long for any line is never
        // split: it gets a line of its own and runs past the margin.
        if (column > 0 && column + 1 + displayWidth(word) > kWidth) {
            out << '\n';
            column = 0;
        }
        // Column 0 means that nothing stands on the line yet, so the indent is written here and
        // not after the line break. An empty text therefore gives a bare newline without indent.
        if (column == 0) {
            out << std::string(indent, ' ');
            column = indent;
        } else {
            out << ' ';
            ++column;
        }
        out << word;
        column += displayWidth(word);
        // Steps over the space; after the last word this lands past the end of the text and ends
        // the loop.
        from = to + 1;
    }
    out << '\n';
}

// Any name other than "workspace" gets the steps of apply, so callers have to make sure first that
// the command runs steps at all.
const std::vector<StepHead>& stepsOf(std::string_view command) {
    return command == "workspace" ? workspaceSteps() : stepTable().heads();
}

// `first` puts "usage: " before the very first line; the lines after it get seven spaces of the
// same width. Continuation lines of one command get ten more spaces in place of "melox-cli ", so
// their text lines up under the first.
void printUsageLines(const CommandHelp& c, std::ostream& out, bool first) {
    bool continued = false;
    for (std::string_view line : c.usage) {
        out << (first ? "usage: " : "       ") << (continued ? "          " : "melox-cli ") << line
            << '\n';
        first = false;
        continued = true;
    }
}

void printExitStatuses(std::ostream& out) {
    out << "exit status:\n";
    for (const auto& [status, text] : exitStatuses()) {
        // The status is padded to six columns, so 0 and 64 both leave their text starting at the
        // same place.
        std::string head = "  " + std::to_string(status);
        head.resize(6, ' ');
        out << head;
        std::ostringstream body;
        wrapped(body, text, 6);
        // The body was wrapped with an indent of six, and those first six spaces are cut off
        // because `head` already fills them; later lines keep theirs. A status text must not be
        // empty: wrapped would then return a single newline, and substr(6) would throw.
        out << body.str().substr(6);
    }
}

// --- roff --------------------------------------------------------------------------

/// Text for a roff line: backslashes and dashes escaped, every letter past
/// ASCII named by its code point (so that no reader of the page has to guess
/// the encoding), a line that would start a request kept as text.
std::string roff(std::string_view text) {
    std::string s;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            s += "\\e";
        } else if (c == '-') {
            s += "\\-";
        } else if (c < 0x80) {
            s += static_cast<char>(c);
        } else {
            // The texts are UTF-8 of the program's own making.
            const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            // Keeps the payload bits of the lead byte: five, four or three of them when one, two
            // or three bytes follow. For "ő", bytes C5 91, this gives 0x05; the loop shifts it by
            // six and adds 0x11, making 0x151, which is written as \[u0151].
            char32_t code = c & (0x3F >> more);
            // The loop moves `i` itself, so the outer loop goes on after the whole character. The
            // bound stops a sequence cut off at the end from reading past the text.
            for (int k = 0; k < more && i + 1 < text.size(); ++k)
                code = (code << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\[u%04X]", static_cast<unsigned>(code));
            s += buf;
        }
    }
    // A dot or an apostrophe at the start of a line marks a roff request; \& has no width and
    // takes that place. Only the start of the text is looked at, so a text passed here should be a
    // single line.
    if (!s.empty() && (s[0] == '.' || s[0] == '\'')) s.insert(0, "\\&");
    return s;
}

// Escapes the text before wrapping it in the font changes; escaping the result instead would turn
// \fB and \fR into visible text.
std::string bold(std::string_view text) {
    return "\\fB" + roff(text) + "\\fR";
}

// After .TP the next line is the tag and the one below it the indented body, so usage and summary
// must each stay on one line. Parameters follow within the same body, each after a .br that keeps
// it from being filled into the line before.
void manSteps(std::ostream& out, std::string_view command) {
    for (const StepHead& step : stepsOf(command)) {
        out << ".TP\n" << bold(stepUsage(step)) << '\n' << roff(step.summary) << '\n';
        for (const ParamDef& p : *step.params)
            out << ".br\n\\fI" << roff(p.name) << "\\fR: " << roff(p.about) << '\n';
    }
}

}  // namespace

std::string_view toolVersion() {
    return MELOX_VERSION;
}

// Only the first command is printed with "usage: ". The line for the general options is written by
// hand because those options belong to no command in the table.
void printToolHelp(std::ostream& out) {
    out << "melox-cli " << toolVersion() << ": " << kSummary << "\n\n";
    bool first = true;
    for (const CommandHelp& c : commands()) {
        printUsageLines(c, out, first);
        first = false;
    }
    out << "       melox-cli (--help | --version | --man)\n\ncommands:\n";
    for (const CommandHelp& c : commands()) {
        out << "  " << c.name << '\n';
        wrapped(out, c.summary, 6);
    }
    out << "\noptions:\n";
    for (const OptionHelp& o : toolOptions()) {
        out << "  " << o.form << '\n';
        wrapped(out, o.text, 6);
    }
    out << '\n';
    printExitStatuses(out);
}

// Returns false before anything is written, so main can go on and report the unknown command
// itself.
bool printCommandHelp(std::string_view command, std::ostream& out) {
    const CommandHelp* c = findCommand(command);
    if (!c) return false;
    printUsageLines(*c, out, true);
    out << '\n';
    wrapped(out, c->summary, 0);
    out << "\noptions:\n";
    for (const OptionHelp& o : c->options) {
        out << "  " << o.form << '\n';
        wrapped(out, o.text, 6);
    }
    out << "  --help\n      Prints this help.\n";
    if (c->steps) {
        out << "\nsteps (`melox-cli " << c->name << " --steps` says what each does):\n";
        // All names are gathered into one string first, because wrapped can only fill lines within
        // a single text.
        std::string names;
        for (const StepHead& step : stepsOf(command))
            names += (names.empty() ? "" : " ") + typedName(step.name);
        wrapped(out, names, 2);
    }
    out << '\n';
    printExitStatuses(out);
    return true;
}

// With a known command only its own usage is shown; any other name, the empty one included, falls
// through to the usage of every command.
void printUsage(std::string_view command, std::ostream& err) {
    if (const CommandHelp* c = findCommand(command)) {
        printUsageLines(*c, err, true);
        err << "see `melox-cli " << c->name << " --help`\n";
        return;
    }
    bool first = true;
    for (const CommandHelp& c : commands()) {
        printUsageLines(c, err, first);
        first = false;
    }
    err << "see `melox-cli --help`\n";
}

void printSteps(std::string_view command, std::ostream& out) {
    out << "steps of melox-cli " << command << ":\n";
    wrapped(out, kStepsIntro, 0);
    out << '\n';
    // Indents show the nesting: usage at two columns, the summary at six, and the parameters at
    // eight.
    for (const StepHead& step : stepsOf(command)) {
        out << "  " << stepUsage(step) << '\n';
        wrapped(out, step.summary, 6);
        for (const ParamDef& p : *step.params)
            wrapped(out, std::string(p.name) + ": " + std::string(p.about), 8);
    }
}

void printManPage(std::ostream& out) {
    // The empty third argument of .TH is the date field, left blank. The synopsis stands between
    // .nf and .fi, which turn filling off and on again, so that its usage lines keep their own
    // breaks.
    out << ".TH MELOX\\-CLI 1 \"\" \"melox-cli " << roff(toolVersion()) << "\" \"User Commands\"\n"
        << ".SH NAME\nmelox\\-cli \\- " << roff(kSummary) << '\n'
        << ".SH SYNOPSIS\n.nf\n";
    for (const CommandHelp& c : commands()) {
        bool continued = false;
        for (std::string_view line : c.usage) {
            out << (continued ? std::string("          ") : bold("melox-cli") + ' ') << roff(line)
                << '\n';
            continued = true;
        }
    }
    out << bold("melox-cli") << ' ' << roff("(--help | --version | --man)") << '\n'
        << ".fi\n.SH DESCRIPTION\n"
        << roff(
               "melox-cli runs Melox's reading, writing and editing commands on subtitle files "
               "without a window, through the same code as the editor. Messages and the read "
               "reports go to standard error; JSON goes to standard output.")
        << '\n';
    out << ".SH OPTIONS\n";
    for (const OptionHelp& o : toolOptions())
        out << ".TP\n" << bold(o.form) << '\n' << roff(o.text) << '\n';
    out << ".SH COMMANDS\n";
    for (const CommandHelp& c : commands()) {
        out << ".SS " << roff(c.name) << '\n' << roff(c.summary) << '\n';
        for (const OptionHelp& o : c.options)
            out << ".TP\n" << bold(o.form) << '\n' << roff(o.text) << '\n';
    }
    // A second pass over the commands, so that the step sections follow the whole COMMANDS section
    // instead of splitting it.
    for (const CommandHelp& c : commands()) {
        if (!c.steps) continue;
        std::string title(c.name);
        // toupper is undefined for a negative value, which a plain char may hold, hence the cast.
        // The command apply gives the heading APPLY STEPS, quoted below so that .SH takes it as
        // one argument.
        for (char& ch : title) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        out << ".SH \"" << title << " STEPS\"\n" << roff(kStepsIntro) << '\n';
        manSteps(out, c.name);
    }
    out << ".SH \"EXIT STATUS\"\n";
    for (const auto& [status, text] : exitStatuses())
        out << ".TP\n" << bold(std::to_string(status)) << '\n' << roff(text) << '\n';
}

}  // namespace melox
