// The board as the scripts see it. The board's script commands and queries join this class as
// they are built; for now it carries the effect queue and the board operations of its update.
#include <luabind/class.hpp>
#include <luabind/luabind.hpp>

#include "board/board.h"
#include "lua_api/game_bindings.h"

void BindBoard(lua_State* L) {
  using namespace luabind;
  void (Board::*addEffect)(const SkillEffect&) = &Board::AddEffect;
  void (Board::*addDamage)(const SpaceDamage&) = &Board::AddEffect;
  module(L)[class_<Board>("Board")
                .def("AddEffect", addEffect)
                .def("AddEffect", addDamage)
                .def("AddDelay", &Board::AddDelay)
                .def("IsBusy", &Board::IsBusy)
                .def("AddTeleport", &Board::AddTeleport)
                .def("GetTurn", &Board::GetTurn)
                .def("SetTurn", &Board::SetTurn)
                .def("AddTag", &Board::AddTag)
                .def("RemoveTag", &Board::RemoveTag)];
}
