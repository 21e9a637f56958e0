// The mission controller sets up our "kill" mission on one of our grass maps and plays it up to
// the first player turn; the test saves the battle screen as the controller draws it (the board
// with the panels) and the gamepad turn panel in its states:
//   mission_setup_player.png   the player turn: the panel active, a move to undo
//   mission_setup_spent.png    no reset left ("Reset Used" in dark red, no glyph), every mech
//                              spent: the end-turn box glows
//   mission_setup_enemy.png    the enemy phase: the panel inactive, in grey
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_screen.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "squad_screen.h"
#include "ui/mouse.h"
#include "units/pawn.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

class MissionSetupScreen : public BoardScreenBase {
 protected:
  void SetUp() override {
    OpenGame(kW, kH);
    Pawn::ResetIdCounter();
    GameEventLog::Reset();
    ResetSettings();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    BoardSpace::ResetTileset();
    BoardSpace::LoadTileset("tiles_grass");
    EngineLink<ActiveLuaLinks>::Install(&links_);
    BoardPlayer::UsedMaps().clear();
    srand(8);  // a draw in which an enemy dies during the enemy turn
  }
  void TearDown() override {
    player_.reset();
    links_.SetBoard(gActiveLua, nullptr);
    links_.SetPawn(gActiveLua, nullptr);
    units_.clear();
    BoardSpace::ResetTileset();
    ResetSettings();
    BoardScreenBase::TearDown();
  }

  // One frame as the game runs it: the update, then the drawing (units' animations, a death
  // among them, advance as they are drawn).
  void Frame() {
    player_->Update();
    BeginFrame(width_, height_);
    player_->DrawBoard();
    GameEventLog::EndFrame();
  }
  std::vector<unsigned char> Shoot(const std::string& file) {
    BeginFrame(width_, height_);
    player_->DrawBoard();
    player_->DrawGamepadTurnPanel();
    return Save(file);
  }
  // Pixels of roughly that colour in the panel's row (46 to 14 pixels above the end-turn
  // button's top).
  int CountInPanel(const std::vector<unsigned char>& image, int r, int g, int b) const {
    int n = 0;
    for (int y = 58 - 47; y < 58 - 47 + 34; ++y)
      for (int x = 20; x < 900; ++x) {
        const unsigned char* px = &image[(static_cast<std::size_t>(y) * kW + x) * 3];
        if (std::abs(px[0] - r) < 12 && std::abs(px[1] - g) < 12 && std::abs(px[2] - b) < 12) ++n;
      }
    return n;
  }

  std::string BusyUnits() const {
    std::string out;
    for (const Pawn* unit : player_->GetBoard()->GetPawnList())
      if (unit->IsBusy())
        out += " " + unit->GetType() + "@" + unit->GetSpace().GetString() +
               (unit->IsDead() ? " dead" : "");
    return out;
  }

  std::unique_ptr<BoardPlayer> player_;
  std::vector<std::unique_ptr<Pawn>> units_;
  GameLuaLinks links_;
};

TEST_F(MissionSetupScreen, TheKillMissionReachesThePlayerTurnWithItsPanels) {
  player_ = std::make_unique<BoardPlayer>();
  player_->StartMission("Mission_Kill", 0, 1, "grass_fields");
  ASSERT_EQ(player_->GetBoard()->GetMapName(), "grass_fields");
  for (int id = 0; id < 3; ++id)
    player_->GetBoard()->AddPawn(MakeSquadMech(units_, id, false), Point(-1, -1));
  player_->StartBattle();
  // Set-up gives way to the deployment on the first idle frame.
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kDeployment);
  // Every mech lands in the zone, and the deployment ends.
  DeployEveryMech(*player_);
  ASSERT_EQ(player_->GetState(), BoardPlayer::kEnemyPhase);
  const auto enemy = Shoot("mission_setup_enemy.png");
  // Then the enemy turn and the first player turn.
  for (int i = 0; i < 6000 && player_->GetState() != BoardPlayer::kPlayerTurn; ++i) Frame();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kPlayerTurn)
      << "busy " << player_->GetBoard()->GetBusyState() << " runner done "
      << player_->GetRunner().IsDone() << " state " << player_->GetRunner().GetState()
      << BusyUnits();
  for (int i = 0; i < 200 && player_->GetBannerTimer().active; ++i) Frame();
  EXPECT_EQ(player_->GetCurrentTurn(), 1);

  // A move to undo: the mech's undo point, its id in the list.
  units_[0]->SaveUndoState(units_[0]->GetSpace());
  player_->undo_pawns.push_back(0);
  const Point hover = player_->GetBoard()->TileToScreen(Point(4, 4)) + Point(0, 21);
  gMouse.SetPosition(hover.x, hover.y);
  player_->UpdateHover(false);
  const auto active = Shoot("mission_setup_player.png");

  player_->iUndoTurn = 0;
  player_->actions = 1;
  player_->DeactivateUnits();
  // The glow pulses with the end-turn timer: shot at its brightest.
  for (int i = 0; i < 64 && player_->GetEndTurnTimer().GetPingPong(false) < 0.9f; ++i) Frame();
  const auto spent = Shoot("mission_setup_spent.png");

  // The active panel is lit where the inactive one is dark (the unit order box is always lit).
  EXPECT_GT(CountInPanel(active, 24, 28, 41), CountInPanel(enemy, 24, 28, 41) + 1000);
  EXPECT_GT(CountInPanel(enemy, 13, 15, 23), CountInPanel(active, 13, 15, 23) + 1000);
  // "Reset Used" in dark red.
  EXPECT_EQ(CountInPanel(active, 127, 25, 25), 0);
  EXPECT_GT(CountInPanel(spent, 127, 25, 25), 10);
  // The glow of a finished turn: the tan (217, 199, 136) at three quarters over the dark box.
  EXPECT_GT(CountInPanel(spent, 166, 153, 108), 500);
  EXPECT_EQ(CountInPanel(active, 166, 153, 108), 0);
}

}  // namespace
