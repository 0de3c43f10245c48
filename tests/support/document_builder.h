// Test documents built the way the editor builds them, and plain views of
// their lines; shared by every test area.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/document.h"
#include "core/text.h"

namespace melox::testing_support {

/// One line of a test document; what is left out stays empty. There are no
/// flags to give: the line text store sets them from the text, as it does for
/// a typed line, so the flags and their counters always agree.
struct LineSpec {
    Text start;
    Text end;
    Text text;
    Text text2;
};

/// Appends committed lines: the times and the second text are written, the
/// text goes through the line text store (letter limit and leading-break
/// option as the document has them). The undo log keeps one insert entry per
/// line, as typing the lines in would.
inline void appendLines(Document& doc, std::span<const LineSpec> lines) {
    for (const LineSpec& l : lines) {
        doc.append();
        doc.write(Field::Kezdes, l.start);
        doc.write(Field::Befejezes, l.end);
        doc.write(Field::Szoveg2, l.text2);
        doc.storeText(l.text);
    }
}

inline void appendLines(Document& doc, std::initializer_list<LineSpec> lines) {
    appendLines(doc, std::span(lines.begin(), lines.size()));
}

/// Appends lines that have nothing but a text.
inline void appendTexts(Document& doc, std::initializer_list<TextView> texts) {
    for (TextView t : texts) appendLines(doc, {{.text = Text(t)}});
}

/// Appends `n` lines with the texts "1", "2", ... "n".
inline void appendNumbered(Document& doc, int n) {
    for (int i = 1; i <= n; ++i) appendLines(doc, {{.text = number(i)}});
}

/// What a test document holds besides its lines.
struct DocumentSetup {
    std::optional<int> letterLimit;  ///< set before the texts are stored
    size_t secondLines = 0;          ///< second-subtitle line count
    size_t current = 0;              ///< line made current; 0: the last line stays current
};

/// An empty document filled as a command finds it after a load: these lines,
/// this current line, nothing in the undo log.
inline void buildDocument(Document& doc, std::span<const LineSpec> lines,
                          const DocumentSetup& setup = {}) {
    if (setup.letterLimit) doc.setLetterLimit(*setup.letterLimit);
    appendLines(doc, lines);
    doc.setSecondLineCount(setup.secondLines);
    if (setup.current != 0) doc.setPosition(setup.current);
    doc.clearUndoLog();
}

inline void buildDocument(Document& doc, std::initializer_list<LineSpec> lines,
                          const DocumentSetup& setup = {}) {
    buildDocument(doc, std::span(lines.begin(), lines.size()), setup);
}

// --- views ------------------------------------------------------------------

using Times = std::vector<std::pair<Text, Text>>;

/// Start and end of every committed line.
inline Times times(const Document& doc) {
    Times t;
    for (size_t i = 1; i <= doc.lineCount(); ++i)
        t.emplace_back(Text(doc.lineAt(i).kezdes.view()), Text(doc.lineAt(i).befejezes.view()));
    return t;
}

/// Text of every committed line.
inline std::vector<Text> texts(const Document& doc) {
    std::vector<Text> t;
    for (size_t i = 1; i <= doc.lineCount(); ++i) t.emplace_back(doc.lineAt(i).szoveg.view());
    return t;
}

}  // namespace melox::testing_support
