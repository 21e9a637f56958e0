// ./bin/title_startup_bench: the program's start, from main's entry to the first frame that
// draws the title screen and takes input, with every real subsystem (window, sound, scripts,
// resource.dat, fonts, profiles). Each run is a fresh child process in an empty user folder with
// one profile, as a returning player's start; the time is the child's own clock. Needs a display
// (under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 on a machine without one).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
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

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point gStart;
int gPipe = -1;

// Reports the time of its first drawn title frame and ends the program.
struct TimedGame : Game {
  void Draw() override {
    Game::Draw();
    if (reported || GetMode() != kModeMainMenu || !GetMainMenu().IsOpen()) return;
    reported = true;
    const double seconds = std::chrono::duration<double>(Clock::now() - gStart).count();
    if (write(gPipe, &seconds, sizeof(seconds)) != sizeof(seconds)) _exit(3);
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

// One start in a child process: the seconds to the first title frame, or -1.
double TimeOneStart() {
  int fds[2];
  if (pipe(fds) != 0) return -1.0;
  char folder[] = "/tmp/korvane-title-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return -1.0;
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
  double seconds = -1.0;
  if (read(fds[0], &seconds, sizeof(seconds)) != sizeof(seconds)) seconds = -1.0;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string remove = std::string("rm -rf ") + folder;
  if (std::system(remove.c_str()) != 0) return -1.0;
  return seconds;
}

void BM_StartToInteractiveTitle(benchmark::State& state) {
  for (auto _ : state) {
    const double seconds = TimeOneStart();
    if (seconds < 0.0) {
      state.SkipWithError("the program did not reach the title");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_StartToInteractiveTitle)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
