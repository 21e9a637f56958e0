// Units, their factory and squads as the scripts see them. Units are never owned by Lua: the
// factory keeps them, and nil stands for no unit.
#include <luabind/class.hpp>
#include <luabind/luabind.hpp>
#include <stdexcept>

#include "lua_api/game_bindings.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

// The unit's skill-list operations, reached through the unit.
template <typename R, typename... A>
using PawnMethod = R (Pawn::*)(A...);
template <typename R, typename... A>
using PawnQuery = R (Pawn::*)(A...) const;

int GetArmedWeaponId(const Pawn& pawn) { return pawn.GetArmedSkill(); }

// A script that hands a squad nil instead of a unit gets a Lua error, caught by whatever ran it.
void AddSquadPawn(Squad& squad, Pawn* pawn) {
  if (!pawn) throw std::invalid_argument("Squad:AddPawn: a unit was expected, got nil");
  squad.AddPawn(pawn);
}

}  // namespace

void BindBoardPawn(lua_State* L) {
  using namespace luabind;
  const PawnQuery<int> getShotsRemaining = &SkillManager::GetShotsRemaining;
  const PawnQuery<Point> getTarget = &SkillManager::GetTarget;
  const PawnMethod<void> resetUses = &SkillManager::ResetUses;
  const PawnMethod<void, const std::string&> addWeapon = &SkillManager::AddWeapon;
  const PawnQuery<bool> isWeaponArmed = &SkillManager::IsWeaponArmed;
  const PawnQuery<bool> isSelected = &SkillManager::IsSelected;
  const PawnMethod<void> clearQueued = &SkillManager::ClearQueued;
  const PawnMethod<void, Point> setPriorityTarget = &SkillManager::SetPriorityTarget;
  const PawnQuery<Point> getFirstClick = &SkillManager::GetFirstClick;
  module(L)[class_<Pawn>("BoardPawn")
                .def("GetHealth", &Pawn::GetHealth)
                .def("IsPowered", &Pawn::IsPowered)
                .def("IsCorpse", &Pawn::IsCorpse)
                .def("IsTempUnit", &Pawn::IsTempUnit)
                .def("IsBurrower", &Pawn::IsBurrower)
                .def("IsNonGridStructure", &Pawn::IsNonGridStructure)
                .def("IsInfected", &Pawn::IsInfected)
                .def("SetInfected", &Pawn::SetInfected)
                .def("GetShotsRemaining", getShotsRemaining)
                .def("GetTarget", getTarget)
                .def("IsBoosted", &Pawn::IsBoosted)
                .def("SetBoosted", &Pawn::SetBoosted)
                .def("IsDeadly", &Pawn::IsDeadly)
                .def("SpawnAnimation", &Pawn::SpawnAnimation)
                .def("SetMech", &Pawn::SetMech)
                .def("IsAbility", &Pawn::IsAbility)
                .def("IsDamaged", &Pawn::IsDamaged)
                .def("GetType", &Pawn::GetType)
                .def("IsAvoidingMines", &Pawn::IsAvoidingMines)
                .def("SetNeutral", &Pawn::SetNeutral)
                .def("IsShield", &Pawn::IsShield)
                .def("SetMissionCritical", &Pawn::SetMissionCritical)
                .def("SetShield", &Pawn::SetShield)
                .def("ResetUses", resetUses)
                .def("AddWeapon", addWeapon)
                .def("GetDangerScore", &Pawn::GetDangerScore)
                .def("GetArmedWeaponId", &GetArmedWeaponId)
                .def("IsWeaponArmed", isWeaponArmed)
                .def("IsDead", &Pawn::IsDead)
                .def("ModifyHealth", &Pawn::ModifyHealth)
                .def("SetHealth", &Pawn::SetHealth)
                .def("GetId", &Pawn::GetId)
                .def("AddMoveBonus", &Pawn::AddMoveBonus)
                .def("SetPowered", &Pawn::SetPowered)
                .def("IsSelected", isSelected)
                .def("GetSelectedWeapon", &Pawn::GetSelectedWeapon)
                .def("GetTeam", &Pawn::GetTeam)
                .def("GetPathProf", &Pawn::GetPathProf)
                .def("GetSpace", &Pawn::GetSpace)
                .def("GetMoveSpeed", &Pawn::GetMoveSpeed)
                .def("GetBaseMove", &Pawn::GetBaseMove)
                .def("IsMech", &Pawn::IsMech)
                .def("IsBusy", &Pawn::IsBusy)
                .def("IsPlayer", &Pawn::IsPlayer)
                .def("IsEnemy", &Pawn::IsEnemy)
                .def("IsGrappled", &Pawn::IsGrappled)
                .def("GuardPawn", &Pawn::GuardPawn)
                .def("IsGuarding", &Pawn::IsGuarding)
                .def("IsUndoPossible", &Pawn::IsUndoPossible)
                .def("SetSpace", &Pawn::SetSpace)
                .def("GetTurnCount", &Pawn::GetTurnCount)
                .def("Kill", &Pawn::Kill)
                .def("SetActive", &Pawn::SetActive)
                .def("IsActive", &Pawn::IsActive)
                .def("IsAcid", &Pawn::IsAcid)
                .def("ClearQueued", clearQueued)
                .def("SetAcid", &Pawn::SetAcid)
                .def("SetMoveSpeed", &Pawn::SetMoveSpeed)
                .def("SetPriorityTarget", setPriorityTarget)
                .def("SetTeam", &Pawn::SetTeam)
                .def("FlyAway", &Pawn::FlyAway)
                .def("Fall", &Pawn::Fall)
                .def("SetCustomAnim", &Pawn::SetCustomAnim)
                .def("Retreat", &Pawn::Retreat)
                .def("IsFire", &Pawn::IsFire)
                .def("IsTeleporter", &Pawn::IsTeleporter)
                .def("IsJumper", &Pawn::IsJumper)
                .def("IsFlying", &Pawn::IsFlying)
                .def("GetPersonality", &Pawn::GetPersonality)
                .def("GetPilotName", &Pawn::GetPilotName)
                .def("GetMechName", &Pawn::GetMechName)
                .def("GetCustomPositionScore", &Pawn::GetCustomPositionScore)
                .def("IsRanged", &Pawn::IsRanged)
                .def("SetMutation", &Pawn::SetMutation)
                .def("Move", &Pawn::Move)
                .def("FireWeapon", &Pawn::FireWeapon)
                .def("SetInvisible", &Pawn::SetInvisible)
                .def("SetFrozen", &Pawn::SetFrozen)
                .def("IsFrozen", &Pawn::IsFrozen)
                .def("GetPilotLanguage", &Pawn::GetPilotLanguage)
                .def("GetFirstClick", getFirstClick)];
}

void BindPawnFactory(lua_State* L) {
  using namespace luabind;
  Pawn* (PawnFactory::*ofType)(const std::string&) = &PawnFactory::CreatePawn;
  Pawn* (PawnFactory::*withTeam)(const std::string&, int) = &PawnFactory::CreatePawn;
  module(
      L)[class_<PawnFactory>("PawnFactory").def("CreatePawn", ofType).def("CreatePawn", withTeam)];
}

void BindSquad(lua_State* L) {
  using namespace luabind;
  module(L)[class_<Squad>("Squad")
                .def(constructor<>())
                .def("AddPawn", &AddSquadPawn)
                .def("PopPawn", &Squad::PopPawn)
                .def("IsEmpty", &Squad::IsEmpty)
                .def_readwrite("id", &Squad::id)
                .def_readwrite("pilot", &Squad::pilot)];
}

void BindPawnFactoryConstant(lua_State* L) { luabind::globals(L)["PAWN_FACTORY"] = &gPawnFactory; }
