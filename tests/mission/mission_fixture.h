#pragma once
// A mission controller on our maps with the game's scripts, for the tests of a mission's end,
// its per-frame update, the battle screen's choices and the console's mission commands. Voice
// lines and tips go to recording links; sounds to the sound queue's debug log.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/link_fakes.h"
#include "board/map_data.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "script/lua_call.h"
#include "sound/sound_state.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"

// The common ground of the mission tests: the maps and texts loaded once, recording links,
// clean settings, sound state and frame clock, no played maps, a fixed random seed (`seed`,
// set in a subclass's constructor) and a new controller.
class MissionControllerTest : public GameBoardTest {
 protected:
  static void SetUpTestSuite() {
    GameBoardTest::SetUpTestSuite();
    testing::internal::CaptureStdout();
    LoadAllMaps();
    InitLanguageTexts();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_EQ(gMapLua.GetError(), "") << log;
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
  }
  static void TearDownTestSuite() {
    RemoveLuaBindings();
    GameBoardTest::TearDownTestSuite();
  }

  void SetUp() override {
    GameBoardTest::SetUp();
    EngineLink<ActiveLuaLinks>::Install(&luaLinks);
    EngineLink<TipLink>::Install(&tips);
    EngineLink<VoiceLink>::Install(&voice);
    ResetSettings();
    ResetSoundState();
    Sound().initialised = true;
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    srand(seed);
    player = std::make_unique<BoardPlayer>();
    player->SetPlayedMaps(&playedMaps);
  }
  void TearDown() override {
    player.reset();
    luaLinks.SetBoard(gActiveLua, nullptr);
    luaLinks.SetPawn(gActiveLua, nullptr);
    gActiveLua.ClearError();
    ResetEngineLinks();
    ResetSoundState();
    ResetSettings();
    FrameTimer::Reset();
    GameBoardTest::TearDown();
  }

  void Lua(const std::string& text) { ASSERT_EQ(gActiveLua.RunString(text), "") << text; }
  Board& B() { return *player->GetBoard(); }

  unsigned seed = 7;
  GameLuaLinks luaLinks;
  std::vector<std::string> calls;
  RecordingTips tips{calls};
  RecordingVoice voice{calls};
  std::unique_ptr<BoardPlayer> player;
  // The maps played by the run the fixture's mission stands for.
  std::set<std::string> playedMaps;
};

class MissionTest : public MissionControllerTest {
 protected:
  void SetUp() override {
    MissionControllerTest::SetUp();
    GameEventLog::Reset();
    Lua("SavedMissionKill = { Mission_Kill.BaseCompletedObjectives, Mission_Kill.GetAmbience, "
        "Mission_Kill.GetCustomTile }");
  }
  void TearDown() override {
    player.reset();
    Lua("Mission_Kill.BaseCompletedObjectives, Mission_Kill.GetAmbience, "
        "Mission_Kill.GetCustomTile = SavedMissionKill[1], SavedMissionKill[2], "
        "SavedMissionKill[3]");
    GameEventLog::Reset();
    MissionControllerTest::TearDown();
  }

  // Our first mission on a grass map, battle started (phase 4).
  void StartKill(const std::string& map = "grass_fields") {
    player->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, map);
    player->StartBattle();
  }
  // A mech of the type with its weapons and a pilot, on the board at `at`.
  Pawn* PutMech(Point at, const std::string& type = "PunchMech") {
    Pawn* mech = Make(type, TEAM_PLAYER, 3);
    mech->SetMech();
    mech->AddWeapon("Move");
    for (const std::string& id : CallLuaMethodList<std::string>(gActiveLua, type, "GetSkillList"))
      mech->AddWeapon(id);
    mech->PowerAllWeapons(true);
    B().AddPawn(mech, at);
    return mech;
  }
  // A clear road tile of the loaded map, away from every unit.
  Point FreeRoad() {
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (B().GetTerrain(x, y) == TERRAIN_ROAD && !B().IsPawnSpace(Point(x, y)) &&
            !B().IsItem(Point(x, y)))
          return Point(x, y);
    return Point(-1, -1);
  }
  // The requests of that sound since the last ClearHeard.
  static int Heard(const std::string& sound) {
    const auto it = Sound().requests.find("event:" + sound);
    return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
  }
  static void ClearHeard() { Sound().requests.clear(); }
};
