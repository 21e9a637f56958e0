// Reading board-state blocks at the sizes a saved battle may reach: the largest board with a
// record for every tile, units stacked a thousand to a tile, and the scripts' tags. Each should
// grow linearly with its argument.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <luabind/object.hpp>
#include <string>

#include "board/board.h"
#include "lua_api/lua_api.h"
#include "quiet_stdout.h"
#include "render/animation.h"
#include "script/lua_env.h"
#include "script/lua_object.h"
#include "script/save_text.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

// The block of a square board of the side, every tile a forest record.
std::string FullBoard(int side) {
  // The text grows with the square of the side: 16 gives 256 tile records, 64 gives 4096. The
  // trailing commas are legal in a Lua table.
  std::string text = "map_data = {[\"dimensions\"] = Point( " + std::to_string(side) + ", " +
                     std::to_string(side) + " ), [\"map\"] = {";
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y)
      text += "{[\"loc\"] = Point( " + std::to_string(x) + ", " + std::to_string(y) +
              " ), [\"terrain\"] = 6, },\n";
  return text + "}, }\n";
}

// The block of an 8 x 8 board with that many units stacked on four tiles.
std::string StackedUnits(int units) {
  std::string text = "map_data = {[\"dimensions\"] = Point( 8, 8 ), ";
  // The keys count from pawn1 and the ids from 100, so no two units share either. The location
  // cycles through (0,0), (1,0), (0,1), (1,1): unit 4 lands on (0,0) again, and 4096 units put
  // 1024 on each tile.
  for (int i = 0; i < units; ++i)
    text += "[\"pawn" + std::to_string(i + 1) +
            "\"] = {[\"type\"] = \"Scorpion1\", [\"iTeamId\"] = 6, [\"id\"] = " +
            std::to_string(100 + i) + ", [\"location\"] = Point(" + std::to_string(i % 2) + "," +
            std::to_string((i / 2) % 2) + "), },\n";
  // Equals the number in the last pawn key, since the keys start at 1.
  return text + "[\"pawn_count\"] = " + std::to_string(units) + ", }\n";
}

// Runs the text in the shared Lua state and hands back its map_data table, so gActiveLua must be
// initialised before a benchmark calls this.
LuaTable Block(const std::string& text) {
  lua_State* L = gActiveLua.L();
  std::string error;
  if (!RunSandboxedSaveText(L, text, "=bench", GameSaveTextConstructors(), SaveTextBudget(), error))
    FailBenchmark("board_state_bench", "the block does not run: " + error);
  // The luabind object holds its own registry reference to the table on top of the stack, so the
  // slot can be popped afterwards to leave the stack balanced.
  const LuaTable env = LuaTableOf(luabind::object(luabind::from_stack(L, -1)));
  lua_pop(L, 1);
  return env.GetTable("map_data");
}

void BM_ReadFullBoard(benchmark::State& state) {
  // Built once ahead of the loop, so generating and running the text stays out of the measured
  // time.
  const LuaTable block = Block(FullBoard(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    Board board;
    QuietStdout quiet;
    if (!board.ReadState(block)) FailBenchmark("board_state_bench", "the board refused its block");
  }
  // N is the number of tiles, not the side: sides 16, 32 and 64 report 256, 1024 and 4096, so a
  // cost linear in tiles fits as O(N).
  state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(BM_ReadFullBoard)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ReadStackedUnits(benchmark::State& state) {
  const LuaTable block = Block(StackedUnits(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // A copy of the factory's list as it stood before the read, marking which units must survive
    // the clean-up below.
    const std::vector<Pawn*> before = gPawnFactory.GetPawns();
    {
      // The inner scope destroys the board before the units it read are deleted, and without that
      // deletion they would pile up from one iteration to the next.
      Board board;
      QuietStdout quiet;
      if (!board.ReadState(block))
        FailBenchmark("board_state_bench", "the board refused its units");
    }
    gPawnFactory.DeletePawnsExcept(before);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadStackedUnits)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_AddTags(benchmark::State& state) {
  const int tags = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Board board;
    // Every name is different, so each call brings a tag the board does not hold yet.
    for (int i = 0; i < tags; ++i) board.AddTag("tag" + std::to_string(i));
    benchmark::DoNotOptimize(board.GetTags().size());
  }
  state.SetComplexityN(tags);
}
BENCHMARK(BM_AddTags)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(16384)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

int main(int argc, char** argv) {
  {
    // The block ends the silence before the benchmarks run, so their report is printed.
    QuietStdout quiet;
    InstallLuaBindings();
    if (gActiveLua.Init())
      FailBenchmark("board_state_bench", "the scripts did not load: " + gActiveLua.GetError());
    ClearAnimDefCache();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
