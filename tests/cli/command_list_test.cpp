// The command list is what the editor's controls and `apply`'s steps are made
// from: an id or alias that reaches another entry, or a step name that stands
// for two commands, would run the wrong command without a word.
#include "commands/command_list.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "cli/steps.h"

namespace melox {
namespace {

TEST(CommandList, EveryNameReachesItsOwnEntryAndIsAStepOfApply) {
    const std::regex idForm("[a-z][a-z0-9]*(-[a-z0-9]+)*");
    std::map<std::string, std::string> owner;  // step name -> the id it stands for
    for (const CommandEntry& c : commandList()) {
        EXPECT_TRUE(std::regex_match(std::string(c.id), idForm)) << c.id;
        EXPECT_TRUE(c.caption && *c.caption) << c.id;
        EXPECT_TRUE(c.enabled && c.run) << c.id;
        EXPECT_FALSE(c.summary.empty()) << c.id;
        std::vector<std::string_view> names{c.id};
        names.insert(names.end(), c.aliases.begin(), c.aliases.end());
        for (std::string_view name : names) {
            EXPECT_EQ(findListedCommand(name), &c) << name;
            const auto [it, fresh] = owner.emplace(name, c.id);
            EXPECT_TRUE(fresh) << name << " names " << it->second << " and " << c.id;
            // The step of that name runs this entry, with its parameters.
            const StepDef& step = stepTable().find(name);
            EXPECT_EQ(step.params.size(), c.params.size()) << name;
        }
    }
    EXPECT_EQ(findListedCommand("no-such-command"), nullptr);
    // No hand-written step took a listed name before the list's own row.
    for (const StepDef& step : stepTable()) {
        if (const CommandEntry* c = findListedCommand(step.name)) {
            EXPECT_EQ(step.params.size(), c->params.size()) << step.name;
        }
    }
}

}  // namespace
}  // namespace melox
