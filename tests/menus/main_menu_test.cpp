// The least main menu: its buttons, what a click on each asks for, and the result screen.
#include "menus/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/user_folder_fixture.h"
#include "profiles/profile_store.h"

namespace {

class MainMenuTest : public UserFolderTest {
 protected:
  void SetUp() override {
    UserFolderTest::SetUp();
    ResetProfileStore();
  }
  void TearDown() override {
    ResetProfileStore();
    UserFolderTest::TearDown();
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const MainMenu::MenuButton& b : menu.Buttons()) keys.push_back(b.textKey);
    return keys;
  }
  // A click in the middle of the button with that text.
  void Click(const std::string& key) {
    for (const MainMenu::MenuButton& b : menu.Buttons()) {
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

// Entered without a current profile, the menu makes "Alpha", whose folder holds the run.
TEST_F(MainMenuTest, ContinueIsOfferedOnlyWithARunSave) {
  menu.Enter(false);
  ASSERT_EQ(GetProfile("").GetFolderName(), "Alpha");
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Button_MainNew", "Button_MainQuit"}));
  WriteTextFile(user + "saveData.lua", "GameData = {}\n");
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Button_MainNew", "Button_MainQuit"}))
      << "another folder's run";
  WriteTextFile(user + "profile_Alpha/saveData.lua", "GameData = {}\n");
  EXPECT_EQ(Keys(),
            (std::vector<std::string>{"Button_MainNew", "Button_MainContinue", "Button_MainQuit"}));
}

// The game ended between loading a run and saving it afresh: the run waits as ".old".
TEST_F(MainMenuTest, ContinueIsOfferedForTheCopyOfALoadedRun) {
  menu.Enter(false);
  WriteTextFile(user + "profile_Alpha/saveData.lua.old", "GameData = {}\n");
  EXPECT_EQ(Keys(),
            (std::vector<std::string>{"Button_MainNew", "Button_MainContinue", "Button_MainQuit"}));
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
