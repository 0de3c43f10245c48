// The workspace's three loaders and the project chooser that runs them.
#include "edit/session.h"
#include "io/reading.h"
#include "io/source.h"
#include "translate/workspace.h"

namespace melox {
namespace {

/// Hides or shows what a loaded side offers on its grid's pop-up.
void setLineItems(SideControls& c, bool on) {
    // Cut, copy and paste are left out because `enableAfterLoad` switches them under conditions of
    // their own.
    c.italicItem = c.boldItem = c.underlineItem = on;
    c.insertBeforeItem = c.insertAfterItem = c.removeTagsItem = on;
}

}  // namespace

// Reads the file in two passes: `scan` finds the encoding, line ends and counts, then a line
// reader looks for the first recognisable row, and `readSideRows` carries on from there.
WorkspaceLoad Workspace::runLoader(WorkSide s, const std::filesystem::path& path, bool project) {
    ByteSource src = ByteSource::file(path);
    ScanResult scanned;
    if (const ScanError e = scan(src, scanned); e != ScanError::None) {
        // Nothing is emptied for a file that cannot be read at all.
        auto [l1, l2] = scanErrorText(e, src);
        session_.box.report(u"Hiba", u"hiba", l1, l2);
        WorkspaceLoad refused;
        refused.opened = false;
        state(s).load = refused;
        return refused;
    }

    // Only a project's source, loaded with no translation file, fills both sides: the translation
    // gets a line for each source line, with the times but no text.
    const bool twin = project && emptyTranslation_ && s == WorkSide::Source;
    SideState& st = state(s);
    SideState& tr = state(WorkSide::Translation);
    quiet_ = true;
    controls_[s].painting = false;
    st.table.lines.clear();
    st.table.current = 0;
    st.modified = false;
    touch(s);
    if (twin) {
        // Resets the path as well, so the first save of this translation asks for a file name. The
        // encoding is then taken over from the source.
        tr.table = SideTable{};
        tr.table.encoding = scanned.encoding;
        // An empty translation holds nothing typed yet: nothing to lose.
        tr.modified = false;
        controls_.translation.painting = false;
        touch(WorkSide::Translation);
    }
    controls_[s].gaugeVisible = true;
    session_.ui.progressShow();

    TextLineReader rows(src, scanned.encoding, scanned.crLineEnds);
    LineGauge gauge{&session_.ui, scanned.lineCount / 100};
    WorkspaceLoad result;
    Text row;
    // Rows before the first recognisable one are skipped. `row` keeps the one that matched, since
    // for MicroDVD and SubViewer it already holds the first cue's data.
    while (rows.next(row)) {
        gauge.advance(rows);
        result.kind = detectKind(row);
        if (result.kind != FileKind::None) break;
    }
    // Set even when no kind was found; the side then has the new path and no lines.
    st.table.path = path;
    st.table.encoding = scanned.encoding;
    if (result.kind != FileKind::None) {
        const DocumentMode mode = modeOfKind(result.kind);
        // The kind detection sets the editor's mode box, as every reading does.
        session_.editor.applyMode(mode);
        st.table.mode = mode;
        if (twin) tr.table.mode = mode;
        // Allows two lines per cue, one text row and the blank after it: 500 estimated cues
        // reserve 1001. It is only an estimate, and the vector grows past it when cues have more
        // rows.
        st.table.lines.reserve(scanned.cueEstimate * 2 + 1);
        const SideRead read = readSideRows(result.kind, row, rows, st.table.lines,
                                           twin ? &tr.table.lines : nullptr, &gauge);
        // Either a malformed row or a failing source counts. The lines read up to that point are
        // kept, and the load goes on below as for a complete file.
        result.readError = read.error || rows.failed();
        result.repairs = read.repairs;
        if (scanned.crLineEnds) {
            // The editor's reader lists this repair first; so does the workspace.
            Repair cr;
            cr.kind = RepairKind::CrLineEnds;
            // For this kind of repair the field carries the number of lines, not of characters.
            cr.cutCharacters = scanned.lineCount;
            result.repairs.insert(result.repairs.begin(), std::move(cr));
        }
        if (result.readError) {
            // Hidden before the message is shown, not only at the end of the load.
            controls_[s].gaugeVisible = false;
            session_.ui.progressHide();
            // Only the SubRip reader fills in a reason, and a failure of the source itself brings
            // none.
            if (read.error && result.kind == FileKind::SubRip)
                session_.box.report(u"Hiba", u"hiba",
                                    u"Hiba a file-ban! Csak eddig tudtam betölteni a file-t!",
                                    read.reason);
            else
                session_.box.report(u"Hiba", u"hiba", u"Hiba a file-ban!",
                                    u"Csak eddig tudtam betölteni a file-t!");
        }
    }

    // With no kind found, the mode is still the one the side had before.
    controls_[s].breakButtonVisible = st.table.mode == DocumentMode::Frame;
    quiet_ = false;
    st.table.current = 0;
    controls_[s].painting = true;
    if (twin) {
        tr.table.current = 0;
        controls_.translation.painting = true;
    }
    controls_.source.gaugeVisible = controls_.translation.gaugeVisible = false;
    session_.ui.progressHide();

    if (result.kind == FileKind::None) {
        controls_[s].firstLastVisible = false;
        setLineItems(controls_[s], false);
        if (s == WorkSide::Source && !project) controls_.source.lineBoxesVisible = false;
        refreshBoxes(s);
        session_.box.report(u"Hiba", u"hiba",
                            u"Hiba a file-ban! Lehet, hogy nem nincs a file-ban semmi!",
                            u"Vagy a file értelmezhetetlen típust tartalmaz!");
    } else {
        // Trimmed before `enableAfterLoad`, which tests whether the table is empty; a file of
        // nothing but blank lines must count as empty there.
        trimTrailingBlankLines(st.table.lines);
        enableAfterLoad(s, !project);
        if (twin) {
            controls_.translation.breakButtonVisible = tr.table.mode == DocumentMode::Frame;
            trimTrailingBlankLines(tr.table.lines);
            enableAfterLoad(WorkSide::Translation, false);
            // `enableAfterLoad` has just put the focus on the translation's grid, so it is moved
            // back to the source.
            focus_ = {WorkSide::Source, FocusControl::Grid};
        }
    }
    moveTo(s, 0);
    if (twin) refreshBoxes(WorkSide::Translation);
    // The check mark only suppresses the list; the repairs are still stored and returned with the
    // result.
    if (!result.repairs.empty() && !session_.editor.hibakiChecked)
        session_.ui.showReadErrors(u"Hibák észelelése", readErrorList(result.repairs));
    st.load = result;
    return result;
}

void Workspace::enableAfterLoad(WorkSide s, bool singleSide) {
    SideControls& c = controls_[s];
    const SideControls& o = controls_[otherSide(s)];
    c.save = true;
    c.lineBoxesVisible = true;
    if (!state(s).table.empty()) {
        setLineItems(c, true);
        c.cutItem = c.copyItem = true;
        // The clipboard is shared, so a text cut or copied on the other side can be pasted here as
        // well. A project load leaves the item as it was.
        if (singleSide && o.pasteItem) c.pasteItem = true;
    }
    c.insertButton = c.deleteButton = c.check = true;
    c.saveMenu = c.searchMenu = c.search = true;
    // The side loaded first finds the other's flag unset; the one loaded second finds it set and
    // turns on saving both.
    if (o.saveMenu) controls_.saveBoth = true;
    c.firstLastVisible = true;
    focus_ = {s, FocusControl::Grid};
}

void Workspace::loadProject(const std::filesystem::path& source,
                            const std::optional<std::filesystem::path>& translation) {
    session_.ui.busy(true);
    // Must be set before the source is loaded, because `runLoader` reads it to decide whether to
    // fill the translation too.
    emptyTranslation_ = !translation.has_value();
    session_.document.path = source;
    runLoader(WorkSide::Source, source, true);
    // Runs whatever became of the source: its result is not looked at here, and errors are
    // reported by `runLoader` itself.
    if (translation) {
        session_.document.path = *translation;
        runLoader(WorkSide::Translation, *translation, true);
    }
    session_.ui.busy(false);
}

WorkspaceLoad Workspace::loadSource(const std::filesystem::path& path) {
    emptyTranslation_ = false;
    session_.document.path = path;
    return runLoader(WorkSide::Source, path, false);
}

WorkspaceLoad Workspace::loadTranslation(const std::filesystem::path& path) {
    session_.document.path = path;
    return runLoader(WorkSide::Translation, path, false);
}

bool Workspace::openSideFile(WorkSide s, const std::filesystem::path& path) {
    // The paths of both sides go along for `chooseFile` to judge the new one against. On a refusal
    // nothing is loaded and both sides stay as they were.
    TranslationPaths paths{source_.table.path, translation_.table.path, {}, {}};
    const OpenChoice c = chooseFile(
        s == WorkSide::Source ? OpenTarget::Eredeti : OpenTarget::Forditott, path, paths);
    if (!c.accepted) {
        session_.box.report(kDuplicateTitle, u"info", c.refusal);
        return false;
    }
    if (s == WorkSide::Source)
        loadSource(path);
    else
        loadTranslation(path);
    // True means that the path was accepted, not that the load went well; the outcome is kept in
    // the side's `load`.
    return true;
}

// --- the project chooser ------------------------------------------------------

void ProjectChooser::activate() {
    activated_ = true;
}

void ProjectChooser::reset() {
    // With no source path `loadEnabled` is false, whatever the second path holds.
    paths_.forditas1.clear();
    empty_ = false;
}

void ProjectChooser::selectTranslationFile() {
    empty_ = false;
    activated_ = false;
}

void ProjectChooser::selectEmptyTranslation() {
    empty_ = true;
    // The path is forgotten, so going back to a translation file requires choosing one again.
    paths_.forditas2.clear();
    activated_ = false;
}

bool ProjectChooser::chosen(WorkSide s, const std::filesystem::path& path) {
    const OpenChoice c = chooseFile(
        s == WorkSide::Source ? OpenTarget::Forditas1 : OpenTarget::Forditas2, path, paths_);
    if (!c.accepted) {
        box_.report(kDuplicateTitle, u"info", c.refusal);
        return false;
    }
    // Only an accepted file lifts the block set by `activate`; a refused one leaves it in place.
    activated_ = false;
    return true;
}

bool ProjectChooser::loadEnabled() const {
    // Activation disables "Betöltés" until a box or a radio button changes.
    if (activated_) return false;
    // A source is needed in either case; the translation may be a file or the empty choice.
    return !paths_.forditas1.empty() && (empty_ || !paths_.forditas2.empty());
}

bool ProjectChooser::load(Workspace& w) {
    if (!loadEnabled()) return false;
    // `nullopt` is what makes `loadProject` build an empty translation beside the source. The true
    // returned below says that the load was started, not that it succeeded.
    w.loadProject(paths_.forditas1,
                  empty_ ? std::nullopt : std::optional<std::filesystem::path>(paths_.forditas2));
    return true;
}

}  // namespace melox
