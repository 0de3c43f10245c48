// The workspace's commands as the window runs them: through their entries of
// the command list, on the side of the control. A command that cannot do its
// work says why in the context and never throws past the window; a value no
// script may give is a usage error.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "commands/command_list.h"
#include "translate/workspace_fixture.h"

namespace melox {
namespace {

using testing_support::readFile;
using testing_support::WorkspaceTest;

const std::string kSource =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n2\r\n00:00:03,000 --> "
    "00:00:04,000\r\nKettő\r\n";

class WorkspaceCommands : public WorkspaceTest {
  protected:
    WorkspaceCommands() { ws.loadProject(file("e.srt", kSource), std::nullopt); }

    /// Runs entry `id` on `side` with the given values (by parameter name),
    /// the others left out, as a control runs it.
    WorkspaceContext run(std::string_view id, WorkSide& side,
                         const std::vector<std::pair<std::string_view, ParamValue>>& given = {}) {
        const CommandEntry* c = findListedCommand(id, CommandScope::Workspace);
        if (!c) throw std::logic_error("no workspace command has this id");
        ParamValues values(c->params.size());
        for (const auto& [name, value] : given)
            for (size_t i = 0; i < c->params.size(); ++i)
                if (c->params[i].name == name) values[i] = value;
        WorkspaceContext context(ws, session, side);
        EXPECT_TRUE(c->enabledIn(context)) << id;
        c->runIn(context, CommandArgs(c->params, values));
        return context;
    }
};

TEST_F(WorkspaceCommands, ChoosingASideMovesTheCommandsThatFollow) {
    WorkSide side = WorkSide::Source;
    run("workspace-side", side, {{"side", ParamValue{.text = u"translation"}}});
    EXPECT_EQ(side, WorkSide::Translation);
    const size_t sourceLines = ws.side(WorkSide::Source).size();
    const size_t translationLines = ws.side(WorkSide::Translation).size();
    EXPECT_TRUE(run("workspace-delete", side).failure.empty());
    EXPECT_EQ(ws.side(WorkSide::Source).size(), sourceLines);
    EXPECT_EQ(ws.side(WorkSide::Translation).size(), translationLines - 1);
    EXPECT_THROW(run("workspace-side", side, {{"side", ParamValue{.text = u"felső"}}}), UsageError);
    EXPECT_EQ(side, WorkSide::Translation) << "a refused side leaves the side chosen";
}

TEST_F(WorkspaceCommands, AStoppedCommandSaysWhyAndWritesNothing) {
    struct Case {
        const char* name;
        const char* id;
        std::vector<std::pair<std::string_view, ParamValue>> given;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {"a line past the end",
         "workspace-goto",
         {{"line", ParamValue{.number = 9}}},
         "line 9 is not in the source (it has 3 lines)"},
        {"a start past the box",
         "workspace-set",
         {{"start", ParamValue{.text = Text(40, u'1')}}},
         "the start box holds at most 12 characters"},
        {"a name for a side with its own file",
         "workspace-save",
         {{"file", ParamValue{.text = u"mas.srt"}}},
         "the source is saved to its own file " + (dir / "e.srt").string() +
             "; \"file\" names one for a side without a file"},
        {"a pair with a translation without a file",
         "workspace-save-both",
         {},
         "the translation has no file; give one with \"file\" (save-both=FILE); nothing was "
         "saved"},
    };
    for (const Case& c : cases) {
        WorkSide side = WorkSide::Source;
        WorkspaceContext context = run(c.id, side, c.given);
        EXPECT_EQ(context.failure, c.failure) << c.name;
        EXPECT_TRUE(context.written.empty()) << c.name;
    }
    EXPECT_EQ(readFile(dir / "e.srt"), kSource);
    EXPECT_FALSE(std::filesystem::exists(dir / "mas.srt"));
    WorkSide side = WorkSide::Source;
    EXPECT_THROW(run("workspace-set", side), UsageError) << "a set with no box";
}

}  // namespace
}  // namespace melox
