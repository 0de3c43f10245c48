#include "io/export_command.h"

#include <algorithm>

#include "io/filename_dialog.h"

namespace melox {

namespace {

bool documentNeedsUtf8(const Document& doc) {
    for (size_t pos = 1; pos <= doc.rowCount(); ++pos) {
        const Line& l = doc.lineAt(pos);
        for (TextView t : {l.kezdes.view(), l.befejezes.view(), l.szoveg.view()})
            if (firstUnencodable(t)) return true;
    }
    return false;
}

/// One attempt in one encoding; `unencodable` tells that a piece did not fit it.
SaveResult streamOnce(const std::filesystem::path& target, FileEncoding enc,
                      const std::function<bool(const TextSink&)>& produce, bool& produced,
                      bool& unencodable) {
    SaveResult r;
    r.file = target;
    SafeFile file(target);
    if (enc.encoding == Encoding::Utf8 && enc.byteOrderMark) file.write("\xEF\xBB\xBF");
    std::string bytes;
    unencodable = false;
    produced = produce([&](TextView piece) {
        if (unencodable || file.failed()) return;
        bytes.clear();
        if (!encodeText(piece, {enc.encoding, false}, bytes)) {
            unencodable = true;
            return;
        }
        file.write(bytes);
    });
    if (!produced || unencodable) {
        file.abandon();
        r.outcome = SaveOutcome::Cancelled;
        return r;
    }
    if (!file.failed()) file.commit();
    r.error = file.error();
    r.outcome = r.error.empty() ? SaveOutcome::Saved : SaveOutcome::Failed;
    return r;
}

}  // namespace

SaveResult streamExportFile(const std::filesystem::path& target, const Document& doc,
                            const std::function<bool(const TextSink&)>& produce, FileEncoding* used,
                            bool* produced) {
    FileEncoding enc;
    if (documentNeedsUtf8(doc)) enc = {Encoding::Utf8, true};
    bool made = false;
    bool unencodable = false;
    SaveResult r = streamOnce(target, enc, produce, made, unencodable);
    if (made && unencodable) {
        enc = {Encoding::Utf8, true};
        r = streamOnce(target, enc, produce, made, unencodable);
    }
    if (used) *used = enc;
    if (produced) *produced = made;
    return r;
}

ExportCommandResult exportCommand(Session& s, const CatalogueEntry& format, ExportDate today) {
    ExportCommandResult result;
    // Asking for a name first would only lead to "not available".
    if (format.layout == LayoutFamily::NotWritten) {
        s.ui.notice(kNotProgrammedNotice);
        result.action = ExportAction::Notice;
        return result;
    }
    const std::filesystem::path oldPath = s.documentPath;
    const Text oldName = s.documentFileName;
    s.nameDialogCancelled = false;
    askFileName(s, u"MentesMaskent", s.subtitleSelector, s.editor.beosztas, &format);
    if (s.nameDialogCancelled) return result;
    const std::filesystem::path target = s.documentPath;

    const ExportContext ctx = ExportContext::fromEditor(s.editor, today);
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
    s.documentPath = oldPath;
    s.documentFileName = oldName;

    result.save = written;
    if (!result.save.saved()) reportWriteFailure(s, pathText(target.filename()));
    return result;
}

}  // namespace melox
