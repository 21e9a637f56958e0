/*
 * Plans one unit's turn by trying out each candidate tile on the real unit and putting it back
 * afterwards. GatherTiles sets the unit and the tiles, BeginPlans resets the progress,
 * ContinuePlans passes tile after tile to ScoreTargets, and ChoosePlan picks from the collected
 * plans; they need to run in that order. goodPlanFound links the last two steps: once an inner
 * tile offers a good plan, edge tiles are no longer scored, and those already scored are passed
 * over in the choice. The overlay runs the same steps for itself.
 */
#include "mission/ai_planner.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "board/board.h"
#include "core/colors.h"
#include "core/random.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "text/print.h"
#include "units/pawn.h"

namespace {

// Not owned. The planner that last called TakeConsoleCommands holds it, and its destructor clears
// it, so it does not outlive that planner.
AiPlanner* gConsolePlanner = nullptr;

// The alternatives' edge test uses the standard board's rows and columns whatever the size.
constexpr int kFirstLine = 0;
constexpr int kLastLine = 7;
constexpr int kOverlayFont = 12;
constexpr int kOverlayOffset = 15;

bool OnFixedEdge(int v) { return v == kFirstLine || v == kLastLine; }

}  // namespace

bool AiPlan::IsBetterThan(const AiPlan& other) const {
  // A position score of 0 counts as neither side. Target 5 with position -1 loses to target 0 with
  // position 1, yet beats target 4 with position 0.
  if (positionScore < 0 && other.positionScore > 0) return false;
  if (other.positionScore < 0 && positionScore > 0) return true;
  if (targetScore != other.targetScore) return targetScore > other.targetScore;
  return positionScore > other.positionScore;
}

bool AiPlan::IsSame(const AiPlan& other) const {
  return targetScore == other.targetScore && positionScore == other.positionScore;
}

bool AiPlan::IsGoodAlternative() const {
  return targetScore > 0 && positionScore >= 0 && !OnFixedEdge(move.x) && !OnFixedEdge(move.y);
}

AiPlanner::~AiPlanner() { ReleaseConsoleCommands(); }

void AiPlanner::GatherTiles(Pawn* u) {
  unit = u;
  // Emptied before the check, so a planner without a board or unit has no tiles and counts as
  // done.
  tiles.clear();
  nextTile = 0;
  if (!board || !unit) return;
  const int path = unit->GetPathProf();
  for (const Point& p : board->GetReachable(unit->GetLastKnownSpace(), unit->GetMoveSpeed(), path))
    if (!board->IsBlocked(p, path)) tiles.push_back(p);
  tiles.push_back(unit->GetSpace());
}

void AiPlanner::BuildPlans(bool forceTargets) {
  BeginPlans(forceTargets);
  // An endless budget is never used up, so a single call scores every tile.
  ContinuePlans(std::numeric_limits<double>::infinity());
}

void AiPlanner::BeginPlans(bool forceTargets) {
  plans.clear();
  goodPlanFound = false;
  forcingTargets = forceTargets;
  nextTile = board && unit ? 0 : tiles.size();
}

bool AiPlanner::ContinuePlans(double budgetMs) {
  if (!board || !unit) nextTile = tiles.size();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  while (nextTile < tiles.size()) {
    const Point tile = tiles[nextTile++];
    if ((board->IsValid(tile) && board->CanEnter(tile, unit->GetPathProf())) ||
        tile == unit->GetSpace())
      ScoreTargets(tile, forcingTargets);
    // Checked after the tile, so even a budget of 0 moves the work forward by one.
    if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs) break;
  }
  return ArePlansDone();
}

void AiPlanner::ScoreTargets(Point tile, bool forceTargets) {
  AiPlan plan;
  plan.move = tile;
  // Depends on the order of the tiles: an edge tile tried before the first good inner plan still
  // gets its plan.
  if (board->IsEdge(tile) && goodPlanFound) return;

  // Trying the tile must leave the unit as it was: where it stands, where it was last seen
  // (a burrower underground is found by it) and whether it is webbed.
  const Point origin = unit->GetSpace();
  const Point lastSeen = unit->last_location;
  const bool grappled = unit->grappled;
  unit->MoveToSpace(tile, true);
  unit->grappled = grappled;

  const int weapon = unit->GetSelectedWeapon();
  std::vector<Point> area;
  if (forceTargets || unit->CanUseWeapons()) area = unit->GetTargetArea(weapon, tile);

  plan.positionScore = ScorePosition(tile);
  // Moving would cost an injured unit its last point.
  if (unit->IsInjured() && tile != origin && unit->GetHealth() == 1)
    plan.positionScore = std::min(plan.positionScore, 0);

  // Scores of 0 are gathered like the others but never chosen.
  int best = 0;
  std::vector<Point> bestTargets;
  if (!area.empty()) unit->ArmSkill(weapon);
  for (const Point& p : area) {
    unit->Aim(tile, p);
    const int score = unit->ScoreTarget(weapon, p);
    // Scores of 0, 3, 5, 5 and 2 leave the two targets with 5; a negative score is never kept.
    if (score > best) {
      bestTargets = {p};
      best = score;
    } else if (score == best) {
      bestTargets.push_back(p);
    }
  }

  // The move back comes first, because the fields set after it must hold their old values whatever
  // the move did to them.
  unit->MoveToSpace(origin, true);
  unit->last_location = lastSeen;
  unit->grappled = grappled;

  if (!bestTargets.empty() && best > 0) {
    // random_int is called even for a single best target. Changing the number or order of such
    // calls can alter the choices of a replayed battle.
    plan.target = bestTargets[random_int(static_cast<int>(bestTargets.size()))];
    plan.targetScore = best;
  }
  if (!board->IsEdge(tile) && plan.targetScore > 0 && plan.positionScore >= 0) goodPlanFound = true;
  plans.push_back(plan);
}

int AiPlanner::ScorePosition(Point tile) {
  if (!unit || unit->GetMoveSpeed() == 0) return 0;
  return CallLuaFunction<int>(gActiveLua, "ScorePositioning", tile, unit);
}

AiPlan AiPlanner::ChoosePlan() {
  std::vector<AiPlan> best;
  std::vector<AiPlan> alternatives;
  for (const AiPlan& plan : plans) {
    if (board && board->IsEdge(plan.move) && goodPlanFound) continue;
    if (plan.positionScore < kPositionFloor) continue;
    if (best.empty()) {
      best = {plan};
    } else if (plan.IsBetterThan(best.front())) {
      // Only the group just beaten is kept: target scores 2, 3, 3 and 5 at equal positions leave
      // both plans with 3. If the first plan is never beaten, there are no alternatives.
      alternatives = best;
      best = {plan};
    } else if (plan.IsSame(best.front())) {
      best.push_back(plan);
    }
  }
  if (best.empty()) return AiPlan{};

  AiPlan chosen = best[random_int(static_cast<int>(best.size()))];
  if (!alternatives.empty() && random_bool(4)) {
    // Draw among the alternatives until a good one turns up or none is left.
    while (true) {
      const int i = random_int(static_cast<int>(alternatives.size()));
      const AiPlan candidate = alternatives[i];
      // Removing each drawn plan makes the loop end even when none is good; the choice made above
      // then stands.
      alternatives.erase(alternatives.begin() + i);
      if (candidate.IsGoodAlternative()) {
        chosen = candidate;
        break;
      }
      if (alternatives.empty()) break;
    }
  }
  return chosen;
}

bool AiPlanner::ShouldAttackInPlace() const {
  return plans.size() == 1 && unit && !unit->HasPriorityTarget() &&
         plans.front().move == unit->GetSpace() && unit->GetType() != "Snowmine1";
}

std::string AiPlanner::PlanText(const AiPlan& plan) {
  return "plan: move = " + plan.move.GetString() + "/" + std::to_string(plan.positionScore) +
         ", action = " + plan.target.GetString() + "/" + std::to_string(plan.targetScore);
}

void AiPlanner::DrawDebug(Pawn* u) {
  TakeConsoleCommands();
  if (!debugOverlay || !u || !board) return;
  if (u != unit) {
    // Remade without reseeding: the overlay's draws do not touch the executor's seed.
    CallLuaFunction<void>(gActiveLua, "SetPawn", u);
    // GatherTiles makes this the current unit, so the plans are not remade on the next frame. The
    // weapon must be selected before BuildPlans, since ScoreTargets reads the selected one.
    GatherTiles(u);
    u->SelectDefaultWeapon();
    BuildPlans(true);
  }
  for (const AiPlan& plan : plans) {
    const Point p = board->TileToScreen(plan.move);
    PrintStringCenteredXY(kOverlayFont, Point(p.x - kOverlayOffset, p.y),
                          std::to_string(plan.targetScore), COLOR_RED);
    PrintStringCenteredXY(kOverlayFont, Point(p.x + kOverlayOffset, p.y),
                          std::to_string(plan.positionScore), COLOR_GREEN);
  }
}

AiPlanner* AiPlanner::GetConsolePlanner() { return gConsolePlanner; }

void AiPlanner::TakeConsoleCommands() { gConsolePlanner = this; }

void AiPlanner::ReleaseConsoleCommands() {
  // Another planner may have taken the commands since; its claim is left alone.
  if (gConsolePlanner == this) gConsolePlanner = nullptr;
}
