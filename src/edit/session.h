// Application-wide state that the commands read and set: the document, the
// message box, the editor window's view model, the files of the document and
// of the second subtitle, and the read-error list. The windows bind to these.
#pragma once

#include <filesystem>
#include <vector>

#include "core/change_list.h"
#include "core/document.h"
#include "core/file_identity.h"
#include "core/interaction.h"
#include "core/kinds.h"
#include "core/messagebox.h"
#include "edit/editor_state.h"

namespace melox {

struct Session {
    explicit Session(Interaction& interaction) : ui(interaction), box(interaction) {
        doc.setProgress(&interaction);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Interaction& ui;
    MessageBox box;
    Document doc;
    EditorState editor;

    ChangeList readErrors;  ///< the list box `LBhiba`, one list line each
    bool readErrorFlag = false;

    /// The editor's own line clipboard (the system clipboard is not used),
    /// shared with the translation workspace.
    Text lineClipboard;
    /// "Beillesztés" of the grid's menu: on once a line was cut or copied.
    bool pasteLineEnabled = false;

    FileIdentity document;  ///< the document's file
    /// The second subtitle's file: "Másik felirat mentése" writes here.
    FileIdentity second;
    [[nodiscard]] FileIdentity& file(Side side) { return side == Side::Main ? document : second; }

    Text namePurpose = u"Felirat";       ///< "Felirat", "Forditas", "dupla", "MentesMaskent"
    Side subtitleSelector = Side::Main;  ///< which subtitle the file-name dialog names
    bool nameDialogCancelled = false;
    Text nameDialogFilter = u"All files (*.srt;*.sub)|*.srt;*.sub";  ///< kept between showings
};

}  // namespace melox
