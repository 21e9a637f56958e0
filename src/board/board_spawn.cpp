// How units arrive on the board: spawn sites and zones, the mechs' deployment area, spawning
// at a point, and the emerge queue that brings enemies up one turn after they were announced.
#include <algorithm>
#include <cstdio>

#include "app/game_event_log.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/voice_link.h"
#include "core/random.h"
#include "progress/achievements.h"
#include "script/lua_call.h"
#include "skills/passive_skills.h"
#include "skills/tip_preview.h"
#include "sound/sound.h"
#include "ui/gamepad.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

// Decides where units may arrive and brings them onto the board. IsValidSpawn is the common test,
// and ChooseSpawnSite and GetDeploymentSpaces filter their candidates through it. On dry ground
// SpawnPawn places a player's unit at once but puts other units into emergeQueue and emergePoints,
// two lists paired by index. StartEmerging then opens a round, and each call of Emerge handles the
// entry at emergeIndex until the index becomes -1. The remaining methods answer questions about a
// tile, such as whether it is targeted, or react to turns, kills and the leaving of temporary
// units.
constexpr int kSpawnTestPlayer = 1;
constexpr int kSpawnTestRelaxed = 9;
constexpr int kTeamXeno = 7;

bool Contains(const std::vector<Point>& list, Point p) {
  return std::find(list.begin(), list.end(), p) != list.end();
}

// The points of the list that the test keeps, in order.
template <typename Test>
std::vector<Point> Keep(const std::vector<Point>& list, Test test) {
  std::vector<Point> out;
  for (const Point& p : list)
    if (test(p)) out.push_back(p);
  return out;
}

// A random point of the zone's list not blocked for the path profile; (-1, -1) for none.
Point RandomFreePoint(const Board& board, const std::vector<Point>& zone, int profile) {
  const std::vector<Point> free = Keep(zone, [&](Point p) { return !board.IsBlocked(p, profile); });
  if (free.empty()) return Point(-1, -1);
  return free[random_int(static_cast<int>(free.size()))];
}

}  // namespace

// A zone the map names wins even when its list is empty. Only an unnamed "enemy" zone has a
// default, the last three columns in rows 2 to 5: on a board 8 wide, x 5 to 7, which makes 12
// points.
std::vector<Point> Board::GetZonePoints(const std::string& name) const {
  auto it = zones.find(name);
  if (it != zones.end()) return it->second;
  std::vector<Point> points;
  if (name == "enemy")
    for (int x = size.x - 3; x < size.x; ++x)
      for (int y = 2; y <= 5; ++y) points.push_back(Point(x, y));
  return points;
}

std::vector<Point> Board::GetDeploymentSpaces(bool all) {
  // A mech's own tile counts as usable, so mechs that are already placed do not shrink the area.
  const auto usable = [this](Point p) {
    if (IsValidSpawn(p, kSpawnTestPlayer, PATH_MASSIVE)) return true;
    const Pawn* pawn = GetPawn(p);
    return pawn && pawn->IsMech();
  };
  // 1. and 2.
  std::vector<Point> list = GetZonePoints("deployment");
  // Replaces the zone by all valid tiles; if there are none, the empty list leads to the default
  // columns below.
  if (all) {
    list.clear();
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y)
        if (IsValidSpawn(Point(x, y), kSpawnTestPlayer, PATH_MASSIVE)) list.push_back(Point(x, y));
  }
  if (list.empty()) {
    // 3.
    for (int x = 1; x <= 3; ++x)
      for (int y = 1; y <= size.y - 2; ++y)
        if (usable(Point(x, y))) list.push_back(Point(x, y));
  } else {
    // 4.
    list = Keep(list, usable);
  }
  // 5.
  if (list.size() < 3) {
    // Tops up a list of fewer than three. The size is tested after a whole column, so the result
    // can pass four: two tiles plus five usable ones in column 1 give seven.
    for (int x : {1, 2, 3, 4, 0, 5, 6, 7}) {
      for (int y = 0; y < size.y; ++y) {
        const Point p(x, y);
        if (!Contains(list, p) && usable(p)) list.push_back(p);
      }
      if (list.size() >= 4) break;
    }
  }
  return list;
}

// The kind is a team number or the relaxed test, which judges like TEAM_ENEMY but also accepts
// forest. After the common refusals, the player, the kinds 3 and -3, and the remaining kinds each
// have their own rules.
bool Board::IsValidSpawn(Point p, int kind, int pathType) {
  const int k = kind == kSpawnTestRelaxed ? TEAM_ENEMY : kind;
  BoardSpace& tile = GetSpace(p);
  // 1.
  if (tile.IsItem() || tile.IsPod()) return false;
  // Looking a point up creates an entry of 0 for it; WriteState leaves such entries out.
  const int block = spawnBlocks[p];
  if (block == 1 || block == 2 || IsDangerous(p)) return false;
  const int terrain = tile.GetTerrain();
  // 2.
  if (k == kSpawnTestPlayer) {
    if (IsBlocked(p, pathType) || tile.IsAcid() || tile.IsSpikes() || tile.IsFire() ||
        terrain == TERRAIN_HOLE)
      return false;
    return !Contains(emergePoints, p);
  }
  // 3.
  if (k == 3 || k == -3) {
    // The deployment area is closed to these kinds only on turn 0. The call does not recurse
    // further, because it tests with the player kind, which returns in step 2.
    const std::vector<Point> deployment =
        turn == 0 ? GetDeploymentSpaces(false) : std::vector<Point>();
    const bool ground = terrain == TERRAIN_ROAD ||
                        (k == -3 && (terrain == TERRAIN_SAND || terrain == TERRAIN_FOREST));
    if (!ground) return false;
    if (IsBlocked(p, pathType) || Contains(deployment, p) || !tile.custom.empty() ||
        tile.IsAcid() || tile.IsFire() || tile.IsSpikes() || tile.IsEnvironmentDanger())
      return false;
    if (IsSpawning(p)) return false;
    // As the last test, the sweep over the units' queued attacks runs only for a tile that passed
    // the others.
    return !IsTargeted(p);
  }
  // 4.
  if (IsBlocked(p, PATH_GROUND) || terrain == TERRAIN_ICE || terrain == TERRAIN_WATER ||
      (terrain == TERRAIN_FOREST && kind != kSpawnTestRelaxed) || tile.IsAcid() || tile.IsSpikes())
    return false;
  return !Contains(emergePoints, p);
}

// Tries the usual zone by the strict test, then on turn 0 by the relaxed one for units that are
// not the player's, and then the whole board. It can turn a forest tile into road, so calling it
// is more than a query.
Point Board::ChooseSpawnSite(Pawn* pawn) {
  // 1.
  const int team = pawn->GetTeam();
  const int pathType = pawn->GetPathProf();
  const std::vector<Point> candidates =
      pawn->MatchesTeam(TEAM_PLAYER) ? GetDeploymentSpaces(false) : GetZonePoints("enemy");
  // 2. and 3.
  std::vector<Point> valid =
      Keep(candidates, [&](Point p) { return IsValidSpawn(p, team, pathType); });
  if (valid.empty() && turn == 0 && team != TEAM_PLAYER)
    valid = Keep(candidates, [&](Point p) { return IsValidSpawn(p, kSpawnTestRelaxed, pathType); });
  // 4.
  if (!valid.empty()) {
    const Point p = valid[random_int(static_cast<int>(valid.size()))];
    if (GetSpace(p).GetTerrain() == TERRAIN_FOREST) GetSpace(p).SetTerrain(TERRAIN_ROAD);
    return p;
  }
  // 5. The right-most column that has any valid point.
  puts("Cannot spawn enemy in standard locations. Emergency placement engaged.");
  std::vector<Point> column;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      const Point p(x, y);
      if (!IsValidSpawn(p, team, pathType)) continue;
      // Points come in order of x, so emptying the list at each new column leaves the last one:
      // with valid points at x 2 and x 6, only those at 6 remain.
      if (!column.empty() && column.front().x != x) column.clear();
      column.push_back(p);
    }
  if (!column.empty()) return column[random_int(static_cast<int>(column.size()))];
  // 6.
  puts("Failed to find somewhere to put unit");
  return Point(-1, -1);
}

Point Board::AddPawn(Pawn* pawn, const std::string& zone) {
  if (!pawn) return Point(-1, -1);
  // Tests with the ground profile whatever the unit's own is, while SpawnPawn by zone uses the
  // unit's profile.
  const Point p = RandomFreePoint(*this, GetZonePoints(zone), PATH_GROUND);
  if (!IsValid(p)) {
    printf("Zone '%s' was not valid for spawning a unit\n", zone.c_str());
    return Point(-1, -1);
  }
  return AddPawn(pawn, p);
}

Point Board::AddPawn(const std::string& type, const std::string& zone) {
  if (type.empty()) return Point(-1, -1);
  return AddPawn(gPawnFactory.CreatePawn(type), zone);
}

void Board::SpawnPawn(Pawn* pawn, Point p) {
  if (!pawn) return;
  const BoardSpace& tile = GetSpace(p);
  const int terrain = tile.GetTerrain();
  // 1.
  if (terrain == TERRAIN_HOLE) {
    AddPawn(pawn, p);
    pawn->SetDeathState(1);
    return;
  }
  // 2.
  if (terrain != TERRAIN_WATER) {
    if (pawn->IsPlayer()) {
      AddPawn(pawn, p);
      pawn->StartTurn(0);
      pawn->SetActive(true);
      if (pawn->IsMech()) pawn->SpawnAnimation();
      return;
    }
    PlaceQueuedSpawn(pawn, p);
    pawn->SpawnAnimation();
    return;
  }
  // 3.
  AddPawn(pawn, p);
  GetSpace(p).Splash(SplashSound::kWithSound);
  if (pawn->IsFlying()) {
    pawn->SetDeathState(1);
    return;
  }
  std::vector<Point> targets =
      CallLuaFunctionList<Point>(gActiveLua, "general_DiamondTarget", p, 3);
  const int team = pawn->GetTeam();
  const int pathType = pawn->GetPathProf();
  targets = Keep(targets, [&](Point q) { return !IsEdge(q) && IsValidSpawn(q, team, pathType); });
  // The random pick below needs a list that is not empty.
  if (targets.empty()) targets.push_back(ChooseSpawnSite(pawn));
  pawn->LeapTo(p, targets[random_int(static_cast<int>(targets.size()))]);
}

void Board::SpawnPawn(Pawn* pawn, const std::string& zone) {
  if (!pawn) return;
  // Without a free point this passes on (-1, -1); on the queued path PlaceQueuedSpawn replaces an
  // invalid point by a chosen site.
  SpawnPawn(pawn, RandomFreePoint(*this, GetZonePoints(zone), pawn->GetPathProf()));
}

int Board::SpawnPawn(const std::string& type, Point p) {
  Pawn* pawn = gPawnFactory.CreatePawn(type);
  if (!pawn) return -1;
  SpawnPawn(pawn, p);
  return pawn->GetId();
}

int Board::SpawnPawn(const std::string& type, const std::string& zone) {
  Pawn* pawn = gPawnFactory.CreatePawn(type);
  if (!pawn) return -1;
  SpawnPawn(pawn, zone);
  return pawn->GetId();
}

// emergeQueue and emergePoints must grow and shrink together, as Emerge pairs them by index.
// emergeMarks is separate and is emptied as soon as the emerging starts.
void Board::PlaceQueuedSpawn(Pawn* pawn, Point p) {
  if (!IsValid(p)) p = ChooseSpawnSite(pawn);
  emergeQueue.push_back(pawn);
  emergePoints.push_back(p);
  emergeMarks.push_back(p);
}

void Board::StartEmerging(int damage) {
  emergeDamage = damage == DAMAGE_ZERO ? 0 : damage;
  emergeMarks.clear();
  if (!emergeQueue.empty()) {
    emergeIndex = 0;
    ResetTracker("Detritus_A_3");
  }
  // On turn 0 the whole queue is worked through at once. The loop ends because each call erases an
  // entry or moves the index on, and the call past the end sets it to -1.
  if (turn == 0)
    while (emergeIndex != -1) Emerge(false, false);
  emergeStarted = true;
}

// Handles one entry and returns the unit that came up, or null when the site was blocked or the
// round is over.
Pawn* Board::Emerge(bool addDelay, bool rumble) {
  // 1.
  if (emergeIndex < 0 || emergeIndex >= static_cast<int>(emergeQueue.size()) ||
      emergeIndex >= static_cast<int>(emergePoints.size())) {
    emergeIndex = -1;
    return nullptr;
  }
  // 2.
  const Point p = emergePoints[emergeIndex];
  BoardSpace& tile = GetSpace(p);
  Pawn* result = nullptr;
  // A weapon tip's preview shows the emerge and its blocking without the battle's warnings.
  const bool warn = !TipPreviewSimulating;
  if (IsBlocked(p, PATH_GROUND)) {
    // 3.
    if (warn) {
      PlaySound("/ui/battle/emerge_resisted", "", -1);
      AddAlert(p, "Alert_Blocked");
    }
    tile.Bounce(-5, 0, 0.5f, 0.0f);
    for (const char* id : {"Detritus_A_3", "Squad_Bomber_1", "Global_Meta_Block"})
      AddAchievementProgress(id, 1);
    const Pawn* blocker = GetPawn(p);
    if (!(blocker && blocker->IsMech() && IsPassiveSkill("Passive_Burrows")))
      tile.DamageSpace(1, DAMAGE_MODE_BUMP);
    // The blocked unit stays queued for the next round. With A, B, C and B blocked: A is erased at
    // index 0, B moves the index to 1, C is erased there, and B is left alone in the queue.
    ++emergeIndex;
    GameEventLog::AddEvent(GameEvent::EmergeBlocked, kAnyEventValue);
    // Asked again, because the damage above may have removed the blocker.
    blocker = GetPawn(p);
    if (warn && blocker && blocker->IsMech())
      EngineLink<VoiceLink>::Get().TriggerVoiceEvent("Emerge_FailedMech", blocker->GetId(), -1, -1);
    else if (warn && blocker && blocker->MatchesTeam(kTeamXeno))
      EngineLink<VoiceLink>::Get().TriggerVoiceEvent("Emerge_FailedXeno", -1, -1, -1);
  } else {
    // 4.
    Pawn* pawn = emergeQueue[emergeIndex];
    pawn->SetActive(true);
    AddPawn(pawn, p);
    tile.SetEmerging(false, false);
    if (rumble) gGamepad.RumbleForEvent("crawlout");
    emergeQueue.erase(emergeQueue.begin() + emergeIndex);
    emergePoints.erase(emergePoints.begin() + emergeIndex);
    if (turn != 0 && warn)
      EngineLink<VoiceLink>::Get().TriggerVoiceEvent("Emerge_Success", -1, -1, -1);
    if (emergeDamage > 0) pawn->ApplyDamageAmount(emergeDamage, DAMAGE_MODE_DIRECT);
    result = pawn;
  }
  // 5.
  if (addDelay) AddDelay(1.0f);
  return result;
}

// Blocks of value 1 last until the player's turn and are set to 0 rather than erased; a value of 2
// stays.
void Board::ClearBlockSpawns() {
  for (auto& [point, value] : spawnBlocks)
    if (value == 1) value = 0;
  dangerousPoints.clear();
}

void Board::OnTeamTurn(int team) {
  for (auto& column : grid)
    for (BoardSpace& tile : column) tile.OnTeamTurn(team);
  if (team == TEAM_PLAYER) ClearBlockSpawns();
}

bool Board::IsSpawning(Point p) const { return GetSpace(p).emerging || Contains(emergePoints, p); }

// The selected unit is left out. Queued effects are refreshed before the question, so that the
// answer fits the board as it is now.
bool Board::IsTargeted(Point p) {
  for (Pawn* pawn : pawns) {
    if (pawn->IsSelected()) continue;
    pawn->RefreshQueuedEffects();
    if (pawn->HasQueuedTargetAt(p)) return true;
  }
  return false;
}

bool Board::IsSafe(Point p) {
  BoardSpace& tile = GetSpace(p);
  if (tile.IsPod() || tile.IsAcid() || tile.IsFire() || IsTargeted(p)) return false;
  return !tile.IsTargeted() && tile.GetTerrain() != TERRAIN_WATER && !IsSpawning(p) &&
         !tile.IsSmoke() && !IsBlocked(p, PATH_GROUND);
}

// Measures a tile by trying it: a temporary enemy "Wall" stands there while the script scores the
// position, and it leaves the board before the factory removes it. An occupied tile scores -10
// without a trial.
int Board::GetDeployLocScore(Point p) {
  if (IsPawnSpace(p)) return -10;
  Pawn* wall = gPawnFactory.CreatePawn("Wall", TEAM_ENEMY);
  if (!wall) return 0;
  AddPawn(wall, p);
  const int score = CallLuaFunction<int>(gActiveLua, "ScorePositioning", p, wall);
  RemovePawn(wall);
  gPawnFactory.RemovePawn(wall);
  return score;
}

bool Board::IsDangerousItem(Point p) const { return GetSpace(p).IsDangerousItem(); }

bool Board::IsDangerous(Point p) const {
  return GetSpace(p).IsSpikes() || Contains(dangerousPoints, p) || Contains(teleports, p);
}

void Board::OnPawnKilled(Point p, Pawn* pawn) {
  if (GameEventLog::GetLastActionPawn() == -1 || !pawn || !pawn->IsEnemy() || pawn->IsMinor())
    return;
  // The four sides come before the corners, and only the first building found shows the text.
  static const Point kOrder[] = {Point(0, -1), Point(1, 0), Point(0, 1),  Point(-1, 0),
                                 Point(1, -1), Point(1, 1), Point(-1, 1), Point(-1, -1)};
  for (const Point& d : kOrder) {
    BoardSpace& tile = GetSpace(Point(p.x + d.x, p.y + d.y));
    if (tile.GetTerrain() != TERRAIN_BUILDING) continue;
    tile.ShowPopulationText("Killed");
    return;
  }
}

void Board::DismissTempUnits() {
  if (HasTempUnit()) AddDelay(1.0f);
  // Walks over a copy, so that a kill that changes the list of units cannot upset the loop.
  for (Pawn* pawn : std::vector<Pawn*>(pawns)) {
    if (pawn->IsDead() || !pawn->IsTempUnit()) continue;
    AddAlert(pawn->GetSpace(), "TempUnit_Alert");
    pawn->Kill(false);
  }
  emergeStarted = false;
}
