// The in-game menu: the entries of a run and of the map editor, the action codes it leaves for
// the root object, the abandon question, closing, the gamepad's way through the entries and the
// achievements, the panels' sizes, and the difficulty tooltip's text.
#include "menus/game_menu.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "menus/menu_window_fixture.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

constexpr int kUp = 25, kDown = 26, kLeft = 27, kRight = 28, kA = 0, kB = 1;

class GameMenuTest : public MenuWindowTest {
 protected:
  // The abandon question prints in the named styles.
  bool WithProgramTypes() const override { return true; }
  void SetUp() override {
    MenuWindowTest::SetUp();
    SetMouseMode();
    menu = std::make_unique<GameMenu>();
  }
  void TearDown() override {
    menu.reset();
    SetMouseMode();
    MenuWindowTest::TearDown();
  }
  void ShowAndDraw(bool editor = false) {
    menu->Show(editor, {true, false, true, false});
    menu->Draw();
  }
  std::vector<int> ShownCodes() {
    std::vector<int> codes;
    for (int i = 0; i < static_cast<int>(menu->GetShownButtons().size()); ++i)
      codes.push_back(menu->GetCodeOf(i));
    return codes;
  }
  void ClickEntry(int position) {
    Click(*menu, Centre(menu->GetShownButtons()[static_cast<size_t>(position)]->GetRect()));
  }

  std::unique_ptr<GameMenu> menu;
};

TEST_F(GameMenuTest, EntriesLeaveTheirCodesOnce) {
  ForgetSounds();
  ShowAndDraw();
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/general/pause"});
  EXPECT_EQ(ShownCodes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (int code :
       {GameMenu::kContinue, GameMenu::kOptions, GameMenu::kQuitToMainMenu, GameMenu::kQuitGame}) {
    ClickEntry(code);
    EXPECT_EQ(menu->TakeAction(), code);
    EXPECT_EQ(menu->TakeAction(), GameMenu::kNone);
  }
  // Achievements opens its window inside the menu, in its in-run form, and is never pending.
  ClickEntry(GameMenu::kAchievements);
  EXPECT_EQ(menu->TakeAction(), GameMenu::kNone);
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_TRUE(menu->GetAchievementScreen().IsOpen());
  EXPECT_EQ(menu->GetAchievementScreen().GetForm(), AchScreenForm::kInRun);
  menu->GetAchievementScreen().Close();

  menu->Close();
  ShowAndDraw(true);
  EXPECT_EQ(ShownCodes(), (std::vector<int>{GameMenu::kLeaveEditor, GameMenu::kLeaveTestPlay}));
  // The editor's box ends a little below its last entry, with no empty run panel under it.
  const Rect2D box = menu->GetMenuRect();
  const Rect2D last = menu->GetShownButtons().back()->GetRect();
  EXPECT_GT(box.y + box.h, last.y + last.h);
  EXPECT_LT(box.y + box.h, last.y + last.h + 60);
  ClickEntry(1);
  EXPECT_EQ(menu->TakeAction(), GameMenu::kLeaveTestPlay);
  ForgetSounds();
  menu->Close();
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/map/window_close"});
}

TEST_F(GameMenuTest, AbandonAsksFirstAndBecomesPendingWhileDrawing) {
  ShowAndDraw();
  ForgetSounds();
  ClickEntry(GameMenu::kAbandonRun);
  ASSERT_TRUE(menu->GetAbandonConfirm().IsOpen());
  EXPECT_FALSE(menu->GetAbandonConfirm().IsToggleShown());
  // Yes and No answer the text's own question ("Abandon this timeline?"), not a "Continue?".
  EXPECT_FALSE(menu->GetAbandonConfirm().IsQuestionShown());
  // The question's own window sounds follow the warning.
  ASSERT_FALSE(Played().empty());
  EXPECT_EQ(Played()[0], "event:/ui/battle/abandon_timeline_warning");
  EXPECT_EQ(menu->TakeAction(), GameMenu::kNone);

  // No closes the question; Escape closes only the question.
  menu->OnGamepadButton(1, kB);
  menu->Draw();
  EXPECT_FALSE(menu->GetAbandonConfirm().IsOpen());
  ClickEntry(GameMenu::kAbandonRun);
  menu->OnKey(1, SDLK_ESCAPE);
  EXPECT_FALSE(menu->GetAbandonConfirm().IsOpen());
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_EQ(menu->TakeAction(), GameMenu::kNone);

  // Yes: pending once the menu draws, with the confirm sound.
  ClickEntry(GameMenu::kAbandonRun);
  menu->OnGamepadButton(1, kA);
  EXPECT_EQ(menu->TakeAction(), GameMenu::kNone);
  ForgetSounds();
  menu->Draw();
  ASSERT_FALSE(Played().empty());
  EXPECT_EQ(Played()[0], "event:/ui/battle/abandon_timeline_confirm");
  EXPECT_FALSE(menu->GetAbandonConfirm().IsOpen());
  EXPECT_EQ(menu->TakeAction(), GameMenu::kAbandonRun);
}

TEST_F(GameMenuTest, ClicksOutsideBothPanelsCloseAndInsideOnNoEntryDoNothing) {
  ShowAndDraw();
  const Rect2D info = menu->GetInfoRect();
  Click(*menu, Point(info.x + 10, info.y + info.h - 10));
  EXPECT_TRUE(menu->IsOpen());
  const Rect2D left = menu->GetMenuRect();
  Click(*menu, Point(left.x + 5, left.y + 5));
  EXPECT_TRUE(menu->IsOpen());
  Click(*menu, Point(2, 2));
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(menu->TakeAction(), GameMenu::kNone);
  ShowAndDraw();
  menu->OnKey(1, SDLK_ESCAPE);
  EXPECT_FALSE(menu->IsOpen());
}

TEST_F(GameMenuTest, GamepadMovesThroughEntriesAndAchievements) {
  SetGamepadMode();
  ShowAndDraw();
  EXPECT_EQ(menu->GetHighlight(), 0);
  ForgetSounds();
  menu->OnGamepadButton(1, kUp);  // on the first entry: nothing, silently
  EXPECT_EQ(menu->GetHighlight(), 0);
  EXPECT_TRUE(Played().empty());
  for (int i = 0; i < 5; ++i) menu->OnGamepadButton(1, kDown);
  EXPECT_EQ(menu->GetHighlight(), 5);
  ForgetSounds();
  menu->OnGamepadButton(1, kDown);  // on the last entry
  EXPECT_EQ(menu->GetHighlight(), 5);
  EXPECT_TRUE(Played().empty());
  menu->OnGamepadButton(1, kUp);
  menu->OnGamepadButton(1, kUp);  // main menu

  // Right focuses the achievements: A does nothing; the panel's highlight counts from the right.
  menu->OnGamepadButton(1, kRight);
  EXPECT_EQ(menu->GetAchievementColumn(), 0);
  menu->OnGamepadButton(1, kA);
  EXPECT_EQ(menu->TakeAction(), GameMenu::kNone);
  menu->Draw();
  EXPECT_EQ(menu->GetSquadAchievements().GetHighlight(), 2);
  for (int i = 0; i < 4; ++i) menu->OnGamepadButton(1, kRight);
  EXPECT_EQ(menu->GetAchievementColumn(), 2);
  menu->OnGamepadButton(1, kLeft);
  EXPECT_EQ(menu->GetAchievementColumn(), 1);
  // Switching to the mouse drops the focus.
  SetMouseMode();
  menu->Draw();
  EXPECT_EQ(menu->GetAchievementColumn(), -1);
  EXPECT_EQ(menu->GetSquadAchievements().GetHighlight(), -1);
  SetGamepadMode();
  menu->Draw();
  menu->OnGamepadButton(1, kA);
  EXPECT_EQ(menu->TakeAction(), GameMenu::kQuitToMainMenu);

  // START closes, as B does.
  menu->OnGamepadButton(1, 6);
  EXPECT_FALSE(menu->IsOpen());
}

// Opened with the mouse, nothing is highlighted: the first d-pad press, up or down, highlights
// the first entry, and A then acts on it.
TEST_F(GameMenuTest, OpenedByMouseThePadStartsOnTheFirstEntry) {
  for (int direction : {kUp, kDown}) {
    ShowAndDraw();
    ASSERT_EQ(menu->GetHighlight(), -1) << direction;
    SetGamepadMode();
    ForgetSounds();
    menu->OnGamepadButton(1, direction);
    EXPECT_EQ(menu->GetHighlight(), 0) << direction;
    EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/general/highlight_button"});
    menu->OnGamepadButton(1, kA);
    EXPECT_EQ(menu->TakeAction(), GameMenu::kContinue) << direction;
    menu->Close();
    SetMouseMode();
  }
}

TEST_F(GameMenuTest, PanelsFitTheirTextsAndStayCentred) {
  ShowAndDraw();
  int widest = 0;
  for (KaijuButton* b : menu->GetShownButtons()) widest = std::max(widest, b->GetTextWidth());
  EXPECT_EQ(menu->GetButtonWidth(), std::max(175, widest + 20));
  int title = 0;
  for (const char* key : {"Game_Menu_Squad_Achievements_Title", "Game_Menu_Island_Progress_Title",
                          "Game_Menu_Difficulty_Title", "Game_Menu_Timeline_Playtime_Title"})
    title = std::max(title, static_cast<int>(GetTextSize(12, 100000, GetText(key, "", "", "")).x));
  EXPECT_EQ(menu->GetInfoWidth(), std::max(275, title + 100));
  const Rect2D left = menu->GetMenuRect();
  const Rect2D info = menu->GetInfoRect();
  EXPECT_EQ(left.w, menu->GetButtonWidth() + 150);
  EXPECT_EQ(info.x, left.x + left.w + 25);
  EXPECT_EQ(left.x, ScreenSizeX() / 2 - (left.w + 25 + info.w) / 2);
  for (KaijuButton* b : menu->GetShownButtons())
    EXPECT_EQ(b->GetRect().x, left.x + left.w / 2 - menu->GetButtonWidth() / 2);
  const Point p(info.x + info.w / 2 - 104, info.y + 65);
  const Rect2D difficulty = menu->GetDifficultyRect();
  EXPECT_EQ(Point(difficulty.x, difficulty.y), Point(p.x, p.y + 355));
  EXPECT_EQ(Point(difficulty.w, difficulty.h), Point(208, 65));
}

// The map editor plays no run: its menu tells of no timeline (no play time or difficulty of an
// earlier run) and its one panel stands in the middle.
TEST_F(GameMenuTest, TheEditorsMenuHasNoTimelinePanel) {
  ShowAndDraw(true);
  const Rect2D left = menu->GetMenuRect();
  EXPECT_EQ(left.x, ScreenSizeX() / 2 - left.w / 2);
  EXPECT_EQ(menu->GetInfoRect().w, 0);
  EXPECT_EQ(menu->GetDifficultyRect().w, 0);
  const Rect2D rightOfMenu(left.x + left.w, 0, ScreenSizeX() - left.x - left.w, ScreenSizeY());
  EXPECT_TRUE(TexturesIn(rightOfMenu).empty());

  // A run's menu keeps its panel.
  ShowAndDraw(false);
  EXPECT_GT(menu->GetInfoRect().w, 0);
  EXPECT_FALSE(TexturesIn(menu->GetInfoRect()).empty());
}

// The rules beside a section title, the islands' colours, and the wider boxes of Korean and
// Russian.
TEST_F(GameMenuTest, TimelinePanelRulesIslandsAndWiderBoxes) {
  // Island names of four letters, as short as the game's English ones (the keys themselves are
  // wider than a column).
  Lua(R"(KeyText = GetText
         function GetText(key, a, b, c)
           if string.sub(key, 1, 7) == "Island_" then return string.sub(key, 8, 11) end
           return KeyText(key, a, b, c)
         end)");
  ShowAndDraw();
  const Rect2D info = menu->GetInfoRect();
  const int w = menu->GetInfoWidth();
  const Point p(info.x + info.w / 2 - 104, info.y + 65);
  const int cx = info.x + info.w / 2, cy = p.y + 150;
  const int t = static_cast<int>(
      GetTextSize(12, 1000, GetText("Game_Menu_Island_Progress_Title", "", "", "")).x);
  const int s = (w - t - 70) / 2;
  int rules = 0;
  for (const RecordedDraw& d : Coloured()) {
    const Bounds b = BoundsOf(d);
    const GL_Color c = ColourOf(d);
    if (std::abs(c.r - 73) > 1 || std::abs(c.g - 92) > 1 || b.y1 - b.y0 != 2.0f) continue;
    if (b.y0 != cy - 1) continue;
    EXPECT_EQ(static_cast<int>(b.x1 - b.x0), s);
    EXPECT_TRUE(b.x0 == cx - w / 2 + 25 || b.x1 == cx + w / 2 - 25) << b.x0 << " " << b.x1;
    ++rules;
  }
  EXPECT_EQ(rules, 2);

  // Show gave {true, false, true, false}: islands 0 and 1 make the left column, 2 and 3 the
  // right one, so both top names are green and both bottom ones grey.
  const Rect2D islands = menu->GetIslandRect();
  EXPECT_EQ(Point(islands.x, islands.w), Point(p.x - 6, 220));
  auto colourAt = [&](int x0, int x1, int y0, int y1) {
    for (const RecordedDraw& d : rec.draws) {
      if (d.textured.empty() || d.texture < 1000) continue;
      const Bounds b = BoundsOf(d);
      const float mx = (b.x0 + b.x1) / 2, my = (b.y0 + b.y1) / 2;
      if (mx >= x0 && mx < x1 && my >= y0 && my < y1)
        return GL_Color(d.textured[0].r * 255, d.textured[0].g * 255, d.textured[0].b * 255, 1);
    }
    return GL_Color(0, 0, 0, 0);
  };
  const int top = islands.y, mid = islands.x + 110;
  const int right = islands.x + islands.w;
  EXPECT_COLOUR(colourAt(islands.x, mid, top, top + 22), GL_Color(50, 255, 50, 1));
  EXPECT_COLOUR(colourAt(mid, right, top, top + 22), GL_Color(50, 255, 50, 1));
  EXPECT_COLOUR(colourAt(islands.x, mid, top + 22, top + 45), GL_Color(125, 125, 125, 1));
  EXPECT_COLOUR(colourAt(mid, right, top + 22, top + 45), GL_Color(125, 125, 125, 1));

  SetLanguageIndex(GetLanguageIndex("korean"));
  menu->Draw();
  EXPECT_EQ(Point(menu->GetIslandRect().x, menu->GetIslandRect().w), Point(p.x - 16, 240));
  EXPECT_EQ(menu->GetDifficultyRect().w, 208);
  SetLanguageIndex(GetLanguageIndex("russian"));
  menu->Draw();
  EXPECT_EQ(Point(menu->GetDifficultyRect().x, menu->GetDifficultyRect().w), Point(p.x - 20, 248));
  EXPECT_EQ(menu->GetIslandRect().w, 220);
  SetLanguageIndex(1);

  // Names wider than a column ("Island_VAV_Erav", 150) widen the box about its middle to two
  // columns of the longest name with 10 of room on each side, and the panel with it.
  Lua("GetText = KeyText");
  menu->Draw();
  const Rect2D wide = menu->GetIslandRect();
  EXPECT_EQ(wide.w, 2 * (150 + 20));
  EXPECT_EQ(wide.x + wide.w / 2, menu->GetInfoRect().x + menu->GetInfoRect().w / 2);
  EXPECT_GE(menu->GetInfoRect().w, wide.w + 54);
}

TEST_F(GameMenuTest, TheDifficultyTooltipNamesTheNewContent) {
  struct Case {
    std::vector<const char*> on;
    std::string ending;
  };
  const std::string missions = GetLocalizedText("Toggle_NewMissions");
  const std::string enemies = GetLocalizedText("Toggle_NewEnemies");
  const std::string equipment = GetLocalizedText("Toggle_NewEquipment");
  const std::string lead = GetLocalizedText("Menu_NewContent") + " ";
  const Case cases[] = {
      {{}, GetLocalizedText("Menu_NoNewContent")},
      {{"new_abilities"}, lead},
      {{"new_missions", "new_equip"}, lead + GetText("Menu_NewTwoThings", missions, equipment, "")},
      {{"new_missions", "new_enemies", "new_equip"},
       lead + GetText("Menu_NewThreeThings", missions, enemies, equipment)},
  };
  for (const Case& c : cases) {
    for (const char* key : {"new_enemies", "new_missions", "new_equip", "new_abilities"})
      SetSetting(key, 0);
    for (const char* key : c.on) SetSetting(key, 1);
    const std::string text = GameMenu::DifficultyTooltipText();
    ASSERT_GE(text.size(), c.ending.size());
    EXPECT_EQ(text.substr(text.size() - c.ending.size()), c.ending) << text;
    EXPECT_EQ(text.rfind(GetLocalizedText("TipText_HangarNormal") + "\n\n", 0), 0u) << text;
  }
}

}  // namespace
