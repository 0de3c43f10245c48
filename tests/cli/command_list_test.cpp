// The command list is what the editor's controls and `apply`'s steps are made
// from: an id or alias that reaches another entry, or a step name that stands
// for two commands, would run the wrong command without a word.
#include "commands/command_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <string>
#include <utility>

#include "cli/recording_interaction.h"
#include "cli/steps.h"
#include "core/encoding.h"
#include "support/document_builder.h"

namespace melox {
namespace {

TEST(CommandList, EveryNameReachesItsOwnEntryAndIsAStepOfApply) {
    const std::regex idForm("[a-z][a-z0-9]*(-[a-z0-9]+)*");
    std::map<std::string, std::string> owner;  // step name -> the id it stands for
    for (const CommandEntry& c : commandList()) {
        // The workspace's entries are steps of `workspace`, checked below.
        if (c.scope != CommandScope::Editor) continue;
        EXPECT_TRUE(std::regex_match(std::string(c.id), idForm)) << c.id;
        EXPECT_TRUE(c.caption && *c.caption) << c.id;
        // Every command runs something: its function, or the editor's action.
        EXPECT_TRUE(c.enabled && (c.run || !c.uiAction.empty())) << c.id;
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
            // What only the editor does is no step.
            if (!c.run) {
                EXPECT_THROW((void)stepTable().find(name), UsageError) << name;
                continue;
            }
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

// The workspace has commands under the editor's step names ("delete",
// "italic", "save"): a lookup that crossed into the other window's entries
// would run a workspace command on the editor's document, or the reverse.
TEST(CommandList, EachWindowFindsOnlyItsOwnEntries) {
    const std::regex idForm("[a-z][a-z0-9]*(-[a-z0-9]+)*");
    std::map<std::string_view, std::string_view> idOwner;         // id -> the scope's name
    std::map<std::string_view, std::string_view> workspaceNames;  // name -> id
    size_t workspaceCount = 0;
    for (const CommandEntry& c : commandList()) {
        const bool workspace = c.scope == CommandScope::Workspace;
        const auto [it, fresh] = idOwner.emplace(c.id, workspace ? "workspace" : "editor");
        EXPECT_TRUE(fresh) << c.id << " is an id of the " << it->second << " already";
        if (!workspace) {
            EXPECT_TRUE(c.enabledIn == nullptr && c.runIn == nullptr) << c.id;
            // The workspace's lookup finds its own command of an editor name
            // ("insert-after" is a step of both), or none.
            if (const CommandEntry* w = findListedCommand(c.id, CommandScope::Workspace)) {
                EXPECT_EQ(w->scope, CommandScope::Workspace) << c.id;
            }
            continue;
        }
        EXPECT_EQ(findListedCommand(c.id), nullptr) << c.id;
        ++workspaceCount;
        EXPECT_TRUE(std::regex_match(std::string(c.id), idForm)) << c.id;
        // It runs only in the workspace, and says what it does as a step.
        EXPECT_TRUE(c.enabledIn && c.runIn) << c.id;
        EXPECT_TRUE(!c.enabled && !c.run && c.uiAction.empty()) << c.id;
        EXPECT_FALSE(c.summary.empty()) << c.id;
        EXPECT_FALSE(c.aliases.empty()) << c.id << " has no step name";
        EXPECT_THROW((void)stepTable().find(c.id), UsageError) << c.id << " is no step of apply";
        std::vector<std::string_view> names{c.id};
        names.insert(names.end(), c.aliases.begin(), c.aliases.end());
        for (std::string_view name : names) {
            EXPECT_EQ(findListedCommand(name, CommandScope::Workspace), &c) << name;
            const auto [was, once] = workspaceNames.emplace(name, c.id);
            EXPECT_TRUE(once) << name << " names " << was->second << " and " << c.id;
            // The editor's lookup finds its own command of that name, or none.
            if (const CommandEntry* e = findListedCommand(name)) {
                EXPECT_EQ(e->scope, CommandScope::Editor) << name;
                EXPECT_NE(e->id, c.id) << name;
            }
        }
    }
    EXPECT_EQ(workspaceCount, 19U);
    // The names both windows have reach a different command in each.
    for (std::string_view name : {"delete", "italic", "bold", "find", "save", "goto"}) {
        const CommandEntry* editor = findListedCommand(name);
        const CommandEntry* workspace = findListedCommand(name, CommandScope::Workspace);
        ASSERT_TRUE(editor && workspace) << name;
        EXPECT_EQ(editor->scope, CommandScope::Editor) << name;
        EXPECT_EQ(workspace->scope, CommandScope::Workspace) << name;
        EXPECT_EQ(findListedCommand(name, CommandScope::Editor), editor) << name;
    }
    EXPECT_EQ(findListedCommand("workspace-delete"), nullptr);
    EXPECT_EQ(findListedCommand("no-such-command", CommandScope::Workspace), nullptr);
}

// A command that works on time codes is off in Frame mode whatever else it
// needs, and in Time mode as its own check says: the command line and the
// menus ask the same question the stage rules take the controls from.
TEST(CommandList, ATimeOnlyCommandRunsInTimeModeOnly) {
    RecordingInteraction ui;
    Session s{ui};
    EditPanel panel;
    testing_support::buildDocument(s.doc, {{.text = u"egy"}, {.text = u"kettő"}}, {.current = 2});
    size_t timeOnly = 0;
    for (const CommandEntry& c : commandList()) {
        if (c.scope != CommandScope::Editor) continue;
        for (DocumentMode mode : {DocumentMode::Frame, DocumentMode::Time}) {
            s.editor.applyMode(mode);
            const bool own = c.enabled(s, panel);
            const bool expected = own && !(c.timeOnly && mode == DocumentMode::Frame);
            EXPECT_EQ(mayRun(c, s, panel), expected) << c.id;
        }
        if (c.timeOnly) {
            ++timeOnly;
            if (c.run) {
                EXPECT_FALSE(c.whyOff.empty()) << c.id;
            }
        }
    }
    // The overlap check, aggressive line breaking, the letter limit, the
    // three ratio buttons and the colouring (its step, items and boxes).
    EXPECT_EQ(timeOnly, 11u);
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
    ASSERT_EQ(s.doc.overLimitCount(), 1U);
    panel.sebetu = 40;
    EXPECT_TRUE(run("limit").showCounters);
    EXPECT_EQ(s.doc.letterLimit(), 40);
    EXPECT_EQ(s.doc.overLimitCount(), 0U);
    // Settled back on the limit it has: nothing is recounted.
    EXPECT_FALSE(run("limit").showCounters);
    EXPECT_TRUE(run("limit", {ParamValue{.number = 12}}).showCounters);
    EXPECT_EQ(s.doc.letterLimit(), 12);
    EXPECT_EQ(s.doc.overLimitCount(), 2U);
    EXPECT_THROW(run("limit", {ParamValue{.number = 9}}), UsageError);
    EXPECT_EQ(s.doc.letterLimit(), 12);
}

// A command reading a box of the editor runs on the panel's value when the
// value is left out, as its control leaves it, and on the given value when
// the command line gives one, whatever the box holds. Each case sets boxes
// that differ from the given values, so taking the wrong one shows.
struct BoxCase {
    const char* name;
    const char* id;
    std::function<void(Session&, EditPanel&)> boxes;
    std::vector<std::pair<std::string_view, ParamValue>> given;  // none: as the control runs it
    std::string expected;  // current line, then each line's start-end text/second text
};

std::string shown(const Session& s) {
    std::string out = std::to_string(s.doc.position());
    for (size_t i = 1; i <= s.doc.lineCount(); ++i) {
        const Line& l = s.doc.lineAt(i);
        out += " | " + toUtf8(l.start.view()) + "-" + toUtf8(l.end.view()) + " " +
               toUtf8(l.text.view()) + "/" + toUtf8(l.secondText.view());
    }
    return out;
}

ParamValue numberValue(long long n) {
    return {.number = n};
}
ParamValue textValue(const char16_t* t) {
    return {.text = t};
}

class CommandOnBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(CommandOnBoxes, TakesTheGivenValueOrElseThePanels) {
    const BoxCase& c = GetParam();
    RecordingInteraction ui;
    ui.answers = {Button::Nem};
    Session s(ui);
    testing_support::buildDocument(s.doc,
                                   {{.start = u"10", .end = u"20", .text = u"abc", .text2 = u"xyz"},
                                    {.start = u"30", .end = u"40", .text = u"def"},
                                    {.start = u"50", .end = u"60", .text = u"ghi"}},
                                   {.secondLines = 1, .current = 1});
    EditPanel panel;
    c.boxes(s, panel);
    const CommandEntry& entry = *findListedCommand(c.id);
    ParamValues values(entry.params.size());
    for (const auto& [param, value] : c.given)
        for (size_t i = 0; i < entry.params.size(); ++i)
            if (entry.params[i].name == param) values[i] = value;
    CommandContext context{s, panel};
    entry.run(context, CommandArgs(entry.params, values));
    EXPECT_EQ(shown(s), c.expected);
}

const std::string kUnchanged = "1 | 10-20 abc/xyz | 30-40 def/ | 50-60 ghi/";

INSTANTIATE_TEST_SUITE_P(
    Listed, CommandOnBoxes,
    ::testing::Values(
        BoxCase{"GotoOnTheBox",
                "goto",
                [](Session&, EditPanel& p) { p.eugras = u"2"; },
                {},
                "2 | 10-20 abc/xyz | 30-40 def/ | 50-60 ghi/"},
        BoxCase{"GotoOnTheLineGiven",
                "goto",
                [](Session&, EditPanel& p) { p.eugras = u"2"; },
                {{"line", numberValue(3)}},
                "3 | 10-20 abc/xyz | 30-40 def/ | 50-60 ghi/"},
        BoxCase{"ShiftOnTheAmountAndSignBoxes",
                "shift",
                [](Session& s, EditPanel& p) {
                    s.editor.emodositas = u"5";
                    p.cbPM = u"-";
                },
                {},
                "1 | 5-15 abc/xyz | 25-35 def/ | 45-55 ghi/"},
        BoxCase{"ShiftOnTheAmountGiven",
                "shift",
                [](Session& s, EditPanel& p) {
                    s.editor.emodositas = u"5";
                    p.cbPM = u"-";
                },
                {{"amount", textValue(u"3")}},
                "1 | 13-23 abc/xyz | 33-43 def/ | 53-63 ghi/"},
        BoxCase{"TimesOnTheValueBoxes",
                "times",
                [](Session&, EditPanel& p) {
                    p.kezdes = u"11";
                    p.befejezes = u"21";
                },
                {},
                "1 | 11-21 abc/xyz | 30-40 def/ | 50-60 ghi/"},
        BoxCase{"TimesOnTheValuesGiven",
                "times",
                [](Session&, EditPanel& p) {
                    p.kezdes = u"11";
                    p.befejezes = u"21";
                },
                {{"start", textValue(u"12")}, {"end", textValue(u"22")}},
                "1 | 12-22 abc/xyz | 30-40 def/ | 50-60 ghi/"},
        // The question is answered "Nem": asking keeps the line.
        BoxCase{"DeleteAsksAsTheBoxSays",
                "delete",
                [](Session&, EditPanel& p) { p.cbdelete = false; },
                {},
                kUnchanged},
        BoxCase{"DeleteAsGiven",
                "delete",
                [](Session&, EditPanel& p) { p.cbdelete = false; },
                {{"ask", ParamValue{.flag = false}}},
                "1 | 30-40 def/ | 50-60 ghi/"},
        BoxCase{"PasteAtTheBoxCaret",
                "paste-sel",
                [](Session& s, EditPanel& p) {
                    s.lineClipboard = u"X";
                    p.szovegCaret = 1;
                },
                {},
                "1 | 10-20 aXbc/xyz | 30-40 def/ | 50-60 ghi/"},
        BoxCase{"PasteAtTheCaretGiven",
                "paste-sel",
                [](Session& s, EditPanel& p) {
                    s.lineClipboard = u"X";
                    p.szovegCaret = 1;
                },
                {{"caret", numberValue(3)}},
                "1 | 10-20 abcX/xyz | 30-40 def/ | 50-60 ghi/"},
        BoxCase{"SecondCutOnTheBoxSelection",
                "row-cut-insert",
                [](Session&, EditPanel& p) { p.szoveg2Selection = {.start = 1, .length = 1}; },
                {},
                "2 | 10-20 abc/yz | 30-40 def/x | 50-60 ghi/"},
        BoxCase{"SecondCutOnTheRangeGiven",
                "row-cut-insert",
                [](Session&, EditPanel& p) { p.szoveg2Selection = {.start = 1, .length = 1}; },
                {{"start", numberValue(3)}, {"length", numberValue(1)}},
                "2 | 10-20 abc/xy | 30-40 def/z | 50-60 ghi/"}),
    [](const auto& row) { return std::string(row.param.name); });

// The mode and frame-rate boxes are controls whose choice is the command:
// left out, the mode switch takes the mode the box shows, and a given mode
// goes before it; a rate is only one the box's list offers.
TEST(CommandList, TheModeAndRateBoxesTakeTheGivenChoiceOrElseTheBoxs) {
    RecordingInteraction ui;
    Session s(ui);
    testing_support::buildDocument(s.doc, {{.start = u"25", .end = u"50", .text = u"a"}},
                                   {.current = 1});
    s.editor.rememberedMode = DocumentMode::Frame;
    s.editor.beosztas = u"Frame";
    EditPanel panel;
    auto run = [&](std::string_view id, std::optional<ParamValue> given) {
        const CommandEntry& c = *findListedCommand(id);
        const ParamValues values{given};
        CommandContext context(s, panel);
        return c.run(context, CommandArgs(c.params, values));
    };
    // A rate the list lacks changes nothing.
    EXPECT_THROW(run("fps", textValue(u"26")), UsageError);
    EXPECT_EQ(s.editor.cbFps, u"15");
    run("fps", textValue(u"25"));
    EXPECT_EQ(s.editor.cbFps, u"25");
    run("fps", std::nullopt);
    EXPECT_EQ(s.editor.cbFps, u"25");

    s.editor.beosztas = u"Time";  // the box shows Time
    run("mode", std::nullopt);
    EXPECT_EQ(toUtf8(s.doc.lineAt(1).start.view()), "00:00:01,000");
    // Given, Frame goes before the box's Time.
    s.editor.beosztas = u"Time";
    run("mode", textValue(u"Frame"));
    EXPECT_EQ(toUtf8(s.doc.lineAt(1).start.view()), "25");
    EXPECT_THROW(run("mode", textValue(u"Frames")), UsageError);
    EXPECT_EQ(toUtf8(s.doc.lineAt(1).start.view()), "25");

    // With every line deleted the box is off, but a word it does not list is
    // still refused first.
    RecordingInteraction emptyUi;
    Session empty(emptyUi);
    const CommandEntry& mode = *findListedCommand("mode");
    for (const char16_t* word : {u"Frames", u"Time"}) {
        const ParamValues values{textValue(word)};
        CommandContext context(empty, panel);
        if (word == std::u16string_view(u"Frames")) {
            EXPECT_THROW(mode.run(context, CommandArgs(mode.params, values)), UsageError);
        } else {
            EXPECT_TRUE(mode.run(context, CommandArgs(mode.params, values)).keepBoxes);
            EXPECT_EQ(context.didNothing, "no document");
        }
    }
}

// What only a command's run can tell goes back to its caller in the context:
// the command line lists it with the steps that did nothing or failed, and
// prints the overlap statistics and each line's paint from it.
TEST(CommandList, ARunLeavesWhatOnlyItKnowsForItsCaller) {
    struct Case {
        const char* id;
        std::vector<std::pair<std::string_view, ParamValue>> given;
        std::string_view didNothing;
        std::string_view failed;
        std::optional<DurationStats> stats;
        std::optional<PaintOptions> paint;
    };
    const std::vector<Case> cases = {
        // Line 2 has no start value: "Végrehajtás" stays off, nothing is written.
        {"cd-split",
         {{"line", numberValue(2)}, {"start", textValue(u"00:00:05,000")}},
         "the line has no start or end value"},
        {"avi-fps",
         {{"file", textValue(u"/no/such/folder/film.avi")}},
         {},
         "the file gave no frame rate"},
        // Line 1 lasts 100 ms.
        {"overlap", {}, {}, {}, DurationStats{.shortLines = 1}},
        {"paint",
         {{"long", ParamValue{.flag = true}}},
         {},
         {},
         std::nullopt,
         PaintOptions{.longRows = true, .moreRows = false, .limit = 37}},
    };
    for (const Case& c : cases) {
        RecordingInteraction ui;
        Session s(ui);
        s.editor.applyMode(DocumentMode::Time);
        testing_support::buildDocument(
            s.doc,
            {{.start = u"00:00:01,000", .end = u"00:00:01,100", .text = u"a"},
             {.start = u"", .end = u"00:00:03,000", .text = u"b"},
             {.start = u"00:00:04,000", .end = u"00:00:06,000", .text = u"c"}},
            {.current = 1});
        EditPanel panel;
        const CommandEntry& entry = *findListedCommand(c.id);
        ParamValues values(entry.params.size());
        for (size_t i = 0; i < entry.params.size(); ++i) {
            const ParamDef& p = entry.params[i];
            if (p.fallback)
                values[i] = ParamValue{.flag = std::string_view(p.fallback) == "true",
                                       .text = fromUtf8(p.fallback)};
            for (const auto& [param, value] : c.given)
                if (p.name == param) values[i] = value;
        }
        CommandContext context(s, panel);
        entry.run(context, CommandArgs(entry.params, values));
        EXPECT_EQ(context.didNothing, c.didNothing) << c.id;
        EXPECT_EQ(context.failed, c.failed) << c.id;
        EXPECT_EQ(context.durationStats, c.stats) << c.id;
        EXPECT_EQ(context.paint, c.paint) << c.id;
        EXPECT_TRUE(context.written.empty()) << c.id;
        EXPECT_EQ(s.doc.lineCount(), 3U) << c.id;
    }
}

}  // namespace
}  // namespace melox
