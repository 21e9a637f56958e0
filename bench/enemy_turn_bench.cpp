// The enemy planner over one whole enemy turn on a full 8 x 8 board with our scripts: for every
// enemy the candidate tiles, one "ScorePositioning" call per tile and one weapon effect and target
// score per target point, then the choice. The units are put back after each plan, so every
// iteration plans the same turn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_rows.h"
#include "core/random.h"
#include "lua_api/lua_api.h"
#include "mission/ai_planner.h"
#include "quiet_stdout.h"
#include "render/animation.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "units/pawn.h"

namespace {

// The bench map, in the letters of tests/board/board_rows.h.
const char* kMap[8] = {"....1.l.", ".ff..2..", ".ff.....", "...p..3.",
                       "~~..ss..", "~~..ss.i", "aa....ii", "aa...m.."};

struct Placed {
  const char* type;
  int team;
  Point at;
};
const Placed kUnits[] = {
    {"PunchMech", 1, {1, 3}}, {"BulwarkMech", 1, {2, 4}}, {"LobberMech", 1, {3, 2}},
    {"Scorpion1", 6, {6, 1}}, {"Scorpion1", 6, {7, 4}},   {"Hornet1", 6, {5, 6}},
    {"Hornet1", 6, {0, 0}},   {"Beetle1", 6, {4, 0}},     {"Beetle1", 6, {6, 6}},
    {"Leaper1", 6, {3, 7}},   {"Scorpion1", 6, {7, 2}},
};

class Battle {
 public:
  Battle() {
    BuildBoardFromRows(board, kMap);
    board.RebuildBuildingList();
    for (const Placed& p : kUnits) {
      units.push_back(std::make_unique<Pawn>(p.type, p.team));
      Pawn* unit = units.back().get();
      unit->AddWeapon("Move");
      for (const std::string& id :
           CallLuaMethodList<std::string>(gActiveLua, p.type, "GetSkillList"))
        unit->AddWeapon(id);
      unit->PowerAllWeapons(true);
      if (p.team == 1) unit->SetMech();
      board.AddPawn(unit, p.at);
    }
    links.SetBoard(gActiveLua, &board);
    if (!gActiveLua.GetError().empty())
      FailBenchmark("enemy_turn_bench", "the units: " + gActiveLua.GetError());
  }
  ~Battle() {
    links.SetBoard(gActiveLua, nullptr);
    board.ClearBoard();
  }
  Board board;
  std::vector<std::unique_ptr<Pawn>> units;
  GameLuaLinks links;
};

void BM_PlanOneEnemyTurn(benchmark::State& state) {
  Battle battle;
  AiPlanner planner(&battle.board);
  int64_t tiles = 0;
  int64_t units = 0;
  for (auto _ : state) {
    int seed = 12345;
    for (const auto& unit : battle.units) {
      if (!unit->IsEnemy()) continue;
      SeedRandom(seed);
      unit->SelectDefaultWeapon();
      planner.GatherTiles(unit.get());
      planner.BuildPlans(false);
      benchmark::DoNotOptimize(planner.ChoosePlan());
      seed = RandomNot(seed);
      tiles += static_cast<int64_t>(planner.GetPlans().size());
      ++units;
    }
  }
  state.counters["units/turn"] =
      benchmark::Counter(static_cast<double>(units) / static_cast<double>(state.iterations()));
  state.counters["scored tiles/turn"] =
      benchmark::Counter(static_cast<double>(tiles) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlanOneEnemyTurn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  {
    QuietStdout quiet;
    InstallLuaBindings();
    if (gActiveLua.Init())
      FailBenchmark("enemy_turn_bench", "the scripts did not load: " + gActiveLua.GetError());
    ClearAnimDefCache();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!gActiveLua.GetError().empty())
    FailBenchmark("enemy_turn_bench", "a script failed while planning: " + gActiveLua.GetError());
  return 0;
}
