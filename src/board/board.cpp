/*
 * Keeps the grid of tiles and the board's list of units in step, and answers questions about both.
 * A unit is recorded twice, in the board's list and in the list of the tile it stands on, so
 * adding and removing must deal with both places. Look-ups by point go through GetSpace and
 * IsPawnSpace, which absorb points off the grid; look-ups by id walk the board's list. Units and
 * terrain decide what blocks a path, so operations here that damage tiles or remove units also
 * clear the path cache.
 */
#include "board/board.h"

#include <algorithm>
#include <cstdio>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "board/board_constants.h"
#include "core/constants.h"
#include "core/geometry.h"
#include "progress/achievements.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

constexpr int kSpawnBlockSide = 8;
constexpr int kTeleHistoryStart = 4;

Point Offset(Point p, Point d) { return Point(p.x + d.x, p.y + d.y); }

}  // namespace

Board::Board() {
  sentinelSpace.MakeSentinel();
  tele_history.assign(kTeleHistoryStart, -1);
  bombTimer.Stop(false);
  languageAtStart = GetLanguage();
  weather.SetTarget(this);
}

// The units are detached, not deleted, so every listed unit must still exist when the board goes.
Board::~Board() {
  ReleaseConsoleCommands();
  ClearBoard();
}

bool Board::IsValid(int x, int y) const {
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return false;
  // Until the grid is built (or after it was cleared) no point is on it.
  return x < static_cast<int>(grid.size()) && y < static_cast<int>(grid[x].size());
}

// Every point off the grid shares one sentinel tile, wiped on each such call. A reference kept
// from an earlier call therefore loses what was written through it.
BoardSpace& Board::GetSpace(int x, int y) {
  if (IsValid(x, y)) return grid[x][y];
  sentinelSpace.ForgetWrites();
  return sentinelSpace;
}

const BoardSpace& Board::GetSpace(Point p) const {
  if (IsValid(p)) return grid[p.x][p.y];
  sentinelSpace.ForgetWrites();
  return sentinelSpace;
}

void Board::SetSize(Point newSize) {
  if (newSize == size) return;
  size = newSize;
  ResetBoard();
}

// The units are detached while their tiles still exist. Linking comes last because ResizeGrid
// replaces the tiles that the links join.
void Board::ResetBoard() {
  ClearBoard();
  ResizeGrid(size);
  LinkSpaces();
}

// The size, the zones and the tags survive this; only what depends on the present tiles and units
// goes.
void Board::ClearBoard() {
  markedTiles.clear();
  for (Pawn* pawn : pawns) pawn->SetBoard(nullptr);
  pawns.clear();
  weaponAnimations.clear();
  grid.clear();
  spawnBlocks.clear();
  // All 64 keys from (0, 0) to (7, 7) get an entry of 0, whatever the board's size.
  for (int x = 0; x < kSpawnBlockSide; ++x)
    for (int y = 0; y < kSpawnBlockSide; ++y) spawnBlocks[Point(x, y)] = 0;
  dangerousPoints.clear();
  teleports.clear();
  tele_history.assign(kTeleHistoryStart, -1);
  // The two lists are parallel, entry by entry, and have to be emptied together.
  effectQueue.clear();
  effectDelays.clear();
}

// Scans column by column, so the list is ordered by x, then y. It is a snapshot: a terrain change
// shows in it only after another call.
void Board::RebuildBuildingList() {
  buildings.clear();
  for (int x = 0; x < static_cast<int>(grid.size()); ++x)
    for (int y = 0; y < static_cast<int>(grid[x].size()); ++y)
      if (grid[x][y].GetTerrain() == TERRAIN_BUILDING) buildings.push_back(Point(x, y));
}

void Board::ResetSpaces() {
  for (auto& column : grid)
    for (BoardSpace& tile : column) tile.Reset(TERRAIN_ROAD, this);
}

// Compares with the size alone and does not ask whether the point is on the grid.
bool Board::IsEdge(Point p) const {
  return p.x == 0 || p.y == 0 || p.x == size.x - 1 || p.y == size.y - 1;
}

int Board::GetTerrain(int x, int y) const { return GetSpace(Point(x, y)).GetTerrain(); }

void Board::SetHealth(Point p, int current, int max) {
  GetSpace(p).health = ValueBar(current, max);
}

// A wall is stored on both tiles it separates. Side 3 of p is side (3 + 2) % 4 = 1 of its
// neighbour. At the rim the neighbour is the sentinel, which forgets the write.
void Board::SetWall(bool on, Point p, int dir) {
  if (dir < 0 || dir > 3) return;
  GetSpace(p).SetWall(on, dir);
  GetSpace(Offset(p, DIR_VECTORS[dir])).SetWall(on, (dir + 2) % 4);
}

void Board::RemoveWallLine(Point p, int dir) {
  if (dir < 0 || dir > 3) return;
  GetSpace(p).DamageWall();
  if (GetSpace(p).HasWall(dir)) {
    // For dir 0 the steps go in directions 1 and 3, along the wall. Each walk ends at the first
    // tile without a wall on that side, at the latest off the grid, where the sentinel has none.
    for (int turn : {1, 3}) {
      const Point step = DIR_VECTORS[(dir + turn) % 4];
      for (Point q = Offset(p, step); GetSpace(q).HasWall(dir); q = Offset(q, step))
        SetWall(false, q, dir);
    }
  }
  SetWall(false, p, dir);
}

Pawn* Board::SelectSpace(Point p) {
  for (auto& column : grid)
    for (BoardSpace& tile : column) tile.SetSelected(false);
  BoardSpace& tile = GetSpace(p);
  tile.SetSelected(true);
  return tile.pawns.empty() ? nullptr : tile.pawns.front();
}

void Board::ResetSpaceFlags() {
  for (auto& column : grid)
    for (BoardSpace& tile : column) tile.markFlag = false;
}

void Board::SetSpaceFlag(Point p, int value) { GetSpace(p).markFlag = value != 0; }

Point Board::AddPawn(Pawn* pawn, Point p) { return AddPawn(pawn, p, true); }

Point Board::AddPawn(Pawn* pawn, Point p, bool chooseSite) {
  if (!pawn) return Point(-1, -1);
  // A unit already listed is only moved, so the list never gets a second entry for it here.
  if (std::find(pawns.begin(), pawns.end(), pawn) == pawns.end()) {
    p = PlaceNewPawn(pawn, p, chooseSite);
  } else {
    pawn->SetBoard(this);
    // Without any free site p becomes (-1, -1), and the unit stays listed all the same.
    if (chooseSite && !IsValid(p)) p = ChooseSpawnSite(pawn);
    pawn->SetSpace(p);
    pawn->SetActive(true);
  }
  SortPawns();
  return p;
}

Point Board::PlaceNewPawn(Pawn* pawn, Point p, bool chooseSite) {
  pawn->SetBoard(this);
  if (chooseSite && !IsValid(p)) p = ChooseSpawnSite(pawn);
  pawn->SetSpace(p);
  pawn->SetActive(true);
  pawns.push_back(pawn);
  return p;
}

void Board::SortPawns() {
  auto group = [](const Pawn* p) {
    if (p->GetTeam() != TEAM_PLAYER) return 1;
    if (p->GetFaction() == FACTION_BOTS || p->IsControllable() || p->GetType() == "Filler_Pawn")
      return 0;
    return 2;
  };
  // The sort is stable, so units of one group keep their order: enemy A, mech, enemy B becomes
  // mech, A, B.
  std::stable_sort(pawns.begin(), pawns.end(),
                   [&](const Pawn* a, const Pawn* b) { return group(a) < group(b); });
}

// The unit's own location tells which tiles to clear, its extra spaces being offsets from it. The
// unit is erased from the board's list, so a loop over that list must not call this directly.
void Board::RemovePawn(Pawn* pawn) {
  if (!pawn) return;
  const Point at = pawn->GetSpace();
  GetSpace(at).RemovePawn(pawn);
  for (const Point& offset : pawn->GetExtraSpaces()) GetSpace(Offset(at, offset)).RemovePawn(pawn);
  ClearPathCache();
  pawn->SetBoard(nullptr);
  auto it = std::find(pawns.begin(), pawns.end(), pawn);
  if (it != pawns.end()) pawns.erase(it);
}

void Board::RemovePawn(Point p) {
  while (IsPawnSpace(p)) {
    BoardSpace& tile = GetSpace(p);
    Pawn* pawn = GetPawn(p);
    // Each pass has to shorten the tile's list, or the loop would not end; the size tells whether
    // the call below did so.
    const std::size_t before = tile.pawns.size();
    RemovePawn(pawn);
    // A unit listed here whose own location says otherwise still leaves this tile.
    if (tile.pawns.size() == before) tile.RemovePawn(pawn);
  }
}

void Board::MovePawn(Pawn* pawn, Point from, Point to) {
  GetSpace(from).RemovePawn(pawn);
  GetSpace(to).AddPawn(pawn);
}

Pawn* Board::GetPawn(Point p) const {
  if (!IsPawnSpace(p)) return nullptr;
  return GetSpace(p).pawns.front();
}

// With `living` the tile picks the unit; without it the first one listed is returned, whatever its
// state.
Pawn* Board::GetPawn(Point p, bool living) const {
  if (!IsPawnSpace(p, living)) return nullptr;
  const BoardSpace& tile = GetSpace(p);
  return living ? tile.GetPawn() : tile.pawns.front();
}

Pawn* Board::GetPawn(int id) const {
  for (Pawn* pawn : pawns)
    if (pawn->GetId() == id) return pawn;
  return nullptr;
}

bool Board::IsPawnAlive(int id) const {
  const Pawn* pawn = GetPawn(id);
  return pawn && !pawn->IsDead();
}

Point Board::GetPawnSpace(int id) const {
  const Pawn* pawn = GetPawn(id);
  return pawn ? pawn->GetSpace() : Point(-1, -1);
}

int Board::GetPawnTeam(Point p) const { return GetSpace(p).GetPawnTeam(); }

// Dead units are left out unless they are corpses or mechs. The result keeps the order of the
// board's list.
std::vector<Pawn*> Board::GetTeamPawns(int team) const {
  std::vector<Pawn*> out;
  for (Pawn* pawn : pawns)
    if (pawn->MatchesTeam(team) && (!pawn->IsDead() || pawn->IsCorpse() || pawn->IsMech()))
      out.push_back(pawn);
  return out;
}

std::vector<int> Board::GetPawns(int team) const {
  std::vector<int> ids;
  for (const Pawn* pawn : GetTeamPawns(team)) ids.push_back(pawn->GetId());
  return ids;
}

int Board::GetPawnCount(int team) const {
  int alive = 0;
  int frozen = 0;
  for (const Pawn* pawn : pawns) {
    if (!pawn->MatchesTeam(team) || pawn->GetType() == "BonusDebris") continue;
    if (!pawn->IsDead()) ++alive;
    if (pawn->IsFrozen()) ++frozen;
  }
  // Units still waiting to emerge count for this one team value only.
  if (team == TEAM_ENEMY_MAJOR) {
    printf("Already Spawning = %d\n", static_cast<int>(emergeQueue.size()));
    alive += static_cast<int>(emergeQueue.size());
  }
  // Only a count without living units gives 0. Three alive with one frozen make 2.67, cut to 2; a
  // single frozen one makes 0.67, cut to 0 and raised to 1.
  if (alive == 0) return 0;
  // A frozen unit counts as two thirds of one.
  return std::max(1, static_cast<int>(static_cast<float>(alive) - frozen / 3.0f));
}

int Board::GetEnemyCount() const { return GetPawnCount(TEAM_ENEMY); }

int Board::GetPawnCount(const std::string& name) const {
  int count = 0;
  for (const Pawn* pawn : pawns) {
    const std::string& type = pawn->GetType();
    // Name "Beetle" matches type "Beetle2" but not "Beetle12". An empty type is skipped because
    // size() - 1 would wrap around.
    if (!type.empty() && type.compare(0, type.size() - 1, name) == 0) ++count;
  }
  return count;
}

bool Board::HasTempUnit() const {
  return std::any_of(pawns.begin(), pawns.end(),
                     [](const Pawn* p) { return p->typeHandle.GetBool("TempUnit"); });
}

int Board::GetTeleHistory(int pad) const {
  if (pad < 0 || pad >= static_cast<int>(tele_history.size())) return -1;
  return tele_history[pad];
}

// Four slots exist from the start. With six pads, writing pad 5 first grows the list to six, the
// new slots holding -1.
void Board::SetTeleHistory(int pad, int id) {
  if (pad < 0) return;
  if (pad < static_cast<int>(teleports.size()) && pad >= static_cast<int>(tele_history.size()))
    tele_history.resize(teleports.size(), -1);
  if (pad < static_cast<int>(tele_history.size())) tele_history[pad] = id;
}

bool Board::IsBlocked(Point p, int pathType) const {
  if (!IsValid(p)) return true;
  const BoardSpace& tile = GetSpace(p);
  if (tile.IsTerrainBlocked(pathType)) return true;
  if (!IsPawnSpace(p)) return false;
  // A phasing unit passes other units except those of the enemy team; for the remaining path types
  // any unit here blocks.
  if (pathType == PATH_PHASING) return GetPawn(p)->GetTeam() == TEAM_ENEMY;
  return true;
}

bool Board::IsWall(Point p, int dir, int pathType) const {
  // Only the low four bits name the kind of movement; higher bits do not affect walls.
  const int t = pathType & 15;
  const bool passes =
      t == PATH_FLYER || t == PATH_PROJECTILE || t == PATH_TELEPORT || t == PATH_JUMPER;
  return GetSpace(p).HasWall(dir) && !passes;
}

void Board::Shake(float seconds, float intensity) { StartScreenShake(seconds, intensity); }

int Board::GetImpactType(Point p) const { return GetSpace(p).GetImpactType(); }

void Board::DamageSpace(const SpaceDamage& step) {
  if (!step.sScript.empty()) gActiveLua.RunString(step.sScript);
  // Read after the script, so it describes the board the script leaves behind. Script and sound
  // run even for a point off the grid.
  const bool valid = IsValid(step.loc);
  if (!step.sSound.empty()) {
    PlaySound(step.sSound, "impact_index", valid ? GetImpactType(step.loc) : 0);
    if (step.sSound == "/props/snow_storm")
      GameEventLog::AddEvent(GameEvent::SnowStorm, 2147483647);
  }
  if (!valid) return;
  GetSpace(step.loc).ApplyDamage(step, 0);
  if (step.iTerrain == TERRAIN_BUILDING) RebuildBuildingList();
  if (!step.sPawn.empty()) SpawnFromStep(step);
  // Comes last because the damage and the spawned unit can both change what blocks a path.
  ClearPathCache();
}

// The caller has checked that the point is on the grid. A blocked water or hole tile still takes
// the unit, but without the spawn animation.
void Board::SpawnFromStep(const SpaceDamage& step) {
  const Point p = step.loc;
  if (IsPawnSpace(p)) GetSpace(p).KillPawns();
  // A corpse left on the point keeps it blocked: only water and holes take the unit then.
  const bool blocked = IsBlocked(p, PATH_GROUND);
  if (blocked && !IsTerrain(p, TERRAIN_WATER) && !IsTerrain(p, TERRAIN_HOLE)) return;
  Pawn* pawn = gPawnFactory.CreatePawn(step.sPawn, step.iPawnTeam);
  if (!pawn) return;
  pawn->SetOwner(GameEventLog::GetLastActionPawn());
  AddPawn(pawn, p);
  // Has to follow AddPawn, which makes the unit active.
  if (step.sPawn == "SpiderlingEgg1") pawn->SetActive(false);
  if (step.sPawn.find("DeployUnit_Aracnoid") != std::string::npos)
    AddAchievementProgress("Squad_Spiders_1", 1, 0);
  if (!blocked) pawn->SpawnAnimation();
}

void Board::DamageSpace(Point p, int amount) {
  if (!IsValid(p)) return;
  GetSpace(p).DamageSpace(amount, 0);
  ClearPathCache();
}

bool Board::IsTerrain(Point p, int kind) const { return GetSpace(p).IsTerrain(kind); }

std::string Board::GetPawnType(Point p) const {
  return IsPawnSpace(p) ? GetPawn(p)->GetType() : std::string();
}

// Any unit not on the enemy team counts as an ally, neutral ones included.
bool Board::IsAllyOrBuilding(Point p) const {
  if (IsPawnSpace(p) && GetPawn(p)->GetTeam() != TEAM_ENEMY) return true;
  return GetSpace(p).GetTerrain() == TERRAIN_BUILDING;
}

bool Board::HasPawnOrBuilding(Point p) const {
  return IsPawnSpace(p) || GetSpace(p).GetTerrain() == TERRAIN_BUILDING;
}

void Board::AddSpaceIcon(Point p, int id, int flag) { GetSpace(p).AddSpaceIcon(id, flag); }

// Alternate icons share the tile's id range, shifted by 100: id 5 is stored as 105.
void Board::AddSpaceIconAlt(Point p, int id, int flag) { GetSpace(p).AddSpaceIcon(id + 100, flag); }

bool Board::IsHighlighted(Point p) const { return p == highlightedPoint; }

void Board::AddAlert(Point p, const std::string& text) { GetSpace(p).ShowAlert(text); }

void Board::MarkSpace(Point p) { GetSpace(p).markFlag = true; }

// Each tile gets the directions towards the tiles before and after it. On (1,1), (2,1), (3,1) the
// middle tile looks along (-1,0) and (1,0); the two ends have DIR_NONE on their open side.
void Board::MarkPath(const PointList& path, bool preview, int style) {
  if (path.empty()) return;
  if (!IsPawnSpace(path.front())) style = 2;
  const std::size_t last = path.size() - 1;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Point at = path[i];
    const int in =
        i == 0 ? DIR_NONE : GetDirection(Point(path[i - 1].x - at.x, path[i - 1].y - at.y));
    const int out =
        i == last ? DIR_NONE : GetDirection(Point(path[i + 1].x - at.x, path[i + 1].y - at.y));
    GetSpace(at).AddPathPiece(in, out, preview ? 1 : 0, style);
  }
  // A move is recorded only for a real path of two or more points, outside the enemy phase, with a
  // unit at its start.
  if (preview || path.size() < 2 || GameEventLog::IsEvent(GameEvent::EnemyPhase)) return;
  if (Pawn* pawn = GetPawn(path.front())) moveRecords.push_back({pawn, path.front(), path.back()});
}

void Board::AddMoveRecord(Point from, Point to) {
  if (IsPawnSpace(from)) moveRecords.push_back({GetPawn(from), from, to});
}

// An empty tile matches TEAM_NONE, whereas IsPawnIdTeam is false for an unknown id whatever the
// team.
bool Board::IsPawnTeam(Point p, int team) const {
  if (IsPawnSpace(p)) return GetPawn(p)->MatchesTeam(team);
  return team == TEAM_NONE;
}

bool Board::IsPawnIdTeam(int id, int team) const {
  const Pawn* pawn = GetPawn(id);
  return pawn && pawn->MatchesTeam(team);
}

// Off the grid this answers false before any tile is read, so callers may use GetPawn(p) unchecked
// after a true result.
bool Board::IsPawnSpace(Point p, bool living) const {
  if (!IsValid(p)) return false;
  return GetSpace(p).IsPawnSpace(living);
}

void Board::AddBurst(Point p, const std::string& anim, int dir) {
  if (IsValid(p)) GetSpace(p).AddBurst(anim, dir);
}

// Unlike a burst, the record is kept without checking the point.
void Board::AddEmitter(Point p, const std::string& name) { emitters.push_back({p, name, 4}); }
