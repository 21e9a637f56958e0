#pragma once
// Files the tests read from the source tree (scripts that check bindings, saved runs, golden
// files). The folder is compiled into one object only, so the test files themselves do not
// depend on where the tree was checked out and compile the same from any clone.

#include <string>

// `relative` starts with "/", e.g. TestsPath("/fuzz/seeds/run_save").
std::string TestsPath(const std::string& relative);
