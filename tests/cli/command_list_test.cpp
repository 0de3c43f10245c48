// The command list is what the editor's controls and `apply`'s steps are made
// from: an id or alias that reaches another entry, or a step name that stands
// for two commands, would run the wrong command without a word.
#include "commands/command_list.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "cli/recording_interaction.h"
#include "cli/steps.h"
#include "support/document_builder.h"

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
        // The file a step types into the dialog is one it cannot go without.
        for (const ParamDef& p : c.params) {
            if (!p.answersFileName) continue;
            EXPECT_TRUE(p.type == ParamType::String && p.file && !p.fallback && !p.optional)
                << c.id << " " << p.name;
        }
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

// A control leaves every parameter out: the command then takes what the
// editor's boxes hold, which the window pulls into the panel; a value the
// command line gives goes before the box's.
class LeftOutParameter : public ::testing::Test {
  protected:
    void SetUp() override {
        s.editor.applyMode(DocumentMode::Time);
        testing_support::buildDocument(s.doc,
                                       {{.text = u"Egy rövid sorocska"},
                                        {.text = u"korte|szilva"},
                                        {.text = u"Harmincnyolc betű hosszú sor, igen ez az"}},
                                       {.current = 1});
    }
    Outcome run(std::string_view id, const ParamValues& given = {}) {
        const CommandEntry& c = *findListedCommand(id);
        const ParamValues values = given.empty() ? ParamValues(c.params.size()) : given;
        CommandContext context(s, panel);
        return c.run(context, CommandArgs(c.params, values));
    }

    RecordingInteraction ui;
    Session s{ui};
    EditPanel panel;
};

TEST_F(LeftOutParameter, TheQuickSearchTakesTheSearchRow) {
    struct Case {
        const char* name;
        Text box;
        bool breaks = false;
        bool jump = false;
        ParamValues given;
        size_t line;  ///< current afterwards; 1: a miss
        std::optional<TextSelection> selection;
    };
    const std::vector<Case> cases = {
        {"the box's term", u"SZILVA", false, false, {}, 2, std::nullopt},
        {"\"Ugrás a szóra\" ticked", u"szilva", false, true, {}, 2, TextSelection{7, 6}},
        {"a row break read as a space", u"korte szilva", true, false, {}, 2, std::nullopt},
        {"a row break kept", u"korte szilva", false, false, {}, 1, std::nullopt},
        {"the given term before the box's",
         u"alma",
         false,
         false,
         {ParamValue{.text = u"szilva"}, ParamValue{.flag = false}, ParamValue{.flag = true}},
         2,
         TextSelection{7, 6}},
    };
    for (const Case& c : cases) {
        s.doc.setPosition(1);
        panel.ekereses = c.box;
        panel.cbsortores = c.breaks;
        panel.cbugras = c.jump;
        const Outcome o = run("find", c.given);
        EXPECT_EQ(s.doc.position(), c.line) << c.name;
        EXPECT_EQ(o.selection, c.selection) << c.name;
    }
}

TEST_F(LeftOutParameter, TheLetterLimitTakesTheSpinBox) {
    ASSERT_EQ(s.doc.betu38Count(), 1U);
    panel.sebetu = 40;
    EXPECT_TRUE(run("limit").showCounters);
    EXPECT_EQ(s.doc.letterLimit(), 40);
    EXPECT_EQ(s.doc.betu38Count(), 0U);
    // Settled back on the limit it has: nothing is recounted.
    EXPECT_FALSE(run("limit").showCounters);
    EXPECT_TRUE(run("limit", {ParamValue{.number = 12}}).showCounters);
    EXPECT_EQ(s.doc.letterLimit(), 12);
    EXPECT_EQ(s.doc.betu38Count(), 2U);
    EXPECT_THROW(run("limit", {ParamValue{.number = 9}}), UsageError);
    EXPECT_EQ(s.doc.letterLimit(), 12);
}

}  // namespace
}  // namespace melox
