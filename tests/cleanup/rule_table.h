// One line through a clean-up command, as the rule tables of the clean-up
// tests give it: the text before and after, the texts between the logged
// steps, and what the change list, the report and undo must show for it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cleanup/sweep.h"
#include "edit/edit_support.h"
#include "support/reversion.h"

namespace melox::testing_support {

using List = std::vector<Text>;

/// One change-list entry of a logged step on line `line`.
inline List entry(long line, TextView before, TextView after, TextView mire = cleanup::kMire) {
    return {u"", u"Melyik sorban volt: " + number(line), u"Miből: " + Text(before),
            Text(mire) + Text(after)};
}

inline void add(List& list, const List& more) {
    list.insert(list.end(), more.begin(), more.end());
}

/// The standard report of a sweep.
inline Text report(long count, long critical = 0) {
    Text r = count == 0 ? Text(u"Nem találtam módosítani való sort!")
                        : u"Ennyit találtam: " + number(count);
    if (critical > 0) r += u"\nEnnyi kritikus sort találtam: " + number(critical);
    if (count > 0 || critical > 0) r += u"\nTovábbi információt a \"Lista\" gomb alatt találsz!";
    return r;
}

struct RowCase {
    const char* name;
    Outcome (*command)(Session&);
    Text before;
    Text after;                ///< the same as `before`: the line is left alone
    std::vector<Text> middle;  ///< the text after each entry but the last
    long count = -1;           ///< the report's count; -1: one per entry
    size_t undoSteps = 0;      ///< 0: one per entry
    TextView mire = cleanup::kMire;
    /// A fix found no room in the field: the line is listed as critical
    /// after its changes.
    bool critical = false;
};

/// The test name of a table row: its case name.
inline std::string rowCaseName(const ::testing::TestParamInfo<RowCase>& test) {
    return test.param.name;
}

inline void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

/// Runs `c` on the last of two lines, which is current; a line before it
/// shows that the entries carry the line's number.
inline void checkRowCase(const RowCase& c) {
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000", u"előtte"},
                       {u"00:00:03,000", u"00:00:04,000", c.before}});
    e.s.readErrors = {u"a previous list"};
    ReversionCheck undo(e.s.doc);
    const Outcome o = c.command(e.s);
    EXPECT_EQ(e.texts()[1], c.after);
    EXPECT_EQ(e.texts()[0], u"előtte");
    EXPECT_EQ(o.focus, Focus::Grid);

    List list;
    Text from = c.before;
    std::vector<Text> steps = c.middle;
    if (c.after != c.before) steps.push_back(c.after);
    for (const Text& to : steps) {
        add(list, entry(2, from, to, c.mire));
        from = to;
    }
    if (c.critical) add(list, {u"", u"Melyik sorban volt: 2", u"Kritikus sor: " + c.after});
    EXPECT_EQ(e.s.readErrors, list);
    const long count = c.count >= 0 ? c.count : static_cast<long>(steps.size());
    EXPECT_EQ(e.ui.notices, (std::vector<Text>{report(count, c.critical ? 1 : 0)}));
    EXPECT_EQ(e.s.doc.modified(), count > 0);
    EXPECT_EQ(e.s.doc.position(), 2u);
    EXPECT_FALSE(e.s.doc.quiet());
    if (steps.empty())
        EXPECT_TRUE(undo.unchanged());
    else
        EXPECT_TRUE(undo.undoRestores({.steps = c.undoSteps ? c.undoSteps : steps.size()}));
}

}  // namespace melox::testing_support
