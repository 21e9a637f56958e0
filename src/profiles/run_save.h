#pragma once
// The run save's files in a profile folder, as the title's Continue and the run loader both see
// them.

#include <string>

// Whether the run loader finds a run in the folder (ending in "/"): the run save, the copy of
// the last run loaded (".old"), or the ".backup" that the flush keeps on the disk only.
bool HasRunSave(const std::string& folder);
