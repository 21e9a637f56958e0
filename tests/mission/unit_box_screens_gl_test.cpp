// The battle panels of the player's turn on our first mission, drawn by the mission controller
// over the board, saved for a person to look at:
//   unit_panels_building.png   the unit list (three mechs and a deployed unit), the selected
//                              mech's box, the tile panel over a building
//   unit_panels_spawning.png   the tile panel over a tile where an enemy emerges
//   unit_panels_empty.png      the pointer off the board: the tile panel's empty frame
//   unit_panels_status.png     a unit's status tooltip with several columns
//   unit_panels_compact.png    a 1000-wide screen: the compact strip
//   unit_panels_nothing_WxH.png nothing selected, the pointer off the board: no panel
// and, on the mission that shows the unit box's states, the box:
//   unit_box_idle.png          a mech with nothing armed, the pilot box beside the portrait
//   unit_box_armed.png         a weapon armed by a click on its slot, with "Disarm_Info"
//   unit_box_tooltip.png       the pointer on a weapon slot: its tooltip
//   unit_box_water.png, unit_box_smoke.png, unit_box_frozen.png   the slot states
//   unit_box_limited.png       the lobber mech: its shell's uses
//   unit_box_hovered.png       the info key held over the enemy: its status tooltip
//   unit_box_compact.png       a 1000-wide screen
//   unit_box_touch.png         touch input with a weapon armed: cancel and confirm
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/pawn_box.h"
#include "battle_ui/pawn_list.h"
#include "battle_ui/space_info.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_screen.h"
#include "core/console_commands.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/frame_edge.h"
#include "mission/mission_console.h"
#include "mission/mission_internals.h"
#include "render/placed_quads.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "squad_screen.h"
#include "support/unseen_frame.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

class UnitPanelsScreen : public BoardScreenBase {
 protected:
  void Start(int w, int h, const std::string& mission = "Mission_Kill",
             const std::string& map = "grass_fields",
             std::vector<Point> at = {Point(2, 3), Point(3, 5), Point(5, 4)}) {
    OpenGameWithFontStyles(w, h);
    w_ = w;
    h_ = h;
    Pawn::ResetIdCounter();
    GameEventLog::Reset();
    ResetSettings();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    BoardSpace::ResetTileset();
    BoardSpace::LoadTileset("tiles_grass");
    EngineLink<ActiveLuaLinks>::Install(&links_);
    srand(8);
    player_ = std::make_unique<BoardPlayer>();
    player_->StartMission(mission, MissionKind::kOrdinary, 1, map);
    const char* pilots[] = {"Pilot_Original", "Pilot_Bastion", "Pilot_Courier"};
    for (int i = 0; i < 3; ++i) {
      Pawn* mech = MakeSquadMech(units_, i, true);
      mech->SetPilot(std::make_shared<Pilot>(pilots[i]));
      Board& board = *player_->GetBoard();
      if (map == "grass_fields") {
        board.ClearSpace(at[i]);
        board.SetTerrain(at[i], TERRAIN_ROAD);
      }
      board.AddPawn(mech, at[i]);
      mech->SetActive(true);
    }
    SetPhase(*player_, BoardPlayer::kPlayerTurn);
    for (int i = 0; i < 600 && player_->IsBoardBusy(); ++i) Frame();
  }
  void TearDown() override {
    player_.reset();
    links_.SetBoard(gActiveLua, nullptr);
    links_.SetPawn(gActiveLua, nullptr);
    units_.clear();
    BoardSpace::ResetTileset();
    ResetSettings();
    SetMouseMode();
    srand(1);  // the generator as a fresh program has it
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
  // A frame as the game runs it, whose pixels nobody reads.
  void Frame() {
    const UnseenFrame unseen;
    DrawnFrame();
  }
  // The same, drawn to be saved.
  void DrawnFrame() {
    player_->Update();
    BeginFrame(w_, h_);
    player_->DrawBoard();
    player_->Draw();
    GameEventLog::EndFrame();
  }
  std::vector<unsigned char> Shoot(const std::string& file) {
    DrawnFrame();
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
  DrawnFrame();
  panel.SetPawn(mech);
  panel.SetEntries(mech->GetStatusEntries());
  panel.SetPosition(Point(300, 400));
  panel.DrawTooltip(true, 1);
  Save("unit_panels_status.png");
  EXPECT_GE(panel.GetColumnBreaks().size(), 1u);
}

// The tile panel over a critical building (a powered building with a second entry) and over a
// tile where an enemy emerges: the panel stays on the screen, every text inside it, and the
// icons of the grid and warning lines beside their text, not over it.
void CheckTilePanel(BoardPlayer& player, const std::vector<unsigned char>& image, int w, int h,
                    const std::string& picture) {
  const SpaceInfo& info = player.GetSpaceInfo();
  const Rect2D panel = info.panelRect;  // in interface units; the picture is in pixels
  EXPECT_GE(panel.x, 0) << picture;
  EXPECT_LE(panel.x + panel.w, ScreenSizeX()) << picture;
  EXPECT_LE(panel.y + panel.h, ScreenSizeY()) << picture;
  ASSERT_EQ(info.lineParts.size(), 3u) << picture;
  for (size_t i = 0; i < info.lineParts.size(); ++i) {
    const Rect2D& r = info.lineParts[i];
    EXPECT_GE(r.x, panel.x) << picture << " part " << i;
    EXPECT_LE(r.x + r.w, panel.x + panel.w) << picture << " part " << i;
    if (i > 0) {
      const Rect2D& before = info.lineParts[i - 1];
      EXPECT_GE(r.x, before.x + before.w) << picture << " part " << i;
    }
  }
  // No lit pixel of the panel's text right of the panel: the descriptions wrap inside it.
  const float scale = static_cast<float>(w) / static_cast<float>(ScreenSizeX());
  const int right = static_cast<int>((panel.x + panel.w + 2) * scale);
  const int top = static_cast<int>(panel.y * scale);
  const int bottom = static_cast<int>((panel.y + panel.h) * scale);
  int lit = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, h); ++y)
    for (int x = right; x < w; ++x) {
      const unsigned char* p = &image[(static_cast<size_t>(y) * w + x) * 3];
      if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++lit;
    }
  EXPECT_EQ(lit, 0) << picture;
  // Nor under it: the panel holds its second entry.
  lit = 0;
  const int left = static_cast<int>(panel.x * scale);
  for (int y = bottom + 2; y < h; ++y)
    for (int x = std::max(left, 0); x < std::min(right, w); ++x) {
      const unsigned char* p = &image[(static_cast<size_t>(y) * w + x) * 3];
      if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++lit;
    }
  EXPECT_EQ(lit, 0) << picture << ": text under the panel";
}

class TilePanelSizes : public UnitPanelsScreen,
                       public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TilePanelSizes, TheTilePanelKeepsItsTextsAndIconsInside) {
  const auto [w, h] = GetParam();
  Start(w, h);
  Board& board = *player_->GetBoard();
  const Point building = FindTile(TERRAIN_BUILDING);
  ASSERT_NE(building, Point(-1, -1));
  board.SetUniqueBuildingAt(building, "str_power1");
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  PointAt(building);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(board.IsUniqueBuilding(building));
  const std::string critical = "tile_panel_critical_" + size + ".png";
  CheckTilePanel(*player_, Shoot(critical), w, h, critical);

  const Point road = FindTile(TERRAIN_ROAD);
  board.GetSpace(road).emerging = true;
  PointAt(road);
  const std::string spawning = "tile_panel_spawning_" + size + ".png";
  CheckTilePanel(*player_, Shoot(spawning), w, h, spawning);
}

// Nothing selected and the pointer off the board: neither the unit box nor the tile panel has
// anything to show, so no empty frame of theirs stands on the board. A frame is found by its
// edge colour along the rectangle each panel would take.
TEST_P(TilePanelSizes, WithNothingToShowNeitherPanelDrawsAnEmptyFrame) {
  // Named members rather than a structured binding, which clang 14 cannot capture in a lambda.
  const int w = GetParam().first;
  const int h = GetParam().second;
  Start(w, h);
  ASSERT_EQ(player_->GetSelected(), nullptr);
  PointAt(Point(-1, -1));
  for (int i = 0; i < 3; ++i) Frame();
  const std::string picture =
      "unit_panels_nothing_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  const std::vector<unsigned char> image = Shoot(picture);
  const float scale = static_cast<float>(w) / static_cast<float>(ScreenSizeX());
  const auto edgePixels = [&](Rect2D r) {
    int count = 0;
    const int x0 = static_cast<int>(r.x * scale), x1 = static_cast<int>((r.x + r.w) * scale);
    const int y0 = static_cast<int>(r.y * scale), y1 = static_cast<int>((r.y + r.h) * scale);
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
        const unsigned char* p = &image[(static_cast<size_t>(y) * w + x) * 3];
        if (std::abs(p[0] - 73) <= 3 && std::abs(p[1] - 92) <= 3 && std::abs(p[2] - 121) <= 3)
          ++count;
      }
    return count;
  };
  const Point unitBox = player_->GetPawnBox().GetOrigin();
  EXPECT_LT(edgePixels(Rect2D(unitBox.x, unitBox.y, 128, 140)), 20) << picture << ": unit box";
  EXPECT_LT(edgePixels(player_->GetSpaceInfo().panelRect), 20) << picture << ": tile panel";
}

// A selected mech and the pointer on a building: the tile panel's picture (the tile with its
// ground and fade) and the mech's picture in the unit box's header are drawn inside their
// frames, which stand whole around them. The header shows the whole unit, the mech's and, with
// nothing selected, that of an enemy under the pointer: no picture reaches the rows inside the
// header's top and bottom edges.
TEST_P(TilePanelSizes, TheTileAndUnitPicturesStayInsideTheirFrames) {
  const auto [w, h] = GetParam();
  Start(w, h);
  units_.push_back(std::make_unique<Pawn>("Scorpion1", TEAM_ENEMY));
  Pawn* enemy = units_.back().get();
  const Point lair(6, 2);
  player_->GetBoard()->ClearSpace(lair);
  player_->GetBoard()->SetTerrain(lair, TERRAIN_ROAD);
  player_->GetBoard()->AddPawn(enemy, lair);
  PointAt(Point(2, 3));
  player_->OnMouseButton(1, 1);
  ASSERT_EQ(player_->GetSelected(), units_[0].get());
  const Point building = FindTile(TERRAIN_BUILDING);
  ASSERT_NE(building, Point(-1, -1));
  PointAt(building);
  for (int i = 0; i < 3; ++i) Frame();
  const std::string picture =
      "unit_pictures_framed_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  const std::vector<unsigned char> image = Shoot(picture);
  const float scale = static_cast<float>(w) / static_cast<float>(ScreenSizeX());
  const GL_Color frame(73, 92, 121, 1);
  const Rect2D tilePanel = player_->GetSpaceInfo().panelRect;
  ASSERT_GT(tilePanel.w, 0) << picture;
  EXPECT_EQ(FramePixelsCovered(image, w, h, scale, tilePanel, frame), 0)
      << picture << ": the tile panel's frame";
  // The compact header's left end holds the pilot's portrait and level, which stand out of
  // its frame by design; the mech's picture lies right of them.
  const Rect2D header = player_->GetPawnBox().headerRect;
  ASSERT_GT(header.w, 0) << picture;
  const int from = PawnBox::IsCompactBox() ? 80 : 0;
  const GL_Color fill(13, 15, 23, 1);
  EXPECT_EQ(FramePixelsCovered(image, w, h, scale, header, frame, from), 0)
      << picture << ": the unit box's header";
  EXPECT_EQ(InnerRowsCovered(image, w, h, scale, header, fill, from), 0)
      << picture << ": the mech's picture cut at the header";

  player_->DeselectUnit();
  PointAt(lair);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(player_->GetPawnBox().GetPawn(), enemy);
  const std::string hovered =
      "unit_picture_enemy_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  const std::vector<unsigned char> shot = Shoot(hovered);
  const Rect2D enemyHeader = player_->GetPawnBox().headerRect;
  EXPECT_EQ(FramePixelsCovered(shot, w, h, scale, enemyHeader, frame), 0)
      << hovered << ": the enemy's header";
  EXPECT_EQ(InnerRowsCovered(shot, w, h, scale, enemyHeader, fill), 0)
      << hovered << ": the enemy's picture cut at the header";
}

// The unit list keeps each unit's picture inside its cell's frame: a mech's fist and gun stay
// clear of its pilot's cell (63 wide, 6 into the row) and of the row's right edge, and on the
// compact strip of a narrow screen inside its small cell. Saved as unit_list_cells_<w>x<h>.png.
TEST_P(TilePanelSizes, TheUnitListKeepsEachPictureInsideItsCell) {
  const auto [w, h] = GetParam();
  Start(w, h);
  // A unit the second mech deployed, listed beside that mech's row.
  units_.push_back(std::make_unique<Pawn>("Wall", TEAM_PLAYER));
  Pawn* wall = units_.back().get();
  wall->SetOwner(1);
  player_->GetBoard()->ClearSpace(Point(6, 6));
  player_->GetBoard()->SetTerrain(Point(6, 6), TERRAIN_ROAD);
  player_->GetBoard()->AddPawn(wall, Point(6, 6));
  for (int i = 0; i < 3; ++i) Frame();
  const std::string picture =
      "unit_list_cells_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
  Shoot(picture);

  PawnList& list = player_->GetPawnList();
  PlacedQuadRecorder recorder;
  BeginFrame(w, h);
  list.Draw();
  const bool compact = IsCompactLayout();
  ASSERT_EQ(list.rowRects.size(), 4u) << picture;
  for (size_t i = 0; i < list.rowRects.size(); ++i) {
    Pawn* unit = list.rows[i];
    const Rect2D& row = list.rowRects[i];
    Rect2D cell(row.x + 1, row.y + 1, row.w - 2, row.h - 2);
    if (!compact && unit->IsMech()) cell = Rect2D(row.x + 69, row.y + 1, row.w - 70, row.h - 2);
    const std::vector<PlacedQuad> quads =
        recorder.Of(TexturesOf(unit->GetMainAnimation().def.image));
    ASSERT_FALSE(quads.empty()) << picture << " row " << i;
    for (const PlacedQuad& q : quads)
      EXPECT_TRUE(q.Inside(cell)) << picture << " row " << i << " (" << unit->GetType()
                                  << "): the picture at " << q.left << ", " << q.top << " to "
                                  << q.right << ", " << q.bottom << "; its cell " << cell.x << ", "
                                  << cell.y << " to " << cell.x + cell.w << ", " << cell.y + cell.h;
  }
}

INSTANTIATE_TEST_SUITE_P(AtEachWindowSize, TilePanelSizes,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080),
                                           std::make_pair(1024, 768)));

TEST_F(UnitPanelsScreen, TheCompactStripOnANarrowScreen) {
  Start(1000, 720);
  PointAt(Point(3, 5));
  player_->OnMouseButton(1, 1);
  units_[2]->SetActive(false);
  for (int i = 0; i < 3; ++i) Frame();
  Shoot("unit_panels_compact.png");
  // One strip of small cells, side by side, that cannot be collapsed.
  ASSERT_TRUE(IsCompactLayout());
  const PawnList& list = player_->GetPawnList();
  ASSERT_EQ(list.rowRects.size(), 3u);
  for (size_t i = 0; i < list.rowRects.size(); ++i) {
    const Rect2D& cell = list.rowRects[i];
    EXPECT_EQ(cell.w, 50) << i;
    EXPECT_EQ(cell.h, 50) << i;
    EXPECT_EQ(cell.y, list.rowRects[0].y) << i;
    if (i > 0) {
      EXPECT_GT(cell.x, list.rowRects[i - 1].x + 49) << i;
    }
    EXPECT_LE(cell.x + cell.w, w_) << i;
  }
  EXPECT_EQ(list.listRect.h, 58);
  EXPECT_FALSE(list.collapseButton.IsActive());
}

// The box's screen rectangle of a weapon slot, as last drawn.
Rect2D SlotOnScreen(BoardPlayer& player, int slot) {
  PawnBox& box = player.GetPawnBox();
  const Rect2D r = box.slotRects[slot];
  return Rect2D(r.x + box.GetOrigin().x, r.y + box.GetOrigin().y, r.w, r.h);
}

TEST_F(UnitPanelsScreen, WithTheMouseAloneAMechIsSelectedArmedAndFires) {
  Start(1280, 720, "Mission_UnitBoxStates", "unit_box_states",
        {Point(5, 3), Point(1, 4), Point(2, 4)});
  Pawn* punch = units_[0].get();
  Pawn* bulwark = units_[1].get();
  // A click on the second mech's row of the unit list selects it.
  Frame();
  const Rect2D row = player_->GetPawnList().rowRects.at(1);
  gMouse.SetPosition(row.x + 20, row.y + 20);
  player_->UpdateHover(false);
  player_->OnMouseButton(1, 1);
  EXPECT_EQ(player_->GetSelected(), bulwark);
  // A click on the punch mech on the board selects it.
  PointAt(Point(5, 3));
  player_->OnMouseButton(1, 1);
  ASSERT_EQ(player_->GetSelected(), punch);
  Frame();
  EXPECT_EQ(punch->GetArmedSkill(), 0) << "the movement is armed";
  // A click on the first weapon's slot arms it.
  const Rect2D slot = SlotOnScreen(*player_, 0);
  gMouse.SetPosition(slot.x + slot.w / 2, slot.y + slot.h / 2);
  player_->UpdateHover(false);
  player_->OnMouseButton(1, 1);
  EXPECT_EQ(player_->GetPawnBox().GetArmed(), 0);
  Frame();
  EXPECT_EQ(punch->GetArmedSkill(), 1);
  // A click on the enemy fires.
  Pawn* enemy = player_->GetBoard()->GetPawn(Point(6, 3));
  ASSERT_NE(enemy, nullptr);
  const int health = enemy->GetHealth();
  PointAt(Point(6, 3));
  player_->OnMouseButton(1, 1);
  EXPECT_EQ(Internals(*player_).actions, 1);
  for (int i = 0; i < 200 && player_->IsBoardBusy(); ++i) Frame();
  EXPECT_LT(enemy->GetHealth(), health);
}

TEST_F(UnitPanelsScreen, TheUnitBoxInItsStates) {
  Start(1280, 720, "Mission_UnitBoxStates", "unit_box_states",
        {Point(5, 5), Point(1, 1), Point(3, 3)});
  Pawn* punch = units_[0].get();
  Pawn* lobber = units_[2].get();
  PointAt(Point(5, 5));
  player_->OnMouseButton(1, 1);
  ASSERT_EQ(player_->GetSelected(), punch);
  for (int i = 0; i < 3; ++i) Frame();
  // The pointer on the portrait: the pilot box.
  const Point origin = player_->GetPawnBox().GetOrigin();
  gMouse.SetPosition(origin.x + 60, origin.y + 60);
  player_->UpdateHover(false);
  gMouse.SetPosition(origin.x + 61, origin.y + 60);
  player_->UpdateHover(false);
  Shoot("unit_box_idle.png");

  const Rect2D slot = SlotOnScreen(*player_, 0);
  gMouse.SetPosition(slot.x + slot.w / 2, slot.y + slot.h / 2);
  player_->UpdateHover(false);
  player_->UpdateHover(false);
  Shoot("unit_box_tooltip.png");
  player_->OnMouseButton(1, 1);
  gMouse.SetPosition(640, 5);
  player_->UpdateHover(false);
  Frame();
  Shoot("unit_box_armed.png");
  player_->OnMouseButton(1, 3);
  EXPECT_EQ(player_->GetPawnBox().GetArmed(), -1) << "a right click disarms";

  // The bulwark mech in water, the lobber mech in smoke.
  PointAt(Point(1, 1));
  player_->OnMouseButton(1, 1);
  ASSERT_EQ(player_->GetSelected(), units_[1].get());
  Shoot("unit_box_water.png");
  PointAt(Point(3, 3));
  player_->OnMouseButton(1, 1);
  ASSERT_EQ(player_->GetSelected(), lobber);
  Shoot("unit_box_smoke.png");
  player_->GetBoard()->SetSmoke(Point(3, 3), false, true);
  lobber->GetSkill(1)->SetUses(0);
  Shoot("unit_box_limited.png");
  player_->OnMouseButton(1, 3);  // deselect
  PointAt(Point(5, 5));
  player_->OnMouseButton(1, 1);
  ASSERT_EQ(player_->GetSelected(), punch);
  punch->SetFrozen(true);
  Shoot("unit_box_frozen.png");

  // The info key over the enemy: its status tooltip.
  PointAt(Point(6, 3));
  player_->OnKey(1, GetHotkey(HotkeyIndex::Info).primary);
  PointAt(Point(6, 3));
  Shoot("unit_box_hovered.png");
  player_->OnKey(2, GetHotkey(HotkeyIndex::Info).primary);
}

TEST_F(UnitPanelsScreen, TheCompactBoxAndTouchButtons) {
  Start(1000, 720, "Mission_UnitBoxStates", "unit_box_states",
        {Point(5, 5), Point(1, 4), Point(2, 4)});
  PointAt(Point(5, 5));
  player_->OnMouseButton(1, 1);
  ASSERT_EQ(player_->GetSelected(), units_[0].get());
  for (int i = 0; i < 3; ++i) Frame();
  Shoot("unit_box_compact.png");
  SetTouchMode();
  player_->GetPawnBox().SelectWeapon(0);
  Frame();
  Shoot("unit_box_touch.png");
  SetMouseMode();
}

// The tiles marked in the weapon colour (255, 85, 0) after the last update.
std::set<std::pair<int, int>> WeaponMarks(Board& board) {
  std::set<std::pair<int, int>> tiles;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const GL_Color c = board.GetSpace(Point(x, y)).tileColor;
      if (c.r == 255 && c.g == 85 && c.b == 0) tiles.insert({x, y});
    }
  return tiles;
}

TEST_F(UnitPanelsScreen, HoveringAWeaponSlotShowsItsAreaFromTheUnit) {
  Start(1280, 720, "Mission_UnitBoxStates", "unit_box_states",
        {Point(5, 5), Point(1, 4), Point(2, 4)});
  Pawn* punch = units_[0].get();
  PointAt(Point(5, 5));
  player_->OnMouseButton(1, 1);
  ASSERT_EQ(player_->GetSelected(), punch);
  Frame();
  EXPECT_TRUE(WeaponMarks(*player_->GetBoard()).empty());
  const Rect2D slot = SlotOnScreen(*player_, 0);
  gMouse.SetPosition(slot.x + slot.w / 2, slot.y + slot.h / 2);
  player_->UpdateHover(false);
  Frame();
  std::set<std::pair<int, int>> area;
  for (const Point& p : punch->GetTargetArea(1, punch->GetSpace())) area.insert({p.x, p.y});
  ASSERT_FALSE(area.empty());
  EXPECT_EQ(WeaponMarks(*player_->GetBoard()), area);
  EXPECT_EQ(punch->GetArmedSkill(), 0) << "hovering arms nothing";
  Shoot("unit_box_weapon_hover.png");
  // Off the slot the marks go.
  PointAt(Point(-1, -1));
  Frame();
  EXPECT_TRUE(WeaponMarks(*player_->GetBoard()).empty());
}

// Our bulwark's bash takes two clicks: the first only chooses the struck tile, the second
// strikes and pushes what stands there towards it.
TEST_F(UnitPanelsScreen, TheBashsFirstClickChoosesTheTileAndTheSecondStrikesAndPushes) {
  Start(1280, 720, "Mission_UnitBoxStates", "unit_box_states",
        {Point(1, 4), Point(5, 3), Point(2, 4)});
  Board& board = *player_->GetBoard();
  Pawn* bulwark = units_[1].get();
  Pawn* enemy = board.GetPawn(Point(6, 3));
  ASSERT_NE(enemy, nullptr);
  const int health = enemy->GetHealth();
  Point side(-1, -1);
  for (const Point& p : {Point(6, 2), Point(6, 4), Point(7, 3)})
    if (side.x < 0 && !board.IsBlocked(p, PATH_GROUND) && !player_->IsDeadlyTile(enemy, p))
      side = p;
  ASSERT_NE(side, Point(-1, -1));

  PointAt(Point(5, 3));
  player_->OnMouseButton(1, 1);
  ASSERT_EQ(player_->GetSelected(), bulwark);
  Frame();
  const Rect2D slot = SlotOnScreen(*player_, 0);
  gMouse.SetPosition(slot.x + slot.w / 2, slot.y + slot.h / 2);
  player_->UpdateHover(false);
  player_->OnMouseButton(1, 1);
  Frame();
  ASSERT_EQ(bulwark->GetArmedSkill(), 1);

  // The first click, on the enemy next to the mech.
  PointAt(Point(6, 3));
  player_->OnMouseButton(1, 1);
  for (int i = 0; i < 200 && player_->IsBoardBusy(); ++i) Frame();
  EXPECT_EQ(enemy->GetHealth(), health) << "the first click strikes nothing";
  EXPECT_EQ(Internals(*player_).actions, 0);
  EXPECT_TRUE(bulwark->HasTwoClickPending());
  EXPECT_EQ(bulwark->GetFirstClick(), Point(6, 3));
  PointAt(side);
  Shoot("bash_second_click.png");

  // The second click strikes and pushes.
  player_->OnMouseButton(1, 1);
  EXPECT_EQ(Internals(*player_).actions, 1);
  for (int i = 0; i < 400 && player_->IsBoardBusy(); ++i) Frame();
  EXPECT_LT(enemy->GetHealth(), health);
  EXPECT_EQ(enemy->GetSpace(), side) << "pushed towards the second click";
  Shoot("bash_done.png");
}

// A click on the attack-order button keeps the order shown once the pointer leaves; a click
// elsewhere fades it out.
TEST_F(UnitPanelsScreen, TheAttackOrderButtonTogglesTheOrderDisplay) {
  Start(1280, 720);
  Frame();
  OrderOverlay& order = player_->GetOrderOverlay();
  const Rect2D button = order.GetRect();
  gMouse.SetPosition(button.x + button.w / 2, button.y + button.h / 2);
  player_->UpdateHover(false);
  ASSERT_TRUE(order.IsHovered());
  player_->OnMouseButton(1, 1);
  player_->OnMouseButton(0, 1);
  EXPECT_TRUE(order.IsDisplayOn());
  EXPECT_TRUE(order.IsFadeRunning());
  // A click while it fades in changes nothing.
  player_->OnMouseButton(1, 1);
  EXPECT_TRUE(order.IsDisplayOn());
  PointAt(Point(-1, -1));
  for (int i = 0; i < 16; ++i) Frame();
  EXPECT_FLOAT_EQ(order.GetDisplayAlpha(), 1.0f);
  EXPECT_TRUE(player_->GetBoard()->IsTurnOrderHovered()) << "the board numbers the attacks";
  Shoot("order_display_on.png");

  // A click on the board turns it off; it fades out.
  PointAt(Point(4, 4));
  player_->OnMouseButton(1, 1);
  EXPECT_FALSE(order.IsDisplayOn());
  Frame();
  EXPECT_GT(order.GetDisplayAlpha(), 0.0f);
  EXPECT_LT(order.GetDisplayAlpha(), 1.0f);
  for (int i = 0; i < 16; ++i) Frame();
  EXPECT_EQ(order.GetDisplayAlpha(), 0.0f);
  EXPECT_FALSE(player_->GetBoard()->IsTurnOrderHovered());
  Shoot("order_display_off.png");
}

// "debugai" draws the planner's scores over the tiles the enemy under the pointer could take.
TEST_F(UnitPanelsScreen, DebugAiShowsTheHoveredEnemysPlans) {
  Start(1280, 720, "Mission_UnitBoxStates", "unit_box_states",
        {Point(5, 5), Point(1, 4), Point(2, 4)});
  PointAt(Point(6, 3));
  ASSERT_NE(player_->GetHovered(), nullptr);
  ASSERT_TRUE(player_->GetHovered()->IsEnemy());
  const auto before = Shoot("debugai_off.png");
  ConsoleCommands commands;
  RegisterMissionCommands(commands);
  ConsoleReplies replies;
  commands.Answer("debugai", replies);
  Frame();
  EXPECT_FALSE(player_->GetRunner().GetPlanner().GetPlans().empty());
  const auto after = Shoot("debugai_on.png");
  // The scores in red and green where there were none.
  auto count = [](const std::vector<unsigned char>& image, int r, int g, int b) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < image.size(); i += 3)
      if (std::abs(image[i] - r) < 20 && std::abs(image[i + 1] - g) < 20 &&
          std::abs(image[i + 2] - b) < 20)
        ++n;
    return n;
  };
  EXPECT_GT(count(after, 50, 255, 50), count(before, 50, 255, 50) + 50);
  commands.Answer("debugai", replies);
  Frame();
}

}  // namespace

// The header holds the unit's move value, on a narrow screen (1024 x 768, the compact header) and
// on a wide one (1920 x 1080) alike: its stat box (drawn 12, 9 up and left of the status panel's
// point, icon and number about 30 x 20) lies inside the header's rectangle, and so does the
// status icons after it. Saved as unit_box_header_<w>x<h>.png.
class HeaderSizes : public UnitPanelsScreen,
                    public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HeaderSizes, TheHeaderHoldsTheMoveValue) {
  const auto [w, h] = GetParam();
  Start(w, h, "Mission_UnitBoxStates", "unit_box_states", {Point(5, 5), Point(1, 4), Point(3, 3)});
  Pawn* lobber = units_[2].get();
  player_->GetBoard()->SetSmoke(Point(3, 3), false, true);
  lobber->GetSkill(1)->SetUses(1);
  PointAt(Point(3, 3));
  player_->OnMouseButton(1, 1);
  ASSERT_EQ(player_->GetSelected(), lobber);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(PawnBox::IsCompactBox(), w < 1280);
  Shoot("unit_box_header_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  const UnitStatusPanel& panel = player_->GetPawnBox().GetStatusPanel();
  const Rect2D header = player_->GetPawnBox().headerRect;
  ASSERT_GT(header.w, 0);
  const Point stat = panel.GetPosition() - Point(12, 9);
  EXPECT_GE(stat.x, header.x);
  EXPECT_LE(stat.x + 30, header.x + header.w);
  EXPECT_GE(stat.y, header.y);
  EXPECT_LE(stat.y + 20, header.y + header.h);
  // The status icons after it, a gap apart (each about 20 wide), end inside it too.
  const int gap = GetImageLoc("pawn_status_gap").x;
  const int icons = static_cast<int>(panel.GetEntries().size());
  EXPECT_LE(panel.GetPosition().x + 5 + gap * icons + 14, header.x + header.w) << icons;
  // The header is the status tooltip's hover area, which ends with it.
  const Rect2D area = panel.GetArea();
  EXPECT_EQ(area.x + area.w, header.x + header.w);
}

INSTANTIATE_TEST_SUITE_P(CompactAndWide, HeaderSizes,
                         ::testing::Values(std::make_pair(1024, 768), std::make_pair(1920, 1080)));

// The unit box names the pilot whole when the name fits its plate and the radio by the first
// word: every name our texts give a pilot, generated or written, fits, so both name the same one.
TEST_F(UnitPanelsScreen, EveryPilotNameFitsTheUnitBoxWholeAndTheRadioGivesItsFirstWord) {
  OpenGameWithFontStyles(1280, 720);
  std::vector<std::string> names;
  for (const char* firsts : {"Male_First", "Female_First"})
    for (const std::string& first : LoadNameList(firsts))
      for (const std::string& surname : LoadNameList("Pilot_Surnames"))
        names.push_back(first + " " + surname);
  for (const char* single : {"AI_First", "Xeno_First"})
    for (const std::string& name : LoadNameList(single)) names.push_back(name);
  ASSERT_EQ(gActiveLua.RunString("PILOT_NAME_KEYS = {} "
                                 "for id, t in pairs(_G) do "
                                 "  if type(t) == 'table' and getmetatable(t) == PilotBase and "
                                 "     t.Name ~= '' then "
                                 "    PILOT_NAME_KEYS[#PILOT_NAME_KEYS + 1] = t.Name end end"),
            "");
  const std::vector<std::string> keys = gActiveLua.GetGlobalStringList("PILOT_NAME_KEYS");
  EXPECT_GE(keys.size(), 10u);
  for (const std::string& key : keys) names.push_back(IsText(key) ? GetText(key, "", "", "") : key);
  // The width and font the unit's GetPilotName fits a name with.
  constexpr int kFont = 10, kWidth = 105;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ShortenNameToWidth(name, 1, kFont, kWidth), name);
    EXPECT_EQ(ShortenNameToWidth(name, 2, kFont, kWidth), name.substr(0, name.find(' ')));
  }
}
