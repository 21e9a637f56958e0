#pragma once
// The window in which the player chooses the profile to play with, creates a new one or deletes
// one. The main menu owns it, opens it from its Profile entry and by itself whenever no profile
// is current, gives it input first and draws it over itself while it is open.
//
// Two pages: the list of up to three profiles (a row each, with a delete button beside it for
// the mouse), and the page that makes a new profile (a name field, a tutorial-tips toggle and
// the create button). Row i shows the visible name i of the store and acts on its folder name i;
// profiles beyond the third are not reachable here. A gamepad types the name on the on-screen
// keyboard. The profiles, their folders and the current choice belong to the profile store.

#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "text/text_label.h"
#include "ui/confirm_box.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"
#include "ui/text_field.h"
#include "ui/toggle_box.h"
#include "upgrade/on_screen_rename.h"

class ProfileSelector : public FocusWindow {
 public:
  static constexpr int kRows = 3;
  static constexpr int kNameLength = 14;
  static constexpr const char* kDeleteQuestion = "Delete_Confirm";

  ProfileSelector();
  ~ProfileSelector() override;

  // Opens on the list page; in gamepad input the current profile's row is highlighted.
  void Open() override;
  // The base close; the name field stops taking typed text, so that keys typed later reach the
  // screens behind instead of a field nobody shows.
  void Close() override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnGamepadButton(int state, int button) override;
  bool OnKey(int state, int key) override;

  // The message the create page shows for the field's text: "New_Profile_Already_Exists",
  // "New_Profile_Unnamed" or empty; the create button is active exactly when it is empty.
  std::string GetCreateMessage() const;

  // Whether the create page says that names stop at kNameLength characters (the field is full).
  bool ShowsNameLimit() const;
  // Whether the last Return was refused (the name cannot be created): the page's message is then
  // drawn larger until the name changes.
  bool IsReturnRefused() const { return !refusedName.empty() || refusedEmpty; }
  // The font the name was last drawn in: the largest that fits the field.
  int GetNameFont() const { return nameFont; }
  // Whether the name was last drawn with the basic fonts, its letters missing from the current
  // language's.
  bool NameUsesBasicFonts() const { return lastNameFontsBasic; }

  bool IsCreating() const { return creating; }
  int GetHoveredRow() const { return hoveredRow; }
  const std::string& GetPendingDelete() const { return pendingDelete; }
  Rect2D GetNameRect() const { return profileNameRect; }
  TextField& GetNameField() { return profileNameField; }
  ToggleBox& GetTipsToggle() { return tipsToggle; }
  KaijuContinue& GetCreateButton() { return createButton; }
  ConfirmBox& GetConfirmBox() { return confirmBox; }
  OnScreenRename& GetKeyboard() { return keyboard; }
  KaijuButton& GetRowButton(int row) { return *rowButtons.at(static_cast<size_t>(row)); }
  KaijuButton& GetDeleteButton(int row) { return *deleteButtons.at(static_cast<size_t>(row)); }
  Rect2D GetWindowRect() const { return windowBox.GetRect(); }
  Rect2D GetCreateRect() const { return newProfileBox.GetRect(); }

 private:
  void DrawListPage();
  void DrawCreatePage();
  // The confirm box over either page, and what its answer does.
  void DrawConfirm();
  // The highlighted row is performed: a profile becomes current, an empty row opens the create
  // page.
  void ChooseRow();
  void AskDelete(int row);
  void ConfirmCreate();
  // The keyboard's confirmed text becomes the field's.
  void TakeKeyboardText();
  // Sets the create button's active flag from the message.
  bool RefreshCreateButton();
  int ProfileCount() const;

  BoxRef windowBox{"profile_selector_window"};
  std::vector<std::unique_ptr<KaijuButton>> rowButtons;
  std::vector<std::unique_ptr<KaijuButton>> deleteButtons;
  BoxRef newProfileBox{"new_profile"};
  TextField profileNameField{kNameLength, false, ""};
  Rect2D profileNameRect{-1, -1, 0, 0};
  ToggleBox tipsToggle{"Toggle_EnableTips", Point(0, 0)};
  KaijuContinue createButton{"victory_done"};
  ConfirmBox confirmBox;
  std::string pendingDelete;
  int hoveredRow = -1;
  bool creating = false;
  OnScreenRename keyboard;
  // The name a Return was refused for (refusedEmpty for an empty one), and whether the field is
  // to take typing again once it has ended its editing on that Return.
  std::string refusedName;
  bool refusedEmpty = false;
  bool keepTyping = false;
  int nameFont = 18;
  bool lastNameFontsBasic = false;
};
