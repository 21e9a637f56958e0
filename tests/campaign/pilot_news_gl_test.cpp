// The pilot news window with the game's scripts, texts and fonts over a coloured screen: a
// death, a survival and a promotion, at 1280 x 720 and 1920 x 1080, and the gamepad's hint.
// Pictures are saved beside the test program (pilot_news_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "board/board_screen.h"
#include "campaign/pilot_news.h"
#include "render/gl_primitives.h"
#include "skills/passive_skills.h"
#include "sound/sound_state.h"
#include "text/text_tables.h"
#include "units/pilot.h"

namespace {

class PilotNewsTest : public BoardScreenBase {
 protected:
  // This is not the SetUp that the test framework calls: each test calls it first with its own
  // screen size, and one test calls it twice.
  void SetUpAt(int w, int h) {
    OpenGameWithFontStyles(w, h);
    SetLanguageIndex(1);
    ResetSettings();
    SetMouseMode();  // an earlier test may have left the gamepad on
    ResetSoundState();
    // Set after the reset, so that the reset cannot undo it.
    Sound().initialised = true;
    width = w;
    height = h;
  }
  void TearDown() override {
    // The preview, sound, settings and language are shared by the whole test program, so they are
    // put back here or the next test would inherit them.
    SetPreviewPassive("");
    ResetSoundState();
    ResetSettings();
    SetLanguageIndex(0);
    BoardScreenBase::TearDown();
  }
  void Shoot(PilotNews& news, const std::string& file) {
    BeginFrame(width, height);
    // The background is painted before the news, because anything drawn later would cover the
    // window.
    DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height), GL_Color(40, 70, 110, 1));
    news.Draw();
    Save(file);
  }
  // A pilot raised to the level, with its level-up flag taken.
  static std::shared_ptr<Pilot> Promoted(const std::string& id, int levels) {
    auto pilot = std::make_shared<Pilot>(id);
    // Each pass adds exactly what is missing, so a pilot with 10 of 25 points would get 15. Both
    // values are read again on every pass because a new level may change them.
    for (int i = 0; i < levels; ++i) pilot->AddXp(pilot->GetXpMax() - pilot->GetXp());
    pilot->TakeLevelUp();
    return pilot;
  }
  int width = 0;
  int height = 0;
};

TEST_F(PilotNewsTest, EachKindOfNewsAtTwoSizes) {
  for (const Point size : {Point(1280, 720), Point(1920, 1080)}) {
    SetUpAt(size.x, size.y);
    const std::string tag = std::to_string(size.x);
    PilotNews news;

    auto dead = std::make_shared<Pilot>("Pilot_Bastion");
    // Deaths and survivals both enter through AddCasualty, and the killed flag decides which news
    // is shown, so it is set before the pilot is handed over.
    dead->SetKilled(true);
    news.AddCasualty(dead);
    news.Update();
    ASSERT_TRUE(news.IsOpen());
    Shoot(news, "pilot_news_death_" + tag + ".png");
    EXPECT_EQ(news.GetTitleColour().r, 242.0f);
    const Rect2D window = news.GetWindowRect();
    EXPECT_GE(window.w, 600);
    EXPECT_LE(window.x + window.w, size.x);
    EXPECT_LE(window.y + window.h, size.y);
    // A left press on Close closes.
    const Rect2D close = news.GetCloseButton().GetRect();
    EXPECT_GT(close.y, window.y + window.h / 2);
    // The press carries no position of its own, so the pointer must first be moved to the middle
    // of the button.
    news.OnMouseMove(close.x + close.w / 2, close.y + close.h / 2);
    news.OnMouseButton(FocusWindow::kPress, FocusWindow::kLeftButton);
    EXPECT_FALSE(news.IsOpen());

    auto survivor = std::make_shared<Pilot>("Pilot_Revenant");
    // This pilot was never marked as killed, so the same call must give the survival title.
    news.AddCasualty(survivor);
    news.Update();
    ASSERT_TRUE(news.IsOpen());
    EXPECT_EQ(news.GetTitleKey(), "PilotNews_Xeno");
    Shoot(news, "pilot_news_survival_" + tag + ".png");
    // Each news is closed before the next is added, so that the checks that follow see the new one
    // and not a window left open.
    news.Close();

    news.AddPromotion(Promoted("Pilot_Courier", 1));
    news.Update();
    ASSERT_TRUE(news.IsOpen());
    EXPECT_EQ(news.GetKind(), PilotNews::kPromotion);
    Shoot(news, "pilot_news_promotion_" + tag + ".png");
    EXPECT_GE(news.GetSkillPlate().GetRect().w, 145) << "a short name keeps the plate's width";
    news.Close();
  }
}

TEST_F(PilotNewsTest, ATopLevelPromotionNamesTheSecondSkill) {
  SetUpAt(1280, 720);
  PilotNews news;
  // Two levels take the pilot to the top, which the ASSERT confirms, and the plate must then show
  // skill 2 instead of skill 1.
  auto pilot = Promoted("Pilot_Farmhand", 2);
  ASSERT_TRUE(pilot->IsMaxLevel());
  news.AddPromotion(pilot);
  news.Update();
  Shoot(news, "pilot_news_promotion_top_1280.png");
  EXPECT_EQ(news.GetSkillPlate().GetDisplayText(), GetText(pilot->GetSkillName(2), "", "", ""));
}

TEST_F(PilotNewsTest, ALongSkillNameTakesTheSmallerFont) {
  SetUpAt(1280, 720);
  PilotNews news;
  auto pilot = Promoted("Pilot_Courier", 1);
  news.AddPromotion(pilot);
  news.Update();
  Shoot(news, "pilot_news_short_1280.png");
  EXPECT_EQ(news.GetSkillPlate().GetFont(), 15);
  // The skill's name made long in the English table.
  const std::string key = pilot->GetSkillName(1);
  // Kept before the table is changed, so that the real name can be written back at the end.
  const std::string shortName = GetText(key, "", "", "");
  // A table of one row replaces just this key's English text. The long name has no comma, which
  // would split it into two fields.
  std::istringstream csv("Key,English\n" + key + ",Reinforced Cockpit Plating Mk II\n");
  LoadTextCsv(csv, "long.csv", {"English"});
  // The news is neither added nor updated again: drawing it once more is enough for the plate to
  // go from font 15 to font 13.
  Shoot(news, "pilot_news_long_1280.png");
  EXPECT_EQ(news.GetSkillPlate().GetFont(), 13);
  // The text tables outlive this test. The font checks are EXPECTs, which let the test run on, so
  // the name is put back even when one fails.
  std::istringstream back("Key,English\n" + key + "," + shortName + "\n");
  LoadTextCsv(back, "long.csv", {"English"});
}

TEST_F(PilotNewsTest, GamepadModeShowsTheHintAndAClosesTheWindow) {
  SetUpAt(1280, 720);
  // Must follow SetUpAt, which switches to the mouse.
  SetGamepadMode();
  PilotNews news;
  auto dead = std::make_shared<Pilot>("Pilot_Courier");
  dead->SetKilled(true);
  news.AddCasualty(dead);
  news.Update();
  Shoot(news, "pilot_news_gamepad_1280.png");
  // The button that must do nothing is tried first; after A the window would be closed already and
  // the check would prove nothing.
  news.OnGamepadButton(FocusWindow::kPress, 1);
  EXPECT_TRUE(news.IsOpen()) << "only A closes";
  news.OnGamepadButton(FocusWindow::kPress, 0);
  EXPECT_FALSE(news.IsOpen());
}

}  // namespace
