// One frame of a battle: the mission's per-frame update and the battle screen's drawing (board,
// units, panels, buttons) on our first mission's board in an idle player turn, with the real
// drawing layer, scripts, texts and fonts. Reports the CPU time of the update, of the drawing,
// and of both together.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/event.h"
#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "board/board.h"
#include "board/board_space.h"
#include "board/map_data.h"
#include "campaign/game_map.h"
#include "game_window.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "quiet_stdout.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "text/font_control.h"
#include "text/text_tables.h"
#include "units/pawn_factory.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

SDL_Window* gWindow = nullptr;
GameMap* gMap = nullptr;

void BeginFrame() {
  GL_BeginFrame();
  GL_SetViewport(0, 0, kW, kH);
  GL_SetOrtho(0.0f, static_cast<float>(kW), static_cast<float>(kH), 0.0f, -50.0f, 50.0f);
  GL_ClearColorAndStencil();
  GL_LoadIdentity();
  GL_EnableAlphaBlend();
  GL_ClearColorStack();
}

void BM_BattleUpdate(benchmark::State& state) {
  for (auto _ : state) gMap->Update();
}

void BM_BattleDraw(benchmark::State& state) {
  for (auto _ : state) {
    BeginFrame();
    gMap->Draw();
    glFinish();
  }
}

void BM_BattleFrame(benchmark::State& state) {
  for (auto _ : state) {
    gMap->Update();
    BeginFrame();
    gMap->Draw();
    glFinish();
  }
  state.counters["per_frame"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BattleUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

// A hidden window with the game's drawing set-up, scripts, texts, fonts, maps and pictures; a
// new run whose first mission waits in an idle player turn with the three mechs deployed.
bool SetUp() {
  gWindow = OpenGameWindow("battle_frame_bench", kW, kH);
  if (!gWindow) return false;
  QuietStdout quiet;
  InitLanguageTexts();
  g_FontControl.LoadFonts();
  LoadAllMaps();
  ClearAnimDefCache();
  BoardSpace::LoadTileset("tiles_grass");
  FrameTimer::Reset();
  FrameTimer::UpdateAt(1000.0 / 60.0, 1000.0 / 60.0);

  srand(7);
  gMap = new GameMap();
  gMap->StartNewGame(Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}));
  gMap->Update();
  BoardPlayer* mission = gMap->GetMission();
  if (mission == nullptr) return false;
  mission->GetBoard()->PlaceMechs(PointList());
  mission->ChangeTurn(BoardPlayer::kPlayerTurn);
  for (int frame = 0; frame < 600 && !mission->IsPlayerTurnIdle(); ++frame) gMap->Update();
  return mission->IsPlayerTurnIdle();
}

}  // namespace

int main(int argc, char** argv) {
  if (!SetUp()) {
    fprintf(stderr, "battle_frame_bench: no GL window, scripts, resources or battle (%s)\n",
            SDL_GetError());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
