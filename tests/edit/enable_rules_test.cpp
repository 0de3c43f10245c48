/*
 * Checks which controls are enabled, checked or visible after each stage of the editor. Each table
 * case passes a stage and facts about the load to controlStates and looks up the listed controls
 * in the map it returns. An absent control or an unset property reads as an empty optional, which
 * is how a case says that a stage must leave something alone. Two further tests hold for whole
 * sets of results: paired commands must agree over the listed stages and over all combinations of
 * load facts, and FirstLine must equal PostLoad without the two save controls.
 */
#include "edit/enable_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "support/time_only_controls.h"

namespace melox {
namespace {

// The numeric value appears in failure messages: 0 for Enabled, 1 for Checked, 2 for Visible.
enum class Prop { Enabled, Checked, Visible };

/// One control's expected state after a stage; an empty value means the
/// stage leaves the property alone.
struct Expect {
    const char* name;
    Prop prop;
    std::optional<bool> value;
};

// These small builders keep the table readable. Each one fixes the property, so a case names only
// the control and, where it matters, the value.
Expect on(const char* n) {
    return {n, Prop::Enabled, true};
}
Expect off(const char* n) {
    return {n, Prop::Enabled, false};
}
// Speaks only about Enabled. The same claim about another property has to be written out as an
// Expect with an empty value, as the ToTime case does for Checked.
Expect untouched(const char* n) {
    return {n, Prop::Enabled, std::nullopt};
}
Expect checked(const char* n, bool c = true) {
    return {n, Prop::Checked, c};
}
Expect shown(const char* n, bool v = true) {
    return {n, Prop::Visible, v};
}

// One row of the table. The facts may be left as {}, which gives their default values.
struct RulesCase {
    const char* name;
    EditorStage stage;
    LoadFacts facts;
    // A selection, not the full result: a control that is not listed here is not checked, so a new
    // rule needs its own entry to be covered.
    std::vector<Expect> expect;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of a
// dump of the struct's bytes. It must stay in the same namespace as RulesCase.
void PrintTo(const RulesCase& c, std::ostream* os) {
    *os << c.name;
}

// Returns an empty optional both when the control has no entry and when its entry leaves the
// property unset. For the table the two mean the same: the stage does not touch it.
std::optional<bool> propOf(const ControlStates& states, const char* name, Prop p) {
    const auto it = states.find(name);
    if (it == states.end()) return std::nullopt;
    switch (p) {
        case Prop::Enabled:
            return it->second.enabled;
        case Prop::Checked:
            return it->second.checked;
        case Prop::Visible:
            return it->second.visible;
    }
    // The switch handles each enumerator, but an enum variable can hold other values, so the
    // function still needs a return on this path.
    return std::nullopt;
}

class EnableRulesTest : public ::testing::TestWithParam<RulesCase> {};

TEST_P(EnableRulesTest, SetsTheseControls) {
    const RulesCase& c = GetParam();
    const ControlStates states =
        controlStates(c.stage, c.facts, testing_support::kTimeOnlyControls);
    // EXPECT lets the loop go on after a mismatch, so one run reports each wrong control of the
    // case. The name and property are added because the compared values alone would not tell which
    // control failed.
    for (const Expect& e : c.expect)
        EXPECT_EQ(propOf(states, e.name, e.prop), e.value)
            << e.name << " property " << static_cast<int>(e.prop);
}

// Fields not named here keep their defaults. The cases about a missing kind therefore set
// kindFound to false themselves.
constexpr LoadFacts kTimeLines{.hasLines = true, .timeMode = true};

// Cases of the same stage differ in their facts, and the differences are the point. With lines
// loaded, B12 is on in time mode and off in frame mode; without lines it is untouched, or off if
// no kind was found. Bmentes goes off after a clean load but on after read errors.
INSTANTIATE_TEST_SUITE_P(
    Stages, EnableRulesTest,
    ::testing::Values(
        RulesCase{"Created",
                  EditorStage::Created,
                  {},
                  {shown("Fszazalek", false), shown("Mov", false), shown("movm", false),
                   shown("GB12", false), off("GB12"), shown("Lbetu", false), shown("Lsor", false),
                   off("MentesMF"), untouched("Btallozas")}},
        // Nothing may take input, but the window's own commands stay.
        RulesCase{"NoDocument",
                  EditorStage::NoDocument,
                  {},
                  {off("kezdes"),
                   off("szoveg"),
                   off("Emodositas"),
                   off("Bmentes"),
                   off("Mentes1"),
                   off("MentM1"),
                   off("Bertek"),
                   off("Btorles"),
                   off("Sortorlese1"),
                   off("Dolt1"),
                   off("Beillesztes1"),
                   off("Bhangutanzo"),
                   off("Blista"),
                   off("Bov"),
                   off("B12"),
                   off("Kereses2"),
                   off("Masikfelirat"),
                   off("RB1"),
                   checked("RB12", false),
                   shown("Belso", false),
                   shown("Butolso", false),
                   untouched("Btallozas"),
                   untouched("Bki"),
                   untouched("racs"),
                   untouched("MentesMF")}},
        RulesCase{"AfterOpen",
                  EditorStage::AfterOpen,
                  {},
                  {on("racs"), on("Kereses2"), on("Keresesescsere1"), on("Ekereses"), on("Bmodok"),
                   on("RB1"), checked("RB1"), untouched("kezdes"), untouched("Bmentes")}},
        RulesCase{"PostLoad",
                  EditorStage::PostLoad,
                  {},
                  {on("kezdes"), on("szoveg"), on("beosztas"), on("Bhangutanzo"), on("Blista"),
                   on("Bov"), on("Bovm"), off("Bmentes"), off("Mentes1"), checked("RB1"),
                   shown("Belso"), shown("Butolso"), untouched("B12"), untouched("Bvegelso"),
                   untouched("Btorles"), untouched("Esorszam")}},
        // The first line of an empty document is not saved yet.
        RulesCase{"FirstLine",
                  EditorStage::FirstLine,
                  {},
                  {on("kezdes"), on("Bhangutanzo"), checked("RB1"), untouched("Bmentes"),
                   untouched("Mentes1")}},
        RulesCase{"NewSubtitle",
                  EditorStage::NewSubtitle,
                  {},
                  {on("Bbeszuras"),       on("cburessor"),      on("RB1"),
                   on("kezdes"),          on("Bmentes"),        on("Mentes1"),
                   on("MentM1"),          on("Bertek"),         on("Btorles"),
                   on("Sortorlese1"),     on("Belemoge"),       on("Dolt1"),
                   on("Kivagas1"),        on("Kereses2"),       on("Bkeresok"),
                   checked("RB1"),        shown("GB12", false), untouched("Beillesztes1"),
                   untouched("Esorszam"), untouched("B12")}},
        RulesCase{"AfterLoad, time, lines",
                  EditorStage::AfterLoad,
                  kTimeLines,
                  {on("Atfedesvizsgalata1"),
                   on("Agresszivsortores1"),
                   on("Szinezes3"),
                   on("Cbtobb"),
                   on("SEbetu"),
                   on("B12"),
                   on("B21"),
                   on("B22"),
                   on("Bvegelso"),
                   on("Esorszam"),
                   on("Dolt1"),
                   on("Kivagas1"),
                   on("Btorles"),
                   on("Sortorlese1"),
                   on("BTorlesTobb"),
                   on("Masikfelirat"),
                   on("Bbeszuras"),
                   on("BMMN"),
                   off("Bmentes"),
                   off("Mentes1"),
                   untouched("Beillesztes1"),
                   untouched("MentesMF"),
                   untouched("MentM1")}},
        RulesCase{
            "AfterLoad, frame, lines",
            EditorStage::AfterLoad,
            {.hasLines = true, .timeMode = false},
            {off("Atfedesvizsgalata1"), off("Agresszivsortores1"), off("Szinezes38"), off("Cbtobb"),
             off("CB3sor"), off("SEbetu"), off("B12"), on("Bvegelso"), on("Bov")}},
        RulesCase{"AfterLoad, second subtitle",
                  EditorStage::AfterLoad,
                  {.second = true, .hasLines = true, .timeMode = true},
                  {on("MentesMF"), untouched("MentM1")}},
        // Repairs made while reading leave the document to be saved.
        RulesCase{"AfterLoad, read errors",
                  EditorStage::AfterLoad,
                  {.hasLines = true, .readErrors = true},
                  {on("Bmentes"), on("Mentes1")}},
        RulesCase{"AfterLoad, no lines",
                  EditorStage::AfterLoad,
                  {.hasLines = false, .timeMode = true},
                  {off("Btorles"), off("Sortorlese1"), off("Belemoge"), off("BTorlesTobb"),
                   on("Bbeszuras"), on("cburessor"), untouched("Esorszam"),
                   untouched("Atfedesvizsgalata1"), untouched("Dolt1"), untouched("B12"),
                   untouched("Masikfelirat")}},
        RulesCase{"AfterLoad, no kind",
                  EditorStage::AfterLoad,
                  {.hasLines = false, .kindFound = false},
                  {off("RB1"), off("Batvaltas"), off("Esorszam"), off("Cbtobb"), off("SEbetu"),
                   off("B12"), off("Bvegelso"), off("Dolt1"), off("Beillesztes1"), off("MentM1"),
                   off("Btorles"), off("Sortorlese1"), shown("Fszazalek", false), on("Bbeszuras"),
                   on("Bhangutanzo"), untouched("MentesMF")}},
        // A second subtitle that gives no kind leaves the document's lines
        // deletable, whatever the grid menu's other items do.
        RulesCase{"AfterLoad, second without a kind",
                  EditorStage::AfterLoad,
                  {.second = true, .hasLines = true, .kindFound = false, .timeMode = true},
                  {off("MentesMF"), off("Dolt1"), off("B12"), on("Btorles"), on("Sortorlese1"),
                   untouched("MentM1")}},
        RulesCase{"ToTime",
                  EditorStage::ToTime,
                  {},
                  {on("Atfedesvizsgalata1"), on("Agresszivsortores1"), on("Szinezes38"),
                   on("Cbtobb"), on("CB3sor"), on("SEbetu"), on("B12"), on("B21"), on("B22"),
                   Expect{"Cbtobb", Prop::Checked, std::nullopt}, on("Bmentes"), on("Mentes1"),
                   on("Btorles"), on("Sortorlese1"), untouched("Bvegelso")}},
        RulesCase{"ToFrame",
                  EditorStage::ToFrame,
                  {},
                  {off("Atfedesvizsgalata1"), off("Agresszivsortores1"), off("Szinezes3"),
                   off("Cbtobb"), checked("Cbtobb", false), off("CB3sor"), checked("CB3sor", false),
                   off("SEbetu"), off("B12"), off("B21"), off("B22"), on("Bmentes"), on("Mentes1"),
                   on("Btorles"), untouched("Bov")}}),
    [](const ::testing::TestParamInfo<RulesCase>& param) {
        // Test names may hold only letters, digits and underscores, so a copy of the case name is
        // rewritten: "AfterLoad, time, lines" becomes "AfterLoad__time__lines". Two names that
        // differ only in punctuation would become equal, and GoogleTest rejects duplicates.
        std::string n = param.param.name;
        // The cast in the loop is required: isalnum has undefined behaviour for negative values,
        // which a plain char can hold.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Builds each combination of the five load flags by counting from 0 to 31 and giving each flag one
// bit. For example, 11 is 8 + 2 + 1, which sets timeMode, hasLines and second and leaves the other
// two false. A sixth flag would need its own bit and an upper bound of 64.
std::vector<LoadFacts> everyLoad() {
    std::vector<LoadFacts> out;
    for (int bits = 0; bits < 32; ++bits)
        out.push_back({.second = (bits & 1) != 0,
                       .hasLines = (bits & 2) != 0,
                       .kindFound = (bits & 4) != 0,
                       .timeMode = (bits & 8) != 0,
                       .readErrors = (bits & 16) != 0});
    return out;
}

// "Mentés" and "Felirat mentése" are one modified state, and the grid
// menu's "Sor törlése" is the delete button's command: no stage may part them.
TEST(EnableRules, BoundControlsNeverPart) {
    // These stages run once with default facts. AfterLoad depends on the facts, as the table
    // shows, so it gets its own loop over all 32 combinations.
    for (EditorStage stage :
         {EditorStage::Created, EditorStage::NoDocument, EditorStage::AfterOpen,
          EditorStage::PostLoad, EditorStage::FirstLine, EditorStage::NewSubtitle}) {
        const ControlStates s = controlStates(stage, {}, testing_support::kTimeOnlyControls);
        // Compares optionals, so the pair also agrees when a stage leaves both alone, as FirstLine
        // does. One set and the other unset is a failure.
        EXPECT_EQ(propOf(s, "Bmentes", Prop::Enabled), propOf(s, "Mentes1", Prop::Enabled));
        // Tests whether the stage sets the property, not whether it is true: an optional holding
        // false still enters, as for NoDocument, where both are off. A stage that says nothing
        // about Btorles is skipped.
        if (propOf(s, "Btorles", Prop::Enabled)) {
            EXPECT_EQ(propOf(s, "Btorles", Prop::Enabled), propOf(s, "Sortorlese1", Prop::Enabled));
        }
    }
    for (const LoadFacts& f : everyLoad()) {
        const ControlStates s =
            controlStates(EditorStage::AfterLoad, f, testing_support::kTimeOnlyControls);
        EXPECT_EQ(propOf(s, "Bmentes", Prop::Enabled), propOf(s, "Mentes1", Prop::Enabled));
        // No condition here, unlike above: after a load the two must match even when one of them
        // is unset.
        EXPECT_EQ(propOf(s, "Btorles", Prop::Enabled), propOf(s, "Sortorlese1", Prop::Enabled));
        // The separators of the grid menu are lines, never items.
        EXPECT_FALSE(s.contains("N1"));
        EXPECT_FALSE(s.contains("N2"));
    }
}

// Compares whole maps, so it also covers controls that the table does not list. A control added to
// PostLoad must be added to FirstLine too, or this fails.
TEST(EnableRules, FirstLineIsPostLoadWithoutTheModifiedState) {
    ControlStates post =
        controlStates(EditorStage::PostLoad, {}, testing_support::kTimeOnlyControls);
    // Erasing removes the entry itself, not just its value. FirstLine must therefore have no entry
    // at all for these two, which is stricter than the empty result propOf gives.
    post.erase("Bmentes");
    post.erase("Mentes1");
    EXPECT_EQ(controlStates(EditorStage::FirstLine, {}, testing_support::kTimeOnlyControls), post);
}

}  // namespace
}  // namespace melox
