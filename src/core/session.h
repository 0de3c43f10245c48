// Application-wide state that the core commands read and set: the values of
// the editor's controls that the Parts of the program share, the document,
// the message box and the read-error list. The windows bind to these.
#pragma once

#include <filesystem>
#include <vector>

#include "core/document.h"
#include "core/encoding.h"
#include "core/interaction.h"
#include "core/messagebox.h"
#include "core/timecode.h"

namespace melox {

struct EditorState {
    Text beosztas = u"Frame";      ///< document mode box
    Text cbFps = u"15";            ///< frame rate box
    Text rememberedMode;           ///< "Frame", "Time" or empty
    Text emodositas = u"0";        ///< amount box
    int valueMaxLength = 6;        ///< of `Emodositas`, `kezdes`, `befejezes`
    bool hibakiChecked = false;    ///< "Beolvasáskor a hibák ne jelenjenek meg"
    bool mentM1Enabled = false;    ///< "Felirat mentése más néven"
    bool modified = false;         ///< `Bmentes` and `Mentes1` enabled
    Text edit2 = Text(kZeroTime);  ///< `Edit2` of `TErtek2cd`: where an appended CD starts
    Text efilenev;                 ///< read-only name box: empty while never saved or opened
    bool uresneChecked = false;    ///< "Üres sort ne mentsen ki"
    bool cbnChecked = false;       ///< hidden: SubRip without time lines, into "name1.srt"
    bool cbuChecked = false;       ///< hidden: SubRip without text rows, into "name3.srt"
    bool cbkiChecked = false;      ///< "Kilépésnél: nincs kérdés"
    bool bertekEnabled = false;    ///< "Értékek beállítása"

    void applyMode(TextView mode) {
        beosztas = Text(mode);
        const auto s = modeBoxSettings(mode);
        emodositas = s.amount;
        valueMaxLength = s.maxLength;
    }
};

struct Session {
    explicit Session(Interaction& ui) : ui(ui), box(ui) { doc.setProgress(&ui); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Interaction& ui;
    MessageBox box;
    Document doc;
    EditorState editor;

    std::vector<Text> readErrors;  ///< the list box `LBhiba`, one list line each
    bool readErrorFlag = false;

    std::filesystem::path documentPath;
    FileEncoding documentEncoding;  ///< how the document's file was read, for saving
    FileEncoding secondEncoding;    ///< the same for the second subtitle's file

    Text documentFileName;                 ///< name with extension, no folder
    std::filesystem::path documentFolder;  ///< where the file-name dialog opens
    std::filesystem::path secondPath;      ///< where "Másik felirat mentése" writes
    Text secondFileName;
    Text namePurpose = u"Felirat";  ///< "Felirat", "Forditas", "dupla", "MentesMaskent"
    char subtitleSelector = '1';    ///< '1' the document, '2' the second subtitle
    bool nameDialogCancelled = false;
    Text nameDialogFilter = u"All files (*.srt;*.sub)|*.srt;*.sub";  ///< kept between showings
};

}  // namespace melox
