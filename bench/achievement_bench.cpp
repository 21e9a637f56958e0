// ./bin/achievement_bench: reading a profile's achievements (the unlocked ids and the trackers)
// at growing lengths, up to lists far over what a profile keeps (those are cut to their first
// entries). No window needed.
#include <benchmark/benchmark.h>

#include <string>

#include "progress/achievement_record.h"
#include "quiet_stdout.h"
#include "script/lua_env.h"
#include "script/lua_table.h"

namespace {

void BM_AchievementsRead(benchmark::State& state) {
  LuaEnv env;
  if (env.Init()) FailBenchmark("achievement_bench", "no Lua state");
  const std::string ids = std::to_string(state.range(0));
  const std::string error =
      env.RunString("T = { achievements = {}, trackers = {} } for i = 1, " + ids +
                    " do T.achievements['Ach_' .. i] = i % 4 T.trackers['Track_' .. i] = i end");
  if (!error.empty()) FailBenchmark("achievement_bench", error);
  const LuaTable profile(env, "T");
  std::size_t kept = 0;
  for (auto _ : state) {
    AchievementRecord record;
    QuietStdout quiet;
    record.Read(profile);
    kept = record.GetUnlocked().size();
  }
  state.SetLabel(std::to_string(kept) + " ids kept");
}
BENCHMARK(BM_AchievementsRead)->Arg(1000)->Arg(4096)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
