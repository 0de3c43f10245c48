// The editor's boxes become the exporters' options in one place: the windows
// and the command-line tool hand the exporters these, and the exporters never
// read the boxes themselves.
#include "commands/export_context.h"

#include <gtest/gtest.h>

#include "core/encoding.h"

namespace melox {
namespace {

TEST(ExportContext, TakesTheModeTheRateAndTheDateOfTheBoxes) {
    struct Case {
        const char16_t* mode;
        const char16_t* rate;
        DocumentMode expectedMode;
        FrameRate expectedRate;
    };
    const Case cases[] = {
        {u"Frame", u"23,976", DocumentMode::Frame, FrameRate(23976, 1000)},
        {u"Time", u"25", DocumentMode::Time, FrameRate(25)},
        // An unreadable rate box gives no rate rather than a guessed one.
        {u"Frame", u"x", DocumentMode::Frame, FrameRate()},
    };
    for (const Case& c : cases) {
        EditorState editor;
        editor.beosztas = c.mode;
        editor.cbFps = c.rate;
        const ExportContext ctx = exportContextOf(editor, {2023, 12, 31});
        EXPECT_EQ(ctx.mode, c.expectedMode) << toUtf8(c.rate);
        EXPECT_EQ(ctx.frameRate, c.expectedRate) << toUtf8(c.rate);
        EXPECT_EQ(ctx.cbFps, c.rate);
        EXPECT_EQ(isoDate(ctx.today), u"2023-12-31");
    }
}

}  // namespace
}  // namespace melox
