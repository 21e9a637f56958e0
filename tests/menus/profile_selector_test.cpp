// The profile selector over the real profile store in a fresh user folder: the rows it offers,
// the create page and its messages, what creating and deleting do to the store and the folders,
// the gamepad's highlight and the on-screen keyboard, and when the window may be left.
#include "menus/profile_selector.h"

#include <SDL2/SDL_keycode.h>
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/file_helper.h"
#include "app/save_cache.h"
#include "app/save_flush.h"
#include "app/settings.h"
#include "lua_api/lua_api.h"
#include "menus/menu_window_fixture.h"
#include "profiles/profile_store.h"
#include "support/basic_lua.h"
#include "ui/gamepad.h"

using ::testing::ElementsAre;

namespace {

constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kRightTrigger = 22, kUp = 25, kDown = 26;
constexpr const char* kCancel = "event:/ui/general/button_cancel";
constexpr const char* kConfirm = "event:/ui/general/button_confirm";
constexpr const char* kHighlight = "event:/ui/general/highlight_button";
constexpr const char* kOpen = "event:/ui/map/window_open";
constexpr const char* kClose = "event:/ui/map/window_close";

// A rectangle as four numbers, for comparisons.
std::tuple<int, int, int, int> R(const Rect2D& r) { return {r.x, r.y, r.w, r.h}; }

// Where the test scripts put the two boxes and the create button (the game's sizes).
const Rect2D kList(340, 170, 600, 380);
const Rect2D kCreate(360, 250, 560, 170);

class ProfileSelectorTest : public MenuWindowTest {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    // The button layouts need the game's classes in the scripts.
    testing::internal::CaptureStdout();
    InstallLuaBindings();
    const bool failed = StartFreshLua();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log;
    Lua(R"lua(
      function GetText(key) return key end
      function IsText(key) return key == "Delete_Confirm" or key == "Warning_NoSave" or
                                  key == "Profile_Delete_Failed_OSX" end
      function GetBox(name)
        if name == "profile_selector_window" then return Rect2D(340, 170, 600, 380) end
        if name == "new_profile" then return Rect2D(360, 250, 560, 170) end
        if name == "confirm_box" then return Rect2D(440, 260, 400, 200) end
        return Rect2D(0, 0, 0, 0)
      end
      function GetButton(name) return Button(Rect2D(0, 0, 180, 50), "Stats_Done", 12) end
    )lua");
    g_FontControl.styleCache["TooltipText"] = StyleInfo("classic", 12);
    ResetProfileStore();
    SetSetting("buffered_save", 0);
    // Boxes an earlier test read from other scripts are read again.
    gResourceControl.ClearDataCaches();
    selector = std::make_unique<ProfileSelector>();
  }
  void TearDown() override {
    selector.reset();
    ResetTextFields();
    ResetProfileStore();
    MenuWindowTest::TearDown();
  }

  // A frame: drawn (the buttons take their places), then the pointer where it is.
  void Frame() {
    selector->Draw();
    // The program passes no pointer moves in gamepad input.
    if (IsGamepad()) return;
    const Point p = gMouse.GetPosition();
    selector->OnMouseMove(p.x, p.y);
  }
  void OpenAndDraw() {
    selector->Open();
    Frame();
  }
  void ClickAt(Point p) {
    Hover(*selector, p);
    selector->OnMouseButton(1, 1);
    selector->OnMouseButton(2, 1);
  }
  void ClickRow(int row) { ClickAt(Centre(selector->GetRowButton(row).GetRect())); }
  void Key(int key) {
    selector->OnKey(1, key);
    selector->OnKey(2, key);
  }
  // The sounds of one gamepad press and its release.
  std::vector<std::string> Pad(int button) {
    ForgetSounds();
    selector->OnGamepadButton(1, button);
    selector->OnGamepadButton(2, button);
    return Played();
  }
  // Answers the open question with its Yes or No button, then a frame takes the answer.
  void Answer(bool yes) {
    ConfirmBox& box = selector->GetConfirmBox();
    box.Draw();
    ClickAt(Centre(yes ? box.GetYesButton().GetRect() : box.GetNoButton().GetRect()));
    Frame();
  }
  // Typed into the active name field, as the frame queues typed text.
  void Type(const std::string& text) {
    QueueTextInput(text);
    Frame();
  }
  // The field emptied and `text` typed into it.
  void Retype(const std::string& text) {
    selector->GetNameField().SetText(text);
    Frame();
  }
  static std::string User() { return GetUserFolder(); }

  std::unique_ptr<ProfileSelector> selector;
};

TEST_F(ProfileSelectorTest, WithoutProfilesOnlyTheNewRowActsAndNothingClosesTheWindow) {
  OpenAndDraw();
  EXPECT_TRUE(selector->GetRowButton(0).IsActive());
  EXPECT_FALSE(selector->GetRowButton(1).IsActive());
  EXPECT_FALSE(selector->GetRowButton(2).IsActive());
  // Row 0 reads "Button_Profile" (font 12) and the rows below read nothing; with no delete
  // button beside any of them, the rows fill the window's width.
  const Rect2D row0 = selector->GetRowButton(0).GetRect();
  EXPECT_EQ(R(row0), R(Rect2D(kList.x + 20, kList.y + 20, 600 - 40, 100)));
  EXPECT_EQ(selector->GetRowButton(1).GetRect().y, row0.y + 120);
  EXPECT_THAT(TexturesIn(row0), ::testing::Each(TextureOf(12)));
  EXPECT_FALSE(TexturesIn(row0).empty());
  for (const RecordedDraw& d : rec.draws)
    EXPECT_FALSE(!d.textured.empty() && BoundsOf(d).y0 > row0.y + row0.h &&
                 BoundsOf(d).y1 < kList.y + kList.h)
        << "text in an inactive row";

  Key(SDLK_ESCAPE);
  Pad(kB);
  ClickAt(Point(5, 5));
  EXPECT_TRUE(selector->IsOpen());
  EXPECT_FALSE(selector->IsCreating());

  // The inactive rows take no click.
  Frame();
  ClickRow(1);
  EXPECT_FALSE(selector->IsCreating());
  ClickRow(0);
  EXPECT_TRUE(selector->IsCreating());
  EXPECT_EQ(selector->GetNameField().GetText(), "Alpha");
  EXPECT_TRUE(selector->GetTipsToggle().IsChecked());
}

TEST_F(ProfileSelectorTest, TheCreatePageNamesWhatIsWrongAndHidesTheCreateButton) {
  ASSERT_TRUE(CreateProfile("Zoë Two", true));  // folder "Alpha", visible "Zoë Two"
  OpenAndDraw();
  ClickRow(1);
  ASSERT_TRUE(selector->IsCreating());
  EXPECT_EQ(selector->GetNameField().GetText(), "Beta");
  Frame();
  EXPECT_EQ(selector->GetCreateMessage(), "");
  EXPECT_TRUE(selector->GetCreateButton().IsActive());
  const Rect2D button = selector->GetCreateButton().GetRect();
  EXPECT_EQ(R(button), R(Rect2D(kCreate.x + kCreate.w - 180, kCreate.y + kCreate.h - 2, 180, 50)));
  EXPECT_EQ(R(selector->GetNameRect()), R(Rect2D(kCreate.x + 140, kCreate.y + 35, 275, 50)));

  struct Case {
    const char* text;
    const char* message;
  };
  // A name of spaces only is no name: it was once made, and the title showed "Profile:" alone.
  for (const Case& c :
       {Case{"", "New_Profile_Unnamed"}, Case{"Zoë Two", "New_Profile_Already_Exists"},
        Case{"   ", "New_Profile_Unnamed"}}) {
    SCOPED_TRACE(c.text);
    Retype("");
    if (!selector->GetNameField().IsActive()) ClickAt(Centre(selector->GetNameRect()));
    ASSERT_TRUE(selector->GetNameField().IsActive());
    Type(c.text);
    ASSERT_EQ(selector->GetNameField().GetText(), c.text);
    rec.draws.clear();
    Frame();
    EXPECT_EQ(selector->GetCreateMessage(), c.message);
    EXPECT_FALSE(selector->GetCreateButton().IsActive());
    // Nothing is drawn where the button stands (the panel's shadow only touches its corner).
    for (const RecordedDraw& d : rec.draws) {
      const Bounds b = BoundsOf(d);
      EXPECT_FALSE(b.x0 >= button.x && b.y0 >= button.y && b.x0 < button.x + button.w &&
                   b.x1 <= button.x + button.w && b.y1 <= button.y + button.h)
          << "a draw at " << b.x0 << "," << b.y0;
    }
    // Neither the button, Return nor A creates anything.
    ClickAt(Centre(button));
    Key(SDLK_RETURN);
    const std::vector<std::string> sounds = Pad(kA);
    EXPECT_THAT(sounds, ::testing::Contains(kCancel));
    EXPECT_THAT(sounds, ::testing::Not(::testing::Contains(kConfirm)));
    EXPECT_TRUE(selector->IsOpen());
    EXPECT_EQ(GetProfileNames().size(), 1u);
  }
}

// Return on a name that cannot be created is not silent: the cancel sound, the page's message
// drawn larger until the name changes, and the field goes on taking the typing. A full field
// says that names stop there.
TEST_F(ProfileSelectorTest, ReturnOnAnEmptyNameSaysWhyAndTheTypingGoesOn) {
  OpenAndDraw();
  ClickRow(0);
  ASSERT_TRUE(selector->IsCreating());
  Frame();
  ClickAt(Centre(selector->GetNameRect()));
  ASSERT_TRUE(selector->GetNameField().IsActive());
  Retype("");
  const Rect2D field = selector->GetNameRect();
  // The message's band, under the panel's title.
  const Rect2D above(field.x, field.y - 21, field.w, 18);
  rec.draws.clear();
  Frame();
  EXPECT_FALSE(TexturesIn(above).empty());
  EXPECT_THAT(TexturesIn(above), ::testing::Not(::testing::Contains(TextureOf(15))));
  EXPECT_FALSE(selector->IsReturnRefused());

  ForgetSounds();
  TextFieldKeyDown(SDLK_RETURN, false);
  Key(SDLK_RETURN);
  TextFieldKeyUp(SDLK_RETURN);
  rec.draws.clear();
  Frame();
  EXPECT_THAT(Played(), ::testing::Contains(kCancel));
  EXPECT_TRUE(selector->IsReturnRefused());
  EXPECT_TRUE(selector->GetNameField().IsActive());
  EXPECT_FALSE(TexturesIn(above).empty());
  EXPECT_THAT(TexturesIn(above), ::testing::Each(TextureOf(15)));
  EXPECT_EQ(GetProfileNames().size(), 0u);

  // Typing goes on in the same field, and the message is back to its size.
  Type("Rook");
  EXPECT_EQ(selector->GetNameField().GetText(), "Rook");
  EXPECT_FALSE(selector->IsReturnRefused());
  EXPECT_FALSE(selector->ShowsNameLimit());

  // Fourteen characters fill the field; it says so under it, and takes no more.
  const Rect2D below(field.x, field.y + field.h, field.w, 20);
  Type("abcdefghijXYZ");
  rec.draws.clear();
  Frame();
  EXPECT_EQ(selector->GetNameField().GetText(), "Rookabcdefghij");
  EXPECT_TRUE(selector->ShowsNameLimit());
  EXPECT_FALSE(TexturesIn(below).empty());
  Retype("Rook");
  rec.draws.clear();
  Frame();
  EXPECT_TRUE(TexturesIn(below).empty());
}

TEST_F(ProfileSelectorTest, CreateMakesTheProfileCurrentAndCloses) {
  OpenAndDraw();
  ClickRow(0);
  Frame();
  // The field is clicked, emptied and a name typed.
  ClickAt(Centre(selector->GetNameRect()));
  ASSERT_TRUE(selector->GetNameField().IsActive());
  for (int i = 0; i < 5; ++i) TextFieldKeyDown(SDLK_BACKSPACE, false);
  Type("Sam2");
  EXPECT_EQ(selector->GetNameField().GetText(), "Sam2");
  // The create button: the window closes and the field takes no more typed text.
  ForgetSounds();
  ClickAt(Centre(selector->GetCreateButton().GetRect()));
  EXPECT_FALSE(selector->IsOpen());
  EXPECT_THAT(Played(), ::testing::Contains(kClose));
  EXPECT_FALSE(selector->GetNameField().IsActive());
  EXPECT_FALSE(IsAnyTextFieldActive());
  EXPECT_TRUE(HasCurrentProfile());
  EXPECT_EQ(GetProfile("").GetFolderName(), "Sam2");
  EXPECT_TRUE(PathExists(User() + "profile_Sam2/profile.lua"));
  EXPECT_TRUE(GetProfile("").AreTutorialsShown());
}

// A folder where the new profile's file should be: its save fails, the window stays open behind
// the message, and the profile is current all the same. OK then closes the window.
TEST_F(ProfileSelectorTest, AFailedSaveShowsTheWarningAndTheProfileIsCurrentAnyway) {
  ASSERT_TRUE(CreateFolder(User() + "profile_Zed"));
  ASSERT_TRUE(CreateFolder(User() + "profile_Zed/profile.lua"));
  OpenAndDraw();
  ClickRow(0);
  Retype("Zed");
  Key(SDLK_RETURN);
  EXPECT_TRUE(selector->IsOpen());
  ASSERT_TRUE(selector->GetConfirmBox().IsOpen());
  EXPECT_TRUE(selector->GetConfirmBox().IsMessageMode());
  EXPECT_EQ(selector->GetConfirmBox().GetShownText(), "Warning_NoSave");
  EXPECT_EQ(GetProfile("").GetFolderName(), "Zed");
  EXPECT_TRUE(HasCurrentProfile());
  // The box's OK.
  selector->GetConfirmBox().Draw();
  Pad(kA);
  Frame();
  EXPECT_FALSE(selector->GetConfirmBox().IsOpen());
  EXPECT_FALSE(selector->IsOpen());
}

TEST_F(ProfileSelectorTest, TypedNamesBecomeFolderNamesThroughTheStore) {
  // Folder "Alpha", visible name "x y".
  ASSERT_TRUE(CreateProfile("x y", true));
  struct Case {
    const char* typed;
    const char* folder;  // the current profile's folder name afterwards
    size_t profiles;     // the store's count afterwards
  };
  // A name with a space takes the next free default name; a name whose folder exists makes
  // that profile current.
  const Case cases[] = {{"Sam 2", "Beta", 2}, {"Alpha", "Alpha", 2}, {"Zoë Z", "Charlie", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    OpenAndDraw();
    ClickRow(static_cast<int>(GetProfileNames().size()));
    ASSERT_TRUE(selector->IsCreating());
    Retype(c.typed);
    EXPECT_EQ(selector->GetCreateMessage(), "");
    Key(SDLK_RETURN);
    EXPECT_FALSE(selector->IsOpen());
    EXPECT_EQ(GetProfile("").GetFolderName(), c.folder);
    EXPECT_EQ(GetProfileNames().size(), c.profiles);
  }
  EXPECT_THAT(GetProfileNames(), ElementsAre("Alpha", "Beta", "Charlie"));
  EXPECT_THAT(GetProfileVisibleNames(), ElementsAre("x y", "Sam 2", "Zoë Z"));
  EXPECT_TRUE(FolderExists(User() + "profile_Beta"));
}

TEST_F(ProfileSelectorTest, DeleteAsksFirstAndRemovesTheFolderAndBothNames) {
  for (const char* name : {"One", "Two", "Three"}) ASSERT_TRUE(CreateProfile(name, true));
  OpenAndDraw();
  // Three profiles: every row acts and none offers a new profile.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(selector->GetRowButton(i).IsActive()) << i;
  const Rect2D del = selector->GetDeleteButton(1).GetRect();
  const Rect2D row1 = selector->GetRowButton(1).GetRect();
  EXPECT_EQ(R(del), R(Rect2D(row1.x + row1.w + 20, row1.y + 10, 80, 80)));

  ClickAt(Centre(del));
  ASSERT_TRUE(selector->GetConfirmBox().IsOpen());
  EXPECT_EQ(selector->GetConfirmBox().GetShownText(), "Delete_Confirm");
  EXPECT_FALSE(selector->GetConfirmBox().IsToggleShown());
  EXPECT_EQ(selector->GetPendingDelete(), "Two");
  EXPECT_EQ(GetProfile("").GetFolderName(), "Three") << "the row under the button is not chosen";
  Answer(false);
  EXPECT_FALSE(selector->GetConfirmBox().IsOpen());
  EXPECT_THAT(GetProfileNames(), ElementsAre("One", "Two", "Three"));
  EXPECT_TRUE(FolderExists(User() + "profile_Two"));

  ClickAt(Centre(del));
  Answer(true);
  EXPECT_FALSE(selector->GetConfirmBox().IsOpen());
  EXPECT_TRUE(selector->IsOpen());
  EXPECT_THAT(GetProfileNames(), ElementsAre("One", "Three"));
  EXPECT_THAT(GetProfileVisibleNames(), ElementsAre("One", "Three"));
  EXPECT_FALSE(FolderExists(User() + "profile_Two"));
  EXPECT_TRUE(FolderExists(User() + "profile_One"));
  EXPECT_TRUE(FolderExists(User() + "profile_Three"));
  EXPECT_EQ(GetProfile("").GetFolderName(), "Three");
}

// A profile whose folder cannot be removed (a cache that could not read the user folder holds no
// folder, so it removes none): the message names the user folder and the profile stays.
TEST_F(ProfileSelectorTest, AFolderThatCannotGoShowsTheUserFolderAndKeepsTheProfile) {
  ASSERT_TRUE(CreateProfile("Keep", true));
  ASSERT_TRUE(CreateProfile("Stuck", true));
  ASSERT_TRUE(WriteTextFile(User() + "profile_Stuck/saveData.lua", "x = 1"));
  RequestSaveFlush();
  WaitForSaveFlush();
  gSaveGameCache = CSaveGameCache();
  OpenAndDraw();
  ClickAt(Centre(selector->GetDeleteButton(1).GetRect()));
  ASSERT_EQ(selector->GetPendingDelete(), "Stuck");
  Answer(true);
  ASSERT_TRUE(selector->GetConfirmBox().IsOpen());
  EXPECT_TRUE(selector->GetConfirmBox().IsMessageMode());
  EXPECT_EQ(selector->GetConfirmBox().GetShownText(), "Profile_Delete_Failed_OSX" + User());
  EXPECT_THAT(GetProfileNames(), ElementsAre("Keep", "Stuck"));
  EXPECT_THAT(GetProfileVisibleNames(), ElementsAre("Keep", "Stuck"));
  ReloadSaveCache();
  EXPECT_TRUE(PathExists(User() + "profile_Stuck/saveData.lua"));
  EXPECT_TRUE(PathExists(User() + "profile_Stuck/profile.lua"));
  // OK closes the message and the window.
  selector->GetConfirmBox().Draw();
  Pad(kA);
  Frame();
  EXPECT_FALSE(selector->GetConfirmBox().IsOpen());
  EXPECT_FALSE(selector->IsOpen());
}

TEST_F(ProfileSelectorTest, DeletingTheCurrentProfileKeepsTheWindowUntilOneIsChosen) {
  ASSERT_TRUE(CreateProfile("Other", true));
  ASSERT_TRUE(CreateProfile("Mine", true));
  OpenAndDraw();
  ClickAt(Centre(selector->GetDeleteButton(1).GetRect()));
  Answer(true);
  EXPECT_FALSE(HasCurrentProfile());
  EXPECT_THAT(GetProfileNames(), ElementsAre("Other"));
  Frame();
  Key(SDLK_ESCAPE);
  Pad(kB);
  ClickAt(Point(5, 5));
  EXPECT_TRUE(selector->IsOpen());
  ClickRow(0);
  EXPECT_FALSE(selector->IsOpen());
  EXPECT_EQ(GetProfile("").GetFolderName(), "Other");
}

TEST_F(ProfileSelectorTest, TheGamepadHighlightStopsAtTheFirstEmptyRow) {
  ASSERT_TRUE(CreateProfile("One", true));
  ASSERT_TRUE(CreateProfile("Two", true));
  SetGamepadMode();
  selector->Open();
  EXPECT_EQ(selector->GetHoveredRow(), 1) << "the current profile's row";
  Frame();
  struct Step {
    int button;
    int row;
    bool sound;
  };
  // Two profiles: rows 0 .. 2; then with three profiles still 0 .. 2.
  for (const Step& s : {Step{kDown, 2, true}, Step{kDown, 2, false}, Step{kUp, 1, true},
                        Step{kUp, 0, true}, Step{kUp, 0, false}}) {
    const std::vector<std::string> sounds = Pad(s.button);
    EXPECT_EQ(selector->GetHoveredRow(), s.row);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kHighlight), s.sound ? 1 : 0) << s.row;
  }
  // A on the empty row opens the create page; Y opens the keyboard on the field's text, whose
  // accepted text (X) replaces it.
  Pad(kDown);
  Pad(kDown);
  EXPECT_THAT(Pad(kA), ::testing::Contains(kConfirm));
  ASSERT_TRUE(selector->IsCreating());
  EXPECT_EQ(selector->GetNameField().GetText(), "Alpha");
  Frame();
  Pad(kY);
  ASSERT_TRUE(selector->GetKeyboard().IsOpen());
  EXPECT_EQ(selector->GetKeyboard().GetText(), "Alpha");
  Pad(kRightTrigger);
  Pad(kRightTrigger);
  EXPECT_EQ(selector->GetNameField().GetText(), "Alpha") << "only an accepted text counts";
  Pad(kX);
  EXPECT_FALSE(selector->GetKeyboard().IsOpen());
  EXPECT_EQ(selector->GetNameField().GetText(), "Alp");
  // X flips the tips, B leaves the page.
  Pad(kX);
  EXPECT_FALSE(selector->GetTipsToggle().IsChecked());
  EXPECT_THAT(Pad(kB), ::testing::Contains(kCancel));
  EXPECT_FALSE(selector->IsCreating());
  SetMouseMode();
}

TEST_F(ProfileSelectorTest, EscapeLeavesTheDeleteQuestionWaitingForTheNextOpening) {
  ASSERT_TRUE(CreateProfile("One", true));
  ASSERT_TRUE(CreateProfile("Two", true));
  ForgetSounds();
  OpenAndDraw();
  EXPECT_THAT(Played(), ::testing::Contains(kOpen));
  ClickAt(Centre(selector->GetDeleteButton(0).GetRect()));
  ASSERT_TRUE(selector->GetConfirmBox().IsOpen());
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(selector->IsOpen());
  EXPECT_TRUE(selector->GetConfirmBox().IsOpen());
  OpenAndDraw();
  ASSERT_TRUE(selector->GetConfirmBox().IsOpen());
  EXPECT_EQ(selector->GetConfirmBox().GetResult(), ConfirmBox::kPending);
  Answer(true);
  EXPECT_THAT(GetProfileNames(), ElementsAre("Two"));
}

}  // namespace
