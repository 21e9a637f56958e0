#pragma once
// The unit box: the information and command box of the unit the mission shows, placed where the
// layout puts "mech_box". It shows the unit's portrait and pilot, its name and image, its status
// icons, its weapons with their uses left, the repair of mechs and why the unit cannot act. For
// a unit of the player it is where a weapon or the repair is armed: by a click on its slot, by
// the hotkeys "Weapon1", "Weapon2" and "Repair", by a gamepad button or by the touch buttons.
//
// The mission controller owns one box: it tells it the phase (SetMode) and the unit (SetPawn),
// updates it once a frame, offers it pointer, key, gamepad and touch input before acting on the
// board, and draws it. Everything the box draws or hit-tests is relative to its origin.
//
// Armed: -1 none, 0..2 the weapon at that index of `weapons`, 50 the repair.

#include <memory>
#include <string>
#include <vector>

#include "app/languages.h"
#include "battle_ui/mission_phase.h"
#include "battle_ui/unit_status_panel.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "text/text_label.h"
#include "ui/kaiju_button.h"
#include "ui/networked_box.h"

class Pawn;
class Skill;

// What a slot shows when the unit's state keeps it from acting: an icon, a text key and the
// icon's offset; all empty for a slot without a status.
struct SlotStatus {
  std::string icon;
  std::string text;
  Point offset{0, 0};
  bool Empty() const { return icon.empty() && text.empty(); }
};

class PawnBox : public NetworkedBox {
 public:
  static constexpr int kRepair = 50;
  static constexpr int kSlots = 3;
  static constexpr const char* kConfirmSound = "/ui/general/button_confirm";
  static constexpr const char* kHighlightSound = "/ui/general/highlight_button";

  PawnBox();
  ~PawnBox() override = default;

  void DrawContent() override { Draw(); }

  // ---- Model and input ---------------------------------------------------------------------
  // Shows a unit or none; `flag` is kept for the box's own refreshes.
  void SetPawn(Pawn* unit, int flag = 0);
  Pawn* GetPawn() const { return pawn; }
  void Update();
  void SetMode(MissionPhase phase) { mode = phase; }
  MissionPhase GetMode() const { return mode; }
  void ResetHover();
  void SelectWeapon(int index);
  void CancelArm();
  void SetConfirmEnabled(bool on);
  bool ConsumeConfirmRequest();
  bool ConsumeGamepadArm();
  void SetTooltipsSuppressed(bool on) { tooltipsSuppressed = on; }
  int GetArmed() const { return armed; }
  int GetHoveredSlot(bool force) const;
  int GetHoveredSkillNumber() const;
  static int GetGamepadButtonForSkill(int skillNumber);
  int GetGamepadButtonForArmed() const;
  // Screen coordinates; always false.
  bool MouseMove(int x, int y);
  bool MouseClick(int state, int button);
  // A key press, or a mouse button bound to a hotkey: Escape or back lets the armed weapon go,
  // the weapon and repair hotkeys arm (again: disarm).
  bool KeyDown(int state, HotkeyInput input);
  bool OnGamepadButton(int state, int button);
  // The touch lies on the armed slot, the armed repair or the confirm button.
  bool IsOverArmedControls(Point screen);
  // At most 1279 wide and not stretched, or touch input.
  static bool IsCompactBox();
  UnitStatusPanel& GetStatusPanel() { return statusPanel; }
  Point GetOrigin() const { return origin; }
  const std::vector<std::shared_ptr<Skill>>& GetWeapons() const { return weapons; }

  // ---- Drawing -----------------------------------------------------------------------------
  void Draw();
  SlotStatus GetTerrainStatus(int slot) const;
  void DrawHeader(Point bar);
  void DrawNamePlate(Rect2D rect, int scale, bool withName);
  void DrawTooltips();
  void DrawWeaponTooltip(int slot);
  void DrawHoveredUnitPanel(Pawn* unit, Point screen);

  // The state, open to the mission controller's tests.
  std::vector<Rect2D> slotRects;
  std::vector<std::shared_ptr<Skill>> weapons;
  Pawn* pawn = nullptr;
  // Set-up until the mission tells the box its phase.
  MissionPhase mode = MissionPhase::kSetup;
  int armed = -1;
  Rect2D portraitRect{-1, -1, 0, 0};
  // The header with the unit's name and picture as last drawn, in screen units.
  Rect2D headerRect{-1, -1, 0, 0};
  TextLabel statusLabel{"pawn_box_water"};
  UnitStatusPanel statusPanel;
  KaijuButton repairButton{"repair_button"};
  bool tooltipsSuppressed = false;
  bool notControllable = false;
  Point origin{0, 0};
  bool armedByGamepad = false;
  Point pointer{0, 0};
  AnimTracker pulse{1.0f, true};
  bool wasDead = false;
  AnimTracker moveHint{1.5f, true};
  bool confirmEnabled = false;
  bool confirmRequested = false;
  KaijuButton cancelButton{Rect2D(0, 0, 126, 86)};
  KaijuButton confirmButton{Rect2D(0, 0, 126, 86)};

 private:
  std::vector<std::shared_ptr<Skill>> CurrentSkills() const;
  void ShowBlockedAlert();
  void DrawRepairSlot(Point& bar, bool interactive, bool canAct, bool& anyStatus);
  void DrawBadge(const Rect2D& rect, GL_Color colour, const std::string& text);
  int flag_ = 0;
  // The slots counted active in the last draw (they get gamepad glyphs).
  bool slotActive_[kSlots] = {false, false, false};
};
