/*
 * Converts a subtitle file to another format and lists the formats known. A conversion checks the
 * rate and any format name, reads the input into a session, settles the format from the option or
 * the output's extension, and then writes. Writing goes either through the writer belonging to the
 * document's mode or through a streamed export. Messages are recorded during the work and printed
 * in two batches, one for the reading and one for the writing.
 */
#include "cli/convert.h"

#include <iomanip>

#include "cli/recording_interaction.h"
#include "commands/export_context.h"
#include "io/export_command.h"
#include "io/filename_dialog.h"
#include "io/load.h"

namespace melox {

namespace {

// Messages titled "Mentés" are left out; each other one becomes a single line, with its second
// part only when there is one.
void printMessages(const RecordingInteraction& ui, std::ostream& err,
                   const std::string& prefix = "melox-cli: ") {
    for (const auto& shown : ui.messages) {
        const Message& m = shown.message;
        if (m.title == u"Mentés") continue;
        err << prefix << toUtf8(m.title) << ' ' << toUtf8(m.line1);
        if (!m.line2.empty()) err << ' ' << toUtf8(m.line2);
        err << '\n';
    }
}

/// A frame-based document asked to become SubRip gets time codes first.
void framesToTimes(Session& s, FrameRate rate) {
    Document& doc = s.doc;
    for (size_t pos = 1; pos <= doc.lineCount(); ++pos) {
        // The edit, write and commit calls below name no position, so the document must stand on
        // the line first.
        doc.setPosition(pos);
        const Line& l = doc.lineAt(pos);
        // An empty time stays empty instead of being converted. Both new texts are made before
        // edit(), so the line reference is not used once the change begins.
        const Text a = l.start.view().empty() ? Text() : frameToTimeCode(l.start.view(), rate);
        const Text b = l.end.view().empty() ? Text() : frameToTimeCode(l.end.view(), rate);
        doc.edit();
        doc.write(Field::Start, a);
        doc.write(Field::End, b);
        doc.commit();
    }
    // Switched only after the whole document has been converted, because runWriterOfMode goes by
    // the mode.
    s.editor.applyMode(DocumentMode::Time);
}

}  // namespace

int formatsCommand(std::ostream& out) {
    for (const CatalogueEntry& e : catalogue()) {
        // The width holds only for the next value written, so it is set anew for each number.
        out << std::setw(2) << e.number << "  " << toUtf8(e.name) << '\t' << toUtf8(e.extension)
            << '\t' << (e.written ? "written" : "not written") << '\n';
    }
    return 0;
}

int convertCommand(const std::filesystem::path& in, const std::filesystem::path& out,
                   const ConvertOptions& opt, std::ostream& err) {
    // Checked even for an input with time codes, so *rate can be used further down without another
    // test.
    const auto rate = parseFrameRate(fromUtf8(opt.fps));
    if (!rate) {
        err << "melox-cli: --fps takes a positive number such as 25 or 23,976\n";
        return kExitUsage;
    }

    // Which format, before anything is read: a wrong name costs nothing.
    const CatalogueEntry* format = nullptr;
    if (opt.format) {
        format = findFormat(fromUtf8(*opt.format));
        if (!format) {
            err << "melox-cli: no format is called \"" << *opt.format
                << "\" (see melox-cli formats)\n";
            return kExitUsage;
        }
    }

    RecordingInteraction ui;
    Session s(ui);
    s.editor.hibakiChecked = true;  // the repairs go to stderr instead of a window
    s.editor.cbFps = fromUtf8(opt.fps);
    const LoadResult loaded = openFile(s, in);
    const std::string inPrefix = "melox-cli: " + in.string() + ": ";
    if (!loaded.opened) {
        printMessages(ui, err, inPrefix);
        err << inPrefix << "not a subtitle Melox can read\n";
        return kExitUnreadable;
    }
    if (loaded.fileKind == FileKind::None) {
        printMessages(ui, err, inPrefix);
        err << inPrefix << "no subtitle kind found in the file; nothing was written\n";
        return kExitFailed;
    }
    for (const Text& e : readErrorList(loaded.repairs)) err << inPrefix << toUtf8(e) << '\n';
    // What the reading reported (a stop half-way, a read error) is printed
    // before the messages of the writing, which come from the same recorder.
    printMessages(ui, err, inPrefix);
    // The recorder keeps its messages, so without this the last printMessages would repeat those
    // of the reading.
    ui.messages.clear();

    const bool time = s.editor.mode() == DocumentMode::Time;
    // Lower case makes "OUT.SRT" count as ".srt".
    const Text outExt = lowerAscii(pathText(out.extension()));
    if (!format) {
        const Text own = time ? u".srt" : u".sub";
        // With the mode's own extension `format` stays null, and that selects the mode's writer
        // below. A time-coded document going to ".sub" is looked up in the catalogue instead.
        if (outExt != own) {
            std::vector<const CatalogueEntry*> written;
            for (const CatalogueEntry* e : formatsWithExtension(outExt))
                if (e->written) written.push_back(e);
            const auto all = formatsWithExtension(outExt);
            // The extension is known but none of its formats can be written, which has its own
            // status; an unknown extension is a usage error below.
            if (written.empty() && !all.empty()) {
                err << toUtf8(kNotProgrammedNotice) << '\n';
                return kExitNotWritten;
            }
            // Only a single candidate is taken. With two or more the choice is left to the user,
            // and the names are listed for --format.
            if (written.size() != 1) {
                err << "melox-cli: " << out.string() << ": ";
                if (written.empty()) {
                    err << "no written format has the extension \"" << toUtf8(outExt) << "\"";
                } else {
                    err << "several formats have the extension \"" << toUtf8(outExt)
                        << "\"; choose one with --format:";
                    for (const CatalogueEntry* e : written) err << " \"" << toUtf8(e->name) << '"';
                }
                err << '\n';
                return kExitUsage;
            }
            format = written.front();
        }
    }
    // Also catches a format named with --format, before the output is touched.
    if (format && format->layout == LayoutFamily::NotWritten) {
        err << toUtf8(kNotProgrammedNotice) << '\n';
        return kExitNotWritten;
    }

    SaveResult result;
    if (!format || format->layout == LayoutFamily::SaveDriver) {
        // Only a chosen format leads to conversion; a frame document saved as ".sub" without
        // --format keeps its frames.
        if (format && !time) framesToTimes(s, *rate);
        // runWriterOfMode gets no file name, so the target has to be set in the session first.
        s.document.path = out;
        s.document.name = pathText(out.filename());
        result = runWriterOfMode(s, Side::Main);
    } else {
        const ExportContext ctx = exportContextOf(s.editor);
        bool produced = false;
        result = streamExportFile(
            out, s.doc, [&](const TextSink& sink) { return exportTo(s.doc, *format, ctx, sink); },
            nullptr, &produced);
        // Tested before the result, so that a format without an exporter is not reported as a
        // failed write.
        if (!produced) {
            err << toUtf8(kNotProgrammedNotice) << '\n';
            return kExitNotWritten;
        }
    }
    if (!result.saved()) {
        err << "melox-cli: " << (result.error.empty() ? "nothing was written" : result.error)
            << '\n';
        return kExitFailed;
    }
    printMessages(ui, err);
    // The file has been written by now; the separate status tells a calling script that it is
    // incomplete.
    if (loaded.stoppedEarly) {
        err << inPrefix << "the reading stopped early; " << out.string()
            << " holds only the part before that\n";
        return kExitStoppedEarly;
    }
    return kExitOk;
}

}  // namespace melox
