#include "io/export_command.h"

#include <algorithm>

#include "io/filename_dialog.h"

namespace melox {

namespace {

bool documentNeedsUtf8(const Document& doc) {
    for (size_t pos = 1; pos <= doc.rowCount(); ++pos) {
        const Line& l = doc.lineAt(pos);
        for (TextView t : {l.start.view(), l.end.view(), l.text.view()})
            if (firstUnencodable(t)) return true;
    }
    return false;
}

constexpr TextView kWindows1250OnlyLine = u"Ez a formátum csak Windows-1250 kódolással írható!";

/// The refusal in one line, for logs and the command line.
std::string refusalText(const Unencodable& bad) {
    return toUtf8(codePageLacksLine(bad.line, bad.character) + u" " + Text(kWindows1250OnlyLine));
}

struct Attempt {
    bool produced = false;
    bool unencodable = false;  ///< a piece did not fit the encoding
    bool windows1250Only = false;
    std::optional<Unencodable> refused;
};

/// One attempt in one encoding. The file is opened at the first piece, after
/// a Windows-1250-only format has had its say, so a refusal leaves no trace.
SaveResult streamOnce(const std::filesystem::path& target, const Document& doc, FileEncoding& enc,
                      const std::function<bool(const TextSink&)>& produce, Attempt& a) {
    SaveResult r;
    r.file = target;
    std::optional<SafeFile> file;
    auto open = [&] {
        if (file) return;
        file.emplace(target);
        if (enc.encoding == Encoding::Utf8 && enc.byteOrderMark) file->write("\xEF\xBB\xBF");
    };
    std::string bytes;
    const TextSink sink(
        [&](TextView piece) {
            if (a.unencodable || a.refused) return;
            open();
            if (file->failed()) return;
            bytes.clear();
            if (!encodeText(piece, {enc.encoding, false}, bytes)) {
                a.unencodable = true;
                return;
            }
            file->write(bytes);
        },
        // Asked before the first piece.
        [&] {
            a.windows1250Only = true;
            a.refused = firstUnencodableExported(doc);
            if (a.refused) return false;
            enc = FileEncoding{};
            return true;
        });
    a.produced = produce(sink);
    if (a.refused || !a.produced || a.unencodable) {
        if (file) file->abandon();
        r.outcome = SaveOutcome::Cancelled;
        if (a.refused) {
            r.outcome = SaveOutcome::Failed;
            r.error = refusalText(*a.refused);
        }
        return r;
    }
    open();
    if (!file->failed()) file->commit();
    r.error = file->error();
    r.outcome = r.error.empty() ? SaveOutcome::Saved : SaveOutcome::Failed;
    return r;
}

}  // namespace

SaveResult streamExportFile(const std::filesystem::path& target, const Document& doc,
                            const std::function<bool(const TextSink&)>& produce, FileEncoding* used,
                            bool* produced) {
    FileEncoding enc;
    if (documentNeedsUtf8(doc)) enc = {Encoding::Utf8, true};
    Attempt a;
    SaveResult r = streamOnce(target, doc, enc, produce, a);
    // A Windows-1250-only format was checked beforehand: it never goes UTF-8.
    if (a.produced && a.unencodable && !a.windows1250Only) {
        enc = {Encoding::Utf8, true};
        a = {};
        r = streamOnce(target, doc, enc, produce, a);
    }
    if (a.produced && a.unencodable) {
        r.outcome = SaveOutcome::Failed;
        r.error = "a character does not fit the file's encoding";
    }
    if (used) *used = enc;
    if (produced) *produced = a.produced;
    return r;
}

ExportCommandResult exportCommand(Session& s, const CatalogueEntry& format,
                                  const ExportContext& ctx) {
    ExportCommandResult result;
    // Asking for a name first would only lead to "not available".
    if (format.layout == LayoutFamily::NotWritten) {
        s.ui.notice(kNotProgrammedNotice);
        result.action = ExportAction::Notice;
        return result;
    }
    // Nor is a name worth asking for a file that cannot be written.
    if (format.windows1250Only) {
        if (auto bad = firstUnencodableExported(s.doc)) {
            s.box.report(u"Kódlap!", u"hiba", codePageLacksLine(bad->line, bad->character),
                         kWindows1250OnlyLine);
            result.save.outcome = SaveOutcome::Failed;
            result.save.error = refusalText(*bad);
            result.refused = std::move(bad);
            return result;
        }
    }
    const std::filesystem::path oldPath = s.document.path;
    const Text oldName = s.document.name;
    s.nameDialogCancelled = false;
    askFileName(s, u"MentesMaskent", s.subtitleSelector, ctx.mode, &format);
    if (s.nameDialogCancelled) return result;
    const std::filesystem::path target = s.document.path;

    ExportOutcome out;
    SaveResult written;
    if (format.layout == LayoutFamily::SaveDriver) {
        out = runExport(s.doc, &format, ctx, [&] { result.save = saveDriver(s, false, true); });
    } else {
        written = streamExportFile(
            target, s.doc,
            [&](const TextSink& sink) {
                out = runExport(s.doc, &format, ctx, {}, sink);
                return out.action == ExportAction::Write;
            },
            &result.encoding);
    }
    result.action = out.action;
    if (out.action == ExportAction::Notice) s.ui.notice(out.notice);
    if (out.action != ExportAction::Write) return result;

    // The exported file is not the document's file: a later "Mentés" must
    // not write the document over the export.
    s.document.path = oldPath;
    s.document.name = oldName;

    result.save = written;
    if (!result.save.saved()) reportWriteFailure(s, pathText(target.filename()));
    return result;
}

}  // namespace melox
