// Linked into a test program that watches its tests for script errors: installs the listener
// before main runs.
#include "support/script_error_log.h"

namespace {

const bool gWatching = InstallScriptErrorListener();

}  // namespace
