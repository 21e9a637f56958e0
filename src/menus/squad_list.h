#pragma once
// The squad choice window: the sixteen squads on two pages of eight, the coin balance and the
// number of achievements earned. The player chooses an unlocked squad, buys a locked one with
// coins, or opens the achievements window over it. Coins are never stored: the balance is the
// current profile's earned achievements less the prices of the squads it has unlocked.
//
// Owners (the hangar, the statistics window) embed one, open it with Open, draw it and feed it
// input while it is open, and after each input take the result with TakeChoice (-1: none).
//
// The model and input live in squad_list.cpp, the drawing (which also places every button that
// input tests against) in squad_list_draw.cpp, the coin pictures in squad_list_coins.cpp.

#include <array>
#include <string>
#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "menus/ach_screen.h"
#include "progress/squad_achievement_panel.h"
#include "render/anim_tracker.h"
#include "text/text_label.h"
#include "ui/button.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

// The image and the number side by side, both in the colour, the pair centred on the point: the
// number is measured in font 18 (wrap 200) and printed in font 700.
void DrawIconWithNumber(Point point, const std::string& image, int number, GL_Color colour);

class SquadList : public FocusWindow {
 public:
  // A page arrow, whose click rectangle is larger than its picture.
  class PageButton : public Button {
   public:
    explicit PageButton(const std::string& layoutName) : Button(layoutName) {}
    void SetHitRect(const Rect2D& rect) { rect_ = rect; }
  };

  static constexpr int kPositions = 10;
  // Grid positions shown on a page; 8 and 9 have buttons that are never shown.
  static constexpr int kShownPositions = 8;
  static constexpr int kPages = 2;
  static constexpr int kRandomSquad = 8;
  static constexpr int kCustomSquad = 9;
  static constexpr int kSecretSquad = 10;
  // The price of a squad that cannot be bought.
  static constexpr int kNotForSale = 2147483647;
  static constexpr const char* kCoinImage = "ui/hangar/coin_on.png";
  // The squad at each grid position of page 0, then page 1.
  static constexpr std::array<int, 16> kPageTable = {8, 9, 0,  1,  2,  3,  4,  5,
                                                     6, 7, 11, 12, 13, 14, 15, 10};

  SquadList();
  ~SquadList() override;

  // Opens with nothing chosen and no pop-up, the selection on position 0 when there was none,
  // and the scripts' squads and the coin balance read again. The page stays as it was left.
  void Open() override;
  // The chosen squad, -1 for none; cleared by taking it.
  int TakeChoice();

  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnGamepadButton(int state, int button) override;
  bool OnKey(int state, int key) override;

  // The squad at the grid position of the current page; -1 outside the table.
  int GetSquadAt(int position) const;
  // Moves the selection to a position 0..9 (others are ignored) and refreshes the highlights.
  void Select(int position);
  // Turns pages; they wrap.
  void ChangePage(int delta);
  // The current profile's unlock.
  bool IsSquadUnlocked(int squad) const;
  // Chooses the pending or highlighted squad when it is unlocked, else buys it when the coins
  // suffice.
  void TryChoose();

  // ---- State, for owners and tests -------------------------------------------------------
  int GetPage() const { return page_; }
  int GetSelected() const { return selected_; }
  int GetCoins() const { return coins_; }
  int GetPendingPurchase() const { return pendingPurchase_; }
  bool IsShoulderHeld() const { return shoulderHeld_; }
  const std::vector<std::vector<std::string>>& GetStartingSquads() const { return startingSquads_; }
  const Rect2D& GetWindowRect() const { return windowRect_; }
  const Rect2D& GetAchievementsBoxRect() const { return achievementsBoxRect_; }
  // The coin tab's rectangle as last drawn (the part above the window, without its foot).
  const Rect2D& GetCoinTabRect() const { return coinTabRect_; }
  KaijuButton& GetSquadButton(int position) {
    return squadButtons_[static_cast<std::size_t>(position)];
  }
  KaijuButton& GetAchievementsButton() { return achievementsButton_; }
  KaijuButton& GetPurchaseButton() { return purchaseButton_; }
  Button& GetPrevPageButton() { return prevPageButton_; }
  Button& GetNextPageButton() { return nextPageButton_; }
  AchScreen& GetAchScreen() { return achScreen_; }
  const AnimTracker& GetPopupTracker() const { return popupTracker_; }
  // The squad whose refused choice is still being explained (-1 for none): the random and the
  // custom squad stay locked until another squad is unlocked, and a press on one says so.
  int GetRefusedSquad() const { return refusal_.active ? refusedSquad_ : -1; }

 private:
  // The first open child window, or null.
  FocusWindow* OpenChild();
  void DrawCoinTab();
  void DrawSquad(int position, int squad, Point p);
  void DrawPopup(Point from);
  void DrawAchievementsBox();
  void DrawGamepadHints();
  void DrawTooltips();
  // The squad's list from the scripts, element k, or "" when the list is shorter.
  std::string SquadElement(int squad, std::size_t k) const;

  std::vector<KaijuButton> squadButtons_;
  KaijuButton achievementsButton_{"hangar_ach"};
  int chosenSquad_ = -1;
  BoxRef windowBox_{"hangar_select"};
  Rect2D windowRect_{-1, -1, 0, 0};
  std::vector<std::vector<std::string>> startingSquads_;
  SquadAchievementPanel coinPanel_{AchLook::kCoins};
  AchScreen achScreen_;
  Rect2D achievementsBoxRect_{-1, -1, 0, 0};
  int coins_ = 0;
  std::vector<FocusWindow*> childWindows_;
  int selected_ = -1;
  bool shoulderHeld_ = false;
  int page_ = 0;
  int pendingPurchase_ = -1;
  KaijuButton purchaseButton_{Rect2D(0, 0, 0, 0)};
  AnimTracker popupTracker_{0.15f, false};
  AnimTracker refusal_{2.0f, false};
  int refusedSquad_ = -1;
  PageButton prevPageButton_{"upgrade_armory_left_big"};
  PageButton nextPageButton_{"upgrade_armory_right_big"};
  Rect2D coinTabRect_{-1, -1, 0, 0};
};
