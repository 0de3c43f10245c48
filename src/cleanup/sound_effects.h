// "N": prepares a subtitle made for the hard of hearing for ordinary use.
// Credit lines go, capitalised speaker names before a colon become a
// dialogue dash, bracketed sound effects and remarks go, and lines with a
// colon after anything else are listed as critical without a change.
#pragma once

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox::cleanup {

/// The button's tool tip.
inline constexpr const char* kSoundEffectsHint =
    "Hangutánzó szavak és nagybetűs nevek törlése ami után \":\" jel van";

/// "N" (`Bhangutanzo`): the whole command, report included.
Outcome removeSoundEffects(Session& s);

}  // namespace melox::cleanup
