#pragma once
// The island store: the corporation's shelf where the squad spends reputation on weapons, a
// reactor core and grid power, and turns its own weapons and pilots into reputation. Every
// trade since the stock was made leaves an undo record; the player can take them all back at
// once, also after the run was saved and loaded.
//
// The squad owns one store for the run: it links the armory and the meter (SetInventory),
// makes a stock on each island (CreateStock), saves and loads the store inside its save block,
// opens the window (Open), runs Update every frame, and while the store is its first open
// window gives it Draw, the pointer and the gamepad, and calls DrawOverlay after all other
// drawing. The dimming behind the window follows GetOpenProgress.

#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "text/text_label.h"
#include "ui/button.h"
#include "ui/confirm_box.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"
#include "units/effect.h"

class LuaTable;
class LuaTableWriter;
class Pilot;
class ReputationMeter;
class ResearchControl;
class Skill;

// One record of the store's lists: a stock entry (its Effect is the goods and the price), an
// item for sale (an owned weapon or pilot beside a default Effect) or an undo record (the
// reversal of one trade). Copies share the owned weapon and pilot.
class StoreEntry {
 public:
  StoreEntry() = default;
  explicit StoreEntry(const Effect& e) : effect(e) {}
  static StoreEntry FromPilot(std::shared_ptr<Pilot> pilot);
  static StoreEntry FromWeapon(std::shared_ptr<Skill> weapon);

  // Neither an owned weapon nor an owned pilot: a stock entry or the record of a purchase.
  bool IsStock() const { return !ownedWeapon && !ownedPilot; }
  bool IsHighlighted() const { return hovered || selected; }
  void SetSelected(bool on) { selected = on; }
  void SetPosition(Point p) { position = p; }
  Point GetPosition() const { return position; }
  Rect2D GetRect() const { return rect; }

  Effect effect;
  std::shared_ptr<Skill> ownedWeapon;
  std::shared_ptr<Pilot> ownedPilot;
  // A sale's record: the mech (its tab) and the place there (weapon 0 or 1, 2 the pilot) the item
  // was taken from; -1 when it came from the storage.
  int fromMech = -1;
  int fromPlace = -1;
  Rect2D rect{-1, -1, 0, 0};  // the frame as last drawn
  Point position;             // where the frame is placed
  bool hovered = false;
  bool selected = false;
};

class CorpStore : public FocusWindow {
 public:
  static constexpr int kPageSize = 6;
  static constexpr float kOpenSeconds = 0.35f;
  // The share of the opening after which the panels stand in place and the contents fade in.
  static constexpr float kGrowShare = 0.65f;
  static constexpr const char* kBuySound = "/ui/map/buy";
  static constexpr const char* kSellSound = "/ui/map/sell";
  // The gamepad lists.
  static constexpr int kStockList = 0;
  static constexpr int kWeaponList = 1;
  static constexpr int kPilotList = 2;

  CorpStore();
  ~CorpStore() override;

  // ---- Stock, trades and undo ----------------------------------------------------------------
  void SetInventory(ResearchControl* armory, ReputationMeter* reputation) {
    inventory = armory;
    meter = reputation;
  }
  // The stock of an island entered with `securedIslands` islands secured; no undo records.
  void CreateStock(int securedIslands);
  // The sale lists again from the armory; page offsets kept in range.
  void Refresh();
  // Buys a buyable stock entry, sells an owned weapon or pilot; anything else does nothing.
  void BuyOrSell(StoreEntry* entry);
  // Takes back every trade since the stock was made, newest first.
  void Undo();
  bool CanUndo() const { return !undoList.empty(); }
  // The purchase rules: stock left, enough reputation, no power that would be wasted.
  bool CanBuy(const StoreEntry& entry) const;

  // Inside the squad block's open table.
  void Save(LuaTableWriter& writer) const;
  // From the squad block's table.
  void Load(const LuaTable& table);

  // ---- The window ----------------------------------------------------------------------------
  void Open() override;
  void Close() override;
  void Update() override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  bool OnGamepadButton(int state, int button) override;
  // While open every key is taken: the open confirmation takes it first; Escape or back closes
  // the confirmation (answering No), else the store, as the pad's B does.
  bool OnKey(int state, int key) override;
  float GetOpenProgress() override;
  // Tooltips, after all other drawing.
  void DrawOverlay();

  // Acts on the entry acted on: a sale asks first, a purchase asks on the gamepad only.
  void ConfirmAction();
  // Settles the gamepad selection; `column` places it on the page of a weapon or pilot list
  // (-1 keeps the index).
  void SelectGamepadEntry(int column);
  bool UpdateEntryHover(StoreEntry& entry, int x, int y);
  StoreEntry* GetGamepadEntry();
  int GetPageSize() const { return kPageSize; }
  bool HasList(int list) const;
  bool NeedsBuyConfirm() const;

  // ---- Drawing of one entry (the confirmation dialog draws through these too) ----------------
  // The entry at its position, its frame stored in `rect` and answered.
  static Rect2D DrawEntry(StoreEntry& entry, bool enlarged);
  static Rect2D DrawEntryFrame(GL_Color colour, Point topLeft, int kind, bool active,
                               bool enlarged);
  // The rectangle's size DrawEntryFrame gives for the kind.
  static Point GetFrameSize(int kind, bool enlarged);
  // 1 a stored pilot, 2 a pilot on a mech, 3 a stored weapon or a plain stock entry, 4 a weapon
  // on a mech or a power entry with a note.
  static int GetEntryKind(const StoreEntry& entry, bool enlarged);
  // The tooltip beside the entry's frame; the rectangle it was drawn in.
  static Rect2D DrawEntryTooltip(const StoreEntry& entry, Point point);
  static void DrawSectionLabel(Point centre, const std::string& text);
  // Advances the scroll of the "Store_Equipped" labels; once per frame, open or not.
  static void UpdateEquippedScroll();
  static float GetEquippedScroll();
  static void SetEquippedScroll(float phase);

  // ---- State for the squad and the tests -----------------------------------------------------
  std::vector<StoreEntry>& GetStock() { return stockList; }
  std::vector<StoreEntry>& GetSellWeapons() { return sellWeapons; }
  std::vector<StoreEntry>& GetSellPilots() { return sellPilots; }
  const std::vector<StoreEntry>& GetUndoList() const { return undoList; }
  int GetIslandStoreCount() const { return islandStoreCount; }
  ResearchControl* GetInventory() const { return inventory; }
  ReputationMeter* GetReputationMeter() const { return meter; }
  StoreEntry* GetHoveredEntry() const { return hoveredEntry; }
  int GetWeaponPage() const { return weaponPage; }
  int GetPilotPage() const { return pilotPage; }
  int GetGamepadIndex() const { return gamepadIndex; }
  int GetGamepadList() const { return gamepadList; }
  bool IsInfoShown() const { return showInfo; }
  bool IsAnimating() const { return openAnim.active; }
  Rect2D GetBuyPanel() const { return buyPanel; }
  Rect2D GetSellPanel() const { return sellPanel; }
  ConfirmBox& GetConfirm() { return confirm; }
  KaijuContinue& GetLeaveButton() { return leaveButton; }
  KaijuContinue& GetUndoButton() { return undoButton; }
  Button& GetArrow(int i) { return *arrowButtons[static_cast<size_t>(i)]; }

 private:
  void Buy(StoreEntry& entry);
  // The purchase's undo record.
  StoreEntry MakePurchaseRecord(const StoreEntry& entry) const;
  void Sell(const StoreEntry& entry, int value);
  void UndoItemPurchase(const StoreEntry& record);
  // One item of the id out of the armory, else off a mech (a record read from a save knows
  // only the id).
  void RemoveOneById(const std::string& id, bool pilot);
  // The entry the open dialog asks about, where it stands now; null when it is gone.
  StoreEntry* GetConfirmedEntry();
  void ShowConfirm(const std::string& key, StoreEntry& entry);
  void DrawContents(int x, int y);
  void DrawPanel(const Rect2D& panel, const std::string& title, const std::string& caption,
                 int captionFont, Point captionAt);

  std::vector<StoreEntry> stockList;
  std::vector<StoreEntry> sellPilots;
  std::vector<StoreEntry> sellWeapons;
  std::vector<StoreEntry> undoList;
  KaijuContinue leaveButton;
  KaijuContinue undoButton;
  StoreEntry* hoveredEntry = nullptr;
  ResearchControl* inventory = nullptr;
  ReputationMeter* meter = nullptr;
  AnimTracker openAnim{0.25f, false};
  Rect2D buyPanel{-1, -1, 0, 0};
  Rect2D sellPanel{-1, -1, 0, 0};
  BoxRef holder;
  Button weaponsLeft;
  Button weaponsRight;
  Button pilotsLeft;
  Button pilotsRight;
  std::vector<Button*> arrowButtons;
  ConfirmBox confirm;
  int pilotPage = 0;
  int weaponPage = 0;
  int gamepadIndex = 0;
  int gamepadList = kStockList;
  bool showInfo = false;
  int islandStoreCount = 0;
  // The entry the open dialog asks about: a copy for the dialog to draw, and where it stood
  // (its list and index) when the dialog opened.
  StoreEntry confirmEntry;
  int confirmList = -1;
  int confirmIndex = -1;
};

// The confirmation dialog's view of a store entry: no picture; the entry drawn enlarged and its
// tooltip, by the store's own drawing.
class StoreConfirmItemView : public ConfirmItemView {
 public:
  Rect2D DrawEntry(StoreEntry& item, Point position) override;
  Point GetEntrySize(const StoreEntry& item) override;
  void DrawEntryTooltip(StoreEntry& item, Point point) override;
};
