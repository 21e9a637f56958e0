// The board as the scripts see it: its path searches and grid questions so far.
#include <luabind/class.hpp>
#include <luabind/luabind.hpp>

#include "board/board.h"
#include "lua_api/game_bindings.h"

namespace {

int GetDistance(Board& board, Point from, Point to, int profile) {
  return board.GetDistance(from, to, profile);
}
bool IsValidPoint(const Board& board, Point p) { return board.IsValid(p); }

}  // namespace

void BindBoard(lua_State* L) {
  using namespace luabind;
  module(L)[class_<Board>("Board")
                .def("GetSize", &Board::GetSize)
                .def("IsValid", &IsValidPoint)
                .def("IsBlocked", &Board::IsBlocked)
                .def("IsWall", &Board::IsWall)
                .def("GetReachable", &Board::GetReachable)
                .def("GetPath", &Board::GetPath)
                .def("GetSimplePath", &Board::GetSimplePath)
                .def("GetSimpleReachable", &Board::GetSimpleReachable)
                .def("GetDistance", &GetDistance)
                .def("GetDistanceToPawn", &Board::GetDistanceToPawn)
                .def("GetDistanceToBuilding", &Board::GetDistanceToBuilding)];
}
