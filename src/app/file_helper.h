#pragma once
// The user folder, where settings, profiles, saves, logs and crash reports live, and the
// resources folder with the read-only game data. Folder strings always end in "/".

#include <string>

// $XDG_DATA_HOME/Korvane/ (default ~/.local/share/Korvane/), plus the user subfolder when one
// is set. Missing folders are created on the way, with their parents.
std::string GetUserFolder();
void SetUserSubfolder(const std::string& name);
bool IsInUserFolder(const std::string& path);
std::string ToCachePath(const std::string& path);

// The data folder beside the executable, ending in "/".
std::string GetWorkingDir();
std::string GetResourcePath(const std::string& relative);

// The start-up check that the user folder takes a file.
void CheckWriteAccess();
