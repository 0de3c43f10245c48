#include "io/load.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace melox {

Text detectKind(TextView line, EditorState* editor) {
    if (line.empty()) return {};
    if (line[0] == u'{') {
        if (editor) editor->applyMode(DocumentMode::Frame);
        return u"1";
    }
    auto at = [&](size_t pos1, char16_t c) { return line.size() >= pos1 && line[pos1 - 1] == c; };
    if (at(3, u':') && at(6, u':') && at(9, u'.') && at(12, u',') && at(15, u':') && at(18, u':') &&
        at(21, u'.'))
        return u"4";
    if (parseInteger(line)) {
        if (editor) editor->applyMode(DocumentMode::Time);
        return u"2";
    }
    return {};
}

namespace detail {

void reportIfCut(ReaderContext& ctx, TextView text, Field field) {
    const Document& doc = ctx.s.doc;
    if (!doc.hasCurrent()) return;  // a second subtitle read into an empty document
    const size_t kept = doc.read(field).size();
    if (kept >= text.size()) return;
    // The whole lost part could be megabytes of one line: the list shows its
    // length and its start, which is enough to find it in the file.
    constexpr size_t kShown = 220;
    const TextView lost = text.substr(kept);
    Text shown(lost.substr(0, kShown));
    if (lost.size() > kShown) shown += u"...";
    auto& list = ctx.s.readErrors;
    list.emplace_back();
    list.push_back(u"Hiba oka: a szöveg hosszabb 220 karakternél->levágva");
    list.push_back(u"Ebben a sorban fordult elő a hiba: " +
                   number(static_cast<long long>(doc.position())));
    // Characters, not UTF-16 units: the second half of a pair is not counted.
    const auto characters = std::count_if(lost.begin(), lost.end(),
                                          [](char16_t c) { return c < 0xDC00 || c > 0xDFFF; });
    list.push_back(u"Levágott rész (" + number(static_cast<long long>(characters)) +
                   u" karakter): " + shown);
    ctx.errorEntered = true;
}

void storeReadText(ReaderContext& ctx, TextView text, StoreOptions opt) {
    Document& doc = ctx.s.doc;
    doc.storeText(text, opt);
    // The store drops up to two leading row breaks before the field cuts the rest.
    TextView given = text;
    for (int i = 0; i < 2 && doc.removeLeadingBreaks() && !given.empty() && given.front() == u'|';
         ++i)
        given.remove_prefix(1);
    reportIfCut(ctx, given, Field::Szoveg);
}

void ReaderContext::advance(size_t extra) {
    if (step == 0) return;
    const int v = static_cast<int>(std::min<size_t>((lines.linesRead() + extra + 1) / step, 100));
    if (v != lastProgress) {
        lastProgress = v;
        s.ui.progressSet(v);
    }
}

}  // namespace detail

namespace {

/// A line with the form of a whole number that does not fit 32 bits, such as
/// "4294967296": the kind detection skips it, and with it the cue it heads.
bool tooBigNumber(TextView line) {
    if (parseInteger(line)) return false;
    size_t i = 0;
    while (i < line.size() && line[i] == u' ') ++i;
    if (i < line.size() && (line[i] == u'+' || line[i] == u'-')) ++i;
    if (i == line.size()) return false;
    for (; i < line.size(); ++i)
        if (line[i] < u'0' || line[i] > u'9') return false;
    return true;
}

void reportStop(Session& s) {
    s.ui.progressHide();
    s.box.report(u"Hiba", u"hiba", u"Hiba a file-ban!", u"Csak eddig tudtam betölteni a file-t!");
}

LoadResult loadScanned(Session& s, ByteSource& src, const ScanResult& scanned, Side target,
                       bool append) {
    Document& doc = s.doc;
    doc.setSecondLineCount(0);
    doc.setQuiet(true);
    s.readErrors.clear();
    s.ui.progressShow();
    if (target == Side::Main) doc.reserve(doc.lineCount() + scanned.cueEstimate + 1);

    TextLineReader lines(src, scanned.encoding);
    detail::ReaderContext ctx{s, lines, target, append, scanned.lineCount / 100};

    LoadResult result{true, {}};
    Text line;
    // Cues skipped because their number was too big: number line and time line.
    std::vector<std::pair<Text, Text>> dropped;
    Text bigNumber;  // the line before, when it was such a number
    while (lines.next(line)) {
        result.kind = detectKind(line, &s.editor);
        ctx.advance();
        if (!result.kind.empty()) break;
        if (!bigNumber.empty() && detail::isSubRipTimeLine(line))
            dropped.emplace_back(std::move(bigNumber), line);
        bigNumber = tooBigNumber(line) ? line : Text();
    }
    if (result.kind == u"2") {
        for (const auto& [numberLine, timeLine] : dropped) {
            s.readErrors.emplace_back();
            s.readErrors.push_back(u"Hiba oka: túl nagy sorszám->a felirat kimaradt");
            s.readErrors.push_back(u"A hibás sor: " + numberLine);
            s.readErrors.push_back(u"A kimaradt felirat ideje: " + timeLine);
        }
    }
    if (result.kind == u"1") {
        detail::readMicroDvd(ctx, std::move(line));
        s.editor.rememberedMode = DocumentMode::Frame;
    } else if (result.kind == u"2") {
        s.editor.rememberedMode = DocumentMode::Time;
        if (target == Side::Main) doc.resetCounters();
        detail::readSubRip(ctx);
    } else if (result.kind == u"4") {
        detail::readSubViewer(ctx, std::move(line));
    }
    if (!result.kind.empty()) {
        if (ctx.stop) reportStop(s);
        s.editor.mentM1Enabled = true;
    }
    result.stoppedEarly = (!result.kind.empty() && ctx.stop) || lines.failed();
    if (lines.failed()) {
        // The disk let us down half-way: say so instead of passing a cut file off as whole.
        s.ui.progressHide();
        s.box.report(u"Hiba", u"hiba", u"Hiba a file olvasásakor!",
                     u"Csak eddig tudtam betölteni a file-t!");
    }

    if (target == Side::Second && doc.secondLineCount() < doc.lineCount()) {
        const size_t from = doc.position();
        const size_t n = doc.lineCount();
        for (size_t pos = from + 1; pos <= n; ++pos) {
            doc.setPosition(pos);
            if (!doc.read(Field::Szoveg2).empty()) {
                doc.edit();
                doc.write(Field::Szoveg2, u"");
                doc.commit();
            }
            if (auto v = progressValue(pos - from, n - from)) s.ui.progressSet(*v);
        }
    }

    s.readErrorFlag = false;
    if (!s.readErrors.empty()) {
        s.readErrorFlag = true;
        if (!s.editor.hibakiChecked) s.ui.showReadErrors(u"Hibák észelelése", s.readErrors);
    }
    return result;
}

bool refuse(Session& s, ByteSource& src, ScanError e) {
    if (e == ScanError::None) return false;
    auto [l1, l2] = scanErrorText(e, src);
    s.box.report(u"Hiba", u"hiba", l1, l2);
    return true;
}

}  // namespace

LoadResult loadDriver(Session& s, ByteSource& src, Side target, bool append) {
    ScanResult scanned;
    if (refuse(s, src, scan(src, scanned))) return {};
    if (target == Side::Main)
        s.document.encoding = scanned.encoding;
    else
        s.second.encoding = scanned.encoding;
    return loadScanned(s, src, scanned, target, append);
}

LoadResult openSequence(Session& s, ByteSource& src, Side target) {
    ScanResult scanned;
    if (refuse(s, src, scan(src, scanned))) return {};

    Document& doc = s.doc;
    s.ui.busy(true);
    // The bulk ends while still quiet, the flag is cleared last of all, and
    // neither is left set when reading throws.
    QuietScope quiet(doc);
    std::optional<BulkScope> bulk(std::in_place, doc);
    std::optional<NoUndoScope> unlogged;
    if (target == Side::Main) {
        doc.empty();
        unlogged.emplace(doc);
        s.document.encoding = scanned.encoding;
        s.document.path = src.path();
    } else {
        doc.first();
        s.second.encoding = scanned.encoding;
    }
    LoadResult r = loadScanned(s, src, scanned, target, false);
    doc.first();
    doc.clearUndoLog();
    unlogged.reset();
    bulk.reset();
    if (target == Side::Main) s.editor.modified = s.readErrorFlag;
    if (r.kind.empty())
        s.box.report(u"Hiba", u"hiba", u"Hiba a file-ban! Lehet, hogy nem nincs a file-ban semmi!",
                     u"Vagy a file értelmezhetetlen típust tartalmaz!");
    s.ui.busy(false);
    s.ui.progressHide();
    return r;
}

LoadResult openFile(Session& s, const std::filesystem::path& path, Side target) {
    ByteSource src = ByteSource::file(path);
    return openSequence(s, src, target);
}

}  // namespace melox
