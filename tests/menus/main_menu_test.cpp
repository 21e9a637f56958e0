// The title screen on a clock the test moves (1/32 s a frame): entering (settings, music, the
// intro once), the entries sliding in, activation before and after the intro's gate, the action
// codes, the Continue entry and the gamepad's range, the new-game question, the profile messages,
// the profile prompt, the layout at two sizes and in touch mode, and the owned windows.
#include "menus/main_menu.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "render/resource_control.h"
#include "run_end_fixture.h"
#include "sound/sound_state.h"

namespace {

constexpr float kFrame = 1.0f / 32.0f;

class MainMenuTest : public RunEndTest {
 protected:
  void SetUp() override {
    RunEndTest::SetUp();
    setenv("XDG_DATA_HOME", MakeTempDir("xdg").c_str(), 1);
    SetUserSubfolder("");
    user_ = GetUserFolder();
    InitSaveCacheElsewhere();
    ResetProfileStore();
    ASSERT_TRUE(CreateProfile("Alpha", true));
    menu = std::make_unique<MainMenu>();
  }
  void TearDown() override {
    menu.reset();
    ResetProfileStore();
    // The profile selector's boxes were read without the game's scripts.
    gResourceControl.ClearDataCaches();
    WaitForSaveFlush();
    RunEndTest::TearDown();
  }

  // One frame: the menu's update, then its drawing.
  void Frame() {
    Tick();
    menu->Update();
    rec.draws.clear();
    menu->Draw();
  }
  // Frames until the intro has ended.
  void UntilIntroDone() {
    for (int i = 0; i < 400 && menu->GetIntroTracker().GetProgress(-1.0f) < 1.0f; ++i) Frame();
  }
  // Frames until every entry has slid in.
  void UntilIn() {
    for (int i = 0; i < 400 && !menu->AreEntriesIn(); ++i) Frame();
    ASSERT_TRUE(menu->AreEntriesIn());
  }
  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const MainMenu::EntryView& b : menu->Buttons()) keys.push_back(b.textKey);
    return keys;
  }
  // A click in the middle of the entry with that label.
  void Click(const std::string& key) {
    for (const MainMenu::EntryView& b : menu->Buttons()) {
      if (b.textKey != key) continue;
      menu->OnMouseMove(b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2);
      menu->OnMouseButton(1, 1);
      menu->OnMouseButton(2, 1);
      return;
    }
    ADD_FAILURE() << "no entry " << key;
  }
  int Count(const std::string& sound) const {
    int n = 0;
    for (const std::string& s : Played())
      if (s.find(sound) != std::string::npos) ++n;
    return n;
  }
  std::string ProfileFolder() const { return user_ + "profile_Alpha/"; }

  std::string user_;
  // Made once the test's scripts run: its windows ask them for their layout.
  std::unique_ptr<MainMenu> menu;
};

TEST_F(MainMenuTest, EnterSetsTheMusicAndPlaysTheIntroOnlyTheFirstTime) {
  SetSetting("launch_failed", 1);
  menu->Enter(false);
  EXPECT_EQ(GetSetting("launch_failed", -1), 0);
  EXPECT_EQ(Sound().nextMusicName, "/music/general/main_menu");
  EXPECT_EQ(Sound().playlist, (std::vector<std::string>{"/music/grass/combat_delta"}));
  EXPECT_TRUE(Sound().menuActive);
  EXPECT_EQ(Sound().bossMode, 0);
  EXPECT_TRUE(menu->GetIntroTracker().active);

  // The entries start at 0.35 of the intro with the left sound, one every 0.1 s.
  std::vector<float> startedAt(MainMenu::kEntryCount, -1.0f);
  float leftSoundAt = -1.0f, introAtSound = -1.0f;
  int leftSounds = 0;
  // The intro's eased end makes it last about 5 s.
  for (int f = 1; f <= 200; ++f) {
    ForgetSounds();
    Frame();
    const float t = static_cast<float>(f) * kFrame;
    if (Count("main_menu_in_left") > 0) {
      ++leftSounds;
      leftSoundAt = t;
      introAtSound = menu->GetIntroTracker().GetProgress(-1.0f);
    }
    for (int i = 0; i < MainMenu::kEntryCount; ++i)
      if (startedAt[static_cast<size_t>(i)] < 0 && menu->GetEntry(i).GetSlideProgress() > 0.0f)
        startedAt[static_cast<size_t>(i)] = t;
  }
  EXPECT_EQ(leftSounds, 1);
  EXPECT_GT(introAtSound, 0.35f);
  EXPECT_LT(introAtSound, 0.37f);
  EXPECT_LT(startedAt[0] - leftSoundAt, 0.1f + 2 * kFrame);
  for (int i = 1; i < MainMenu::kEntryCount; ++i) {
    const float gap = startedAt[static_cast<size_t>(i)] - startedAt[static_cast<size_t>(i - 1)];
    EXPECT_GE(gap, 0.1f - 0.001f) << i;
    EXPECT_LE(gap, 0.1f + kFrame + 0.001f) << i;
  }
  EXPECT_FLOAT_EQ(menu->GetIntroTracker().GetProgress(-1.0f), 1.0f);
  EXPECT_TRUE(menu->AreEntriesIn());

  // A second Enter shows the title at once: no intro, the entries slide in again right away.
  Sound().nextMusicName = "kept";
  menu->Enter(true);
  EXPECT_FALSE(Sound().menuActive) << "stop music";
  EXPECT_EQ(Sound().nextMusicName, "kept") << "stop music only";
  EXPECT_FLOAT_EQ(menu->GetIntroTracker().GetProgress(-1.0f), 1.0f);
  EXPECT_EQ(menu->GetEntry(0).GetSlideProgress(), 0.0f);
  ForgetSounds();
  for (int f = 0; f < 6; ++f) Frame();
  EXPECT_GT(menu->GetEntry(0).GetSlideProgress(), 0.0f);
}

// A press before 0.45 of the intro only completes it; the same press later also activates.
TEST_F(MainMenuTest, AnEarlyPressOnlyCompletesTheIntro) {
  SetGamepadMode();
  menu->Enter(false);
  Frame();
  EXPECT_EQ(menu->GetSelectedIndex(), 1) << "-1 -> 0 -> 1 without a save";
  for (int i = 0; i < 3; ++i) menu->OnGamepadButton(1, 26);
  EXPECT_EQ(menu->GetSelectedIndex(), 4);
  ASSERT_LT(menu->GetIntroTracker().GetProgress(-1.0f), 0.45f);
  menu->OnGamepadButton(1, 0);
  EXPECT_EQ(menu->TakeAction(), -1);
  EXPECT_FLOAT_EQ(menu->GetIntroTracker().GetProgress(-1.0f), 1.0f);
  menu->OnGamepadButton(1, 0);
  EXPECT_EQ(menu->TakeAction(), MainMenu::kQuit);
  EXPECT_EQ(menu->TakeAction(), -1);
}

TEST_F(MainMenuTest, EntriesZeroTwoAndFourLeaveTheirCodesOnce) {
  WriteTextFile(ProfileFolder() + "saveData.lua", "GameData = {}\n");
  menu->Enter(false);
  UntilIn();
  const std::pair<std::string, int> cases[] = {{"Button_MainContinue", MainMenu::kContinue},
                                               {"Button_MainOptions", MainMenu::kOptions},
                                               {"Button_MainQuit", MainMenu::kQuit}};
  for (const auto& [key, code] : cases) {
    Click(key);
    EXPECT_EQ(menu->TakeAction(), code) << key;
    EXPECT_EQ(menu->TakeAction(), -1) << key;
  }
  // A click beside every entry asks for nothing.
  menu->OnMouseMove(900, 100);
  menu->OnMouseButton(1, 1);
  EXPECT_EQ(menu->TakeAction(), -1);
}

// The pointer's last hovered entry wins; an entry takes the pointer, and a click, from the frame
// it is first drawn, while it is still sliding in and the intro has not ended.
TEST_F(MainMenuTest, EntriesTakeThePointerOnceDrawn) {
  menu->Enter(false);
  Frame();
  menu->OnMouseMove(100, 232);
  EXPECT_EQ(menu->GetSelectedIndex(), -1) << "not drawn yet";
  MenuButton& options = menu->GetEntry(MainMenu::kEntryOptions);
  for (int f = 0; f < 400 && !options.IsShown(); ++f) Frame();
  ASSERT_TRUE(options.IsShown());
  ASSERT_LT(options.GetSlideProgress(), 0.5f);
  ASSERT_LT(menu->GetIntroTracker().GetProgress(-1.0f), 1.0f);
  const Rect2D r = options.GetRect();
  menu->OnMouseMove(r.x + 10, r.y + 10);
  EXPECT_EQ(menu->GetSelectedIndex(), MainMenu::kEntryOptions);
  menu->OnMouseButton(1, 1);
  EXPECT_EQ(menu->TakeAction(), MainMenu::kOptions);
  UntilIn();
  const Rect2D quit = menu->GetEntry(MainMenu::kEntryQuit).GetRect();
  menu->OnMouseMove(quit.x + 10, quit.y + 10);
  EXPECT_EQ(menu->GetSelectedIndex(), MainMenu::kEntryQuit);
  menu->OnMouseMove(quit.x + 10, quit.y - 3);  // the gap above it
  EXPECT_EQ(menu->GetSelectedIndex(), -1);
}

TEST_F(MainMenuTest, ContinueIsActiveExactlyWithASavedRun) {
  menu->Enter(false);
  UntilIn();
  EXPECT_FALSE(menu->GetEntry(MainMenu::kEntryContinue).IsActive());
  WriteTextFile(user_ + "saveData.lua", "GameData = {}\n");
  Frame();
  EXPECT_FALSE(menu->GetEntry(MainMenu::kEntryContinue).IsActive()) << "another folder's run";
  // A run loaded before the game ended, and not saved afresh since, waits as ".old".
  for (const char* name : {"saveData.lua", "saveData.lua.backup", "saveData.lua.old"}) {
    WriteTextFile(ProfileFolder() + name, "GameData = {}\n");
    Frame();
    EXPECT_TRUE(menu->GetEntry(MainMenu::kEntryContinue).IsActive()) << name;
    EXPECT_EQ(Keys().front(), "Button_MainContinue") << name;
    RemoveFile(ProfileFolder() + name, true);
    Frame();
    EXPECT_FALSE(menu->GetEntry(MainMenu::kEntryContinue).IsActive()) << name;
  }
  // The flush keeps ".backup" on the disk only, where the run loader finds it.
  const std::string diskBackup = ProfileFolder() + "saveData.lua.backup";
  std::filesystem::create_directories(ProfileFolder());
  std::ofstream(diskBackup) << "GameData = {}\n";
  Frame();
  EXPECT_TRUE(menu->GetEntry(MainMenu::kEntryContinue).IsActive()) << "a backup on the disk only";
  std::filesystem::remove(diskBackup);
  Frame();
  EXPECT_FALSE(menu->GetEntry(MainMenu::kEntryContinue).IsActive());
  // The gamepad's selection stays within New game .. Statistics without a save.
  SetGamepadMode();
  Frame();
  menu->OnGamepadButton(1, 25);
  EXPECT_EQ(menu->GetSelectedIndex(), 1);
  for (int i = 0; i < 10; ++i) menu->OnGamepadButton(1, 26);
  EXPECT_EQ(menu->GetSelectedIndex(), 7);
  WriteTextFile(ProfileFolder() + "saveData.lua", "GameData = {}\n");
  Frame();
  for (int i = 0; i < 10; ++i) menu->OnGamepadButton(1, 25);
  EXPECT_EQ(menu->GetSelectedIndex(), 0);
}

TEST_F(MainMenuTest, NewGameWithASaveAsksFirst) {
  WriteTextFile(ProfileFolder() + "saveData.lua", "GameData = {}\n");
  menu->Enter(false);
  UntilIn();
  Click("Button_MainNew");
  ASSERT_TRUE(menu->GetConfirmBox().IsOpen());
  EXPECT_EQ(menu->GetConfirmBox().GetShownText(), "NewGame_Confirm");
  EXPECT_FALSE(menu->GetConfirmBox().IsMessageMode());
  // No (gamepad B): the box closes and nothing else happens.
  menu->OnGamepadButton(1, 1);
  Frame();
  EXPECT_FALSE(menu->GetConfirmBox().IsOpen());
  EXPECT_FALSE(menu->IsLeavingForHangar());
  EXPECT_EQ(menu->TakeAction(), -1);
  // Yes: the title leaves.
  Click("Button_MainNew");
  ASSERT_TRUE(menu->GetConfirmBox().IsOpen());
  ForgetSounds();
  menu->OnGamepadButton(1, 0);
  Frame();
  EXPECT_FALSE(menu->GetConfirmBox().IsOpen());
  EXPECT_TRUE(menu->IsLeavingForHangar());
  EXPECT_EQ(Count("button_confirm"), 1);
  EXPECT_TRUE(menu->Buttons().empty());
  // The entries leave one every 0.05 s, in list order.
  std::vector<int> leftAt(MainMenu::kEntryCount, -1);
  for (int f = 1; f <= 20; ++f) {
    Frame();
    for (int i = 0; i < MainMenu::kEntryCount; ++i)
      if (leftAt[static_cast<size_t>(i)] < 0 && menu->GetEntry(i).GetSlideProgress() < 1.0f)
        leftAt[static_cast<size_t>(i)] = f;
  }
  for (int i = 1; i < MainMenu::kEntryCount; ++i)
    EXPECT_LE(leftAt[static_cast<size_t>(i)] - leftAt[static_cast<size_t>(i - 1)], 2) << i;
  EXPECT_EQ(leftAt.back() - leftAt.front() >= 7, true);
}

TEST_F(MainMenuTest, ProfileMessagesComeOnceAndNeverStartANewGame) {
  // An old profile file (no version), then a broken one: both flags wait for the same frame.
  scriptErrors.Expect();
  WriteTextFile(ProfileFolder() + "profile.lua", "Profile = { visible_name = \"Alpha\" }\n");
  GetProfile("").Load();
  WriteTextFile(ProfileFolder() + "profile.lua", "Profile = {{{\n");
  GetProfile("").Load();
  menu->Enter(false);
  UntilIn();
  ASSERT_TRUE(menu->GetConfirmBox().IsOpen());
  EXPECT_EQ(menu->GetMessage(), "Warning_ProfileCorrupted") << "the second replaces the first";
  EXPECT_TRUE(menu->GetConfirmBox().IsMessageMode());
  EXPECT_TRUE(menu->OnKey(1, SDLK_RETURN));
  Frame();
  EXPECT_FALSE(menu->GetConfirmBox().IsOpen());
  EXPECT_FALSE(menu->IsLeavingForHangar());
  Frame();
  EXPECT_FALSE(menu->GetConfirmBox().IsOpen()) << "once";

  // The old-profile message alone, confirmed with A.
  WriteTextFile(ProfileFolder() + "profile.lua", "Profile = { visible_name = \"Alpha\" }\n");
  GetProfile("").Load();
  Frame();
  EXPECT_EQ(menu->GetMessage(), "Tutorial_OldProfile_Text");
  menu->OnGamepadButton(1, 0);
  Frame();
  EXPECT_FALSE(menu->GetConfirmBox().IsOpen());
  EXPECT_FALSE(menu->IsLeavingForHangar());
  EXPECT_EQ(menu->TakeAction(), -1);

  menu->ShowFileWriteWarning();
  EXPECT_EQ(menu->GetMessage(), "Warning_FileWriteIssue");
}

// An entry's highlight that is fading out fades out fully before it grows again.
TEST_F(MainMenuTest, AFadingHighlightRunsOutBeforeItGrowsAgain) {
  menu->Enter(false);
  UntilIn();
  MenuButton& entry = menu->GetEntry(MainMenu::kEntryOptions);
  const Rect2D r = entry.GetRect();
  const Point on(r.x + r.w / 2, r.y + r.h / 2);
  menu->OnMouseMove(on.x, on.y);
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_FLOAT_EQ(entry.GetHighlightProgress(), 1.0f);
  menu->OnMouseMove(r.x + r.w / 2, 5);
  Frame();
  Frame();
  const float leaving = entry.GetHighlightProgress();
  ASSERT_LT(leaving, 1.0f);
  ASSERT_GT(leaving, 0.0f);
  menu->OnMouseMove(on.x, on.y);
  std::vector<float> seen;
  for (int i = 0; i < 12; ++i) {
    Frame();
    seen.push_back(entry.GetHighlightProgress());
  }
  // Down to nothing first, then up to full.
  std::size_t lowest = 0;
  for (std::size_t i = 1; i < seen.size(); ++i)
    if (seen[i] < seen[lowest]) lowest = i;
  EXPECT_FLOAT_EQ(seen[lowest], 0.0f);
  for (std::size_t i = 1; i <= lowest; ++i) EXPECT_LE(seen[i], seen[i - 1]) << i;
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

// A message over the title dims the screen once: the box brings its own shade.
TEST_F(MainMenuTest, AMessageDimsTheTitleOnce) {
  menu->Enter(false);
  UntilIn();
  menu->ShowMessage("Warning_SaveFileCorrupted");
  Frame();
  int shades = 0;
  for (const RecordedDraw& d : rec.draws) {
    if (d.colored.empty()) continue;
    const Bounds b = BoundsOf(d);
    const GL_Color c = ColourOf(d);
    if (b.x0 <= 0 && b.y0 <= 0 && b.x1 >= ScreenSizeX() && b.y1 >= ScreenSizeY() && c.r == 0 &&
        c.g == 0 && c.b == 0 && std::abs(c.a - 0.85f) < 0.01f)
      ++shades;
  }
  EXPECT_EQ(shades, 1);
}

// Without a current profile the selector opens once the intro is done, and every activation
// opens it instead of acting; while it is open it takes the menu's input.
TEST_F(MainMenuTest, WithoutAProfileTheSelectorOpensAndEntriesOpenIt) {
  SetCurrentProfile("");
  menu->Enter(false);
  menu->Update();
  ProfileSelector& selector = menu->GetProfileSelector();
  EXPECT_FALSE(selector.IsOpen()) << "not during the intro";
  UntilIn();
  UntilIntroDone();
  Frame();
  EXPECT_TRUE(selector.IsOpen());
  EXPECT_TRUE(menu->OnKey(1, SDLK_ESCAPE)) << "keys go to the selector";
  selector.Close();
  for (const char* key : {"Button_MainNew", "Button_MainQuit", "Button_MainOptions"}) {
    Click(key);
    EXPECT_EQ(menu->TakeAction(), -1) << key;
    EXPECT_TRUE(selector.IsOpen()) << key;
    EXPECT_EQ(menu->GetSelectedIndex(), -1) << key;
    selector.Close();
  }
  // Once a profile is current the closed selector stays closed; the Profile entry opens it.
  SetCurrentProfile("Alpha");
  Frame();
  EXPECT_FALSE(selector.IsOpen());
  Click("Button_MainProfile");
  EXPECT_TRUE(selector.IsOpen());
  EXPECT_EQ(menu->TakeAction(), -1);
}

// The owned windows take input in their order; the statistics stand-in opens and closes.
TEST_F(MainMenuTest, AchievementsAndStatisticsOpenTheirWindows) {
  menu->Enter(false);
  UntilIn();
  Click("Button_MainAchievs");
  EXPECT_EQ(menu->TakeAction(), -1);
  AchScreen& window = menu->GetAchievementScreen();
  ASSERT_TRUE(window.IsOpen());
  EXPECT_EQ(window.GetForm(), AchScreenForm::kFull);
  EXPECT_TRUE(menu->OnKey(1, SDLK_LEFT));
  EXPECT_EQ(window.GetView(), AchView::kGeneral);
  menu->OnGamepadButton(1, 2);  // X: the squads again
  EXPECT_EQ(window.GetView(), AchView::kSquads);
  EXPECT_TRUE(menu->OnKey(1, SDLK_ESCAPE));
  EXPECT_FALSE(window.IsOpen());
  EXPECT_FALSE(menu->OnKey(1, SDLK_ESCAPE)) << "the root object's again";

  Click("Button_MainStats");
  EXPECT_TRUE(menu->GetStatScreen().IsOpen());
  EXPECT_TRUE(menu->OnKey(1, SDLK_ESCAPE));
  EXPECT_FALSE(menu->GetStatScreen().IsOpen());
}

TEST_F(MainMenuTest, EntriesAreLaidOutByScreenSizeAndInputMode) {
  struct Case {
    Point screen;
    bool touch;
    int firstTop;
    int height;
    int profileTop;
  } cases[] = {{{1280, 720}, false, 210, 45, 720 - 135},
               {{1920, 1080}, false, 285, 45, 1080 - 135},
               {{1600, 760}, false, 210, 45, 760 - 135},
               {{1280, 720}, true, 210, 55, 720 - 165}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.x * 10000 + c.screen.y + (c.touch ? 1 : 0));
    StoreWindowSize(c.screen);
    StoreRenderSize(c.screen);
    if (c.touch) SetTouchMode();
    menu->Enter(false);
    UntilIn();
    Frame();
    int top = c.firstTop;
    for (int i = 0; i < MainMenu::kEntryCount; ++i) {
      const Rect2D r = menu->GetEntry(i).GetRect();
      if (i == MainMenu::kEntryProfile) top = c.profileTop;
      const bool small = i >= MainMenu::kEntryAchievements;
      EXPECT_EQ(r.x, 0) << i;
      EXPECT_EQ(r.y, top) << i;
      EXPECT_EQ(r.h, c.height - (small ? 15 : 0)) << i;
      EXPECT_GE(r.w, small ? 300 : 345) << i;
      top += r.h + 7;
    }
    SetMouseMode();
  }
}

}  // namespace
