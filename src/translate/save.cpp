// Saving a side: its check, its target, the layout of its mode, and the
// bytes in the encoding the side was read in, through the safe write.
#include <functional>

#include "core/encoding.h"
#include "core/messagebox.h"
#include "edit/session.h"
#include "io/filename_dialog.h"
#include "io/safe_write.h"
#include "io/writer.h"
#include "translate/workspace.h"

namespace melox {
namespace {

/// The first workspace line holding a character Windows-1250 lacks.
std::optional<Unencodable> firstUnencodable(const std::vector<WorkLine>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const WorkLine& l = lines[i];
        for (TextView field : {l.start.view(), l.end.view(), l.text.view()})
            if (auto bad = melox::firstUnencodable(field))
                return Unencodable{i + 1, bad->character};
    }
    return std::nullopt;
}

/// Undoes what a save set up, however the save ends.
class SaveScope {
  public:
    explicit SaveScope(std::function<void()> restore) : restore_(std::move(restore)) {}
    ~SaveScope() { restore_(); }
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

  private:
    std::function<void()> restore_;
};

}  // namespace

// A character typed into a side read in Windows-1250 that the code page
// lacks would be lost for good: the editor's question offers UTF-8 instead.
std::optional<FileEncoding> Workspace::saveEncoding(WorkSide s) {
    const SideTable& t = state(s).table;
    if (t.encoding.encoding == Encoding::Utf8) return t.encoding;
    const auto bad = firstUnencodable(t.lines);
    if (!bad) return t.encoding;
    session_.box.action = ActionCode::Semmit;
    const auto answer = session_.box.show(question(
        u"Kódlap!", codePageLacksLine(bad->line, bad->character), u"UTF-8 kódolással mentsem?"));
    if (answer && *answer != Button::Igen) return std::nullopt;
    return FileEncoding{Encoding::Utf8, true};
}

bool Workspace::writeSide(WorkSide s, const std::filesystem::path& target, FileEncoding enc,
                          WorkspaceSave& out) {
    SideTable& t = state(s).table;
    out.file = target;

    SafeFile file(target);
    if (file.failed()) {
        out.error = file.error();
        return false;
    }
    if (enc.encoding == Encoding::Utf8 && enc.byteOrderMark) file.write("\xEF\xBB\xBF");
    // The layout arrives in pieces and leaves as bytes piece by piece.
    std::string bytes;
    const LayoutFlush flush = [&](TextView piece) {
        bytes.clear();
        if (enc.encoding == Encoding::Windows1250)
            encodeCp1250(piece, bytes);
        else
            encodeUtf8(piece, bytes);
        file.write(bytes);
    };
    if (t.mode == DocumentMode::Time)
        subRipLayout(t.lines, flush);
    else
        microDvdLayout(t.lines, flush);
    if (!file.commit()) {
        out.error = file.error();
        return false;
    }
    t.encoding = enc;
    state(s).modified = false;
    out.written = true;
    return true;
}

WorkspaceSave Workspace::save(WorkSide s) {
    WorkspaceSave result;
    SideState& st = state(s);
    const size_t remembered = st.table.current;
    controls_[s].painting = false;
    controls_[s].gaugeVisible = true;
    quiet_ = true;
    session_.ui.progressShow();
    {
        // However the save ends, the grid repaints, the line comes back and
        // the quiet-update flag is cleared.
        SaveScope restore([this, s, remembered] {
            controls_[s].painting = true;
            controls_[s].gaugeVisible = false;
            session_.ui.progressHide();
            quiet_ = false;
            moveTo(s, remembered);
            focus_ = {s, FocusControl::Grid};
        });

        if (!check(s, false)) {
            result.checkFailed = true;
            return result;
        }
        std::filesystem::path target;
        const std::optional<DocumentMode> mode = st.table.mode;
        if (!st.table.path.empty()) {
            target = st.table.path;
            session_.document.path = target;
        } else {
            session_.nameDialogCancelled = false;
            const FileNameDialog dialog =
                askFileName(session_, u"Forditas", Side::Main, mode.value_or(DocumentMode::Frame));
            if (!dialog.confirmed()) {
                result.cancelled = true;
                return result;
            }
            target = dialog.result();
        }
        if (!mode) {
            session_.ui.notice(u"Ismeretlen típus! Nem mentettem el!");
            return result;
        }
        const std::optional<FileEncoding> enc = saveEncoding(s);
        if (!enc) {
            result.cancelled = true;
            return result;
        }
        writeSide(s, target, *enc, result);
    }
    if (!result.written) {
        session_.box.report(u"Írásvédett file!", u"hiba",
                            u"Írásvédett a következő file: " + pathText(result.file.filename()),
                            u"A kért mentés nem sikerült!");
        return result;
    }
    session_.box.report(u"Mentés", u"info", u"A Feliratot elmentettem");
    return result;
}

std::pair<WorkspaceSave, WorkspaceSave> Workspace::saveBoth() {
    WorkspaceSave source = save(WorkSide::Source);
    WorkspaceSave translation = save(WorkSide::Translation);
    return {std::move(source), std::move(translation)};
}

bool Workspace::leave() {
    MessageBox& box = session_.box;
    box.action = ActionCode::Mentes2;
    box.suppressed = false;
    const bool changedSides = modified(WorkSide::Source) || modified(WorkSide::Translation);
    if (session_.editor.cbkiChecked || !changedSides) return true;
    box.show(question(u"A felirat mentése!", u"A felirat módosítva lett!", u"Elmenti?"));
    if (box.action == ActionCode::Nemlepki) return false;
    if (box.action != ActionCode::Mentes3) return true;
    // "Igen": every changed side is saved with the message box silenced, as
    // the editor saves on leaving. A side left unwritten would be lost on
    // closing, so the workspace stays and says why.
    for (WorkSide s : {WorkSide::Source, WorkSide::Translation}) {
        if (!modified(s)) continue;
        const WorkspaceSave saved = save(s);
        if (saved.written) continue;
        box.suppressed = false;
        box.action = ActionCode::Nemlepki;
        if (saved.checkFailed)
            check(s, true);
        else if (!saved.file.empty())  // the file was tried and not written
            box.report(u"Írásvédett file!", u"hiba",
                       u"Írásvédett a következő file: " + pathText(saved.file.filename()),
                       u"A kért mentés nem sikerült!");
        return false;
    }
    // The saves are over: whatever comes after leaving is shown again.
    box.suppressed = false;
    return true;
}

}  // namespace melox
