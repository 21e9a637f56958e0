#pragma once
// The folder key of a typed profile name.

#include <string>

// Which folder keys are taken; the profile store answers it.
class ProfileKeys {
 public:
  virtual ~ProfileKeys() = default;
  virtual bool ProfileExists(const std::string& key) const = 0;
};

// The name as typed when it is not empty and every code point is a digit or a basic letter
// (whether or not a profile of that key exists); otherwise the first of "Alpha", "Beta",
// "Charlie" not taken yet, or "Default".
std::string SanitizeProfileName(const std::string& name, const ProfileKeys& keys);

// A folder key names exactly one folder, "profile_" + key, directly in the user folder: it is
// not empty and holds no path separator and no NUL. Every key the store makes or loads is one;
// anything else is never used to remove files.
bool IsProfileFolderKey(const std::string& key);
