// The formats whose fixed bytes mean something only in Windows-1250: a text
// that code page cannot hold is refused before anything is written, from the
// editor and from the command line alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "cli/recording_interaction.h"
#include "io/export_command.h"
#include "support/document_builder.h"

namespace melox {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct RefusalCase {
    const char16_t* format;
    const char16_t* extension;
    std::vector<Text> texts;  ///< one line each
    size_t line;              ///< the line named
    Text line1;               ///< what the message box says
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << toUtf8(c.format);
}

class CodePageRefusal : public ::testing::TestWithParam<RefusalCase> {
  protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::temp_directory_path() / ("melox_cp_" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        s.document.folder = dir;
        s.editor.applyMode(DocumentMode::Time);
        std::vector<testing_support::LineSpec> lines;
        for (const Text& t : GetParam().texts)
            lines.push_back({u"00:00:01,000", u"00:00:02,000", t});
        testing_support::buildDocument(s.doc, lines, {.entry = testing_support::Entry::Written});
        format = findFormat(GetParam().format);
        ASSERT_NE(format, nullptr);
        target = dir / ("film" + toUtf8(GetParam().extension));
    }
    void TearDown() override { fs::remove_all(dir); }

    RecordingInteraction ui;
    Session s{ui};
    fs::path dir;
    fs::path target;
    const CatalogueEntry* format = nullptr;
};

// What the editor's boxes give the fixture's Time document.
const ExportContext kEditorBoxes{
    .frameRate = 15, .cbFps = u"15", .mode = DocumentMode::Time, .today = {2024, 3, 7}};

const Text kLine2 = u"Ez a formátum csak Windows-1250 kódolással írható!";

TEST_P(CodePageRefusal, EditorReportsAndWritesNothing) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an existing file" : "new file");
        ui.messages.clear();
        if (existing) std::ofstream(target, std::ios::binary) << "old";
        // The answers a write would need; a refusal needs none of them.
        ui.fileNameAnswers.push_back({std::nullopt, {u"film"}});
        ui.answers = {Button::Igen};

        const ExportCommandResult r = exportCommand(s, *format, kEditorBoxes);
        EXPECT_EQ(r.save.outcome, SaveOutcome::Failed);
        ASSERT_TRUE(r.refused.has_value());
        EXPECT_EQ(r.refused->line, GetParam().line);
        ASSERT_EQ(ui.messages.size(), 1u);
        const Message& m = ui.messages[0].message;
        EXPECT_EQ(m.title, u"Kódlap!");
        EXPECT_EQ(m.kind, u"hiba");
        EXPECT_EQ(m.line1, GetParam().line1);
        EXPECT_EQ(m.line2, kLine2);
        EXPECT_TRUE(ui.fileNameDialogs.empty());  // no name is asked for a file that cannot be
        EXPECT_EQ(fs::exists(target), existing);
        if (existing) {
            EXPECT_EQ(readFile(target), "old");
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), existing ? 1 : 0);
        EXPECT_FALSE(s.doc.quiet());
        EXPECT_FALSE(s.doc.inBulk());
        EXPECT_EQ(s.doc.changeCount(), 0u);
        ui.fileNameAnswers.clear();
    }
}

// melox-cli writes through the streaming writer directly, without the editor's
// command: the refusal must come from there too, as a failed write.
TEST_P(CodePageRefusal, StreamingWriterFailsWithTheSameWords) {
    const ExportContext& ctx = kEditorBoxes;
    bool produced = false;
    FileEncoding used{Encoding::Utf8, true};
    const SaveResult r = streamExportFile(
        target, s.doc, [&](const TextSink& sink) { return exportTo(s.doc, *format, ctx, sink); },
        &used, &produced);
    EXPECT_TRUE(produced);
    EXPECT_EQ(r.outcome, SaveOutcome::Failed);
    EXPECT_EQ(r.error, toUtf8(GetParam().line1 + u" " + kLine2));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, CodePageRefusal,
                         ::testing::Values(
                             // The line number is the document's: a line without text still counts.
                             RefusalCase{u"Captions DAT",
                                         u".dat",
                                         {u"Első", u"", u"<i>x ☺ y</i>"},
                                         3,
                                         u"A 3. sor „☺” karakterét a Windows-1250 nem ismeri!"},
                             // A character beyond the Basic Multilingual Plane is named whole.
                             RefusalCase{
                                 u"CPC-600",
                                 u".txt",
                                 {u"\U0001F600|második"},
                                 1,
                                 u"Az 1. sor „\U0001F600” karakterét a Windows-1250 nem ismeri!"}));

// A text the code page holds is written in it, fixed bytes and letters alike.
TEST(CodePageExport, FixedFormatsAreWrittenInWindows1250) {
    const fs::path dir = fs::temp_directory_path() / "melox_cp_written";
    fs::remove_all(dir);
    fs::create_directories(dir);
    RecordingInteraction ui;
    Session s{ui};
    s.document.folder = dir;
    s.editor.applyMode(DocumentMode::Time);
    testing_support::appendLines(s.doc, {{u"00:00:01,000", u"00:00:03,500", u"ő"}},
                                 testing_support::Entry::Written);
    ui.fileNameAnswers.push_back({std::nullopt, {u"film"}});
    const ExportCommandResult r = exportCommand(s, *findFormat(u"CPC-600"), kEditorBoxes);
    EXPECT_TRUE(r.save.saved());
    EXPECT_FALSE(r.refused.has_value());
    EXPECT_EQ(r.encoding, FileEncoding{});
    EXPECT_EQ(readFile(dir / "film.txt"),
              "~CPCC6.38~;UpperLower;PopOn;01;\r\n"
              "00:00:01:00\xB3"
              "0NEN\xB3\xF5\r\n"
              "00:00:03:50\xB3"
              "0NEN\xB3\r\n");
    EXPECT_TRUE(ui.messages.empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace melox
