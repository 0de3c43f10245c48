// Which file a subtitle belongs to: built from a path, moved to another.
#include <gtest/gtest.h>

#include "core/file_identity.h"

namespace melox {
namespace {

namespace fs = std::filesystem;

TEST(FileIdentity, FromAPathTakesItsFolderAndName) {
    struct Case {
        fs::path path;
        fs::path folder;
        Text name;
    };
    // The root is its own folder and has an empty name, a bare file name has an empty folder and
    // not ".", and an empty path leaves both empty.
    const Case cases[] = {
        {"/films/Első film.srt", "/films", u"Első film.srt"},
        {"/films/két.pont.sub", "/films", u"két.pont.sub"},
        {"film.srt", "", u"film.srt"},
        {"/", "/", u""},
        {"", "", u""},
    };
    for (const Case& c : cases) {
        const FileIdentity id = FileIdentity::fromPath(c.path, {Encoding::Utf8, true});
        EXPECT_EQ(id.path, c.path);
        EXPECT_EQ(id.folder, c.folder) << c.path;
        EXPECT_EQ(id.name, c.name) << c.path;
        EXPECT_EQ(id.encoding, (FileEncoding{Encoding::Utf8, true}));
    }
}

TEST(FileIdentity, MovingKeepsTheEncodingTheFileWasReadIn) {
    FileIdentity id = FileIdentity::fromPath("/a/old.srt", {Encoding::Utf8, false});
    id.moveTo("/b/új.sub");
    // Compares whole identities. The expected side comes from fromPath, so a fault it shared with
    // moveTo would pass here; the folder and the name are therefore checked again against
    // written-out values.
    EXPECT_EQ(id, FileIdentity::fromPath("/b/új.sub", {Encoding::Utf8, false}));
    EXPECT_EQ(id.folder, fs::path("/b"));
    EXPECT_EQ(id.name, u"új.sub");
}

TEST(FileIdentity, PathTextsRoundTrip) {
    for (TextView t : {u"film.srt", u"Árvíztűrő tükörfúrógép.sub", u"♪ dal.srt", u""})
        EXPECT_EQ(pathText(textPath(t)), t);
}

}  // namespace
}  // namespace melox
