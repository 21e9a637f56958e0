// The campaign map screen with the whole game loaded: the island map's camera (its scales, the
// layout nudge, the two transforms, the island hit test, the zoom), its input (a click or a tap
// on an island, Escape, the gamepad cursor), the map screen's top-bar focus, background flash,
// batches, fade, intro and options button, and the drawing of islands and panels. The screen
// is saved beside the test program (map_*.png) for a person to look at.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/board_screen.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "campaign/unlock_window.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/victory_screen.h"
#include "render/gl_stacks.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/first_mission.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"

namespace {

class MapScreenTest : public BoardScreenBase {
 protected:
  void SetUpAt(int w, int h) {
    OpenGameWithFontStyles(w, h);
    ResetSettings();
    SetMouseMode();
    ResetSoundState();
    Sound().initialised = true;
    GameEventLog::Reset();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    EngineLink<ActiveLuaLinks>::Install(&links_);
    srand(5);
    map = std::make_unique<GameMap>();
    map->islandMap.NewCampaign();
    map->islandMap.SetTipCloser(map.get());
  }
  void TearDown() override {
    map.reset();
    links_.SetGame(gActiveLua, nullptr);
    links_.SetBoard(gActiveLua, nullptr);
    gGamepad.UpdateStick(0, 0);
    gMouse.SetPosition(0, 0);
    ResetSettings();
    SetMouseMode();
    ResetSoundState();
    GameEventLog::Reset();
    BoardScreenBase::TearDown();
  }
  void Lua(const std::string& text) { ASSERT_EQ(gActiveLua.RunString(text), "") << text; }
  static int Heard(const std::string& sound) {
    const auto it = Sound().requests.find("event:" + sound);
    return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
  }
  // A new screen size in UI units.
  static void Resize(int w, int h) {
    StoreWindowSize(Point(w, h));
    StoreRenderSize(Point(w, h));
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  IslandMap& Islands() { return map->islandMap; }
  // Frames of the map screen until the camera stands still.
  void SettleCamera() {
    for (int i = 0; i < 60 && Islands().IsZooming(); ++i) Frame();
  }
  void Frame() {
    BeginFrame(width_, height_);
    map->Draw();
    GameEventLog::EndFrame();
  }
  // A click with the mouse at a point.
  void ClickAt(Point p) {
    gMouse.SetPosition(p.x, p.y);
    map->OnMouseMove(p.x, p.y);
    map->OnMouseClick(1, 1);
    map->OnMouseClick(2, 1);
  }
  // Into island 0 with a click, the camera settled and the reveal over.
  void EnterFirstIsland() {
    Frame();
    ClickAt(Centre(Islands().GetIslandScreenRect(0)));
    SettleCamera();
    for (int i = 0; i < 80 && Islands().IsAnimating(); ++i) {
      Islands().Update();
      Frame();
    }
  }

  void Shoot(Point size);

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
    testing::internal::GetCapturedStdout();
    return map->GetMission();
  }
  // The colour of the screen's pixel at (x, y) from the top left, as last drawn.
  std::array<unsigned char, 3> PixelAt(int x, int y) {
    std::array<unsigned char, 3> rgb{};
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
  }

  std::unique_ptr<GameMap> map;
  GameLuaLinks links_;
};

TEST_F(MapScreenTest, TheBaseScaleFollowsTheScreenAndTheOverride) {
  SetUpAt(1280, 720);
  struct Case {
    int w, h;
    float scale;
  };
  for (const Case& c : std::vector<Case>{{1280, 720, 2.0f},
                                         {1319, 1440, 2.0f},
                                         {1920, 979, 2.0f},
                                         {1920, 1080, 3.0f},
                                         {2559, 1440, 3.0f},
                                         {2560, 1440, 4.0f}}) {
    Resize(c.w, c.h);
    EXPECT_FLOAT_EQ(Islands().GetMapScale(), c.scale) << c.w << " x " << c.h;
  }
  Resize(1280, 720);
  Islands().UpdateCamera();
  EXPECT_FLOAT_EQ(Islands().GetViewScale(), 2.0f);
  Islands().OpenIsland(0);
  Islands().UpdateCamera();
  EXPECT_FLOAT_EQ(Islands().GetViewScale(), 6.0f);
  Islands().SetScaleOverride(4.0f);
  Islands().UpdateCamera();
  EXPECT_FLOAT_EQ(Islands().GetViewScale(), 12.0f);
  Islands().SetScaleOverride(0.0f);
  Islands().UpdateCamera();
  EXPECT_FLOAT_EQ(Islands().GetViewScale(), 6.0f);
}

TEST_F(MapScreenTest, TheTransformsUndoEachOtherLessTheNudge) {
  SetUpAt(1280, 720);
  struct Case {
    int w, h;
    Point nudge0, nudge3;
  };
  // Small screens and scale 3 up to 1799 wide move slots 0 and 3.
  for (const Case& c : std::vector<Case>{{1280, 720, {0, 0}, {0, 0}},
                                         {1024, 720, {50, 0}, {-80, 15}},
                                         {1799, 1000, {50, 0}, {-80, 15}},
                                         {1800, 1000, {0, 0}, {0, 0}}}) {
    Resize(c.w, c.h);
    EXPECT_EQ(Islands().GetLayoutNudge(0), c.nudge0) << c.w;
    EXPECT_EQ(Islands().GetLayoutNudge(3), c.nudge3) << c.w;
    EXPECT_EQ(Islands().GetLayoutNudge(4), c.nudge0) << c.w;
    for (const char* magic : {"Point(0, 0)", "Point(3, -2)"}) {
      Lua(std::string("Island_Magic = { ") + magic + ", " + magic + ", " + magic + ", " + magic +
          " }");
      for (int slot : {0, 3}) {
        Islands().OpenIsland(slot);
        for (const Point p : {Point(40, 30), Point(100, 90), Point(7, 151)}) {
          const Point back = Islands().ScreenToIsland(Islands().IslandToScreen(p));
          EXPECT_EQ(back, Point(p.x - Islands().GetLayoutNudge(slot).x,
                                p.y - Islands().GetLayoutNudge(slot).y))
              << c.w << " slot " << slot << " magic " << magic;
        }
      }
    }
  }
}

TEST_F(MapScreenTest, AMagicListShorterThanTheSlotsMovesNothing) {
  SetUpAt(1280, 720);
  Lua("Island_Magic = { Point(5, 5) }");
  EXPECT_EQ(Point(Islands().GetMagicOffset(0)), Point(5, 5));
  testing::internal::CaptureStdout();
  const PointF missing = Islands().GetMagicOffset(3);
  testing::internal::GetCapturedStdout();
  EXPECT_FLOAT_EQ(missing.x, 0.0f);
  EXPECT_FLOAT_EQ(missing.y, 0.0f);
  Islands().OpenIsland(3);
  const Point p(60, 60);
  EXPECT_EQ(Islands().ScreenToIsland(Islands().IslandToScreen(p)), p);
}

TEST_F(MapScreenTest, TheIslandHitTestSkipsEdgesSecuredIslandsAndAClosedVolcano) {
  SetUpAt(1280, 720);
  const Rect2D r = Islands().GetIslandScreenRect(0);
  ASSERT_GT(r.w, 0);
  EXPECT_EQ(Islands().IslandAt(r.x + 1, r.y + 1), 0);
  EXPECT_EQ(Islands().IslandAt(r.x, r.y + 5), -1);
  EXPECT_EQ(Islands().IslandAt(r.x + 5, r.y + r.h), -1);
  EXPECT_EQ(Islands().IslandAt(-1, 5), -1);
  const Point volcano = Centre(Islands().GetIslandScreenRect(IslandMap::kVolcano));
  EXPECT_EQ(Islands().IslandAt(volcano.x, volcano.y), -1);
  Islands().SetFinalUnlocked(true);
  EXPECT_EQ(Islands().IslandAt(volcano.x, volcano.y), IslandMap::kVolcano);
  Lua("RegionData = { sector = 0, island = -1, island0 = { corporation = 'Corp_Grass', id = 0, "
      "secured = true }, island1 = { corporation = 'Corp_Desert', id = 1 }, island2 = { "
      "corporation = 'Corp_Snow', id = 2 }, island3 = { corporation = 'Corp_Factory', id = 3 } }");
  Islands().SetFinalUnlocked(false);
  testing::internal::CaptureStdout();
  Islands().Load();
  testing::internal::GetCapturedStdout();
  Lua("RegionData = nil");
  EXPECT_EQ(Islands().IslandAt(r.x + r.w / 2, r.y + r.h / 2), -1);
}

TEST_F(MapScreenTest, TheZoomTakesHalfASecondWithAMouseAndLessOnTouch) {
  SetUpAt(1280, 720);
  struct Case {
    bool touch;
    int mode;
    float duration;
  };
  for (const Case& c : std::vector<Case>{{false, 2, 0.5f},
                                         {false, 3, 0.5f},
                                         {true, 0, 0.35f},
                                         {true, 2, 0.35f},
                                         {true, 1, 0.35f},
                                         {true, 3, 0.5f}}) {
    if (c.touch)
      SetTouchMode();
    else
      SetMouseMode();
    Islands().SetViewMode(c.mode);
    EXPECT_FLOAT_EQ(Islands().GetZoomTimer().duration, c.duration) << c.touch << " " << c.mode;
    EXPECT_TRUE(Islands().GetZoomTimer().eased);
  }
  SetMouseMode();
  // While the camera moves the pointer hovers nothing.
  Islands().SetViewMode(IslandMap::kWorldView);
  const Point on = Centre(Islands().GetIslandScreenRect(0));
  Islands().OnMouseMove(on.x, on.y);
  EXPECT_EQ(Islands().GetHoveredIsland(), -1);
  SettleCamera();
  Islands().OnMouseMove(on.x, on.y);
  EXPECT_EQ(Islands().GetHoveredIsland(), 0);
}

TEST_F(MapScreenTest, OneClickEntersAnUnlockedIslandAndNoneALockedOne) {
  SetUpAt(1280, 720);
  Frame();
  // A locked island is hovered but not entered.
  ClickAt(Centre(Islands().GetIslandScreenRect(1)));
  EXPECT_EQ(Islands().GetHoveredIsland(), 1);
  EXPECT_TRUE(Islands().IsWorldView());
  ClickAt(Centre(Islands().GetIslandScreenRect(0)));
  EXPECT_FALSE(Islands().IsWorldView());
  EXPECT_EQ(Islands().GetIsland(), 0);
  EXPECT_EQ(Heard("/ui/map/map_flyin"), 1);
  EXPECT_FALSE(Islands().TakeIslandEntered()) << "not while the camera flies";
  SettleCamera();
  EXPECT_TRUE(Islands().TakeIslandEntered());
  EXPECT_FALSE(Islands().TakeIslandEntered());
  EXPECT_FLOAT_EQ(Islands().GetViewScale(), 6.0f);
}

TEST_F(MapScreenTest, EnteringAnIslandClosesTheMapsTips) {
  SetUpAt(1280, 720);
  Frame();
  const Point on = Centre(Islands().GetIslandScreenRect(0));
  gMouse.SetPosition(on.x, on.y);
  map->OnMouseMove(on.x, on.y);
  map->tips.emplace_back(Point(5, 5), "Tutorial_IslandNewGame", false, Point(-1, -1));
  Islands().FlyIn();
  EXPECT_TRUE(map->tips.empty());
}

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

TEST_F(MapScreenTest, AClickOnAnOfferedRegionOpensItsBoxAndEscapeClosesIt) {
  SetUpAt(1280, 720);
  EnterFirstIsland();
  ASSERT_FALSE(Islands().GetOfferedRegions().empty());
  IncidentRegion* region = nullptr;
  for (int i = 0; i < IslandMap::kRegionCount && region == nullptr; ++i)
    if (Islands().GetRegion(i)->HasMission()) region = Islands().GetRegion(i);
  ASSERT_NE(region, nullptr);
  const Point inside = [&] {
    const Rect2D image = region->GetImageRect();
    for (int y = image.y; y < image.y + image.h; ++y)
      for (int x = image.x; x < image.x + image.w; ++x)
        if (region->ContainsPoint(x, y)) return Point(x, y);
    return Point(-1, -1);
  }();
  ASSERT_NE(inside.x, -1);
  const Point screen = Islands().IslandToScreen(
      Point(inside.x + Islands().GetLayoutNudge(0).x, inside.y + Islands().GetLayoutNudge(0).y));
  // The screen point of the region's inside is hovered where it shows.
  ClickAt(Point(screen.x + 3, screen.y + 3));
  EXPECT_EQ(Islands().GetOpenRegion(), region);
  // With spare cores the click shows the cores alert.
  map->OnKey(1, SDLK_ESCAPE);
  EXPECT_EQ(Islands().GetOpenRegion(), nullptr);
  EXPECT_FALSE(region->IsBoxActive());
  map->squad.AddCores(1);
  ClickAt(Point(screen.x + 3, screen.y + 3));
  EXPECT_EQ(Islands().GetOpenRegion(), region);
  EXPECT_EQ(map->squad.GetMeter().GetAlert().GetText(), "Alert_Cores");
  // The map fades at 6 per second while the box is open and comes back at once.
  Frame();
  Frame();
  EXPECT_NEAR(map->GetMapAlpha(), 1.0f - 2.0f * 6.0f / 32.0f, 0.01f);
  map->OnKey(1, SDLK_AC_BACK);
  Frame();
  EXPECT_FLOAT_EQ(map->GetMapAlpha(), 1.0f);
}

TEST_F(MapScreenTest, TheGamepadCursorStartsLeftOfTheCentreAndStaysOnScreen) {
  SetUpAt(1280, 720);
  SetGamepadMode();
  Islands().UpdateGamepadCursor();
  EXPECT_EQ(Islands().GetGamepadCursor(), Point(590, 360));
  gGamepad.UpdateStick(32767, 0);
  const float speed = GetJoystickSpeed();
  Islands().UpdateGamepadCursor();
  const float step = FrameTimer::GetScaledDelta() * 45.0f * speed;
  EXPECT_NEAR(Islands().GetGamepadCursor().x, 590 + step, 1.0f);
  for (int i = 0; i < 500; ++i) Islands().UpdateGamepadCursor();
  EXPECT_EQ(Islands().GetGamepadCursor().x, 1280);
  gGamepad.UpdateStick(-32767, -32767);
  for (int i = 0; i < 800; ++i) Islands().UpdateGamepadCursor();
  EXPECT_EQ(Islands().GetGamepadCursor(), Point(0, 0));
}

TEST_F(MapScreenTest, TheTopBarFocusCyclesThroughItsItems) {
  SetUpAt(1280, 720);
  SetGamepadMode();
  struct Case {
    int timer;
    int button;
    std::vector<int> focus;
  };
  for (const Case& c : std::vector<Case>{{1, 14, {0, 1, 2, 3, 4, 5, -1, 0}},
                                         {1, 13, {5, 4, 3, 2, 1, 0, -1, 5}},
                                         {0, 11, {0, 1, 2, 3, 4, -1}},
                                         {0, 12, {4, 3, 2, 1, 0, -1}}}) {
    SetSetting("timer_ui", c.timer);
    map->OnControllerButton(1, 1);  // any other button clears the focus
    EXPECT_EQ(map->GetTopBarFocus(), -1);
    for (std::size_t i = 0; i < c.focus.size(); ++i) {
      map->OnControllerButton(1, c.button);
      EXPECT_EQ(map->GetTopBarFocus(), c.focus[i]) << c.timer << " " << c.button << " " << i;
    }
  }
}

TEST_F(MapScreenTest, AGridHitFlashesTheBackgroundAndAResizeRebuildsTheBatchesOnce) {
  SetUpAt(1280, 720);
  Frame();
  EXPECT_EQ(map->GetBackgroundBuilds(), 1);
  Frame();
  EXPECT_EQ(map->GetBackgroundBuilds(), 1);
  Resize(1024, 720);
  Frame();
  Frame();
  EXPECT_EQ(map->GetBackgroundBuilds(), 2);
  Resize(1280, 720);
  Frame();
  struct Case {
    int event;
    bool resisted;
  };
  for (const Case& c : std::vector<Case>{{GameEvent::BuildingResisted, true},
                                         {GameEvent::BuildingDamaged, false}}) {
    GameEventLog::AddEvent(c.event, 1);
    GameEventLog::EndFrame();
    map->DrawBackground();
    GameEventLog::EndFrame();
    EXPECT_EQ(map->IsFlashResisted(), c.resisted);
    EXPECT_FLOAT_EQ(map->GetFlashTimer().duration, 1.5f);
    // Fading in over the first 0.2 of the flash, out over its last 0.2.
    float previous = map->GetFlashAlpha();
    EXPECT_LT(previous, 0.2f);
    int frames = 1;
    for (; map->GetFlashTimer().GetProgress(-1.0f) < 0.2f; ++frames) {
      map->DrawBackground();
      EXPECT_GE(map->GetFlashAlpha(), previous);
      previous = map->GetFlashAlpha();
    }
    map->DrawBackground();
    EXPECT_FLOAT_EQ(map->GetFlashAlpha(), 1.0f);
    while (map->GetFlashTimer().GetProgress(-1.0f) < 0.9f) map->DrawBackground();
    EXPECT_NEAR(map->GetFlashAlpha(), 0.5f, 0.1f);
    while (map->GetFlashTimer().active) map->DrawBackground();
  }
}

TEST_F(MapScreenTest, DuringTheIntroPointerMovesAreIgnoredAndClicksReachTheMap) {
  SetUpAt(1280, 720);
  Frame();
  map->GetIntroTransition().Start(0.0f);
  const Point on = Centre(Islands().GetIslandScreenRect(0));
  map->OnMouseMove(on.x, on.y);
  EXPECT_EQ(Islands().GetHoveredIsland(), -1);
  map->GetIntroTransition().Stop(false);
  map->OnMouseMove(on.x, on.y);
  EXPECT_EQ(Islands().GetHoveredIsland(), 0);
  map->GetIntroTransition().Start(0.0f);
  map->OnMouseClick(1, 1);
  EXPECT_FALSE(Islands().IsWorldView());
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

TEST_F(MapScreenTest, ALockedIslandsPanelShowsOnlyTheUnlockTextAndTheScannerSpacing) {
  SetUpAt(1280, 720);
  Frame();
  const Rect2D locked = Islands().GetIslandInfoPanelRect(1);
  EXPECT_EQ(locked.w, 511);
  EXPECT_EQ(locked.h, 88);
  // Its one line, centred on the panel, stays inside it.
  const int headings = g_FontControl.GetFontStyle("CorpHeadings", GetLanguage());
  const std::string unlock =
      GetText("Island_Unlock", "3", GetText("Island_Unlock_Mult", "", "", ""), "");
  EXPECT_NE(unlock, "Island_Unlock");
  EXPECT_LE(GetTextSize(headings, 10000, unlock).x, static_cast<float>(locked.w - 20)) << unlock;
  const Rect2D open = Islands().GetIslandInfoPanelRect(0);
  EXPECT_EQ(open.w, 491);
  EXPECT_GT(open.h, 278);
  EXPECT_LE(open.y, 720 - 570);
  // An island near the right edge has its panel on its left.
  const Rect2D right = Islands().GetIslandScreenRect(3);
  ASSERT_GT(right.x + right.w + 25, 1280 - 500);
  EXPECT_EQ(Islands().GetIslandInfoPanelRect(3).x, right.x - 450);
  EXPECT_EQ(IslandMap::ThreatSpacing(6), 20);
  EXPECT_EQ(IslandMap::ThreatSpacing(7), 0);
  for (int n : {1, 5, 8}) EXPECT_EQ(IslandMap::ThreatSpacing(n), 40) << n;
}

// The screen at a size: the slide-in, the world view with an island's panel and a locked
// island's, the zoom, the island with the reveal circle, a hovered region, the gamepad cursor,
// and a mission's results over the map.
void MapScreenTest::Shoot(Point size) {
  SetUpAt(size.x, size.y);
  // A run's squad, as the hangar hands it over.
  testing::internal::CaptureStdout();
  map->StartNewGame(Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}));
  testing::internal::GetCapturedStdout();
  const std::string tag = std::to_string(size.x);
  map->GetIntroTransition().Start(0.0f);
  for (int i = 0; i < 12; ++i) Frame();
  Save("map_slide_in_" + tag + ".png");
  map->GetIntroTransition().Stop(false);
  Frame();
  const Point on = Centre(Islands().GetIslandScreenRect(0));
  gMouse.SetPosition(on.x, on.y);
  map->OnMouseMove(on.x, on.y);
  Frame();
  Save("map_world_panel_" + tag + ".png");
  const Point locked = Centre(Islands().GetIslandScreenRect(3));
  map->OnMouseMove(locked.x, locked.y);
  Frame();
  Save("map_world_locked_" + tag + ".png");
  map->OnMouseMove(on.x, on.y);
  map->OnMouseClick(1, 1);
  for (int i = 0; i < 8; ++i) Frame();
  Save("map_zoom_" + tag + ".png");
  SettleCamera();
  // The reveal as after a mission played on the tower's neighbour.
  Islands().OfferMissions(Islands().GetOfferedRegions().empty() ? 1
                                                                : Islands().GetOfferedRegions()[0]);
  for (int i = 0; i < 12; ++i) {
    Islands().Update();
    Frame();
  }
  Save("map_reveal_" + tag + ".png");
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
  Save("map_island_hover_" + tag + ".png");
  SetGamepadMode();
  Islands().UpdateGamepadCursor();
  Frame();
  Save("map_gamepad_" + tag + ".png");
  // The results of a mission over the map, as when a played mission has closed.
  SetMouseMode();
  BoardPlayer* mission = StartAnOfferedMission();
  ASSERT_NE(mission, nullptr);
  // Won at once, as the developer's "win" does; the map opens the results when it closes.
  if (mission->GetState() == BoardPlayer::kDeployment) mission->GetBoard()->PlaceMechs(PointList());
  mission->forcedResult = BoardPlayer::kWon;
  testing::internal::CaptureStdout();
  for (int i = 0;
       i < 1500 && (map->resultScreen == nullptr || !map->resultScreen->IsContinueActive()); ++i) {
    map->Update();
    Frame();
  }
  testing::internal::GetCapturedStdout();
  ASSERT_NE(map->resultScreen, nullptr);
  Frame();
  Save("map_results_" + tag + ".png");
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

TEST_F(MapScreenTest, TheMapIsDrawnForAPersonToLookAtDefaultSize) { Shoot(Point(1280, 720)); }

TEST_F(MapScreenTest, TheMapIsDrawnForAPersonToLookAtLargeSize) { Shoot(Point(1920, 1080)); }

}  // namespace
