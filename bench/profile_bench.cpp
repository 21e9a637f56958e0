// ./bin/profile_bench: saving and loading a profile that holds a few hundred filed games (every
// change of a profile saves it whole). Runs in a user folder of its own; no window needed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/file_helper.h"
#include "app/save_cache.h"
#include "app/save_flush.h"
#include "app/settings.h"
#include "lua_api/lua_api.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "quiet_stdout.h"
#include "script/lua_env.h"

namespace {

// A profile with `games` finished games of three-mech squads (the top list keeps most of them).
Profile& FilledProfile(int games) {
  static Profile profile;
  static int filled = -1;
  if (filled == games) return profile;
  profile = Profile();
  profile.InitNew("Bench", "Bench", true);
  for (int i = 0; i < games; ++i) {
    SquadRecord squad;
    squad.id = i % 16;
    squad.mechTypes = {"PunchMech", "TankMech", "ArtiMech"};
    squad.imageOffsets = {0, 1, 2};
    squad.weapons = {"Prime_Punchmech", "", "Brute_Tankmech", "", "Ranged_Artillerymech", ""};
    StatTracker& stats = profile.GetStatTracker();
    stats.StartGame(squad);
    stats.AddScore((i * 7919) % 5000);
    stats.EndGame(i % 5, i % 3 == 0, 1);
  }
  filled = games;
  return profile;
}

void SetUpFolder() {
  static bool done = false;
  if (done) return;
  const std::string root = std::filesystem::temp_directory_path() / "korvane_profile_bench";
  std::filesystem::create_directories(root);
  setenv("XDG_DATA_HOME", root.c_str(), 1);
  SetUserSubfolder("");
  InitSaveCache();
  InstallLuaBindings();
  done = true;
}

void BM_ProfileSave(benchmark::State& state) {
  SetUpFolder();
  Profile& profile = FilledProfile(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!profile.Save()) FailBenchmark("profile_bench", "the profile did not save");
  state.SetLabel(std::to_string(profile.GetStatTracker().GetTopList().size()) + " filed games");
}
BENCHMARK(BM_ProfileSave)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_ProfileLoad(benchmark::State& state) {
  SetUpFolder();
  Profile& profile = FilledProfile(static_cast<int>(state.range(0)));
  if (!profile.Save()) FailBenchmark("profile_bench", "the profile did not save");
  const int games = profile.GetStatTracker().GetGames();
  for (auto _ : state) {
    Profile loaded;
    loaded.InitNew("Bench", "Bench", false);
    QuietStdout quiet;
    loaded.Load();
    if (loaded.GetStatTracker().GetGames() != games)
      FailBenchmark("profile_bench", "the loaded profile lost its games");
  }
}
BENCHMARK(BM_ProfileLoad)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
