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

bool MultiDelete::deleteRange(Session& s) {
    Document& doc = s.doc;
    const long n = static_cast<long>(doc.lineCount());
    // The spin boxes' ranges collapse on documents of one or two lines and
    // stop clamping when minimum and maximum meet; only lines that exist go.
    const long from = std::max<long>(first.value, 1);
    const long to = std::min<long>(last.value, n);
    if (n == 0 || to < from) return false;
    const UndoLossWatch undoLoss(doc);
    {
        // "The line numbered `SPelso` becomes current and is deleted that many
        // times": the range delete is those deletes, companions included.
        BulkScope bulk(doc);
        doc.setPosition(static_cast<size_t>(from));
        doc.removeRange(static_cast<size_t>(from), static_cast<size_t>(to - from + 1));
    }
    s.doc.markChanged();
    s.ui.notice(u"Kész!" + undoLoss.note());
    return true;
}

}  // namespace melox
