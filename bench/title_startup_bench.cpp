// ./bin/title_startup_bench: the program's start to the first frame of the title screen that
// takes input, with every real subsystem (window, sound, scripts, resource.dat, fonts, profiles),
// measured two ways. Needs a display (under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 on a machine
// without one).
//
// BM_LaunchToInteractiveTitle launches the program as a player does: a new process from the
// program file beside the benchmark, in a fresh user folder holding one profile, and times it
// from the launch to the line the program writes when its title is on screen (KORVANE_TITLE_FD).
// "warm" starts with the shader-program cache that an earlier start filled, as a returning
// player's does; "cold" with empty caches, as a first start. Beside each start it launches the
// machine's floor the same way, alternating with it: bin/bare_window, which opens an SDL window of
// the same size with a GL context, clears it once, swaps once and says so ("floor_ms"); "ratio" is
// the start's mean over the floor's. The test command's single short run (--benchmark_min_time=0)
// launches each once; by hand each runs five times.
//
// BM_StartToInteractiveTitle forks: each run is a child of the benchmark, from main's entry on, in
// an empty user folder with one profile; the time is the child's own clock. The child begins with
// the benchmark's libraries loaded and its code mapped, which a launched start pays for. Beside
// the wall time it reports the child's CPU time up to that frame, all threads ("cpu_ms") and the
// main thread alone ("main_cpu_ms"): on a loaded machine those vary less than the wall time. Its
// floor is a bare child that opens the same window the same way.
//
// Every measurement starts a moment after the last child ended (LetTheDisplaySettle).
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/process.h"
#include "game/game.h"
#include "main/engine_links.h"
#include "main/game_services.h"
#include "menus/main_menu.h"
#include "profiles/profile_store.h"
#include "quiet_stdout.h"
#include "support/exe_dir.h"

extern char** environ;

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

// A fresh folder for one launched start, removed with it.
struct TempFolder {
  TempFolder() {
    char name[] = "/tmp/korvane-launch-bench-XXXXXX";
    if (mkdtemp(name) != nullptr) path = name;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// The program file launched in a new process as a player launches it: `dataHome` its user folder,
// `cacheHome` its cache folder. The seconds from the launch to the line it writes once its first
// frame (the title, for the game) is on screen; -1 when it ended or failed before. The program
// is ended then.
double TimeLaunch(const std::string& program, const std::string& dataHome,
                  const std::string& cacheHome, const std::string& workFolder) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1.0;
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("XDG_DATA_HOME=", 0) == 0 || entry.rfind("XDG_CACHE_HOME=", 0) == 0 ||
        entry.rfind("KORVANE_TITLE_FD=", 0) == 0)
      continue;
    env.push_back(entry);
  }
  env.push_back("XDG_DATA_HOME=" + dataHome);
  env.push_back("XDG_CACHE_HOME=" + cacheHome);
  env.push_back("KORVANE_TITLE_FD=3");
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
  fflush(stdout);
  const Clock::time_point start = Clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  double wall = -1.0;
  if (spawned == 0) {
    char c = 0;
    bool lineEnded = false;
    while (!lineEnded) {
      const ssize_t n = read(fds[0], &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      lineEnded = c == '\n';
    }
    if (lineEnded) wall = std::chrono::duration<double>(Clock::now() - start).count();
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(fds[0]);
  return wall;
}

// One launched start of `program` in a fresh user folder holding the profile "Alpha", with the
// cache folder given (empty: a fresh one).
double LaunchWithProfile(const std::string& program, const std::string& cache) {
  TempFolder folder;
  if (folder.path.empty()) return -1.0;
  const std::string user = folder.path + "/data/Korvane";
  std::error_code error;
  std::filesystem::create_directories(user + "/profile_Alpha", error);
  std::filesystem::create_directories(folder.path + "/cache", error);
  std::filesystem::create_directories(folder.path + "/run", error);
  if (error) return -1.0;
  std::ofstream(user + "/settings.lua") << "Settings = {\n  last_profile = \"Alpha\",\n}\n";
  return TimeLaunch(program, folder.path + "/data", cache.empty() ? folder.path + "/cache" : cache,
                    folder.path + "/run");
}

int gLaunches = 5;

// Launched starts with warm caches, or with empty ones (`cold`).
void BM_LaunchToInteractiveTitle(benchmark::State& state, bool cold) {
  const std::string game = ExecutableDir() + "korvane";
  const std::string bareWindow = ExecutableDir() + "bare_window";
  // The cache folder of a returning player: the cold starts, which run first, leave theirs to it.
  static TempFolder warmCache;
  static bool warmed = false;
  if (warmCache.path.empty()) FailBenchmark("title_startup_bench", "no cache folder");
  // Without a cold start before, one start fills the cache a returning player's start finds.
  if (!cold && !warmed && LaunchWithProfile(game, warmCache.path) < 0.0)
    FailBenchmark("title_startup_bench", "the launched program did not reach the title");
  double title = 0.0;
  double floor = 0.0;
  for (auto _ : state) {
    LetTheDisplaySettle();
    const double bare = LaunchWithProfile(bareWindow, "");
    if (bare < 0.0) FailBenchmark("title_startup_bench", "the launched bare window did not open");
    LetTheDisplaySettle();
    std::error_code ignored;
    if (cold) std::filesystem::remove_all(warmCache.path + "/Korvane", ignored);
    const double wall = LaunchWithProfile(game, warmCache.path);
    if (wall < 0.0)
      FailBenchmark("title_startup_bench", "the launched program did not reach the title");
    warmed = true;
    state.SetIterationTime(wall);
    title += wall;
    floor += bare;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = 1000.0 * floor / runs;
  state.counters["ratio"] = floor > 0.0 ? title / floor : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--benchmark_min_time=0") == 0) gLaunches = 1;
  for (const bool cold : {true, false})
    benchmark::RegisterBenchmark(
        cold ? "BM_LaunchToInteractiveTitle/cold" : "BM_LaunchToInteractiveTitle/warm",
        BM_LaunchToInteractiveTitle, cold)
        ->UseManualTime()
        ->Iterations(gLaunches)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
