// The MicroDVD and SubViewer-style readers: no repairs (only a text cut to the
// field's size is reported); the first line they cannot read ends the reading
// and the lines read so far stay.
#include "io/reader_parts.h"

namespace melox::detail {
namespace {

/// The values of a MicroDVD line; one object serves every line, so its texts
/// keep their buffers.
struct Braced {
    ReadCue cue;     ///< start, end and text as they stand in the line
    int closed = 0;  ///< how many "}" were found (0, 1 or 2)
};

void readBraced(TextView line, Braced& b) {
    b.cue.start.clear();
    b.cue.end.clear();
    b.cue.text.clear();
    b.closed = 0;
    size_t i = 1;
    Text* value = &b.cue.start;
    while (i < line.size() && b.closed < 2) {
        char16_t c = line[i];
        if (c == u'{') {
            if (++i >= line.size()) break;
            c = line[i];
        }
        if (c == u'}') {
            ++b.closed;
            value = &b.cue.end;
        } else {
            value->push_back(c);
        }
        ++i;
    }
    if (b.closed < 2) b.cue.end.clear();
    if (b.closed == 2 && i < line.size()) b.cue.text.assign(line.substr(i));
}

/// Moves a value by a positive offset, when it is a whole number.
void shift(Text& v, long long offset) {
    if (offset <= 0) return;
    if (const auto n = parseInteger(v)) v = number(*n + offset);
}

class MicroDvdReader {
  public:
    MicroDvdReader(ReaderContext& ctx, long long offset) : ctx_(ctx), offset_(offset) {}

    void line(TextView line) {
        if (line.empty() || line[0] != u'{') {
            ctx_.stop = true;
            return;
        }
        readBraced(line, b_);
        if (ctx_.opt.side == Side::Main) {
            if (b_.closed == 0) return;
            shift(b_.cue.start, offset_);
            shift(b_.cue.end, offset_);
            // A line with only a start has nothing to store.
            b_.cue.entry = b_.closed == 2 ? TextEntry::Store : TextEntry::None;
            ctx_.sink.appendCue(b_.cue);
            ++appended_;
            if (b_.closed == 2) {
                const StoredText kept = whatStoreKeeps(b_.cue.text, ctx_.opt);
                reportCut(ctx_, kept.given, kept.kept.size(), ctx_.opt.startLines + appended_);
            }
        } else if (b_.closed == 2) {
            const TextView text = b_.cue.text;
            if (const size_t pos = ctx_.sink.putSecondText(text))
                reportCut(ctx_, text, cutUnits(text, ctx_.opt.textLimit).size(), pos);
        }
    }

  private:
    ReaderContext& ctx_;
    const long long offset_;
    Braced b_;
    size_t appended_ = 0;
};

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
    if (ctx.opt.append) {
        Braced first;
        readBraced(firstLine, first);
        const auto target = parseInteger(ctx.opt.appendAt);
        const auto start = parseInteger(first.cue.start);
        if (target && start) offset = static_cast<long long>(*target) - *start;
    }
    MicroDvdReader reader(ctx, offset);
    reader.line(firstLine);
    Text line;
    while (!ctx.stop && ctx.lines.next(line)) {
        if (line.empty()) continue;
        reader.line(line);
        ctx.advance();
    }
}

void readSubViewer(ReaderContext& ctx, Text firstLine) {
    Text timeLine = std::move(firstLine);
    Text textLine;
    Text skipped;
    ReadCue cue;
    size_t appended = 0;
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
        cue.start = piece(1, 8) + u"," + piece(10, 2) + u"0";
        cue.end = piece(13, 8) + u"," + piece(22, 2) + u"0";
        cue.text = textLine.empty() ? Text() : convertBr(textLine);
        if (ctx.opt.side == Side::Second) {
            // As a second subtitle its texts go beside the document's lines, one
            // per group, as the other kinds' do; the times stay the document's.
            if (const size_t pos = ctx.sink.putSecondText(cue.text))
                reportCut(ctx, cue.text, cutUnits(cue.text, ctx.opt.textLimit).size(), pos);
        } else {
            // Written as read: no flags, no row breaks dropped.
            cue.entry = textLine.empty() ? TextEntry::None : TextEntry::AsRead;
            ctx.sink.appendCue(cue);
            ++appended;
            if (!cue.text.empty())
                reportCut(ctx, cue.text, cutUnits(cue.text, ctx.opt.textLimit).size(),
                          ctx.opt.startLines + appended);
        }
        ctx.advance(2);
        if (!ctx.lines.next(skipped)) break;
        if (!ctx.lines.next(timeLine)) break;
    }
}

}  // namespace melox::detail
