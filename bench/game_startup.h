#pragma once
// The game's start-up, step by step as the program runs it, in a fresh home folder under /tmp
// named after the benchmark, then the frame clock at 60 frames a second. An empty text when all
// went well, else what failed.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "app/frame_timer.h"
#include "main/engine_links.h"
#include "main/game_services.h"
#include "quiet_stdout.h"
#include "script/lua_env.h"

inline std::string StartGameInFreshHome(const std::string& name) {
  std::string home = "/tmp/" + name + "_XXXXXX";
  if (!mkdtemp(home.data())) return "no home folder";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  InstallEngineLinks();
  static KorvaneServices services;
  static CApp app(services);
  {
    QuietStdout quiet;
    for (const StartupStep& step : services.StartupSteps())
      if (step.run(app)) return "the start-up step \"" + step.name + "\" failed";
  }
  if (!gActiveLua.GetError().empty()) return "start-up: " + gActiveLua.GetError();
  FrameTimer::Reset();
  FrameTimer::UpdateAt(1000.0 / 60.0, 1000.0 / 60.0);
  return "";
}

// A whole-game benchmark program: `setUp` (an empty text, or what failed), then the benchmarks.
// It fails when the set-up failed or a script failed while measuring.
inline int RunGameBenchmarks(const char* name, std::string (*setUp)(), int argc, char** argv) {
  if (const std::string failure = setUp(); !failure.empty())
    FailBenchmark(name, failure + " (" + SDL_GetError() + ")");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!gActiveLua.GetError().empty())
    FailBenchmark(name, "a script failed while measuring: " + gActiveLua.GetError());
  return 0;
}
