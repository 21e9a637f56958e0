/*
 * Creates units, keeps a pointer to each in one list, and builds squads that point into it.
 * CreatePawn goes through NewPawn, which settles type and team and registers the unit, then adds
 * the type's weapons and powers them. A squad's pointers are good only while the factory holds the
 * units, so deletion goes through RemovePawn or DeletePawnsExcept. BuildRecord copies out what
 * describes a squad without its units.
 */
#include "units/pawn_factory.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "script/lua_call.h"
#include "script/lua_env.h"
#include "text/text_tables.h"
#include "units/pawn.h"
#include "units/pilot.h"

// Every unit of the program (the run's squad, a battle's units, the hangar's, the previews') with
// the ids the scripts know them by; the run holds its units by pointer. A refused load deletes the
// units its read made (Game::RunRunSave).
PawnFactory gPawnFactory;

PawnFactory::~PawnFactory() { DeletePawnsExcept({}); }

Pawn* PawnFactory::NewPawn(const std::string& type, int team) {
  std::string chosen = type;
  if (!gActiveLua.Exists(chosen)) {
    printf("ERROR: Unit Type %s does not exist\n", chosen.c_str());
    chosen = "PunchMech";
  }
  // Runs after the fallback, so the type asked for its default team is one that was settled above.
  if (team == TEAM_NONE) team = CallLuaMethod<int>(gActiveLua, chosen, "GetDefaultTeam");
  Pawn* pawn = new Pawn(chosen, team);
  pawn->AddWeapon("Move");
  pawns.push_back(pawn);
  return pawn;
}

Pawn* PawnFactory::CreatePawn(const std::string& type, int team) {
  Pawn* pawn = NewPawn(type, team);
  for (const std::string& id :
       CallLuaMethodList<std::string>(gActiveLua, pawn->GetType(), "GetSkillList"))
    pawn->AddWeapon(id);
  pawn->PowerAllWeapons(true);
  return pawn;
}

Pawn* PawnFactory::CreatePawn(const std::string& type) { return CreatePawn(type, TEAM_NONE); }

void PawnFactory::RemovePawn(Pawn* pawn) {
  auto it = std::find(pawns.begin(), pawns.end(), pawn);
  if (it == pawns.end()) return;
  // Empties the pilot's seat while the unit still exists, before it is deleted.
  pawn->SetPilot(nullptr);
  pawns.erase(it);
  delete pawn;
}

void PawnFactory::DeletePawnsExcept(const std::vector<Pawn*>& keep) {
  // A set: a run's 4,096 units against a squad of the same size stay linear.
  const std::unordered_set<Pawn*> kept(keep.begin(), keep.end());
  for (Pawn* pawn : pawns)
    if (!kept.count(pawn)) delete pawn;
  // These units are now the ones the factory will delete, so the list must name each unit once.
  pawns = keep;
}

namespace {

std::string ShownName(const std::string& key) {
  // A name that is no text key is shown as it stands.
  return IsText(key) ? GetText(key, "", "", "") : key;
}

}  // namespace

Squad::Squad(const std::vector<std::string>& definition,
             const std::vector<std::shared_ptr<Pilot>>& pilots)
    : data(definition) {
  if (!data.empty()) name = ShownName(data[0]);
  for (std::size_t i = 1; i < data.size() && i <= 3; ++i)
    pawns.push_back(gPawnFactory.CreatePawn(data[i]));
  for (std::size_t i = 0; i < pilots.size() && i < pawns.size(); ++i) {
    // Units that fail this test take the pilot of their type, and the pilot given for that
    // position is left unused.
    if (pawns[i]->IsNotTechnoXeno())
      pawns[i]->SetPilot(pilots[i]);
    else
      pawns[i]->SetPilotFromType();
  }
}

void Squad::RefreshNames(int, int newLanguage) {
  if (!data.empty()) name = ShownName(data[0]);
  ValidateMechNames(newLanguage);
}

void Squad::ValidateMechNames(int language) {
  for (Pawn* pawn : pawns) pawn->ValidateMechName(language);
}

SquadRecord Squad::BuildRecord() const {
  SquadRecord record;
  record.id = id;
  for (const Pawn* pawn : pawns) {
    auto usable = pawn->GetSkills(true);
    // NewPawn adds "Move" before other weapons, so the first entry is dropped to leave the real
    // ones.
    if (!usable.empty()) usable.erase(usable.begin());
    record.mechTypes.push_back(pawn->GetType());
    record.imageOffsets.push_back(pawn->GetImageOffset());
    // Writes two entries per unit, padded with empty names, so unit i has its weapons at 2i and 2i
    // + 1.
    for (std::size_t i = 0; i < 2; ++i)
      record.weapons.push_back(i < usable.size() ? usable[i]->GetLuaName() : std::string());
    record.pilots.push_back(pawn->GetPilot());
  }
  return record;
}

Pawn* Squad::PopPawn() {
  if (pawns.empty()) return nullptr;
  Pawn* last = pawns.back();
  pawns.pop_back();
  return last;
}

void Squad::ReleasePawns() {
  for (Pawn* pawn : pawns) gPawnFactory.RemovePawn(pawn);
  // The units are deleted by now, so the pointers must not stay in the squad.
  pawns.clear();
}
