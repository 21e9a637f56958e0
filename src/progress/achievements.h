#pragma once
// The current profile's achievement progress and the trackers the battle counts in: a weapon's
// shot, the board's fires and the units' deaths add to an achievement's tracker, read it and
// set it back to 0. Each call goes to the current profile (GetCurrentAchievements).
//
// While a weapon tip's preview battle runs (TipPreviewActive), the tracker operations leave the
// trackers alone, so that a preview neither counts nor resets progress; the progress calls are
// refused then because the preview suspends achievements.

#include <map>
#include <string>

// The profile's AddAchievementProgress: the amount counts (or with `set` replaces the tracker)
// when the id may progress; an unlock saves the profile.
void AddAchievementProgress(const std::string& id, int amount, bool set = false);
// The achievement's tracker back to 0, advanced by n when it may progress, read (0 when never
// counted), and changed without checks (to take progress back when a move is undone).
void ResetTracker(const std::string& id);
void AddTrackerCount(const std::string& id, int n);
int GetTracker(const std::string& id);
void UpdateTracker(const std::string& id, int value, bool set);
// Every tracker of the current profile, by id (entries at 0 included).
std::map<std::string, int> GetTrackers();
