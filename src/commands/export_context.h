// What an export needs of the editor's boxes: the frame-rate box, its text,
// the document mode. The exporters take these as options and never read the
// view model themselves.
#pragma once

#include "edit/editor_state.h"
#include "io/export.h"

namespace melox {

/// The export options the editor's boxes give; an unreadable frame rate leaves 0.
ExportContext exportContextOf(const EditorState& editor, ExportDate today = localToday());

}  // namespace melox
