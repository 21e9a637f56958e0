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

// How an achievement button shows itself. The progress look marks a failed achievement on its
// icon and adds the failed or progress line to its tooltip; the coin look puts the coin on the
// icon, adds the coin line to a locked achievement's tooltip and places the tooltip below the
// button; the plain look adds neither.
enum class AchLook {
  kProgress,
  kCoins,
  kPlain,
};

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

  // The icon in the look (a failed mark or a coin on it), drawn `scale` times its size with its
  // top-left corner at the button's position.
  void DrawAchievement(AchLook look, int scale);
  // While highlighted, the tooltip in the look. A position with x -1 places it by the button
  // (below it in the coin look); otherwise at the position, or with its right edge there when
  // `leftOf`.
  void DrawTooltip(AchLook look, Point position, bool leftOf);
  // The tooltip's title and text in the look, as DrawTooltip shows them.
  std::string GetTooltipTitle() const;
  std::string GetTooltipText(AchLook look) const;

 private:
  ImageData* icon_ = nullptr;
  ImageData* grayIcon_ = nullptr;
  int unlockDifficulty_ = -2;
  bool failed_ = false;
  std::string id_;
  bool hasTitle_ = false;
};
