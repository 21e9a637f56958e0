// The upgrade screen's rules for the shown mech: reactor cores installed and taken back, weapons
// and pilots moved between the mech's slots and the armory, and reactor power given to weapons,
// their upgrades, the health and move boosts and a pilot's powered skill.
#include <climits>
#include <string>

#include "app/settings.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "skills/power_slots.h"
#include "skills/skill.h"
#include "sound/sound.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "units/pawn.h"
#include "units/pilot.h"
#include "upgrade/reputation_meter.h"
#include "upgrade/research_control.h"

namespace {

constexpr const char* kInvalidSound = "/ui/general/button_invalid";
constexpr const char* kCoreAddSound = "/ui/map/mech_core_add";
constexpr const char* kCoreRemoveSound = "/ui/map/mech_core_remove";
constexpr const char* kEquipSound = "/ui/map/mech_equip_weapon";
constexpr const char* kUnequipSound = "/ui/map/mech_unequip_weapon";
constexpr const char* kModifySound = "/ui/map/mech_modify_weapon";
constexpr const char* kUnmodifySound = "/ui/map/mech_unmodify_weapon";

void Play(const char* sound) { PlaySound(sound, "", -1); }

// Fills the "no power" text with the cost as its number, so NoPower(2) names 2 as the power that
// was missing.
std::string NoPower(int cost) { return GetText("Upgrade_NoPower", std::to_string(cost), "", ""); }

}  // namespace

// ---- Reactor cores -----------------------------------------------------------------------------

bool ResearchControl::InstallCore() {
  // A missing reactor or mech, or a reactor that already holds 10 or more cores, ends the call in
  // silence. Only a shortage of spare cores plays the invalid sound.
  if (reactor == nullptr || shownMech == nullptr) return false;
  if (reactor->GetTotal() > 9) return false;
  const int spare = reputationMeter != nullptr ? reputationMeter->GetCores() : 0;
  // Nothing has changed up to here, so a refusal leaves reactor and meter as they were. With a
  // price of 1 and 3 spare cores the purchase goes through and the meter is set to 2.
  if (spare < corePrice) {
    Play(kInvalidSound);
    return false;
  }
  Play(kCoreAddSound);
  reactor->AddUndo();
  reputationMeter->SetCores(spare - corePrice);
  gGamepad.RumbleForEvent("install_core");

  // The old lock and tips go first, because the block below may set a new lock and add its own
  // tip, which a later clear would wipe out.
  if (tutorialLock == UPGRADE_TUTORIAL_CORES) {
    tutorialLock = UPGRADE_TUTORIAL_NONE;
    tips.clear();
  }
  MarkTutorialSeen("Tutorial_Cores");
  MarkTutorialSeen("Tutorial_Cores2");
  // Moves the tutorial on from buying a core to spending its power, with the gamepad focus on the
  // health boost. Marking the tip as seen keeps this to one time, and a mech with kPelmarSkill
  // skips it.
  if (!IsTutorialSeen("Tutorial_Cores3") && !shownMech->IsAbility(kPelmarSkill)) {
    gamepadFocus = kFocusHealth;
    tutorialLock = UPGRADE_TUTORIAL_POWER;
    MarkTutorialSeen("Tutorial_Cores3");
    AddTip("Tutorial_Cores3");
  }
  return true;
}

bool ResearchControl::RemoveCore() {
  // INT_MAX sets no limit of its own, so the mech decides how many cores come back. With no mech
  // shown n stays 0, which leaves the meter's count unchanged and plays the invalid sound.
  const int n = shownMech != nullptr ? shownMech->AdjustReactor(INT_MAX) : 0;
  if (reputationMeter != nullptr) reputationMeter->SetCores(reputationMeter->GetCores() + n);
  Play(n == 0 ? kInvalidSound : kCoreRemoveSound);
  return n > 0;
}

// Takes up to count cores from the squad, mech by mech in order, without crediting the reputation
// meter as RemoveCore does. For a count of 5, a first mech that yields 2 leaves 3 to find, and a
// second that yields 3 ends the search. If the mechs run out first, the rest is dropped.
void ResearchControl::RemoveCores(int count) {
  // Only the mechs that exist: a run being loaded or the store may ask before the squad has
  // set them.
  for (size_t i = 0; i < MechCount(); ++i) {
    if (mechs[i] == nullptr) continue;
    const int taken = mechs[i]->AdjustReactor(count);
    if (taken >= count) return;
    count -= taken;
  }
}

// ---- Equipment ---------------------------------------------------------------------------------

void ResearchControl::EquipItem(int source, int target) {
  if (source == target || !IsValidItem(source)) return;
  // UPGRADE_TO_ARMORY is a marker for "anywhere in the armory" and not an index into items, so it
  // skips the validity check below and must not be used to look up an item. Something already in
  // the armory has nowhere to go.
  if (target == UPGRADE_TO_ARMORY && source >= UPGRADE_EQUIP_SLOTS) return;
  if (target != UPGRADE_TO_ARMORY && !IsValidItem(target)) return;

  const bool fromArmory = source >= UPGRADE_EQUIP_SLOTS;
  const bool toArmory = target >= UPGRADE_EQUIP_SLOTS;
  if (fromArmory && target == 2) gGamepad.RumbleForEvent("install_pilot");
  if (fromArmory && (target == 0 || target == 1)) gGamepad.RumbleForEvent("install_weapon");

  const InventoryEntry moving = items[static_cast<size_t>(source)]->TakeEntry();
  // Stays empty when the item goes to the armory, which leaves the source slot empty. Otherwise it
  // carries the target's old entry back to the source, so the move is a swap.
  InventoryEntry staying;
  if (target == UPGRADE_TO_ARMORY) {
    AddToInventory(moving);
  } else {
    staying = items[static_cast<size_t>(target)]->TakeEntry();
    items[static_cast<size_t>(target)]->SetEntry(moving);
  }
  // The armory may have lost empty items above; the source index stays valid because the
  // source is a mech slot whenever the armory was compacted.
  items[static_cast<size_t>(source)]->SetEntry(staying);

  // Swapping the two weapon slots skips this block, so both weapons keep their power.
  if (fromArmory || toArmory) {
    // Every weapon that enters or leaves the mech gives its power back.
    SetWeaponPower(staying.GetWeapon(), false);
    SetWeaponPower(moving.GetWeapon(), false);
    CompactArmory();
  }
  if (!fromArmory && toArmory) Play(kUnequipSound);
  if (fromArmory && !toArmory) Play(kEquipSound);

  // Keeps the weapons packed: the second slot is not left filled while the first is empty.
  // ToggleWeaponPower depends on this, as it stops at the first slot without a weapon.
  if (!items[0]->HasWeapon() && items[1]->HasWeapon()) items[0]->SetEntry(items[1]->TakeEntry());
  ApplySlotsToMech();

  // Read again after the shift above, so the achievement and the bark judge everything the mech
  // now holds and not just the item that moved.
  const std::shared_ptr<Skill> first = items[0]->GetWeapon();
  const std::shared_ptr<Skill> second = items[1]->GetWeapon();
  const std::shared_ptr<Pilot> pilot = items[2]->GetPilot();
  if ((first && !first->IsStarting()) || (second && !second->IsStarting()) ||
      (pilot && !pilot->IsStartingOrArtificial()))
    AddAchievementProgress("Global_Challenge_New", 1, false);
  if (!first && !second) PilotBark("Upgrade_NoWeapon");
}

// The screen's slots are what the player edits, and the mech learns of a change only here. Call it
// after the slots have their final order.
void ResearchControl::ApplySlotsToMech() {
  if (shownMech == nullptr) return;
  // A TechnoXeno mech's pilot never leaves it (its slot takes no drag).
  if (!shownMech->IsTechnoXeno()) shownMech->SetPilot(items[2]->GetPilot());
  shownMech->SetWeapons(items[0]->GetWeapon(), items[1]->GetWeapon());
  shownMech->UpdateReactor();
}

// ---- Power -------------------------------------------------------------------------------------

bool ResearchControl::SetWeaponPower(const std::shared_ptr<Skill>& weapon, bool on) {
  if (!weapon || weapon->IsUsable() == on) return true;
  // An unequipped weapon, or one with no reactor to pay back, just loses its power without a
  // refund.
  if (!weapon->IsEquipped() || reactor == nullptr) {
    weapon->ResetPower();
    return true;
  }
  // Read before ResetPower, so that the refund names the slots the weapon held.
  const PowerSlots slots = weapon->GetAllPowerSlots();
  const int cost = weapon->GetPowerCost();
  // Equal states returned early, so a usable weapon here means a request to switch off, and
  // anything past this block is a request to switch on.
  if (weapon->IsUsable()) {
    reactor->RefundSlots(slots);
    weapon->ResetPower();
    Play(kUnmodifySound);
    return true;
  }
  if (reactor->GetFree() < cost) return false;
  weapon->SetPowerSlots(reactor->TakeSlots(cost));
  Play(kModifySound);
  return true;
}

void ResearchControl::ToggleWeaponPower() {
  // ToggleStatPower and TogglePilotPower use the mech and the reactor without checking them and
  // rely on this guard.
  if (shownMech == nullptr || reactor == nullptr) return;
  for (int i = 0; i < UPGRADE_EQUIP_SLOTS; ++i) {
    InventoryItem& item = *items[static_cast<size_t>(i)];
    const std::shared_ptr<Skill> weapon = item.GetWeapon();
    if (!weapon) break;
    if (item.IsHighlighted()) {
      if (!SetWeaponPower(weapon, !weapon->IsUsable())) {
        item.ShowMessage(NoPower(weapon->GetPowerCost()));
        Play(kInvalidSound);
        SetFlash(kFlashNoPower);
      }
      // Asks for the state after the toggle, so switching off or being refused skips this, as does
      // a weapon that costs nothing.
      if (weapon->IsUsable() && weapon->GetPowerCost() > 0) {
        PilotBark("Upgrade_PowerWeapon");
        gGamepad.RumbleForEvent("power_something");
        // The weapon the power tip asks for is powered: the tip has done its work.
        if (tutorialLock == UPGRADE_TUTORIAL_POWER) {
          tutorialLock = UPGRADE_TUTORIAL_NONE;
          MarkTutorialSeen("Tutorial_Cores3");
          tips.clear();
        }
      }
      continue;
    }
    const int t = item.GetHoveredToggle();
    if (t < 0) continue;
    // An upgrade can be toggled only while its weapon is powered, whatever the reactor has free.
    if (!weapon->IsUsable()) {
      item.ShowToggleMessage(
          t, GetText(weapon->IsPassive() ? "Upgrade_NoPower" : "Upgrade_PowerWeapon", "", "", ""));
      Play(kInvalidSound);
      continue;
    }
    const int cost = weapon->GetUpgradeCost(t);
    if (weapon->IsUpgradePowered(t)) {
      reactor->RefundSlots(weapon->GetUpgradeSlots(t));
      weapon->ClearUpgradePower(t);
      Play(kUnmodifySound);
      continue;
    }
    // The whole cost must be free: with a cost of 3 and 2 free the upgrade is refused and no slot
    // is taken.
    if (reactor->GetFree() < cost) {
      item.ShowToggleMessage(t, NoPower(cost));
      Play(kInvalidSound);
      SetFlash(kFlashNoPower);
      continue;
    }
    weapon->SetUpgradePower(t, reactor->TakeSlots(cost));
    Play(kModifySound);
    PilotBark("Upgrade_PowerGeneric");
    gGamepad.RumbleForEvent("power_something");
  }

  if (healthToggle.IsHighlighted() && healthToggle.IsActive()) ToggleStatPower(healthToggle, true);
  if (moveToggle.IsHighlighted()) ToggleStatPower(moveToggle, false);
  TogglePilotPower();
}

// A stat boost always costs one power, and the slot taken is stored on the mech so that the same
// one can be refunded later.
void ResearchControl::ToggleStatPower(SkillToggle& toggle, bool health) {
  const bool powered = health ? shownMech->IsHealthPowered() : shownMech->IsMovePowered();
  if (powered) {
    reactor->RefundSlots(health ? shownMech->GetHealthPower() : shownMech->GetMovePower());
    if (health)
      shownMech->ClearHealthPower();
    else
      shownMech->ClearMovePower();
    Play(kUnmodifySound);
  } else if (reactor->GetFree() > 0) {
    const PowerSlots slots = reactor->TakeSlots(1);
    if (health)
      shownMech->SetHealthPower(slots);
    else
      shownMech->SetMovePower(slots);
    PilotBark("Upgrade_PowerGeneric");
    Play(kModifySound);
    gGamepad.RumbleForEvent("power_something");
    // The power tip points at the health boost, so powering it ends the tutorial step. The move
    // boost leaves the lock alone.
    if (health) {
      tutorialLock = UPGRADE_TUTORIAL_NONE;
      MarkTutorialSeen("Tutorial_Cores3");
      tips.clear();
    }
  } else {
    toggle.ShowMessage(NoPower(1));
    Play(kInvalidSound);
    SetFlash(kFlashNoPower);
  }
}

void ResearchControl::TogglePilotPower() {
  if (!shownMech->HasPilot()) return;
  const std::shared_ptr<Pilot> pilot = shownMech->GetPilot();
  if (!pilot->HasSpecialSkill() || !pilot->NeedsPower() || !pilotPowerToggle.IsHighlighted())
    return;
  const int n = pilot->GetPower().Size();
  // A pilot's power is given and taken as a whole, so the first slot speaks for all n. With n at 2
  // and 1 free, nothing is taken and the message asks for 2.
  if (pilot->GetPower().IsFirstOn()) {
    reactor->RefundSlots(pilot->TakePower());
    Play(kUnmodifySound);
  } else if (reactor->GetFree() < n) {
    pilotPowerToggle.ShowMessage(NoPower(n));
    Play(kInvalidSound);
    SetFlash(kFlashNoPower);
  } else {
    pilot->SetPower(reactor->TakeSlots(n));
    Play(kModifySound);
    gGamepad.RumbleForEvent("power_something");
  }
}

// ---- The class hint ----------------------------------------------------------------------------

bool ResearchControl::IsClassMismatch(const std::string& mech, const std::string& weapon) {
  bool mismatch =
      !mech.empty() && !weapon.empty() && weapon != "Any" && weapon != "Passive" && weapon != mech;
  // This mech class accepts only its own weapons, so even "Any", "Passive" and an empty class
  // count as a mismatch. For other mechs those three pass, while class "A" with weapon class "B"
  // does not.
  if (mech == kTechnoXeno && weapon != kTechnoXeno) mismatch = true;
  return mismatch;
}

void ResearchControl::UpdateClassHint() {
  // 0 means no hint, 1 a weapon that fits and 2 a mismatch. Resetting first means the early
  // returns below leave no stale hint.
  classMatch = 0;
  if (IsDragging().first) return;
  if (IsGamepad() && (!gGamepad.IsLeftShoulderDown() || tutorialLock != UPGRADE_TUTORIAL_NONE))
    return;
  // While a gamepad player has the picker open, the mech's own slots are skipped and only armory
  // items can show a tooltip.
  const size_t first = IsGamepad() && pickerSlot != -1 ? UPGRADE_EQUIP_SLOTS : 0;
  for (size_t i = first; i < items.size(); ++i) {
    InventoryItem& item = *items[i];
    if (!item.IsHighlighted() && item.GetHoveredToggle() < 0) continue;
    item.DrawTooltip();
    const std::shared_ptr<Skill> weapon = item.GetWeapon();
    if (!weapon) continue;
    // Without a shown mech the class is empty, which never mismatches, so the hint is 1. If
    // several items qualify, the last weapon decides.
    const std::string mech = shownMech != nullptr ? shownMech->GetClass() : "";
    classMatch = IsClassMismatch(mech, weapon->GetClass()) ? 2 : 1;
  }
}
