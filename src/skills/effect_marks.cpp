// The preview of an effect on the board. The board keeps and draws the marks; this file decides
// which it gets: per step the damage mark, the arrow from the attacking tile, a shot's line, a
// shell's or a leap's arc, and per move step its path or jump.
#include <algorithm>
#include <climits>
#include <vector>

#include "app/game_event_log.h"
#include "board/weapon_target.h"
#include "core/colors.h"
#include "core/constants.h"
#include "core/geometry.h"
#include "skills/skill_effect.h"

namespace {

constexpr int kTeamPlayer = 1;
constexpr int kTeamEnemy = 6;

// Arrow codes of a diagonal strike: 5 up-left, 6 down-left, 7 down-right, 8 up-right.
int DiagonalCode(Point d) {
  if (d == Point(-1, -1)) return 5;
  if (d == Point(-1, 1)) return 6;
  if (d == Point(1, 1)) return 7;
  if (d == Point(1, -1)) return 8;
  return DIR_NONE;
}

// The tiles of a straight shot from `from` to `to`, both included, along the dominant axis.
// A pair that shares no row or column never reaches `to`: the walk ends where it leaves the
// board.
std::vector<Point> ShotPath(const WeaponTarget& board, Point from, Point to) {
  std::vector<Point> path{from};
  const int dir = GetDirection(to - from);
  if (dir == DIR_NONE) return path;
  const Point step = DIR_VECTORS[dir];
  for (Point p = from + step; board.IsValid(p); p = p + step) {
    path.push_back(p);
    if (p == to) break;
  }
  return path;
}

}  // namespace

void SkillEffect::Mark(WeaponTarget* board, bool preferQueued, bool simple) const {
  if (!board) return;
  const bool queued = !q_effect.empty() && (preferQueued || effect.empty());
  const DamageList& steps = queued ? q_effect : effect;
  const DamageList moves = GetMoveSteps(steps);

  int level = 1;
  if (queued && std::any_of(steps.begin(), steps.end(), [&](const SpaceDamage& s) {
        return s.iDamage > 0 && board->HasPawnOrBuilding(s.loc);
      }))
    level = 2;
  if (!simple) {
    GameEventLog::AddEvent(GameEvent::EffectMarked, INT_MAX);
    level = 0;
    if (!steps.empty())
      GameEventLog::AddEvent(
          iTeam == kTeamEnemy ? GameEvent::EnemyEffectMarked : GameEvent::PlayerEffectMarked,
          INT_MAX);
  }

  std::vector<std::vector<Point>> shots;
  for (const SpaceDamage& step : steps) {
    if (step.bHide) continue;
    SpaceDamage shown = step;
    shown.bSimpleMark = simple;
    board->MarkSpaceDamage(shown);

    const int arrowLevel = step.iDamage > 0 && board->HasPawnOrBuilding(step.loc) ? 2 : 1;
    Point source(-1, -1);
    if (iTeam != kTeamPlayer) {
      if (step.iMoveKind == MOVE_MELEE)
        source = step.MoveStart();
      else if (moves.empty() && step.iProjectileKind == PROJECTILE_NONE &&
               step.loc.Distance(piOrigin) == 1.0f)
        source = piOrigin;
    }
    if (board->IsValid(source) && board->IsValid(step.loc) && sWeapon != "CrabAtkB")
      board->AddSpaceIconAlt(source, GetDirection(step.loc - source), arrowLevel);
    if (board->IsValid(step.loc) && sWeapon.find("StarfishAtk") != std::string::npos &&
        step.iDamage > 0)
      board->AddSpaceIconAlt(piOrigin, DiagonalCode(step.loc - piOrigin), arrowLevel);

    if (step.bHidePath) continue;
    if (step.iProjectileKind == PROJECTILE_STRAIGHT) {
      shots.push_back(ShotPath(*board, step.piSource, step.loc));
    } else if (step.iProjectileKind == PROJECTILE_ARTILLERY) {
      board->AddArtilleryPreview(step.piSource, step.loc, level,
                                 bFirstClick ? COLOR_GRAY : COLOR_YELLOW);
    } else if (step.iMoveKind == MOVE_LEAP) {
      board->AddArtilleryPreview(step.MoveStart(), step.MoveEnd(), simple ? 1 : 0, COLOR_GREEN);
    }
  }

  for (const SpaceDamage& move : moves) {
    if (move.iMoveKind == MOVE_LEAP || move.iMoveKind == MOVE_TELEPORT ||
        move.iMoveKind == MOVE_BURROW)
      board->AddMoveRecord(move.MoveStart(), move.MoveEnd());
    else if (move.iMoveKind == MOVE_PLAIN || move.iMoveKind == MOVE_CHARGE)
      board->MarkPath(move.movePath, simple, iTeam);
  }

  const PointList instant = GetDamageLocations();
  for (const std::vector<Point>& shot : shots) {
    if (shot.size() < 2) continue;
    const int d = GetDirection(shot[1] - shot[0]);
    if (d == DIR_NONE) continue;
    if (shot.size() == 2) {
      if (d == DIR_RIGHT || d == DIR_DOWN)
        board->AddSpaceIcon(shot[1], d + 5, level);
      else
        board->AddSpaceIcon(shot[0], (d + 2) % 4 + 5, level);
      continue;
    }
    for (size_t i = 1; i + 1 < shot.size(); ++i)
      if (std::find(instant.begin(), instant.end(), shot[i]) == instant.end())
        board->AddSpaceIcon(shot[i], d, level);
  }
}
