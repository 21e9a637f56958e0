#pragma once
// The bounds a profile is read back within. A profile holds lists and maps that the player's
// play makes (tutorials seen, pilots, achievements, trackers, per-pilot and per-enemy counts,
// score records); a file may hold far more than play ever makes, and a profile written back
// from such a file would no longer load. A longer list is cut to its first entries, with a line
// naming it, and the rest of the profile loads.

#include <cstdio>
#include <string>
#include <vector>

#include "script/save_read.h"

// Keeps the first kMaxSaveListLength entries of `list`; `name` names the list in the log line.
template <typename T>
void TrimProfileList(std::vector<T>& list, const std::string& name) {
  if (list.size() <= static_cast<std::size_t>(kMaxSaveListLength)) return;
  printf("Profile list \"%s\" has %zu entries; keeping the first %d.\n", name.c_str(), list.size(),
         kMaxSaveListLength);
  fflush(stdout);
  list.resize(static_cast<std::size_t>(kMaxSaveListLength));
}
