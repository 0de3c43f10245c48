#include "edit/multi_delete.h"

#include <algorithm>


namespace melox {

void SpinValue::set(int v) {
    value = v;
    if (min == max) return;
    if (value < min)
        value = min;
    else if (value > max)
        value = max;
}

void MultiDelete::activate(const Session& s) {
    const int n = static_cast<int>(s.doc.lineCount());
    const int c = static_cast<int>(s.doc.position());
    first.min = 1;
    first.max = n - 1;
    first.set(c);
    last.min = c == n ? n - 1 : first.value + 1;
    last.max = n;
    last.set(c == n ? c : c + 1);
}

void MultiDelete::setFirst(const Session& s, int value) {
    const int n = static_cast<int>(s.doc.lineCount());
    const int c = static_cast<int>(s.doc.position());
    first.set(value);
    last.min = first.value == n ? n - 1 : first.value + 1;
    last.set(first.value == n ? c : c + 1);
}

void deleteLinesKeepingCounts(Document& doc, size_t count) {
    if (!doc.hasCurrent()) return;
    const size_t pos = doc.position();
    count = std::min(count, doc.lineCount() - pos + 1);
    // The counters follow each line as deleteLineKeepingCounts would, one
    // delete after the other; only the line table is changed in one go.
    size_t second = doc.secondLineCount();
    size_t lines = doc.lineCount();
    for (size_t i = 0; i < count; ++i) {
        doc.lowerCountersFor(doc.lineAt(pos + i));
        if (pos < second) --second;
        --lines;
        if (second > lines) second = lines;
    }
    doc.setSecondLineCount(second);
    doc.removeRange(pos, count);
}

bool MultiDelete::deleteRange(Session& s) {
    Document& doc = s.doc;
    const long n = static_cast<long>(doc.lineCount());
    // The spin boxes' ranges collapse on documents of one or two lines and
    // stop clamping when minimum and maximum meet; only lines that exist go.
    const long from = std::max<long>(first.value, 1);
    const long to = std::min<long>(last.value, n);
    if (n == 0 || to < from) return false;
    doc.beginBulk();
    doc.setPosition(static_cast<size_t>(from));
    deleteLinesKeepingCounts(doc, static_cast<size_t>(to - from + 1));
    doc.endBulk();
    s.editor.modified = true;
    s.ui.notice(u"Kész!");
    return true;
}

}  // namespace melox
