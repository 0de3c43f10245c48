/*
 * Gathers the editor's frame-rate text, its parsed rate, the mode and a day into one options
 * struct.
 */
#include "commands/export_context.h"

namespace melox {

ExportContext exportContextOf(const EditorState& editor, ExportDate today) {
    ExportContext ctx;
    ctx.cbFps = editor.cbFps;
    ctx.frameRate = parseFrameRate(editor.cbFps).value_or(FrameRate());
    ctx.mode = editor.mode();
    ctx.today = today;
    return ctx;
}

}  // namespace melox
