/*
 * Resets statistics first, then the linked profile's progress, and finally lifts achievement
 * suspension.
 */
#include "progress/progress_state.h"

#include "core/engine_link.h"
#include "progress/profiles.h"
#include "progress/statistics.h"

void ResetProgressState() {
  ResetStatistics();
  EngineLink<ProfileLink>::Get().Reset();
  SetAchievementsSuspended(false);
}
