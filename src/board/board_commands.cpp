// The board's commands for the scripts, the mission and the map editor: tile changes that also
// keep the board's lists right, buildings and their people, pods, zones, and the units the
// mission hands over or takes back.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/tip_link.h"
#include "core/random.h"
#include "script/lua_call.h"
#include "sound/sound.h"
#include "units/pawn.h"

namespace {

// Building levels run from 1 to this number; the arrays below hold level n at index n - 1.
constexpr int kLevels = 4;
constexpr int kTeamHostile = 7;

// Takes the entry at a random index out of the list.
template <typename T>
T TakeRandom(std::vector<T>& list) {
  // The list must not be empty, so callers test that first. Erasing the entry means repeated calls
  // give each one once, in random order.
  const int i = random_int(static_cast<int>(list.size()));
  T value = list[i];
  list.erase(list.begin() + i);
  return value;
}

}  // namespace

// Only points on the board are remembered in markedTiles, which ClearTileMarks later walks to
// reset description and image together. A tile marked twice is listed twice and simply reset
// twice.
void Board::MarkSpaceDesc(Point p, const std::string& desc, bool kill) {
  GetSpace(p).MarkSpaceDesc(desc, kill);
  if (IsValid(p)) markedTiles.push_back(p);
}

void Board::MarkSpaceImage(Point p, const std::string& image, GL_Color c) {
  EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Environment", p, false);
  GetSpace(p).MarkSpaceImage(image, c);
  if (IsValid(p)) markedTiles.push_back(p);
}

void Board::ClearTileMarks() {
  for (const Point& p : markedTiles) {
    GetSpace(p).MarkSpaceDesc("", false);
    GetSpace(p).MarkSpaceImage("", COLOR_NONE);
  }
  markedTiles.clear();
}

void Board::Bounce(Point p, int amount) {
  const int mode = (amount == 0 || amount == 100) ? 3 : 0;
  GetSpace(p).Bounce(amount, mode, 0.5f, 0.0f);
}

// Changing terrain through the board rebuilds the building list afterwards, which
// AddUniqueBuilding, ApplyBuildingHealth and DistributePopulation read.
void Board::SetTerrain(Point p, int terrain) {
  GetSpace(p).SetTerrain(terrain);
  RebuildBuildingList();
}

void Board::SetUniqueBuildingAt(Point p, const std::string& id) {
  if (GetSpace(p).IsTerrain(TERRAIN_BUILDING)) SetTerrain(p, TERRAIN_BUILDING);
  GetSpace(p).SetUniqueBuilding(id);
}

void Board::SetPopulated(bool on, Point p) {
  // A point off the board means that a random building is chosen instead.
  if (!IsValid(p)) p = GetRandomBuilding(true);
  GetSpace(p).SetPopulated(on);
}

Point Board::AddUniqueBuilding(const std::string& id) {
  // Draws from a copy, so the board's own list stays whole. Every pass removes one entry, so the
  // loop ends even when all buildings are already unique; the result is then (-1, -1).
  std::vector<Point> left = buildings.items;
  while (!left.empty()) {
    const Point p = TakeRandom(left);
    BoardSpace& tile = GetSpace(p);
    if (tile.IsUniqueBuilding()) continue;
    tile.SetUniqueBuilding(id);
    return p;
  }
  return Point(-1, -1);
}

void Board::RandomizeTerrain(int terrain, int chance) {
  if (chance == 0) return;
  // Ice replaces water; any other terrain replaces road. Tiles of other kinds are left alone, as
  // are those with a custom value.
  const int from = terrain == TERRAIN_ICE ? TERRAIN_WATER : TERRAIN_ROAD;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      BoardSpace& tile = GetSpace(x, y);
      if (tile.GetTerrain() != from) continue;
      if (random_int(100) < chance && tile.custom.empty()) tile.SetTerrain(terrain);
    }
}

void Board::ApplyBuildingHealth(const IntList& percentages) {
  // A longer list than the four levels is read up to the fourth entry; a shorter one counts
  // no buildings for the missing levels.
  const int total = static_cast<int>(buildings.size());
  int count[kLevels] = {};
  // Rounding up can promise more buildings than exist. With 10 buildings and 25, 50, 25 percent
  // the counts are 3, 5 and 3, so the last level gets only the 2 that remain.
  for (int k = 0; k < kLevels && k < static_cast<int>(percentages.size()); ++k)
    count[k] = static_cast<int>(
        std::ceil(static_cast<float>(percentages[k]) / 100.0f * static_cast<float>(total)));
  // Buildings take levels in list order: the first count[0] get level 1, the next count[1] level
  // 2, and so on. Levels with no count left are skipped, and once all are used up the remaining
  // buildings keep what they have.
  int level = 0;
  for (const Point& p : buildings) {
    while (level < kLevels && count[level] == 0) ++level;
    if (level == kLevels) break;
    GetSpace(p).SetBuilding(level + 1);
    --count[level];
  }
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      BoardSpace& tile = GetSpace(x, y);
      if (tile.GetTerrain() != TERRAIN_RUBBLE) continue;
      const int r = random_int(100);
      // Picks a level by running total. With 25, 50, 25 a roll of 60 passes 25 but is below 75,
      // giving level 2. If the percentages add up to less than the roll, level 1 stands.
      int sum = 0;
      int rubbleLevel = 1;
      for (size_t k = 0; k < percentages.size(); ++k) {
        sum += percentages[k];
        if (r < sum) {
          rubbleLevel = static_cast<int>(k) + 1;
          break;
        }
      }
      tile.SetHealth(ValueBar(0, rubbleLevel));
    }
}

void Board::DistributePopulation() {
  int units = 0;
  // Each health point of a powered building counts as one unit to house people in. With no such
  // unit the method stops here, which also keeps the divisions below from dividing by zero.
  for (const Point& p : buildings)
    if (GetSpace(p).IsPowered()) units += GetSpace(p).health.GetValue();
  if (units <= 0) return;
  int people = 1000;
  switch (GetDifficulty()) {
    case 0:
      people = 500;
      break;
    case 2:
      people = 1500;
      break;
    case 3:
      people = 2000;
      break;
    default:
      break;
  }
  std::vector<int> shares(units, people / units);
  // The first share takes the remainder so that no one is lost: 1000 people over 7 units gives six
  // shares of 142 and one of 148.
  shares[0] += people % units;
  std::vector<int> portions;
  while (!shares.empty()) {
    if (shares.size() == 1) {
      portions.push_back(shares.back());
      break;
    }
    // Shares are varied in pairs, one gaining what the other loses, so the total stays exact. With
    // an odd number of shares the last one goes through unchanged.
    const int r = random_int(10, 25);
    portions.push_back(TakeRandom(shares) + r);
    portions.push_back(TakeRandom(shares) - r);
  }
  for (const Point& p : buildings) {
    BoardSpace& tile = GetSpace(p);
    if (!tile.IsPowered()) continue;
    int sum = 0;
    // One portion is drawn per health point. There are as many portions as units counted above, so
    // the powered buildings together use them all up.
    for (int i = 0; i < tile.health.GetValue() && !portions.empty(); ++i)
      sum += TakeRandom(portions);
    tile.SetPendingPopulation(sum);
  }
}

void Board::ClearSpace(Point p) {
  RemovePawn(p);
  GetSpace(p).ClearSpace();
  for (int d = 0; d < 4; ++d) SetWall(false, p, d);
  const auto it = std::find(emergePoints.begin(), emergePoints.end(), p);
  if (it == emergePoints.end()) return;
  // emergeQueue runs parallel to emergePoints, so the same index must leave both. It is worked out
  // before the erase, which invalidates the iterator; the queue may be shorter, hence the size
  // test.
  const auto index = it - emergePoints.begin();
  emergePoints.erase(it);
  if (index < static_cast<long>(emergeQueue.size())) emergeQueue.erase(emergeQueue.begin() + index);
  GetSpace(p).SetEmerging(false, false);
}

void Board::AddPod(Point p) {
  // A mismatch is only reported: the pod still goes to p, and podPoint follows it.
  if (p != podPoint)
    printf("Trying to add pod to a different place than the preselected location\n");
  BoardSpace& tile = GetSpace(p);
  tile.ClearSpace();
  podPoint = p;
  tile.DestroyPod(PodState::kOnBoard,
                  IsValid(secretPoint) ? SecretState::kUsed : SecretState::kNone);
  EngineLink<TipLink>::Get().CloseTipsAt(p);
  EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Pod", p, false);
  GameEventLog::AddEvent(GameEvent::SaveRun, INT_MAX);
}

void Board::LockBomb() {
  PlaySound("/props/final_bomb_beep_end", "", -1);
  // UpdateBomb repeats the beep only while this timer is active, so stopping it ends the beeping.
  bombBeepTimer.Stop(false);
}

void Board::MarkQueuedShots() {
  for (Pawn* pawn : pawns)
    if (pawn->HasQueuedShot()) pawn->MarkQueuedShot(false);
}

void Board::AddMoveRecordFor(Pawn* pawn, Point to) {
  if (!pawn) return;
  // The pawn's present tile is stored as the start, so this has to be called before the pawn
  // moves.
  moveRecords.push_back({pawn, pawn->GetSpace(), to});
}

void Board::RemoveHostileUnits() {
  // Loops over a copy because RemovePawn may change pawns. The pending effects and their delays
  // are then dropped together, whichever unit they came from.
  for (Pawn* pawn : std::vector<Pawn*>(pawns))
    if (pawn->MatchesTeam(kTeamHostile)) RemovePawn(pawn);
  effectQueue.clear();
  effectDelays.clear();
}

void Board::DetachPawns() {
  // The pawns are released, not deleted; AdoptPawns can hand them to another board.
  for (Pawn* pawn : pawns) pawn->SetBoard(nullptr);
  pawns.clear();
}

void Board::AdoptPawns(const std::vector<Pawn*>& list) {
  for (Pawn* pawn : list) {
    if (!pawn) continue;
    // An adopted pawn starts off the board, which is the state PlaceMechs looks for when it picks
    // the mechs to place.
    pawn->SetSpace(Point(-1, -1));
    pawn->SetBoard(this);
    pawns.push_back(pawn);
  }
}

void Board::PlacePawn(Pawn* pawn, Point p) {
  if (pawn == nullptr || !IsValid(p)) return;
  pawn->SetSpace(p);
}

void Board::PlaceMechs(PointList candidates) {
  for (Pawn* pawn : std::vector<Pawn*>(pawns)) {
    if (!pawn->IsMech() || IsValid(pawn->GetSpace())) continue;
    // The search starts off the board and relies on that point counting as blocked. Every
    // candidate drawn is used up, even a blocked one, so later mechs don't try it again; when none
    // fits, ChooseSpawnSite decides.
    Point p(-1, -1);
    while (!candidates.empty() && IsBlocked(p, PATH_GROUND)) p = TakeRandom(candidates.items);
    if (IsBlocked(p, PATH_GROUND)) p = ChooseSpawnSite(pawn);
    pawn->SetSpace(p);
    pawn->SetSelected(false);
  }
}

void Board::MakeCurrent() {
  // The scripts get this board first, so that any script run by the steps below already works on
  // it.
  CallLuaFunction<void>(gActiveLua, "SetBoard", this);
  StartEmerging(DAMAGE_ZERO);
  for (Pawn* pawn : std::vector<Pawn*>(pawns)) pawn->Reset();
}

void Board::SetSpaceSelected(Point p, bool selected) {
  GetSpace(p).SetSelected(selected);
  GetSpace(Point(p.x, p.y + 1)).SetSelectionEdge(true, 0);
  GetSpace(Point(p.x + 1, p.y)).SetSelectionEdge(true, 3);
}

void Board::RemoveZone(const std::string& name) {
  // A zone lives in two places, its name in zoneNames and its points in zones, and both must go.
  zoneNames.erase(std::remove(zoneNames.begin(), zoneNames.end(), name), zoneNames.end());
  zones.erase(name);
}

void Board::MarkZone(const std::string& name, GL_Color c) {
  for (const Point& p : GetZonePoints(name)) MarkSpaceColor(p, c);
}

void Board::RemoveZonePoint(const std::string& name, Point p) {
  const auto it = zones.find(name);
  if (it == zones.end()) return;
  std::vector<Point>& points = it->second;
  // Removes every copy of the point. The zone and its name stay, even with no points left.
  points.erase(std::remove(points.begin(), points.end(), p), points.end());
}

void Board::ClearZones() {
  zoneNames.clear();
  zones.clear();
}

void Board::RenameZone(const std::string& from, const std::string& to) {
  if (std::find(zoneNames.begin(), zoneNames.end(), from) == zoneNames.end()) return;
  std::vector<Point> points;
  if (const auto it = zones.find(from); it != zones.end()) {
    // The points are copied out and the old entry erased before the new one is written, so
    // renaming a zone to its own name keeps its points. Points already stored under the new name
    // are replaced.
    points = it->second;
    zones.erase(it);
  }
  zones[to] = points;
  // The new name takes the old one's position in the list, so the order of the zones is unchanged.
  std::replace(zoneNames.begin(), zoneNames.end(), from, to);
}
