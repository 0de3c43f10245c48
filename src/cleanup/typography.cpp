#include "cleanup/typography.h"

#include "cleanup/sweep.h"

namespace melox::cleanup {

Outcome fixTypography(Session& s) {
    return standardSweep(s, {.reExamine = true}, [](Sweep&) {});
}

}  // namespace melox::cleanup
