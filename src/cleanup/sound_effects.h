// "N": prepares a subtitle made for the hard of hearing for ordinary use.
// Credit lines go, capitalised speaker names before a colon become a
// dialogue dash, bracketed sound effects and remarks go, and lines with a
// colon after anything else are listed as critical without a change.
#pragma once

#include <array>
#include <functional>

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox::cleanup {

/// The button's tool tip.
inline constexpr const char* kSoundEffectsHint =
    "Hangutánzó szavak és nagybetűs nevek törlése ami után \":\" jel van";

/// A line holding any of these is a transcriber's credit and goes whole.
inline constexpr std::array<TextView, 3> kCreditTexts = {
    u"Feliratot készítette:",
    u"Fordította és időzítette:",
    u"feliratmuhely.example",
};

/// Where the user may send a subtitle the command failed on.
inline constexpr TextView kErrorContact = u"melox-hibak@example.org";

/// The notice when the sweep stops on an internal error (the contact follows).
inline constexpr TextView kInternalError =
    u"Hiba történt a folyamat alatt!\nHa gondolod küld el ezt a feliratot erre a címre: ";

/// What one run found.
struct SoundEffectsCount {
    long changes = 0;
    long critical = 0;      ///< lines listed as critical, each once
    bool dashHint = false;  ///< a lone dialogue dash was left behind a removed remark
};

/// The rules over every line, with the change list; no report.
void sweepSoundEffects(Session& s, SoundEffectsCount& count);

/// The command's notice for what a run found.
Text soundEffectsReport(const SoundEffectsCount& count);

/// Runs `sweep` under the hourglass and reports it; an exception out of it
/// is reported as an internal error instead (the document keeps what was done).
Outcome reportSoundEffects(Session& s,
                           const std::function<void(Session&, SoundEffectsCount&)>& sweep);

/// "N" (`Bhangutanzo`): the whole command, report included.
Outcome removeSoundEffects(Session& s);

}  // namespace melox::cleanup
