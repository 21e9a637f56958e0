#pragma once
// The upgrade screen's equipment buttons. An InventoryItem is one slot that holds one weapon or
// one pilot: a weapon slot or the pilot slot of the shown mech, or one row of the armory. A
// SkillToggle is a small power switch: one per upgrade of the weapon in an InventoryItem, and the
// screen's own switches for health, move and the pilot's powered skill. The screen owns, places,
// selects and draws them; the buttons decide nothing about power or equipment.

#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "skills/inventory_entry.h"
#include "skills/power_slots.h"
#include "text/text_label.h"
#include "ui/button.h"

class Animation;
class LuaTable;
class LuaTableWriter;
class Pilot;
class Skill;

class SkillToggle : public Button {
 public:
  static constexpr float kMessageSeconds = 1.0f;

  // The rectangle of the layout box of that name.
  explicit SkillToggle(const std::string& boxName);

  void Draw() override;
  void SetText(const std::string& label) override { this->label = label; }

  // The weapon's upgrade `index`; the caption is that upgrade's name key (empty past the list).
  void SetWeapon(std::shared_ptr<Skill> weapon, int index);
  // With a weapon: its upgrade is powered; else the first own slot is on.
  bool IsPowered() const;
  PowerSlots GetSlots() const;
  void SetSlots(const PowerSlots& value) { slots = value; }
  void ShowMessage(const std::string& text);

  const std::shared_ptr<Skill>& GetWeapon() const { return weapon; }
  int GetUpgradeIndex() const { return upgradeIndex; }
  const std::string& GetLabel() const { return label; }
  const std::string& GetMessage() const { return message; }
  bool IsMessageShown() const { return messageTimer.active; }

  // The caption font of the current language.
  static int CaptionFont();

 private:
  std::shared_ptr<Skill> weapon;
  int upgradeIndex = 0;
  std::string label;
  AnimTracker messageTimer{kMessageSeconds, false};
  std::string message;
  PowerSlots slots;
};

class InventoryItem : public Button {
 public:
  // What a slot accepts.
  static constexpr int kAnyKind = 0;
  static constexpr int kWeaponKind = 1;
  static constexpr int kPilotKind = 2;
  static constexpr float kMessageSeconds = 1.0f;
  // The `which` of Draw: the slot only, or the slot with every toggle.
  static constexpr int kSlotOnly = -1;
  static constexpr int kAllToggles = 2147483647;
  // Pilot slots: full and compact sizes.
  static constexpr int kPilotSize = 125;
  static constexpr int kCompactPilotSize = 64;

  InventoryItem();

  // An artificial pilot is refused (nothing changes); otherwise the entry is taken and the
  // toggles rebuilt: one per upgrade of a held weapon.
  void SetEntry(const InventoryEntry& value);
  // The entry, reset here; the toggles stay until the next SetEntry.
  InventoryEntry TakeEntry();
  void Clear() { entry.Reset(); }
  void RemoveIfEqual(const InventoryEntry& value);
  void RemoveIfId(const std::string& id);
  // The pilot's id when a pilot is held, else the weapon's, else "".
  std::string GetEntryId() const;
  bool IsEmpty() const { return entry.IsEmpty(); }
  bool HasWeapon() const { return entry.GetWeapon() != nullptr; }
  bool HasPilot() const { return entry.GetPilot() != nullptr; }
  std::shared_ptr<Skill> GetWeapon() const { return entry.GetWeapon(); }
  std::shared_ptr<Pilot> GetPilot() const { return entry.GetPilot(); }
  const InventoryEntry& GetEntry() const { return entry; }
  // The entry's kind when it holds something, else the slot's.
  int GetKind() const;
  bool Accepts(int kind) const { return slotKind == kAnyKind || slotKind == kind; }
  void SetSlotKind(int kind) { slotKind = kind; }
  int GetSlotKind() const { return slotKind; }
  void SetCompact(bool on) { compact = on; }
  bool IsCompact() const { return compact; }
  void SetDragSource(bool on) { dragSource = on; }
  bool IsDragSource() const { return dragSource; }
  // The held weapon takes the mech's class; the animation goes to the weapon's tooltip.
  void SetMech(const std::string& className, Animation* animation);

  // The first highlighted toggle; -1 for none.
  int GetHoveredToggle() const;
  void SelectToggle(int index);
  void ShowMessage(const std::string& text);
  void ShowToggleMessage(int index, const std::string& text);
  std::vector<SkillToggle>& GetToggles() { return toggles; }
  const std::string& GetMessage() const { return message; }
  bool IsMessageShown() const { return messageTimer.active; }

  void OnMouseMove(int x, int y) override;
  // `xOffset` moves the clip rectangle of a scrolling name; `which` is kSlotOnly, kAllToggles or
  // the one toggle to draw.
  void Draw(int xOffset, int which);
  void Draw() override { Draw(0, kAllToggles); }
  // The drop frame of a drag (with `drop`, the slot accepts what is dragged).
  void DrawFrame(bool drop);
  // The held thing under the pointer.
  void DrawDragged(Point position);
  void DrawTooltip();
  // The slot rectangle of the last layout (pilots square, weapons by their box).
  Rect2D GetSlotRect() const;

  // The armory entry keys.
  void SaveEntry(LuaTableWriter& writer) const;
  void LoadEntry(const LuaTable& table);

  float GetNameScroll() const { return nameScroll; }
  const Rect2D& GetNameStrip() const { return nameStrip; }
  // The tooltip's corner: 145 right of and 65 above the button, 370 further left when it would
  // pass the right edge.
  static Point TooltipCorner(Point position, int screenWidth);
  // The x of a scrolling name's centre for the phase (0 to 1).
  static float ScrollCentre(int slotWidth, int textWidth, float phase);
  // The font of names.
  static int NameFont();

 private:
  // A weapon looks powered when usable, on no mech, or in a compact slot.
  bool LooksPowered() const;
  void DrawWeapon(const Rect2D& slot, int xOffset, int iconOffsetY);
  void DrawPilot(const Rect2D& slot);
  void DrawUnequip(const Rect2D& slot);
  void DrawToggles(int which);

  InventoryEntry entry;
  std::vector<SkillToggle> toggles;
  int slotKind = kAnyKind;
  bool dragSource = false;
  AnimTracker messageTimer{kMessageSeconds, false};
  std::string message;
  bool compact = false;
  BoxRef bigBox;
  BoxRef smallBox;
  Animation* mechAnimation = nullptr;
  int selectedToggle = -1;
  float nameScroll = 0.0f;
  Rect2D nameStrip{-1, -1, 0, 0};
};
