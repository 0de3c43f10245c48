// Where the tests find the built tool and the checkout's own files. The paths
// are compiled into one small object (paths.cpp): a checkout in another
// folder recompiles that object alone, and every test's own object stays in
// the compiler cache, which CI's fresh clones rely on.
#pragma once

namespace melox::testing_support {

const char* cliPath();
const char* fixturesDir();
const char* sourceDir();
const char* samplePath();

}  // namespace melox::testing_support

#define MELOX_CLI (::melox::testing_support::cliPath())
#define MELOX_FIXTURES (::melox::testing_support::fixturesDir())
#define MELOX_SOURCE_DIR (::melox::testing_support::sourceDir())
#define MELOX_SAMPLE (::melox::testing_support::samplePath())
