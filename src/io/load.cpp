#include "io/load.h"

#include <optional>
#include <utility>
#include <vector>

namespace melox {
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
    // A second subtitle's count is reset only once its file turns out to
    // hold subtitles: a refused file leaves the second texts as they were.
    if (target == Side::Main) doc.setSecondLineCount(0);
    doc.setQuiet(true);
    s.readErrors.clear();
    s.ui.progressShow();
    if (target == Side::Main) doc.reserve(doc.lineCount() + scanned.cueEstimate + 1);

    TextLineReader lines(src, scanned.encoding, scanned.crLineEnds);
    LineGauge gauge{&s.ui, scanned.lineCount / 100};
    DocumentSink sink(doc);
    // The line a second subtitle's first text goes beside.
    const size_t secondFrom = doc.position();

    LoadResult result;
    result.opened = true;
    Text line;
    // Cues skipped because their number was too big: number line and time line.
    std::vector<std::pair<Text, Text>> dropped;
    Text bigNumber;  // the line before, when it was such a number
    while (lines.next(line)) {
        result.fileKind = detectKind(line);
        gauge.advance(lines);
        if (result.fileKind != FileKind::None) break;
        // SubRip without cue numbers: its first time line starts the reading.
        // After a number too big for a cue the pair stays the entry it was.
        if (bigNumber.empty() &&
            (detail::isSubRipTimeLine(line) || detail::isLooseSubRipTimeLine(line))) {
            result.fileKind = FileKind::SubRip;
            break;
        }
        if (!bigNumber.empty() && detail::isSubRipTimeLine(line))
            dropped.emplace_back(std::move(bigNumber), line);
        bigNumber = tooBigNumber(line) ? line : Text();
    }
    const FileKind kind = result.fileKind;
    if (scanned.crLineEnds) {
        Repair cr;
        cr.kind = RepairKind::CrLineEnds;
        cr.cutCharacters = scanned.lineCount;
        sink.repair(std::move(cr));
    }
    bool stopped = false;
    if (kind != FileKind::None) {
        if (target == Side::Second) doc.setSecondLineCount(0);
        // The kind decides the document mode and the boxes that follow it.
        s.editor.applyMode(modeOfKind(kind));
        if (kind == FileKind::SubRip) {
            for (auto& [numberLine, timeLine] : dropped)
                sink.repair(
                    {RepairKind::NumberTooBig, 0, std::move(numberLine), {}, std::move(timeLine)});
            if (target == Side::Main) doc.resetCounters();
        }
        ReadOptions opt = sink.options(target);
        opt.append = append;
        opt.appendAt = s.editor.edit2;
        stopped = readSubtitles(kind, std::move(line), lines, sink, opt, &gauge);
        s.editor.rememberedMode = modeOfKind(kind);
        if (stopped) reportStop(s);
        s.editor.mentM1Enabled = true;
    }
    result.stoppedEarly = stopped || lines.failed();
    if (lines.failed()) {
        // The disk let us down half-way: say so instead of passing a cut file off as whole.
        s.ui.progressHide();
        s.box.report(u"Hiba", u"hiba", u"Hiba a file olvasásakor!",
                     u"Csak eddig tudtam betölteni a file-t!");
    }

    if (target == Side::Second && kind != FileKind::None &&
        doc.secondLineCount() < doc.lineCount()) {
        // Below the last line that got a text (below the current line when none did).
        const size_t from = sink.lastSecondLine != 0 ? sink.lastSecondLine : secondFrom;
        const size_t n = doc.lineCount();
        for (size_t pos = from + 1; pos <= n; ++pos) {
            doc.setPosition(pos);
            if (!doc.read(Field::SecondWords).empty()) {
                doc.edit();
                doc.write(Field::SecondWords, u"");
                doc.commit();
            }
            if (auto v = progressValue(pos - from, n - from)) s.ui.progressSet(*v);
        }
    }

    if (target == Side::Second && sink.secondLeftOverCount > 0) {
        Repair leftOver;
        leftOver.kind = RepairKind::SecondLeftOver;
        leftOver.line = doc.lineCount();
        leftOver.cutCharacters = sink.secondLeftOverCount;
        sink.repair(std::move(leftOver));
    }
    result.repairs = std::move(sink.repairs);
    // The list box takes the list lines: the read-error window shows them.
    const std::vector<Text> listed = readErrorList(result.repairs);
    s.readErrors = listed;
    s.readErrorFlag = false;
    if (!listed.empty()) {
        s.readErrorFlag = true;
        if (!s.editor.hibakiChecked) s.ui.showReadErrors(u"Hibák észelelése", listed);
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
    s.file(target).encoding = scanned.encoding;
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
        s.document.path = src.path();
    } else {
        doc.first();
    }
    const FileEncoding before = s.file(target).encoding;
    s.file(target).encoding = scanned.encoding;
    LoadResult r = loadScanned(s, src, scanned, target, false);
    if (target == Side::Second && r.fileKind == FileKind::None) s.file(target).encoding = before;
    doc.first();
    doc.clearUndoLog();
    unlogged.reset();
    bulk.reset();
    if (target == Side::Main) {
        // A repaired read is not what the file holds.
        if (s.readErrorFlag)
            s.doc.markModified();
        else
            s.doc.markSaved();
    }
    if (r.fileKind == FileKind::None)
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
