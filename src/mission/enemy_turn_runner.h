#pragma once
// The enemy turn: every enemy and neutral unit acts once, in the order of the board's unit
// list. Each is selected, plans where to stand and what to aim at, waits, moves, waits, aims
// its weapon (which usually queues a shot for after the player's next turn), waits and hands
// over. A small per-frame state machine owned by the mission, which starts it on entering the
// enemy turn, updates it every frame, ends the turn once it is done and the board is idle,
// saves and loads it with the battle, and draws its move preview and the planner's overlay.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/point.h"
#include "core/random.h"
#include "mission/ai_planner.h"

class Board;
class ConsoleReplies;
class LuaTable;
class LuaTableWriter;
class Pawn;

class EnemyTurnRunner {
 public:
  // The move log keeps at most this many lines.
  static constexpr std::size_t kMoveLogLines = 21;
  // A unit's turn, step by step; the last step that ran is saved under "aiState" by its number.
  // After done the next ready unit plans.
  enum class Step { kPlanStep = 0, kMoveStep = 1, kAttackStep = 2, kDoneStep = 3 };
  using enum Step;

  explicit EnemyTurnRunner(Board* board = nullptr);
  EnemyTurnRunner(const EnemyTurnRunner&) = delete;
  EnemyTurnRunner& operator=(const EnemyTurnRunner&) = delete;

  // The mission's board, for the runner and its planner; before Load too.
  void SetBoard(Board* b);
  // The map editor's test play: no selection shown, short waits, shots fired at once.
  void SetAutomated(bool on) { automated = on; }
  // The wall time a frame gives the planner: a plan that takes longer goes on in the next
  // frames (the wait before the move counting from its start), drawing the same numbers as a
  // plan made at once. Without a bound (the default) every plan is made in the frame it starts.
  void SetPlanBudget(double ms) { planBudgetMs = ms; }
  // A unit is selected and its plan not yet complete.
  bool IsPlanning() const { return planning; }
  // Makes every enemy and neutral unit active and runs. The step, the wait, the seed and the
  // log carry over.
  void Start(int turnNumber);
  // Once per frame of the enemy turn. The frame time is read from the frame timer.
  void Update(float ignored = 0.0f);
  // No ready unit and none acting, or not running.
  bool IsDone() const;
  void Stop() { running = false; }
  void Resume() { running = true; }
  bool IsRunning() const { return running; }
  Pawn* GetActiveUnit() const { return actingUnit; }

  // While a unit plans or moves: the tiles it can reach from where it started, its start tile
  // once it left it, and its destination while it walks.
  void DrawMovePreview();
  // The planner's overlay for the acting unit, or without one for `hovered` (may be null).
  void DrawDebug(Pawn* hovered = nullptr);
  // The move log, oldest first, on standard output and as console replies.
  void PrintHistory(ConsoleReplies& replies) const;

  // "aiState", "aiDelay", "aiSeed", and while a unit acts "aiPawn", "aiDest", "aiTarget".
  void Save(LuaTableWriter& writer) const;
  // The saved unit is selected again; running is left as it is (the battle loader resumes).
  void Load(const LuaTable& table);

  static std::string GetStateName(Step state);
  Step GetState() const { return lastStep; }
  float GetElapsed() const { return elapsed; }
  int GetSeed() const { return aiSeed; }
  void SetSeed(int seed) { aiSeed = seed; }
  Point GetDestination() const { return aiDest; }
  Point GetStartSpace() const { return startSpace; }
  Point GetTarget() const { return aiTarget; }
  bool IsAutomated() const { return automated; }
  const std::vector<std::string>& GetMoveLog() const { return moveLog; }
  AiPlanner& GetPlanner() { return planner; }
  // The wait before each step: 0.3 s automated, else the game speed's delay.
  float GetStepDelay() const;

 private:
  void NextUnit();
  // Scores the next tiles of the acting unit's plan and, once every tile is scored, takes the
  // plan.
  void ContinuePlan();
  void TakePlan();
  void Tick();
  void RunStep(Step step);
  void AddLogLine(const std::string& line);

  Board* board = nullptr;
  Pawn* actingUnit = nullptr;
  Step lastStep = kPlanStep;
  float elapsed = 0.0f;
  AiPlanner planner;
  Point aiDest{-1, -1};
  Point aiTarget{-1, -1};
  int planScore = 0;
  int planPositionScore = 0;
  bool automated = false;
  bool running = false;
  std::vector<std::string> moveLog;
  Point startSpace;
  int aiSeed = 0;
  int turn = 0;
  double planBudgetMs = std::numeric_limits<double>::infinity();
  bool planning = false;
  // The plan's draws, set aside while the frames between its parts draw from the generator.
  std::optional<RandomState> planRandom;
};
