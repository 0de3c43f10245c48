// The MicroDVD and SubViewer-style readers: the first line they cannot read
// ends the reading and the lines read so far stay. What they repair on the
// way (a value that is no frame number or time, a missing brace, text rows
// past the first) is reported, as is a text cut to the field's size.
#include <algorithm>
#include <optional>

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

Repair made(RepairKind kind, size_t line, Text read, Text kept = {}) {
    Repair r;
    r.kind = kind;
    r.line = line;
    r.read = std::move(read);
    r.kept = std::move(kept);
    return r;
}

bool isDigits(TextView v) {
    return !v.empty() &&
           std::all_of(v.begin(), v.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

/// Makes the values of a read line frame numbers, and says what it repaired:
/// a line without the "}" after its end gets the number after the second "{"
/// as its end and the rest as its text (with no text after the number, the
/// end is left out as before); spaces around a number are dropped;
/// a value that is no number becomes 0, so that it is never kept as if it
/// were one. An empty value stays empty, as a line with only a start has.
std::optional<RepairKind> repairBraced(Braced& b, TextView line) {
    std::optional<RepairKind> found;
    if (b.closed == 1) {
        // Where the end should close, what was collected is still in the line.
        const size_t open = line.find(u'}') + 1;
        TextView rest = line.substr(open);
        if (!rest.empty() && rest.front() == u'{') rest.remove_prefix(1);
        size_t digits = 0;
        while (digits < rest.size() && rest[digits] == u' ') ++digits;
        while (digits < rest.size() && rest[digits] >= u'0' && rest[digits] <= u'9') ++digits;
        if (digits == rest.size()) {
            // Only a number, as a file cut short ends: the line stays a start
            // without an end, as it always read, but the list tells of it.
            if (!rest.empty()) found = RepairKind::EndDropped;
        } else {
            b.cue.end.assign(rest.substr(0, digits));
            b.cue.text.assign(rest.substr(digits));
            b.closed = 2;
            found = RepairKind::MissingBrace;
        }
    }
    for (Text* v : {&b.cue.start, &b.cue.end}) {
        if (v->empty() || isDigits(*v)) continue;
        const size_t from = v->find_first_not_of(u' ');
        const size_t to = v->find_last_not_of(u' ');
        const TextView trimmed =
            from == Text::npos ? TextView() : TextView(*v).substr(from, to - from + 1);
        if (isDigits(trimmed)) {
            *v = Text(trimmed);
            if (!found) found = RepairKind::FrameSpaces;
        } else {
            *v = u"0";
            found = RepairKind::FrameInvalid;
        }
    }
    return found;
}

/// The line as the repaired values give it.
Text bracedLine(const Braced& b) {
    Text out = u"{" + b.cue.start + u"}";
    if (b.closed == 2) out += u"{" + b.cue.end + u"}" + b.cue.text;
    return out;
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
        if (b_.closed == 0) {
            // Nothing closes the start: there is no value to keep, but the
            // line is not dropped without a word.
            ctx_.sink.repair(made(RepairKind::LineSkipped, 0, Text(line)));
            return;
        }
        const std::optional<RepairKind> repaired = repairBraced(b_, line);
        if (ctx_.opt.side == Side::Main) {
            if (repaired)
                ctx_.sink.repair(made(*repaired, ctx_.opt.startLines + appended_ + 1, Text(line),
                                      bracedLine(b_)));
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
            if (const size_t pos = ctx_.sink.putSecondText(text)) {
                // Only the text goes beside the line: only its recovery is told.
                if (repaired == RepairKind::MissingBrace)
                    ctx_.sink.repair(made(*repaired, pos, Text(line), bracedLine(b_)));
                reportCut(ctx_, text, cutUnits(text, ctx_.opt.textLimit).size(), pos);
            }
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
        repairBraced(first, firstLine);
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
        const size_t line = ctx.opt.startLines + appended + 1;
        cue.start = piece(1, 8) + u"," + piece(10, 2) + u"0";
        cue.end = piece(13, 8) + u"," + piece(22, 2) + u"0";
        // A time with something other than digits is no time: never written as one.
        for (auto [t, from] : {std::pair{&cue.start, size_t{1}}, std::pair{&cue.end, size_t{13}}}) {
            if (isWellFormedTimeCode(*t)) continue;
            ctx.sink.repair(made(RepairKind::TimeInvalid, line, piece(from, 11), Text(kZeroTime)));
            t->assign(kZeroTime);
        }
        cue.text = textLine.empty() ? Text() : convertBr(textLine);
        // Rows after the first run to the empty line that ends the group; a
        // time line there starts the next group without one.
        bool nextTime = false;
        bool more = true;
        bool joined = false;
        if (!textLine.empty()) {
            while ((more = ctx.lines.next(skipped))) {
                if (skipped.empty() || skipped == u" ") break;
                if (detectKind(skipped) == FileKind::SubViewer) {
                    nextTime = true;
                    break;
                }
                cue.text += u'|';
                cue.text += convertBr(skipped);
                joined = true;
            }
        }
        if (joined) ctx.sink.repair(made(RepairKind::ExtraRows, line, cue.text));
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
        if (nextTime) {
            timeLine = std::move(skipped);
            continue;
        }
        if (!more || (textLine.empty() && !ctx.lines.next(skipped))) break;
        if (!ctx.lines.next(timeLine)) break;
    }
}

}  // namespace melox::detail
