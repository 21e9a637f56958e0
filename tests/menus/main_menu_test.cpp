// The least main menu: its buttons, what a click on each asks for, the result screen, and the
// profile selector it owns.
#include "menus/main_menu.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/user_folder_fixture.h"
#include "profiles/profile_store.h"
#include "render/resource_control.h"

namespace {

class MainMenuTest : public UserFolderTest {
 protected:
  void SetUp() override {
    UserFolderTest::SetUp();
    ResetProfileStore();
    ASSERT_TRUE(CreateProfile("Alpha", true));
  }
  void TearDown() override {
    ResetProfileStore();
    // The profile selector's boxes were read without the game's scripts.
    gResourceControl.ClearDataCaches();
    UserFolderTest::TearDown();
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const MainMenu::EntryView& b : menu.Buttons()) keys.push_back(b.textKey);
    return keys;
  }
  // A click in the middle of the button with that text.
  void Click(const std::string& key) {
    for (const MainMenu::EntryView& b : menu.Buttons()) {
      if (b.textKey != key) continue;
      menu.OnMouseMove(b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2);
      menu.OnMouseButton(1, 1);
      menu.OnMouseButton(2, 1);
      return;
    }
    ADD_FAILURE() << "no button " << key;
  }

  MainMenu menu;
};

// The current profile "Alpha" holds the run in its folder.
TEST_F(MainMenuTest, ContinueIsOfferedOnlyWithARunSave) {
  menu.Enter(false);
  ASSERT_EQ(GetProfile("").GetFolderName(), "Alpha");
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Button_MainNew", "Button_MainAchievs",
                                              "Button_MainProfile", "Button_MainQuit"}));
  WriteTextFile(user + "saveData.lua", "GameData = {}\n");
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Button_MainNew", "Button_MainAchievs",
                                              "Button_MainProfile", "Button_MainQuit"}))
      << "another folder's run";
  WriteTextFile(user + "profile_Alpha/saveData.lua", "GameData = {}\n");
  EXPECT_EQ(Keys(),
            (std::vector<std::string>{"Button_MainNew", "Button_MainContinue", "Button_MainAchievs",
                                      "Button_MainProfile", "Button_MainQuit"}));
}

// The game ended between loading a run and saving it afresh: the run waits as ".old".
TEST_F(MainMenuTest, ContinueIsOfferedForTheCopyOfALoadedRun) {
  menu.Enter(false);
  WriteTextFile(user + "profile_Alpha/saveData.lua.old", "GameData = {}\n");
  EXPECT_EQ(Keys(),
            (std::vector<std::string>{"Button_MainNew", "Button_MainContinue", "Button_MainAchievs",
                                      "Button_MainProfile", "Button_MainQuit"}));
}

// Achievements leaves no action: the menu opens its achievements window in the full form, which
// then takes the menu's pointer, keys and gamepad until it closes.
TEST_F(MainMenuTest, AchievementsOpensItsWindowOverTheMenu) {
  menu.Enter(false);
  Click("Button_MainAchievs");
  EXPECT_EQ(menu.TakeAction(), -1);
  AchScreen& window = menu.GetAchievementScreen();
  ASSERT_TRUE(window.IsOpen());
  EXPECT_EQ(window.GetOpenMode(), 2);
  EXPECT_EQ(window.GetView(), 0);
  EXPECT_TRUE(menu.OnMenuKey(1, SDLK_LEFT));
  EXPECT_EQ(window.GetView(), 1);
  menu.OnGamepadButton(1, 2);  // X: the squads again
  EXPECT_EQ(window.GetView(), 0);
  EXPECT_TRUE(menu.OnMenuKey(1, SDLK_ESCAPE));
  EXPECT_FALSE(window.IsOpen());
  EXPECT_FALSE(menu.OnMenuKey(1, SDLK_ESCAPE)) << "the root object's again";
}

TEST_F(MainMenuTest, EachButtonAsksForItsAction) {
  menu.Enter(false);
  WriteTextFile(user + "profile_Alpha/saveData.lua", "GameData = {}\n");
  // "New game" opens the hangar, whose launch asks for the new run (hangar_test.cpp).
  const std::pair<std::string, int> cases[] = {{"Button_MainContinue", MainMenu::kContinue},
                                               {"Button_MainQuit", MainMenu::kQuit}};
  for (const auto& [key, action] : cases) {
    Click(key);
    EXPECT_EQ(menu.TakeAction(), action) << key;
    EXPECT_EQ(menu.TakeAction(), -1) << key;
  }
  // A click beside every button asks for nothing.
  menu.OnMouseMove(1, 1);
  menu.OnMouseButton(1, 1);
  EXPECT_EQ(menu.TakeAction(), -1);
  // Profile opens the selector in the menu itself.
  Click("Button_MainProfile");
  EXPECT_EQ(menu.TakeAction(), -1);
  EXPECT_TRUE(menu.GetProfileSelector().IsOpen());
}

// Without a current profile the selector opens by itself and comes back until one is current;
// every entry opens it instead of acting, and while it is open it takes the menu's input.
TEST_F(MainMenuTest, WithoutAProfileTheSelectorOpensAndEntriesOpenIt) {
  menu.Enter(false);
  menu.Update();
  ProfileSelector& selector = menu.GetProfileSelector();
  EXPECT_FALSE(selector.IsOpen()) << "a current profile";
  SetCurrentProfile("");
  menu.Update();
  EXPECT_TRUE(selector.IsOpen());
  EXPECT_TRUE(menu.OnMenuKey(1, 27)) << "keys go to the selector";
  EXPECT_TRUE(selector.IsOpen()) << "Escape cannot leave it without a profile";
  selector.Close();
  EXPECT_FALSE(menu.OnMenuKey(1, 27));
  for (const char* key : {"Button_MainNew", "Button_MainQuit"}) {
    Click(key);
    EXPECT_EQ(menu.TakeAction(), -1) << key;
    EXPECT_TRUE(selector.IsOpen()) << key;
    selector.Close();
  }
  menu.Update();
  EXPECT_TRUE(selector.IsOpen());
  // Once a profile is current the closed selector stays closed.
  SetCurrentProfile("Alpha");
  selector.Close();
  menu.Update();
  EXPECT_FALSE(selector.IsOpen());
}

TEST_F(MainMenuTest, ResultStaysUntilAClickThenDiscardsTheRun) {
  menu.Enter(false);
  menu.EnterGameOver(2, 0, {});
  EXPECT_TRUE(menu.IsShowingGameOver());
  EXPECT_TRUE(menu.Buttons().empty());
  menu.OnMouseMove(5, 5);
  EXPECT_EQ(menu.TakeAction(), -1);
  menu.OnMouseButton(1, 1);
  EXPECT_EQ(menu.TakeAction(), MainMenu::kDiscardRun);
  EXPECT_FALSE(menu.IsShowingGameOver());
}

TEST_F(MainMenuTest, MessagesShowUntilTheNextEntry) {
  menu.Enter(false);
  menu.ShowFileWriteWarning();
  EXPECT_EQ(menu.GetMessage(), "Warning_FileWriteIssue");
  menu.Enter(false);
  EXPECT_EQ(menu.GetMessage(), "");
}

}  // namespace
