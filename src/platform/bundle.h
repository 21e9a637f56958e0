#pragma once
// Where the installed game keeps its read-only data: the "data" folder beside the executable.

#include <string>

// The resources folder without a trailing "/"; empty when the executable cannot be located.
std::string BundleResourcesFolder();
