// A session with a few lines, the current-line panel and readable views of the
// document for the line-editing tests.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "edit/editor_panel.h"
#include "edit/session.h"
#include "support/document_builder.h"
#include "support/message_recorder.h"

namespace melox::testing_support {

/// A line of times and text, the usual shape in these tests.
using L = LineSpec;

struct Editor {
    MessageRecorder ui;
    Session s{ui};
    EditPanel p;

    /// The document in `mode` with these lines, line `current` current (0: the
    /// last), nothing in the undo log.
    Editor(const char16_t* mode, std::span<const L> lines, const DocumentSetup& setup) {
        s.editor.applyMode(*modeFromText(mode));
        buildDocument(s.doc, lines, setup);
    }
    Editor(const char16_t* mode, std::span<const L> lines, size_t current = 0)
        : Editor(mode, lines, DocumentSetup{.current = current}) {}
    explicit Editor(const char16_t* mode, std::initializer_list<L> lines = {}, size_t current = 0)
        : Editor(mode, std::span(lines.begin(), lines.size()), current) {}
    Editor(const char16_t* mode, std::initializer_list<L> lines, const DocumentSetup& setup)
        : Editor(mode, std::span(lines.begin(), lines.size()), setup) {}

    [[nodiscard]] Times times() const { return testing_support::times(s.doc); }
    [[nodiscard]] std::vector<Text> texts() const { return testing_support::texts(s.doc); }

    [[nodiscard]] std::vector<Text> lines1() const {
        std::vector<Text> lines;
        for (const auto& m : ui.messages) lines.push_back(m.message.line1);
        return lines;
    }
};

}  // namespace melox::testing_support
