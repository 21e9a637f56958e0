#pragma once
// One achievement as a button: its icon (in colour once unlocked, grey before), a frame that
// lights up while the button is hovered or selected, an optional coin or failed mark, and a
// tooltip with the achievement's title and text. Everything it shows is read from the current
// profile's record when the button is made; owners make new buttons when the profile may have
// changed. A button whose id has no "_Title" text draws nothing.

#include <string>

#include "core/point.h"
#include "ui/button.h"

class ImageData;

class AchButton : public Button {
 public:
  // Laid out by the button layout "achievement"; active.
  explicit AchButton(const std::string& id);

  const std::string& GetId() const { return id_; }
  // -2 while not unlocked.
  int GetUnlockDifficulty() const { return unlockDifficulty_; }
  bool IsUnlocked() const { return unlockDifficulty_ != -2; }
  bool IsFailed() const { return failed_; }
  bool HasTitle() const { return hasTitle_; }

  // Mode 0 shows the failed mark, mode 1 the coin; the icon is drawn `scale` times its size
  // with its top-left corner at the button's position.
  void DrawAchievement(int mode, int scale);
  // While highlighted. Mode 0 adds the failed or progress line, mode 1 the coin line of a
  // locked achievement, mode 2 nothing. A position with x -1 places the tooltip by the button
  // (mode 1 below it); otherwise at the position, or with its right edge there when `leftOf`.
  void DrawTooltip(int mode, Point position, bool leftOf);
  // The tooltip's title and text for the mode, as DrawTooltip shows them.
  std::string GetTooltipTitle() const;
  std::string GetTooltipText(int mode) const;

 private:
  ImageData* icon_ = nullptr;
  ImageData* grayIcon_ = nullptr;
  int unlockDifficulty_ = -2;
  bool failed_ = false;
  std::string id_;
  bool hasTitle_ = false;
};
