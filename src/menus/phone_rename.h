#pragma once
// The mech colour window: one patch per colour scheme of the mech sprites, the schemes the
// current profile has not earned locked (a locked patch under the pointer says how to earn it).
// A click on a patch paints the mech at once (its image offset, the row of its palette sheet);
// Continue leaves, writing back the mech's name as it was when the window opened, and so do
// Escape, a right click and a click outside the window. There is no cancel, and no gamepad
// handling: the hangar that owns the window closes it when the input becomes the gamepad, and
// when TakeDone reports true.

#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/point.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

class Pawn;

class PhoneRename : public FocusWindow {
 public:
  static constexpr int kWidth = 840;
  static constexpr int kPatchesPerRow = 8;

  PhoneRename() = default;

  // Builds the patch buttons on the first opening, then opens the window for the mech (owned
  // by the hangar's squad) with its current scheme selected.
  void OpenForPawn(Pawn* pawn);
  void Close() override;
  bool HasPawn() const { return pawn_ != nullptr; }
  // Continue was pressed; cleared by taking it.
  bool TakeDone();

  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnKey(int state, int key) override;

  // Scheme i belongs to squad i below 8 and to squad i + 2 from 8 on (the random and the custom
  // squad own none); it is available when the current profile has that squad unlocked.
  static bool IsSchemeAvailable(int scheme);
  // The scripts' "GetColorCount" (0 when the call fails), as far as patch buttons were built.
  int GetShownColorCount() const;
  // The window's rectangle for the scheme count shown now, centred on the screen.
  Rect2D GetWindowRect() const;
  // The distance between two patches: twice the patch width and 8.
  int GetPitch() const;

  int GetHoveredColor() const { return hoveredColor_; }
  // The locked patch under the pointer, -1 for none.
  int GetHoveredLockedColor() const { return hoveredLocked_; }
  // The box the window itself drew for the locked colour under the pointer (the system
  // pointer draws no tooltips); (-1, -1, 0, 0) for none.
  const Rect2D& GetLockedTipRect() const { return lockedTipRect_; }
  int GetSelectedColor() const { return selectedColor_; }
  Point GetPatchSize() const { return patchSize_; }
  int GetColorButtonCount() const { return static_cast<int>(colorButtons_.size()); }
  KaijuButton& GetColorButton(int index) { return colorButtons_[static_cast<std::size_t>(index)]; }
  KaijuContinue& GetContinueButton() { return continueButton_; }
  const std::string& GetNameText() const { return nameText_; }

 private:
  // Locked patches and the selected one take no pointer.
  void RefreshButtonStates();
  // What Continue does: the name written back, the window done.
  void Finish();

  std::string nameText_;
  std::vector<KaijuButton> colorButtons_;
  KaijuContinue continueButton_{"victory_done"};
  int hoveredColor_ = -1;
  int hoveredLocked_ = -1;
  Rect2D lockedTipRect_{-1, -1, 0, 0};
  int selectedColor_ = -1;
  Point patchSize_{0, 0};
  bool done_ = false;
  Pawn* pawn_ = nullptr;
};
