// The unit box's model and input: which unit and weapons it shows, arming, and the mouse, key
// and gamepad handling. Its drawing is in pawn_box_draw.cpp.

#include "battle_ui/pawn_box.h"

#include <algorithm>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "skills/skill.h"
#include "sound/sound.h"
#include "ui/mouse.h"
#include "units/pawn.h"

namespace {

constexpr int kEscapeKey = 27;
constexpr int kAcBackKey = 0x4000010E;
constexpr int kGamepadB = 1;
constexpr int kGamepadX = 2;
constexpr int kRightBumper = 10;
constexpr int kRightTrigger = 22;
constexpr int kLeftTrigger = 21;

}  // namespace

PawnBox::PawnBox() : slotRects(kSlots, Rect2D(0, 0, 126, 86)) {
  pulse.Start(0.0f);
  moveHint.Start(0.0f);
}

// A narrow screen counts as compact unless the stretched setting is 1; touch is compact at any
// width.
bool PawnBox::IsCompactBox() {
  return (ScreenSizeX() <= 1279 && GetSetting("stretched", 0) != 1) || IsTouch();
}

std::vector<std::shared_ptr<Skill>> PawnBox::CurrentSkills() const {
  return pawn->GetSkills(pawn->IsMech());
}

void PawnBox::SetPawn(Pawn* unit, int flag) {
  // The same unit is taken up again only when it has died or come back to life since. Otherwise
  // the call returns early and keeps the armed weapon.
  if (unit == pawn) {
    if (unit == nullptr) return;
    if (unit->IsDead() == wasDead) return;
  } else {
    moveHint.Stop(false);
  }
  statusPanel.SetPawn(unit);
  flag_ = flag;
  // The outgoing unit is disarmed while the pointer still names it. A unit the player does not
  // control keeps whatever it has armed.
  if (pawn != nullptr && pawn->IsControllable()) {
    armed = -1;
    pawn->DisarmSkill();
  }
  pawn = unit;
  if (pawn == nullptr) {
    weapons.clear();
    return;
  }
  notControllable = !pawn->IsControllable();
  weapons.clear();
  if (!notControllable) {
    const std::vector<std::shared_ptr<Skill>> skills = CurrentSkills();
    // Skill 0 is the move and is left out, so weapons[i] is skill i + 1. The armed index counts
    // weapons, not skills.
    if (!skills.empty()) weapons.assign(skills.begin() + 1, skills.end());
  }
  if (pawn->IsDead()) {
    wasDead = true;
    // The compact box keeps a dead unit's weapons listed; the full box drops them.
    if (!IsCompactBox()) weapons.clear();
  } else {
    wasDead = false;
  }
  armed = -1;
}

// Carries the armed index over to the unit every frame. Input handlers mostly just set the index,
// and the unit's own skill follows here.
void PawnBox::Update() {
  if (pawn == nullptr) return;
  // A unit that has left the board is let go before anything else is asked of it.
  if (!pawn->HasBoard()) {
    SetPawn(nullptr, flag_);
    return;
  }
  const std::vector<std::shared_ptr<Skill>> skills = CurrentSkills();
  if (static_cast<int>(skills.size()) - 1 != static_cast<int>(weapons.size())) SetPawn(pawn, flag_);
  // Outside these phases, and only for the selected unit, does the armed index reach the unit.
  if (mode == MissionPhase::kDeployment || mode == MissionPhase::kSetup || !pawn->IsSelected())
    return;
  // The weapon list may have become shorter since the index was set. Repair is no place in that
  // list, so it is exempt.
  if (armed != kRepair && armed >= static_cast<int>(weapons.size())) armed = -1;
  if (notControllable) return;
  if (armed == -1) {
    // With nothing armed, the unit falls back to its move if it still can.
    if (pawn->CanMove()) pawn->ArmSkill(0);
  } else if (armed == kRepair) {
    pawn->ArmSkill(kRepair);
  } else {
    pawn->ArmSkillObject(weapons[armed].get());
  }
  // Ice stops weapons but not repair. The test below, for units that cannot use weapons at all,
  // drops repair as well.
  if (armed != -1 && armed != kRepair && pawn->IsFrozen()) {
    armed = -1;
    pawn->DisarmSkill();
  }
  if (armed != -1 && !pawn->CanUseWeapons()) {
    armed = -1;
    pawn->DisarmSkill();
  }
}

// Drops the armed weapon outright, also from the middle of a two-click attack, unlike CancelArm.
void PawnBox::ResetHover() {
  if (pawn == nullptr) return;
  armed = -1;
  pawn->DisarmSkill();
}

void PawnBox::SelectWeapon(int index) {
  if (pawn == nullptr) return;
  if (index != kRepair) {
    if (index < 0 || index >= static_cast<int>(weapons.size())) return;
    const Skill& weapon = *weapons[index];
    // Passive weapons and limited ones without uses left are refused silently, and what was armed
    // before stays armed.
    if (weapon.IsPassive()) return;
    if (weapon.IsLimited() && weapon.GetUses() < 1) return;
  }
  armed = index;
  armedByGamepad = IsGamepad();
  // The index is set either way, but the sound plays only if the unit can really use the choice;
  // otherwise Update clears the index again.
  if (pawn->CanUseWeapons() && (!pawn->IsFrozen() || index == kRepair))
    PlaySound(kConfirmSound, "", -1);
}

void PawnBox::CancelArm() {
  if (pawn == nullptr) return;
  // For a weapon that takes two clicks, the first cancel only takes back the second step, and the
  // weapon stays armed.
  if (pawn->CancelSecondClick()) return;
  armed = -1;
  pawn->DisarmSkill();
}

void PawnBox::SetConfirmEnabled(bool on) {
  confirmEnabled = on;
  // Drops a request that is still waiting, so it cannot fire once confirming is allowed again.
  if (!on) confirmRequested = false;
}

// Reading clears the request, so one tap confirms once.
bool PawnBox::ConsumeConfirmRequest() {
  const bool was = confirmRequested;
  confirmRequested = false;
  return was;
}

bool PawnBox::ConsumeGamepadArm() {
  const bool was = armedByGamepad;
  armedByGamepad = false;
  return was;
}

int PawnBox::GetHoveredSlot(bool force) const {
  // On touch a slot counts as hovered only while a tooltip may show, unless the caller forces the
  // test.
  if (IsTouch() && !force && !gMouse.CanShowTooltip()) return -1;
  const int count = std::min(static_cast<int>(weapons.size()), static_cast<int>(slotRects.size()));
  for (int i = 0; i < count; ++i)
    if (slotRects[i].Contains(pointer.x, pointer.y, false)) return i;
  return -1;
}

int PawnBox::GetHoveredSkillNumber() const {
  const int slot = GetHoveredSlot(false);
  // Slot 0 is skill number 1. No slot stays -1 and must not become 0, which is the move.
  return slot == -1 ? -1 : slot + 1;
}

// Takes skill numbers, where the first weapon is 1; GetGamepadButtonForArmed takes the armed
// index, where it is 0. Both lead to the right trigger.
int PawnBox::GetGamepadButtonForSkill(int skillNumber) {
  switch (skillNumber) {
    case 1:
      return kRightTrigger;
    case 2:
      return kRightBumper;
    case kRepair:
      return kGamepadX;
    default:
      return -1;
  }
}

int PawnBox::GetGamepadButtonForArmed() const {
  switch (armed) {
    case 0:
      return kRightTrigger;
    case 1:
      return kRightBumper;
    case 49:
    case kRepair:
      return kGamepadX;
    case -1:
      return kLeftTrigger;
    default:
      return -1;
  }
}

bool PawnBox::MouseMove(int x, int y) {
  if (pawn == nullptr) return false;
  if (IsGamepad()) {
    // With a gamepad the pointer is put outside the box, so an old mouse position leaves nothing
    // hovered.
    pointer = Point(-1, -1);
    x = -1;
    y = -1;
  }
  statusPanel.OnMouseMove(x, y);
  const Point previous = pointer;
  statusPanel.SetExternalHover(notControllable &&
                               portraitRect.Contains(previous.x, previous.y, false) &&
                               pawn->GetPilot() != nullptr);
  // The slots, portrait and buttons are placed relative to the box's origin, while the status
  // panel above gets screen coordinates.
  const Point at(x - origin.x, y - origin.y);
  if (pawn->IsMech()) repairButton.OnMouseMove(at.x, at.y);
  const int slotBefore = GetHoveredSlot(false);
  const bool portraitBefore = portraitRect.Contains(previous.x, previous.y, false);
  if (armed == -1) {
    // With nothing armed, both buttons get a point outside so that they lose their hover.
    confirmButton.OnMouseMove(-1, -1);
    cancelButton.OnMouseMove(-1, -1);
  } else {
    confirmButton.OnMouseMove(at.x, at.y);
    cancelButton.OnMouseMove(at.x, at.y);
  }
  pointer = at;
  const int slotNow = GetHoveredSlot(false);
  // Sounds on entering the slots from outside; sliding from one slot to the next is silent.
  if (slotBefore == -1 && slotNow != -1)
    PlaySound(kHighlightSound, "", -1);
  else if (!portraitBefore && portraitRect.Contains(pointer.x, pointer.y, false))
    PlaySound(kHighlightSound, "", -1);
  return false;
}

// Shows one reason at most, smoke before water, and nothing if neither applies.
void PawnBox::ShowBlockedAlert() {
  if (pawn->IsSmokeBlocked())
    pawn->ShowAlert("Alert_Smoke");
  else if (pawn->IsSubmerged())
    pawn->ShowAlert("Alert_Water");
}

bool PawnBox::MouseClick(int state, int button) {
  if (pawn == nullptr || notControllable) return false;
  // In the other phases the box swallows the click without acting on it.
  if (mode != MissionPhase::kPlayerTurn && mode != MissionPhase::kDeployment) return true;
  if (state != 1) return false;
  if (button == 1) {
    if (statusPanel.IsHovered()) return true;
    if (!IsCompactBox() && portraitRect.Contains(pointer.x, pointer.y, false)) return true;
    const int count =
        std::min(static_cast<int>(weapons.size()), static_cast<int>(slotRects.size()));
    for (int i = 0; i < count; ++i) {
      if (!slotRects[i].Contains(pointer.x, pointer.y, false)) continue;
      // The press is used up but changes nothing: a weapon cannot be armed during deployment, and
      // clicking the armed one does not disarm it, unlike its key.
      if (mode == MissionPhase::kDeployment || armed == i) return true;
      if (pawn->CanUseWeapons()) {
        SelectWeapon(i);
        gMouse.ResetTouchPointer();
      } else {
        ShowBlockedAlert();
      }
      return true;
    }
    if (IsTouch() && armed != -1) {
      if (confirmButton.IsHovered()) {
        // Only notes the wish; the attack is left to whoever calls ConsumeConfirmRequest. While
        // confirming is disabled the tap is still used up.
        if (confirmEnabled) confirmRequested = true;
        gMouse.ResetTouchPointer();
        return true;
      }
      if (cancelButton.IsHovered()) {
        gMouse.ResetTouchPointer();
        armed = -1;
        pawn->DisarmSkill();
        return true;
      }
    }
    if (pawn->IsMech() && repairButton.IsHovered()) {
      if (mode == MissionPhase::kDeployment || armed == kRepair) return true;
      SelectWeapon(kRepair);
      return true;
    }
    return false;
  }
  if (button == 3 && armed != -1) {
    // During deployment the right click is used up without cancelling anything.
    if (mode == MissionPhase::kPlayerTurn) CancelArm();
    return true;
  }
  return false;
}

bool PawnBox::KeyDown(int state, HotkeyInput input) {
  if (pawn == nullptr || notControllable || state != 1) return false;
  const bool escape =
      input == HotkeyInput::Key(kEscapeKey) || input == HotkeyInput::Key(kAcBackKey);
  // Escape is taken only while something is armed; otherwise it passes on to the hotkeys below and
  // may go unused.
  if (escape && pawn->IsWeaponArmed() && armed >= 0) {
    CancelArm();
    return true;
  }
  int slot = -1;
  if (IsHotkey(HotkeyIndex::Weapon1, input) && !weapons.empty())
    slot = 0;
  else if (IsHotkey(HotkeyIndex::Weapon2, input) && weapons.size() >= 2)
    slot = 1;
  else if (IsHotkey(HotkeyIndex::Repair, input) && pawn->IsMech())
    slot = kRepair;
  // The key of the armed weapon works as a switch and puts it away.
  if (slot != -1 && slot == armed) {
    armed = -1;
    pawn->DisarmSkill();
    return true;
  }
  if (slot == -1) return false;
  if (pawn->CanUseWeapons())
    SelectWeapon(slot);
  else
    ShowBlockedAlert();
  return true;
}

bool PawnBox::OnGamepadButton(int state, int button) {
  if (state == 2) return false;
  if (pawn == nullptr || notControllable || mode != MissionPhase::kPlayerTurn) return false;
  if (button == kGamepadB) {
    if (armed == -1) return false;
    // Disarms at once, without the step back that CancelArm makes for a two-click weapon.
    armed = -1;
    pawn->DisarmSkill();
    return true;
  }
  int slot = -1;
  if (button == kGamepadX) {
    if (!pawn->IsMech()) return false;
    slot = kRepair;
  } else if (button == kRightTrigger) {
    slot = 0;
  } else if (button == kRightBumper) {
    slot = 1;
  } else {
    return false;
  }
  // Pressing the armed slot's button again is reported as unused, so the caller can give it
  // another meaning.
  if (slot == armed || !pawn->CanUseWeapons()) return false;
  SelectWeapon(slot);
  return true;
}

bool PawnBox::IsOverArmedControls(Point screen) {
  const Point p = screen - origin;
  if (armed == kRepair && repairButton.ContainsPoint(p.x, p.y)) return true;
  // Updates the confirm button's hover even when nothing is armed, so this test is not free of
  // side effects.
  confirmButton.OnMouseMove(p.x, p.y);
  if (armed == -1) return false;
  if (confirmButton.IsHovered()) return true;
  return armed >= 0 && armed < static_cast<int>(slotRects.size()) &&
         slotRects[armed].Contains(p.x, p.y, false);
}
