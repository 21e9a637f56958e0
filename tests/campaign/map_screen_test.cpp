// The campaign map screen with the whole game loaded and no window (the map draws into a
// recorder): the island map's camera (its scales, the layout nudge, the two transforms, the
// island hit test, the zoom, an island's information panel), its input (a click on an island or
// a region, Escape, the gamepad cursor, the intro), and the map screen's top-bar focus,
// background flash, batches and fade.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/recorded_screen.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "campaign/map_screen_fixture.h"
#include "lua_api/lua_api.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"

namespace {

using MapScreenTest = MapScreenFixture<RecordedScreenBase>;

// Walks the base scale across its thresholds, then checks that an opened island is shown at three
// times the base scale.
TEST_F(MapScreenTest, TheBaseScaleFollowsTheScreenAndTheOverride) {
  SetUpAt(1280, 720);
  struct Case {
    int w, h;
    float scale;
  };
  // A larger scale needs both enough width and enough height: 1319 x 1440 is held at 2 by its
  // width and 1920 x 979 by its height, while one pixel of width separates 3 from 4 at 1440 high.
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
  // Opening an island this way needs no frames for a zoom: the next camera update already gives 2
  // * 3 = 6.
  Islands().OpenIsland(0);
  Islands().UpdateCamera();
  EXPECT_FLOAT_EQ(Islands().GetViewScale(), 6.0f);
  // The override takes the place of the base scale and is still tripled for an open island, 4 * 3
  // = 12. Zero removes it, and the scale goes back to the one from the screen size.
  Islands().SetScaleOverride(4.0f);
  Islands().UpdateCamera();
  EXPECT_FLOAT_EQ(Islands().GetViewScale(), 12.0f);
  Islands().SetScaleOverride(0.0f);
  Islands().UpdateCamera();
  EXPECT_FLOAT_EQ(Islands().GetViewScale(), 6.0f);
}

// Takes points from the island to the screen and back. What returns is the point less the slot's
// layout nudge, whatever the magic offset, so code that wants the exact point has to add the nudge
// first.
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
    // Slot 4 shares slot 0's nudge at each of these sizes.
    EXPECT_EQ(Islands().GetLayoutNudge(4), c.nudge0) << c.w;
    // The list needs four entries to reach slot 3. The second, non-zero offset shows that the two
    // transforms cancel it out.
    for (const char* magic : {"Point(0, 0)", "Point(3, -2)"}) {
      Lua(std::string("Island_Magic = { ") + magic + ", " + magic + ", " + magic + ", " + magic +
          " }");
      for (int slot : {0, 3}) {
        Islands().OpenIsland(slot);
        for (const Point p : {Point(40, 30), Point(100, 90), Point(7, 151)}) {
          const Point back = Islands().ScreenToIsland(Islands().IslandToScreen(p));
          // At 1024 wide, (40, 30) comes back as (-10, 30) in slot 0, whose nudge is (50, 0), and
          // as (120, 15) in slot 3, whose nudge is (-80, 15).
          EXPECT_EQ(back, Point(p.x - Islands().GetLayoutNudge(slot).x,
                                p.y - Islands().GetLayoutNudge(slot).y))
              << c.w << " slot " << slot << " magic " << magic;
        }
      }
    }
  }
}

// A slot beyond the end of Island_Magic gets a zero offset, and its transforms still work.
TEST_F(MapScreenTest, AMagicListShorterThanTheSlotsMovesNothing) {
  SetUpAt(1280, 720);
  Lua("Island_Magic = { Point(5, 5) }");
  EXPECT_EQ(Point(Islands().GetMagicOffset(0)), Point(5, 5));
  // Whatever the lookup prints is kept out of the test's output. The capture has to be ended
  // before another can begin, since googletest allows one at a time.
  testing::internal::CaptureStdout();
  const PointF missing = Islands().GetMagicOffset(3);
  DiscardCapturedStdout();
  EXPECT_FLOAT_EQ(missing.x, 0.0f);
  EXPECT_FLOAT_EQ(missing.y, 0.0f);
  // Slot 3 has no nudge at 1280 x 720, so the round trip must return the very same point.
  Islands().OpenIsland(3);
  const Point p(60, 60);
  EXPECT_EQ(Islands().ScreenToIsland(Islands().IslandToScreen(p)), p);
}

// Covers the places where the hit test answers -1: on an island's border, off the screen, on the
// volcano while it is closed, and on a secured island.
TEST_F(MapScreenTest, TheIslandHitTestSkipsEdgesSecuredIslandsAndAClosedVolcano) {
  SetUpAt(1280, 720);
  const Rect2D r = Islands().GetIslandScreenRect(0);
  // An empty rectangle would make the border checks below meaningless, so the test stops here.
  ASSERT_GT(r.w, 0);
  // The border itself does not count: one pixel inside the top left corner hits, while x equal to
  // r.x or y equal to r.y + r.h misses.
  EXPECT_EQ(Islands().IslandAt(r.x + 1, r.y + 1), 0);
  EXPECT_EQ(Islands().IslandAt(r.x, r.y + 5), -1);
  EXPECT_EQ(Islands().IslandAt(r.x + 5, r.y + r.h), -1);
  EXPECT_EQ(Islands().IslandAt(-1, 5), -1);
  const Point volcano = Centre(Islands().GetIslandScreenRect(IslandMap::kVolcano));
  EXPECT_EQ(Islands().IslandAt(volcano.x, volcano.y), -1);
  // The same point on the volcano becomes a hit once the final island is unlocked, so the flag
  // alone decides.
  Islands().SetFinalUnlocked(true);
  EXPECT_EQ(Islands().IslandAt(volcano.x, volcano.y), IslandMap::kVolcano);
  // Load takes its state from this global table, so the table must be set before the call. Only
  // island0 is marked as secured.
  Lua("RegionData = { sector = 0, island = -1, island0 = { corporation = 'Corp_Grass', id = 0, "
      "secured = true }, island1 = { corporation = 'Corp_Desert', id = 1 }, island2 = { "
      "corporation = 'Corp_Snow', id = 2 }, island3 = { corporation = 'Corp_Factory', id = 3 } }");
  Islands().SetFinalUnlocked(false);
  testing::internal::CaptureStdout();
  Islands().Load();
  DiscardCapturedStdout();
  // The global is removed once it has been loaded, so that it does not linger in the Lua state.
  Lua("RegionData = nil");
  // The centre of island 0 lies well within the border, so the miss comes from its secured state.
  EXPECT_EQ(Islands().IslandAt(r.x + r.w / 2, r.y + r.h / 2), -1);
}

// The zoom's length depends on both the input mode and the view it goes to.
TEST_F(MapScreenTest, TheZoomTakesHalfASecondWithAMouseAndLessOnTouch) {
  SetUpAt(1280, 720);
  struct Case {
    bool touch;
    IslandMap::ViewMode mode;
    float duration;
  };
  // Touch shortens the zoom to 0.35 s except on the way from an island back to the world, which
  // keeps the 0.5 s of the mouse.
  for (const Case& c : std::vector<Case>{{false, IslandMap::kIslandView, 0.5f},
                                         {false, IslandMap::kWorldFromIsland, 0.5f},
                                         {true, IslandMap::kPreviewView, 0.35f},
                                         {true, IslandMap::kIslandView, 0.35f},
                                         {true, IslandMap::kWorldView, 0.35f},
                                         {true, IslandMap::kWorldFromIsland, 0.5f}}) {
    // The input mode has to be set first, because SetViewMode picks the duration when it starts
    // the zoom.
    if (c.touch)
      SetTouchMode();
    else
      SetMouseMode();
    Islands().SetViewMode(c.mode);
    EXPECT_FLOAT_EQ(Islands().GetZoomTimer().duration, c.duration)
        << c.touch << " " << static_cast<int>(c.mode);
    EXPECT_TRUE(Islands().GetZoomTimer().eased);
  }
  SetMouseMode();
  // While the camera moves the pointer hovers nothing.
  Islands().SetViewMode(IslandMap::kWorldView);
  const Point on = Centre(Islands().GetIslandScreenRect(0));
  Islands().OnMouseMove(on.x, on.y);
  EXPECT_EQ(Islands().GetHoveredIsland(), -1);
  // The same move is sent again after the zoom has ended, because the move that came during it was
  // dropped and left nothing hovered.
  SettleCamera();
  Islands().OnMouseMove(on.x, on.y);
  EXPECT_EQ(Islands().GetHoveredIsland(), 0);
}

// A touch preview ends with the next update once the input is no longer touch: the island is no
// longer hovered and the camera goes back to the world view.
TEST_F(MapScreenTest, ATouchPreviewEndsWhenTheInputIsNoLongerTouch) {
  SetUpAt(1280, 720);
  Frame();
  SetTouchMode();
  const Point on = Centre(Islands().GetIslandScreenRect(0));
  Islands().OnMouseMove(on.x, on.y);
  // In touch mode the first click on a hovered island shows its preview instead of entering it.
  Islands().OnClick();
  ASSERT_TRUE(Islands().IsPreviewShowing());
  SettleCamera();
  // An update after the camera has settled must leave the preview alone, which shows that the
  // later update ends it because of the input mode and not because the zoom is over.
  Islands().Update();
  EXPECT_TRUE(Islands().IsPreviewShowing()) << "still touch";
  SetMouseMode();
  Islands().Update();
  EXPECT_FALSE(Islands().IsPreviewShowing());
  EXPECT_EQ(Islands().GetHoveredIsland(), -1);
  EXPECT_EQ(Islands().GetViewMode(), IslandMap::kWorldView);
}

// With a mouse a single click is enough to enter an open island, while a locked one leaves the map
// in the world view.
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
  // The entered flag is handed out once: it is false during the flight, true at the first call
  // after the camera settles, and false again from then on. A caller must act on that one true
  // answer.
  EXPECT_TRUE(Islands().TakeIslandEntered());
  EXPECT_FALSE(Islands().TakeIslandEntered());
  EXPECT_FLOAT_EQ(Islands().GetViewScale(), 6.0f);
}

// Tips that belong to the world map must not stay up when the camera flies to an island.
TEST_F(MapScreenTest, EnteringAnIslandClosesTheMapsTips) {
  SetUpAt(1280, 720);
  Frame();
  const Point on = Centre(Islands().GetIslandScreenRect(0));
  // FlyIn is given no island, so the pointer is first put over island 0 to make it the hovered
  // one.
  gMouse.SetPosition(on.x, on.y);
  map->OnMouseMove(on.x, on.y);
  map->tips.emplace_back(Point(5, 5), "Tutorial_IslandNewGame", false, Point(-1, -1));
  Islands().FlyIn();
  EXPECT_TRUE(map->tips.empty());
}

// Follows an offered region from the click that opens its box to the keys that close it, with the
// cores alert and the fade of the map on the way.
TEST_F(MapScreenTest, AClickOnAnOfferedRegionOpensItsBoxAndEscapeClosesIt) {
  SetUpAt(1280, 720);
  EnterFirstIsland();
  ASSERT_FALSE(Islands().GetOfferedRegions().empty());
  IncidentRegion* region = nullptr;
  // Which regions are offered can differ, so the first one with a mission is used.
  for (int i = 0; i < IslandMap::kRegionCount && region == nullptr; ++i)
    if (Islands().GetRegion(i)->HasMission()) region = Islands().GetRegion(i);
  ASSERT_NE(region, nullptr);
  // A region need not fill its image rectangle, so the pixels are searched row by row for one that
  // the region accepts. The result (-1, -1) means none was found, and the assertion below catches
  // it.
  const Point inside = [&] {
    const Rect2D image = region->GetImageRect();
    for (int y = image.y; y < image.y + image.h; ++y)
      for (int x = image.x; x < image.x + image.w; ++x)
        if (region->ContainsPoint(x, y)) return Point(x, y);
    return Point(-1, -1);
  }();
  ASSERT_NE(inside.x, -1);
  // The nudge is added because ScreenToIsland takes it away again. At the view scale of 6 an
  // island pixel covers 6 screen pixels, so the extra 3 in the clicks aims at its middle, where
  // rounding cannot slip to a neighbour.
  const Point screen = Islands().IslandToScreen(
      Point(inside.x + Islands().GetLayoutNudge(0).x, inside.y + Islands().GetLayoutNudge(0).y));
  // The screen point of the region's inside is hovered where it shows.
  ClickAt(Point(screen.x + 3, screen.y + 3));
  EXPECT_EQ(Islands().GetOpenRegion(), region);
  // With spare cores the click shows the cores alert.
  map->OnKey(1, SDLK_ESCAPE);
  // Closing has two effects to check: the map forgets the open region, and the region's own box is
  // no longer active.
  EXPECT_EQ(Islands().GetOpenRegion(), nullptr);
  EXPECT_FALSE(region->IsBoxActive());
  map->squad.AddCores(1);
  ClickAt(Point(screen.x + 3, screen.y + 3));
  EXPECT_EQ(Islands().GetOpenRegion(), region);
  EXPECT_EQ(map->squad.GetMeter().GetAlert().GetText(), "Alert_Cores");
  // The map fades at 6 per second while the box is open and comes back at once.
  Frame();
  Frame();
  // Two frames of 1/32 s at 6 per second take off 0.375, which leaves 0.625.
  EXPECT_NEAR(map->GetMapAlpha(), 1.0f - 2.0f * 6.0f / 32.0f, 0.01f);
  // The back key closes the box just as Escape does, and one frame is then enough for full alpha.
  map->OnKey(1, SDLK_AC_BACK);
  Frame();
  EXPECT_FLOAT_EQ(map->GetMapAlpha(), 1.0f);
}

// Drives the cursor with the stick held at its limits to check its start, its speed and the
// clamping at the screen's edges.
TEST_F(MapScreenTest, TheGamepadCursorStartsLeftOfTheCentreAndStaysOnScreen) {
  SetUpAt(1280, 720);
  SetGamepadMode();
  Islands().UpdateGamepadCursor();
  // The start is 50 pixels left of the centre (640, 360).
  EXPECT_EQ(Islands().GetGamepadCursor(), Point(590, 360));
  gGamepad.UpdateStick(32767, 0);
  const float speed = GetJoystickSpeed();
  Islands().UpdateGamepadCursor();
  // The step scales with the frame time and the joystick speed. The tolerance of one pixel allows
  // for the cursor being kept in whole pixels.
  const float step = FrameTimer::GetScaledDelta() * 45.0f * speed;
  EXPECT_NEAR(Islands().GetGamepadCursor().x, 590 + step, 1.0f);
  for (int i = 0; i < 500; ++i) Islands().UpdateGamepadCursor();
  // The right limit is the screen width itself, 1280, not the last pixel 1279.
  EXPECT_EQ(Islands().GetGamepadCursor().x, 1280);
  gGamepad.UpdateStick(-32767, -32767);
  for (int i = 0; i < 800; ++i) Islands().UpdateGamepadCursor();
  EXPECT_EQ(Islands().GetGamepadCursor(), Point(0, 0));
}

// Each press moves the focus by one item, and between the last item and the first there is a stop
// at -1, where nothing is focused.
TEST_F(MapScreenTest, TheTopBarFocusCyclesThroughItsItems) {
  SetUpAt(1280, 720);
  SetGamepadMode();
  struct Case {
    int timer;
    int button;
    std::vector<int> focus;
  };
  // Buttons 14 and 11 step forward, 13 and 12 step back. With timer_ui on there are six items, 0
  // to 5; with it off item 5 is left out, so stepping back from -1 lands on 4.
  for (const Case& c : std::vector<Case>{{1, 14, {0, 1, 2, 3, 4, 5, -1, 0}},
                                         {1, 13, {5, 4, 3, 2, 1, 0, -1, 5}},
                                         {0, 11, {0, 1, 2, 3, 4, -1}},
                                         {0, 12, {4, 3, 2, 1, 0, -1}}}) {
    SetSetting("timer_ui", c.timer);
    map->OnControllerButton(1, 1);  // any other button clears the focus
    EXPECT_EQ(map->GetTopBarFocus(), -1);
    // The focus is -1 before the first press, so the first expected value is the end of the bar
    // from which that button enters.
    for (std::size_t i = 0; i < c.focus.size(); ++i) {
      map->OnControllerButton(1, c.button);
      EXPECT_EQ(map->GetTopBarFocus(), c.focus[i]) << c.timer << " " << c.button << " " << i;
    }
  }
}

// Checks that the background batches are built only when needed, then follows the flash for both
// kinds of grid hit.
TEST_F(MapScreenTest, AGridHitFlashesTheBackgroundAndAResizeRebuildsTheBatchesOnce) {
  SetUpAt(1280, 720);
  Frame();
  EXPECT_EQ(map->GetBackgroundBuilds(), 1);
  Frame();
  // A second frame at the same size reuses the batches.
  EXPECT_EQ(map->GetBackgroundBuilds(), 1);
  Resize(1024, 720);
  // Two frames follow the resize, yet the count rises by just one.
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
    // The event is added and the log's frame ended before the draw that starts the flash. The
    // log's frame is ended again before the further draws below.
    GameEventLog::AddEvent(c.event, 1);
    GameEventLog::EndFrame();
    map->DrawBackground();
    GameEventLog::EndFrame();
    EXPECT_EQ(map->IsFlashResisted(), c.resisted);
    EXPECT_FLOAT_EQ(map->GetFlashTimer().duration, 1.5f);
    // Fading in over the first 0.2 of the flash, out over its last 0.2.
    float previous = map->GetFlashAlpha();
    // One draw of 1/32 s is about 0.02 of the 1.5 s flash, and a fifth of the flash is the whole
    // fade in, so the alpha is only about 0.1 here.
    EXPECT_LT(previous, 0.2f);
    int frames = 1;
    // DrawBackground also advances the flash timer, so drawing alone carries the loop forward. The
    // alpha may hold or rise during this part but never drop.
    for (; map->GetFlashTimer().GetProgress(-1.0f) < 0.2f; ++frames) {
      map->DrawBackground();
      EXPECT_GE(map->GetFlashAlpha(), previous);
      previous = map->GetFlashAlpha();
    }
    map->DrawBackground();
    EXPECT_FLOAT_EQ(map->GetFlashAlpha(), 1.0f);
    while (map->GetFlashTimer().GetProgress(-1.0f) < 0.9f) map->DrawBackground();
    // At 0.9 the flash is halfway through its fade out: (1 - 0.9) / 0.2 = 0.5. A single draw
    // shifts the alpha by about 0.1, hence the wide tolerance.
    EXPECT_NEAR(map->GetFlashAlpha(), 0.5f, 0.1f);
    while (map->GetFlashTimer().active) map->DrawBackground();
  }
}

// The intro blocks hovering but not clicking.
TEST_F(MapScreenTest, DuringTheIntroPointerMovesAreIgnoredAndClicksReachTheMap) {
  SetUpAt(1280, 720);
  Frame();
  map->GetIntroTransition().Start(0.0f);
  const Point on = Centre(Islands().GetIslandScreenRect(0));
  map->OnMouseMove(on.x, on.y);
  EXPECT_EQ(Islands().GetHoveredIsland(), -1);
  // With the intro stopped the same move is accepted, so it was the running intro that held it
  // back before.
  map->GetIntroTransition().Stop(false);
  map->OnMouseMove(on.x, on.y);
  EXPECT_EQ(Islands().GetHoveredIsland(), 0);
  map->GetIntroTransition().Start(0.0f);
  // Island 0 is still hovered from the last move, so this click enters it although the intro is
  // running again.
  map->OnMouseClick(1, 1);
  EXPECT_FALSE(Islands().IsWorldView());
}

// A new run plays two transitions in order: the map slides in, and only then does the top bar fade
// in.
TEST_F(MapScreenTest, ANewRunSlidesInEasedAndThenTheTopBarFadesIn) {
  SetUpAt(1280, 720);
  map->StartNewGame(Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}));
  // Held by reference, so the loop below sees the live state as the frames advance it.
  const AnimTracker& intro = map->GetIntroTransition();
  EXPECT_FLOAT_EQ(intro.duration, 0.75f);
  EXPECT_TRUE(intro.eased);
  EXPECT_FLOAT_EQ(intro.easeIn, 0.1f);
  EXPECT_FLOAT_EQ(intro.easeOut, 0.2f);
  EXPECT_FLOAT_EQ(map->GetSecondTransition().duration, 0.75f);
  int frames = 0;
  // The limit of 200 frames makes a slide that never ends fail the assertion below instead of
  // hanging the test.
  for (; frames < 200 && intro.active; ++frames) Frame();
  ASSERT_FALSE(intro.active);
  // 0.75 s at 32 frames a second, eased.
  EXPECT_GE(frames, 24);
  EXPECT_TRUE(map->GetSecondTransition().active) << "the fade follows the slide";
  EXPECT_LT(map->GetMapAlpha(), 0.25f) << "the top bar begins faded out";
  // Sixty frames are 1.875 s, well beyond the 0.75 s of the fade.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FALSE(map->GetSecondTransition().active);
  EXPECT_FLOAT_EQ(map->GetMapAlpha(), 1.0f);
}

// Clearing the tips plays the closing sound, here once for the single tip.
TEST_F(MapScreenTest, ClearingTheMapsTipsClosesEachWithItsSound) {
  SetUpAt(1280, 720);
  map->tips.emplace_back(Point(300, 300), "Tutorial_IslandNewGame", false, Point(-1, -1));
  // Forty frames, 1.25 s, give the tip time to appear, and the assertion makes sure it is showing
  // before it is cleared.
  for (int i = 0; i < 40; ++i) Frame();
  ASSERT_TRUE(map->tips.front().IsVisible());
  map->ClearTips();
  EXPECT_TRUE(map->tips.empty());
  EXPECT_EQ(Heard("/ui/map/window_close"), 1);
}

// Checks the size and place of the information panel for a locked island, an open one and one near
// the right edge, then the spacing of the threat icons.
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
  // A text equal to its key would mean that the lookup found nothing, and the width check would
  // then measure the wrong string.
  EXPECT_NE(unlock, "Island_Unlock");
  // The limit of 10000 keeps the text from wrapping, so its full width is measured. It must fit
  // into 511 - 20 = 491 pixels, which leaves 10 on each side when centred.
  EXPECT_LE(GetTextSize(headings, 10000, unlock).x, static_cast<float>(locked.w - 20)) << unlock;
  const Rect2D open = Islands().GetIslandInfoPanelRect(0);
  EXPECT_EQ(open.w, 491);
  EXPECT_GT(open.h, 278);
  EXPECT_LE(open.y, 720 - 570);
  // An island near the right edge has its panel on its left, as far from it as the others'.
  const Rect2D right = Islands().GetIslandScreenRect(3);
  const Rect2D leftOf = Islands().GetIslandInfoPanelRect(3);
  // Confirms that a panel on the right, after the gap of 25, would run past the screen's edge, so
  // the island really needs the left side.
  ASSERT_GT(right.x + right.w + 25 + leftOf.w, 1280);
  EXPECT_EQ(leftOf.x + leftOf.w, right.x - 25);
  // The spacing is 40 for the other counts tried, shrinks to 20 for six and to 0 for seven, and is
  // back at 40 for eight.
  EXPECT_EQ(IslandMap::ThreatSpacing(6), 20);
  EXPECT_EQ(IslandMap::ThreatSpacing(7), 0);
  for (int n : {1, 5, 8}) EXPECT_EQ(IslandMap::ThreatSpacing(n), 40) << n;
}

}  // namespace
