#pragma once
// The one maker and owner of units: it creates a unit of a named type with its weapons, keeps
// every unit it made, and deletes them. Squads, boards and screens only borrow units.

#include <memory>
#include <string>
#include <vector>

#include "progress/squad_record.h"

class Pawn;
class Pilot;

class PawnFactory {
 public:
  PawnFactory() = default;
  ~PawnFactory();
  PawnFactory(const PawnFactory&) = delete;
  PawnFactory& operator=(const PawnFactory&) = delete;

  // A unit holding only the "Move" weapon; an unknown type makes a "PunchMech", and team 2
  // lets the type choose its team.
  Pawn* NewPawn(const std::string& type, int team);
  // A unit with its type's weapons, powered.
  Pawn* CreatePawn(const std::string& type, int team);
  Pawn* CreatePawn(const std::string& type);
  // Deletes a unit the factory holds; nothing for any other.
  void RemovePawn(Pawn* pawn);
  // Deletes every unit not kept; the kept list becomes the factory's.
  void DeletePawnsExcept(const std::vector<Pawn*>& keep);
  const std::vector<Pawn*>& GetPawns() const { return pawns; }

 private:
  std::vector<Pawn*> pawns;
};

// The one factory ("PAWN_FACTORY" for the scripts).
extern PawnFactory gPawnFactory;

// A group of units forming one squad of mechs. It borrows the units from the factory.
class Squad {
 public:
  Squad() = default;
  // From a definition (name key, then up to three unit types) and the pilots to seat by
  // position; types and pilots beyond what is there are not made up.
  Squad(const std::vector<std::string>& definition,
        const std::vector<std::shared_ptr<Pilot>>& pilots);
  void AddPawn(Pawn* pawn) { pawns.push_back(pawn); }
  // The last unit, taken off the squad; null for an empty squad.
  Pawn* PopPawn();
  bool IsEmpty() const { return pawns.empty(); }
  // Gives every unit back to the factory for deletion.
  void ReleasePawns();
  // After a language change: the name's text again, and custom mech names checked.
  void RefreshNames(int oldLanguage, int newLanguage);
  void ValidateMechNames(int language);
  SquadRecord BuildRecord() const;

  std::vector<Pawn*> pawns;
  int id = 0;
  std::vector<std::string> data;
  std::string name;
  std::string pilot;
};
