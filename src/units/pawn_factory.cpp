#include "units/pawn_factory.h"

#include <algorithm>
#include <cstdio>

#include "script/lua_call.h"
#include "script/lua_env.h"
#include "units/pawn.h"

PawnFactory gPawnFactory;

PawnFactory::~PawnFactory() { DeletePawnsExcept({}); }

Pawn* PawnFactory::NewPawn(const std::string& type, int team) {
  std::string chosen = type;
  if (!gActiveLua.Exists(chosen)) {
    printf("ERROR: Unit Type %s does not exist\n", chosen.c_str());
    chosen = "PunchMech";
  }
  if (team == TEAM_NONE) team = CallLuaMethod<int>(gActiveLua, chosen, "GetDefaultTeam");
  Pawn* pawn = new Pawn(chosen, team);
  pawn->AddWeapon("Move");
  pawns.push_back(pawn);
  return pawn;
}

Pawn* PawnFactory::CreatePawn(const std::string& type, int team) {
  Pawn* pawn = NewPawn(type, team);
  std::vector<std::string> weapons;
  try {
    weapons = CallLuaMethodList<std::string>(gActiveLua, pawn->GetType(), "GetSkillList");
  } catch (...) {
    gActiveLua.SetError("Something went wrong in " + pawn->GetType() + "::GetSkillList");
    puts(gActiveLua.GetError().c_str());
  }
  for (const std::string& id : weapons) pawn->AddWeapon(id);
  pawn->PowerAllWeapons(true);
  return pawn;
}

Pawn* PawnFactory::CreatePawn(const std::string& type) { return CreatePawn(type, TEAM_NONE); }

void PawnFactory::RemovePawn(Pawn* pawn) {
  auto it = std::find(pawns.begin(), pawns.end(), pawn);
  if (it == pawns.end()) return;
  pawn->SetPilot(nullptr);
  pawns.erase(it);
  delete pawn;
}

void PawnFactory::DeletePawnsExcept(const std::vector<Pawn*>& keep) {
  for (Pawn* pawn : pawns)
    if (std::find(keep.begin(), keep.end(), pawn) == keep.end()) delete pawn;
  pawns = keep;
}

Pawn* Squad::PopPawn() {
  if (pawns.empty()) return nullptr;
  Pawn* last = pawns.back();
  pawns.pop_back();
  return last;
}

void Squad::ReleasePawns() {
  for (Pawn* pawn : pawns) gPawnFactory.RemovePawn(pawn);
  pawns.clear();
}
