// The tests of every line command trust the reversion check to fail where
// undo leaves the document otherwise than the command found it; these
// commands go wrong on purpose, one way each.
#include "support/reversion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/document_builder.h"

namespace melox {
namespace {

using testing_support::buildDocument;
using testing_support::Reversion;
using testing_support::ReversionCheck;

// Line 2 is over the letter limit and has three rows: both counters are 1.
void threeLines(Document& doc) {
    buildDocument(
        doc, {{u"1", u"2", u"a", u"x"}, {u"3", u"4", u"0123456789012|b|c"}, {u"5", u"6", u"c"}},
        {.letterLimit = 10, .secondLines = 3, .current = 2});
}

struct FaultCase {
    const char* name;
    std::function<void(Document&)> command;
    Reversion options;
    const char* reported;  ///< part of the failure message
};

class ReversionFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ReversionFaultTest, IsReported) {
    const FaultCase& c = GetParam();
    Document doc;
    threeLines(doc);
    // Must come after the document is filled and before the command runs, because it holds the
    // state undo has to give back.
    ReversionCheck check(doc);
    c.command(doc);
    const ::testing::AssertionResult r = check.undoRestores(c.options);
    // The result is kept and not asserted, since failing is the right outcome here. The message is
    // searched as well, so that a failure for some other reason does not count.
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find(c.reported), std::string::npos) << r.message();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReversionFaultTest,
    ::testing::Values(
        FaultCase{"NoUndoStep", [](Document& d) { d.setPosition(1); }, {}, "left no undo step"},
        FaultCase{"ChangeWithoutUndoEntry",
                  [](Document& d) {
                      // This logged change gives the check a step to undo; without it the case
                      // would end at "left no undo step". The write under NoUndoScope is then what
                      // undo cannot take back.
                      d.storeTextAt(1, u"b");
                      NoUndoScope unlogged(d);
                      d.writeAt(3, Field::SecondWords, u"changed");
                  },
                  {.positionRestored = false},
                  "line 3 Szoveg2: expected \"\", actual \"changed\""},
        FaultCase{"MoreStepsThanExpected",
                  [](Document& d) {
                      // Each store is a step of its own, so the log holds two where the options
                      // allow one.
                      d.storeTextAt(1, u"b");
                      d.storeTextAt(3, u"d");
                  },
                  {.steps = 1, .positionRestored = false},
                  "left 2 undo steps, expected 1"},
        FaultCase{"CurrentLineNotGivenBack",
                  [](Document& d) { d.storeTextAt(1, u"b"); },
                  {},
                  "current line: expected 2, actual 1"},
        FaultCase{"LineLeftOpen",
                  [](Document& d) {
                      d.storeTextAt(1, u"b");
                      d.edit();
                      d.write(Field::Words, u"open");
                  },
                  {},
                  "left line 2 open"},
        FaultCase{"StaleCounterOption",
                  [](Document& d) {
                      d.setPosition(2);
                      d.remove();
                  },
                  {.countersRestored = false},
                  "betu38 counter is restored now (1): drop countersRestored = false"},
        FaultCase{"StaleSecondCountOption",
                  [](Document& d) {
                      d.setPosition(2);
                      d.remove();
                  },
                  {.secondLinesRestored = false},
                  "second-subtitle lines is restored now (3)"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ReversionCheck, PassesWhereUndoGivesEverythingBack) {
    Document doc;
    threeLines(doc);
    EXPECT_TRUE(testing_support::revertsExactly(doc, [&] {
        doc.setPosition(2);
        doc.remove();
        doc.remove();
    }));
}

TEST(ReversionCheck, UnchangedNamesWhatMoved) {
    Document doc;
    threeLines(doc);
    ReversionCheck check(doc);
    EXPECT_TRUE(check.unchanged());
    // One change must be reported twice in one message, as the new text and as the entry in the
    // undo log, so the check may not stop at the first difference.
    doc.storeTextAt(3, u"d");
    const ::testing::AssertionResult r = check.unchanged();
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("line 3 Szoveg: expected \"c\", actual \"d\""),
              std::string::npos)
        << r.message();
    EXPECT_NE(std::string(r.message()).find("undo log: expected 0, actual 1"), std::string::npos)
        << r.message();
}

}  // namespace
}  // namespace melox
