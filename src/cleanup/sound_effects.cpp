#include "cleanup/sound_effects.h"

#include "cleanup/sweep.h"

namespace melox::cleanup {

Outcome removeSoundEffects(Session& s) {
    return standardSweep(s, {.reExamine = true}, [](Sweep&) {});
}

}  // namespace melox::cleanup
