#pragma once
// A board of road with the frame time fixed at 1/32 s, stepped by hand one frame at a time.

#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/link_fakes.h"
#include "progress/achievements.h"
#include "sound/sound_state.h"

// Records the tips and voice lines the board asks for, as lines in `calls`.
struct PlaybackRecordingLinks {
  std::vector<std::string> calls;
  RecordingTips tips{calls};
  RecordingVoice voice{calls};
  void Install() {
    EngineLink<TipLink>::Install(&tips);
    EngineLink<VoiceLink>::Install(&voice);
  }
};

class PlaybackTest : public BoardTest {
 protected:
  static constexpr float kFrame = 1.0f / 32.0f;

  void SetUp() override {
    BoardTest::SetUp();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);  // every frame lasts 1/32 s
    links.Install();
    board.SetSize(Point(8, 8));
    board.RefreshNeighbourTerrain();
  }
  void TearDown() override {
    ResetEngineLinks();
    ResetSoundState();
    BoardTest::TearDown();
  }

  // One frame of the board: its update, then the event log turns over.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      board.Update();
      GameEventLog::EndFrame();
    }
  }
  // A still unit with `health` points at p.
  Pawn* Put(Point p, int team = TEAM_ENEMY, int health = 3) {
    Pawn* u = Make(team == TEAM_PLAYER ? "PunchMech" : "Scorpion1", team, health);
    board.AddPawn(u, p);
    return u;
  }
  int Health(const Pawn* u) const { return u->state.health.GetValue(); }
  // The unit's recorded calls without the rewards of every quiet frame.
  static std::vector<std::string> Calls(const Pawn* u) {
    std::vector<std::string> out;
    for (const std::string& c : u->boardCalls)
      if (c != "GrantKillRewards") out.push_back(c);
    return out;
  }

  Board board;
  PlaybackRecordingLinks links;
};
