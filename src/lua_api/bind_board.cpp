// The board as the scripts see it: class "Board", handed to the scripts, never made or owned by
// them. The methods are registered in the scripts' documented order; the virtual ones reach a
// derived board's override. A unit argument given as nil is a script error unless nil means
// something there (RemovePawn, IsDeadly).
#include <luabind/class.hpp>
#include <luabind/luabind.hpp>
#include <stdexcept>
#include <string>

#include "board/board.h"
#include "lua_api/game_bindings.h"
#include "units/pawn.h"

namespace {

// The unit a script passed; nil raises a Lua error naming the method.
Pawn* Unit(Pawn* pawn, const char* method) {
  if (!pawn) throw std::invalid_argument(std::string("Board:") + method + ": the unit is nil");
  return pawn;
}

int GetDistance(Board& board, Point from, Point to, int profile) {
  return board.GetDistance(from, to, profile);
}
bool IsValidPoint(const Board& board, Point p) { return board.IsValid(p); }
int GetTerrainAt(const Board& board, Point p) { return board.GetTerrain(p.x, p.y); }
bool IsPawnTeamAt(const Board& board, int x, int y, int team) {
  return board.IsPawnTeam(Point(x, y), team);
}
bool IsDeadly(const Board& board, const SpaceDamage& damage, Pawn* pawn) {
  return board.IsDeadly(damage, pawn);
}
PointList GetZone(const Board& board, const std::string& name) {
  PointList list;
  for (const Point& p : board.GetZonePoints(name)) list.push_back(p);
  return list;
}
IntList GetPawns(const Board& board, int team) {
  IntList list;
  for (int id : board.GetPawns(team)) list.push_back(id);
  return list;
}

Point AddPawnAt(Board& board, Pawn* pawn, Point p) {
  return board.AddPawn(Unit(pawn, "AddPawn"), p);
}
Point AddPawnAnywhere(Board& board, Pawn* pawn) { return board.AddPawn(Unit(pawn, "AddPawn")); }
Point AddPawnInZone(Board& board, Pawn* pawn, const std::string& zone) {
  return board.AddPawn(Unit(pawn, "AddPawn"), zone);
}
Point AddTypeAnywhere(Board& board, const std::string& type) {
  return board.AddPawn(type, Point(-1, -1));
}
Point AddTypeAt(Board& board, const std::string& type, Point p) { return board.AddPawn(type, p); }
Point AddTypeInZone(Board& board, const std::string& type, const std::string& zone) {
  return board.AddPawn(type, zone);
}
void SpawnAt(Board& board, Pawn* pawn, Point p) { board.SpawnPawn(Unit(pawn, "SpawnPawn"), p); }
void SpawnInZone(Board& board, Pawn* pawn, const std::string& zone) {
  board.SpawnPawn(Unit(pawn, "SpawnPawn"), zone);
}
void SpawnAnywhere(Board& board, Pawn* pawn) { board.SpawnPawn(Unit(pawn, "SpawnPawn")); }

void MarkSpaceDamage(Board& board, const SpaceDamage& damage) { board.MarkSpaceDamage(damage); }
void StartShake(Board& board, float seconds) { board.StartShake(seconds); }
// Non-zero slides the board in, 0 slides it away.
void Slide(Board& board, int in) { board.Slide(in != 0); }

}  // namespace

void BindBoard(lua_State* L) {
  using namespace luabind;
  bool (Board::*isValidXY)(int, int) const = &Board::IsValid;
  bool (Board::*isPawnSpace)(Point) const = &Board::IsPawnSpace;
  bool (Board::*isPawnSpaceLiving)(Point, bool) const = &Board::IsPawnSpace;
  int (Board::*getTerrainXY)(int, int) const = &Board::GetTerrain;
  bool (Board::*isBuilding)(Point) const = &Board::IsBuilding;
  bool (Board::*isBuildingXY)(int, int) const = &Board::IsBuilding;
  int (Board::*pawnTeam)(Point) const = &Board::GetPawnTeam;
  int (Board::*pawnTeamXY)(int, int) const = &Board::GetPawnTeam;
  Pawn* (Board::*pawnAt)(Point) const = &Board::GetPawn;
  Pawn* (Board::*pawnAtLiving)(Point, bool) const = &Board::GetPawn;
  Pawn* (Board::*pawnById)(int) const = &Board::GetPawn;
  int (Board::*spawnTypeAt)(const std::string&, Point) = &Board::SpawnPawn;
  int (Board::*spawnTypeInZone)(const std::string&, const std::string&) = &Board::SpawnPawn;
  int (Board::*spawnType)(const std::string&) = &Board::SpawnPawn;
  void (Board::*markDesc)(Point, const std::string&) = &Board::MarkSpaceDesc;
  void (Board::*markDescKill)(Point, const std::string&, bool) = &Board::MarkSpaceDesc;
  int (Board::*countType)(const std::string&) const = &Board::GetPawnCount;
  int (Board::*countTeam)(int) const = &Board::GetPawnCount;
  void (Board::*removeAt)(Point) = &Board::RemovePawn;
  void (Board::*removeUnit)(Pawn*) = &Board::RemovePawn;
  void (Board::*addEffect)(const SkillEffect&) = &Board::AddEffect;
  void (Board::*addDamage)(const SpaceDamage&) = &Board::AddEffect;
  void (Board::*damageStep)(const SpaceDamage&) = &Board::DamageSpace;
  void (Board::*damageAmount)(Point, int) = &Board::DamageSpace;
  module(L)[class_<Board>("Board")
                .def("IsBlocked", &Board::IsBlocked)
                .def("GetDeployLocScore", &Board::GetDeployLocScore)
                .def("GetInfectedCount", &Board::GetInfectedCount)
                .def("IsBusy", &Board::IsBusy)
                .def("IsCracked", &Board::IsCracked)
                .def("IsCrackable", &Board::IsCrackable)
                .def("SetCracked", &Board::SetCracked)
                .def("GetItem", &Board::GetItem)
                .def("IsDeadly", &IsDeadly)
                .def("GetBusyState", &Board::GetBusyState)
                .def("GetSize", &Board::GetSize)
                .def("IsValid", &IsValidPoint)
                .def("IsValid", isValidXY)
                .def("IsPawnSpace", isPawnSpace)
                .def("IsPawnSpace", isPawnSpaceLiving)
                .def("IsPod", &Board::IsPod)
                .def("IsItem", &Board::IsItem)
                .def("IsEnvironmentDanger", &Board::IsEnvironmentDanger)
                .def("IsDangerousItem", &Board::IsDangerousItem)
                .def("IsDangerous", &Board::IsDangerous)
                .def("SetDangerous", &Board::SetDangerous)
                .def("SetItem", &Board::SetItem)
                .def("GetSimpleReachable", &Board::GetSimpleReachable)
                .def("GetSimplePath", &Board::GetSimplePath)
                .def("GetReachable", &Board::GetReachable)
                .def("GetDistance", &GetDistance)
                .def("Bounce", &Board::Bounce)
                .def("RemoveShield", &Board::RemoveShield)
                .def("GetPath", &Board::GetPath)
                .def("StartMechTravel", &Board::StartMechTravel)
                .def("AddTeleport", &Board::AddTeleport)
                .def("Ping", &Board::Ping)
                .def("AddBurst", &Board::AddBurst)
                .def("SetLava", &Board::SetLava)
                .def("IsTerrain", &Board::IsTerrain)
                .def("GetTerrain", &GetTerrainAt)
                .def("GetTerrain", getTerrainXY)
                .def("IsPowered", &Board::IsPowered)
                .def("IsBuilding", isBuilding)
                .def("IsBuilding", isBuildingXY)
                .def("GetPawnTeam", pawnTeam)
                .def("GetPawnTeam", pawnTeamXY)
                .def("IsPawnTeam", &Board::IsPawnTeam)
                .def("IsPawnTeam", &IsPawnTeamAt)
                .def("GetPawn", pawnAt)
                .def("GetPawn", pawnAtLiving)
                .def("GetPawn", pawnById)
                .def("AddPawn", &AddPawnAt)
                .def("AddPawn", &AddPawnAnywhere)
                .def("AddPawn", &AddPawnInZone)
                .def("AddPawn", &AddTypeAnywhere)
                .def("AddPawn", &AddTypeAt)
                .def("AddPawn", &AddTypeInZone)
                .def("SpawnPawn", &SpawnAt)
                .def("SpawnPawn", &SpawnInZone)
                .def("SpawnPawn", &SpawnAnywhere)
                .def("SpawnPawn", spawnTypeAt)
                .def("SpawnPawn", spawnTypeInZone)
                .def("SpawnPawn", spawnType)
                .def("SpawnQueued", &Board::SpawnQueued)
                .def("IsPawnAlive", &Board::IsPawnAlive)
                .def("GetPawnSpace", &Board::GetPawnSpace)
                .def("MarkFlashing", &Board::MarkFlashing)
                .def("MarkSpaceDamage", &MarkSpaceDamage)
                .def("MarkSpaceImage", &Board::MarkSpaceImage)
                .def("MarkSpaceColor", &Board::MarkSpaceColor)
                .def("MarkSpaceSimpleColor", &Board::MarkSpaceSimpleColor)
                .def("MarkSpaceDesc", markDesc)
                .def("MarkSpaceDesc", markDescKill)
                .def("GetPawnCount", countType)
                .def("GetPawnCount", countTeam)
                .def("SetPopulated", &Board::SetPopulated)
                .def("GetRandomBuilding", &Board::GetRandomBuilding)
                .def("GetBuildingCount", &Board::GetBuildingCount)
                .def("SetSmoke", &Board::SetSmoke)
                .def("SetTerrain", &Board::SetTerrain)
                .def("GetZone", &GetZone)
                .def("IsTargeted", &Board::IsTargeted)
                .def("GetTurn", &Board::GetTurn)
                .def("GetEnemyCount", &Board::GetEnemyCount)
                .def("AddUniqueBuilding", &Board::AddUniqueBuilding)
                .def("IsUniqueBuilding", &Board::IsUniqueBuilding)
                .def("IsDamaged", &Board::IsDamaged)
                .def("RemovePawn", removeAt)
                .def("RemovePawn", removeUnit)
                .def("RandomizeTerrain", &Board::RandomizeTerrain)
                .def("LockBomb", &Board::LockBomb)
                .def("GetAnotherPlayerPawn", &Board::GetAnotherPlayerPawn)
                .def("GetMechDamage", &Board::GetMechDamage)
                .def("AddEffect", addEffect)
                .def("AddEffect", addDamage)
                .def("DamageSpace", damageStep)
                .def("DamageSpace", damageAmount)
                .def("SetCustomTile", &Board::SetCustomTile)
                .def("SetTerrainIcon", &Board::SetTerrainIcon)
                .def("GetCustomTile", &Board::GetCustomTile)
                .def("AddAnimation", &Board::AddAnimation)
                .def("AddAlert", &Board::AddAlert)
                .def("IsFire", &Board::IsFire)
                .def("IsSmoke", &Board::IsSmoke)
                .def("IsVines", &Board::IsVines)
                .def("IsSafe", &Board::IsSafe)
                .def("StartShake", &StartShake)
                .def("StartPopEvent", &Board::StartPopEvent)
                .def("GetDistanceToPawn", &Board::GetDistanceToPawn)
                .def("GetDistanceToBuilding", &Board::GetDistanceToBuilding)
                .def("BlockSpawn", &Board::BlockSpawn)
                .def("ClearBlockSpawns", &Board::ClearBlockSpawns)
                .def("ClearSpace", &Board::ClearSpace)
                .def("IsSpawning", &Board::IsSpawning)
                .def("IsFrozen", &Board::IsFrozen)
                .def("SetFrozen", &Board::SetFrozen)
                .def("SetAcid", &Board::SetAcid)
                .def("AddShield", &Board::AddShield)
                .def("GetBuildings", &Board::GetBuildings)
                .def("GetPawns", &GetPawns)
                .def("IsAcid", &Board::IsAcid)
                .def("IsEdge", &Board::IsEdge)
                .def("SetWall", &Board::SetWall)
                .def("IsWall", &Board::IsWall)
                .def("SetWeather", &Board::SetWeather)
                .def("StopWeather", &Board::StopWeather)
                .def("Fade", &Board::Fade)
                .def("Slide", &Slide)
                .def("Crack", &Board::Crack)
                .def("GetHealth", &Board::GetHealth)
                .def("SetHealth", &Board::SetHealth)
                // Kept from the effect-queue scripts and the board-state tools.
                .def("AddDelay", &Board::AddDelay)
                .def("SetTurn", &Board::SetTurn)
                .def("AddTag", &Board::AddTag)
                .def("RemoveTag", &Board::RemoveTag)];
}
