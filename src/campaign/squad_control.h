#pragma once
// The squad of a run between missions: its units, its reputation, cores and repair kits (the
// reputation meter) and its armory of spare weapons and pilots. The campaign map owns it; the
// voice lines spoken on the map pick their speakers from it.
//
// Stand-in: the squad screen between missions (its panel, the upgrade screen and the island
// store it opens, the corporation windows) is not built; this holds the squad's data and the
// operations the campaign map and its rewards use, and saves the run's SquadData block.

#include <memory>
#include <string>
#include <vector>

#include "board/pawn_holder.h"
#include "units/pawn_factory.h"
#include "upgrade/reputation_meter.h"

class LuaTableWriter;
class Pawn;
class Pilot;
class Skill;

class SquadControl : public PawnHolder {
 public:
  // One spare item of the armory: a weapon or a pilot, by id, with its object once it has one.
  struct Item {
    std::string id;
    std::shared_ptr<Skill> weapon;
    std::shared_ptr<Pilot> pilot;
  };

  SquadControl() = default;
  SquadControl(const SquadControl&) = delete;
  SquadControl& operator=(const SquadControl&) = delete;

  // A new run: the squad's units become its mechs, numbered 0 to 2 in squad order (the
  // deployment picks them by these numbers).
  void SetupSquad(const Squad& chosen);

  // ---- Resources ----
  // Reputation, through the meter (never below 0, a gain plays its sound).
  void AddMoney(int amount) { meter.AddReputation(amount); }
  // Repair kits; a gain plays "/ui/map/gain_repairs". Never below 0.
  void AddRepairs(int amount);
  // Experience for every pilot of the squad's units.
  void AddXpToAll(int amount);
  // Spare reactor cores through the meter. Stand-in: a loss beyond the spare cores would take
  // the rest out of installed cores, which the upgrade screen holds; until it exists the spare
  // cores only fall to 0.
  void AddCores(int amount) { meter.AddCores(amount); }
  int GetReputation() const { return meter.GetReputation(); }
  int GetCores() const { return meter.GetCores(); }
  int GetRepairs() const { return meter.GetRepairs(); }
  ReputationMeter& GetMeter() { return meter; }

  // ---- The armory ----
  // An empty id adds nothing.
  void AddWeapon(const std::string& id);
  void AddPilot(const std::string& id);
  // A null object adds nothing.
  void AddWeaponItem(const std::shared_ptr<Skill>& weapon);
  void AddPilotItem(const std::shared_ptr<Pilot>& pilot);
  // The first item with the id goes.
  void RemoveItem(const std::string& id);
  // The ids of the items, in order.
  std::vector<std::string> GetItems() const;
  const std::vector<Item>& GetArmory() const { return armory; }

  // ---- The units ----
  // The squad's units become these (the mechs of a reloaded battle).
  void SetSquadPawns(const std::vector<Pawn*>& pawns);
  const std::vector<Pawn*>& GetPawns() const { return squad.pawns; }
  const Squad& GetSquad() const { return squad; }
  Squad& GetSquad() { return squad; }
  // The unit with the id; none when there is no such unit.
  Pawn* GetPawn(int id) const override;
  // A random unit to speak a line; none for an empty squad.
  Pawn* GetRandomVoice() const;
  // The id of a random unit other than the two; -1 when there is none.
  int GetAnotherVoice(int first, int second) const;
  // A mech of the squad has the class.
  bool HasMechClass(const std::string& className) const;
  // The squad's and its pilots' names in the new language.
  void RefreshNames(int oldLanguage, int newLanguage);
  // The pilots of the squad's units and, with `all`, of the armory too.
  std::vector<std::shared_ptr<Pilot>> GetPilots(bool all) const;

  // ---- The run save ----
  // The SquadData block: "money", "cores", "repairs", then either "skip_pawns" (the units live
  // on a battle's board and are saved with it) or one table "pawn<i>" per unit.
  std::string Save(bool skipPawns) const;
  // Reads the SquadData block (absent values take their defaults); without "skip_pawns" the
  // three units come back from "pawn0" to "pawn2".
  void Load();

 private:
  Squad squad;
  ReputationMeter meter;
  std::vector<Item> armory;
};
