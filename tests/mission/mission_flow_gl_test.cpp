// A mission's flow on screen: our kill mission on our fields map, played through deployment and
// the first enemy phase to the player turn by the controller's own update, drawn as the game
// draws it each frame. The pictures:
//   mission_flow_deploy.png     deployment: the zone's colour, the first mech following the
//                               pointer, the panel with the mech and the two still to place
//   mission_flow_deploy_last.png the last mech following the pointer outside the zone: the
//                               panel still names it, no Confirm
//   mission_flow_deployed.png   every mech down: "All Mechs Deployed" and the glowing button
//   mission_flow_banner.png     the start banner across the screen at full strength
//   mission_flow_controls.png   the player turn: end turn, undo move and reset turn active
//   mission_flow_skip_units.png the question before ending a turn in which mechs can still act,
//                               with those mechs in a panel below it
//   mission_flow_skip_units_large.png the same with the large-text option: the never-again
//                               toggle whole inside the widened frame
//   mission_flow_inactive.png   nothing to undo or reset (grey labels)
//   mission_flow_used.png       no reset left ("Reset Used" in dark red)
//   mission_flow_pulse.png      every mech has acted: end turn pulses
//   mission_flow_alerts.png     "No Target" over a mech whose weapon has nothing to aim at,
//                               "Can Still Act" over the mech that can act and nothing over the
//                               disabled one, end turn hovered
//   mission_flow_alerts_crowded.png three mechs side by side, end turn hovered: their labels in
//                               a column above them, clear of each other and of the mechs
//   mission_flow_gamepad.png    gamepad mode: the turn controls' row, the grid bar below it
//   mission_flow_one_tooltip.png the pointer moved from the environment warning onto the turn
//                               count: only the turn count's tooltip
//   mission_flow_busy_one_tooltip.png the same onto the attack-order button on a busy board:
//                               its list and tooltip, the warning's tooltip gone
//   mission_flow_compact.png    the controls in an interface narrower than 1100 units: the
//                               reset label on two lines, the reset beside undo
//   mission_flow_reset_beside_undo.png a wide interface: reset turn beside undo move, whatever
//                               the grid bar's width
//   mission_flow_reset_tooltip.png the pointer on an active Reset Turn: its tooltip beside it
//   mission_flow_tip_opening.png the first frame of a tutorial tip after its opening effect: the
//                               box whole with its title, text and yellow frame
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/tip_box.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_screen.h"
#include "board/power_bar.h"
#include "core/random.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/frame_edge.h"
#include "mission/mission_internals.h"
#include "profiles/profile_store.h"
#include "render/draw_recorder.h"
#include "render/image_data.h"
#include "render/placed_quads.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "script/lua_call.h"
#include "squad_screen.h"
#include "support/unseen_frame.h"
#include "text/font_control.h"
#include "ui/mouse.h"
#include "units/pawn.h"

namespace {

class MissionFlowScreen : public BoardScreenBase {
 protected:
  void Open(int w, int h) {
    OpenGameWithFontStyles(w, h);
    Pawn::ResetIdCounter();
    GameEventLog::Reset();
    ResetSettings();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    BoardSpace::ResetTileset();
    BoardSpace::LoadTileset("tiles_grass");
    EngineLink<ActiveLuaLinks>::Install(&links_);
    SetUserSubfolder("");
    srand(8);
  }
  void TearDown() override {
    player_.reset();
    links_.SetBoard(gActiveLua, nullptr);
    links_.SetPawn(gActiveLua, nullptr);
    units_.clear();
    if (PathExists(GetUserFolder() + "undoSave.lua")) RemoveFile(GetUserFolder() + "undoSave.lua");
    ResetProfileStore();
    BoardSpace::ResetTileset();
    ResetSettings();
    // The font styles as the settings now ask for them (a case may have asked for large text).
    g_FontControl.ClearStyleCache();
    BoardScreenBase::TearDown();
  }

  // The kill mission with three squad mechs off the board, started.
  void StartKill() {
    player_ = std::make_unique<BoardPlayer>();
    player_->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
    for (int id = 0; id < 3; ++id)
      player_->GetBoard()->AdoptPawns({MakeSquadMech(units_, id, true)});
    player_->StartBattle();
  }
  Board& B() { return *player_->GetBoard(); }
  void Lua(const std::string& text) { ASSERT_EQ(gActiveLua.RunString(text), "") << text; }
  // One frame as the game runs it: the update, then the board with the battle screen over it.
  // Nobody reads these frames' pixels: a picture is drawn afresh (Shoot).
  void Frame(int n = 1) {
    const UnseenFrame unseen;
    for (int i = 0; i < n; ++i) {
      player_->Update();
      BeginFrame(width_, height_);
      player_->DrawBoard();
      GameEventLog::EndFrame();
    }
  }
  std::vector<unsigned char> Shoot(const std::string& file) {
    BeginFrame(width_, height_);
    player_->DrawBoard();
    return Save(file);
  }
  void PointAt(Point tile) {
    const Point screen = B().TileToScreen(tile) + Point(0, 21);
    gMouse.SetPosition(screen.x, screen.y);
    player_->UpdateHover(false);
  }
  // Pixels of roughly that colour inside the rectangle.
  int Count(const std::vector<unsigned char>& image, Rect2D r, int red, int green, int blue) const {
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(height_, r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(width_, r.x + r.w); ++x) {
        const unsigned char* px = &image[(static_cast<std::size_t>(y) * width_ + x) * 3];
        if (std::abs(px[0] - red) < 14 && std::abs(px[1] - green) < 14 &&
            std::abs(px[2] - blue) < 14)
          ++n;
      }
    return n;
  }
  // Deployment to the player turn of turn 1, its banner over.
  void DeployAndPlay() {
    const std::vector<Point> zone = player_->GetDeployZone();
    for (int id = 0; id < 3; ++id) {
      PointAt(zone[id * 2 % zone.size()]);
      Frame();
      ASSERT_TRUE(player_->DeploymentClick()) << id;
      Frame();
    }
    player_->FinishDeployment();
    for (int i = 0; i < 6000 && player_->GetState() != BoardPlayer::kPlayerTurn; ++i) Frame();
    ASSERT_EQ(player_->GetState(), BoardPlayer::kPlayerTurn);
    for (int i = 0; i < 200 && player_->GetBannerTimer().active; ++i) Frame();
    ASSERT_FALSE(player_->GetBannerTimer().active);
  }

  std::unique_ptr<BoardPlayer> player_;
  std::vector<std::unique_ptr<Pawn>> units_;
  GameLuaLinks links_;
};

TEST_F(MissionFlowScreen, DeploymentBannerTurnControlsAndAlerts) {
  Open(1280, 720);
  Lua("Test_NoTarget = SkillBase:new({ Name = 'Test_NoTarget' })\n"
      "function Test_NoTarget:GetTargetArea(origin) return PointList() end");
  StartKill();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kDeployment);

  // The first mech follows the pointer into the zone.
  const std::vector<Point> zone = player_->GetDeployZone();
  PointAt(zone[1]);
  Frame(30);
  ASSERT_EQ(units_[0]->GetSpace(), zone[1]);
  const auto deploy = Shoot("mission_flow_deploy.png");
  // The panel's dark fill and the zone's sand colour over the grass.
  const Rect2D panel = player_->GetDeploymentDone().GetRect();
  EXPECT_GT(Count(deploy, Rect2D(20, 120, 400, 90), 13, 15, 23), 5000);
  (void)panel;

  // Every mech down. The last one, following the pointer onto a tile outside the zone before
  // its click, is not down yet: no Confirm.
  for (int id = 0; id < 3; ++id) {
    if (id == 2) {
      Point outside(-1, -1);
      for (int x = 0; x < 8 && outside.x < 0; ++x)
        for (int y = 0; y < 8 && outside.x < 0; ++y)
          if (std::find(zone.begin(), zone.end(), Point(x, y)) == zone.end() &&
              !B().IsPawnSpace(Point(x, y)) && !B().IsItem(Point(x, y)) &&
              B().GetTerrain(x, y) == TERRAIN_ROAD)
            outside = Point(x, y);
      ASSERT_NE(outside, Point(-1, -1));
      PointAt(outside);
      Frame(16);
      ASSERT_EQ(units_[2]->GetSpace(), outside);
      Shoot("mission_flow_deploy_last.png");
      EXPECT_FALSE(player_->GetDeploymentDone().IsActive());
    }
    PointAt(zone[id * 2 % zone.size()]);
    Frame();
    ASSERT_TRUE(player_->DeploymentClick()) << id;
    Frame();
  }
  gMouse.SetPosition(1200, 700);
  player_->UpdateHover(false);
  Frame(16);
  const auto deployed = Shoot("mission_flow_deployed.png");
  EXPECT_TRUE(player_->GetDeploymentDone().IsActive());

  // The start banner at full strength.
  player_->FinishDeployment();
  for (int i = 0; i < 40 && player_->GetBannerAlpha() < 1.0f; ++i) Frame();
  const auto banner = Shoot("mission_flow_banner.png");
  // The banner's gold rules cross the middle of the screen.
  EXPECT_GT(Count(banner, Rect2D(300, 720 / 2 - 40, 680, 10), 217, 199, 136), 600);

  for (int i = 0; i < 6000 && player_->GetState() != BoardPlayer::kPlayerTurn; ++i) Frame();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kPlayerTurn);
  for (int i = 0; i < 200 && player_->GetBannerTimer().active; ++i) Frame();

  // A move to undo and a reset to offer.
  ASSERT_TRUE(WriteTextFile(GetUserFolder() + "undoSave.lua", "-- the turn's start"));
  units_[0]->SaveUndoState(units_[0]->GetSpace());
  Internals(*player_).undoPawns.push_back(0);
  Internals(*player_).actions = 1;
  gMouse.SetPosition(1200, 700);
  Frame(60);
  const auto controls = Shoot("mission_flow_controls.png");
  const Rect2D undo = player_->GetUndoButton().GetRect();
  const Rect2D reset = player_->GetResetButton().GetRect();
  EXPECT_GT(Count(controls, undo, 255, 255, 255), 30);
  EXPECT_GT(Count(controls, reset, 255, 255, 255), 30);

  // Ending the turn while the mechs can act asks first, with the mechs that can act below.
  player_->EndTurn();
  ASSERT_TRUE(player_->GetConfirmBox().IsOpen());
  Frame(20);
  const auto skip = Shoot("mission_flow_skip_units.png");
  const Rect2D box = player_->GetConfirmBox().GetBoxRect();
  EXPECT_GT(Count(skip, Rect2D(box.x, box.y + box.h + 10, box.w, 80), 13, 15, 23), 500);
  // Each mech that can act stands whole inside that panel, clear of the others.
  {
    PlacedQuadRecorder recorder;
    BeginFrame(width_, height_);
    player_->DrawActiveUnits();
    const Rect2D strip = player_->GetActiveUnitsPanel();
    std::vector<PlacedQuad> pictures;
    for (const auto& unit : units_) {
      const std::vector<PlacedQuad> quads =
          recorder.Of(TexturesOf(unit->GetMainAnimation().def.image));
      if (quads.empty()) continue;
      PlacedQuad whole = quads[0];
      for (const PlacedQuad& q : quads) {
        whole.left = std::min(whole.left, q.left);
        whole.top = std::min(whole.top, q.top);
        whole.right = std::max(whole.right, q.right);
        whole.bottom = std::max(whole.bottom, q.bottom);
      }
      EXPECT_TRUE(whole.Inside(strip))
          << unit->GetType() << " at " << whole.left << ", " << whole.top << " to " << whole.right
          << ", " << whole.bottom;
      for (const PlacedQuad& other : pictures)
        EXPECT_FALSE(whole.Overlaps(other))
            << unit->GetType() << " at " << whole.left << " to " << whole.right
            << " over the picture at " << other.left << " to " << other.right;
      pictures.push_back(whole);
    }
    EXPECT_EQ(pictures.size(), 3u);
  }
  player_->GetConfirmBox().OnGamepadButton(1, 1);
  player_->HandleConfirmResult();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kPlayerTurn);

  // Nothing to undo or reset: grey labels.
  Internals(*player_).undoPawns.clear();
  Internals(*player_).actions = 0;
  Frame();
  const auto inactive = Shoot("mission_flow_inactive.png");
  EXPECT_EQ(Count(inactive, undo, 255, 255, 255), 0);
  EXPECT_GT(Count(inactive, undo, 100, 100, 100), 20);

  // No reset left.
  Internals(*player_).undoTurns = 0;
  Frame();
  const auto used = Shoot("mission_flow_used.png");
  EXPECT_GT(Count(used, player_->GetResetButton().GetRect(), 127, 25, 25), 20);

  // Every mech has acted: the end-turn button pulses, shot near its brightest.
  Internals(*player_).actions = 1;
  for (Pawn* unit : B().GetTeamPawns(TEAM_PLAYER_ACTIVE)) unit->SetActive(false);
  for (int i = 0; i < 64 && player_->GetEndTurnTimer().GetPingPong(false) < 0.9f; ++i) {
    for (Pawn* unit : B().GetTeamPawns(TEAM_PLAYER_ACTIVE)) unit->SetActive(false);
    Frame();
  }
  const auto pulse = Shoot("mission_flow_pulse.png");
  EXPECT_TRUE(player_->IsEndTurnPulsing());
  EXPECT_GT(Count(pulse, player_->GetEndTurnButton().GetRect(), 166, 153, 108), 200);

  // The alerts: mech 0 spent with a weapon that has nothing to aim at, the others ready while
  // end turn is hovered.
  for (Pawn* unit : B().GetTeamPawns(TEAM_PLAYER_ACTIVE)) unit->SetActive(true);
  Internals(*player_).undoTurns = 1;
  units_[0]->AddWeapon("Test_NoTarget");
  units_[0]->PowerAllWeapons(true);
  PointAt(units_[0]->GetSpace());
  player_->ClickBoard();
  ASSERT_EQ(player_->GetSelected(), units_[0].get());
  const int weapon = static_cast<int>(units_[0]->GetSkillCount()) - 1;
  ASSERT_TRUE(units_[0]->ArmSkill(weapon));
  units_[0]->SetActive(false);
  // The third mech is disabled: it cannot act, so it gets no alert.
  units_[2]->Kill(false);
  Frame(4);
  ASSERT_TRUE(units_[2]->IsDead());
  const Rect2D end = player_->GetEndTurnButton().GetRect();
  gMouse.SetPosition(end.x + end.w / 2, end.y + end.h / 2);
  player_->GetEndTurnButton().OnMouseMove(end.x + end.w / 2, end.y + end.h / 2);
  Frame(12);
  EXPECT_EQ(B().GetSpace(units_[0]->GetSpace()).alert.GetText(), "Alert_NoTarget");
  EXPECT_EQ(B().GetSpace(units_[1]->GetSpace()).alert.GetText(), "Alert_Action");
  EXPECT_EQ(B().GetSpace(units_[2]->GetSpace()).alert.GetText(), "");
  Shoot("mission_flow_alerts.png");
  (void)deployed;
}

// With a gamepad the turn controls' row takes the end-turn button's place, 47 above it, and the
// grid bar moves below the row, lined up with it and wholly on the screen.
TEST_F(MissionFlowScreen, TheGamepadRowAndTheGridBarKeepApart) {
  Open(1280, 720);
  StartKill();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  DeployAndPlay();
  SetGamepadMode();
  Frame(40);
  Shoot("mission_flow_gamepad.png");
  SetMouseMode();
  ASSERT_NE(player_->GetPowerBar(), nullptr);
  const PowerBar& bar = *player_->GetPowerBar();
  const Point end = player_->GetEndTurnButton().GetPosition();
  const int rowBottom = end.y - 47 + 34;
  EXPECT_GE(bar.GetPosition().x, end.x);
  EXPECT_GE(bar.GetPowerRect().x, 0);
  EXPECT_GT(bar.GetPowerRect().y, rowBottom);
  for (const Rect2D& r : bar.GetHighlightRects()) {
    EXPECT_GE(r.x, 0);
    EXPECT_GT(r.y, rowBottom);
  }
}

// One tooltip at a time: the pointer goes from the environment warning (its tooltip up) straight
// onto the objectives' turn count; the warning lets go, and only the turn count's tooltip shows.
TEST_F(MissionFlowScreen, APointerMovingOntoTheObjectivesLeavesOneTooltip) {
  Open(1280, 720);
  player_ = std::make_unique<BoardPlayer>();
  player_->StartMission("Mission_Tremor", MissionKind::kOrdinary, 1, "grass_fields");
  for (int id = 0; id < 3; ++id) player_->GetBoard()->AdoptPawns({MakeSquadMech(units_, id, true)});
  player_->StartBattle();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  DeployAndPlay();
  player_->CloseAllTips();
  Frame(10);
  EnvWarning& warning = player_->GetEnvWarning();
  ASSERT_TRUE(warning.IsShown());
  const Rect2D box = warning.GetRect();
  gMouse.SetPosition(box.x + box.w / 2, box.y + box.h / 2);
  player_->UpdateHover(false);
  Frame();
  ASSERT_TRUE(warning.IsHovered());
  const Rect2D turns = player_->GetObjectives().GetTurnRect();
  ASSERT_GT(turns.w, 0);
  gMouse.SetPosition(turns.x + turns.w / 2, turns.y + turns.h / 2);
  player_->UpdateHover(false);
  Frame();
  BeginFrame(width_, height_);
  player_->DrawBoard();
  player_->Draw();
  Save("mission_flow_one_tooltip.png");
  EXPECT_FALSE(warning.IsHovered());
  EXPECT_NE(player_->GetObjectives().GetTooltipTitle(), "");
}

// The same while the board is busy (a shot in flight): the pointer leaves the environment warning
// for the attack-order button, which still follows it and opens its list; the warning, which
// does not follow the pointer on a busy board, lets go, so its tooltip is not left beside the list.
TEST_F(MissionFlowScreen, ABusyBoardLeavesNoTooltipBehindThePointer) {
  Open(1280, 720);
  player_ = std::make_unique<BoardPlayer>();
  player_->StartMission("Mission_Tremor", MissionKind::kOrdinary, 1, "grass_fields");
  for (int id = 0; id < 3; ++id) player_->GetBoard()->AdoptPawns({MakeSquadMech(units_, id, true)});
  player_->StartBattle();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  DeployAndPlay();
  player_->CloseAllTips();
  Frame(10);
  EnvWarning& warning = player_->GetEnvWarning();
  ASSERT_TRUE(warning.IsShown());
  const Rect2D box = warning.GetRect();
  gMouse.SetPosition(box.x + box.w / 2, box.y + box.h / 2);
  player_->UpdateHover(false);
  Frame();
  ASSERT_TRUE(warning.IsHovered());
  B().AddDelay(5.0f);
  ASSERT_TRUE(B().IsBusy());
  const Rect2D order = player_->GetOrderOverlay().GetRect();
  ASSERT_GT(order.w, 0);
  gMouse.SetPosition(order.x + order.w / 2, order.y + order.h / 2);
  player_->UpdateHover(false);
  player_->Update();
  ASSERT_TRUE(B().IsBusy());
  BeginFrame(width_, height_);
  player_->DrawBoard();
  player_->Draw();
  Save("mission_flow_busy_one_tooltip.png");
  EXPECT_TRUE(player_->GetOrderOverlay().IsHovered());
  EXPECT_FALSE(warning.IsHovered());
}

// The deployment panel at the top left, with a mech being placed (the first, then the lobber
// mech) and with every mech down, keeps clear of the board at each window size: no tile's top
// corner or middle lies under it. The picture of the mech being placed and those in the strip of
// the mechs still to place stay inside their frames, which stand whole; the strip shows each of
// its mechs whole.
class DeploymentPanelSizes : public MissionFlowScreen,
                             public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DeploymentPanelSizes, TheDeploymentPanelLeavesTheBoardFree) {
  const auto [w, h] = GetParam();
  Open(w, h);
  StartKill();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kDeployment);
  const std::vector<Point> zone = player_->GetDeployZone();
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  const float scale = static_cast<float>(w) / static_cast<float>(ScreenSizeX());
  int down = 0;
  for (const int placed : {0, 2, 3}) {
    for (; down < placed; ++down) {
      PointAt(zone[down * 2 % zone.size()]);
      Frame();
      ASSERT_TRUE(player_->DeploymentClick()) << down;
      Frame();
    }
    if (placed == 0) PointAt(zone[1]);
    Frame(20);
    const std::string picture = "deployment_panel_" + std::to_string(placed) + "_" + size + ".png";
    const std::vector<unsigned char> image = Shoot(picture);
    const Rect2D panel = player_->GetDeployPanelRect();
    ASSERT_GT(panel.w, 0);
    EXPECT_EQ(FramePixelsCovered(image, w, h, scale, panel, COLOR_BLUE_LIGHT), 0)
        << picture << ": the panel's frame";
    const Rect2D remaining = player_->GetDeployRemainingRect();
    EXPECT_EQ(remaining.w > 0, placed < 2) << picture;
    if (remaining.w > 0) {
      EXPECT_EQ(FramePixelsCovered(image, w, h, scale, remaining, COLOR_BLUE_LIGHT), 0)
          << picture << ": the frame of the mechs still to place";
      EXPECT_EQ(InnerRowsCovered(image, w, h, scale, remaining, COLOR_BLUE_DARK), 0)
          << picture << ": a mech's picture cut at the strip's frame";
    }
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        const Point corner = B().TileToScreen(Point(x, y));
        for (const Point p : {corner, corner + Point(0, 21)})
          EXPECT_FALSE(p.x >= panel.x && p.x < panel.x + panel.w && p.y >= panel.y &&
                       p.y < panel.y + panel.h)
              << size << ", " << placed << " placed: tile " << x << "," << y << " at " << p.x << ","
              << p.y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(AtEachWindowSize, DeploymentPanelSizes,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080),
                                           std::make_pair(1024, 768)));

// The marker over a mech being placed rises above the board: on a tile under the deployment
// panel it goes under the panel, whose text stays whole.
TEST_F(MissionFlowScreen, TheDeploymentPanelCoversTheMarkersOfTheBoard) {
  Open(1280, 720);
  StartKill();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kDeployment);
  PointAt(player_->GetDeployZone()[1]);
  Frame(20);
  const ImageData* arrow = gResourceControl.GetImage("combat/deployment_arrow.png");
  ASSERT_NE(arrow, nullptr);
  // The arrow's draws: of its texture and, as it may share one with other pictures, within its
  // place there.
  const Texture arrowTexture = *arrow->GetDrawTexture();
  const auto isArrow = [&arrowTexture](const RecordedDraw& d) {
    return !d.textured.empty() && DrawsFrom(arrowTexture, d.texture, d.textured.data(),
                                            static_cast<int>(d.textured.size()));
  };
  ScopedDrawRecorder recorder;
  BeginFrame(width_, height_);
  player_->DrawBoard();
  const Rect2D panel = player_->GetDeployPanelRect();
  int lastArrow = -1;
  int panelFill = -1;
  for (size_t i = 0; i < recorder.draws.size(); ++i) {
    const RecordedDraw& d = recorder.draws[i];
    if (isArrow(d)) lastArrow = static_cast<int>(i);
    if (d.colored.empty() || panelFill != -1) continue;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const ColoredVertex& v : d.colored) {
      x0 = std::min(x0, v.x);
      x1 = std::max(x1, v.x);
      y0 = std::min(y0, v.y);
      y1 = std::max(y1, v.y);
    }
    if (std::abs(x0 - static_cast<float>(panel.x)) <= 2 &&
        std::abs(x1 - static_cast<float>(panel.x + panel.w)) <= 2 &&
        std::abs(y0 - static_cast<float>(panel.y)) <= 2 &&
        std::abs(y1 - static_cast<float>(panel.y + panel.h)) <= 2)
      panelFill = static_cast<int>(i);
  }
  ASSERT_NE(lastArrow, -1) << "the mech being placed shows its marker";
  ASSERT_NE(panelFill, -1);
  EXPECT_LT(lastArrow, panelFill);
}

TEST_F(MissionFlowScreen, CompactControlsPutTheResetLabelOnTwoLines) {
  Open(1024, 720);
  StartKill();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kDeployment);
  DeployAndPlay();
  ASSERT_TRUE(WriteTextFile(GetUserFolder() + "undoSave.lua", "-- the turn's start"));
  Internals(*player_).actions = 1;
  gMouse.SetPosition(1000, 700);
  Frame(60);
  const auto image = Shoot("mission_flow_compact.png");
  EXPECT_EQ(player_->GetResetLabel(true), "Reset\nTurn");
  // The two undo buttons, too wide beside end turn, sit side by side below it.
  const Rect2D end = player_->GetEndTurnButton().GetRect();
  const Rect2D undo = player_->GetUndoButton().GetRect();
  const Rect2D reset = player_->GetResetButton().GetRect();
  EXPECT_EQ(undo.x, end.x);
  EXPECT_EQ(undo.y, end.y + end.h + 10);
  EXPECT_EQ(reset.x, undo.x + undo.w + 10);
  EXPECT_EQ(reset.y, undo.y);
  // Both lines of the label inside the button: none of its white above the button's frame.
  EXPECT_GT(Count(image, Rect2D(reset.x + 2, reset.y + 2, reset.w - 4, reset.h - 4), 255, 255, 255),
            20);
  EXPECT_EQ(Count(image, Rect2D(reset.x, reset.y - 8, reset.w, 8), 255, 255, 255), 0);
}

// In a wide interface Reset Turn stands beside Undo Move, 10 right of it on its row, in every
// frame: neither the grid bar's panel (its width changes with the grid's maximum; its right end
// once placed the button, far right of undo) nor whether undo is active moves it. Saved as
// mission_flow_reset_beside_undo.png.
TEST_F(MissionFlowScreen, ResetTurnStandsBesideUndoMoveWhateverTheGridBar) {
  Open(1280, 720);
  StartKill();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kDeployment);
  DeployAndPlay();
  ASSERT_TRUE(WriteTextFile(GetUserFolder() + "undoSave.lua", "-- the turn's start"));
  PowerBar* bar = player_->GetPowerBar();
  ASSERT_NE(bar, nullptr);
  gMouse.SetPosition(1200, 700);
  struct Case {
    const char* what;
    int gridMax;
    int actions;  // 1: a move to undo and a reset to offer
    int frames;
  };
  const Case cases[] = {{"the turn's controls shown", 7, 1, 60},
                        {"a grid bar of twelve", 12, 1, 2},
                        {"nothing to undo", 12, 0, 2},
                        {"the grid bar of seven again", 7, 1, 2}};
  for (const Case& c : cases) {
    bar->SetMax(c.gridMax);
    Internals(*player_).actions = c.actions;
    Frame(c.frames);
    const Rect2D undo = player_->GetUndoButton().GetRect();
    const Rect2D reset = player_->GetResetButton().GetRect();
    EXPECT_EQ(reset.x, undo.x + undo.w + 10) << c.what;
    EXPECT_EQ(reset.y, undo.y) << c.what;
  }
  const auto image = Shoot("mission_flow_reset_beside_undo.png");
  const Rect2D reset = player_->GetResetButton().GetRect();
  EXPECT_GT(Count(image, reset, 255, 255, 255), 30) << "the active reset label";
}

// A player with a profile: the game writes the turn's start into the profile's folder, and there
// Reset Turn finds it once a weapon has been used. The button lights, the pointer on it shows its
// tooltip (saved as mission_flow_reset_tooltip.png), and both Backspace and a click on it ask
// "Reset_Turn". It once looked for the file in the user folder above the profiles and stayed
// grey for every player who had made a profile.
TEST_F(MissionFlowScreen, ResetTurnFindsTheTurnsStartInTheProfilesFolder) {
  Open(1280, 720);
  ResetProfileStore();
  ASSERT_TRUE(CreateProfile("Alpha", false));
  const std::string undoSave = GetCurrentProfileFolder() + "undoSave.lua";
  ASSERT_NE(undoSave, GetUserFolder() + "undoSave.lua");
  StartKill();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  ASSERT_EQ(player_->GetState(), BoardPlayer::kDeployment);
  DeployAndPlay();
  player_->CloseAllTips();
  ASSERT_TRUE(WriteTextFile(undoSave, "-- the turn's start"));
  Internals(*player_).actions = 1;
  gMouse.SetPosition(1200, 700);
  player_->UpdateHover(false);
  Frame(60);
  ASSERT_TRUE(player_->CanResetTurn());
  EXPECT_TRUE(player_->GetResetButton().IsActive());

  // The pointer on the button: its tooltip below and right of it, a white frame round white
  // texts.
  const Rect2D reset = player_->GetResetButton().GetRect();
  const auto plain = Shoot("mission_flow_reset_plain.png");
  gMouse.SetPosition(reset.x + reset.w / 2, reset.y + reset.h / 2);
  player_->UpdateHover(false);
  Frame(2);
  ASSERT_TRUE(player_->GetResetButton().IsHovered());
  const auto tooltip = Shoot("mission_flow_reset_tooltip.png");
  const Rect2D beside(reset.x + 180, reset.y + 15, 240, 70);
  EXPECT_GT(Count(tooltip, beside, 255, 255, 255) - Count(plain, beside, 255, 255, 255), 800);

  // Backspace asks; No leaves the turn as it is.
  EXPECT_TRUE(player_->OnKey(1, SDLK_BACKSPACE));
  ASSERT_TRUE(player_->GetConfirmBox().IsOpen());
  EXPECT_EQ(player_->GetConfirmBox().GetTitleKey(), "Reset_Turn_Title");
  player_->GetConfirmBox().OnGamepadButton(1, 1);
  player_->HandleConfirmResult();
  ASSERT_FALSE(player_->GetConfirmBox().IsOpen());
  EXPECT_FALSE(player_->IsWaitingForIdle());

  // A click on the button asks too; Yes starts the reset.
  gMouse.SetPosition(reset.x + reset.w / 2, reset.y + reset.h / 2);
  player_->UpdateHover(false);
  Frame();
  player_->OnMouseButton(1, 1);
  ASSERT_TRUE(player_->GetConfirmBox().IsOpen());
  EXPECT_EQ(player_->GetConfirmBox().GetTitleKey(), "Reset_Turn_Title");
  player_->GetConfirmBox().OnGamepadButton(1, 0);
  player_->HandleConfirmResult();
  EXPECT_TRUE(player_->IsWaitingForIdle());
  RemoveFile(undoSave);
}

// A tutorial tip over the board shows its contents from the first frame its box stands whole: the
// opening effect's last step, a full-size box with nothing in it, never reaches the screen (it
// once showed for a frame, a black box in a white frame, before the tip's text came).
TEST_F(MissionFlowScreen, ATipShowsItsTextFromTheFirstFrameItsBoxStandsWhole) {
  Open(1920, 1080);
  StartKill();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  DeployAndPlay();
  player_->CloseAllTips();
  Frame(10);
  ASSERT_FALSE(player_->HasPendingTips());
  player_->QueueTip("Tutorial_Fire", units_[0]->GetSpace());
  const TipBox& tip = player_->GetTipQueue().front();
  std::vector<std::vector<unsigned char>> frames;
  for (int i = 0; i < 40 && !tip.IsShown(); ++i) {
    player_->Update();
    BeginFrame(width_, height_);
    player_->DrawBoard();
    player_->Draw();
    frames.push_back(Save("mission_flow_tip_opening.png"));
  }
  ASSERT_TRUE(tip.IsShown());
  ASSERT_GE(frames.size(), 3u) << "the opening effect takes a few frames";
  const Rect2D box = tip.GetBox();
  ASSERT_GT(box.w, 100);
  // The white top edge of the effect's box at its full size: a row of white across the box.
  for (std::size_t f = 0; f < frames.size(); ++f)
    for (int y = box.y - 1; y <= box.y + 3; ++y)
      EXPECT_LT(Count(frames[f], Rect2D(box.x, y, box.w, 1), 255, 255, 255), box.w / 2)
          << "frame " << f << ", row " << y - box.y << " of the box: the empty box at full size";
  // The first whole frame is the tip itself: its yellow frame and its white letters inside.
  const std::vector<unsigned char>& whole = frames.back();
  EXPECT_GT(Count(whole, Rect2D(box.x - 8, box.y - 8, box.w + 16, 8), 255, 255, 50), box.w)
      << "the yellow frame along the top";
  EXPECT_GT(Count(whole, Rect2D(box.x + 8, box.y + 8, box.w - 16, box.h - 16), 255, 255, 255), 100)
      << "the title and the text";
}

}  // namespace

// Three mechs that can still act, side by side: while end turn is hovered, their "Can Still Act"
// labels stand clear of each other and of every mech.
TEST_F(MissionFlowScreen, CanStillActLabelsKeepClearOfEachOtherAndOfTheMechs) {
  Open(1280, 720);
  StartKill();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  DeployAndPlay();
  player_->CloseAllTips();
  // A free corner of three tiles: one, the one down-left of it and the one below it.
  auto free = [&](Point p) {
    return B().IsValid(p) && !B().IsBlocked(p, PATH_GROUND) && B().GetPawn(p) == nullptr;
  };
  Point at(-1, -1);
  for (int x = 1; x < 7 && at.x < 0; ++x)
    for (int y = 1; y < 7 && at.x < 0; ++y) {
      bool ok = true;
      for (Point d : {Point(0, 0), Point(0, 1), Point(1, 1)}) {
        const Point p(x + d.x, y + d.y);
        ok = ok && (free(p) || std::any_of(units_.begin(), units_.end(),
                                           [&](const auto& u) { return u->GetSpace() == p; }));
      }
      if (ok) at = Point(x, y);
    }
  ASSERT_TRUE(B().IsValid(at));
  const Point spots[] = {at, at + Point(0, 1), at + Point(1, 1)};
  for (int i = 0; i < 3; ++i) units_[static_cast<std::size_t>(i)]->SetSpace(Point(-1, -1));
  for (int i = 0; i < 3; ++i) units_[static_cast<std::size_t>(i)]->SetSpace(spots[i]);
  Frame(4);
  const Rect2D end = player_->GetEndTurnButton().GetRect();
  gMouse.SetPosition(end.x + end.w / 2, end.y + end.h / 2);
  player_->GetEndTurnButton().OnMouseMove(end.x + end.w / 2, end.y + end.h / 2);
  Frame(12);
  Shoot("mission_flow_alerts_crowded.png");
  const std::vector<Rect2D>& labels = B().GetPlacedAlerts();
  ASSERT_EQ(labels.size(), 3u);
  auto meet = [](const Rect2D& a, const Rect2D& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_FALSE(meet(labels[i], labels[j])) << "labels " << i << " and " << j;
    // The core of each mech's body on the screen, measured on the picture: none under a label.
    for (const Point& p : spots) {
      const Point centre = B().TileToScreen(p);
      EXPECT_FALSE(meet(labels[i], Rect2D(centre.x - 24, centre.y - 56, 48, 52)))
          << "label " << i << " over the mech at " << p.x << "," << p.y;
    }
  }
}

// With the large-text option the question before ending a turn keeps "Don't show this again",
// its box and its label, inside its frame.
TEST_F(MissionFlowScreen, TheNeverAgainToggleStaysInsideTheQuestionWithLargeText) {
  Open(1280, 720);
  StartKill();
  for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
  DeployAndPlay();
  player_->CloseAllTips();
  SetSetting("large_font", 1);
  g_FontControl.ClearStyleCache();
  player_->EndTurn();
  ASSERT_TRUE(player_->GetConfirmBox().IsOpen());
  Frame(20);
  Shoot("mission_flow_skip_units_large.png");
  ConfirmBox& confirm = player_->GetConfirmBox();
  const Rect2D frame = confirm.GetBoxRect();
  const Rect2D box = confirm.GetToggle().GetBoxRect();
  const Rect2D label = confirm.GetToggle().GetLabelRect();
  ASSERT_GT(label.w, 0);
  for (const Rect2D& r : {box, label}) {
    EXPECT_GE(r.x, frame.x + 4) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    EXPECT_LE(r.x + r.w, frame.x + frame.w - 4) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    EXPECT_LE(r.y + r.h, frame.y + frame.h - 4) << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
  // Clear of the answers above it.
  EXPECT_GT(label.y, confirm.GetYesButton().GetRect().y + confirm.GetYesButton().GetRect().h);
}

// A mountain on the top tile stands whole at every size: at 1920 x 1080, where the board is drawn
// three times over and centred would rise above the screen, the peak's outline is the top row
// and none of its snow is cut; at 1280 x 720 the board stands where it did.
TEST_F(MissionFlowScreen, TheTopMountainStandsWholeOnTheScreen) {
  for (Point size : {Point(1920, 1080), Point(1280, 720)}) {
    Open(size.x, size.y);
    StartKill();
    for (int i = 0; i < 600 && player_->GetState() == BoardPlayer::kSetup; ++i) Frame();
    B().GetSpace(0, 0).state.terrain = TERRAIN_MOUNTAIN;
    B().GetSpace(0, 0).health = ValueBar(2);
    Frame(4);
    const auto image = Shoot("mission_flow_top_mountain_" + std::to_string(size.x) + ".png");
    if (size.x == 1280) EXPECT_EQ(B().GetOrigin(-1).y, -11);
    // The peak's snow, in the top row about the board's middle.
    const int middle = B().TileToScreen(Point(0, 0)).x;
    int snow = 0;
    for (int x = middle - 30; x < middle + 30; ++x)
      snow += Count(image, Rect2D(x, 0, 1, 1), 232, 228, 220);
    EXPECT_EQ(snow, 0) << size.x;
    EXPECT_GT(Count(image, Rect2D(middle - 30, 0, 60, 20), 232, 228, 220), 10) << "the snow";
    player_.reset();
    units_.clear();
  }
}
