// A session with a few lines, the current-line panel and readable views of the
// document for the line-editing tests.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cli/recording_interaction.h"
#include "core/session.h"
#include "edit/editor_panel.h"

namespace melox::testing_support {

struct L {
    const char16_t* start = u"";
    const char16_t* end = u"";
    const char16_t* text = u"";
};

using Times = std::vector<std::pair<Text, Text>>;

struct Editor {
    RecordingInteraction ui;
    Session s{ui};
    EditPanel p;

    explicit Editor(const char16_t* mode, std::initializer_list<L> lines = {}, size_t current = 0) {
        s.editor.applyMode(mode);
        for (const L& l : lines) {
            s.doc.append();
            s.doc.write(Field::Kezdes, l.start);
            s.doc.write(Field::Befejezes, l.end);
            s.doc.storeText(l.text);
        }
        if (current != 0) s.doc.setPosition(current);
        s.doc.clearUndoLog();
    }

    [[nodiscard]] Times times() const {
        Times t;
        for (size_t i = 1; i <= s.doc.lineCount(); ++i)
            t.emplace_back(Text(s.doc.lineAt(i).kezdes.view()),
                           Text(s.doc.lineAt(i).befejezes.view()));
        return t;
    }

    [[nodiscard]] std::vector<Text> texts() const {
        std::vector<Text> t;
        for (size_t i = 1; i <= s.doc.lineCount(); ++i)
            t.emplace_back(s.doc.lineAt(i).szoveg.view());
        return t;
    }

    [[nodiscard]] std::vector<Text> lines1() const {
        std::vector<Text> lines;
        for (const auto& m : ui.messages) lines.push_back(m.message.line1);
        return lines;
    }
};

}  // namespace melox::testing_support
