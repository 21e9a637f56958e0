// The notice that a new island was unlocked, drawn with the game's texts and fonts over a
// coloured screen; pictures of islands 1 and 3, with large fonts off and on, at two window
// sizes, are saved beside the test program (unlock_notice_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "board/board_screen.h"
#include "campaign/unlock_window.h"
#include "render/gl_primitives.h"
#include "sound/sound_state.h"
#include "text/font_control.h"
#include "text/text_tables.h"

namespace {

class UnlockNoticeTest : public BoardScreenBase {
 protected:
  void SetUpAt(int w, int h) {
    OpenGameWithFontStyles(w, h);
    SetLanguageIndex(1);
    ResetSettings();
    ResetSoundState();
    Sound().initialised = true;
    width = w;
    height = h;
  }
  void TearDown() override {
    ResetSoundState();
    ResetSettings();
    SetLanguageIndex(0);
    BoardScreenBase::TearDown();
  }
  // One frame: a bright backdrop, then the notice.
  std::vector<unsigned char> Shoot(UnlockWindow& notice, const std::string& file) {
    BeginFrame(width, height);
    DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height),
             GL_Color(200, 200, 40, 1));
    notice.Draw();
    return Save(file);
  }
  // The RGB of the pixel at (x, y), top row first.
  std::array<int, 3> At(const std::vector<unsigned char>& rgb, int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  int width = 0;
  int height = 0;
};

struct NoticeCase {
  int w, h;
  int island;
  bool large;
};

class UnlockNoticeSizes : public UnlockNoticeTest,
                          public testing::WithParamInterface<NoticeCase> {};

TEST_P(UnlockNoticeSizes, ThePanelIsCentredOverTheDarkenedScreen) {
  const NoticeCase c = GetParam();
  SetUpAt(c.w, c.h);
  SetSetting("large_font", c.large ? 1 : 0);
  UnlockWindow notice;
  notice.Show(c.island);
  EXPECT_TRUE(notice.IsOpen());
  EXPECT_EQ(notice.GetIndex(), c.island);
  const std::string file = "unlock_notice_" + std::to_string(c.island) + "_" + std::to_string(c.w) +
                           (c.large ? "_large" : "") + ".png";
  const std::vector<unsigned char> rgb = Shoot(notice, file);
  const Rect2D panel = notice.GetPanelRect();
  EXPECT_EQ(panel.w, c.large ? 550 : 500) << file;
  EXPECT_EQ(panel.h, 245);
  EXPECT_EQ(panel.x + panel.w / 2, c.w / 2);
  EXPECT_EQ(panel.y + panel.h / 2, c.h / 2);
  // The backdrop is darkened to a quarter of its brightness outside the panel.
  const auto corner = At(rgb, 5, 5);
  EXPECT_NEAR(corner[0], 50, 3) << file;
  EXPECT_NEAR(corner[2], 10, 3) << file;
  // The Continue button hangs below the panel's lower edge, flush with its right edge.
  const Rect2D button = notice.GetContinueButton().GetRect();
  EXPECT_EQ(button.x + button.w, panel.x + panel.w);
  EXPECT_EQ(button.y, panel.y + panel.h - 1);
}

INSTANTIATE_TEST_SUITE_P(IslandsAndSizes, UnlockNoticeSizes,
                         testing::Values(NoticeCase{1280, 720, 1, false},
                                         NoticeCase{1280, 720, 3, true},
                                         NoticeCase{1920, 1080, 3, false},
                                         NoticeCase{1920, 1080, 1, true}));

TEST_F(UnlockNoticeTest, APressInsideKeepsItAndOutsideContinueOrGamepadACloseIt) {
  SetUpAt(1280, 720);
  UnlockWindow notice;
  notice.Show(1);
  Shoot(notice, "unlock_notice_input.png");
  const Rect2D panel = notice.GetPanelRect();
  notice.OnMouseMove(panel.x + 20, panel.y + 20);
  notice.OnMouseButton(1, 1);
  EXPECT_TRUE(notice.IsOpen()) << "a press inside the panel";
  notice.OnMouseMove(10, 10);
  notice.OnMouseButton(1, 1);
  EXPECT_FALSE(notice.IsOpen()) << "a press outside";

  notice.Show(2);
  Shoot(notice, "unlock_notice_input.png");
  const Rect2D button = notice.GetContinueButton().GetRect();
  notice.OnMouseMove(button.x + button.w / 2, button.y + button.h / 2);
  EXPECT_TRUE(notice.GetContinueButton().IsHovered());
  notice.OnMouseButton(1, 1);
  EXPECT_FALSE(notice.IsOpen()) << "a press on Continue";

  notice.Show(3);
  notice.OnGamepadButton(1, 1);
  EXPECT_TRUE(notice.IsOpen()) << "another gamepad button";
  notice.OnGamepadButton(1, 0);
  EXPECT_FALSE(notice.IsOpen()) << "gamepad A";
}

}  // namespace
