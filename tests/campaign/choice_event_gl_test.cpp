// The event dialog on screen with the game's scripts, texts and fonts: the first page of our
// convoy event, answered by a receiver whose morale is 3, then a pick with the pointer. Pictures
// at 1280 x 720 and 1920 x 1080 are saved beside the test program (choice_event_*.png).

#include <gtest/gtest.h>

#include <luabind/luabind.hpp>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/board_screen.h"
#include "campaign/choice_event.h"
#include "render/gl_primitives.h"
#include "sound/sound_state.h"
#include "text/text_tables.h"

namespace {

class Receiver : public EffectApplier {
 public:
  bool ApplyEffect(Effect effect) override {
    applied.push_back(effect);
    return true;
  }
  int GetStat(const std::string& name) override { return name == "Morale" ? 3 : -1; }
  std::vector<Effect> applied;
};

struct SizeCase {
  int w, h;
};

class ChoiceEventScreen : public BoardScreenBase, public testing::WithParamInterface<SizeCase> {
 protected:
  void TearDown() override {
    SetCampaignApplier(nullptr);
    ResetSoundState();
    ResetSettings();
    SetLanguageIndex(0);
    BoardScreenBase::TearDown();
  }
};

TEST_P(ChoiceEventScreen, TheFirstPageOfTheStoryShowsItsOptionsAndAPickLeadsOn) {
  const SizeCase c = GetParam();
  OpenGameWithFontStyles(c.w, c.h);
  SetLanguageIndex(1);
  ResetSettings();
  ResetSoundState();
  Sound().initialised = true;

  Receiver campaign;
  SetCampaignApplier(&campaign);
  ASSERT_EQ(gActiveLua.RunString("StoryEventFixture = CreateConvoyEvent()"), "");
  SetCampaignApplier(nullptr);
  lua_State* L = gActiveLua.L();
  lua_getglobal(L, "StoryEventFixture");
  const ChoiceEvent* story =
      luabind::object_cast_nothrow<ChoiceEvent*>(luabind::object(luabind::from_stack(L, -1)))
          .get_value_or(nullptr);
  lua_pop(L, 1);
  ASSERT_NE(story, nullptr);
  ChoiceEvent event = *story;
  ASSERT_EQ(gActiveLua.RunString("StoryEventFixture = nil"), "");

  event.BuildText();
  ASSERT_TRUE(event.IsOpen());
  const std::string tag = std::to_string(c.w);
  // The dialog centres itself on the size it measured in the frame before.
  for (int frame = 0; frame < 2; ++frame) {
    BeginFrame(c.w, c.h);
    DrawRect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h), GL_Color(60, 90, 60, 1));
    event.Draw();
  }
  Save("choice_event_" + tag + ".png");
  const std::vector<Rect2D> rects = event.GetDialog().GetChoiceRects();
  ASSERT_EQ(rects.size(), 3u);

  // The pointer picks the hard requirement's option; the next frame's update moves on.
  const Rect2D clear = rects[1];
  event.OnMouseMove(clear.x + clear.w / 2, clear.y + clear.h / 2);
  event.OnMouseButton(FocusWindow::kPress, FocusWindow::kLeftButton);
  event.OnMouseButton(FocusWindow::kRelease, FocusWindow::kLeftButton);
  event.Update();
  ASSERT_EQ(campaign.applied.size(), 1u);
  EXPECT_EQ(event.GetText(), GetText("Event_Convoy_Clear_Text", "", "", ""));
  ASSERT_TRUE(event.IsOpen());
  for (int frame = 0; frame < 2; ++frame) {
    BeginFrame(c.w, c.h);
    DrawRect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h), GL_Color(60, 90, 60, 1));
    event.Draw();
  }
  Save("choice_event_next_" + tag + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChoiceEventScreen,
                         testing::Values(SizeCase{1280, 720}, SizeCase{1920, 1080}));

}  // namespace
