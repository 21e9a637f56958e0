// A region's mission box with the whole game loaded: which regions open it, where it stands
// beside its region, what its preview leaves out, the clicks in and around its minimap, the
// gamepad focus on the final region and the fold when it closes (the box's place and size are
// set as it is drawn). The box is saved beside the test program (mission_box_*.png) opening,
// open with its start button under the pointer and zooming into the battle, at two screen
// sizes, for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board_screen.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "campaign/mission_box_fixture.h"
#include "lua_api/lua_api.h"
#include "render/draw_recorder.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "script/lua_lookups.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"

namespace {

class MissionBoxTest : public MissionBoxFixture<BoardScreenBase> {
 protected:
  static int Height(const std::vector<RepObj>& lines) {
    int h = GetImageLoc("map_mission_secondary").y + (lines.empty() ? -20 : 25);
    for (const RepObj& line : lines) h += line.GetSize(1000).y + 16;
    return h;
  }
  // The draws with the texture of a picture.
  static int DrawsOf(const ScopedDrawRecorder& recorder, const ImageData* image) {
    if (image == nullptr || image->GetDrawTexture() == nullptr) return 0;
    const unsigned texture = image->GetDrawTexture()->id;
    return static_cast<int>(std::count_if(
        recorder.draws.begin(), recorder.draws.end(),
        [&](const RecordedDraw& d) { return !d.textured.empty() && d.texture == texture; }));
  }
  // Untextured draws of one colour (0-1 scale), each as its horizontal extent.
  static std::vector<std::pair<float, float>> SpansOf(const ScopedDrawRecorder& recorder,
                                                      GL_Color c) {
    std::vector<std::pair<float, float>> out;
    for (const RecordedDraw& d : recorder.draws) {
      if (d.colored.empty()) continue;
      const ColoredVertex& v = d.colored.front();
      if (std::fabs(v.r - c.r) > 0.01f || std::fabs(v.g - c.g) > 0.01f ||
          std::fabs(v.b - c.b) > 0.01f || std::fabs(v.a - c.a) > 0.02f)
        continue;
      float lo = v.x, hi = v.x;
      for (const ColoredVertex& p : d.colored) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
      }
      out.emplace_back(lo, hi);
    }
    return out;
  }
};

const Rect2D kAnchor(300, 300, 120, 90);

TEST_F(MissionBoxTest, OnlyAnOfferOpensTheBoxAndAFinishedRegionPreviewsWhatItRecorded) {
  SetUpAt(1280, 720);
  MakeRegion("");
  const std::vector<RepObj> recorded = {RepObj("Obj_KillAll", 1, 1), RepObj("Obj_Storm", 0, 1)};
  struct Case {
    int state;
    bool drawn;
    std::vector<RepObj> shown;
  };
  for (const Case& c : std::vector<Case>{{0, false, {}}, {2, true, recorded}, {3, true, {}}}) {
    SCOPED_TRACE(c.state);
    if (c.state == 0) {
      region->SetState(IncidentRegion::REGION_EMPTY, true);
    } else {
      region->SetMissionId("Mission3");
      testing::internal::CaptureStdout();
      region->SetMission("", "", 1);
      DiscardCapturedStdout();
      region->RecordMissionResult(c.state == 2 ? MissionResult::kWon : MissionResult::kLost,
                                  recorded);
    }
    ResetSoundState();
    Sound().initialised = true;
    region->OpenMissionBox();
    EXPECT_FALSE(region->IsBoxActive());
    EXPECT_EQ(Heard("/ui/map/window_open"), 0);
    ScopedDrawRecorder recorder;
    // (A lost region forgets its objectives as its first box is drawn.)
    region->DrawMissionWindow(kAnchor);
    region->DrawMissionWindow(kAnchor);
    EXPECT_EQ(!recorder.draws.empty(), c.drawn);
    if (!c.drawn) continue;
    // The preview lists the recorded objectives; a lost region's label empties them.
    EXPECT_EQ(region->GetObjectives(), c.shown);
    EXPECT_EQ(region->GetBoxRect().h, Height(c.shown));
  }
}

TEST_F(MissionBoxTest, ABoxNearTheRightEdgeOpensOnTheLeftAndKeepsClearOfTheTop) {
  SetUpAt(1280, 720);
  MakeRegion("Mission3");
  DrawBox(kAnchor);
  const Rect2D box = region->GetBoxRect();
  const int infoH = gResourceControl.GetBox("map_info")->h;
  struct Case {
    Rect2D anchor;
    Point at;
  };
  const int bottom = 720 - (box.y + box.h) - 25;
  const std::vector<Case> cases = {
      // Room on the right: 20 beyond the anchor, centred on it.
      {Rect2D(300, 300, 120, 90), Point(440, std::clamp(345 - infoH / 2, 100, bottom))},
      // Too close to the right edge: on the anchor's left.
      {Rect2D(1100, 300, 120, 90),
       Point(1100 - box.w - 20, std::clamp(345 - infoH / 2, 100, bottom))},
      // No room on either side: 15 from the left edge.
      {Rect2D(box.w - 100, 300, 1280, 90), Point(15, std::clamp(345 - infoH / 2, 100, bottom))},
      // Near the top: held at y 100; near the bottom: lifted clear of it.
      {Rect2D(300, 0, 120, 40), Point(440, 100)},
      {Rect2D(300, 700, 120, 40), Point(440, std::max(100, bottom))},
  };
  for (const Case& c : cases) {
    DrawBox(c.anchor);
    EXPECT_EQ(region->GetBoxPosition(), c.at) << c.anchor.x << "," << c.anchor.y;
    EXPECT_GE(region->GetBoxPosition().y, 100);
  }
}

TEST_F(MissionBoxTest, ThePreviewShowsTheBoxAloneAndTheOpenBoxItsMinimapPromptsVoiceAndDim) {
  SetUpAt(1280, 720);
  SetGamepadMode();
  MakeRegion("Mission3");
  const ImageData* outline = gResourceControl.GetImage("strategy/minimap_outline.png");
  const ImageData* startGlyph = GetGamepadButtonImage(0);
  ASSERT_NE(startGlyph, nullptr);
  const GL_Color dim(0, 0, 0, 0.75f);
  {
    ScopedDrawRecorder recorder;
    DrawBox(kAnchor);
    EXPECT_EQ(DrawsOf(recorder, outline), 0);
    EXPECT_EQ(DrawsOf(recorder, startGlyph), 0);
    EXPECT_TRUE(SpansOf(recorder, dim).empty());
    EXPECT_FALSE(region->GetVoice().IsActive());
    EXPECT_TRUE(region->GetStartPolygonOnScreen().empty());
  }
  OpenFully(kAnchor);
  ScopedDrawRecorder recorder;
  DrawBox(kAnchor);
  EXPECT_EQ(DrawsOf(recorder, outline), 1);
  EXPECT_EQ(DrawsOf(recorder, startGlyph), 1);
  // The dim covers the whole screen.
  const auto dims = SpansOf(recorder, dim);
  ASSERT_EQ(dims.size(), 1u);
  EXPECT_FLOAT_EQ(dims[0].second - dims[0].first, 1280.0f);
  // The CEO reads the mission's briefing.
  EXPECT_TRUE(region->GetVoice().IsActive());
  EXPECT_EQ(region->GetCeoLine(), "Briefing_Mission_Kill");
  EXPECT_FALSE(region->GetStartPolygonOnScreen().empty());
}

TEST_F(MissionBoxTest, AClickOnTheDrawnMinimapOffItsStartButtonStartsNothing) {
  SetUpAt(1280, 720);
  MakeRegion("Mission3");
  // A long name widens the box: its minimap panel moves right of its layout rectangle.
  region->SetName("The Long Forgotten Southern Irrigation District of the Old Dam");
  OpenFully(kAnchor);
  const Rect2D box = region->GetBoxRect();
  const Rect2D layout = *gResourceControl.GetBox("map_hologram");
  ASSERT_GT(box.w - 2, layout.w) << "the name must widen the box beyond the panel's layout";
  const Point at = region->GetBoxPosition();
  const Rect2D panel = region->GetMinimapRect();
  const std::vector<Point> button = region->GetStartPolygonOnScreen();
  ASSERT_GE(button.size(), 3u);
  Point middle(0, 0);
  for (const Point& p : button) middle = Point(middle.x + p.x, middle.y + p.y);
  middle =
      Point(middle.x / static_cast<int>(button.size()), middle.y / static_cast<int>(button.size()));
  // The panel's lower right corner: in the panel as drawn, off the diamond, and right of the
  // layout rectangle.
  const Point corner(at.x + panel.x + panel.w - 6, at.y + panel.y + panel.h - 6);
  ASSERT_FALSE(PointInPolygon(corner, button));
  ASSERT_FALSE(Rect2D(at.x + layout.x, at.y + layout.y, layout.w, layout.h)
                   .Contains(corner.x, corner.y, false));
  struct Case {
    Point p;
    bool open;
    bool starting;
    int closeSounds;
  };
  const std::vector<Case> cases = {
      {corner, true, false, 0},
      {Point(at.x + box.x + 10, at.y + box.y + box.h / 2), true, false, 0},
      {Point(at.x + box.x + box.w + panel.w + 40, at.y + box.y + 5), false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
    region->ResetMissionBox();
    OpenFully(kAnchor);
    ResetSoundState();
    Sound().initialised = true;
    gMouse.SetPosition(c.p.x, c.p.y);
    region->UpdateHover(c.p.x, c.p.y);
    EXPECT_FALSE(region->IsOverStartButton());
    region->OnBoxClick();
    EXPECT_EQ(region->IsBoxOpen(), c.open);
    EXPECT_EQ(region->IsStarting(), c.starting);
    EXPECT_EQ(Heard("/ui/map/window_close"), c.closeSounds);
    EXPECT_EQ(Heard("/ui/map/mission_start"), 0);
  }
  // On the diamond the click starts the mission: the minimap zooms, then the start is ready.
  region->ResetMissionBox();
  OpenFully(kAnchor);
  gMouse.SetPosition(middle.x, middle.y);
  region->UpdateHover(middle.x, middle.y);
  EXPECT_TRUE(region->IsOverStartButton());
  region->OnBoxClick();
  EXPECT_TRUE(region->IsStarting());
  EXPECT_FALSE(region->IsStartReady());
  for (int i = 0; i < 60 && !region->IsStartReady(); ++i) DrawBox(kAnchor);
  EXPECT_TRUE(region->IsStartReady());
}

// The open box names its start button before the pointer finds it: the caption over the
// minimap is drawn with the pointer away as with the pointer on the button (there in yellow).
TEST_F(MissionBoxTest, TheStartButtonsCaptionShowsBeforeThePointerFindsIt) {
  SetUpAt(1280, 720);
  MakeRegion("Mission3");
  OpenFully(kAnchor);
  const std::vector<Point> button = region->GetStartPolygonOnScreen();
  ASSERT_GE(button.size(), 3u);
  Point middle(0, 0);
  for (const Point& p : button) middle = Point(middle.x + p.x, middle.y + p.y);
  middle =
      Point(middle.x / static_cast<int>(button.size()), middle.y / static_cast<int>(button.size()));
  auto texturedDraws = [&](Point pointer) {
    gMouse.SetPosition(pointer.x, pointer.y);
    region->UpdateHover(pointer.x, pointer.y);
    ScopedDrawRecorder recorder;
    DrawBox(kAnchor);
    return std::count_if(recorder.draws.begin(), recorder.draws.end(),
                         [](const RecordedDraw& d) { return !d.textured.empty(); });
  };
  const auto away = texturedDraws(Point(5, 5));
  EXPECT_FALSE(region->IsOverStartButton());
  const auto on = texturedDraws(middle);
  EXPECT_TRUE(region->IsOverStartButton());
  EXPECT_EQ(away, on);
}

TEST_F(MissionBoxTest, OnTheFinalRegionTheDpadOnlyClearsTheFocusAndNoInfoPromptShows) {
  SetUpAt(1280, 720);
  SetGamepadMode();
  const ImageData* dpad = GetGamepadButtonImage(24);
  ASSERT_NE(dpad, nullptr);
  struct Case {
    bool final;
    int focusAfterDown;
    int dpadGlyphs;
  };
  for (const Case& c : std::vector<Case>{{false, 0, 1}, {true, -1, 0}}) {
    SCOPED_TRACE(c.final);
    region = std::make_unique<IncidentRegion>();
    if (c.final) region->SetupFinalRegion(Point(0, 0));
    region->SetMissionId("BoxTest");
    testing::internal::CaptureStdout();
    region->SetMission("", "", 1);
    DiscardCapturedStdout();
    region->UpdateObjectives(IncidentRegion::REGION_MISSION);
    OpenFully(kAnchor);
    region->OnGamepadButton(1, 26);
    region->OnGamepadButton(1, 12);
    EXPECT_EQ(region->GetGamepadFocus(), c.focusAfterDown);
    region->OnGamepadButton(1, 12);
    if (c.final) {
      EXPECT_EQ(region->GetGamepadFocus(), -1);
    }
    ScopedDrawRecorder recorder;
    DrawBox(kAnchor);
    EXPECT_EQ(DrawsOf(recorder, dpad), c.dpadGlyphs);
    EXPECT_EQ(DrawsOf(recorder, GetGamepadButtonImage(0)), 1);
    // The final region keeps no room for the warning, and shows none.
    const int warning = c.final ? 0 : 75;
    EXPECT_EQ(region->GetBoxRect().h, Height(region->GetObjectives()) + warning);
  }
}

TEST_F(MissionBoxTest, ClosingFoldsTheBoxFromTheRightInTheSecondHalfOfItsTime) {
  SetUpAt(1280, 720);
  MakeRegion("Mission3");
  OpenFully(kAnchor);
  const Rect2D box = region->GetBoxRect();
  region->CloseMissionBox();
  EXPECT_TRUE(region->IsBoxActive());
  int folds = 0;
  float lastWidth = static_cast<float>(box.w) + 1.0f;
  for (int i = 0; i < 60 && region->IsBoxActive(); ++i) {
    // The fold writes the visible part into the stencil: a white rectangle under the fade.
    const float before = region->GetCloseTimer().GetProgress(-1.0f);
    ScopedDrawRecorder recorder;
    DrawBox(kAnchor);
    if (!region->IsBoxActive()) break;
    const float p = region->GetCloseTimer().GetProgress(-1.0f);
    ASSERT_GE(p, before);
    const float f = 1.0f - (p - 0.5f) * 2.0f;
    const auto stencil = SpansOf(recorder, GL_Color(1.0f, 1.0f, 1.0f, f));
    if (p <= 0.5f) {
      EXPECT_TRUE(SpansOf(recorder, GL_Color(1.0f, 1.0f, 1.0f, 1.0f)).empty()) << p;
      continue;
    }
    ASSERT_EQ(stencil.size(), 1u) << p;
    const float width = stencil[0].second - stencil[0].first;
    EXPECT_NEAR(width, std::floor((f + 0.1f) / 1.1f * static_cast<float>(box.w)), 1.0f) << p;
    EXPECT_LT(width, lastWidth);
    lastWidth = width;
    ++folds;
  }
  EXPECT_GT(folds, 0);
  EXPECT_FALSE(region->IsBoxActive());
}

// The box on the map of a new run: opening, open with its start button under the pointer, and
// zooming into the battle.
class MissionBoxPicture : public MissionBoxTest, public testing::WithParamInterface<Point> {};

TEST_P(MissionBoxPicture, TheBoxOpensShowsItsStartButtonAndZoomsIntoTheBattle) {
  const Point size = GetParam();
  SetUpAt(size.x, size.y);
  EnterFirstIsland();
  const std::string tag = std::to_string(size.x);
  IncidentRegion* offered = FirstOffered();
  ASSERT_NE(offered, nullptr);
  ClickAt(RegionPoint(*offered));
  ASSERT_EQ(Islands().GetOpenRegion(), offered);
  for (int i = 0; i < 4; ++i) Frame();
  Save("mission_box_opening_" + tag + ".png");
  for (int i = 0; i < 60 && offered->GetOpenTimer().active; ++i) Frame();
  Frame();
  const std::vector<Point> button = offered->GetStartPolygonOnScreen();
  ASSERT_GE(button.size(), 3u);
  Point middle(0, 0);
  for (const Point& p : button) middle = Point(middle.x + p.x, middle.y + p.y);
  middle =
      Point(middle.x / static_cast<int>(button.size()), middle.y / static_cast<int>(button.size()));
  gMouse.SetPosition(middle.x, middle.y);
  map->OnMouseMove(middle.x, middle.y);
  EXPECT_TRUE(offered->IsOverStartButton());
  for (int i = 0; i < 20; ++i) Frame();
  Save("mission_box_hover_" + tag + ".png");
  // The box stays on the screen, with its minimap.
  const Point at = offered->GetBoxPosition();
  const Rect2D panel = offered->GetMinimapRect();
  EXPECT_GE(at.x, 0);
  EXPECT_LE(at.x + panel.x + panel.w, size.x);
  EXPECT_GE(at.y + panel.y, 0);
  EXPECT_LE(at.y + panel.y + panel.h, size.y);
  map->OnMouseClick(1, 1);
  map->OnMouseClick(2, 1);
  EXPECT_TRUE(offered->IsStarting());
  for (int i = 0; i < 4; ++i) Frame();
  Save("mission_box_zoom_" + tag + ".png");
  for (int i = 0; i < 40 && !offered->IsStartReady(); ++i) Frame();
  EXPECT_TRUE(offered->IsStartReady());
  testing::internal::CaptureStdout();
  // (The island's greeting, which the map's first update opens, waits for another time.)
  for (int i = 0; i < 10 && map->GetMission() == nullptr; ++i) {
    map->Update();
    if (map->squad.GetCorpWindow().IsOpen()) map->squad.GetCorpWindow().Close();
  }
  DiscardCapturedStdout();
  EXPECT_NE(map->GetMission(), nullptr);
  EXPECT_EQ(Islands().GetOpenRegion(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MissionBoxPicture,
                         testing::Values(Point(1280, 720), Point(1920, 1080)));

}  // namespace
