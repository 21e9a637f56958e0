/*
 * Wraps a shared weapon or pilot in one value: each factory fills one pointer and leaves the other
 * null, and the queries look at the weapon first.
 */
#include "skills/inventory_entry.h"

#include <utility>

#include "skills/skill.h"
#include "units/pilot.h"

InventoryEntry InventoryEntry::FromWeapon(std::shared_ptr<Skill> w) {
  InventoryEntry e;
  e.weapon = std::move(w);
  return e;
}

InventoryEntry InventoryEntry::FromPilot(std::shared_ptr<Pilot> p) {
  InventoryEntry e;
  e.pilot = std::move(p);
  return e;
}

int InventoryEntry::GetKind() const {
  if (weapon) return 1;
  return pilot ? 2 : 0;
}

// An artificial pilot counts as empty here, although GetKind still gives 2 for it.
bool InventoryEntry::IsEmpty() const { return !weapon && (!pilot || pilot->IsArtificial()); }

std::string InventoryEntry::GetName() const {
  if (weapon) return Skill::GetName(weapon->GetId());
  if (pilot && !pilot->IsArtificial()) return pilot->GetDisplayName();
  return "";
}

bool InventoryEntry::operator==(const InventoryEntry& other) const {
  return weapon == other.weapon && pilot == other.pilot;
}

void InventoryEntry::Reset() {
  weapon.reset();
  pilot.reset();
}
