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

/// How the texts go into the lines.
enum class Entry {
    /// Through the line text store, as typed: flags set, letter limit and
    /// leading-break option as the document has them, cut at the field size.
    Typed,
    /// Written as they are, as a reader writes a cue: no flags, no cut; for
    /// the writers' tests, whose texts must reach the file unchanged.
    Written,
};

/// Appends committed lines with their times and second texts. The undo log
/// keeps one insert entry per line, as typing the lines in would.
inline void appendLines(Document& doc, std::span<const LineSpec> lines,
                        Entry entry = Entry::Typed) {
    for (const LineSpec& l : lines) {
        doc.append();
        doc.write(Field::Start, l.start);
        doc.write(Field::End, l.end);
        doc.write(Field::SecondWords, l.text2);
        if (entry == Entry::Typed) {
            doc.storeText(l.text);
        } else {
            doc.write(Field::Words, l.text);
            doc.commit();
        }
    }
}

inline void appendLines(Document& doc, std::initializer_list<LineSpec> lines,
                        Entry entry = Entry::Typed) {
    appendLines(doc, std::span(lines.begin(), lines.size()), entry);
}

/// Appends lines that have nothing but a text.
inline void appendTexts(Document& doc, std::initializer_list<TextView> texts) {
    for (TextView t : texts) {
        LineSpec line;
        line.text = Text(t);
        appendLines(doc, {line});
    }
}

/// `n` lines with the texts "1", "2", ... "n" and nothing else.
inline std::vector<LineSpec> numbered(int n) {
    std::vector<LineSpec> lines(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) lines[static_cast<size_t>(i - 1)].text = number(i);
    return lines;
}

/// Appends `n` lines with the texts "1", "2", ... "n".
inline void appendNumbered(Document& doc, int n) {
    appendLines(doc, numbered(n));
}

/// What a test document holds besides its lines.
struct DocumentSetup {
    std::optional<int> letterLimit;  ///< set before the texts are stored
    size_t secondLines = 0;          ///< second-subtitle line count
    size_t current = 0;              ///< line made current; 0: the last line stays current
    Entry entry = Entry::Typed;
};

/// An empty document filled as a command finds it after a load: these lines,
/// this current line, nothing in the undo log, nothing unsaved.
inline void buildDocument(Document& doc, std::span<const LineSpec> lines,
                          const DocumentSetup& setup = {}) {
    if (setup.letterLimit) doc.setLetterLimit(*setup.letterLimit);
    appendLines(doc, lines, setup.entry);
    doc.setSecondLineCount(setup.secondLines);
    if (setup.current != 0) doc.setPosition(setup.current);
    doc.clearUndoLog();
    doc.markSaved();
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
        t.emplace_back(Text(doc.lineAt(i).start.view()), Text(doc.lineAt(i).end.view()));
    return t;
}

/// Text of every committed line.
inline std::vector<Text> texts(const Document& doc) {
    std::vector<Text> t;
    for (size_t i = 1; i <= doc.lineCount(); ++i) t.emplace_back(doc.lineAt(i).text.view());
    return t;
}

}  // namespace melox::testing_support
