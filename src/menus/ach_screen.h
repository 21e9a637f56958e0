#pragma once
// The achievements window: every achievement of the current profile as an icon, in two views.
// The squad view groups the three achievements of each playable squad (squads the profile has
// not unlocked show a notice instead); the general view shows the scripts' general
// achievements ("Achievement_Generals") in five groups of five. Opened in its full form (both
// view tabs, coin marks) from the title screen and the squad list, and in its in-run form
// (general view first, progress texts, no tabs) from the in-game menu. It changes no
// achievement.

#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/point.h"
#include "progress/ach_button.h"
#include "text/text_label.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

// The form the window is in.
enum class AchScreenForm {
  // From the in-game menu: the general view first, no tabs, failed marks and progress lines,
  // the pad kept off the squad rows and its view buttons ignored.
  kInRun,
  // Before the first opening: the general view first, no tabs and failed marks as in the
  // in-run form, but the pad's view buttons switch the views, the pad may enter the squad rows,
  // and the tooltips of the last three general groups take the coin look.
  kUnopened,
  // From the title screen and the squad list: the squad view first, both tabs, coin marks on
  // the general view and tooltips without the coin line.
  kFull,
};

// The view the window shows.
enum class AchView {
  kSquads,
  kGeneral,
};

class AchScreen : public FocusWindow {
 public:
  // The squads this window shows, in its order: 0 to 9 and 11 to 15 (the secret squad has no
  // place).
  static const std::vector<int>& SquadList();
  // The first general achievement's index in the button list.
  static constexpr int kFirstGeneral = 45;

  AchScreen();
  ~AchScreen() override;

  // Builds the buttons again from the current profile and opens the window in that form.
  void Populate(AchScreenForm form);
  // "Hangar_Achievements_Title", in the full form followed by the view's name.
  std::string GetTitle(AchView view) const;

  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnKey(int state, int key) override;
  bool OnGamepadButton(int state, int button) override;

  // Where a d-pad press (25 up, 26 down, 27 left, 28 right) would move the selection from s in
  // the current view, before the in-run form's refusal of the squad rows.
  int StepSelection(int s, int direction) const;
  // The look of the tooltip of the button at an index: plain on the squad rows and the first
  // general button, progress on the rest of the first two general groups and on
  // "Global_Pilot_Unlocked", and on the last three groups the form's look (progress in the
  // in-run form, coins before the first opening, plain in the full form).
  AchLook GetTooltipLook(int index) const;

  AchScreenForm GetForm() const { return form_; }
  AchView GetView() const { return view_; }
  int GetGamepadSelection() const { return gamepadSelection_; }
  bool IsInfoHeld() const { return infoHeld_; }
  int GetButtonCount() const { return static_cast<int>(achButtons_.size()); }
  AchButton& GetButton(int index) { return *achButtons_[static_cast<std::size_t>(index)]; }
  KaijuButton& GetSquadsTab() { return squadsTab_; }
  KaijuButton& GetGeneralTab() { return generalTab_; }
  KaijuContinue& GetDoneButton() { return doneButton_; }
  // The visible frame as last drawn.
  const Rect2D& GetFrameRect() const { return frameRect_; }
  Rect2D GetWindowRect() const { return windowBox_.GetRect(); }

 private:
  void DrawTabs();
  void DrawGeneralView(Point base);
  void DrawSquadView(Point base);
  bool IsActiveAt(int index) const;

  BoxRef windowBox_{"hangar_ach_display"};
  std::vector<std::unique_ptr<AchButton>> achButtons_;
  KaijuButton squadsTab_{"Button_MainSquads", Rect2D(-1, -1, 0, 0)};
  KaijuButton generalTab_{"Ach_Global", Rect2D(-1, -1, 0, 0)};
  KaijuContinue doneButton_{"victory_done"};
  Point buttonSize_{1, 1};
  AchScreenForm form_ = AchScreenForm::kUnopened;
  AchView view_ = AchView::kSquads;
  int gamepadSelection_ = -1;
  bool infoHeld_ = false;
  Rect2D frameRect_{-1, -1, 0, 0};
};
