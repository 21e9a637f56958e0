#pragma once
// The fixed catalogue of achievements: when a tracker's count completes an id, when an id counts
// as failed, the groups of trackers reset together, the trackers a run save carries, and the
// squad keys that name squads in ids, texts and saves. Pure data and rules.

#include <string>
#include <vector>

// A tracker at this count or above is failed for the rest of the run: it never completes and
// takes no more progress.
constexpr int kAchievementFailed = 2000000;

// The key of squad 0 to 16 ("Archive_A" ... "Squad_Advanced6"); "" for any other index.
std::string GetSquadKey(int squad);

// The id's completion rule on its tracker; an id outside the catalogue completes at 1.
bool IsAchievementComplete(const std::string& id, int tracker);
// "Squad_Bomber_1" fails only at kAchievementFailed; every other id whenever it is incomplete.
bool IsAchievementFailed(const std::string& id, int tracker);

// The reset groups, in catalogue order: trackers of one mission, one island, one run.
const std::vector<std::string>& MissionTrackerIds();
const std::vector<std::string>& IslandTrackerIds();
const std::vector<std::string>& RunTrackerIds();
// The 21 trackers a run save carries, in the order they are written.
const std::vector<std::string>& RunSavedTrackerIds();

// The victory record of a won run: squad key + "_Victory_" + islands.
std::string VictoryRecordId(const std::string& squadKey, int islands);
