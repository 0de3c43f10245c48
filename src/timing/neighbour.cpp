#include "timing/neighbour.h"

#include "core/timecode.h"

namespace melox {

namespace {

Outcome toGrid() {
    Outcome out;
    out.done = true;
    out.focus = Focus::Grid;
    return out;
}

// "- " at the start, or after a leading "<i>" so the italics stay whole.
Text dialogueRow(TextView text) {
    constexpr TextView kItalic = u"<i>";
    Text out;
    if (text.starts_with(kItalic)) {
        out = Text(kItalic);
        text.remove_prefix(kItalic.size());
    }
    out += u"- ";
    out += text;
    return out;
}

}  // namespace

Outcome splitSpan(Session& s, int share, int parts) {
    Document& doc = s.doc;
    // With one line there is no second line to take the rest: the division
    // would only move line 1's end.
    if (doc.lineCount() < 2 || !doc.hasCurrent()) return {};
    {
        QuietScope quiet(doc);
        doc.prior();
        const double start = timeCodeToSeconds(doc.read(Field::Start));
        const double end = timeCodeToSeconds(doc.read(Field::End));
        const long double x = (static_cast<long double>(end) - start) / parts * share;
        const Text t = secondsToTimeCode(static_cast<double>(start + x));
        doc.edit();
        doc.write(Field::End, t);
        doc.commit();
        doc.next();
        doc.edit();
        doc.write(Field::Start, t);
    }
    doc.commit();
    s.doc.markChanged();
    return toGrid();
}

Outcome startNextAtEnd(Session& s) {
    Document& doc = s.doc;
    if (!doc.hasCurrent()) return {};
    const Text end(doc.read(Field::End));
    doc.next();
    doc.edit();
    doc.write(Field::Start, end);
    doc.commit();
    s.doc.markChanged();
    return toGrid();
}

Outcome mergeIntoPrevious(Session& s, bool dialogue) {
    Document& doc = s.doc;
    if (!doc.hasCurrent()) return {};
    const size_t c = doc.position();
    if (c < 2) {
        s.ui.notice(u"Csak a 2. sortól lehet ilyen műveletet végrehajtani!");
        return {};
    }
    const Text current(doc.read(Field::Words));
    const Text end(doc.read(Field::End));
    const TextView previous = doc.readAt(c - 1, Field::Words);
    const Text merged = dialogue ? dialogueRow(previous) + u"|" + dialogueRow(current)
                                 : Text(previous) + u"|" + current;
    // The line would be deleted while the field cut the joined text: the end
    // of the text would be lost with it.
    if (merged.size() > kTextFieldSize) {
        s.ui.notice(u"A két sor szövege együtt túl hosszú, nem lehet összevonni!");
        return {};
    }
    doc.remove();
    doc.setPosition(c - 1);
    doc.edit();
    doc.write(Field::Words, merged);
    doc.write(Field::End, end);
    doc.updateFlags();
    doc.commit();
    s.doc.markChanged();
    Outcome out = toGrid();
    out.showCounters = true;
    return out;
}

}  // namespace melox
