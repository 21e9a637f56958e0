#pragma once
// The data folder that the build lays out beside the test programs.

#include <string>

#include "support/exe_dir.h"

inline std::string DataDir() { return ExecutableDir() + "data/"; }
