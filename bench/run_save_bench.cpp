// The run save, written once each turn: the text of a run on its first island with three
// offered missions and a battle in an idle player turn, and the load of that text into a fresh
// campaign map (running the text, then reading its blocks), after the game's own start-up.
// Reports the CPU time of the writing and of the loading, and the text's size.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/frame_timer.h"
#include "board/board.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "game_startup.h"
#include "lua_api/lua_api.h"
#include "main/engine_links.h"
#include "main/game_services.h"
#include "mission/board_player.h"
#include "quiet_stdout.h"
#include "script/lua_env.h"
#include "support/first_mission.h"
#include "units/pawn_factory.h"

namespace {

GameMap* gMap = nullptr;

void BM_RunSaveWrite(benchmark::State& state) {
  std::size_t size = 0;
  for (auto _ : state) size = gMap->GetSaveText().size();
  state.counters["bytes"] = static_cast<double>(size);
}

void BM_RunSaveLoad(benchmark::State& state) {
  const std::string text = gMap->GetSaveText();
  const std::vector<Pawn*> before = gPawnFactory.GetPawns();
  for (auto _ : state) {
    QuietStdout quiet;
    if (const std::string error = gActiveLua.RunString(text); !error.empty())
      FailBenchmark("run_save_bench", "the run save does not run: " + error);
    auto loaded = std::make_unique<GameMap>();
    loaded->LoadSave();
    benchmark::DoNotOptimize(loaded->GetMission());
    state.PauseTiming();
    if (loaded->GetMission() == nullptr)
      FailBenchmark("run_save_bench", "the loaded run has no battle");
    loaded.reset();
    gPawnFactory.DeletePawnsExcept(before);
    state.ResumeTiming();
  }
  // The live run is the scripts' map again.
  EngineLink<ActiveLuaLinks>::Get().SetGame(gActiveLua, gMap);
  EngineLink<ActiveLuaLinks>::Get().SetBoard(gActiveLua, gMap->GetMission()->GetBoard());
}

BENCHMARK(BM_RunSaveWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunSaveLoad)->Unit(benchmark::kMillisecond);

// The game's start-up, then a new run whose first mission waits in an idle player turn with
// three more missions offered on the island. An empty text when all went well, else what failed.
std::string SetUp() {
  if (const std::string failed = StartGameInFreshHome("run_save_bench"); !failed.empty())
    return failed;

  QuietStdout quiet;
  srand(7);
  gMap = new GameMap();
  gMap->StartNewGame(Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}));
  // The first island entered, its greeting closed and its first offered region started, as the
  // player's clicks on the map do; the next update starts the mission.
  ChooseFirstMission(*gMap);
  gMap->Update();
  BoardPlayer* mission = gMap->GetMission();
  if (mission == nullptr) return "no mission";
  // Three offered missions beside the battle.
  for (int i = 0; i < IslandMap::kRegionCount && gMap->islandMap.CountOfferedRegions() < 4; ++i)
    if (gMap->islandMap.GetRegion(i)->IsEmpty()) gMap->islandMap.SetMissionOnRegion(i, "", "");
  if (gMap->islandMap.CountOfferedRegions() != 4) return "not three offered missions";
  mission->GetBoard()->PlaceMechs(PointList());
  mission->ChangeTurn(BoardPlayer::kPlayerTurn);
  for (int frame = 0; frame < 600 && !mission->IsPlayerTurnIdle(); ++frame) gMap->Update();
  if (!mission->IsPlayerTurnIdle()) return "the player's turn never became idle";
  if (!gActiveLua.GetError().empty()) return "setting up: " + gActiveLua.GetError();
  return "";
}

}  // namespace

int main(int argc, char** argv) { return RunGameBenchmarks("run_save_bench", SetUp, argc, argv); }
