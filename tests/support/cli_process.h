// Running melox-cli as a real process from a test: its exit status, standard
// output and standard error, and the small file helpers around it.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include "support/paths.h"

namespace melox::testing_support {

struct Exec {
    int status = -1;
    std::string out;  ///< standard output
    std::string err;  ///< standard error
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

/// An empty folder for the running test, named after `prefix` and the test.
inline std::filesystem::path freshTestDir(const std::string& prefix) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// A path quoted for the shell.
inline std::string q(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

/// A shell command line whose standard error goes to `errFile`: its exit
/// status (-1 when a signal ended it), standard output and standard error.
inline Exec runShell(const std::string& cmd, const std::filesystem::path& errFile) {
    Exec r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.err = readFile(errFile);
    return r;
}

/// `melox-cli ARGS`, standard error kept in a file of `dir`.
inline Exec runCli(const std::filesystem::path& dir, const std::string& args) {
    const std::filesystem::path errFile = dir / "stderr.txt";
    return runShell(std::string(MELOX_CLI) + " " + args + " 2>" + q(errFile), errFile);
}

/// A cue of a test file; its text's rows are separated by "|".
struct Cue {
    std::string start;
    std::string end;
    std::string text;
};

/// A SubRip file as Melox writes it: cues numbered from 1 and parted by an
/// empty line, CR LF, and no line end after the last row of a last text.
inline std::string srt(const std::vector<Cue>& cues) {
    std::string s;
    for (size_t i = 0; i < cues.size(); ++i) {
        if (i) s += "\r\n";
        s += std::to_string(i + 1) + "\r\n" + cues[i].start + " --> " + cues[i].end + "\r\n";
        for (char c : cues[i].text) s += c == '|' ? std::string("\r\n") : std::string(1, c);
        if (i + 1 < cues.size() || cues[i].text.empty()) s += "\r\n";
    }
    return s;
}

/// A test of melox-cli with a fresh folder of its own, removed afterwards, in
/// which it writes its files and `--script` files.
class CliFolderTest : public ::testing::Test {
  protected:
    explicit CliFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override { dir = freshTestDir(prefix_); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// `--script FILE` for a new script file holding `json`.
    std::string script(const std::string& json) {
        const std::filesystem::path file = dir / ("script" + std::to_string(++scripts_) + ".json");
        writeFile(file, json);
        return "--script " + q(file);
    }

    std::filesystem::path dir;

  private:
    std::string prefix_;
    int scripts_ = 0;
};

}  // namespace melox::testing_support
