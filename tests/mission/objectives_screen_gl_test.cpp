// Our "kill" mission played up to its first player turn with the campaign map attached, so that
// the mission script's objective lines reach the battle's objectives panel; the battle screen
// is saved as objectives_mission.png for a person to look at. At 1024 x 768, a building's "Grid
// Damaged" banner where the panel's collapse tab would cut it (objectives_alert_1024.png).
#include <gtest/gtest.h>

#include <algorithm>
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
#include "ui/alert_box_rect.h"
#include "ui/alert_text.h"
#include "ui/mouse.h"
#include "units/pawn.h"

namespace {

constexpr int kObjectivesScreenW = 1280;
constexpr int kObjectivesScreenH = 720;

class ObjectivesScreen : public MissionScreenBase {
 protected:
  // The window's size; a fixture for another screen gives its own.
  virtual Point WindowSize() const { return Point(kObjectivesScreenW, kObjectivesScreenH); }
  void SetUp() override {
    const Point size = WindowSize();
    OpenGameWithFontStyles(size.x, size.y);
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
  // The kill mission started, at its deployment.
  void StartToDeployment() {
    player_ = std::make_unique<BoardPlayer>();
    map_->missionPlayer = player_.get();
    links_.SetGame(gActiveLua, map_.get());
    player_->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
    for (int id = 0; id < 3; ++id)
      player_->GetBoard()->AddPawn(MakeSquadMech(units_, id, false), Point(-1, -1));
    player_->StartBattle();
    for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
    ASSERT_EQ(player_->GetState(), BoardPlayer::kDeployment);
  }
  // The kill mission, its mechs deployed, at its first player turn after the turn's banner.
  void PlayToFirstTurn() {
    StartToDeployment();
    if (HasFatalFailure()) return;
    DeployEveryMech(*player_);
    for (int i = 0; i < 6000 && player_->GetState() != BoardPlayer::kPlayerTurn; ++i) Frame();
    ASSERT_EQ(player_->GetState(), BoardPlayer::kPlayerTurn);
    for (int i = 0; i < 200 && player_->GetBannerTimer().active; ++i) Frame();
    for (int i = 0; i < 40; ++i) Frame();
  }

  // A press on the collapsed list's open button, as the player makes it.
  void OpenTheList() {
    const Rect2D button = player_->GetObjectives().GetOpenButton().GetRect();
    gMouse.SetPosition(button.x + button.w / 2, button.y + button.h / 2);
    player_->UpdateHover(false);
    EXPECT_TRUE(player_->OnMouseButton(1, 1));
    for (int i = 0; i < 3; ++i) FullFrame();
  }

  std::unique_ptr<GameMap> map_;
  std::vector<std::unique_ptr<Pawn>> units_;
  GameLuaLinks links_;
};

TEST_F(ObjectivesScreen, TheKillMissionsLinesShowOnItsBattleScreen) {
  SetSetting("timer_ui", 1);
  PlayToFirstTurn();
  if (HasFatalFailure()) return;

  const std::vector<ObjectiveLine>& lines = player_->GetObjectives().GetLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Obj_KillAll");
  EXPECT_EQ(lines[1].text, "Obj_GridDamage");
  EXPECT_EQ(player_->GetObjectives().GetTurnsLeft(), 4);
  // Beside the board there is room for the open list.
  FullFrame();
  EXPECT_FALSE(player_->GetObjectives().IsCollapsed());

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

// The objectives panel stands over the board: with the pointer moved from a mech onto the
// panel, the board lets go of its tile and its unit. A waiting tip stands over the panel: a
// press on the panel then reaches neither the panel nor the board (which selected the mech the
// pointer had left).
TEST_F(ObjectivesScreen, ThePanelAndAWaitingTipTakeThePointerAndThePressOverThePanel) {
  PlayToFirstTurn();
  if (HasFatalFailure()) return;
  FullFrame();
  ObjectiveList& panel = player_->GetObjectives();
  ASSERT_FALSE(panel.IsCollapsed());
  Pawn* mech = player_->GetBoard()->GetTeamPawns(TEAM_MECH).front();
  const Point onMech = player_->GetBoard()->TileToScreen(mech->GetSpace()) + Point(0, 21);
  const Rect2D box = panel.GetPanelRect();
  const Point onPanel(box.x + box.w / 2, box.y + box.h / 2);
  ASSERT_TRUE(panel.IsOver(onPanel.x, onPanel.y));
  for (const bool tipWaits : {false, true}) {
    SCOPED_TRACE(tipWaits ? "a tip waits" : "no tip");
    player_->DeselectUnit();
    gMouse.SetPosition(onMech.x, onMech.y);
    player_->UpdateHover(false);
    ASSERT_EQ(player_->GetHovered(), mech);
    gMouse.SetPosition(onPanel.x, onPanel.y);
    player_->UpdateHover(false);
    EXPECT_EQ(player_->GetHoverTile(), Point(-1, -1));
    EXPECT_EQ(player_->GetHovered(), nullptr);
    if (!tipWaits) continue;
    player_->QueueTip("Tutorial_CombatAiming", Point(-1, -1));
    player_->UpdateHover(false);
    player_->OnMouseButton(1, 1);
    player_->OnMouseButton(2, 1);
    EXPECT_EQ(player_->GetSelected(), nullptr);
    EXPECT_FALSE(panel.IsCollapsed());
    player_->CloseAllTips();
  }
}

class ObjectivesScreen1024 : public ObjectivesScreen {
 protected:
  Point WindowSize() const override { return Point(1024, 768); }
};

bool RectsMeet(const Rect2D& a, const Rect2D& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// On the 1024 x 768 screen the objectives panel's collapse tab hangs over the board's upper right.
// A building's "Grid Damaged" banner where the tab would cut it is drawn clear of the tab and of
// the whole panel, and shows whole: its red letters and frame are seen on the screen.
TEST_F(ObjectivesScreen1024, AGridDamagedBannerStaysClearOfTheCollapseTab) {
  PlayToFirstTurn();
  if (HasFatalFailure()) return;
  FullFrame();
  OpenTheList();
  ObjectiveList& panel = player_->GetObjectives();
  ASSERT_TRUE(panel.IsCollapseButtonDrawn());
  const Rect2D tab = panel.GetCollapseButton().GetRect();
  // The tile whose banner, where the board puts it, would meet the tab.
  Board& board = *player_->GetBoard();
  const float s = board.GetEffectiveScale();
  const Point o = board.GetOrigin(-1);
  const Rect2D box = GetAlertBoxRect("Alert_Power", AlertStyle::Power, true, false);
  Point tile(-1, -1);
  for (int x = 0; x < 8 && tile.x < 0; ++x)
    for (int y = 0; y < 8 && tile.x < 0; ++y) {
      const Point t = board.TileToPixel(Point(x, y));
      const Rect2D at(o.x + static_cast<int>(s * static_cast<float>(t.x + box.x)),
                      o.y + static_cast<int>(s * static_cast<float>(t.y + box.y)),
                      static_cast<int>(s * static_cast<float>(box.w)),
                      static_cast<int>(s * static_cast<float>(box.h)));
      if (RectsMeet(at, tab)) tile = Point(x, y);
    }
  ASSERT_NE(tile, Point(-1, -1)) << "no tile's banner meets the tab";
  board.AddAlert(tile, "Alert_Power");
  for (int i = 0; i < 5; ++i) FullFrame();
  const std::vector<unsigned char> rgb = Save("objectives_alert_1024.png");
  ASSERT_EQ(board.GetPlacedAlerts().size(), 1u);
  const Rect2D placed = board.GetPlacedAlerts()[0];
  for (const Rect2D& cover : panel.GetCoverRects()) EXPECT_FALSE(RectsMeet(placed, cover));
  int red = 0;
  for (int y = std::max(0, placed.y); y < std::min(height_, placed.y + placed.h); ++y)
    for (int x = std::max(0, placed.x); x < std::min(width_, placed.x + placed.w); ++x) {
      const unsigned char* p = &rgb[(static_cast<size_t>(y) * width_ + x) * 3];
      if (p[0] > 200 && p[1] < 120 && p[2] < 120) ++red;
    }
  EXPECT_GT(red, 100) << "the banner shows";
}

// The board fills most of a 1024 x 768 screen. The deployment panels leave the deployment
// tiles clear, and the objectives list, which open would hide tiles of the board's upper right,
// starts collapsed (objectives_collapsed_1024.png); the player opens it and it stays open.
TEST_F(ObjectivesScreen1024, ThePanelsLeaveTheBoardsTilesClear) {
  StartToDeployment();
  if (HasFatalFailure()) return;
  Board& board = *player_->GetBoard();
  const std::vector<Point> zone = player_->GetDeployZone();
  // Whether a pixel of the rectangle lies on a deployment tile.
  const auto coversTheZone = [&](const Rect2D& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (std::find(zone.begin(), zone.end(), board.ScreenToTile(Point(x, y))) != zone.end())
          return true;
    return false;
  };
  player_->SetDeployPick(0);
  for (int i = 0; i < 3; ++i) FullFrame();
  EXPECT_FALSE(coversTheZone(player_->GetDeployPanelRect())) << "placing a mech";
  PlaceEveryMech(*player_);
  player_->SetDeployPick(BoardPlayer::kNoPick);
  for (int i = 0; i < 3; ++i) FullFrame();
  EXPECT_FALSE(coversTheZone(player_->GetDeployPanelRect())) << "every mech placed";
  Save("deploy_done_1024.png");
  player_->FinishDeployment();

  for (int i = 0; i < 6000 && player_->GetState() != BoardPlayer::kPlayerTurn; ++i) Frame();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kPlayerTurn);
  for (int i = 0; i < 200 && player_->GetBannerTimer().active; ++i) Frame();
  for (int i = 0; i < 3; ++i) FullFrame();
  ObjectiveList& panel = player_->GetObjectives();
  EXPECT_TRUE(panel.IsCollapsed());
  for (const Rect2D& r : panel.GetCoverRects()) EXPECT_FALSE(board.HidesATile(r));
  Save("objectives_collapsed_1024.png");
  // A gamepad has no press for the open button: the list shows open, and collapses again for
  // the mouse.
  SetGamepadMode();
  FullFrame();
  EXPECT_FALSE(panel.IsCollapsed());
  SetMouseMode();
  FullFrame();
  EXPECT_TRUE(panel.IsCollapsed());

  OpenTheList();
  EXPECT_FALSE(panel.IsCollapsed());
  EXPECT_TRUE(board.HidesATile(panel.GetPanelRect())) << "open, it hides tiles";
}

}  // namespace
