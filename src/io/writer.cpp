/*
 * Turns a document's lines into SubRip or MicroDVD bytes, with the text taken from one of two
 * columns, and finds characters that code page 1250 cannot hold. Both writers walk the lines from
 * position 1 and push pieces through an Encoder, which gathers them into chunks for the sink. They
 * must end with finish(), whose result covers encoding and writing alike. The firstUnencodable
 * functions write nothing and name the place and character instead.
 */
#include "io/writer.h"

namespace melox {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr size_t kChunk = 64 * 1024;

/// Encodes pieces of text into a chunk and hands full chunks to the sink.
class Encoder {
  public:
    Encoder(const FileEncoding& enc, ByteSink& out)
        : utf8_(enc.encoding == Encoding::Utf8), out_(out) {
        // The buffer is below kChunk before each append, so a piece of up to 1024 bytes fits
        // without a reallocation.
        buf_.reserve(kChunk + 1024);
        if (utf8_ && enc.byteOrderMark) buf_.append("\xEF\xBB\xBF");
    }
    void text(TextView t) {
        if (utf8_)
            encodeUtf8(t, buf_);
        else if (encodeCp1250(t, buf_))
            ok_ = false;  // never a silent "?"
        if (buf_.size() >= kChunk) flush();
    }
    void raw(std::string_view b) {
        buf_.append(b);
        if (buf_.size() >= kChunk) flush();
    }
    void number(size_t n) { raw(std::to_string(n)); }
    // No destructor flushes, so without this call the last partial chunk, or a short file as a
    // whole, never reaches the sink.
    bool finish() {
        flush();
        return ok_;
    }
    [[nodiscard]] bool ok() const { return ok_; }

  private:
    void flush() {
        if (ok_ && !buf_.empty() && !out_.write(buf_)) ok_ = false;
        buf_.clear();
    }
    bool utf8_;
    ByteSink& out_;
    std::string buf_;
    bool ok_ = true;
};

class Gauge {
  public:
    // Below 100 lines the pointer becomes null and set() does nothing, so a short document reports
    // no progress.
    Gauge(Progress* p, size_t total) : p_(total >= 100 ? p : nullptr), total_(total) {}
    void set(size_t done) {
        if (!p_) return;
        const auto v = progressValue(done, total_);
        // Only a changed value is passed on; last_ starts at -1 so that a first value of 0 counts
        // as a change.
        if (v && *v != last_) {
            last_ = *v;
            p_->progressSet(*v);
        }
    }

  private:
    Progress* p_;
    size_t total_;
    int last_ = -1;
};

TextView textOf(const Line& l, TextColumn c) {
    return c == TextColumn::First ? l.text.view() : l.secondText.view();
}

bool hasTimes(const Line& l) {
    return !l.start.view().empty() && !l.end.view().empty();
}

std::optional<size_t> firstBad(TextView t) {
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] >= 0x80 && !unicodeToCp1250(t[i])) return i;
    return std::nullopt;
}

Text characterAt(TextView t, size_t i) {
    // A surrogate pair takes two units, so both are returned: D83D DE00 comes back whole, a lone
    // half as one unit.
    const bool pair = t[i] >= 0xD800 && t[i] <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 &&
                      t[i + 1] <= 0xDFFF;
    return Text(t.substr(i, pair ? 2 : 1));
}

}  // namespace

bool writeSubRip(const Document& doc, TextColumn column, const SubRipOptions& opt,
                 const FileEncoding& encoding, ByteSink& out, Progress* progress) {
    Encoder e(encoding, out);
    Gauge gauge(progress, doc.lineCount());
    const size_t n = doc.lineCount();
    size_t cues = 0;
    for (size_t pos = 1; pos <= n && e.ok(); ++pos) {
        const Line& l = doc.lineAt(pos);
        const TextView text = textOf(l, column);
        if ((opt.skipEmpty && text.empty()) || !hasTimes(l)) {
            gauge.set(cues + 1);
            continue;
        }
        // The blank line goes before each cue but the first, so none trails the last one.
        if (cues > 0) e.raw(kCrLf);
        ++cues;
        e.number(cues);
        e.raw(kCrLf);
        if (!opt.noTimes) {
            e.text(l.start.view());
            e.raw(" --> ");
            e.text(l.end.view());
            e.raw(kCrLf);
        }
        if (!opt.noText) {
            if (text.empty()) {
                e.raw(kCrLf);
            } else {
                size_t from = 0;
                for (size_t bar = text.find(u'|'); bar != TextView::npos;
                     bar = text.find(u'|', from)) {
                    e.text(text.substr(from, bar - from));
                    e.raw(kCrLf);
                    from = bar + 1;
                }
                // A text ending in a bar has no row left here: "a|" gives one row, "a|b" gives
                // two.
                if (from < text.size()) {
                    e.text(text.substr(from));
                    if (pos != n) e.raw(kCrLf);
                }
            }
        }
        gauge.set(cues + 1);
    }
    return e.finish();
}

bool writeMicroDvd(const Document& doc, TextColumn column, const FileEncoding& encoding,
                   ByteSink& out, Progress* progress) {
    Encoder e(encoding, out);
    Gauge gauge(progress, doc.lineCount());
    const size_t n = doc.lineCount();
    for (size_t pos = 1; pos <= n && e.ok(); ++pos) {
        const Line& l = doc.lineAt(pos);
        if (hasTimes(l)) {
            e.raw("{");
            e.text(l.start.view());
            e.raw("}{");
            e.text(l.end.view());
            e.raw("}");
            e.text(textOf(l, column));
            if (pos != n) e.raw(kCrLf);
        }
        gauge.set(pos + 1);
    }
    return e.finish();
}

std::optional<Unencodable> firstUnencodable(const Document& doc, TextColumn column) {
    for (size_t pos = 1; pos <= doc.lineCount(); ++pos) {
        const Line& l = doc.lineAt(pos);
        // Lines without both times are passed over because the writers leave them out too.
        if (!hasTimes(l)) continue;
        for (TextView t : {l.start.view(), l.end.view(), textOf(l, column)})
            if (auto i = firstBad(t)) return Unencodable{pos, characterAt(t, *i)};
    }
    return std::nullopt;
}

std::optional<Unencodable> firstUnencodable(TextView text) {
    const auto i = firstBad(text);
    if (!i) return std::nullopt;
    size_t line = 1;
    for (size_t k = 0; k < *i; ++k)
        if (text[k] == u'\n') ++line;
    return Unencodable{line, characterAt(text, *i)};
}

// Appends to out without clearing it; the byte order mark applies to UTF-8 only, and false can
// come only from code page 1250.
bool encodeText(TextView text, const FileEncoding& encoding, std::string& out) {
    if (encoding.encoding == Encoding::Utf8) {
        if (encoding.byteOrderMark) out.append("\xEF\xBB\xBF");
        encodeUtf8(text, out);
        return true;
    }
    return !encodeCp1250(text, out);
}

}  // namespace melox
