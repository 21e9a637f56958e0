// One frame of a battle: the mission's per-frame update and the battle screen's drawing (board,
// units, panels, buttons) on our first mission's board in an idle player turn, after the game's
// own start-up (every start-up step, in its order: the window and drawing layer, scripts,
// language, texts, sound, font styles, pictures, profiles, pointer, maps). Reports the CPU time
// of the update, of the drawing, and of both together. Last, the player ends the turn and the
// enemy's turn is played frame by frame (the planner's work included) until the player's next
// turn is idle (in the test command's short run, at the fastest speed: see gShortRun):
// "longest_frame_ms" is the main thread's CPU time of its longest frame (the budget of a 60 Hz
// frame being 16.7 ms), "its_update_ms" that frame's update. A script error while setting up or
// in a frame ends the run: a frame that fails measures the error path, not the battle.
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/app.h"
#include "app/frame_timer.h"
#include "app/settings.h"
#include "board/board.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "game_startup.h"
#include "main/engine_links.h"
#include "main/game_services.h"
#include "mission/board_player.h"
#include "quiet_stdout.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "render/texture_loader.h"
#include "script/lua_env.h"
#include "support/first_mission.h"
#include "units/pawn_factory.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

GameMap* gMap = nullptr;
// The test command's single short iteration (--benchmark_min_time=0): the enemy's turn is played
// at the fastest game speed with the longest frame step, in a fraction of the frames. Run by hand,
// the turn plays at the default speed at 60 frames a second, as a player sees it.
bool gShortRun = false;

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

void Frame() {
  gMap->Update();
  BeginFrame();
  gMap->Draw();
  glFinish();
}

void BM_BattleFrame(benchmark::State& state) {
  for (auto _ : state) Frame();
  state.counters["per_frame"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One whole enemy turn, from the player's end of turn to the player's next idle turn; the
// iteration's time is the longest frame's main-thread CPU time. Runs once: the turn changes the
// battle.
void BM_EnemyTurnLongestFrame(benchmark::State& state) {
  BoardPlayer* mission = gMap->GetMission();
  double longest = 0.0;
  double longestUpdate = 0.0;  // the update's part of the longest frame
  int frames = 0;
  if (gShortRun) {
    SetSetting("speed", 1000);
    FrameTimer::Reset();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
  }
  for (auto _ : state) {
    SetSetting("no_confirm", 1);
    mission->EndTurn();
    bool left = false;  // the player's turn was left
    for (frames = 0; frames < 20000; ++frames) {
      const bool playerTurn = mission->GetState() == BoardPlayer::kPlayerTurn;
      if (!playerTurn) left = true;
      if (left && playerTurn && mission->IsPlayerTurnIdle()) break;
      const double start = ThreadCpuMs();
      gMap->Update();
      const double updated = ThreadCpuMs();
      BeginFrame();
      gMap->Draw();
      glFinish();
      const double end = ThreadCpuMs();
      if (end - start > longest) {
        longest = end - start;
        longestUpdate = updated - start;
      }
    }
    if (!left || frames >= 20000)
      FailBenchmark("battle_frame_bench", "the enemy's turn did not come back to the player");
    state.SetIterationTime(longest / 1000.0);
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["its_update_ms"] = longestUpdate;
  state.counters["frames"] = frames;
}

BENCHMARK(BM_BattleUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnemyTurnLongestFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The game's start-up, step by step as the program runs it, in a fresh home folder; then a new
// run whose first mission waits in an idle player turn with the three mechs deployed and the
// board faded in. An empty text when all went well, else what failed.
std::string SetUp() {
  if (const std::string failed = StartGameInFreshHome("battle_frame_bench"); !failed.empty())
    return failed;

  QuietStdout quiet;
  srand(7);
  gMap = new GameMap();
  gMap->StartNewGame(Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}));
  // The first island entered, its greeting closed and its first offered region started, as the
  // player's clicks do; the next update starts the mission. (Stopping the run's slide-in first
  // would let the map raise its greeting line, which holds the start back.)
  ChooseFirstMission(*gMap);
  gMap->Update();
  BoardPlayer* mission = gMap->GetMission();
  if (mission == nullptr) return "no mission";
  mission->GetBoard()->PlaceMechs(PointList());
  mission->ChangeTurn(BoardPlayer::kPlayerTurn);
  // Whole frames, as the benchmarks run them, until the turn is idle and the board has faded
  // in (the fade runs while the board is drawn); none may fail in the scripts.
  const auto ready = [mission] {
    return mission->IsPlayerTurnIdle() && mission->GetBoardFade() >= 1.0f;
  };
  for (int frame = 0; frame < 600 && !ready(); ++frame) Frame();
  if (!mission->IsPlayerTurnIdle()) return "the player's turn never became idle";
  if (mission->GetBoardFade() < 1.0f) return "the board never faded in";
  if (!gActiveLua.GetError().empty()) return "a battle frame: " + gActiveLua.GetError();
  // The pictures left for later, stored as the storing thread has long stored them by the time
  // a player reaches a battle: the frames measure the battle, not a first use.
  GL_StoreAllWaitingTextures();
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    gShortRun = gShortRun || arg == "--benchmark_min_time=0" || arg == "--benchmark_min_time=0s";
  }
  return RunGameBenchmarks("battle_frame_bench", SetUp, argc, argv);
}
