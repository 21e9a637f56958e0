#pragma once
// The mech upgrade and armory screen of the campaign map: a sliding panel with one tab per mech
// of the squad. The open panel shows the tab's mech: its reactor, health and move upgrades, two
// weapon slots and a pilot slot with the weapons' power and upgrade toggles, the pilot's
// skills, the mech's name and class, and the armory (the squad's spare weapons and pilots,
// paged three at a time). Equipment moves by dragging between slots and the armory with the
// mouse, or through a picker list with the gamepad.
//
// The squad owns one screen for the whole run. Its part: SetReputationMeter once, SetMechs
// whenever it sets its mechs, SetMapBarRect with the map's top bar; while the screen is closed
// it draws the tab column (DrawTabs), gives the pointer to UpdateTabHover, a left press to
// OnMouseButton (only the tab click runs then), gamepad buttons to OnGamepadButton (X opens) and
// keys to OnKey (the mech hotkeys open); while it is open it routes every event here, also
// calls UpdateTabHover with the pointer, and calls Update and Draw once a frame.
//
// Items: 0 and 1 are the shown mech's weapon slots, 2 its pilot slot, 3 on the armory entries
// in storage order.

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle_ui/tip_box.h"
#include "battle_ui/voice_box.h"
#include "board/pawn_holder.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "skills/inventory_entry.h"
#include "text/text_label.h"
#include "ui/button.h"
#include "ui/gamepad_glyphs.h"
#include "ui/kaiju_button.h"
#include "ui/sliding_window.h"
#include "ui/text_field.h"
#include "upgrade/inventory_item.h"
#include "upgrade/on_screen_rename.h"

class LuaTable;
class LuaTableWriter;
class Pawn;
class Pilot;
class ReputationMeter;
class Skill;
struct ReactorPower;

// Equipment slots of a mech (items 0-2); the armory starts at this index.
inline constexpr int UPGRADE_EQUIP_SLOTS = 3;
// The target item that means "into the armory".
inline constexpr int UPGRADE_TO_ARMORY = 100;
// Armory rows per page.
inline constexpr int UPGRADE_ARMORY_PAGE = 3;
// Tutorial steps that restrict the gamepad.
inline constexpr int UPGRADE_TUTORIAL_NONE = -1;
inline constexpr int UPGRADE_TUTORIAL_CORES = 0;
inline constexpr int UPGRADE_TUTORIAL_POWER = 1;

class ResearchControl : public SlidingWindow, public PawnHolder {
 public:
  // Gamepad focus codes (4 + slot the weapon slots, 6 to 9 their upgrade toggles).
  static constexpr int kFocusNone = -1;
  static constexpr int kFocusPilot = 0;
  static constexpr int kFocusReactor = 1;
  static constexpr int kFocusHealth = 2;
  static constexpr int kFocusMove = 3;
  static constexpr int kFocusWeapon0 = 4;
  static constexpr int kFocusPilotSpecial = 50;
  static constexpr int kFocusPilotSkill1 = 51;
  static constexpr int kFocusPilotSkill2 = 52;
  static constexpr int kFocusPicker = 800;
  // Focus areas of IsFocusIn.
  static constexpr int kAreaPilot = 900;
  static constexpr int kAreaStats = 700;
  static constexpr int kAreaWeapons = 600;
  // Flash kinds.
  static constexpr int kFlashUndone = 0;
  static constexpr int kFlashUndoFailed = 1;
  static constexpr int kFlashInstalled = 2;
  static constexpr int kFlashInstallFailed = 3;
  static constexpr int kFlashNextTab = 4;
  static constexpr int kFlashPreviousTab = 5;
  static constexpr int kFlashNoPower = 6;
  // A press and a release no further apart than this is a click, not a drag.
  static constexpr int kDragDistance = 5;
  static constexpr float kBarkSeconds = 5.0f;
  static constexpr float kFlashSeconds = 0.5f;
  static constexpr int kRenameLength = 14;
  static constexpr const char* kTechnoXeno = "TechnoXeno";
  static constexpr const char* kPelmarSkill = "Pelmar_Skill";

  ResearchControl();
  ~ResearchControl() override;

  // ---- The squad's calls -----------------------------------------------------------------------
  void SetReputationMeter(ReputationMeter* meter) { reputationMeter = meter; }
  // A copy; one mech per tab.
  void SetMechs(const std::vector<Pawn*>& list) { mechs = list; }
  void SetMapBarRect(const Rect2D& rect) { mapBarRect = rect; }
  // An armory entry holds something of the kind (1 weapon, 2 pilot).
  bool HasArmoryItemOfKind(int kind) const;
  // The mech whose test drive was asked for, cleared.
  Pawn* TakeTestMechRequest();

  // ---- The window --------------------------------------------------------------------------
  void Close() override;
  void Update() override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseButton(int state, int button) override;
  // Pages the armory, while open: up to the previous page, down to the next.
  bool OnWheel(int steps) override;
  bool OnTouch(int /*kind*/, int /*x*/, int /*y*/) override { return false; }
  bool OnTouchMove(int /*x*/, int /*y*/) override { return false; }
  bool OnGamepadButton(int state, int button) override;
  bool OnKey(int state, int key) override;

  // ---- The screen's own operations ---------------------------------------------------------
  // Restarts the feedback flash on that element.
  virtual void SetFlash(int kind);
  // Shows the mech of a tab.
  virtual void SelectMech(int tab);
  // The layer that fades in with the slide.
  virtual void DrawContent();
  // The static layer of the open panel.
  virtual void DrawPanel();
  // One tab's mech and warning.
  virtual void DrawPlatform(int tab, Point position, GL_Color colour);
  // The hovered tab's mech card, while closed.
  virtual void DrawTabTooltipFor(int tab, Point position);
  // The three mechs on their stand (gamepad mode, panel closed).
  virtual void DrawClosedGamepadStand();
  // At most one warning of a mech: no usable weapon, free power, a pilot waiting.
  void DrawWarnings(Pawn* mech, Point point, bool compact);
  // The warning key of a mech ("" for none) and whether it is the red one.
  std::pair<std::string, bool> GetWarning(Pawn* mech) const;
  // The font of the stat toggles and the pilot skill buttons in the current language.
  static int GetStatFont();
  // The pilot skill buttons' width in the current language.
  static int GetSkillButtonWidth();
  // The gamepad prompts of the current focus, and the area the focus frame outlines.
  std::vector<GlyphTextLine> GetGamepadPrompts() const;
  Rect2D GetFocusFrame() const;
  // The tooltip of the last draw: its key, "Health", "Move", "Xp", or "" for none.
  const std::string& GetShownTooltip() const { return shownTooltip; }
  // The name strip's subtitle colour of the last draw.
  GL_Color GetSubtitleColour() const;
  // The name strip's texts.
  virtual std::string GetTitle() const;
  virtual std::string GetSubtitle() const;
  // The tab the gamepad opens: the first mech without a usable weapon, with free power or
  // without a pilot; 0 when all are in order.
  virtual int GetDefaultTab() const;
  // The pointer lies on the shown tip, the armory, the test button, the name strip or the map's
  // top bar: a left click there keeps the panel open.
  virtual bool IsOverExtraArea() const;
  // The pilot slot's position moved 1 right, whatever the id.
  Point GetPortraitPosition(int id, int width) const;
  Point GetVoiceAnchor(int id, int width) const override { return GetPortraitPosition(id, width); }

  // (dragging, distance): a valid item is pressed and the pointer is more than 5 pixels away.
  std::pair<bool, int> IsDragging() const;
  bool IsOverReactor() const;
  bool IsFocusIn(int area) const;
  // (upgrade index, weapon slot) of a focus code of 6 and above, else (-1, -1); -1 the focus.
  std::pair<int, int> GetFocusedUpgrade(int code) const;
  // Deletes the empty armory entries; equipment slots stay.
  void CompactArmory();
  void UpdateArmoryScroll();
  void AddArmorySlot();
  // The first empty armory entry, a new one when none.
  int FindFreeArmorySlot();
  // The inline rename's text goes to the pilot or the mech.
  void CommitInlineRename();
  // Raised at most once every 5 seconds, and only for a mech with a pilot.
  void PilotBark(const std::string& event);
  // The gamepad picker for `pickerSlot`: mode 600 weapons, 0 pilots.
  void OpenPicker(int mode);
  void ClosePicker();
  // The focus codes that exist for the shown mech (moves skip the others).
  bool IsFocusValid(int code) const;
  // The code a direction button (25 up to 28 right) leads to, valid or not.
  int MovedFocus(int code, int button) const;
  // The shown mech has a pilot with a special skill.
  bool PilotHasSpecialSkill() const;
  // A left press on the panel's buttons (not on a slot): the tip, the test, the cores, the
  // armory pages and the inline rename's end.
  void PressPanelButtons();
  // The inline rename of the hovered name (the mech's or the pilot's).
  void StartInlineRename();
  // The keyboard's accepted name goes to the pilot (the mech names itself); the keyboard closes.
  void ApplyOnScreenRename();
  OnScreenRename& GetRenameWindow() { return renameWindow; }

  // ---- The mech's rules ----------------------------------------------------------------------
  // One spare core into the shown mech's reactor (at most 10 cores there); false when refused.
  bool InstallCore();
  // Takes back every core installed into the shown mech since the campaign last committed the
  // squad's power; false when there was none.
  bool RemoveCore();
  // Takes up to `count` installed, uncommitted cores out of the squad's mechs in tab order,
  // without giving them back to the spare cores (a core loss beyond the spare ones).
  void RemoveCores(int count);
  // Moves an item between two slots (swapping their contents), or into the armory with the
  // target UPGRADE_TO_ARMORY. Kinds are not checked: callers offer only accepting slots.
  void EquipItem(int source, int target);
  // Powers or unpowers a weapon of the shown mech; false only when powering was refused.
  bool SetWeaponPower(const std::shared_ptr<Skill>& weapon, bool on);
  // Acts on the highlighted power controls: the weapons and their upgrade toggles, the health,
  // move and pilot toggles.
  void ToggleWeaponPower();
  // The class hint of the last content draw: 0 nothing, 1 the weapon suits the mech, 2 not.
  int GetClassMatch() const { return classMatch; }
  // Whether a weapon of class `weapon` fails to suit a mech of class `mech`.
  static bool IsClassMismatch(const std::string& mech, const std::string& weapon);

  // ---- The armory ----------------------------------------------------------------------------
  // Stores the entry in the first free armory item and pages to it; a pilot is unlocked in the
  // current profile even when the item refused it.
  void AddToInventory(const InventoryEntry& entry);
  // "" and "random" take a weapon from the scripts' drop table.
  void AddWeapon(const std::string& id);
  void AddPilot(const std::string& id);
  // That very weapon or pilot out of the squad's mechs and every slot (nothing compacted).
  void RemoveEntry(const InventoryEntry& entry);
  // Every weapon or pilot of that id out of the squad's mechs and every slot.
  void RemoveItem(const std::string& id);
  // Where a mech of the squad carries the weapon or seats the pilot: (tab, place), the place
  // being the weapon's among the mech's weapons (0, 1) or 2 for the pilot; (-1, -1) when no mech
  // holds it.
  std::pair<int, int> FindOnMech(const InventoryEntry& entry) const;
  // Puts the weapon or pilot back on the mech of the tab at that place; false, and nothing
  // changed, when the mech is gone or the place is taken.
  bool ReturnToMech(const InventoryEntry& entry, int tab, int place);
  // The armory entries' ids ("" for an empty item), then each mech's equipment ids.
  std::vector<std::string> GetItemIds() const;
  // The armory's weapons, then each mech's skills after its move skill.
  std::vector<std::shared_ptr<Skill>> GetWeapons() const;
  // The armory's pilots, then the mechs' (flag 1: also a TechnoXeno mech's and the default
  // pilot of a mech without one).
  std::vector<std::shared_ptr<Pilot>> GetPilots(int flag) const;
  // Empties every slot (the items stay) and closes the window without the slide.
  void Reset();
  void SaveStorage(LuaTableWriter& writer) const;
  void LoadStorage(const LuaTable& table);
  // The armory panel and the test-mech panel.
  void DrawArmory();
  void DrawTestButton();

  // ---- State for the panels and tests --------------------------------------------------------
  int GetItemCount() const { return static_cast<int>(items.size()); }
  InventoryItem& GetItem(int index) { return *items[static_cast<size_t>(index)]; }
  Pawn* GetShownMech() const { return shownMech; }
  const std::vector<Pawn*>& GetMechs() const { return mechs; }
  ReputationMeter* GetReputationMeter() const { return reputationMeter; }
  int GetPressedItem() const { return pressedItem; }
  Point GetMousePos() const { return mousePos; }
  int GetGamepadFocus() const { return gamepadFocus; }
  void SetGamepadFocus(int code) { gamepadFocus = code; }
  int GetFlashKind() const { return flashKind; }
  const AnimTracker& GetFlashTimer() const { return flashTimer; }
  const AnimTracker& GetBarkTimer() const { return barkTimer; }
  int GetTutorialLock() const { return tutorialLock; }
  const std::vector<TipBox>& GetTips() const { return tips; }
  // A tip in front of the others (the install and pilot rules add theirs).
  void AddTip(const std::string& key);
  int GetArmoryFirst() const { return armoryFirst; }
  int GetCorePrice() const { return corePrice; }
  int GetPickerSlot() const { return pickerSlot; }
  void SetPickerSlot(int slot) { pickerSlot = slot; }
  const std::vector<int>& GetPickerEntries() const { return pickerEntries; }
  bool IsMouseOverArmory() const { return mouseOverArmory; }
  bool HasDragLeftSource() const { return dragLeftSource; }
  Rect2D GetArmoryRect() const { return armoryRect; }
  Rect2D GetMapBarRect() const { return mapBarRect; }
  SkillToggle& GetHealthToggle() { return healthToggle; }
  SkillToggle& GetMoveToggle() { return moveToggle; }
  SkillToggle& GetPilotPowerToggle() { return pilotPowerToggle; }
  KaijuButton& GetReactorButton() { return reactorButton; }
  KaijuButton& GetMechNameButton() { return mechNameButton; }
  KaijuButton& GetPilotNameButton() { return pilotNameButton; }
  KaijuButton& GetPilotSkill(int k) { return *pilotSkillButtons[static_cast<size_t>(k)]; }
  Button& GetHealthHover() { return healthHover; }
  Button& GetMoveHover() { return moveHover; }
  Button& GetClassHover() { return classHover; }
  Button& GetXpHover() { return xpHover; }
  KaijuButton& GetUndoButton() { return undoButton; }
  Button& GetStorageUpButton() { return storageUpButton; }
  Button& GetStorageDownButton() { return storageDownButton; }
  TextField& GetRenameField() { return renameField; }
  bool IsRenamingPilot() const { return renamingPilot; }
  // Starts the inline rename of the pilot (true) or the mech.
  void StartRename(bool pilot);
  const Rect2D& GetTestRect() const { return testRect; }
  const Rect2D& GetMechNameRect() const { return mechNameRect; }
  void SetMechNameRect(const Rect2D& rect) { mechNameRect = rect; }
  // The reactor and undo buttons' width for the labels of the current language.
  int GetCoreButtonWidth() const;
  // How far left the mouse layout draws the weapon slots and the reactor column, on a panel too
  // narrow for them and the armory side by side (the scripts' "upgrade_column_pull"); 0 with a
  // gamepad, whose layout keeps its columns.
  int GetColumnPull() const;
  // The reactor column's hover area (the scripts' "reactor_box"), where the column is drawn.
  Rect2D GetReactorArea() const;
  VoiceBox& GetVoiceBox() { return voiceBox; }

 protected:
  // The sliding window's hooks, each handing over to the screen's operation.
  void OnTabCycle(int direction) override { SetFlash(direction); }
  void OnTabSelected(int index) override { SelectMech(index); }
  void DrawContents() override { DrawContent(); }
  void DrawPanelBackground() override { DrawPanel(); }
  void DrawTabContent(int index, Point anchor, GL_Color colour) override {
    DrawPlatform(index, anchor, colour);
  }
  int GetGamepadOpenTab() override { return GetDefaultTab(); }
  void DrawTabTooltip(int index, Point point) override { DrawTabTooltipFor(index, point); }
  void DrawClosedGamepad() override { DrawClosedGamepadStand(); }
  bool HandleClickOutside() override { return IsOverExtraArea(); }

 private:
  bool IsValidItem(int index) const { return index >= 0 && index < static_cast<int>(items.size()); }
  // The item's slot is on a "TechnoXeno" mech and holds its pilot.
  bool IsLockedPilot(int index) const;
  void LeftPress();
  // A press while the picker is open; true when the sliding panel takes it too (the triggers).
  bool PickerButton(int button);
  // A press of a button that is not a direction, the picker closed.
  void ActionButton(int button);
  void LeftRelease();
  void Wheel(bool up);
  void LayOutCoreButtons();
  void UpdateTutorials();
  void SetItemActivity();
  void AnchorTips();
  // The first equipped weapon that needs power and has none; nullptr when none waits.
  const InventoryItem* WeaponAwaitingPower() const;
  // ---- The panels (research_panels.cpp) ----
  void DrawEquipmentSlot(InventoryItem& item, int xOffset);
  void DrawUpgradeStats();
  void DrawStatRow(bool health);
  void DrawReactor();
  void DrawPilotPanel();
  void DrawPilotSkills();
  void DrawMechName();
  void DrawTooltips();
  // A tooltip of a text key ("TipTitle_" and "TipText_" + key) at the point.
  void KeyTooltip(Point at, const std::string& key);
  void DrawSkillTooltips();
  void DrawGamepadHints();
  // The class hint and the tooltips of the highlighted items.
  void UpdateClassHint();
  // One of the health, move and pilot power toggles.
  void ToggleStatPower(SkillToggle& toggle, bool health);
  void TogglePilotPower();
  // The mech's list of mechs that exist, at most three.
  size_t MechCount() const { return std::min<size_t>(mechs.size(), 3); }
  // The shown mech's slots back onto the mech.
  void ApplySlotsToMech();

  std::vector<std::unique_ptr<InventoryItem>> items;
  std::vector<int> pickerEntries;
  InventoryItem emptyArmorySlot;
  Pawn* testMechRequest = nullptr;
  ReputationMeter* reputationMeter = nullptr;
  Pawn* shownMech = nullptr;
  std::vector<Pawn*> mechs;
  std::vector<Button*> panelButtons;
  KaijuButton testButton{"upgrade_test"};
  BoxRef testBox{"upgrade_test"};
  BoxRef testButtonBox{"upgrade_test_button"};
  Rect2D testRect{-1, -1, 0, 0};
  TextLabel testText{"upgrade_test_text"};
  KaijuButton reactorButton{"upgrade_reactor"};
  KaijuButton undoButton{"upgrade_undo"};
  SkillToggle pilotPowerToggle{"upgrade_health_button"};
  SkillToggle healthToggle{"upgrade_health_button"};
  SkillToggle moveToggle{"upgrade_movement_button"};
  BoxRef armoryBox{"upgrade_armory"};
  Rect2D armoryRect;
  ReactorPower* reactor = nullptr;
  int corePrice = 1;
  int pressedItem = -1;
  Point pressPoint;
  KaijuButton mechNameButton{"upgrade_pilotName"};
  TextLabel moveLabel{"upgrade_move"};
  TextLabel healthLabel{"upgrade_health"};
  KaijuButton pilotNameButton{"upgrade_pilotName"};
  TextLabel pilotNameLabel{"upgrade_pilotName"};
  TextLabel pilotRankLabel{"upgrade_pilotRank"};
  std::vector<KaijuButton*> pilotSkillButtons;
  KaijuButton pilotSkill1{"upgrade_pilotskill1"};
  KaijuButton pilotSkill2{"upgrade_pilotskill2"};
  KaijuButton pilotSkill3{"upgrade_pilotskill3"};
  std::array<std::string, 5> dividers{"upgrade_divider_weapons", "upgrade_divider_1",
                                      "upgrade_divider_2", "upgrade_divider_3",
                                      "upgrade_divider_4"};
  TextField renameField{kRenameLength, false, ""};
  bool renamingPilot = false;
  BoxRef reactorBox{"reactor_box"};
  Button healthHover{"upgrade_health"};
  Button xpHover;
  Button classHover;
  Button moveHover{"upgrade_move"};
  Point mousePos{-1, -1};
  std::vector<TipBox> tips;
  VoiceBox voiceBox;
  int armoryFirst = UPGRADE_EQUIP_SLOTS;
  Button storageUpButton{"upgrade_storage_up"};
  Button storageDownButton{"upgrade_storage_down"};
  bool mouseOverArmory = false;
  Rect2D mechNameRect;
  bool dragLeftSource = false;
  int classMatch = 0;
  bool reactorWasHovered = false;
  AnimTracker barkTimer{kBarkSeconds, false};
  BoxRef reactorBoxGamepad{"reactor_box_gamepad"};
  int gamepadFocus = kFocusWeapon0;
  int pickerSlot = -1;
  int pickerCursor = -1;
  int pickerScroll = 0;
  int flashKind = -1;
  AnimTracker flashTimer{kFlashSeconds, false};
  OnScreenRename renameWindow;
  int tutorialLock = UPGRADE_TUTORIAL_NONE;
  Rect2D mapBarRect{-1, -1, 0, 0};
  GL_Color subtitleColour{255, 255, 255, 1};
  std::string shownTooltip;
};
