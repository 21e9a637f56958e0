// The board's questions for the scripts and the mission: items, buildings and their people, the
// mechs' state, queued shots, and a tile's tooltip.
#include <vector>

#include "board/board.h"
#include "board/board_constants.h"
#include "core/random.h"
#include "units/pawn.h"

namespace {

// One entry of the list chosen by random_int; null for an empty list.
Pawn* PickRandom(const std::vector<Pawn*>& list) {
  // Tested before the draw, so random_int is not asked to choose among 0 entries.
  if (list.empty()) return nullptr;
  return list[random_int(static_cast<int>(list.size()))];
}

}  // namespace

std::string Board::GetItem(Point p) const {
  const BoardSpace& tile = GetSpace(p);
  return tile.IsItem() ? tile.state.item : std::string();
}

// Collects the ordinary building tiles whose power state matches and draws one of them. Unique
// buildings are left out whatever their state, and Point(-1, -1) means that nothing matched, so
// test the result before using it as a tile.
Point Board::GetRandomBuilding(bool powered) {
  std::vector<Point> found;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      const BoardSpace& tile = GetSpace(Point(x, y));
      if (!tile.IsUniqueBuilding() && tile.GetTerrain() == TERRAIN_BUILDING &&
          tile.IsPowered() == powered)
        found.push_back(Point(x, y));
    }
  if (found.empty()) return Point(-1, -1);
  return found[random_int(static_cast<int>(found.size()))];
}

// The kinds overlap and do not add up. With three populated houses, one empty house and one
// undamaged unique building, kind 2 gives 5, kind 1 gives 3 and kind 0 gives 1. A damaged unique
// building is unpowered and so joins kind 0. Other kinds give 0.
int Board::GetBuildingCount(int kind) const {
  int count = 0;
  for (const Point& p : buildings) {
    const BoardSpace& tile = GetSpace(p);
    // An entry of the list whose tile has another terrain now counts for no kind.
    if (tile.GetTerrain() != TERRAIN_BUILDING) continue;
    switch (kind) {
      case 2:
        ++count;
        break;
      case 1:
        if (tile.IsPowered() && !tile.IsUniqueBuilding()) ++count;
        break;
      case 0:
        if (!tile.IsPowered()) ++count;
        break;
      default:
        break;
    }
  }
  return count;
}

int Board::GetTotalPopulation() const {
  int total = 0;
  // Adds up the shown numbers; people still pending on a tile are missing until CommitPopulation
  // moves them over.
  for (const Point& p : buildings) total += GetSpace(p).GetPopulation();
  return total;
}

int Board::GetTotalBuildingHealth() const {
  int total = 0;
  for (const Point& p : buildings) total += GetSpace(p).health.GetValue();
  return total;
}

int Board::GetInfectedCount() const {
  const std::vector<Pawn*> mechs = GetTeamPawns(TEAM_MECH);
  // An empty mech list answers 3, not 0.
  if (mechs.empty()) return 3;
  int count = 0;
  for (const Pawn* pawn : mechs)
    if (pawn->IsInfected()) ++count;
  return count;
}

// Boosts a copy of the step, so the caller's damage stays as it was. The unit asked is the one at
// the step's target, while `pawn` only supplies the boost and may be null.
bool Board::IsDeadly(const SpaceDamage& damage, const Pawn* pawn) const {
  SpaceDamage step = damage;
  if (pawn && pawn->IsBoosted()) step.Boost();
  if (!IsPawnSpace(step.loc)) return false;
  return GetPawn(step.loc)->IsDeadly(step);
}

int Board::GetAnotherPlayerPawn(int id1, int id2) const {
  std::vector<Pawn*> found;
  for (Pawn* pawn : pawns)
    if (pawn->IsMech() && !pawn->IsDead() && pawn->GetId() != id1 && pawn->GetId() != id2)
      found.push_back(pawn);
  const Pawn* chosen = PickRandom(found);
  return chosen ? chosen->GetId() : -1;
}

// Sums the health the mechs have lost, dead ones included: mechs at 1 of 3 and 2 of 2 give 2 + 0 =
// 2.
int Board::GetMechDamage() {
  int damage = 0;
  for (Pawn* pawn : pawns)
    if (pawn->IsMech()) damage += pawn->GetMaxHealth() - pawn->GetHealth();
  return damage;
}

Pawn* Board::GetRandomVoicePawn() const {
  std::vector<Pawn*> found;
  for (Pawn* pawn : pawns)
    if (!pawn->IsDead() && pawn->IsMech() && pawn->IsPlayerMech()) found.push_back(pawn);
  return PickRandom(found);
}

Pawn* Board::GetQueuedShotPawn() const {
  for (Pawn* pawn : pawns)
    if (pawn->HasQueuedShot()) return pawn;
  return nullptr;
}

Pawn* Board::GetFirstReadyPawn() const {
  for (Pawn* pawn : pawns)
    if (pawn->IsActive()) return pawn;
  return nullptr;
}

// One mech off the grid is enough for false; with no mechs at all the answer is true.
bool Board::AreMechsPlaced() const {
  for (const Pawn* pawn : pawns)
    if (pawn->IsMech() && !IsValid(pawn->GetSpace())) return false;
  return true;
}

std::vector<std::pair<std::string, std::string>> Board::GetTileTooltip(Point p) {
  if (!IsValid(p)) return {};
  return GetSpace(p).GetTooltip();
}
