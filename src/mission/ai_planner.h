#pragma once
// The enemy's planner: for one unit it tries every tile the unit can stand on this turn, asks
// the scripts how good the position is ("ScorePositioning") and how good each shot from there
// is (the weapon's target score), and picks a plan by fixed ordering rules, a random tie-break
// and, one time in four, a random good alternative. Every draw comes from the process-wide
// generator, which the executor seeds before each plan, so a saved battle replays its choices.
// The "debugai" console command shows every plan's scores over the board.

#include <cstddef>
#include <string>
#include <vector>

#include "core/point.h"

class Board;
class Pawn;

// Where a unit moves and what it aims at, with the scores that chose it.
struct AiPlan {
  Point move{-1, -1};
  Point target{-1, -1};  // (-1, -1) when no target scored above 0
  int targetScore = 0;
  int positionScore = 0;

  // A negative position score loses to a positive one whatever the targets; otherwise the
  // higher target score wins, then the higher position score.
  bool IsBetterThan(const AiPlan& other) const;
  bool IsSame(const AiPlan& other) const;
  bool IsBetterOrEqual(const AiPlan& other) const { return IsBetterThan(other) || IsSame(other); }
  // A target worth shooting, a position that is not bad, and not on row or column 0 or 7.
  bool IsGoodAlternative() const;
};

class AiPlanner {
 public:
  // Positions scoring below this are never taken.
  static constexpr int kPositionFloor = -10;

  explicit AiPlanner(Board* board = nullptr) : board(board) {}
  ~AiPlanner();
  AiPlanner(const AiPlanner&) = delete;
  AiPlanner& operator=(const AiPlanner&) = delete;

  void SetBoard(Board* b) { board = b; }

  // The tiles the unit can reach this turn that are not blocked, in the board's order, then
  // the unit's own tile, always last.
  void GatherTiles(Pawn* unit);
  // One plan per candidate tile that the unit may enter (its own tile always). With
  // `forceTargets` a unit that cannot use its weapons still scores their targets.
  void BuildPlans(bool forceTargets);
  // The same plans, a few tiles at a time: BeginPlans clears them, and each ContinuePlans
  // scores the next tiles in order until every tile is done (true) or `budgetMs` of wall time
  // has passed (at least one tile). Between calls the unit stands where it stood.
  void BeginPlans(bool forceTargets);
  bool ContinuePlans(double budgetMs);
  bool ArePlansDone() const { return nextTile >= tiles.size(); }
  // The plan of one tile, appended unless the tile is on the edge after a good inner plan.
  void ScoreTargets(Point tile, bool forceTargets);
  // The scripts' score of the unit standing on the tile; 0 for a unit that cannot move.
  int ScorePosition(Point tile);
  // The empty plan when no plan passes the floor.
  AiPlan ChoosePlan();
  // The unit's only plan is to stay where it is, and nothing calls for the move step.
  bool ShouldAttackInPlace() const;
  static std::string PlanText(const AiPlan& plan);

  // The overlay: each plan's target score (red, left) and position score (green, right) over
  // its tile, remade first when `unit` is not the unit of the last plans. Called every frame
  // while the mission is drawn; the planner then takes the "debugai" command.
  void DrawDebug(Pawn* unit);
  bool IsDebugOverlay() const { return debugOverlay; }
  void ToggleDebugOverlay() { debugOverlay = !debugOverlay; }

  const std::vector<AiPlan>& GetPlans() const { return plans; }
  const std::vector<Point>& GetTiles() const { return tiles; }
  bool IsGoodPlanFound() const { return goodPlanFound; }
  Pawn* GetUnit() const { return unit; }

  // The planner that takes the console's "debugai"; null for none.
  static AiPlanner* GetConsolePlanner();
  void TakeConsoleCommands();
  void ReleaseConsoleCommands();

 private:
  std::vector<AiPlan> plans;
  bool goodPlanFound = false;
  std::vector<Point> tiles;
  std::size_t nextTile = 0;  // the next tile ContinuePlans scores
  bool forcingTargets = false;
  Board* board = nullptr;
  Pawn* unit = nullptr;
  bool debugOverlay = false;
};
