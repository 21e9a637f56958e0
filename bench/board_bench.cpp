// Drawing the 8 x 8 battle board with the real drawing layer: the ground, objects and preview
// layers of every tile and the icon layer, on the grass tileset with water, acid, lava, ice,
// forest, sand, buildings, a pod, marks and the coordinates. Reports the time per frame.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "app/event.h"
#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_rows.h"
#include "game_window.h"
#include "lua_api/lua_api.h"
#include "quiet_stdout.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "script/lua_env.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

SDL_Window* gWindow = nullptr;

// The bench map, in the letters of tests/board/board_rows.h.
const char* kMap[8] = {"....1.l.", ".ff..2..", ".ff.....", "...p..3.",
                       "~~..ss..", "~~..ss.i", "aa....ii", "aa......"};

void Build(Board& board) {
  BuildBoardFromRows(board, kMap);
  board.GetSpace(4, 3).SetTileColor(GL_Color(255, 50, 50, 1));
  board.GetSpace(3, 4).SetTileColor(GL_Color(50, 255, 50, 1));
}

void BM_DrawBoard(benchmark::State& state) {
  Board board;
  Build(board);
  BoardSpace::showGrid = true;
  for (auto _ : state) {
    GL_BeginFrame();
    GL_SetViewport(0, 0, kW, kH);
    GL_SetOrtho(0.0f, static_cast<float>(kW), static_cast<float>(kH), 0.0f, -50.0f, 50.0f);
    GL_ClearColorAndStencil();
    GL_LoadIdentity();
    GL_EnableAlphaBlend();
    GL_PushMatrix();
    GL_Translate(board.GetOrigin(-1));
    board.Draw(0);
    board.DrawForeground();
    GL_PopMatrix();
    glFinish();
  }
  state.counters["per_frame"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_DrawBoard)->Unit(benchmark::kMillisecond);

// A hidden window with the game's drawing set-up, its scripts and every picture of resource.dat.
bool SetUp() {
  gWindow = OpenGameWindow("board_bench", kW, kH);
  if (!gWindow) return false;
  QuietStdout quiet;
  ClearAnimDefCache();
  BoardSpace::LoadTileset("tiles_grass");
  FrameTimer::Reset();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!SetUp())
    FailBenchmark("board_bench",
                  std::string("no GL window, scripts or resources (") + SDL_GetError() + ")");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
