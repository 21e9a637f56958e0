// A region's mission box with the whole game loaded and no window (the box and the map draw into
// a recorder): the gamepad's walk through the box, and the silent close by Escape or Back of a
// box opened with a click on the map.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/recorded_screen.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "lua_api/lua_api.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "ui/mouse.h"

namespace {

// Our tremor mission with two bonus objectives: a box with a difficulty line, two objective
// lines and the environment's warning.
constexpr const char* kWarnedMission =
    "BoxTest = setmetatable({ ID = 'BoxTest' }, { __index = Mission_Tremor }) "
    "function BoxTest:GetObjectiveList() return { "
    "BonusObjective('Obj_KillAll', '4', '', 1, REWARD_REP), "
    "BonusObjective('Obj_GridDamage', '4', '', 1, REWARD_REP) } end";

class MissionBoxTest : public RecordedScreenBase {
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
    Lua("createIncidents('Corp_Grass', 0)");
    Lua(kWarnedMission);
  }
  void TearDown() override {
    region.reset();
    map.reset();
    links_.SetGame(gActiveLua, nullptr);
    links_.SetBoard(gActiveLua, nullptr);
    gMouse.SetPosition(0, 0);
    ResetSettings();
    SetMouseMode();
    ResetSoundState();
    GameEventLog::Reset();
    RecordedScreenBase::TearDown();
  }
  void Lua(const std::string& text) { ASSERT_EQ(gActiveLua.RunString(text), "") << text; }
  static int Heard(const std::string& sound) {
    const auto it = Sound().requests.find("event:" + sound);
    return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  IslandMap& Islands() { return map->islandMap; }

  // A region of our first island on its own, hosting `id` (empty: no mission).
  void MakeRegion(const std::string& id) {
    region = std::make_unique<IncidentRegion>();
    region->LoadImages("island_0_2", "Region Two", Point(0, 0), Point(0, 0), 200);
    if (id.empty()) return;
    region->SetMissionId(id);
    testing::internal::CaptureStdout();
    region->SetMission("", "", 1);
    testing::internal::GetCapturedStdout();
    region->UpdateObjectives(1);
  }
  // One frame of the region's box beside `anchor`.
  void DrawBox(const Rect2D& anchor) {
    BeginFrame(width_, height_);
    region->DrawMissionWindow(anchor);
  }
  // Frames until the opened box stands open.
  void OpenFully(const Rect2D& anchor) {
    region->OpenMissionBox();
    for (int i = 0; i < 120 && region->GetOpenTimer().active; ++i) DrawBox(anchor);
    ASSERT_TRUE(region->IsBoxOpen());
    ASSERT_FALSE(region->GetOpenTimer().active);
    DrawBox(anchor);
  }
  // A point of the screen inside the region's picture, where the island map hovers it.
  Point RegionPoint(const IncidentRegion& r) {
    const Rect2D image = r.GetImageRect();
    const Point nudge = Islands().GetLayoutNudge(Islands().GetIsland());
    for (int y = image.y + image.h / 2; y < image.y + image.h; ++y)
      for (int x = image.x + image.w / 2; x < image.x + image.w; ++x)
        if (r.ContainsPoint(x, y) && r.ContainsPoint(x + 1, y + 1)) {
          const Point at = Islands().IslandToScreen(Point(x + nudge.x, y + nudge.y));
          return Point(at.x + 3, at.y + 3);
        }
    return Point(-1, -1);
  }
  void Frame() {
    BeginFrame(width_, height_);
    map->Draw();
    GameEventLog::EndFrame();
  }
  void ClickAt(Point p) {
    gMouse.SetPosition(p.x, p.y);
    map->OnMouseMove(p.x, p.y);
    map->OnMouseClick(1, 1);
    map->OnMouseClick(2, 1);
  }
  // A new run on island 0, its reveal over.
  void EnterFirstIsland() {
    testing::internal::CaptureStdout();
    map->StartNewGame(Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}));
    testing::internal::GetCapturedStdout();
    map->GetIntroTransition().Stop(false);
    Frame();
    ClickAt(Centre(Islands().GetIslandScreenRect(0)));
    for (int i = 0; i < 60 && Islands().IsZooming(); ++i) Frame();
    for (int i = 0; i < 80 && Islands().IsAnimating(); ++i) {
      Islands().Update();
      Frame();
    }
    map->squad.GetCorpWindow().Close();
  }
  IncidentRegion* FirstOffered() {
    for (int i = 0; i < IslandMap::kRegionCount; ++i)
      if (Islands().GetRegion(i)->HasMission()) return Islands().GetRegion(i);
    return nullptr;
  }

  std::unique_ptr<GameMap> map;
  std::unique_ptr<IncidentRegion> region;
  GameLuaLinks links_;
};

const Rect2D kAnchor(300, 300, 120, 90);

TEST_F(MissionBoxTest, TheDpadWalksTheDifficultyLineTheObjectivesAndTheWarning) {
  SetUpAt(1280, 720);
  SetGamepadMode();
  MakeRegion("BoxTest");
  ASSERT_EQ(region->GetObjectives().size(), 2u);
  ASSERT_EQ(region->GetWarningKey(), "Env_Tremor_StratText");
  OpenFully(kAnchor);
  // Each d-pad press comes twice: as its direction, then under its own number.
  auto press = [&](int direction, int button) {
    region->OnGamepadButton(1, direction);
    region->OnGamepadButton(1, button);
    region->OnGamepadButton(2, button);
    return region->GetGamepadFocus();
  };
  ResetSoundState();
  Sound().initialised = true;
  std::vector<int> down;
  for (int i = 0; i < 5; ++i) down.push_back(press(26, 12));
  EXPECT_EQ(down, (std::vector<int>{0, 1, 2, 3, -1}));
  EXPECT_EQ(Heard("/ui/general/highlight_button"), 5);
  std::vector<int> up;
  for (int i = 0; i < 3; ++i) up.push_back(press(25, 11));
  EXPECT_EQ(up, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(press(28, 14), 2);
  EXPECT_EQ(press(27, 13), 1);
  // The focused warning is selected and lit; another button clears the focus.
  press(26, 12);
  press(26, 12);
  DrawBox(kAnchor);
  EXPECT_TRUE(region->GetWarningButton().IsHighlighted());
  region->OnGamepadButton(1, 2);
  EXPECT_EQ(region->GetGamepadFocus(), -1);
  EXPECT_TRUE(region->IsBoxOpen());
  // B closes the box.
  region->OnGamepadButton(1, 1);
  EXPECT_FALSE(region->IsBoxOpen());
}

TEST_F(MissionBoxTest, EscapeOrBackClosesTheOpenBoxAtOnceAndSilently) {
  SetUpAt(1280, 720);
  EnterFirstIsland();
  IncidentRegion* offered = FirstOffered();
  ASSERT_NE(offered, nullptr);
  for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SCOPED_TRACE(key);
    ClickAt(RegionPoint(*offered));
    ASSERT_EQ(Islands().GetOpenRegion(), offered);
    for (int i = 0; i < 4; ++i) Frame();
    ResetSoundState();
    Sound().initialised = true;
    map->OnKey(1, key);
    EXPECT_EQ(Islands().GetOpenRegion(), nullptr);
    EXPECT_FALSE(offered->IsBoxActive());
    EXPECT_EQ(Heard("/ui/map/window_close"), 0);
    Frame();
    EXPECT_FALSE(offered->IsBoxActive());
  }
}

}  // namespace
