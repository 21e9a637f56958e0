#pragma once
// The current profile's achievement progress and the trackers the battle counts in: a weapon's
// shot, the board's fires and the units' deaths add to an achievement's tracker, read it and
// set it back to 0.

#include <map>
#include <string>

// Adds `amount` to the achievement's tracker; `extra` is handed on to the profile.
// Stand-in: waits for the profiles' achievement records (the unlock at the threshold, the
// profile's save on a change, the suspension flag); until then the amount only goes to the
// tracker and `extra` is not read.
void AddAchievementProgress(const std::string& id, int amount, int extra = 0);
// The achievement's tracker back to 0, advanced by n, read (0 when never counted).
void ResetTracker(const std::string& id);
void AddTrackerCount(const std::string& id, int n);
int GetTracker(const std::string& id);
// Every tracker counted so far, by id.
const std::map<std::string, int>& GetTrackers();
// Forgets every tracker (ResetProgressState, progress/progress_state.h, forgets every record).
void ResetAchievementTrackers();
