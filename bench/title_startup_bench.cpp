// ./bin/title_startup_bench: the program's start, from main's entry to the first frame that
// draws the title screen and takes input, with every real subsystem (window, sound, scripts,
// resource.dat, fonts, profiles). Each run is a fresh child process in an empty user folder with
// one profile, as a returning player's start; the time is the child's own clock. Beside the wall
// time it reports the child's CPU time up to that frame, all threads ("cpu_ms") and the main
// thread alone ("main_cpu_ms"): on a loaded machine those vary less than the wall time. Needs a
// display (under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 on a machine without one).
//
// Beside each start it measures the machine's floor the same way, alternating with it: a bare
// child that opens an SDL window of the same size with a GL context, clears it once and swaps
// once ("floor_ms"); "ratio" is the start's mean wall time over the floor's. Both are measured
// a moment after the last child ended (LetTheDisplaySettle).
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/process.h"
#include "game/game.h"
#include "main/engine_links.h"
#include "main/game_services.h"
#include "menus/main_menu.h"
#include "profiles/profile_store.h"
#include "quiet_stdout.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point gStart;
int gPipe = -1;

// What a child reports: the wall time, then the CPU time of the process and of its main thread,
// in seconds.
struct StartTimes {
  double wall = -1.0;
  double cpu = 0.0;
  double mainCpu = 0.0;
};

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Reports the time of its first drawn title frame and ends the program.
struct TimedGame : Game {
  void Draw() override {
    Game::Draw();
    if (reported || GetMode() != GameMode::kMainMenu || !GetMainMenu().IsOpen()) return;
    reported = true;
    StartTimes times;
    times.wall = std::chrono::duration<double>(Clock::now() - gStart).count();
    times.cpu = CpuSeconds(RUSAGE_SELF);
    times.mainCpu = CpuSeconds(RUSAGE_THREAD);
    if (write(gPipe, &times, sizeof(times)) != sizeof(times)) _exit(3);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  bool reported = false;
};

struct TimedServices : KorvaneServices {
  GameRoot* CreateGame() override {
    if (!HasCurrentProfile()) CreateProfile("Alpha", true);
    return new TimedGame();
  }
};

// The display server is still tearing down the last child's window and context for some
// tens of milliseconds after it ends, and answers a new client only then: a start begun at
// once would be charged for the one before it. Each measurement, the floor's and the game's
// alike, starts on a settled server, as a player's start does.
void LetTheDisplaySettle() { usleep(250 * 1000); }

// One start in a child process: its times to the first title frame; a wall time of -1 when it
// failed.
StartTimes TimeOneStart() {
  StartTimes times;
  int fds[2];
  if (pipe(fds) != 0) return times;
  char folder[] = "/tmp/korvane-title-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return times;
  fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    gPipe = fds[1];
    if (freopen("/dev/null", "w", stdout) == nullptr) _exit(4);
    setenv("XDG_DATA_HOME", folder, 1);
    if (chdir(folder) != 0) _exit(5);
    gStart = Clock::now();
    InstallEngineLinks();
    TimedServices services;
    const char* args[] = {"korvane"};
    _exit(AppMain(1, const_cast<char**>(args), services));
  }
  close(fds[1]);
  if (read(fds[0], &times, sizeof(times)) != sizeof(times)) times = StartTimes();
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string remove = std::string("rm -rf ") + folder;
  if (std::system(remove.c_str()) != 0) return StartTimes();
  return times;
}

// The floor in a child process: from its start to the first swapped frame of a bare window
// with a GL context; -1 when a step failed.
double TimeBareWindow() {
  int fds[2];
  if (pipe(fds) != 0) return -1.0;
  fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const Clock::time_point start = Clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(3);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          1280, 720, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) _exit(4);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    if (write(fds[1], &wall, sizeof(wall)) != sizeof(wall)) _exit(5);
    _exit(0);
  }
  close(fds[1]);
  double wall = -1.0;
  if (read(fds[0], &wall, sizeof(wall)) != sizeof(wall)) wall = -1.0;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return wall;
}

void BM_StartToInteractiveTitle(benchmark::State& state) {
  double cpu = 0.0;
  double mainCpu = 0.0;
  double title = 0.0;
  double floor = 0.0;
  for (auto _ : state) {
    LetTheDisplaySettle();
    const double bare = TimeBareWindow();
    if (bare < 0.0) FailBenchmark("title_startup_bench", "the bare window did not open");
    LetTheDisplaySettle();
    const StartTimes times = TimeOneStart();
    if (times.wall < 0.0)
      FailBenchmark("title_startup_bench", "the program did not reach the title");
    state.SetIterationTime(times.wall);
    title += times.wall;
    floor += bare;
    cpu += times.cpu;
    mainCpu += times.mainCpu;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = 1000.0 * cpu / runs;
  state.counters["main_cpu_ms"] = 1000.0 * mainCpu / runs;
  state.counters["floor_ms"] = 1000.0 * floor / runs;
  state.counters["ratio"] = floor > 0.0 ? title / floor : 0.0;
}
BENCHMARK(BM_StartToInteractiveTitle)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
