// Our "kill" mission played up to its first player turn with the campaign map attached, so that
// the mission script's objective lines reach the battle's objectives panel; the battle screen
// is saved as objectives_mission.png for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_screen.h"
#include "campaign/game_map.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "squad_screen.h"
#include "ui/mouse.h"
#include "units/pawn.h"

namespace {

constexpr int kObjectivesScreenW = 1280;
constexpr int kObjectivesScreenH = 720;

class ObjectivesScreen : public BoardScreenBase {
 protected:
  void SetUp() override {
    OpenGameWithFontStyles(kObjectivesScreenW, kObjectivesScreenH);
    // The map's windows ask the scripts for their layout: it is made once they run.
    map_ = std::make_unique<GameMap>();
    SetLanguageIndex(1);
    Pawn::ResetIdCounter();
    GameEventLog::Reset();
    ResetSettings();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    BoardSpace::ResetTileset();
    BoardSpace::LoadTileset("tiles_grass");
    EngineLink<ActiveLuaLinks>::Install(&links_);
    BoardPlayer::UsedMaps().clear();
    srand(8);
  }
  void TearDown() override {
    if (map_) map_->missionPlayer = nullptr;
    links_.SetGame(gActiveLua, nullptr);
    player_.reset();
    map_.reset();
    links_.SetBoard(gActiveLua, nullptr);
    links_.SetPawn(gActiveLua, nullptr);
    units_.clear();
    BoardSpace::ResetTileset();
    ResetSettings();
    SetLanguageIndex(0);
    BoardScreenBase::TearDown();
  }
  void Frame() {
    player_->Update();
    BeginFrame(width_, height_);
    player_->DrawBoard();
    GameEventLog::EndFrame();
  }

  std::unique_ptr<GameMap> map_;
  std::unique_ptr<BoardPlayer> player_;
  std::vector<std::unique_ptr<Pawn>> units_;
  GameLuaLinks links_;
};

TEST_F(ObjectivesScreen, TheKillMissionsLinesShowOnItsBattleScreen) {
  SetSetting("timer_ui", 1);
  player_ = std::make_unique<BoardPlayer>();
  map_->missionPlayer = player_.get();
  links_.SetGame(gActiveLua, map_.get());
  player_->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
  for (int id = 0; id < 3; ++id)
    player_->GetBoard()->AddPawn(MakeSquadMech(units_, id, false), Point(-1, -1));
  player_->StartBattle();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kDeployment);
  DeployEveryMech(*player_);
  for (int i = 0; i < 6000 && player_->GetState() != BoardPlayer::kPlayerTurn; ++i) Frame();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kPlayerTurn);
  for (int i = 0; i < 200 && player_->GetBannerTimer().active; ++i) Frame();
  for (int i = 0; i < 40; ++i) Frame();

  const std::vector<ObjectiveLine>& lines = player_->GetObjectives().GetLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Obj_KillAll");
  EXPECT_EQ(lines[1].text, "Obj_GridDamage");
  EXPECT_EQ(player_->GetObjectives().GetTurnsLeft(), 4);

  // The pointer over the turns box: its tooltip shows beside it.
  const Rect2D turns = player_->GetObjectives().GetTurnRect();
  gMouse.SetPosition(turns.x + turns.w / 2, turns.y + turns.h / 2);
  player_->UpdateHover(false);
  BeginFrame(width_, height_);
  player_->DrawBoard();
  player_->Draw();
  Save("objectives_mission.png");
  EXPECT_FALSE(player_->GetObjectives().GetTooltipText().empty());
}

}  // namespace
