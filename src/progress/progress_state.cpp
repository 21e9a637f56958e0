#include "progress/progress_state.h"

#include "progress/achievements.h"
#include "progress/profiles.h"
#include "progress/statistics.h"

void ResetProgressState() {
  ResetAchievementTrackers();
  ResetStatistics();
  ResetSessionTutorials();
}
