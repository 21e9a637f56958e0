#pragma once
// What a test sets up inside a mission controller before the case it checks: the phase, through
// the one function the controller writes it with, and the counters and flags a case starts from.

#include <ostream>
#include <vector>

#include "mission/board_player.h"

struct MissionInternals {
  explicit MissionInternals(BoardPlayer& player)
      : result(player.missionResult),
        forcedResult(player.forcedResult),
        teamTurn(player.teamTurn),
        undoTurns(player.undoTurns),
        actions(player.actions),
        undoPawns(player.undoPawns),
        nextPhaseSeed(player.nextPhaseSeed),
        secret(player.secret),
        podRewardEmpty(player.podRewardEmpty),
        voice(player.voiceBox) {}

  static void SetPhase(BoardPlayer& player, MissionPhase phase) { player.SetPhase(phase); }

  MissionResult& result;
  MissionResult& forcedResult;
  int& teamTurn;
  int& undoTurns;
  int& actions;
  std::vector<int>& undoPawns;
  int& nextPhaseSeed;
  int& secret;
  bool& podRewardEmpty;
  VoiceBox& voice;
};

inline MissionInternals Internals(BoardPlayer& player) { return MissionInternals(player); }

// Puts the mission into the phase as a loaded battle enters it: no exit or entry actions run.
inline void SetPhase(BoardPlayer& player, MissionPhase phase) {
  MissionInternals::SetPhase(player, phase);
}

// Names in test messages.
inline std::ostream& operator<<(std::ostream& out, MissionPhase phase) {
  const char* const names[] = {"player turn", "enemy phase", "enemy turn", "deployment",
                               "set-up",      "over",        "closed"};
  return out << names[static_cast<int>(phase)];
}

inline std::ostream& operator<<(std::ostream& out, MissionResult result) {
  const char* const names[] = {"won", "running", "lost"};
  return out << names[static_cast<int>(result) - 1];
}

inline std::ostream& operator<<(std::ostream& out, BattleType type) {
  const char* const names[] = {"ordinary battle", "tower battle", "final battle, first stage",
                               "final battle, cave stage"};
  return out << names[static_cast<int>(type)];
}
