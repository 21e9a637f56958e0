#pragma once
// A road board of 8 x 8 with the game's classes in Lua and the frame time fixed at 1/32 s, for
// the tests of dying, spawning and emerging units.

#include <gtest/gtest.h>

#include "app/frame_timer.h"
#include "board/tile_fixture.h"
#include "units/pawn_factory.h"

class DeathTestBase : public TileTestBase {
 protected:
  void SetUp() override {
    TileTestBase::SetUp();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    board.RefreshNeighbourTerrain();
  }
  void TearDown() override { TileTestBase::TearDown(); }

  // One frame of the board: its update, then the event log turns over.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      board.Update();
      GameEventLog::EndFrame();
    }
  }
  // Frames until the board is idle (at most ten seconds).
  void Settle() {
    for (int i = 0; i < 320 && board.GetBusyState() != 0; ++i) Frame();
    Frame();
  }
  Pawn* Put(const std::string& type, Point p, int team = TEAM_ENEMY, int health = 3) {
    Pawn* u = Make(type, team, health);
    board.AddPawn(u, p);
    return u;
  }
  static void SetKiller(int pawn, int team, const std::string& weapon = "",
                        const std::string& type = "") {
    LastAction a;
    a.pawn = pawn;
    a.team = team;
    a.action = weapon;
    a.pawnType = type;
    GameEventLog::SetLastAction(a);
  }
  // The instant steps of the last queued effect.
  DamageList LastQueued() const {
    return board.effectQueue.empty() ? DamageList() : board.effectQueue.back().effect;
  }
};
