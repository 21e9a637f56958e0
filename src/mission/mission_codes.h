#pragma once
// What a mission is, as the campaign starts it and as run saves store it: the kind of mission
// (which set-up and briefing it gets) and the kind of battle on the islands (which banners,
// music and voice lines its end plays), and how it ended. The numbers are the saved ones; only the
// save reader and writer turn them into numbers and back.

#include "battle_ui/mission_phase.h"

enum class MissionKind {
  kOrdinary = 0,
  kFinal = 1,
  kTestDrive = 2,
  kTutorial = 3,
};

// How a mission ended: saved under "victory". A mission still being fought is running.
enum class MissionResult {
  kWon = 1,
  kRunning = 2,
  kLost = 3,
};

enum class BattleType {
  kOrdinary = 0,
  kTower = 1,
  // The final mission is fought on two boards; the second is the cave under the volcano.
  kFinalFirstStage = 2,
  kFinalCaveStage = 3,
};
