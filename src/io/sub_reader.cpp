// The MicroDVD and SubViewer-style readers: no repairs (only a text cut to the
// field's size is listed); the first line they cannot read ends the reading and
// the lines read so far stay.
#include "io/load.h"

namespace melox::detail {
namespace {

struct Braced {
    Text start, end, text;
    int closed = 0;  ///< how many "}" were found (0, 1 or 2)
};

Braced bracedValues(TextView line) {
    Braced b;
    size_t i = 1;
    Text* value = &b.start;
    while (i < line.size() && b.closed < 2) {
        char16_t c = line[i];
        if (c == u'{') {
            if (++i >= line.size()) break;
            c = line[i];
        }
        if (c == u'}') {
            ++b.closed;
            value = &b.end;
        } else {
            value->push_back(c);
        }
        ++i;
    }
    if (b.closed < 2) b.end.clear();
    if (b.closed == 2 && i < line.size()) b.text = Text(line.substr(i));
    return b;
}

/// A value moved by a positive offset, when it is a whole number.
Text shifted(const Text& v, long long offset) {
    if (offset <= 0) return v;
    const auto n = parseInteger(v);
    if (!n) return v;
    return number(*n + offset);
}

void readMicroDvdLine(ReaderContext& ctx, TextView line, long long offset) {
    if (line.empty() || line[0] != u'{') {
        ctx.stop = true;
        return;
    }
    Document& doc = ctx.s.doc;
    const Braced b = bracedValues(line);
    const bool main = ctx.target == Side::Main;
    if (b.closed >= 1 && main) {
        doc.append();
        doc.write(Field::Kezdes, shifted(b.start, offset));
    }
    if (b.closed == 2) {
        if (main) {
            doc.write(Field::Befejezes, shifted(b.end, offset));
            storeReadText(ctx, b.text);
        } else {
            doc.edit();
            doc.write(Field::Szoveg2, b.text);
            doc.commit();
            reportIfCut(ctx, b.text, Field::Szoveg2);
            doc.setSecondLineCount(doc.secondLineCount() + 1);
            doc.next();
        }
    }
}

}  // namespace

Text convertBr(TextView text) {
    Text out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.substr(i, 4) == u"[br]") {
            out.push_back(u'|');
            i += 4;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

void readMicroDvd(ReaderContext& ctx, Text firstLine) {
    long long offset = 0;
    if (ctx.append) {
        const auto target = parseInteger(ctx.s.editor.edit2);
        const auto start = parseInteger(bracedValues(firstLine).start);
        if (target && start) offset = static_cast<long long>(*target) - *start;
    }
    readMicroDvdLine(ctx, firstLine, offset);
    ctx.s.editor.rememberedMode = DocumentMode::Frame;
    Document& doc = ctx.s.doc;
    Text line;
    while (!ctx.stop && ctx.lines.next(line)) {
        // A second subtitle that is longer than the document stops at its last line
        // instead of writing every extra text over that line's.
        if (ctx.target == Side::Second && doc.atEnd()) break;
        if (line.empty()) continue;
        readMicroDvdLine(ctx, line, offset);
        ctx.advance();
    }
}

void readSubViewer(ReaderContext& ctx, Text firstLine) {
    Session& s = ctx.s;
    s.editor.applyMode(DocumentMode::Time);
    s.editor.rememberedMode = DocumentMode::Time;
    Document& doc = s.doc;
    Text timeLine = std::move(firstLine);
    Text textLine;
    Text skipped;
    while (!ctx.stop && ctx.lines.next(textLine)) {
        auto at = [&](size_t pos1, char16_t c) {
            return timeLine.size() >= pos1 && timeLine[pos1 - 1] == c;
        };
        if (!(at(3, u':') && at(6, u':') && at(9, u'.') && at(12, u',') && at(15, u':') &&
              at(18, u':') && at(21, u'.'))) {
            ctx.stop = true;
            break;
        }
        auto piece = [&](size_t from1, size_t count) {
            return from1 - 1 < timeLine.size() ? timeLine.substr(from1 - 1, count) : Text();
        };
        doc.append();
        doc.write(Field::Kezdes, piece(1, 8) + u"," + piece(10, 2) + u"0");
        doc.write(Field::Befejezes, piece(13, 8) + u"," + piece(22, 2) + u"0");
        if (!textLine.empty()) {
            const Text text = convertBr(textLine);
            doc.write(Field::Szoveg, text);
            doc.commit();
            reportIfCut(ctx, text, Field::Szoveg);
        }
        ctx.advance(2);
        if (!ctx.lines.next(skipped)) break;
        if (!ctx.lines.next(timeLine)) break;
    }
}

}  // namespace melox::detail
