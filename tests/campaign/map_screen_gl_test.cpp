// The campaign map screen with the whole game loaded, in a window: a tap's preview and its
// select button, the options button, the unlock notice and the first map tip (whose places the
// drawing sets), the mission's backdrop turning to the warning, and the drawing of islands and
// panels. The screen is saved beside the test program (map_*.png) for a person to look at.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/tutorial_anim.h"
#include "battle_ui/voice_box.h"
#include "board/board_screen.h"
#include "campaign/corp_reward.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "campaign/map_screen_fixture.h"
#include "campaign/unlock_window.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/victory_screen.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/stat_tracker.h"
#include "render/animation.h"
#include "render/draw_recorder.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/placed_quads.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "script/lua_call.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/first_mission.h"
#include "support/script_error_log.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "upgrade/research_control.h"

namespace {

class MapScreenTest : public MapScreenFixture<BoardScreenBase> {
 protected:
  void Shoot(Point size);

  // The pointer moved onto an island of the world view, and a frame drawn.
  void HoverIsland(int island) {
    const Point on = Centre(Islands().GetIslandScreenRect(island));
    gMouse.SetPosition(on.x, on.y);
    map->OnMouseMove(on.x, on.y);
    Frame();
  }
  // A run of the hangar's first squad, as the hangar hands it over; its start's lines unprinted.
  void StartTheHangarsSquad() {
    testing::internal::CaptureStdout();
    map->StartNewGame(Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}));
    DiscardCapturedStdout();
  }

  // The first offered region's mission, started through its box as a click on its start
  // button does; nullptr when none starts.
  BoardPlayer* StartAnOfferedMission() {
    for (int i = 0; i < IslandMap::kRegionCount; ++i) {
      if (!Islands().GetRegion(i)->HasMission()) continue;
      Islands().OpenRegion(i);
      Islands().GetRegion(i)->RequestStart();
      FinishStartZoom(*Islands().GetRegion(i));
      break;
    }
    // The map takes the start while no squad window is open: the island's greeting, which the
    // map's first update opens, is closed.
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3 && map->GetMission() == nullptr; ++i) {
      map->Update();
      if (map->squad.GetCorpWindow().IsOpen()) map->squad.GetCorpWindow().Close();
    }
    DiscardCapturedStdout();
    return map->GetMission();
  }
  // The pixels about every region's label, as last drawn.
  std::vector<unsigned char> RegionLabelPixels() {
    std::vector<unsigned char> out;
    for (int i = 0; i < IslandMap::kRegionCount; ++i) {
      const IncidentRegion* region = Islands().GetRegion(i);
      const Rect2D r = Islands().GetRegionScreenRect(region);
      const Point at = Centre(r) + region->GetLabelOffset();
      const int w = region->GetLabelWidth() + 40;
      std::vector<unsigned char> rows(static_cast<size_t>(w) * 30 * 3);
      glReadPixels(at.x - w / 2, height_ - (at.y + 25), w, 30, GL_RGB, GL_UNSIGNED_BYTE,
                   rows.data());
      out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
  }
  // Whether the regions' names change any pixel about their labels in a frame drawn now; the
  // names are given back.
  bool RegionNamesShow() {
    std::vector<std::string> names;
    for (int i = 0; i < IslandMap::kRegionCount; ++i)
      names.push_back(Islands().GetRegion(i)->GetName());
    auto drawn = [&](bool named) {
      for (int i = 0; i < IslandMap::kRegionCount; ++i)
        Islands().GetRegion(i)->SetName(named ? names[static_cast<size_t>(i)] : std::string());
      Frame();
      return RegionLabelPixels();
    };
    const bool shows = drawn(true) != drawn(false);
    drawn(true);
    return shows;
  }
  // The colour of the screen's pixel at (x, y) from the top left, as last drawn.
  std::array<unsigned char, 3> PixelAt(int x, int y) {
    std::array<unsigned char, 3> rgb{};
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
  }
};

TEST_F(MapScreenTest, OnTouchTheFirstTapPreviewsAndSelectEnters) {
  SetUpAt(1280, 720);
  SetTouchMode();
  Frame();
  const Rect2D r = Islands().GetIslandScreenRect(0);
  Islands().OnMouseMove(Centre(r).x, Centre(r).y);
  gMouse.SetPosition(Centre(r).x, Centre(r).y);
  Islands().OnClick();
  EXPECT_TRUE(Islands().IsWorldView());
  EXPECT_TRUE(Islands().IsPreviewShowing());
  EXPECT_EQ(Islands().GetViewMode(), IslandMap::kPreviewView);
  SettleCamera();
  // A tap inside the information panel keeps the preview.
  const Rect2D info = Islands().GetIslandInfoRect();
  ASSERT_GT(info.w, 0);
  gMouse.SetPosition(info.x + 10, info.y + 10);
  Islands().OnMouseMove(info.x + 10, info.y + 10);
  Islands().OnClick();
  EXPECT_TRUE(Islands().IsPreviewShowing());
  // The tap on "Select" (over the previewed island) enters it.
  const Rect2D select = Islands().GetSelectButton().GetRect();
  Islands().OnMouseMove(select.x + select.w / 2, select.y + select.h / 2);
  ASSERT_TRUE(Islands().GetSelectButton().IsHovered());
  Islands().OnClick();
  EXPECT_FALSE(Islands().IsWorldView());
  EXPECT_EQ(Islands().GetIsland(), 0);
}

TEST_F(MapScreenTest, TheOptionsButtonAsksForTheMenu) {
  SetUpAt(1280, 720);
  Frame();
  const Rect2D options = map->GetOptionsButton().GetRect();
  EXPECT_EQ(options.w, 40);
  EXPECT_EQ(Point(options.x, options.y), GetImageLoc("options_menu"));
  map->OnMouseMove(options.x + 20, options.y + 20);
  map->OnMouseClick(1, 1);
  EXPECT_TRUE(map->TakeMenuRequest());
  EXPECT_TRUE(Islands().IsWorldView());
  SetGamepadMode();
  Frame();
  EXPECT_FALSE(map->GetOptionsButton().IsActive());
}

// The island map's own notice is no squad window: the map draws it and hands it the pointer, the
// left press and the gamepad's buttons.
TEST_F(MapScreenTest, TheUnlockNoticeIsDrawnAndClosedByContinueOrButtonA) {
  SetUpAt(1280, 720);
  UnlockWindow& notice = Islands().GetUnlockNotice();
  notice.Show(1);
  Frame();
  const Rect2D panel = notice.GetPanelRect();
  ASSERT_GT(panel.w, 0);
  ClickAt(Centre(panel));
  EXPECT_TRUE(notice.IsOpen());
  Frame();
  ClickAt(Centre(notice.GetContinueButton().GetRect()));
  EXPECT_FALSE(notice.IsOpen());
  EXPECT_FALSE(map->IsSquadWindowOpen());

  notice.Show(2);
  SetGamepadMode();
  Frame();
  map->OnControllerButton(1, 1);
  EXPECT_TRUE(notice.IsOpen());
  map->OnControllerButton(1, 0);
  EXPECT_FALSE(notice.IsOpen());
}

// The screen at a size: the slide-in, the world view with an island's panel and a locked
// island's, the zoom, the island with the reveal circle, a hovered region, the gamepad cursor,
// and a mission's results over the map.
void MapScreenTest::Shoot(Point size) {
  SetUpAt(size.x, size.y);
  StartTheHangarsSquad();
  const std::string tag = std::to_string(size.x);
  map->GetIntroTransition().Start(0.0f);
  for (int i = 0; i < 12; ++i) Frame();
  const std::vector<unsigned char> slideIn = Save("map_slide_in_" + tag + ".png");
  map->GetIntroTransition().Stop(false);
  Frame();
  HoverIsland(0);
  const std::vector<unsigned char> panel = Save("map_world_panel_" + tag + ".png");
  EXPECT_TRUE(Islands().IsWorldView());
  EXPECT_EQ(Islands().GetHoveredIsland(), 0);
  EXPECT_NE(panel, slideIn) << "the slide-in is over";
  {
    // The threat scanner's tab under the panel: its slanted left end in the tab's blue.
    const Rect2D info = Islands().GetIslandInfoPanelRect(0);
    const Point inEnd(info.x + 20 - 3, info.y + info.h + 10 - 3);
    const unsigned char* px = &panel[(static_cast<size_t>(inEnd.y) * size.x + inEnd.x) * 3];
    EXPECT_EQ(std::vector<int>({px[0], px[1], px[2]}), std::vector<int>({73, 92, 121}));
  }
  const Point locked = Centre(Islands().GetIslandScreenRect(3));
  map->OnMouseMove(locked.x, locked.y);
  Frame();
  EXPECT_NE(Save("map_world_locked_" + tag + ".png"), panel) << "another island's panel";
  {
    // The locked island's panel leaves every island's "UNAVAILABLE" uncovered, its own
    // included: each is printed from its island's middle down, 10 higher on the upper right
    // island and 20 on the lower right one; a row of text high above and below that counts.
    ASSERT_FALSE(Islands().IsIslandUnlocked(3));
    const PointF text = GetTextSize(13, 1000, GetText("Island_Unavailable_Text", "", "", ""));
    const Rect2D info = Islands().GetIslandInfoPanelRect(3);
    for (int slot = 0; slot < IslandMap::kIslandCount; ++slot) {
      if (Islands().IsIslandUnlocked(slot)) continue;
      const Point middle = Centre(Islands().GetIslandScreenRect(slot));
      const int lift = slot == 2 ? 10 : slot == 3 ? 20 : 0;
      const Rect2D label(middle.x - static_cast<int>(text.x) / 2 - 2,
                         middle.y - lift - static_cast<int>(text.y), static_cast<int>(text.x) + 4,
                         3 * static_cast<int>(text.y));
      const bool apart = info.x + info.w <= label.x || label.x + label.w <= info.x ||
                         info.y + info.h <= label.y || label.y + label.h <= info.y;
      EXPECT_TRUE(apart) << "island " << slot << ": panel " << info.x << "," << info.y << " "
                         << info.w << "x" << info.h << ", label " << label.x << "," << label.y
                         << " " << label.w << "x" << label.h;
    }
    EXPECT_GE(info.x, 0);
    EXPECT_LE(info.x + info.w, size.x);
  }
  {
    // With the volcano open in the middle, no locked island's panel covers it.
    Islands().SetFinalUnlocked(true);
    const Rect2D volcano = Islands().GetIslandScreenRect(IslandMap::kVolcano);
    for (int slot = 0; slot < IslandMap::kIslandCount; ++slot) {
      if (Islands().IsIslandUnlocked(slot)) continue;
      const Point at = Centre(Islands().GetIslandScreenRect(slot));
      map->OnMouseMove(at.x, at.y);
      Frame();
      const Rect2D info = Islands().GetIslandInfoPanelRect(slot);
      const bool apart = info.x + info.w <= volcano.x || volcano.x + volcano.w <= info.x ||
                         info.y + info.h <= volcano.y || volcano.y + volcano.h <= info.y;
      EXPECT_TRUE(apart) << "island " << slot << "'s panel " << info.x << "," << info.y << " "
                         << info.w << "x" << info.h << " over the volcano " << volcano.x << ","
                         << volcano.y << " " << volcano.w << "x" << volcano.h;
      if (slot == 3) Save("map_world_locked_volcano_" + tag + ".png");
    }
    Islands().SetFinalUnlocked(false);
  }
  const Point on = Centre(Islands().GetIslandScreenRect(0));
  map->OnMouseMove(on.x, on.y);
  map->OnMouseClick(1, 1);
  for (int i = 0; i < 8; ++i) Frame();
  Save("map_zoom_" + tag + ".png");
  SettleCamera();
  EXPECT_FALSE(Islands().IsWorldView()) << "the click opened the island";
  EXPECT_EQ(Islands().GetIsland(), 0);
  // The reveal as after a mission played on the tower's neighbour.
  Islands().OfferMissions(Islands().GetOfferedRegions().empty() ? 1
                                                                : Islands().GetOfferedRegions()[0]);
  for (int i = 0; i < 12; ++i) {
    Islands().Update();
    Frame();
  }
  Save("map_reveal_" + tag + ".png");
  EXPECT_FALSE(Islands().GetOfferedRegions().empty());
  for (int i = 0; i < 80 && Islands().IsAnimating(); ++i) {
    Islands().Update();
    Frame();
  }
  for (int i = 0; i < IslandMap::kRegionCount; ++i) {
    IncidentRegion* region = Islands().GetRegion(i);
    if (!region->HasMission()) continue;
    const Point s = Islands().IslandToScreen(region->GetCentre());
    map->OnMouseMove(s.x, s.y);
    break;
  }
  Frame();
  const std::vector<unsigned char> hover = Save("map_island_hover_" + tag + ".png");
  EXPECT_NE(Islands().GetHoveredRegion(), nullptr);
  SetGamepadMode();
  Islands().UpdateGamepadCursor();
  Frame();
  EXPECT_NE(Save("map_gamepad_" + tag + ".png"), hover) << "the gamepad's cursor and prompts";
  // The results of a mission over the map, as when a played mission has closed.
  SetMouseMode();
  BoardPlayer* mission = StartAnOfferedMission();
  ASSERT_NE(mission, nullptr);
  // Won at once, as the developer's "win" does; the map opens the results when it closes.
  if (mission->GetState() == BoardPlayer::kDeployment) mission->GetBoard()->PlaceMechs(PointList());
  mission->ForceResult(BoardPlayer::kWon);
  testing::internal::CaptureStdout();
  for (int i = 0;
       i < 1500 && (map->resultScreen == nullptr || !map->resultScreen->IsContinueActive()); ++i) {
    map->Update();
    Frame();
  }
  DiscardCapturedStdout();
  ASSERT_NE(map->resultScreen, nullptr);
  // The names of the dimmed map's regions do not show between the results' panels. (The game
  // has closed the region's mission box by then; the start above left it open.) On the large
  // screen every label lies clear of the results' board, whose animation changes its pixels
  // from frame to frame.
  if (Islands().HasOpenMissionBox()) Islands().CloseMissionBox();
  if (size.x >= 1920) {
    EXPECT_FALSE(RegionNamesShow());
  }
  Save("map_results_" + tag + ".png");
  EXPECT_TRUE(map->resultScreen->IsShown());
}

TEST_F(MapScreenTest, TheMissionsBackdropTurnsToTheWarningAsTheEnemysActivityFadesIn) {
  SetUpAt(1280, 720);
  EnterFirstIsland();
  BoardPlayer* mission = StartAnOfferedMission();
  ASSERT_NE(mission, nullptr);
  // The screen's corner shows the backdrop alone: no board, no panel lies there.
  const auto cornerAt = [&](float fade) {
    mission->SetOverlayFade(fade);
    BeginFrame(width_, height_);
    map->DrawBackground();
    return PixelAt(2, height_ - 3);
  };
  const auto calm = cornerAt(0.0f);
  const auto warned = cornerAt(1.0f);
  const auto half = cornerAt(0.5f);
  EXPECT_NE(calm, warned);
  for (int c = 0; c < 3; ++c) {
    EXPECT_GE(half[c], std::min(calm[c], warned[c])) << c;
    EXPECT_LE(half[c], std::max(calm[c], warned[c])) << c;
  }
  EXPECT_NE(half, calm);
  EXPECT_NE(half, warned);
  mission->SetOverlayFade(1.0f);
  Frame();
  Save("map_mission_warning.png");
}

TEST_F(MapScreenTest, TheFirstMapTipTakesThePointAndAClickOnItClosesIt) {
  SetUpAt(1280, 720);
  EnterFirstIsland();
  IncidentRegion* region = nullptr;
  for (int i = 0; i < IslandMap::kRegionCount && region == nullptr; ++i)
    if (Islands().GetRegion(i)->HasMission()) region = Islands().GetRegion(i);
  ASSERT_NE(region, nullptr);
  const Point regionAt = Islands().IslandToScreen(region->GetCentre());
  map->OnMouseMove(regionAt.x, regionAt.y);
  ASSERT_EQ(Islands().GetHoveredRegion(), region);
  map->OnMouseMove(0, 0);
  // A tip laid over that region: the region is not hovered through it.
  map->AddTip("Tutorial_Pod", Point(100, 100));
  ASSERT_FALSE(map->tips.empty());
  Frame();
  const Point boxAt = Centre(map->tips.front().GetBox());
  map->tips.front().SetAnchor(Point(100 + regionAt.x - boxAt.x, 100 + regionAt.y - boxAt.y));
  for (int i = 0; i < 20; ++i) Frame();
  const Rect2D box = map->tips.front().GetBox();
  ASSERT_GT(box.w, 0);
  const Point inside = regionAt;
  ASSERT_TRUE(inside.x > box.x && inside.x < box.x + box.w && inside.y > box.y &&
              inside.y < box.y + box.h);
  map->OnMouseMove(inside.x, inside.y);
  EXPECT_EQ(Islands().GetHoveredRegion(), nullptr);
  // A click beside the tip leaves it open; a click on it closes it.
  map->OnMouseMove(box.x + box.w + 40, box.y + box.h + 40);
  map->OnMouseClick(1, 1);
  map->OnMouseClick(2, 1);
  EXPECT_TRUE(map->tips.front().IsVisible());
  map->OnMouseMove(inside.x, inside.y);
  map->OnMouseClick(1, 1);
  map->OnMouseClick(2, 1);
  for (int i = 0; i < 40 && map->tips.front().IsVisible(); ++i) Frame();
  EXPECT_FALSE(map->tips.front().IsVisible());
}

// The reactor cores' tip takes no click on itself, but a right click, Escape, a squad window
// opening, the last spare core spent or leaving the island close it; once it is gone the world
// view answers the pointer again.
TEST_F(MapScreenTest, TheReactorCoresTipAlwaysClosesAndNeverHoldsTheMap) {
  SetUpAt(1280, 720);
  EnterFirstIsland();
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3; ++i) {
    map->Update();
    if (map->squad.GetCorpWindow().IsOpen()) map->squad.GetCorpWindow().Close();
  }
  DiscardCapturedStdout();
  struct Case {
    const char* how;
    std::function<void()> act;
    bool closes;
  };
  const Case cases[] = {
      {"a click on it", [&] { ClickAt(Centre(map->tips.front().GetBox())); }, false},
      {"a right click",
       [&] {
         map->OnMouseClick(1, 3);
         map->OnMouseClick(2, 3);
       },
       true},
      {"Escape", [&] { EXPECT_TRUE(map->TakeEscape()); }, true},
      {"a squad window opening",
       [&] {
         map->squad.GetCorpWindow().Open();
         map->Update();
         map->squad.GetCorpWindow().Close();
       },
       true},
      {"the last spare core spent",
       [&] {
         map->squad.AddCores(-map->squad.GetCores());
         map->Update();
       },
       true},
      {"leaving the island", [&] { map->LeaveIsland(); }, true},
  };
  // The tip is offered with no squad window open (the greeting and the tutorial's offer are).
  const auto closeSquadWindows = [&] {
    for (FocusWindow* window : map->squad.GetWindows())
      if (window->IsOpen()) window->Close();
  };
  for (const Case& c : cases) {
    closeSquadWindows();
    map->tips.clear();
    if (map->squad.GetCores() == 0) map->squad.AddCores(1);
    map->AddTip("Tutorial_Cores", Point(-1, -1));
    ASSERT_TRUE(map->tips.front().IsPermanent());
    for (int i = 0; i < 20; ++i) Frame();
    if (std::string(c.how) == "a click on it") {
      Save("map_cores_tip.png");
      // Its arrow points at the upgrade screen's first tab, not at the screen's corner.
      const Rect2D tab = map->squad.GetUpgradeScreen().GetTabRect(0);
      EXPECT_EQ(map->tips.front().GetAnchor(), Point(tab.x + tab.w, tab.y + tab.h / 2));
    }
    c.act();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(map->tips.empty() || !map->tips.front().IsVisible(), c.closes) << c.how;
  }
  // In the world view, with the tip gone, an island answers the pointer.
  closeSquadWindows();
  map->tips.clear();
  SettleCamera();
  for (int i = 0; i < 80 && Islands().IsAnimating(); ++i) {
    Islands().Update();
    Frame();
  }
  if (Islands().IsUnlockNoticeOpen()) Islands().GetUnlockNotice().Close();
  ASSERT_TRUE(Islands().IsWorldView());
  Frame();
  EXPECT_EQ(Islands().GetMapTip(), "");
  const Point island = Centre(Islands().GetIslandScreenRect(1));
  map->OnMouseMove(island.x, island.y);
  EXPECT_EQ(Islands().GetHoveredIsland(), 1);
}

// The reactor cores' tip only points the way to the upgrade screen: while it shows the map is not
// dimmed, a region answers the pointer and a click opens its mission box. A squad pilot's radio
// line speaks from the mech tab that the tip points at: the tip waits, neither drawn nor taking
// the pointer, until the line is over.
TEST_F(MapScreenTest, TheReactorCoresTipLeavesTheRegionsAndTheRadioFree) {
  SetUpAt(1280, 720);
  for (const char* seen :
       {"Tutorial_Rewards", "Tutorial_Money", "Tutorial_Weapon", "Tutorial_Pilot"})
    GetProfile("").MarkTutorialSeen(seen);
  EnterFirstIsland();
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3; ++i) {
    map->Update();
    for (FocusWindow* window : map->squad.GetWindows())
      if (window->IsOpen()) window->Close();
  }
  DiscardCapturedStdout();
  map->tips.clear();
  if (map->squad.GetCores() == 0) map->squad.AddCores(1);
  map->AddTip("Tutorial_Cores", Point(-1, -1));
  for (int i = 0; i < 20; ++i) Frame();
  const auto yellow = [&](const std::vector<unsigned char>& rgb) {
    int n = 0;
    for (int y = 0; y < height_; y += 2)
      for (int x = 0; x < width_; x += 2) {
        const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
        const int c[3] = {rgb[i], rgb[i + 1], rgb[i + 2]};
        if (c[0] > 240 && c[1] > 240 && c[2] < 80) ++n;
      }
    return n;
  };
  const std::vector<unsigned char> shown = Save("map_cores_tip_regions.png");
  EXPECT_GT(yellow(shown), 200) << "the tip's frame is drawn";
  EXPECT_EQ(Islands().GetMapTip(), "") << "the map under the tip is neither dimmed nor held";

  IncidentRegion* region = nullptr;
  const Rect2D box = map->tips.front().GetBox();
  for (int i = 0; i < IslandMap::kRegionCount && region == nullptr; ++i) {
    IncidentRegion* r = Islands().GetRegion(i);
    const Point at = Islands().IslandToScreen(r->GetCentre());
    if (r->HasMission() && !box.Contains(at.x, at.y, false)) region = r;
  }
  ASSERT_NE(region, nullptr);
  const Point regionAt = Islands().IslandToScreen(region->GetCentre());
  map->OnMouseMove(regionAt.x, regionAt.y);
  EXPECT_EQ(Islands().GetHoveredRegion(), region);
  map->OnMouseClick(1, 1);
  map->OnMouseClick(2, 1);
  EXPECT_TRUE(Islands().HasOpenMissionBox()) << "a click on the region opens its mission box";
  Islands().CloseMissionBox();
  map->OnMouseMove(0, 0);
  Frame();

  // A line of the first mech's pilot.
  VoicePopup line;
  line.text = line.nativeText = "Cores ready, Commander.";
  line.pawn = 0;
  line.position = map->squad.GetPortraitPosition(0, map->squad.GetPopupWidth(0));
  QueueVoicePopup(line);
  for (int i = 0; i < 30; ++i) {
    map->voiceBox.Update();
    Frame();
  }
  ASSERT_TRUE(map->voiceBox.IsActive());
  const std::vector<unsigned char> radio = Save("map_cores_tip_radio.png");
  EXPECT_LT(yellow(radio), 20) << "no tip over the radio line";
  const Point boxAt = Centre(box);
  map->OnMouseMove(boxAt.x, boxAt.y);
  EXPECT_FALSE(map->tips.front().IsHovered());
  for (int i = 0; i < 2000 && map->voiceBox.IsActive(); ++i) {
    map->voiceBox.Update();
    Frame();
  }
  ASSERT_FALSE(map->voiceBox.IsActive());
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_GT(yellow(Save("map_cores_tip_after_radio.png")), 200) << "the tip back after the line";
}

// The mission rewards' explanation waits for the island's greeting, which opens as the fly-in's
// zoom ends: it stays shut through the zoom and while the greeting is up, and opens once the
// greeting is closed, on the map that only it darkens.
TEST_F(MapScreenTest, TheRewardsExplanationWaitsForTheIslandsGreeting) {
  SetUpAt(1280, 720);
  Profile& profile = GetProfile("");
  profile.ClearTutorials();
  // The tips that a new profile would see before the explanation.
  for (const char* tip : {"Tutorial_IslandNewGame", "Tutorial_Combat", "Tutorial_Cores",
                          "Tutorial_Weapon", "Tutorial_Pilot"})
    profile.MarkTutorialSeen(tip);
  const auto step = [&] {
    map->Update();
    Frame();
  };
  // The frames in which the explanation was open through the fly-in and over the greeting;
  // the game's own output in them is kept off the test's.
  std::string flyIn, overGreeting;
  testing::internal::CaptureStdout();
  Frame();
  ClickAt(Centre(Islands().GetIslandScreenRect(0)));
  const bool entered = !Islands().IsWorldView();
  const FocusWindow& greeting = map->squad.GetCorpWindow();
  for (int i = 0; i < 120 && entered && !greeting.IsOpen(); ++i) {
    step();
    if (map->tutorialAnim.IsOpen()) flyIn += std::to_string(i) + " ";
  }
  const bool greeted = greeting.IsOpen();
  for (int i = 0; i < 10 && greeted; ++i) {
    step();
    if (map->tutorialAnim.IsOpen()) overGreeting += std::to_string(i) + " ";
  }
  const bool seenOverGreeting = profile.IsTutorialSeen("Tutorial_Rewards");
  map->squad.GetCorpWindow().Close();
  // The combat tutorial's offer, which follows the greeting while the session has not seen it,
  // is declined by closing it; the explanation comes next.
  for (int i = 0; i < 10 && !map->tutorialAnim.IsOpen(); ++i) {
    for (FocusWindow* window : map->squad.GetWindows())
      if (window->IsOpen()) window->Close();
    step();
  }
  for (int i = 0; i < 10; ++i) step();
  DiscardCapturedStdout();
  ASSERT_TRUE(entered);
  ASSERT_TRUE(greeted);
  EXPECT_EQ(flyIn, "") << "the explanation was open during the fly-in";
  EXPECT_EQ(overGreeting, "") << "the explanation was open over the greeting";
  EXPECT_FALSE(seenOverGreeting);
  EXPECT_FALSE(greeting.IsOpen());
  ASSERT_TRUE(map->tutorialAnim.IsOpen());
  EXPECT_EQ(map->tutorialAnim.GetPage(), TutorialAnim::kRewardsPage);
  Save("map_rewards_explanation.png");
  profile.ClearTutorials();
}

// Escape and a right click close the open mission box.
TEST_F(MapScreenTest, EscapeAndARightClickCloseTheMissionBox) {
  SetUpAt(1280, 720);
  EnterFirstIsland();
  int offered = -1;
  for (int i = 0; i < IslandMap::kRegionCount && offered == -1; ++i)
    if (Islands().GetRegion(i)->HasMission()) offered = i;
  ASSERT_NE(offered, -1);
  for (bool escape : {true, false}) {
    Islands().OpenRegion(offered);
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_TRUE(Islands().HasOpenMissionBox());
    if (escape) {
      EXPECT_TRUE(map->TakeEscape());
    } else {
      map->OnMouseClick(1, 3);
      map->OnMouseClick(2, 3);
    }
    EXPECT_FALSE(Islands().HasOpenMissionBox()) << escape;
  }
  // With nothing in front, Escape is left to the game's menu.
  EXPECT_FALSE(map->TakeEscape());
}

// The map's windows stand over the squad's tabs and the top bar's focus: a region's box takes
// the pointer from a hovered tab (which let go of it) and the press on it, and the unlock notice
// takes the pad's arrows, which move the top bar's focus once it is closed.
TEST_F(MapScreenTest, TheMissionBoxAndTheUnlockNoticeStandOverTheSquadAndTheTopBar) {
  SetUpAt(1280, 720);
  StartTheHangarsSquad();
  map->GetIntroTransition().Stop(true);
  EnterFirstIsland();
  for (int i = 0; i < 10; ++i) Frame();
  ResearchControl& upgrade = map->squad.GetUpgradeScreen();
  const Point onTab = Centre(upgrade.GetTabRect(0));
  gMouse.SetPosition(onTab.x, onTab.y);
  map->OnMouseMove(onTab.x, onTab.y);
  ASSERT_EQ(upgrade.GetHoveredTab(), 0);
  int offered = -1;
  for (int i = 0; i < IslandMap::kRegionCount && offered == -1; ++i)
    if (Islands().GetRegion(i)->HasMission()) offered = i;
  ASSERT_NE(offered, -1);
  Islands().OpenRegion(offered);
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_TRUE(Islands().HasOpenMissionBox());
  map->OnMouseMove(onTab.x, onTab.y);
  EXPECT_EQ(upgrade.GetHoveredTab(), -1);
  map->OnMouseClick(1, 1);
  map->OnMouseClick(2, 1);
  EXPECT_FALSE(upgrade.IsOpen());
  Islands().CloseMissionBox();

  SetGamepadMode();
  UnlockWindow& notice = Islands().GetUnlockNotice();
  notice.Show(1);
  Frame();
  map->OnControllerButton(1, 11);
  map->OnControllerButton(2, 11);
  EXPECT_EQ(map->GetTopBarFocus(), -1);
  map->OnControllerButton(1, 0);
  ASSERT_FALSE(notice.IsOpen());
  map->OnControllerButton(1, 11);
  EXPECT_EQ(map->GetTopBarFocus(), 0);
}

// Escape closes the open upgrade screen rather than leaving it to the game's menu.
TEST_F(MapScreenTest, EscapeClosesTheUpgradeScreen) {
  SetUpAt(1280, 720);
  StartTheHangarsSquad();
  ResearchControl& upgrade = map->squad.GetUpgradeScreen();
  upgrade.SelectTab(0);
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_TRUE(upgrade.IsOpen());
  EXPECT_TRUE(map->TakeEscape());
  EXPECT_TRUE(!upgrade.IsOpen() || upgrade.IsClosing());
}

// A window in front of the map takes every event given to the map: with the explanation window
// or the message box open, neither a mech's hotkey (a key or a side mouse button), nor X on the
// pad, nor a press on a mech's tab, nor the wheel opens the upgrade screen under it, and Escape
// closes the window; with none open, the hotkeys and X do. Escape on the upgrade screen while a
// name is typed there keeps the name and the screen, and is not left to the game's menu.
TEST_F(MapScreenTest, TheWindowInFrontOfTheMapTakesEveryEvent) {
  SetUpAt(1280, 720);
  StartTheHangarsSquad();
  map->GetIntroTransition().Stop(true);
  ResearchControl& upgrade = map->squad.GetUpgradeScreen();
  for (int i = 0; i < 10; ++i) Frame();
  const Rect2D tab = upgrade.GetTabRect(0);
  struct Case {
    const char* event;
    std::function<void()> send;
    bool opensWithoutWindow = true;
  };
  const Case cases[] = {
      {"mech hotkey",
       [&] {
         const int key = GetHotkey(HotkeyIndex::SelectMech1).primary;
         map->OnKey(1, key);
         map->OnKey(2, key);
       }},
      {"pad X",
       [&] {
         SetGamepadMode();
         map->OnControllerButton(1, 2);
         map->OnControllerButton(2, 2);
         SetMouseMode();
       }},
      {"press on a tab", [&] { ClickAt(Centre(tab)); }, false},
      {"wheel",
       [&] {
         map->OnWheel(1);
         map->OnWheel(-1);
       },
       false},
      {"side button bound to a mech's hotkey",
       [&] {
         map->OnMouseClick(1, 4);
         map->OnMouseClick(2, 4);
       }},
  };
  SetHotkey(HotkeyIndex::SelectMech1, HotkeyInput::MouseButton(4), 1);
  // The explanation window (the mission rewards page) and the map's message box.
  ConfirmBox& message = map->GetConfirmBox();
  struct Window {
    const char* name;
    std::function<void()> open;
    FocusWindow* window;
  };
  const Window windows[] = {
      {"", [] {}, nullptr},
      {" over the explanation", [&] { map->tutorialAnim.OpenPage(TutorialAnim::kRewardsPage); },
       &map->tutorialAnim},
      {" over the message box", [&] { message.ShowMessage("Warning_OldSave"); }, &message},
  };
  for (const Window& w : windows) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.event) + w.name);
      upgrade.FocusWindow::Close();
      w.open();
      for (int i = 0; i < 3; ++i) Frame();
      c.send();
      EXPECT_EQ(upgrade.IsOpen(), w.window == nullptr && c.opensWithoutWindow);
      if (w.window == nullptr) continue;
      EXPECT_TRUE(w.window->IsOpen());
      // Escape closes the window in front, and is not left to the game's menu.
      EXPECT_TRUE(map->TakeEscape());
      EXPECT_FALSE(w.window->IsOpen());
      EXPECT_FALSE(upgrade.IsOpen());
    }
  }

  ResetHotkeys();

  upgrade.SelectTab(0);
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_TRUE(upgrade.IsOpen());
  // The wheel reaches the open upgrade screen through the map: it lets go of the pointer.
  map->OnMouseMove(640, 400);
  ASSERT_NE(upgrade.GetMousePos(), Point(-1, -1));
  map->OnWheel(-1);
  EXPECT_EQ(upgrade.GetMousePos(), Point(-1, -1));
  upgrade.StartRename(false);
  ASSERT_TRUE(upgrade.GetRenameField().IsActive());
  EXPECT_TRUE(map->TakeEscape());
  EXPECT_FALSE(upgrade.GetRenameField().IsActive());
  EXPECT_TRUE(upgrade.IsOpen() && !upgrade.IsClosing());
  EXPECT_TRUE(map->TakeEscape());
  EXPECT_TRUE(upgrade.IsClosing());
}

// The region names, printed over the island, do not show through the upgrade screen's
// translucent panel: naming the regions changes no pixel about their labels while it is open,
// and does with it closed.
TEST_F(MapScreenTest, TheRegionNamesDoNotShowThroughTheUpgradeScreen) {
  SetUpAt(1280, 720);
  StartTheHangarsSquad();
  map->GetIntroTransition().Stop(false);
  EnterFirstIsland();
  map->squad.GetCorpWindow().Close();
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_TRUE(RegionNamesShow()) << "the names show on the open map";
  ResearchControl& upgrade = map->squad.GetUpgradeScreen();
  upgrade.SelectTab(0);
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_TRUE(upgrade.IsOpen());
  EXPECT_FALSE(RegionNamesShow());
  Save("map_upgrade_over_names.png");
}

// On a short screen the reward window's header rises into the top bar: the window is drawn
// after the bar (its options button the bar's last picture), so that its title stays whole.
TEST_F(MapScreenTest, TheRewardWindowIsDrawnOverTheTopBar) {
  SetUpAt(1280, 720);
  StartTheHangarsSquad();
  map->GetIntroTransition().Stop(false);
  EnterFirstIsland();
  map->squad.GetCorpWindow().Close();
  for (int i = 0; i < 10; ++i) Frame();
  CorpReward& reward = map->squad.GetCorpReward();
  reward.Open();
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_TRUE(reward.IsOpen());
  ASSERT_EQ(map->squad.GetOpenWindow(), &reward);
  const ImageData* picture = gResourceControl.GetImage(
      "ui/corps/" + map->islandMap.GetCorporation().office + "_small.png");
  const ImageData* options = gResourceControl.GetImage("ui/options.png");
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(options, nullptr);
  const unsigned pictureTexture = picture->GetDrawTexture()->id;
  const unsigned optionsTexture = options->GetDrawTexture()->id;
  int lastOptions = -1;
  int firstPicture = -1;
  {
    ScopedDrawRecorder recorder;
    Frame();
    for (size_t i = 0; i < recorder.draws.size(); ++i) {
      const RecordedDraw& d = recorder.draws[i];
      if (d.textured.empty()) continue;
      if (d.texture == optionsTexture) lastOptions = static_cast<int>(i);
      if (d.texture == pictureTexture && firstPicture == -1) firstPicture = static_cast<int>(i);
    }
  }
  ASSERT_NE(lastOptions, -1);
  ASSERT_NE(firstPicture, -1);
  EXPECT_LT(lastOptions, firstPicture);
  Frame();
  Save("map_reward_over_top_bar.png");
  // Its header (38 above the window) stands under the top bar, and the offers' band with Wait on
  // its corner inside the screen.
  const Rect2D bar = BoxRef("top_bar").GetRect();
  EXPECT_GE(reward.GetWindowRect().y - 38, map->GetTopBarPos().y + bar.y + bar.h)
      << "the reward window's title over the top bar";
  ClickAt(Centre(reward.GetContinueButton().GetRect()));
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_EQ(reward.GetPage(), CorpReward::kOffersPage);
  Save("map_reward_offers.png");
  const Rect2D band = reward.GetBandRect();
  EXPECT_LE(band.y + band.h + 50, 720) << "the band and Wait inside the screen";
}

// The top bar's texts keep off its lines: the grid defense's percentage clear of the separator
// before the people saved, and a four-digit count of them clear of that separator and of the
// bar's right end. Texts are the near-white pixels of the bar's rows.
void TopBarTextsKeepClear(GameMap& map, int width, int height,
                          const std::vector<unsigned char>& rgb) {
  const Point pos = map.GetTopBarPos();
  const Rect2D bar = BoxRef("top_bar").GetRect();
  const int separator = pos.x + map.GetPeopleOffset() + GetImageLoc("peopleline1").x;
  const int right = pos.x + bar.x + map.GetPeopleOffset() + 200 + bar.w - 235;
  const auto white = [&](int x0, int x1) {
    int n = 0;
    for (int y = pos.y + bar.y + 6; y < pos.y + bar.y + bar.h - 6 && y < height; ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++n;
      }
    return n;
  };
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  EXPECT_GT(white(separator - 60, separator), 20) << size << ": the percentage is drawn";
  EXPECT_GT(white(separator, right), 20) << size << ": the count is drawn";
  EXPECT_EQ(white(separator - 10, separator + 9), 0) << size << ": a text at the separator";
  EXPECT_EQ(white(right - 12, right + 2), 0) << size << ": a text at the bar's end";
}

class TopBarTest : public MapScreenTest {
 protected:
  void CheckAt(Point size) {
    SetUpAt(size.x, size.y);
    StartTheHangarsSquad();
    map->GetIntroTransition().Stop(false);
    StatTracker& stats = GetProfile("").GetStatTracker();
    stats.AddScore(1000 - stats.GetScore());
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_EQ(GetProfile("").GetGameScore(), 1000);
    const std::string file =
        "map_top_bar_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
    TopBarTextsKeepClear(*map, size.x, size.y, Save(file));
  }
};

// With the play timer shown the bar widens by its last section: a time of an hour and more
// stands whole in that section, clear of its separator and of the bar's end, and the bar inside
// the window. Saved as map_top_bar_timer_<w>x<h>.png.
class TopBarTimerTest : public MapScreenTest {
 protected:
  void CheckAt(Point size) {
    SetUpAt(size.x, size.y);
    SetSetting("timer_ui", 1);
    StartTheHangarsSquad();
    map->GetIntroTransition().Stop(false);
    GetProfile("").GetStatTracker().GetCurrent().time = 3725.0f;  // 1:02:05
    for (int i = 0; i < 30; ++i) Frame();
    const std::vector<unsigned char> rgb =
        Save("map_top_bar_timer_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
    const Point pos = map->GetTopBarPos();
    const Rect2D bar = BoxRef("top_bar").GetRect();
    const int separator = pos.x + map->GetPeopleOffset() + GetImageLoc("peopleline1").x + 175;
    const int right = pos.x + bar.x + map->GetPeopleOffset() + 200 + bar.w - 100;
    const auto white = [&](int x0, int x1) {
      int n = 0;
      for (int y = pos.y + bar.y + 6; y < pos.y + bar.y + bar.h - 6; ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, size.x); ++x) {
          const unsigned char* p = &rgb[(static_cast<size_t>(y) * size.x + x) * 3];
          if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++n;
        }
      return n;
    };
    EXPECT_GE(pos.x, 0);
    EXPECT_LE(right, size.x) << "the bar's end";
    EXPECT_GT(white(separator, right), 20) << "the time is drawn";
    EXPECT_EQ(white(separator - 9, separator + 9), 0) << "a text at the separator";
    EXPECT_EQ(white(right - 12, size.x), 0) << "a text at or past the bar's end";
  }
};

TEST_F(TopBarTimerTest, TheTimeStandsWholeInTheBarAt1024x768) { CheckAt(Point(1024, 768)); }
TEST_F(TopBarTimerTest, TheTimeStandsWholeInTheBarAt1280x720) { CheckAt(Point(1280, 720)); }

TEST_F(TopBarTest, TheTextsKeepOffItsLinesAt1024x768) { CheckAt(Point(1024, 768)); }
TEST_F(TopBarTest, TheTextsKeepOffItsLinesAt1280x720) { CheckAt(Point(1280, 720)); }
TEST_F(TopBarTest, TheTextsKeepOffItsLinesAt1920x1080) { CheckAt(Point(1920, 1080)); }

// On the gamepad the top bar's "examine" prompt right of the bar is printed two sizes below the
// tooltips' titles, so it grows with the large-text option: its text reaches further right.
TEST_F(MapScreenTest, TheExaminePromptGrowsWithTheTextSize) {
  SetUpAt(1920, 1080);
  StartTheHangarsSquad();
  map->GetIntroTransition().Stop(false);
  SetGamepadMode();
  const auto promptEnd = [&](bool large) {
    SetSetting("large_font", large ? 1 : 0);
    g_FontControl.ClearStyleCache();
    for (int i = 0; i < 30; ++i) Frame();
    const std::vector<unsigned char> rgb =
        Save(large ? "map_examine_large.png" : "map_examine.png");
    const Point pos = map->GetTopBarPos();
    const Rect2D bar = BoxRef("top_bar").GetRect();
    const int right = pos.x + bar.x + map->GetPeopleOffset() + 200 + bar.w - 235;
    int end = -1;
    for (int y = pos.y + bar.y; y < pos.y + bar.y + 45; ++y)
      for (int x = right + 10; x < 1920; ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * 1920 + x) * 3];
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) end = std::max(end, x);
      }
    return end;
  };
  const int normal = promptEnd(false);
  const int large = promptEnd(true);
  SetSetting("large_font", 0);
  g_FontControl.ClearStyleCache();
  ASSERT_GT(normal, 0) << "the prompt is drawn right of the bar";
  EXPECT_GT(large, normal + 3) << "the prompt keeps its size with the large text";
}

// On the island the closed upgrade window's three short tabs each show their mech inside the
// tab's frame, at every window size. Saved as map_squad_tabs_<w>x<h>.png.
class SquadTabsTest : public MapScreenTest {
 protected:
  void CheckAt(Point size) {
    SetUpAt(size.x, size.y);
    testing::internal::CaptureStdout();
    map->StartNewGame(Squad({"", "PunchMech", "CannonMech", "LobberMech"}, {}));
    DiscardCapturedStdout();
    map->GetIntroTransition().Stop(false);
    EnterFirstIsland();
    for (int i = 0; i < 10; ++i) Frame();
    const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    ResearchControl& upgrade = map->squad.GetUpgradeScreen();
    ASSERT_FALSE(upgrade.IsOpen()) << tag;
    const std::vector<Pawn*>& mechs = map->squad.GetPawns();
    ASSERT_EQ(mechs.size(), 3u) << tag;
    Frame();
    Save("map_squad_tabs_" + tag + ".png");
    PlacedQuadRecorder recorder;
    Frame();
    for (int i = 0; i < 3; ++i) {
      const Rect2D tab = upgrade.GetTabRect(i);
      const std::vector<PlacedQuad> pictures =
          recorder.Of(TexturesOf(mechs[static_cast<size_t>(i)]->GetMainAnimation().def.image));
      ASSERT_FALSE(pictures.empty()) << tag << " tab " << i;
      for (const PlacedQuad& q : pictures)
        EXPECT_TRUE(q.Inside(tab)) << tag << " tab " << i << " (" << tab.x << ", " << tab.y << ", "
                                   << tab.w << " x " << tab.h << "): the mech at " << q.left << ", "
                                   << q.top << " to " << q.right << ", " << q.bottom;
    }
  }
};

TEST_F(SquadTabsTest, EachMechStaysInsideItsTabAt1024x768) { CheckAt(Point(1024, 768)); }
TEST_F(SquadTabsTest, EachMechStaysInsideItsTabAt1280x720) { CheckAt(Point(1280, 720)); }
TEST_F(SquadTabsTest, EachMechStaysInsideItsTabAt1920x1080) { CheckAt(Point(1920, 1080)); }

// The first island's panel at 1024 x 768: the threat scanner's creatures lie between its box's
// sides and the boss's word ends inside it (no white text right of the box). Saved as
// map_threats_1024x768.png.
TEST_F(MapScreenTest, TheThreatScannerRowStaysInsideItsBoxAt1024x768) {
  SetUpAt(1024, 768);
  StartTheHangarsSquad();
  map->GetIntroTransition().Stop(false);
  Frame();
  HoverIsland(0);
  ASSERT_EQ(Islands().GetHoveredIsland(), 0);
  const std::vector<unsigned char> rgb = Save("map_threats_1024x768.png");
  PlacedQuadRecorder recorder;
  Frame();
  const Rect2D info = Islands().GetIslandInfoPanelRect(0);
  const Rect2D box(info.x, info.y + info.h + 10, info.w, 80);
  ASSERT_LE(box.x + box.w, 1024);
  const std::vector<Animation>& threats = Islands().GetIslands()[0].threats;
  ASSERT_FALSE(threats.empty());
  for (const Animation& threat : threats) {
    const std::vector<PlacedQuad> drawn = recorder.Of(TexturesOf(threat.def.image));
    ASSERT_FALSE(drawn.empty()) << threat.def.imageName;
    for (const PlacedQuad& q : drawn)
      EXPECT_TRUE(q.left >= box.x && q.right <= box.x + box.w)
          << threat.def.imageName << " from " << q.left << " to " << q.right << ", the box from "
          << box.x << " to " << box.x + box.w;
  }
  int white = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x + box.w; x < 1024; ++x) {
      const unsigned char* p = &rgb[(static_cast<size_t>(y) * 1024 + x) * 3];
      if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++white;
    }
  EXPECT_EQ(white, 0) << "text right of the threat scanner";
}

// Each island's threat scanner shows every creature its missions draw, the boss last beside its
// word: each is a hostile (no building of the squad's), the boss a leader, and every picture is
// drawn and shows on the box's dark fill (the boss's too). Saved as map_threats_island<n>.png.
TEST_F(MapScreenTest, EachIslandsThreatScannerShowsEveryCreatureAndItsBoss) {
  SetUpAt(1024, 768);
  StartTheHangarsSquad();
  map->GetIntroTransition().Stop(false);
  GetProfile("").SetUnlockedIsland(3);
  for (int island = 0; island < 4; ++island) {
    Frame();
    HoverIsland(island);
    ASSERT_EQ(Islands().GetHoveredIsland(), island);
    const std::vector<unsigned char> rgb =
        Save("map_threats_island" + std::to_string(island) + ".png");
    PlacedQuadRecorder recorder;
    Frame();
    const Rect2D info = Islands().GetIslandInfoPanelRect(island);
    const Rect2D box(info.x, info.y + info.h + 10, info.w, 80);
    const std::vector<std::string> names =
        CallLuaMethodList<std::string>(gActiveLua, "GAME", "GetIslandList", island + 1);
    // The kinds the island's missions draw, in their order and each once, then its boss.
    const std::vector<std::vector<std::string>> kinds = {
        {"Scorpion", "Hornet", "Beetle", "Boss_Scorpion"},
        {"Scorpion", "Leaper", "Hornet", "Digger", "Firefly", "Blobber", "Boss_Hornet"},
        {"Scorpion", "Hornet", "Spider", "Beetle", "Leaper", "Firefly", "Blobber", "Boss_Beetle"},
        {"Scorpion", "Hornet", "Beetle", "Digger", "Spider", "Leaper", "Firefly", "Boss_Firefly"}};
    EXPECT_EQ(names, kinds[island]);
    const std::vector<Animation>& threats = Islands().GetIslands()[island].threats;
    ASSERT_EQ(threats.size(), names.size()) << "island " << island;
    ASSERT_FALSE(threats.empty()) << "island " << island;
    // Each kind is drawn with a picture of its own (the boss is one of its kind).
    std::set<std::string> sheets;
    for (std::size_t i = 0; i + 1 < threats.size(); ++i)
      EXPECT_TRUE(sheets.insert(threats[i].def.imageName).second)
          << "island " << island << ": " << names[i] << " is drawn with another kind's "
          << threats[i].def.imageName;
    for (std::size_t i = 0; i < threats.size(); ++i) {
      const std::string what = "island " + std::to_string(island) + " " + names[i];
      const bool boss = i + 1 == threats.size();
      const std::string type = boss ? names[i] : names[i] + "1";
      EXPECT_EQ(CallLuaMethod<int>(gActiveLua, type, "GetDefaultTeam"), TEAM_ENEMY) << what;
      if (boss) {
        EXPECT_NE(CallLuaMethod<int>(gActiveLua, type, "GetLeader"), 0) << what;
      }
      const std::vector<PlacedQuad> drawn = recorder.Of(TexturesOf(threats[i].def.image));
      ASSERT_FALSE(drawn.empty()) << what;
      // The picture's own pixels: off the box's fill (13, 15, 23) inside the box.
      int shown = 0;
      for (const PlacedQuad& q : drawn)
        for (int y = std::max(static_cast<int>(q.top), box.y + 2);
             y < std::min(static_cast<int>(q.bottom), box.y + box.h - 2); ++y)
          for (int x = std::max(static_cast<int>(q.left), box.x + 2);
               x < std::min(static_cast<int>(q.right), box.x + box.w - 2); ++x) {
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * 1024 + x) * 3];
            if (std::abs(p[0] - 13) + std::abs(p[1] - 15) + std::abs(p[2] - 23) > 60) ++shown;
          }
      EXPECT_GT(shown, 100) << what << " is not seen";
    }
  }
  ResetProfileStore();
}

TEST_F(MapScreenTest, TheMapIsDrawnForAPersonToLookAtDefaultSize) { Shoot(Point(1280, 720)); }

TEST_F(MapScreenTest, TheMapIsDrawnForAPersonToLookAtLargeSize) { Shoot(Point(1920, 1080)); }

}  // namespace
