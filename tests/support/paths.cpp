/*
 * Hands out paths fixed at compile time, so each macro returned here must already expand to a C
 * string.
 */
#include "support/paths.h"

namespace melox::testing_support {

const char* cliPath() {
    return MELOX_CLI_PATH;
}

const char* fixturesDir() {
    return MELOX_FIXTURES_DIR;
}

const char* sourceDir() {
    return MELOX_SOURCE_TREE;
}

const char* samplePath() {
    return MELOX_SAMPLE_PATH;
}

}  // namespace melox::testing_support
