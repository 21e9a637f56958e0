#include "units/pawn.h"

#include "board/board.h"

namespace {

constexpr int kFirstIdCounter = 4;
int gIdCounter = kFirstIdCounter;

}  // namespace

Pawn::Pawn(const std::string& type, int team)
    : SkillManager(team), typeHandle(type), iTeamId(team) {
  SetId(++gIdCounter);
}

void Pawn::ResetIdCounter() { gIdCounter = kFirstIdCounter; }

void Pawn::SetId(int newId) {
  id = newId;
  if (gIdCounter < newId) gIdCounter = newId + 1;
  unitId = newId;
}

bool Pawn::IsDead() const { return state.health.GetValue() < 1; }

bool Pawn::IsCorpse() const {
  return (mech || corpse) && deathState != 2 && deathState != 3 && deathState != 4;
}

bool Pawn::CountsForSpawnLimit() const { return !bMinor && typeHandle.GetBool("SpawnLimit"); }

bool Pawn::MatchesTeam(int kind) const {
  bool match = false;
  switch (kind) {
    case TEAM_PLAYER:
      match = iTeamId == TEAM_PLAYER;
      break;
    case TEAM_ANY:
      match = true;
      break;
    case TEAM_MECH:
      match = mech;
      break;
    case TEAM_PLAYER_ACTIVE:
      match = iTeamId == TEAM_PLAYER && !bNeutral;
      break;
    case TEAM_ENEMY:
      match = iTeamId > 5;
      break;
    case TEAM_ENEMY_DEFAULT:
      match = iTeamId == TEAM_ENEMY && iFaction == FACTION_DEFAULT;
      break;
    case TEAM_BOTS:
      match = iFaction == FACTION_BOTS;
      break;
    case TEAM_ENEMY_MAJOR:
      match = iTeamId > 5 && CountsForSpawnLimit();
      break;
    default:
      break;
  }
  return match || kind == iTeamId;
}

void Pawn::SetBoard(Board* b) {
  if (b == board) return;
  board = b;
  SkillManager::SetBoard(b);
}

void Pawn::MoveToSpace(Point target, bool) {
  if (board) {
    const Point none(-1, -1);
    for (const Point& offset : extraSpaces)
      board->MovePawn(this, Point(location.x + offset.x, location.y + offset.y), none);
    board->MovePawn(this, location, target);
    for (const Point& offset : extraSpaces)
      board->MovePawn(this, none, Point(target.x + offset.x, target.y + offset.y));
  }
  if (location != Point(-1, -1)) last_location = location;
  location = target;
  grappled = false;
}

void Pawn::ShiftTo(Point target) {
  ShiftQueuedShot(Point(target.x - location.x, target.y - location.y));
  location = target;
}
