/*
 * Joins the compiled-in tests folder and a relative path, adding no separator.
 */
#include "support/tests_dir.h"

std::string TestsPath(const std::string& relative) { return KORVANE_TESTS_DIR + relative; }
