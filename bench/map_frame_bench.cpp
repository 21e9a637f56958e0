// One frame of the campaign map between missions (the map's update and the map screen's drawing:
// sea, islands, top bar, panels), after the game's own start-up: in the world view with the
// pointer on the first island (its information panel open), and in the island view of that
// island with the pointer on an offered region. Reports the CPU time of one whole frame in each
// view. A script error while setting up or in a frame ends the run.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "app/frame_timer.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "game_startup.h"
#include "main/engine_links.h"
#include "main/game_services.h"
#include "quiet_stdout.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "script/lua_env.h"
#include "units/pawn_factory.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

GameMap* gMap = nullptr;
Point gIslandPoint;
Point gRegionPoint;

void BeginFrame() {
  GL_BeginFrame();
  GL_SetViewport(0, 0, kW, kH);
  GL_SetOrtho(0.0f, static_cast<float>(kW), static_cast<float>(kH), 0.0f, -50.0f, 50.0f);
  GL_ClearColorAndStencil();
  GL_LoadIdentity();
  GL_EnableAlphaBlend();
  GL_ClearColorStack();
}

void Frame(Point pointer) {
  gMap->OnMouseMove(pointer.x, pointer.y);
  gMap->Update();
  BeginFrame();
  gMap->Draw();
  glFinish();
}

void Measure(benchmark::State& state, Point pointer) {
  for (auto _ : state) Frame(pointer);
  state.counters["per_frame"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MapFrameWorldView(benchmark::State& state) {
  if (!gMap->islandMap.IsWorldView()) FailBenchmark("map_frame_bench", "not in the world view");
  Measure(state, gIslandPoint);
}

void BM_MapFrameIslandView(benchmark::State& state) {
  // Entered once, the island stays for the following runs.
  if (gMap->islandMap.IsWorldView()) {
    gMap->OnMouseMove(gIslandPoint.x, gIslandPoint.y);
    gMap->OnMouseClick(1, 1);
    for (int i = 0; i < 120 && (gMap->islandMap.IsZooming() || gMap->islandMap.IsAnimating()); ++i)
      Frame(Point(-1, -1));
    if (gMap->islandMap.IsWorldView() || gMap->islandMap.IsZooming())
      FailBenchmark("map_frame_bench", "the click on the first island did not enter it");
    const IncidentRegion* offered = nullptr;
    for (int i = 0; i < IslandMap::kRegionCount && offered == nullptr; ++i)
      if (gMap->islandMap.GetRegion(i)->HasMission()) offered = gMap->islandMap.GetRegion(i);
    if (offered == nullptr) FailBenchmark("map_frame_bench", "the island offers no mission");
    gRegionPoint = gMap->islandMap.IslandToScreen(offered->GetCentre());
  }
  Measure(state, gRegionPoint);
}

BENCHMARK(BM_MapFrameWorldView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFrameIslandView)->Unit(benchmark::kMillisecond);

// The game's start-up, step by step as the program runs it, in a fresh home folder; then a new
// run on the world view, the slide-in over. An empty text when all went well, else what failed.
std::string SetUp() {
  if (const std::string failed = StartGameInFreshHome("map_frame_bench"); !failed.empty())
    return failed;

  QuietStdout quiet;
  srand(7);
  gMap = new GameMap();
  gMap->StartNewGame(Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}));
  gMap->GetIntroTransition().Stop(false);
  const Rect2D island = gMap->islandMap.GetIslandScreenRect(0);
  gIslandPoint = Point(island.x + island.w / 2, island.y + island.h / 2);
  Frame(gIslandPoint);
  if (gMap->islandMap.GetHoveredIsland() != 0) return "the first island is not under the pointer";
  if (!gActiveLua.GetError().empty()) return "a map frame: " + gActiveLua.GetError();
  return "";
}

}  // namespace

int main(int argc, char** argv) { return RunGameBenchmarks("map_frame_bench", SetUp, argc, argv); }
