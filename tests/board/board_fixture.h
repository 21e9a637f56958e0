#pragma once
// The board tests run with the game's own scripts loaded (animations, emitters, image
// positions) and make units directly, with the health they need.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "board/battle_model_state.h"
#include "board/board.h"
#include "core/constants.h"
#include "data/data_dir.h"
#include "lua_api/lua_api.h"
#include "progress/progress_state.h"
#include "render/animation.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/font_control.h"
#include "ui/gamepad.h"
#include "units/pawn.h"

// Whether the packed resource.dat holds the picture "img/" + image.
inline bool Packed(const std::string& image) {
  int offset = 0;
  int size = 0;
  gResourceControl.ReadResourceFile("img/" + image, offset, size, DataDir() + "resource.dat");
  return offset != 0 && size > 0;
}

class BoardTest : public testing::Test {
 protected:
  // Any script error the test did not break a script for fails it (support/script_error_log.h).
  ScriptErrorWatch scriptErrors;
  static void SetUpTestSuite() {
    InstallBasicLua();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    // The font styles, as the program loads them after its scripts: a pilot's name asks them.
    g_FontControl.LoadStyleScript();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << gActiveLua.GetError() << "\n" << log;
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
    ClearAnimDefCache();
  }
  static void TearDownTestSuite() {
    g_FontControl.ClearStyleCache();
    ResetEngineLinks();
  }

  // Every test starts from the battle model's and the progress records' start-up state, with
  // no rumble asked for.
  void SetUp() override {
    GameEventLog::Reset();
    ResetBattleModelState();
    ResetProgressState();
    gGamepad.TakeRumbleRequests();
  }
  void TearDown() override { GameEventLog::Reset(); }

  // A unit of that type and team with `health` points.
  Pawn* Make(const std::string& type, int team, int health = 2) {
    units_.push_back(std::make_unique<Pawn>(type, team));
    units_.back()->state.health = ValueBar(health);
    return units_.back().get();
  }
  Pawn* Mech(const std::string& type = "PunchMech") {
    Pawn* p = Make(type, TEAM_PLAYER, 3);
    p->SetMech();
    return p;
  }

  // Units outlive the boards of a test.
  std::vector<std::unique_ptr<Pawn>> units_;
};

// A board test whose scripts also see the game's classes (units, weapons, pilot records).
class GameBoardTest : public BoardTest {
 protected:
  static void SetUpTestSuite() {
    InstallLuaBindings();
    BoardTest::SetUpTestSuite();
  }
};
