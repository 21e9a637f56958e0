// The board's answers to the path searches and to pushes: which tiles a path profile may
// enter or end on, what entering costs, and which tiles stop a pushed unit.
#include <algorithm>
#include <climits>

#include "board/board.h"
#include "board/board_constants.h"
#include "units/pawn.h"

namespace {

// While the tentacle grab shows one of its first frames, the grabbed tile is no water.
constexpr int kTentacleHoldFrames = 15;
// GetDistanceToPawn searches this far.
constexpr int kPawnDistanceLimit = 6;
// What a shot pays to enter a building.
constexpr int kProjectileBuildingCost = 1000;

}  // namespace

// The low four bits of the profile are the path type and the bits above them the team: 19 is 1 *
// 16 + 3, so type 3 for team 1. This answers whether a tile may be passed through;
// Board::GetReachable removes the tiles where a unit may not stop.
bool BoardSpace::CanEnter(int profile) const {
  const int t = profile & 15;
  const int terrain = state.terrain;
  switch (t) {
    case PATH_FLYER:
    case PATH_TELEPORT:
    case PATH_JUMPER:
    case PATH_BURROWER:
      return true;
    case PATH_PROJECTILE:
      return terrain != TERRAIN_BUILDING && terrain != TERRAIN_MOUNTAIN && !IsPawnSpace(true);
    case PATH_ROADRUNNER:
      return terrain != TERRAIN_BUILDING && terrain != TERRAIN_MOUNTAIN && terrain != TERRAIN_HOLE;
    default:
      break;
  }
  const Pawn* occupant = GetPawn();
  // Units of the profile's own team can be walked through, all others block.
  if (occupant && GetPawnTeam() != profile >> 4) return false;
  if ((occupant && occupant->IsNonGridStructure()) || terrain == TERRAIN_BUILDING) return false;
  // Returns before the water test, so for these frames any ground profile may enter the grabbed
  // tile unless it is a mountain or a hole.
  if (tentacleGrab.IsValid() && tentacleGrab.tracker.active && !tentacleGrab.IsDone() &&
      tentacleGrab.GetFrame() < kTentacleHoldFrames)
    return terrain != TERRAIN_MOUNTAIN && terrain != TERRAIN_HOLE;
  if (terrain == TERRAIN_WATER && t != PATH_MASSIVE) return false;
  return terrain != TERRAIN_MOUNTAIN && terrain != TERRAIN_HOLE;
}

// Only the first pawn on the tile is considered, and previewFlag takes it out of the way. The
// direction matters just for walls; buildings and mountains stop a push from every side.
bool BoardSpace::BlocksPush(int dir) const {
  if (state.terrain == TERRAIN_BUILDING || state.terrain == TERRAIN_MOUNTAIN) return true;
  if (!pawns.empty() && pawns.front()->CountsAsStanding() && !previewFlag) return true;
  return HasWall(dir);
}

bool Board::CanEnter(Point p, int profile) const {
  return IsValid(p) && GetSpace(p).CanEnter(profile);
}

int Board::EnterCost(Point p, int profile) const {
  if (profile != PATH_PROJECTILE) return 1;
  return GetSpace(p).GetTerrain() == TERRAIN_BUILDING ? kProjectileBuildingCost : 1;
}

int Board::LeaveCost(Point, int) const { return 0; }

// Drops tiles the search could cross but a unit may not end on: blocked ones, and water for
// jumpers. Projectile searches are returned unfiltered.
PointList Board::GetReachable(Point p, int range, int profile) {
  PointList out;
  for (const Point& q : GridSearchable::GetReachable(p, range, profile)) {
    if (profile != PATH_PROJECTILE &&
        (((profile & 15) == PATH_JUMPER && GetSpace(q).GetTerrain() == TERRAIN_WATER) ||
         IsBlocked(q, profile)))
      continue;
    out.push_back(q);
  }
  return out;
}

PointList Board::GetPath(Point from, Point to, int profile) const {
  PointList out;
  out.items = GridSearchable::GetPath(from, to, profile);
  return out;
}

PointList Board::GetSimplePath(Point from, Point to) const {
  PointList out;
  out.items = GridSearchable::GetSimplePath(from, to, PATH_PROJECTILE);
  return out;
}

PointList Board::GetSimpleReachable(Point p, int range, bool sideBranches) const {
  PointList out;
  out.items = GridSearchable::GetSimpleReachable(p, range, sideBranches, PATH_PROJECTILE);
  return out;
}

// The search from p runs first and the distances are read afterwards. Without a matching pawn the
// result is INT_MAX, so test for it before adding to it.
int Board::GetDistanceToPawn(Point p, int team) {
  Dijkstra(p, team, kPawnDistanceLimit);
  int best = INT_MAX;
  for (const Pawn* pawn : pawns)
    if (pawn->MatchesTeam(team)) best = std::min(best, GetDistance(p, pawn->GetSpace(), team));
  return best;
}

// Straight tile distance that ignores obstacles: from (1,1) to a building at (3,4) it is 2 + 3 =
// 5. With no buildings the result is INT_MAX.
int Board::GetDistanceToBuilding(Point p) const {
  int best = INT_MAX;
  for (const Point& b : buildings) best = std::min(best, p.Manhattan(b));
  return best;
}

// A point off the board gives false, the same answer as a free tile, so a caller that cares about
// the edge has to test for it separately.
bool Board::BlocksPushFrom(Point p, int dir) const {
  return IsValid(p) && GetSpace(p).BlocksPush(dir);
}

void Board::ApplyTileEffects(Point p) {
  if (IsValid(p)) GetSpace(p).ApplyTerrainToPawns();
}

void Board::MarkSpaceColor(Point p, GL_Color c) { GetSpace(p).SetTileColor(c); }
