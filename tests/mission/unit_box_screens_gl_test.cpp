// The battle panels of the player's turn on our first mission, drawn by the mission controller
// over the board, saved for a person to look at:
//   unit_panels_building.png   the unit list (three mechs and a deployed unit), the selected
//                              mech's box, the tile panel over a building
//   unit_panels_spawning.png   the tile panel over a tile where an enemy emerges
//   unit_panels_empty.png      the pointer off the board: the tile panel's empty frame
//   unit_panels_status.png     a unit's status tooltip with several columns
//   unit_panels_compact.png    a 1000-wide screen: the compact strip
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_screen.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "script/lua_call.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

class UnitPanelsScreen : public BoardScreenBase {
 protected:
  void Start(int w, int h) {
    OpenGame(w, h);
    w_ = w;
    h_ = h;
    Pawn::ResetIdCounter();
    GameEventLog::Reset();
    ResetSettings();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    BoardSpace::ResetTileset();
    BoardSpace::LoadTileset("tiles_grass");
    EngineLink<ActiveLuaLinks>::Install(&links_);
    BoardPlayer::UsedMaps().clear();
    srand(8);
    player_ = std::make_unique<BoardPlayer>();
    player_->StartMission("Mission_Kill", 0, 1, "grass_fields");
    const char* mechs[] = {"PunchMech", "BulwarkMech", "LobberMech"};
    const char* pilots[] = {"Pilot_Original", "Pilot_Bastion", "Pilot_Courier"};
    const Point at[] = {Point(2, 3), Point(3, 5), Point(5, 4)};
    for (int i = 0; i < 3; ++i) {
      units_.push_back(std::make_unique<Pawn>(mechs[i], TEAM_PLAYER));
      Pawn* mech = units_.back().get();
      mech->SetId(i);
      mech->SetMech();
      mech->SetPilot(std::make_shared<Pilot>(pilots[i]));
      mech->AddWeapon("Move");
      for (const std::string& id :
           CallLuaMethodList<std::string>(gActiveLua, mechs[i], "GetSkillList"))
        mech->AddWeapon(id);
      mech->PowerAllWeapons(true);
      Board& board = *player_->GetBoard();
      board.ClearSpace(at[i]);
      board.SetTerrain(at[i], TERRAIN_ROAD);
      board.AddPawn(mech, at[i]);
      mech->SetActive(true);
    }
    player_->iState = BoardPlayer::kPlayerTurn;
    for (int i = 0; i < 600 && player_->IsBoardBusy(); ++i) Frame();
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
  // The pointer on the tile (searched near the tile's drawn corner), or off the board.
  void PointAt(Point tile) {
    if (tile.x < 0) {
      gMouse.SetPosition(640, 5);
      player_->UpdateHover(false);
      return;
    }
    const Point corner = player_->GetBoard()->TileToScreen(tile);
    for (int dy = -40; dy <= 60; dy += 4)
      for (int dx = -30; dx <= 30; dx += 6) {
        gMouse.SetPosition(corner.x + dx, corner.y + dy);
        player_->UpdateHover(false);
        if (player_->GetHoverTile() == tile) return;
      }
    ADD_FAILURE() << "no pointer position over " << tile.GetString();
  }
  void Frame() {
    player_->Update();
    BeginFrame(w_, h_);
    player_->DrawBoard();
    player_->Draw();
    GameEventLog::EndFrame();
  }
  std::vector<unsigned char> Shoot(const std::string& file) {
    Frame();
    return Save(file);
  }
  Point FindTile(int terrain) {
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (player_->GetBoard()->GetTerrain(x, y) == terrain &&
            !player_->GetBoard()->IsPawnSpace(Point(x, y)))
          return Point(x, y);
    return Point(-1, -1);
  }

  int w_ = 0;
  int h_ = 0;
  std::unique_ptr<BoardPlayer> player_;
  std::vector<std::unique_ptr<Pawn>> units_;
  GameLuaLinks links_;
};

TEST_F(UnitPanelsScreen, TheUnitListUnitBoxAndTilePanelOfThePlayerTurn) {
  Start(1280, 720);
  Board& board = *player_->GetBoard();
  // A unit the second mech deployed.
  units_.push_back(std::make_unique<Pawn>("Wall", TEAM_PLAYER));
  Pawn* wall = units_.back().get();
  wall->SetOwner(1);
  board.ClearSpace(Point(6, 6));
  board.SetTerrain(Point(6, 6), TERRAIN_ROAD);
  board.AddPawn(wall, Point(6, 6));
  // Select the first mech with a click on it.
  PointAt(Point(2, 3));
  player_->OnMouseButton(1, 1);
  ASSERT_EQ(player_->GetSelected(), units_[0].get())
      << "busy " << player_->IsBoardBusy() << " hovered " << player_->GetHovered() << " tile "
      << player_->GetHoverTile().GetString();
  units_[0]->GetPilot()->AddXp(3);

  const Point building = FindTile(TERRAIN_BUILDING);
  ASSERT_NE(building, Point(-1, -1));
  PointAt(building);
  for (int i = 0; i < 3; ++i) Frame();
  Shoot("unit_panels_building.png");

  const Point road = FindTile(TERRAIN_ROAD);
  board.GetSpace(road).emerging = true;
  PointAt(road);
  Shoot("unit_panels_spawning.png");

  PointAt(Point(-1, -1));
  Shoot("unit_panels_empty.png");

  // A unit with many statuses: its tooltip takes several columns.
  Pawn* mech = units_[1].get();
  mech->SetFrozen(true);
  mech->SetAcid(true);
  mech->SetShield(true);
  mech->SetBoosted(true);
  mech->SetInjured(true);
  mech->SetInfected(true);
  mech->SetFire(true);
  board.GetSpace(mech->GetSpace()).emerging = true;
  UnitStatusPanel& panel = player_->GetPawnBox().GetStatusPanel();
  Frame();
  panel.SetPawn(mech);
  panel.SetEntries(mech->GetStatusEntries());
  panel.SetPosition(Point(300, 400));
  panel.DrawTooltip(true, 1);
  Save("unit_panels_status.png");
  EXPECT_GE(panel.GetColumnBreaks().size(), 1u);
}

TEST_F(UnitPanelsScreen, TheCompactStripOnANarrowScreen) {
  Start(1000, 720);
  PointAt(Point(3, 5));
  player_->OnMouseButton(1, 1);
  units_[2]->SetActive(false);
  for (int i = 0; i < 3; ++i) Frame();
  Shoot("unit_panels_compact.png");
}

}  // namespace
