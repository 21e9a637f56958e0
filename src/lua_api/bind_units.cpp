// Units and their factory as the scripts see them.
#include <luabind/class.hpp>
#include <luabind/luabind.hpp>

#include "lua_api/game_bindings.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

void BindBoardPawn(lua_State* L) {
  using namespace luabind;
  module(L)[class_<Pawn>("BoardPawn")
                .def("GetPathProf", &Pawn::GetPathProf)
                .def("GetMoveSpeed", &Pawn::GetMoveSpeed)
                .def("SetSpace", &Pawn::SetSpace)
                .def("Move", &Pawn::Move)
                .def("IsGuarding", &Pawn::IsGuarding)
                .def("GuardPawn", &Pawn::GuardPawn)
                .def("IsFlying", &Pawn::IsFlying)
                .def("Fall", &Pawn::Fall)
                .def("Kill", &Pawn::Kill)
                .def("Retreat", &Pawn::Retreat)
                .def("FlyAway", &Pawn::FlyAway)
                .def("IsCorpse", &Pawn::IsCorpse)
                .def("AddMoveBonus", &Pawn::AddMoveBonus)
                .def("SetActive", &Pawn::SetActive)
                .def("IsActive", &Pawn::IsActive)
                .def("FireWeapon", &Pawn::FireWeapon)
                .def("IsUndoPossible", &Pawn::IsUndoPossible)
                .def("IsGrappled", &Pawn::IsGrappled)
                .def("SetBoosted", &Pawn::SetBoosted)];
}

void BindPawnFactory(lua_State* L) {
  using namespace luabind;
  Pawn* (PawnFactory::*withTeam)(const std::string&, int) = &PawnFactory::CreatePawn;
  Pawn* (PawnFactory::*ofType)(const std::string&) = &PawnFactory::CreatePawn;
  module(
      L)[class_<PawnFactory>("PawnFactory").def("CreatePawn", withTeam).def("CreatePawn", ofType)];
}

void BindPawnFactoryConstant(lua_State* L) { luabind::globals(L)["PAWN_FACTORY"] = &gPawnFactory; }
