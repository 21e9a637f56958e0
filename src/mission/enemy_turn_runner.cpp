#include "mission/enemy_turn_runner.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "core/console_commands.h"
#include "core/lua_table_writer.h"
#include "core/random.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "skills/skill_manager.h"
#include "sound/sound.h"
#include "units/pawn.h"

namespace {

constexpr float kAutomatedDelay = 0.3f;
// After an attack the wait to the next unit is this much shorter.
constexpr float kAfterAttackHeadStart = 0.5f;
// A burrower underground moves on the frame after its plan.
constexpr float kBurrowedHeadStart = 5.0f;
constexpr GL_Color kPreviewColor(100, 220, 100, 0.25f);

}  // namespace

EnemyTurnRunner::EnemyTurnRunner(Board* b) : board(b), planner(b), aiSeed(Random()) {}

void EnemyTurnRunner::SetBoard(Board* b) {
  board = b;
  planner.SetBoard(b);
  planning = false;
  planRandom.reset();
}

void EnemyTurnRunner::Start(int turnNumber) {
  turn = turnNumber;
  const std::vector<Pawn*> units = board ? board->GetPawnList() : std::vector<Pawn*>{};
  SkillManager::ResetPlannedPitch();
  running = true;
  for (Pawn* unit : units)
    if (unit->IsEnemy() || unit->IsNeutral()) unit->SetActive(true);
  actingUnit = nullptr;
}

void EnemyTurnRunner::Update(float) {
  if (!actingUnit || actingUnit->IsDead()) {
    NextUnit();
  } else if (planning && running) {
    // A plan goes on; the frame that completes it takes no further step, as the frame that
    // makes a whole plan from the previous unit's last step takes none.
    elapsed += FrameTimer::GetDelta();
    ContinuePlan();
    return;
  }
  if (!actingUnit) return;
  elapsed += FrameTimer::GetDelta();
  // A plan begun in this frame and not complete goes on in the next.
  if (planning) return;
  Tick();
}

bool EnemyTurnRunner::IsDone() const {
  if (!running) return true;
  return !actingUnit && (!board || !board->GetFirstReadyPawn());
}

float EnemyTurnRunner::GetStepDelay() const { return automated ? kAutomatedDelay : GetGameSpeed(); }

void EnemyTurnRunner::NextUnit() {
  if (!running || !board) return;
  planning = false;
  planRandom.reset();
  if (actingUnit) {
    actingUnit->SetActive(false);
    actingUnit->SetSelected(false);
  }
  actingUnit = board->GetFirstReadyPawn();
  if (!actingUnit) return;
  // A frozen unit gives up its turn; the next one is taken on the next frame.
  if (actingUnit->IsFrozen()) {
    actingUnit->SetActive(false);
    actingUnit = nullptr;
    return;
  }
  startSpace = actingUnit->GetLastKnownSpace();
  actingUnit->SetSelected(true);
  PlaySound("/ui/battle/highlight_terrain_unit", "", -1);
  if (automated) actingUnit->SetSelected(false);
  actingUnit->SelectDefaultWeapon();
  RunStep(kPlanStep);
}

void EnemyTurnRunner::Tick() {
  if (!running || !board) return;
  if (!board->GetFirstReadyPawn() && !actingUnit) return;
  if (elapsed > GetStepDelay() && !board->IsBusy()) {
    switch (lastStep) {
      case kPlanStep:
        RunStep(kMoveStep);
        break;
      case kMoveStep:
        RunStep(kAttackStep);
        break;
      case kAttackStep:
      case kDoneStep:
        RunStep(kDoneStep);
        break;
    }
  }
}

void EnemyTurnRunner::AddLogLine(const std::string& line) { moveLog.push_back(line); }

void EnemyTurnRunner::RunStep(Step step) {
  elapsed = 0.0f;
  lastStep = step;
  if (moveLog.size() > kMoveLogLines - 1) moveLog.erase(moveLog.begin());
  Pawn* unit = actingUnit;
  switch (step) {
    case kPlanStep:
      SeedRandom(aiSeed);
      planner.GatherTiles(unit);
      planner.BeginPlans(false);
      planning = true;
      planRandom.reset();
      ContinuePlan();
      break;
    case kMoveStep: {
      AddLogLine("Attempted to move " + unit->GetMechName() + " from " +
                 unit->GetSpace().GetString() + " to " + aiDest.GetString() + " \n");
      if (unit->GetSpace() != aiDest) {
        LastAction action;
        action.pawn = unit->GetId();
        action.action = "Move";
        action.origin = unit->GetSpace();
        action.pawnType = unit->GetType();
        action.team = unit->GetTeam();
        action.turn = turn;
        GameEventLog::SetLastAction(action);
        if (!unit->Move(aiDest)) std::puts("AI movement failed for inexplicable reason?");
      }
      break;
    }
    case kAttackStep: {
      if (board->IsValid(aiTarget)) {
        if (unit->FireWeapon(aiTarget, unit->GetSelectedWeapon()) == 0) unit->DisarmSkill();
        if (automated && unit->HasQueuedShot()) unit->FireQueuedShot();
      }
      unit->Deactivate();
      elapsed = kAfterAttackHeadStart;
      if (!unit->HasQueuedShot()) unit->SetNotAttacking(true);
      break;
    }
    case kDoneStep:
      NextUnit();
      break;
  }
}

namespace {

// After a plan the generator goes on from the clock, as it would without the plans' seeds.
void SeedFromClock() {
  SeedRandom(static_cast<int>(static_cast<std::uint32_t>(
      static_cast<std::uint64_t>(FrameTimer::GetSeedClockMs()) & 0xFFFFFFFFu)));
}

}  // namespace

void EnemyTurnRunner::ContinuePlan() {
  if (planRandom) planRandom->Restore();
  if (!planner.ContinuePlans(planBudgetMs)) {
    planRandom = RandomState::Save();
    SeedFromClock();
    return;
  }
  planning = false;
  planRandom.reset();
  TakePlan();
}

void EnemyTurnRunner::TakePlan() {
  Pawn* unit = actingUnit;
  const AiPlan plan = planner.ChoosePlan();
  aiDest = plan.move;
  aiTarget = plan.target;
  planScore = plan.targetScore;
  planPositionScore = plan.positionScore;
  AddLogLine(unit->GetMechName() + " " + AiPlanner::PlanText(plan) + " from " +
             unit->GetSpace().GetString() + " \n");
  if (unit->IsBurrower() && !board->IsValid(unit->GetSpace())) elapsed = kBurrowedHeadStart;
  if (planner.ShouldAttackInPlace())
    RunStep(kAttackStep);
  else
    GameEventLog::AddEvent(GameEvent::SaveRun, kAnyEventValue);
  aiSeed = RandomNot(aiSeed);
  SeedFromClock();
}

void EnemyTurnRunner::DrawMovePreview() {
  if (!actingUnit || !board || (lastStep != kPlanStep && lastStep != kMoveStep)) return;
  actingUnit->MarkReachableSpaces(startSpace);
  if (actingUnit->GetSpace() != startSpace) board->MarkSpaceColor(startSpace, kPreviewColor);
  if (actingUnit->IsAnimationRunning()) board->MarkSpaceColor(aiDest, kPreviewColor);
}

void EnemyTurnRunner::DrawDebug(Pawn* hovered) {
  planner.DrawDebug(actingUnit != nullptr ? actingUnit : hovered);
}

void EnemyTurnRunner::PrintHistory(ConsoleReplies& replies) const {
  for (const std::string& line : moveLog) {
    std::printf("%s", line.c_str());
    replies.Reply(line);
  }
}

void EnemyTurnRunner::Save(LuaTableWriter& writer) const {
  writer.WriteInt("aiState", static_cast<int>(lastStep));
  writer.WriteFloat("aiDelay", elapsed);
  writer.WriteInt("aiSeed", aiSeed);
  // A plan not yet complete is made again after a load, from the same seed: the unit is left
  // out, and the next ready unit (this one) plans first.
  if (!running || !actingUnit || planning) return;
  writer.WriteInt("aiPawn", actingUnit->GetId());
  writer.WritePoint("aiDest", aiDest);
  writer.WritePoint("aiTarget", aiTarget);
}

void EnemyTurnRunner::Load(const LuaTable& table) {
  const int savedStep = table.GetInt("aiState", static_cast<int>(kPlanStep));
  if (savedStep < static_cast<int>(kPlanStep) || savedStep > static_cast<int>(kDoneStep))
    RefuseSave("\"aiState\" " + std::to_string(savedStep) + " is not a step");
  lastStep = static_cast<Step>(savedStep);
  elapsed = table.GetFloat("aiDelay", 0.0f);
  // A delay that is not finite (an edited "0/0" or "-1e300") starts the step afresh.
  if (!std::isfinite(elapsed)) elapsed = 0.0f;
  const int pawnId = table.GetInt("aiPawn", -1);
  aiSeed = table.Exists("aiSeed") ? table.GetInt("aiSeed", 0) : Random();
  // A unit of the board this runner had before is never kept.
  actingUnit = nullptr;
  planning = false;
  planRandom.reset();
  if (pawnId == -1) return;
  actingUnit = board ? board->GetPawn(pawnId) : nullptr;
  if (!actingUnit) {
    // A save names a unit of its own board; should it not, the turn goes on with the next
    // ready unit.
    std::printf("Enemy turn: no unit with id %d on the loaded board\n", pawnId);
    lastStep = kDoneStep;
    aiDest = Point(-1, -1);
    aiTarget = Point(-1, -1);
    return;
  }
  startSpace = actingUnit->GetLastKnownSpace();
  actingUnit->SetSelected(true);
  aiDest = table.GetPoint("aiDest", Point(-1, -1));
  aiTarget = table.GetPoint("aiTarget", Point(-1, -1));
}

std::string EnemyTurnRunner::GetStateName(Step state) {
  switch (state) {
    case kPlanStep:
      return "Planning Pawn";
    case kMoveStep:
      return "Moving Pawn";
    case kAttackStep:
      return "Shooting";
    case kDoneStep:
      return "Nothing";
  }
  return "Nothing";
}
