#pragma once
// The enemy turn's tests: an 8 x 8 board of plain ground with the game's scripts (the board made
// the scripts' current board), units put on it by hand, and the frame time fixed at 1/32 s.
// ScriptScores swaps the scripts' position score and the scorpion's target score for tables
// that a test fills: a tile's position score, and the target score of every shot from a tile.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_fixture.h"
#include "lua_api/lua_api.h"
#include "mission/enemy_turn_runner.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "sound/sound_state.h"
#include "units/pawn.h"

class EnemyTurnTest : public GameBoardTest {
 protected:
  static constexpr float kFrame = 1.0f / 32.0f;

  static void TearDownTestSuite() {
    RemoveLuaBindings();
    GameBoardTest::TearDownTestSuite();
  }

  void SetUp() override {
    GameBoardTest::SetUp();
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);  // every frame lasts 1/32 s
    ResetSettings();
    board.SetSize(Point(8, 8));
    board.RefreshNeighbourTerrain();
    links.SetBoard(gActiveLua, &board);
    runner->SetBoard(&board);
  }
  void TearDown() override {
    links.SetBoard(gActiveLua, nullptr);
    links.SetPawn(gActiveLua, nullptr);
    ResetSettings();
    ResetSoundState();
    FrameTimer::Reset();
    GameBoardTest::TearDown();
  }

  // A unit with its type's weapons, as the unit factory makes it, at `at`.
  Pawn* Put(const std::string& type, int team, Point at, int health = 3) {
    Pawn* unit = Make(type, team, health);
    unit->AddWeapon("Move");
    for (const std::string& id : CallLuaMethodList<std::string>(gActiveLua, type, "GetSkillList"))
      unit->AddWeapon(id);
    unit->PowerAllWeapons(true);
    if (type.find("Mech") != std::string::npos) unit->SetMech();
    board.AddPawn(unit, at);
    if (team == TEAM_PLAYER) unit->Deactivate();  // the squad has acted
    return unit;
  }
  Pawn* Enemy(Point at, const std::string& type = "Scorpion1") { return Put(type, TEAM_ENEMY, at); }

  // One frame as the mission runs it: the board, the runner, then the event log turns over.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      board.Update();
      runner->Update(0.0f);
      GameEventLog::EndFrame();
    }
  }
  // Frames run until `done` holds (the frame that made it hold counted); -1 past `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int n = 1; n <= limit; ++n) {
      Frame();
      if (done()) return n;
    }
    return -1;
  }

  void Lua(const std::string& text) { ASSERT_EQ(gActiveLua.RunString(text), "") << text; }
  void ScriptScores(int defaultPosition = 0) {
    Lua("AI_POS = {} AI_TGT = {} AI_POS_DEFAULT = " + std::to_string(defaultPosition) +
        "\nfunction ScorePositioning(p, pawn) return AI_POS[p.x * 10 + p.y] or AI_POS_DEFAULT "
        "end\nfunction ScorpionAtk1:GetTargetScore(origin, p) "
        "return AI_TGT[origin.x * 10 + origin.y] or 0 end");
  }
  void Position(Point p, int score) {
    Lua("AI_POS[" + std::to_string(p.x * 10 + p.y) + "] = " + std::to_string(score));
  }
  void Targets(Point from, int score) {
    Lua("AI_TGT[" + std::to_string(from.x * 10 + from.y) + "] = " + std::to_string(score));
  }

  Board board;
  GameLuaLinks links;
  // A new runner for the same board.
  void NewRunner() {
    runner = std::make_unique<EnemyTurnRunner>();
    runner->SetBoard(&board);
  }

  std::unique_ptr<EnemyTurnRunner> runner = std::make_unique<EnemyTurnRunner>();
};
