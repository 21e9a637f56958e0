// Path searches on the 8 x 8 battle board with a dozen units, as the enemy planner calls them
// many times per turn: the reachable tiles of every unit (a fresh search, and again from the
// cache) and A* paths from every unit to each tile it can reach.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_rows.h"
#include "lua_api/lua_api.h"
#include "quiet_stdout.h"
#include "render/animation.h"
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
    {"Leaper1", 6, {3, 7}},   {"TitanMech", 1, {0, 5}},   {"Scorpion1", 6, {7, 2}},
};

class Battle {
 public:
  Battle() {
    BuildBoardFromRows(board, kMap);
    board.RebuildBuildingList();
    for (const Placed& p : kUnits) {
      units.push_back(std::make_unique<Pawn>(p.type, p.team));
      board.AddPawn(units.back().get(), p.at);
    }
    if (!gActiveLua.GetError().empty())
      FailBenchmark("path_bench", "the units: " + gActiveLua.GetError());
  }
  ~Battle() { board.ClearBoard(); }
  Board board;
  std::vector<std::unique_ptr<Pawn>> units;
};

constexpr int kRange = 4;

void BM_GetReachableCold(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    for (const auto& unit : battle.units) {
      battle.board.ClearCache();
      benchmark::DoNotOptimize(
          battle.board.GetReachable(unit->GetSpace(), kRange, unit->GetPathProf()));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(battle.units.size()));
}
BENCHMARK(BM_GetReachableCold)->Unit(benchmark::kMicrosecond);

void BM_GetReachableCached(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    for (const auto& unit : battle.units)
      benchmark::DoNotOptimize(
          battle.board.GetReachable(unit->GetSpace(), kRange, unit->GetPathProf()));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(battle.units.size()));
}
BENCHMARK(BM_GetReachableCached)->Unit(benchmark::kMicrosecond);

// One A* path from every unit to every tile it can reach (the paths are never cached).
void BM_GetPathToEachReachableTile(benchmark::State& state) {
  Battle battle;
  std::vector<std::pair<const Pawn*, PointList>> goals;
  for (const auto& unit : battle.units)
    goals.push_back(
        {unit.get(), battle.board.GetReachable(unit->GetSpace(), kRange, unit->GetPathProf())});
  int64_t paths = 0;
  for (auto _ : state) {
    for (const auto& [unit, reach] : goals)
      for (const Point& to : reach) {
        benchmark::DoNotOptimize(battle.board.GetPath(unit->GetSpace(), to, unit->GetPathProf()));
        ++paths;
      }
  }
  state.SetItemsProcessed(paths);
}
BENCHMARK(BM_GetPathToEachReachableTile)->Unit(benchmark::kMicrosecond);

// A path across the whole board, corner to corner, for a walker.
void BM_GetPathAcrossTheBoard(benchmark::State& state) {
  Battle battle;
  const int profile = PATH_GROUND + 16;
  for (auto _ : state)
    benchmark::DoNotOptimize(battle.board.GetPath(Point(0, 1), Point(7, 6), profile));
}
BENCHMARK(BM_GetPathAcrossTheBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  {
    QuietStdout quiet;
    InstallLuaBindings();
    if (gActiveLua.Init())
      FailBenchmark("path_bench", "the scripts did not load: " + gActiveLua.GetError());
    ClearAnimDefCache();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
