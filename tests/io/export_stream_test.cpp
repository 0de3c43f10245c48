// Streaming exports: the pieces add up to the whole text, and the file's
// encoding is chosen before the first byte is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "io/catalogue.h"
#include "io/export_command.h"
#include "support/document_builder.h"

namespace melox {
namespace {

// The index near the end of each text makes every line different, so a piece that is lost, doubled
// or moved shows up when the whole is compared. The extra text closes each line, so a character
// that affects the encoding is already present in the first one.
Document& manyLines(Document& doc, size_t n, TextView extra = {}) {
    for (size_t i = 0; i < n; ++i)
        testing_support::appendLines(doc,
                                     {{.start = u"00:00:01,500",
                                       .end = u"00:00:03,250",
                                       .text = u"<i>Árvíztűrő tükörfúrógép</i>|második sor " +
                                               number(static_cast<long long>(i)) + Text(extra)}});
    return doc;
}

ExportContext context() {
    ExportContext ctx;
    ctx.today = {2024, 3, 7};
    return ctx;
}

TEST(ExportStream, PiecesAddUpToTheWholeTextForEveryFormat) {
    Document doc;
    manyLines(doc, 2000);  // well over one piece for every layout
    const ExportContext ctx = context();
    for (const CatalogueEntry& e : catalogue()) {
        // No value means that this format gives no text; the streaming call must then report false
        // as well.
        const auto whole = exportText(doc, e, ctx);
        Text streamed;
        size_t pieces = 0;
        const bool wrote = exportTo(doc, e, ctx, [&](TextView p) {
            streamed += p;
            ++pieces;
        });
        ASSERT_EQ(wrote, whole.has_value()) << toUtf8(e.name);
        if (!whole) continue;
        EXPECT_EQ(streamed, *whole) << toUtf8(e.name);
        // One piece is enough here: the check rules out a writer that reports success without
        // calling the sink, not one that hands over everything at once.
        EXPECT_GE(pieces, 1u);
    }
}

std::string readAll(const std::filesystem::path& p) {
    // Binary mode keeps CR LF and the byte order mark as they are on disk.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ExportStream, EncodingIsChosenFromTheDocument) {
    const auto dir = std::filesystem::temp_directory_path() / "melox_export_stream";
    std::filesystem::create_directories(dir);
    const CatalogueEntry* ass = findFormat(u"Advanced SubStation Alpha");
    ASSERT_NE(ass, nullptr);
    const ExportContext ctx = context();

    struct Case {
        TextView extra;
        bool utf8;
    };
    // Every character of the base text exists in Windows-1250 but ♪ does not, so that one addition
    // moves the whole file to UTF-8 with a byte order mark.
    for (const Case c : {Case{u"", false}, Case{u" ♪", true}}) {
        Document doc;
        manyLines(doc, 1500, c.extra);
        const auto target = dir / "out.ass";
        FileEncoding used;
        const SaveResult r = streamExportFile(
            target, doc, [&](const TextSink& sink) { return exportTo(doc, *ass, ctx, sink); },
            &used);
        ASSERT_TRUE(r.saved()) << r.error;
        const std::string bytes = readAll(target);
        const Text whole = *exportText(doc, *ass, ctx);
        std::string expected;
        if (c.utf8) {
            EXPECT_EQ(used.encoding, Encoding::Utf8);
            expected = "\xEF\xBB\xBF" + toUtf8(whole);
        } else {
            EXPECT_EQ(used.encoding, Encoding::Windows1250);
            // encodeCp1250 returns an empty optional on success and leaves its bytes in the second
            // argument.
            ASSERT_FALSE(encodeCp1250(whole, expected).has_value());
        }
        EXPECT_EQ(bytes, expected);
    }

    // Nothing produced: the old file stays as it was.
    const auto target = dir / "keep.ass";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the export starts.
    std::ofstream(target, std::ios::binary) << "old";
    Document doc;
    // Starts as true so that the false checked below can come only from the call.
    bool produced = true;
    streamExportFile(
        target, doc, [](const TextSink&) { return false; }, nullptr, &produced);
    EXPECT_FALSE(produced);
    EXPECT_EQ(readAll(target), "old");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace melox
