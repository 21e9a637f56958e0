#pragma once
// The achievements window: every achievement of the current profile as an icon, in two views.
// The squad view groups the three achievements of each playable squad (squads the profile has
// not unlocked show a notice instead); the general view shows the scripts' general
// achievements ("Achievement_Generals") in five groups of five. Opened in its full form (mode
// 2: both view tabs, coin marks) from the title screen and the squad list, and in its in-run
// form (mode 0: general view first, progress texts, no tabs) from the in-game menu. It changes
// no achievement.

#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/point.h"
#include "progress/ach_button.h"
#include "text/text_label.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

class AchScreen : public FocusWindow {
 public:
  // The squads this window shows, in its order: 0 to 9 and 11 to 15 (the secret squad has no
  // place).
  static const std::vector<int>& SquadList();
  // The first general achievement's index in the button list.
  static constexpr int kFirstGeneral = 45;

  AchScreen();
  ~AchScreen() override;

  // Builds the buttons again from the current profile and opens the window in that form: 2
  // the full form (squad view first), any other the in-run form (general view first).
  void Populate(int mode);
  // "Hangar_Achievements_Title", in the full form followed by the view's name.
  std::string GetTitle(int view) const;

  void Draw() override;
  void OnMouseMove(int x, int y) override;
  void OnMouseButton(int state, int button) override;
  void OnKey(int state, int key) override;
  void OnGamepadButton(int state, int button) override;

  // Where a d-pad press (25 up, 26 down, 27 left, 28 right) would move the selection from s in
  // the current view, before the in-run form's refusal of the squad rows.
  int StepSelection(int s, int direction) const;
  // The tooltip form of the button at an index.
  int GetTooltipVariant(int index) const;

  int GetOpenMode() const { return openMode_; }
  int GetView() const { return view_; }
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
  int openMode_ = 1;
  int view_ = 0;
  int gamepadSelection_ = -1;
  bool infoHeld_ = false;
  Rect2D frameRect_{-1, -1, 0, 0};
};
