// The editor window's view model: the values of its controls that commands
// read and set. The window copies them into its controls and back; the box
// texts stay texts because the controls show them, and the code decides on
// their meaning through the conversions of core/kinds.h.
#pragma once

#include <optional>
#include <vector>

#include "core/kinds.h"
#include "core/text.h"
#include "core/timecode.h"

namespace melox {

struct EditorState {
    Text beosztas = u"Frame";  ///< document mode box: `mode()` says what it means
    Text cbFps = u"15";        ///< frame rate box
    /// The rate box's items; reading an AVI file's rate may add one, which
    /// stays until the program ends.
    std::vector<Text> fpsItems = {u"15", u"20", u"23,976", u"24", u"25", u"29,976", u"30"};
    std::optional<DocumentMode> rememberedMode;  ///< set by every read of a file, none before
    Text emodositas = u"0";                      ///< amount box
    int valueMaxLength = 6;                      ///< of `Emodositas`, `kezdes`, `befejezes`
    bool hibakiChecked = false;                  ///< "Beolvasáskor a hibák ne jelenjenek meg"
    bool mentM1Enabled = false;                  ///< "Felirat mentése más néven"
    Text edit2 = Text(kZeroTime);  ///< `Edit2` of `TErtek2cd`: where an appended CD starts
    Text efilenev;                 ///< read-only name box: empty while never saved or opened
    bool uresneChecked = false;    ///< "Üres sort ne mentsen ki"
    bool cbnChecked = false;       ///< hidden: SubRip without time lines, into "name1.srt"
    bool cbuChecked = false;       ///< hidden: SubRip without text rows, into "name3.srt"
    bool cbkiChecked = false;      ///< "Kilépésnél: nincs kérdés"
    bool bertekEnabled = false;    ///< "Értékek beállítása"

    /// What the mode box means; the box offers only the two modes, and the
    /// program counts in frames unless it says "Time".
    [[nodiscard]] DocumentMode mode() const {
        return modeFromText(beosztas).value_or(DocumentMode::Frame);
    }

    /// Sets the mode box and what the mode does to the amount and value boxes.
    void applyMode(DocumentMode m) {
        beosztas = Text(modeText(m));
        const auto s = modeBoxSettings(beosztas);
        emodositas = s.amount;
        valueMaxLength = s.maxLength;
    }
};

}  // namespace melox
