#pragma once
// The tutorial explanation window: a modal page over the darkened screen that explains one
// topic at a time, shown until the player closes it with its continue button or gamepad A.
// Page 0 explains weapons with three looping demonstrations (a push, damage, a push that deals
// damage), page 1 artillery with a weapon preview, page 2 the missions' rewards and page 3 the
// final island. The campaign map owns one (rewards and final), the tutorial mission another
// (weapons and artillery); each stands it on its screen stack as a modal window (it takes every
// event while open), and draws it.

#include <memory>

#include "battle_ui/tip_animation.h"
#include "core/geometry.h"
#include "core/point.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

class TutorialAnim : public FocusWindow {
 public:
  static constexpr int kWeaponsPage = 0;
  static constexpr int kArtilleryPage = 1;
  static constexpr int kRewardsPage = 2;
  static constexpr int kFinalPage = 3;

  TutorialAnim();
  ~TutorialAnim() override;

  // Opens the window on the page (again, with its sound, when already open). The first opening
  // of the weapons page creates its demonstrations, which then live as long as the window.
  void OpenPage(int page);
  // While open: the dimmed screen, the window of the page and its continue button. The window's
  // rectangle follows the screen size and the "TooltipText" font size.
  void Draw() override;
  // The continue button's hover.
  bool OnMouseMove(int x, int y) override;
  // A press of the owner's: closes the window while the continue button is hovered.
  void OnClick();
  // While open every button is taken; a left press is a click (OnClick).
  bool OnMouseButton(int state, int button) override;
  // While open every key is taken; Escape or back closes the window.
  bool OnKey(int state, int key) override;
  // A (state 1, button 0) closes the window; every other button is ignored.
  bool OnGamepadButton(int state, int button) override;

  bool IsShowing() const { return IsOpen(); }
  int GetPage() const { return page; }
  // As last drawn; (-1, -1, 0, 0) before the first drawing.
  const Rect2D& GetWindowRect() const { return windowRect; }
  // The weapons page's base point for its demonstrations, from the window's top-left corner, as
  // last drawn.
  Point GetDemoBase() const { return demoBase; }
  KaijuContinue& GetContinueButton() { return continueButton; }
  const PushAnim* GetPushDemo() const { return pushDemo.get(); }
  const DamageAnim* GetDamageDemo() const { return damageDemo.get(); }
  const PushAnim* GetPushDamageDemo() const { return pushDamageDemo.get(); }

 private:
  void DrawWeaponsPage(int step);
  void DrawArtilleryPage(int width, int step);
  void DrawRewardsPage(int width, int d);
  void DrawFinalPage(int lowerShift, int step);

  std::unique_ptr<PushAnim> pushDemo;
  std::unique_ptr<DamageAnim> damageDemo;
  std::unique_ptr<PushAnim> pushDamageDemo;
  int page = kWeaponsPage;
  KaijuContinue continueButton{"victory_done"};
  Rect2D windowRect{-1, -1, 0, 0};
  Point demoBase{0, 0};
};
