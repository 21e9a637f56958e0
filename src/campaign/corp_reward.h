#pragma once
// The corporation's bonus for a perfect island: a window that first shows the CEO's words
// (the CEO page) and then three offers (the offers page): a random weapon, a random pilot and two
// points of grid power, of which the player takes one. The squad draws the offers on entering an
// island (RollRewards), opens the window when the island's quest is done, saves and loads the
// offers and the claimed flag in its own save block, and marks the reward claimed when the island
// store opens. The player may put the choice off (Wait, B or a press outside on the offers page)
// and reopen the window later at the offers page.
//
// The window is silent as a FocusWindow: it plays its own open and close sounds, grows out of
// the mission holder box over 0.25 s, and shuts only when that animation has run back.

#include <string>
#include <vector>

#include "board/corporation.h"
#include "core/geometry.h"
#include "render/anim_tracker.h"
#include "text/text_label.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"
#include "units/effect.h"

class ImageData;
class LuaTable;
class LuaTableWriter;

class CorpReward : public FocusWindow {
 public:
  static constexpr float kOpenSeconds = 0.25f;
  static constexpr const char* kBuySound = "/ui/map/buy";
  static constexpr const char* kTurnSound = "/ui/general/button_confirm";
  // Gamepad buttons.
  // The window's two pages, in the order the player turns them.
  enum class Page { kCeoPage, kOffersPage };
  using enum Page;

  static constexpr int kPadClaim = 0;
  static constexpr int kPadLater = 1;
  static constexpr int kPadInfo = 9;
  static constexpr int kPadLeft = 27;
  static constexpr int kPadRight = 28;

  CorpReward();
  ~CorpReward() override;

  // Draws the three offers (weapon, pilot, power 2, drops resolved); not claimed, the CEO page.
  void RollRewards();
  bool IsClaimed() const { return claimed; }
  // Marks the reward taken (the squad calls it when the island store opens).
  void SetClaimed() { claimed = true; }

  // Inside the squad block's open table: the list "CorpReward" of the offers' save texts and
  // the boolean "RewardClaimed".
  void Save(LuaTableWriter& writer) const;
  // From the squad block's table: the offers (random drops left in them resolved) and the flag,
  // false when missing.
  void Load(const LuaTable& table);

  // Grows in at the page last reached, with the current corporation's CEO words.
  void Open() override;
  // The run's corporation, the squad's; without one (a window outside a run's squad) the window
  // reads the corporation the campaign's link answers.
  void SetCorporation(const Corporation* current) { current_ = current; }
  // Shrinks; the window shuts when the animation has run back.
  void Close() override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnGamepadButton(int state, int button) override;
  float GetOpenProgress() override;

  // Takes the selected offer: refused when none is selected, when it is taken already or when
  // its power would be wasted; otherwise a copy goes to the campaign's applier and the window
  // closes, claimed.
  void Claim();

  // ---- For the squad's routing and the tests ----
  const std::vector<Effect>& GetRewards() const { return rewards; }
  std::vector<Effect>& GetRewards() { return rewards; }
  const std::vector<Rect2D>& GetItemRects() const { return itemRects; }
  Page GetPage() const { return page; }
  int GetSelected() const { return selected; }
  void SetSelected(int index) { selected = index; }
  int GetPendingTouch() const { return pendingTouch; }
  const Rect2D& GetWindowRect() const { return windowRect; }
  const Rect2D& GetTooltipRect() const { return tooltipRect; }
  // The band that holds the offers on the offers page, as last drawn.
  const Rect2D& GetBandRect() const { return bandRect; }
  const std::string& GetCeoText() const { return ceoText; }
  bool IsShowingInfo() const { return showInfo; }
  bool IsAnimating() const { return openAnim.active; }
  KaijuContinue& GetContinueButton() { return continueButton; }
  KaijuButton& GetConfirmButton() { return confirmButton; }

 private:
  void TurnPage();
  void DrawCeoPage(Point corner, int pictureWidth, int pictureHeight, bool fullyOpen);
  void DrawOffersPage(int pictureWidth);
  // Where offer `index` is drawn on the band.
  Point OfferCorner(int index) const;

  Corporation corporation;
  const Corporation* current_ = nullptr;
  ImageData* corpImage = nullptr;
  std::vector<Effect> rewards;
  std::vector<Rect2D> itemRects;
  int selected = -1;
  int pendingTouch = -1;
  KaijuButton confirmButton{"Buy", Rect2D(0, 0, 0, 0)};
  AnimTracker openAnim{kOpenSeconds, false};
  bool claimed = false;
  Rect2D windowRect{-1, -1, 0, 0};
  BoxRef holderBox{"select_mission_holder"};
  KaijuContinue continueButton{"victory_done"};
  Page page = kCeoPage;
  std::string ceoText;
  bool showInfo = false;
  Rect2D tooltipRect{-1, -1, 0, 0};
  Rect2D bandRect{-1, -1, 0, 0};
  Point pointer{-1, -1};
};
