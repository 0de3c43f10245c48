/*
 * Writes one side's subtitle to disk as SubRip or MicroDVD and wraps the save commands and the
 * leave question around that. The main side's commands go through saveDriver, which settles the
 * name and extension; the second subtitle asks for its own name and calls the writers directly.
 * Both paths end in runWriter, which picks the target, settles the encoding and only then opens
 * the file. Steps pass results through the session, above all nameDialogCancelled and the message
 * box's action, so these are set afresh before the dialog or question that they belong to.
 */
#include "io/save.h"

#include "io/filename_dialog.h"

namespace melox {

namespace {

/// "film.srt" -> "film1.srt": the digit goes before the last four characters.
std::filesystem::path insertBeforeExtension(const std::filesystem::path& p, char digit) {
    auto text = p.native();
    // For the eight characters of "film.srt" the digit goes in at 4; a path shorter than four
    // characters gets it at the very front.
    const size_t at = text.size() >= 4 ? text.size() - 4 : 0;
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at),
                static_cast<std::filesystem::path::value_type>(digit));
    return std::filesystem::path(text);
}

void showSaved(Session& s) {
    s.box.report(u"Mentés", u"info", u"A file-t elmentettem!");
}

SaveResult runWriter(Session& s, Side side, bool subRip) {
    Document& doc = s.doc;
    const bool main = side == Side::Main;
    const TextColumn column = main ? TextColumn::First : TextColumn::Second;
    SubRipOptions opt{s.editor.uresneChecked, s.editor.cbnChecked, s.editor.cbuChecked};

    SaveResult r;
    r.file = s.file(side).path;
    // The hidden options make a variant beside the document's file, never over it.
    if (subRip && main) {
        // The two insertions stack: with both options on, "film.srt" becomes "film1.srt" and then
        // "film13.srt".
        if (opt.noTimes) r.file = insertBeforeExtension(r.file, '1');
        if (opt.noText) r.file = insertBeforeExtension(r.file, '3');
        r.variant = opt.noTimes || opt.noText;
    }
    const Text fileName = pathText(r.file.filename());

    // Asked before the file is opened, so going back here leaves the disk untouched. A SubRip save
    // without text has no characters to check.
    const auto enc = chooseSaveEncoding(s, side, column, !(subRip && opt.noText));
    if (!enc) {
        s.doc.markModified();
        r.outcome = SaveOutcome::Cancelled;
        return r;
    }

    bool ok = false;
    doc.first();  // stores a line still being typed
    {
        BulkScope bulk(doc);
        {
            // The quiet scope and the file both end with this inner block; the first() after it
            // runs outside them but still within the bulk scope.
            QuietScope quiet(doc);
            s.ui.progressShow();
            SafeFile file(r.file);
            ok = !file.failed();
            if (ok) {
                ok = subRip ? writeSubRip(doc, column, opt, *enc, file, &s.ui)
                            : writeMicroDvd(doc, column, *enc, file, &s.ui);
                // A writer that gives up while the file itself is sound met a character it could
                // not encode. This message is set first, and file.error() fills in only when it is
                // empty.
                if (!ok && !file.failed()) r.error = "a character does not fit the file's encoding";
                // A failed commit turns ok false again, so it takes the same abandon and report
                // path as a failed write.
                if (ok) ok = file.commit();
            }
            if (!ok) {
                if (r.error.empty()) r.error = file.error();
                file.abandon();
            }
        }
        doc.first();
        // Undo would restore lines the saved file no longer matches; a variant
        // file is not the document's, so its save keeps the log.
        if (ok && subRip && !r.variant) doc.clearUndoLog();
    }
    s.ui.progressHide();

    if (!ok) {
        s.doc.markModified();
        r.outcome = SaveOutcome::Failed;
        reportWriteFailure(s, fileName);
        return r;
    }
    // Remembering the encoding means that after a switch to UTF-8 the next save returns early from
    // chooseSaveEncoding and does not ask again. A variant leaves the document's encoding as it
    // was.
    if (!r.variant) s.file(side).encoding = *enc;
    r.outcome = SaveOutcome::Saved;
    return r;
}

}  // namespace

// Gives the same words for every cause; the particular one stays in SaveResult::error. After a
// failed save on leaving, leaveQuestion calls this again once it has lifted the box's suppression.
void reportWriteFailure(Session& s, TextView fileName) {
    s.box.report(u"Írásvédett file!", u"hiba",
                 Text(u"Írásvédett a következő file: ") + Text(fileName),
                 u"A kért mentés nem sikerült!");
}

std::optional<FileEncoding> chooseSaveEncoding(Session& s, Side side, TextColumn column,
                                               bool textWritten) {
    const FileEncoding enc = s.file(side).encoding;
    if (enc.encoding == Encoding::Utf8 || !textWritten) return enc;
    const auto bad = firstUnencodable(s.doc, column);
    if (!bad) return enc;

    const Text line1 = codePageLacksLine(bad->line, bad->character);
    s.box.action = ActionCode::Semmit;
    const auto answer = s.box.show(question(u"Kódlap!", line1, u"UTF-8 kódolással mentsem?"));
    // No answer at all falls through to UTF-8; only a button other than Igen goes back.
    if (answer && *answer != Button::Igen) return std::nullopt;
    // The true asks for a byte order mark, the same pair that scan gives for a file beginning with
    // EF BB BF.
    return FileEncoding{Encoding::Utf8, true};
}

SaveResult runSubRipWriter(Session& s, Side side) {
    return runWriter(s, side, true);
}
SaveResult runMicroDvdWriter(Session& s, Side side) {
    return runWriter(s, side, false);
}
SaveResult runWriterOfMode(Session& s, Side side) {
    return runWriter(s, side, s.editor.mode() == DocumentMode::Time);
}

SaveResult saveDriver(Session& s, bool askName, bool report) {
    // The flag lives in the session, so a cancel left from an earlier dialog would otherwise block
    // this save.
    s.nameDialogCancelled = false;
    s.namePurpose = u"Felirat";
    s.subtitleSelector = Side::Main;
    if (askName) askFileName(s, u"Felirat", Side::Main, s.editor.mode());

    SaveResult r;
    if (!s.nameDialogCancelled) {
        const Text wanted = s.editor.mode() == DocumentMode::Time ? u".srt" : u".sub";
        auto write = [&] { return runWriterOfMode(s, Side::Main); };
        // Lower-casing lets "FILM.SRT" pass as a SubRip name.
        if (lowerAscii(pathText(s.document.path.extension())) == wanted) {
            r = write();
        } else {
            // Starts out as cancelled, so the write below happens only if the flag has been
            // cleared by the time askFileName returns.
            s.nameDialogCancelled = true;
            s.box.report(u"Eltérés!", u"info", u"A file neve nem egyezik meg a típussal!",
                         u"Következmény: filenév bekérés");
            askFileName(s, u"Felirat", Side::Main, s.editor.mode());
            if (!s.nameDialogCancelled) r = write();
        }
        s.editor.efilenev = s.document.name;
        if (r.saved() && !s.nameDialogCancelled) {
            s.editor.bertekEnabled = false;
            // Only the document's own file makes the document saved.
            if (!r.variant) s.doc.markSaved();
            if (report) showSaved(s);
        }
    }
    return r;
}

SaveResult saveCommand(Session& s) {
    // Writing calls first() on the document and so moves the current line; the position is put
    // back afterwards, unless it was 0.
    const size_t remembered = s.doc.position();
    const bool named = !s.editor.efilenev.empty();
    // A document that already has a name is saved without the name dialog and without the success
    // message.
    SaveResult r = saveDriver(s, !named, !named);
    if (remembered != 0) s.doc.setPosition(remembered);
    return r;
}

SaveResult saveUnderAnotherName(Session& s) {
    return saveDriver(s, true, true);
}

SaveResult saveSecondSubtitle(Session& s) {
    s.nameDialogCancelled = false;
    askFileName(s, u"Felirat", Side::Second, s.editor.mode());
    if (s.nameDialogCancelled) {
        s.doc.markModified();
        // A default SaveResult counts as Cancelled, so callers see that nothing was saved.
        return {};
    }
    // The document's own texts are not in this file: its modified state stays.
    SaveResult r;
    if (s.editor.mode() == DocumentMode::Time) {
        const size_t remembered = s.doc.position();
        r = runSubRipWriter(s, Side::Second);
        if (remembered != 0) s.doc.setPosition(remembered);
    } else {
        r = runMicroDvdWriter(s, Side::Second);
    }
    if (r.saved()) {
        s.editor.bertekEnabled = false;
        showSaved(s);
    }
    return r;
}

bool leaveQuestion(Session& s) {
    MessageBox& box = s.box;
    // This value stands when no question is asked, and since it is not Nemlepki the editor then
    // closes.
    box.action = ActionCode::Mentes2;
    box.suppressed = false;
    if (!s.editor.cbkiChecked && s.doc.modified()) {
        box.show(question(u"A felirat mentése!", u"A felirat módosítva lett!", u"Elmenti?"));
        if (box.action == ActionCode::Mentes3) {
            const bool named = !s.editor.efilenev.empty();
            const SaveResult r = saveDriver(s, !named, true);
            if (!r.saved()) {
                // Closing now would throw the changes away: stay, and say why.
                box.suppressed = false;
                // Set for a cancelled save as well as a failed one, because chooseSaveEncoding may
                // have overwritten the action in between. Only the failure gets a report.
                box.action = ActionCode::Nemlepki;
                if (r.outcome == SaveOutcome::Failed)
                    reportWriteFailure(s, pathText(r.file.filename()));
            }
        }
    }
    return box.action != ActionCode::Nemlepki;
}

void hiddenOptionClicked(Session& s) {
    // Clearing the box does not take the modified state back.
    if (s.editor.cbnChecked) s.doc.markModified();
}

}  // namespace melox
