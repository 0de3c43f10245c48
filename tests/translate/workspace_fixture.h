// A workspace with a scripted person in front of it and a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/recording_interaction.h"
#include "core/encoding.h"
#include "edit/session.h"
#include "support/cli_process.h"
#include "translate/workspace.h"

namespace melox::testing_support {

/// A workspace line written as UTF-8, "start|end|text" compared as one string.
inline std::string row(const WorkLine& l) {
    return toUtf8(l.start.view()) + "|" + toUtf8(l.end.view()) + "|" + toUtf8(l.text.view());
}

class WorkspaceTest : public ::testing::Test {
  protected:
    WorkspaceTest() : dir(freshTestDir("melox_translate_")) { session.document.folder = dir; }
    ~WorkspaceTest() override { std::filesystem::remove_all(dir); }

    /// Writes `bytes` as `name` in the test's folder and returns its path.
    std::filesystem::path file(const std::string& name, const std::string& bytes) {
        const std::filesystem::path p = dir / name;
        writeFile(p, bytes);
        return p;
    }

    /// The lines of a side as "start|end|text".
    [[nodiscard]] std::vector<std::string> rows(WorkSide s) const {
        std::vector<std::string> out;
        for (const WorkLine& l : ws.side(s).lines) out.push_back(row(l));
        return out;
    }

    /// Line 1 (and line 2 after " / " when it has one) of every message shown so far.
    [[nodiscard]] std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto& m : ui.messages) {
            std::string t = toUtf8(m.message.line1);
            if (!m.message.line2.empty()) t += " / " + toUtf8(m.message.line2);
            out.push_back(t);
        }
        return out;
    }

    /// Loads `bytes` as the source alone.
    WorkspaceLoad loadSource(const std::string& bytes, const std::string& name = "source.srt") {
        return ws.loadSource(file(name, bytes));
    }

    std::filesystem::path dir;
    RecordingInteraction ui;
    Session session{ui};
    Workspace ws{session};
};

}  // namespace melox::testing_support
