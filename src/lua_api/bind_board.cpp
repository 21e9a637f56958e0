// The board as the scripts see it. The board's script commands and queries join this class as
// they are built; for now it carries the effect queue, the operations of its update, and its
// path searches and grid questions.
#include <luabind/class.hpp>
#include <luabind/luabind.hpp>

#include "board/board.h"
#include "lua_api/game_bindings.h"
#include "units/pawn.h"

namespace {

int GetDistance(Board& board, Point from, Point to, int profile) {
  return board.GetDistance(from, to, profile);
}
bool IsValidPoint(const Board& board, Point p) { return board.IsValid(p); }
PointList GetZone(const Board& board, const std::string& name) {
  PointList list;
  for (const Point& p : board.GetZonePoints(name)) list.push_back(p);
  return list;
}

}  // namespace

void BindBoard(lua_State* L) {
  using namespace luabind;
  void (Board::*addEffect)(const SkillEffect&) = &Board::AddEffect;
  void (Board::*addDamage)(const SpaceDamage&) = &Board::AddEffect;
  void (Board::*spawnAt)(Pawn*, Point) = &Board::SpawnPawn;
  void (Board::*spawnAnywhere)(Pawn*) = &Board::SpawnPawn;
  void (Board::*spawnInZone)(Pawn*, const std::string&) = &Board::SpawnPawn;
  int (Board::*spawnTypeAt)(const std::string&, Point) = &Board::SpawnPawn;
  int (Board::*spawnType)(const std::string&) = &Board::SpawnPawn;
  int (Board::*spawnTypeInZone)(const std::string&, const std::string&) = &Board::SpawnPawn;
  module(L)[class_<Board>("Board")
                .def("AddEffect", addEffect)
                .def("AddEffect", addDamage)
                .def("AddDelay", &Board::AddDelay)
                .def("IsBusy", &Board::IsBusy)
                .def("AddTeleport", &Board::AddTeleport)
                .def("GetTurn", &Board::GetTurn)
                .def("SetTurn", &Board::SetTurn)
                .def("AddTag", &Board::AddTag)
                .def("RemoveTag", &Board::RemoveTag)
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
                .def("GetDistanceToBuilding", &Board::GetDistanceToBuilding)
                .def("SpawnPawn", spawnAt)
                .def("SpawnPawn", spawnAnywhere)
                .def("SpawnPawn", spawnInZone)
                .def("SpawnPawn", spawnTypeAt)
                .def("SpawnPawn", spawnType)
                .def("SpawnPawn", spawnTypeInZone)
                .def("SpawnQueued", &Board::SpawnQueued)
                .def("ClearBlockSpawns", &Board::ClearBlockSpawns)
                .def("GetZone", &GetZone)
                .def("IsSpawning", &Board::IsSpawning)
                .def("StartMechTravel", &Board::StartMechTravel)
                .def("StartPopEvent", &Board::StartPopEvent)
                .def("Crack", &Board::Crack)];
}
