#include "progress/progress_state.h"

#include "progress/profiles.h"
#include "progress/statistics.h"

void ResetProgressState() {
  ResetStatistics();
  ResetSessionTutorials();
  SetAchievementsSuspended(false);
}
