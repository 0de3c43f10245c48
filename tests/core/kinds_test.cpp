// The enums behind the program's mode, kind and side words, and their one
// conversion each way.
#include <gtest/gtest.h>

#include "core/encoding.h"
#include "core/kinds.h"

namespace melox {
namespace {

TEST(DocumentModes, BoxTextsTurnIntoModesAndBack) {
    for (DocumentMode m : {DocumentMode::Frame, DocumentMode::Time})
        EXPECT_EQ(modeFromText(modeText(m)), m);
    EXPECT_EQ(modeText(DocumentMode::Frame), u"Frame");
    EXPECT_EQ(modeText(DocumentMode::Time), u"Time");
    // A box holding neither word: the caller chooses what it counts as.
    for (TextView other : {u"", u"time", u"TIME", u"Time ", u"Frames"})
        EXPECT_EQ(modeFromText(other), std::nullopt) << toUtf8(other);
}

TEST(FileKinds, KindCodesTurnIntoKindsAndBack) {
    struct Case {
        FileKind kind;
        TextView code;
        DocumentMode mode;
    };
    const Case cases[] = {
        {FileKind::MicroDvd, u"1", DocumentMode::Frame},
        {FileKind::SubRip, u"2", DocumentMode::Time},
        {FileKind::SubViewer, u"4", DocumentMode::Time},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kindCode(c.kind), c.code);
        EXPECT_EQ(kindFromCode(c.code), c.kind);
        EXPECT_EQ(modeOfKind(c.kind), c.mode);
    }
    EXPECT_EQ(kindCode(FileKind::None), u"");
    for (TextView other : {u"", u"3", u"0", u"12", u" 2"})
        EXPECT_EQ(kindFromCode(other), FileKind::None) << toUtf8(other);
}

}  // namespace
}  // namespace melox
