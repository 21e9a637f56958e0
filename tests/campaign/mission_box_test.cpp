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
#include "campaign/mission_box_fixture.h"
#include "lua_api/lua_api.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "text/text_tables.h"
#include "ui/mouse.h"

namespace {

using MissionBoxTest = MissionBoxFixture<RecordedScreenBase>;

const Rect2D kAnchor(300, 300, 120, 90);

// Each of our missions with an environment names its warning in the box, in our texts; the
// ones without one have none.
TEST_F(MissionBoxTest, OurMissionsWithAnEnvironmentWarnInTheBox) {
  SetUpAt(1280, 720);
  const struct {
    const char* mission;
    const char* warning;
  } cases[] = {{"Mission_Storm", "Env_Storm_StratText"},
               {"Mission_Tremor", "Env_Tremor_StratText"},
               {"Mission_Kill", ""},
               {"Mission_Teleport", ""}};
  for (const auto& c : cases) {
    MakeRegion(c.mission);
    EXPECT_EQ(region->GetWarningKey(), c.warning) << c.mission;
    if (*c.warning != 0) {
      EXPECT_TRUE(IsText(c.warning)) << c.mission;
      OpenFully(kAnchor);
      DrawBox(kAnchor);
      EXPECT_GT(region->GetWarningButton().GetRect().w, 0) << c.mission << ": the warning is drawn";
    }
  }
}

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
