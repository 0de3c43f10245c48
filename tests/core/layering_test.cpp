// The layers hold only as long as nobody includes across them, and a compiler
// never complains about an include that happens to build. This test reads
// every source file's includes and names each one that crosses a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>
#include "support/paths.h"

namespace {

namespace fs = std::filesystem;

/// What a folder under src/ may not include. A forbidden prefix is a folder
/// of src/ ("ui/") or "<Qt>", which stands for every Qt header.
struct Rule {
    std::string_view folder;
    std::vector<std::string_view> forbidden;
};

constexpr std::string_view kQt = "<Qt>";

// The core sits under everything; src/edit sees only the core, src/io the
// core and src/edit, and the command folders sit beside src/io and see all
// three; the command list (src/commands) sits above them all and only the
// windows and the command-line tool see it; no layer below the windows knows
// Qt, the windows or the command-line tool. Folders that do not exist yet are skipped, so a new
// command folder is held to its rule from its first file.
const std::vector<Rule> kRules = {
    {"core",
     {kQt, "ui/", "cli/", "commands/", "io/", "edit/", "timing/", "cleanup/", "translate/"}},
    {"io", {kQt, "ui/", "cli/", "commands/"}},
    {"edit", {kQt, "ui/", "cli/", "commands/", "io/", "timing/", "cleanup/", "translate/"}},
    {"timing", {kQt, "ui/", "cli/", "commands/"}},
    {"cleanup", {kQt, "ui/", "cli/", "commands/"}},
    {"translate", {kQt, "ui/", "cli/", "commands/"}},
    {"commands", {kQt, "ui/", "cli/"}},
};

/// An include a file may keep although its folder's rule forbids it.
struct Exception {
    std::string_view file;  ///< relative to src/
    std::string_view include;
    std::string_view why;
};

const std::vector<Exception> kExceptions = {};

struct Violation {
    std::string file;  ///< relative to the scanned src/, with '/'
    int line = 0;
    std::string include;  ///< as written, with its quotes or brackets

    bool operator==(const Violation&) const = default;
};

void PrintTo(const Violation& v, std::ostream* os) {
    *os << "src/" << v.file << ':' << v.line << ": #include " << v.include;
}

bool isSource(const fs::path& p) {
    static const std::vector<std::string> kExtensions = {".h",  ".hpp", ".cpp",
                                                         ".cc", ".cxx", ".inl"};
    return std::find(kExtensions.begin(), kExtensions.end(), p.extension().string()) !=
           kExtensions.end();
}

bool isQtHeader(std::string_view name) {
    return name.starts_with('Q') || name.starts_with("qt");
}

// A quoted include names a file beside the includer or under src/ (the one
// include root); either way it is compared as a path under src/, so that
// "../ui/x.h" is seen for what it is.
std::string resolved(const fs::path& srcRoot, const fs::path& file, std::string_view name) {
    const fs::path beside = (file.parent_path() / name).lexically_normal();
    const bool relative = name.starts_with("./") || name.starts_with("../");
    if (relative || fs::exists(beside)) return beside.lexically_relative(srcRoot).generic_string();
    return fs::path(name).lexically_normal().generic_string();
}

bool forbids(const Rule& rule, bool angled, std::string_view name, const std::string& underSrc) {
    for (std::string_view f : rule.forbidden) {
        if (f == kQt) {
            if (isQtHeader(name)) return true;
        } else if (!angled && underSrc.starts_with(f)) {
            return true;
        }
    }
    return false;
}

bool excepted(const std::string& file, std::string_view name) {
    return std::any_of(kExceptions.begin(), kExceptions.end(),
                       [&](const Exception& e) { return e.file == file && e.include == name; });
}

/// Every include under `srcRoot` that its folder's rule forbids, in file and
/// line order.
std::vector<Violation> findViolations(const fs::path& srcRoot, std::span<const Rule> rules) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Violation> found;
    for (const Rule& rule : rules) {
        const fs::path folder = srcRoot / rule.folder;
        if (!fs::is_directory(folder)) continue;
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file() && isSource(e.path())) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            const std::string file = path.lexically_relative(srcRoot).generic_string();
            std::ifstream in(path);
            std::string text;
            std::smatch m;
            for (int line = 1; std::getline(in, text); ++line) {
                if (!std::regex_search(text, m, kInclude)) continue;
                const bool angled = m[1] == "<";
                const std::string name = m[2];
                if (!forbids(rule, angled, name, angled ? name : resolved(srcRoot, path, name)))
                    continue;
                if (excepted(file, name)) continue;
                found.push_back({file, line, m[1].str() + name + (angled ? ">" : "\"")});
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const Violation& a, const Violation& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return found;
}

TEST(Layering, NoSourceFileIncludesAcrossItsLayer) {
    const std::vector<Violation> found = findViolations(MELOX_SOURCE_DIR, kRules);
    for (const Violation& v : found) ADD_FAILURE() << ::testing::PrintToString(v);
    EXPECT_TRUE(fs::is_directory(fs::path(MELOX_SOURCE_DIR) / "core"));  // the tree was found
}

// An exception whose include is gone would silently allow it again later.
TEST(Layering, EveryExceptionIsStillNeeded) {
    for (const Exception& e : kExceptions) {
        std::ifstream in(fs::path(MELOX_SOURCE_DIR) / e.file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find('"' + std::string(e.include) + '"'), std::string::npos)
            << "src/" << e.file << " no longer includes " << e.include << ": drop its exception ("
            << e.why << ")";
    }
}

// A small tree with one fault of every kind and includes that look alike but
// are allowed, scanned the same way as the real one.
TEST(Layering, FindsEveryFaultOfTheFixtureTree) {
    const std::vector<Violation> found =
        findViolations(fs::path(MELOX_FIXTURES) / "layering" / "src", kRules);
    const std::vector<Violation> expected = {
        {"core/bad_core.h", 4, "<QString>"},
        {"core/bad_core.h", 5, "<QtCore/qglobal.h>"},
        {"core/bad_core.h", 6, "\"io/load.h\""},
        {"core/bad_core.h", 7, "\"edit/line_edit.h\""},
        {"core/bad_core.h", 8, "\"cleanup/sweep.h\""},
        {"core/bad_core.h", 9, "\"../ui/window.h\""},
        {"core/nested/deep.cpp", 3, "<qtextstream.h>"},
        {"edit/bad_edit.cpp", 3, "\"io/load.h\""},
        {"edit/bad_edit.cpp", 5, "\"cli/steps.h\""},
        {"edit/bad_edit.cpp", 6, "\"ui/window.h\""},
        {"io/bad_io.cpp", 3, "<QFile>"},
        {"timing/shift.cpp", 4, "\"ui/window.h\""},
    };
    EXPECT_EQ(found, expected);
}

}  // namespace
