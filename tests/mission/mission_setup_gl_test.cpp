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
#include "battle_ui/pawn_list.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_screen.h"
#include "board/power_bar.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/mission_internals.h"
#include "squad_screen.h"
#include "ui/mouse.h"
#include "ui/networked_box.h"
#include "units/pawn.h"

namespace {

constexpr int kMissionSetupW = 1280;
constexpr int kMissionSetupH = 720;

class MissionSetupScreen : public MissionScreenBase {
 protected:
  void SetUp() override {
    OpenGameWithFontStyles(kMissionSetupW, kMissionSetupH);
    Pawn::ResetIdCounter();
    GameEventLog::Reset();
    ResetSettings();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    BoardSpace::ResetTileset();
    BoardSpace::LoadTileset("tiles_grass");
    EngineLink<ActiveLuaLinks>::Install(&links_);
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

  // Our kill mission with the squad off the board, through set-up to the deployment, the unit
  // list drawn while set-up lasted.
  void StartDeployment() {
    player_ = std::make_unique<BoardPlayer>();
    player_->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
    for (int id = 0; id < 3; ++id)
      player_->GetBoard()->AddPawn(MakeSquadMech(units_, id, false), Point(-1, -1));
    player_->StartBattle();
    for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) UnseenFullFrame();
    ASSERT_EQ(player_->GetState(), BoardPlayer::kDeployment);
  }
  // Our kill mission in the player's turn with the squad on three road tiles.
  void StartPlayerTurn() {
    player_ = std::make_unique<BoardPlayer>();
    player_->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
    const Point at[] = {Point(2, 3), Point(3, 5), Point(5, 4)};
    for (int id = 0; id < 3; ++id) {
      Board& board = *player_->GetBoard();
      board.ClearSpace(at[id]);
      board.SetTerrain(at[id], TERRAIN_ROAD);
      board.AddPawn(MakeSquadMech(units_, id, true), at[id]);
    }
    SetPhase(*player_, BoardPlayer::kPlayerTurn);
    for (int i = 0; i < 600 && player_->IsBoardBusy(); ++i) Frame();
  }
  // The leftmost column of the panel's frame colour in the rows around the panel; -1 for none.
  int PanelLeft(const std::vector<unsigned char>& image) const {
    for (int x = 0; x < kMissionSetupW; ++x)
      for (int y = 0; y < 70; ++y) {
        const unsigned char* px = &image[(static_cast<std::size_t>(y) * kMissionSetupW + x) * 3];
        if (std::abs(px[0] - 73) < 6 && std::abs(px[1] - 92) < 6 && std::abs(px[2] - 121) < 6)
          return x;
      }
    return -1;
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
        const unsigned char* px = &image[(static_cast<std::size_t>(y) * kMissionSetupW + x) * 3];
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

  std::vector<std::unique_ptr<Pawn>> units_;
  GameLuaLinks links_;
};

TEST_F(MissionSetupScreen, TheKillMissionReachesThePlayerTurnWithItsPanels) {
  player_ = std::make_unique<BoardPlayer>();
  player_->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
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
      << player_->GetRunner().IsDone() << " state "
      << EnemyTurnRunner::GetStateName(player_->GetRunner().GetState()) << BusyUnits();
  for (int i = 0; i < 200 && player_->GetBannerTimer().active; ++i) Frame();
  EXPECT_EQ(player_->GetCurrentTurn(), 1);

  // A move to undo: the mech's undo point, its id in the list.
  units_[0]->SaveUndoState(units_[0]->GetSpace());
  Internals(*player_).undoPawns.push_back(0);
  const Point hover = player_->GetBoard()->TileToScreen(Point(4, 4)) + Point(0, 21);
  gMouse.SetPosition(hover.x, hover.y);
  player_->UpdateHover(false);
  const auto active = Shoot("mission_setup_player.png");

  Internals(*player_).undoTurns = 0;
  Internals(*player_).actions = 1;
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

// With every mech down, the deployment's done button: its label stands in the middle of its
// height, as the other buttons place theirs.
TEST_F(MissionSetupScreen, TheDeploymentsConfirmLabelIsCentredInItsButton) {
  StartDeployment();
  const std::vector<Point> zone = player_->GetDeployZone();
  ASSERT_GE(zone.size(), 3u);
  for (int id = 0; id < 3; ++id) {
    player_->SetDeployPick(id);
    const Point screen =
        player_->GetBoard()->TileToScreen(zone[id * 2 % zone.size()]) + Point(0, 21);
    gMouse.SetPosition(screen.x, screen.y);
    player_->UpdateHover(false);
    ASSERT_TRUE(player_->DeploymentClick()) << id;
  }
  ASSERT_EQ(player_->GetState(), BoardPlayer::kDeployment);
  FullFrame();
  const std::vector<unsigned char> image = Save("deploy_confirm.png");
  const Rect2D r = player_->GetDeploymentDone().GetRect();
  ASSERT_GT(r.w, 0);
  // The label's white rows inside the button's frame.
  int top = -1, bottom = -1;
  for (int y = r.y + 4; y < r.y + r.h - 4; ++y)
    for (int x = r.x + 6; x < r.x + r.w - 6; ++x) {
      const unsigned char* px = &image[(static_cast<std::size_t>(y) * kMissionSetupW + x) * 3];
      if (px[0] > 235 && px[1] > 235 && px[2] > 235) {
        if (top == -1) top = y;
        bottom = y;
      }
    }
  ASSERT_NE(top, -1);
  const int above = top - r.y;
  const int below = r.y + r.h - 1 - bottom;
  EXPECT_LE(std::abs(above - below), 4) << "above " << above << ", below " << below;
}

// The gamepad panel: its end-turn box is dark while a tip holds the turn, and the whole row
// moves with the screen shake.
TEST_F(MissionSetupScreen, TheGamepadPanelGreysEndTurnUnderATipAndFollowsTheShake) {
  StartPlayerTurn();
  SetGamepadMode();
  const auto free = Shoot("gamepad_panel_free.png");
  player_->ShowTutorialTip("Tutorial_Boosted", Point(2, 3), 0, 0);
  for (int i = 0; i < 60 && !player_->GetTipQueue().front().IsVisible(); ++i) Frame();
  ASSERT_TRUE(player_->GetTipQueue().front().IsVisible());
  const auto held = Shoot("gamepad_panel_tip.png");
  EXPECT_GT(CountInPanel(free, 24, 28, 41), CountInPanel(held, 24, 28, 41) + 1000);
  EXPECT_GT(CountInPanel(held, 13, 15, 23), CountInPanel(free, 13, 15, 23) + 1000);
  player_->CloseAllTips();
  for (int i = 0; i < 120 && player_->HasPendingTips(); ++i) Frame();

  // A hit on a building shakes the screen; the panel shakes with it.
  const int rest = PanelLeft(Shoot("gamepad_panel_rest.png"));
  ASSERT_GE(rest, 0);
  GameEventLog::AddEvent(GameEvent::BuildingDamaged, 1);
  GameEventLog::EndFrame();
  Point offset(0, 0);
  for (int i = 0; i < 20 && std::abs(offset.x) < 2; ++i) {
    Frame();
    offset = GetScreenShakeOffset();
  }
  ASSERT_GE(std::abs(offset.x), 2) << "no shake";
  EXPECT_EQ(PanelLeft(Shoot("gamepad_panel_shaken.png")), rest + offset.x);
  SetMouseMode();
}

// While the mechs are deployed the unit list is not drawn, so the pointer over its place shows
// no pilot, switches no unit box and a click there changes no mech being placed.
TEST_F(MissionSetupScreen, TheHiddenUnitListTakesNoInputWhileDeploying) {
  StartDeployment();
  const std::vector<Rect2D> rows = player_->GetPawnList().rowRects;
  ASSERT_GE(rows.size(), 2u) << "the list was laid out during set-up";
  player_->SetDeployPick(0);
  std::vector<Point> spaces;
  for (int id = 0; id < 3; ++id) spaces.push_back(player_->GetBoard()->GetPawn(id)->GetSpace());
  const Rect2D row = rows[1];
  gMouse.SetPosition(row.x + 20, row.y + 20);
  player_->UpdateHover(false);
  FullFrame();
  EXPECT_EQ(player_->GetHovered(), nullptr);
  EXPECT_EQ(player_->GetPawnList().hoveredUnit, nullptr);
  EXPECT_EQ(player_->GetPawnBox().GetPawn(), player_->GetBoard()->GetPawn(0))
      << "the box keeps the mech being placed";
  player_->OnMouseButton(1, 1);
  player_->OnMouseButton(0, 1);
  FullFrame();
  EXPECT_EQ(player_->GetSelected(), nullptr);
  EXPECT_EQ(player_->GetDeployPick(), 0);
  Save("deploy_list_hidden.png");
  for (int id = 0; id < 3; ++id)
    EXPECT_EQ(player_->GetBoard()->GetPawn(id)->GetSpace(), spaces[id]) << id;
}

// Nor does the grid power bar, laid out during set-up and not drawn while deploying: the pointer
// over its place neither hovers it (with its sound) nor leaves it hovered for the player turn.
TEST_F(MissionSetupScreen, TheHiddenGridBarTakesNoPointerWhileDeploying) {
  StartDeployment();
  ASSERT_NE(player_->GetPowerBar(), nullptr);
  const PowerBar& bar = *player_->GetPowerBar();
  const Rect2D power = bar.GetPowerRect();
  ASSERT_GT(power.w, 0) << "the bar was laid out during set-up";
  gMouse.SetPosition(power.x + power.w / 2, power.y + power.h / 2);
  player_->UpdateHover(false);
  FullFrame();
  Save("deploy_grid_bar_hidden.png");
  EXPECT_FALSE(bar.IsPowerHovered());
  EXPECT_FALSE(bar.IsDefenseHovered());
}

// The mean row of the pixels near the colour within the columns x0..x1; -1 for none.
double MeanRow(const std::vector<unsigned char>& image, int x0, int x1, int r, int g, int b) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < kMissionSetupH; ++y)
    for (int x = std::max(0, x0); x < std::min(kMissionSetupW, x1); ++x) {
      const unsigned char* px = &image[(static_cast<std::size_t>(y) * kMissionSetupW + x) * 3];
      if (std::abs(px[0] - r) < 14 && std::abs(px[1] - g) < 14 && std::abs(px[2] - b) < 14) {
        sum += y;
        ++n;
      }
    }
  return n == 0 ? -1.0 : sum / n;
}

// While deploying, the mech that follows the pointer stands on its tile as it will once placed,
// and the mine of our first mission lies on its own tile; the mech follows onto no mine (which
// would go off under it).
TEST_F(MissionSetupScreen, DeployingMechsAndTheMineAreDrawnOnTheirTiles) {
  StartDeployment();
  Board& board = *player_->GetBoard();
  Point mine(-1, -1);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (board.IsItem(Point(x, y))) mine = Point(x, y);
  ASSERT_NE(mine, Point(-1, -1)) << "our first mission lays a mine";

  // The mine's red lamp lies inside its tile: the pointer there finds the mine's tile.
  const Point corner = board.TileToScreen(mine);
  auto shot = Shoot("deploy_mine.png");
  std::vector<Point> lamp;
  for (int y = std::max(0, corner.y - 100); y < std::min(kMissionSetupH, corner.y + 200); ++y)
    for (int x = std::max(0, corner.x - 150); x < std::min(kMissionSetupW, corner.x + 150); ++x) {
      const unsigned char* px = &shot[(static_cast<std::size_t>(y) * kMissionSetupW + x) * 3];
      if (std::abs(px[0] - 255) < 14 && std::abs(px[1] - 74) < 14 && std::abs(px[2] - 58) < 14)
        lamp.push_back(Point(x, y));
    }
  ASSERT_FALSE(lamp.empty()) << "the mine is drawn";
  Point centre(0, 0);
  for (const Point& p : lamp) centre = centre + p;
  centre =
      Point(centre.x / static_cast<int>(lamp.size()), centre.y / static_cast<int>(lamp.size()));
  gMouse.SetPosition(centre.x, centre.y);
  player_->UpdateHover(false);
  EXPECT_EQ(player_->GetHoverTile(), mine) << "the mine is drawn on " << centre.GetString();
  // The mech being placed does not follow onto it.
  FullFrame();
  Pawn* placing = board.GetPawn(player_->GetDeployPick());
  ASSERT_NE(placing, nullptr);
  EXPECT_NE(placing->GetSpace(), mine);
  EXPECT_TRUE(board.IsItem(mine)) << "the mine is still there";
  EXPECT_EQ(placing->GetHealth(), placing->GetMaxHealth());

  // The mech follows the pointer onto a tile of the zone: its lamp is where it is once placed.
  const Point tile = player_->GetDeployZone().front();
  const Point at = board.TileToScreen(tile) + Point(0, 21);
  gMouse.SetPosition(at.x, at.y);
  player_->UpdateHover(false);
  FullFrame();
  ASSERT_EQ(placing->GetSpace(), tile);
  const int x = board.TileToScreen(tile).x;
  const double ghost = MeanRow(Shoot("deploy_ghost.png"), x - 30, x + 30, 244, 178, 58);
  placing->SetHighlightMode(0);
  const double standing = MeanRow(Shoot("deploy_standing.png"), x - 30, x + 30, 244, 178, 58);
  ASSERT_GT(ghost, 0.0);
  ASSERT_GT(standing, 0.0);
  EXPECT_NEAR(ghost, standing, 4.0);
}

}  // namespace
