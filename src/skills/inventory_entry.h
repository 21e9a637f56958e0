#pragma once
// One thing that can sit in an equipment slot, in the squad's armory or on a store shelf: a
// weapon, a pilot, or nothing. Copies share the weapon or pilot; two entries are equal when they
// hold the very same objects, not equal contents.

#include <memory>
#include <string>

class Pilot;
class Skill;

class InventoryEntry {
 public:
  InventoryEntry() = default;
  static InventoryEntry FromWeapon(std::shared_ptr<Skill> weapon);
  static InventoryEntry FromPilot(std::shared_ptr<Pilot> pilot);

  // 1 a weapon, 2 a pilot (the artificial one too), 0 nothing.
  int GetKind() const;
  // No weapon, and no pilot or only the artificial one every mech has by default.
  bool IsEmpty() const;
  // The weapon's shown name, else a real pilot's, else "".
  std::string GetName() const;
  bool operator==(const InventoryEntry& other) const;
  void Reset();

  const std::shared_ptr<Skill>& GetWeapon() const { return weapon; }
  const std::shared_ptr<Pilot>& GetPilot() const { return pilot; }

 private:
  std::shared_ptr<Skill> weapon;
  std::shared_ptr<Pilot> pilot;
};
