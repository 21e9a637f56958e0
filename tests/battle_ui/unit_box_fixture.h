#pragma once
// The unit-box tests: the game's scripts and classes, an 8 x 8 board of plain ground, units of
// our types with their weapons, sounds in the sound system's request log, default hotkeys and
// settings, mouse input on a 1280 x 720 interface.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_fixture.h"
#include "render/draw_recorder.h"
#include "script/lua_call.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/synthetic_font.h"
#include "text/text_layout.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pilot.h"

class UnitBoxTest : public GameBoardTest {
 protected:
  static void SetUpTestSuite() {
    GameBoardTest::SetUpTestSuite();
    testing::internal::CaptureStdout();
    InitLanguageTexts();
    DiscardCapturedStdout();
  }

  void SetUp() override {
    GameBoardTest::SetUp();
    ResetSettings();
    ResetHotkeys();
    SetMouseMode();
    ResetSoundState();
    Sound().initialised = true;
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
    FrameTimer::Reset();
    FrameTimer::UpdateAt(10.0, 10.0);
    board = std::make_unique<Board>();
    board->SetSize(Point(8, 8));
    // Hand-made fonts: every character 10 pixels wide.
    ClearCharSets();
    ClearTextLayoutCache();
    SetLanguageIndex(1);
    g_FontControl = FontControl();
    for (int id = 5; id <= 20; ++id) g_FontControl.fonts[id] = MakeSyntheticFont();
    for (int id = 700; id <= 705; ++id) g_FontControl.fonts[id] = MakeSyntheticFont();
    ASSERT_EQ(gActiveLua.RunString("function GetFontStyle() return StyleInfo('classic', 12) end"),
              "");
  }
  void TearDown() override {
    for (const auto& unit : units_)
      if (unit->GetBoard() != nullptr) board->RemovePawn(unit.get());
    board.reset();
    g_FontControl = FontControl();
    ClearTextLayoutCache();
    SetLanguageIndex(0);
    ResetSoundState();
    ResetSettings();
    ResetHotkeys();
    SetMouseMode();
    ResetScreenMetrics();
    FrameTimer::Reset();
    gActiveLua.ClearError();
    GameBoardTest::TearDown();
  }

  // A mech of the type, active and selected on the board at `at`, with its type's weapons and
  // then the extra ones.
  Pawn* PutMech(Point at, const std::string& type = "PunchMech",
                const std::vector<std::string>& extra = {}) {
    Pawn* mech = Make(type, TEAM_PLAYER, 3);
    mech->SetMech();
    mech->AddWeapon("Move");
    for (const std::string& id : CallLuaMethodList<std::string>(gActiveLua, type, "GetSkillList"))
      mech->AddWeapon(id);
    for (const std::string& id : extra) mech->AddWeapon(id);
    mech->PowerAllWeapons(true);
    board->AddPawn(mech, at);
    mech->SetActive(true);
    mech->SetSelected(true);
    return mech;
  }
  Pawn* PutEnemy(Point at, const std::string& type = "Scorpion1") {
    Pawn* enemy = Make(type, TEAM_ENEMY, 3);
    enemy->AddWeapon("Move");
    for (const std::string& id : CallLuaMethodList<std::string>(gActiveLua, type, "GetSkillList"))
      enemy->AddWeapon(id);
    board->AddPawn(enemy, at);
    return enemy;
  }

  static int Heard(const std::string& sound) {
    const auto it = Sound().requests.find("event:" + sound);
    return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
  }
  static void ClearHeard() { Sound().requests.clear(); }

  std::unique_ptr<Board> board;
};
