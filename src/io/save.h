// Saving the document in its own kind: "Mentés", "Mentés Más Néven", the
// second subtitle's save and the question asked when the editor is left.
#pragma once

#include <string>

#include "core/kinds.h"
#include "edit/session.h"
#include "io/writer.h"

namespace melox {

enum class SaveOutcome {
    Saved,
    Cancelled,  ///< a question was answered with going back; nothing was written
    Failed,     ///< the file could not be written; the old one is untouched
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Cancelled;
    std::filesystem::path file;  ///< the file written or tried
    std::string error;           ///< what the system said, for logs and the command line
    bool variant = false;        ///< `CBn`/`CBu` wrote a file beside the document's own
    [[nodiscard]] bool saved() const { return outcome == SaveOutcome::Saved; }
};

/// The encoding a save of subtitle `side` uses: the one its file was read
/// in, Windows-1250 for a new one. When Windows-1250 cannot hold a character
/// the user is asked whether to save as UTF-8; nothing means going back.
/// With the message box silenced (a save from the leave question) UTF-8 is
/// chosen without asking, since a lost character would be lost for good.
std::optional<FileEncoding> chooseSaveEncoding(Session& s, Side side, TextColumn column,
                                               bool textWritten);

/// The SubRip writer: `Szoveg` to the document path (main side, shaped by `CBn`,
/// `CBu` and "Üres sort ne mentsen ki") or `Szoveg2` to the second path.
/// Reports a write failure as "Írásvédett file!" and marks the document modified.
SaveResult runSubRipWriter(Session& s, Side side);
/// The MicroDVD writer, the same way; it leaves the undo log alone.
SaveResult runMicroDvdWriter(Session& s, Side side);
/// The writer of the document mode: SubRip for "Time", MicroDVD for "Frame".
SaveResult runWriterOfMode(Session& s, Side side);

/// Decides the writer and the target: asks for a name when `askName`,
/// insists on the extension of the document mode ("Eltérés!"), reports
/// "A file-t elmentettem!" when `report`.
SaveResult saveDriver(Session& s, bool askName, bool report);

/// "Mentés" (`Mentes1Click`): asks for a name only for a never-saved document.
SaveResult saveCommand(Session& s);
/// "Mentés Más Néven" (`BmentesClick`).
SaveResult saveUnderAnotherName(Session& s);
/// "Másik felirat mentése" (`MentesMFClick`): always asks for the name.
SaveResult saveSecondSubtitle(Session& s);

/// The leave question ("Kilépés", Esc). True when the editor closes.
bool leaveQuestion(Session& s);

/// A click on the hidden `CBn`/`CBu` boxes: a checked `CBn` makes "Mentés" available.
void hiddenOptionClicked(Session& s);

/// The write-error report: "Írásvédett file!".
void reportWriteFailure(Session& s, TextView fileName);

}  // namespace melox
