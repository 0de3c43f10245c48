#include "cleanup/line_breaking.h"

namespace melox::cleanup {

Outcome breakLinesAggressively(Session&) {
    return {};
}

}  // namespace melox::cleanup
