/*
 * Decides which strings may serve as profile folder keys and replaces an unusable typed name by a
 * fallback.
 */
#include "profiles/profile_name.h"

#include <utf8.h>

#include <iterator>
#include <vector>

#include "ui/text_field.h"

std::string SanitizeProfileName(const std::string& name, const ProfileKeys& keys) {
  bool valid = !name.empty() && utf8::is_valid(name.begin(), name.end());
  // utf8to32 throws on malformed text, so only checked names are decoded.
  if (valid) {
    std::vector<int> points;
    utf8::utf8to32(name.begin(), name.end(), std::back_inserter(points));
    for (int cp : points) valid = valid && IsTypeableChar(cp, true, true);
  }
  if (valid) return name;
  for (const char* fallback : {"Alpha", "Beta", "Charlie"})
    if (!keys.ProfileExists(fallback)) return fallback;
  return "Default";
}

bool IsProfileFolderKey(const std::string& key) {
  // The length 3 keeps the NUL in the searched set.
  return !key.empty() && key.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}
