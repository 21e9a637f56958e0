/*
 * Binds console command names to the current profile; each handler looks it up by the empty key
 * when the command runs, so after a profile switch the same command acts on the new one.
 */
#include "profiles/profile_commands.h"

#include "core/console_commands.h"
#include "profiles/profile_store.h"

void RegisterProfileCommands(ConsoleCommands& commands) {
  commands.Add("tut_reset", [](const ConsoleCall&) { GetProfile("").ClearTutorials(); });
  commands.Add("debug unlock", [](const ConsoleCall&) { GetProfile("").SetUnlockAll(true); });
  for (const char* name : {"unlock all", "makeitso"})
    commands.Add(name, [](const ConsoleCall&) { GetProfile("").UnlockAllPilots(); });
  commands.Add("unlock ach", [](const ConsoleCall&) { GetProfile("").UnlockAllAchievements(); });
  commands.Add(
      "ach", [](const ConsoleCall& call) { GetProfile("").MarkAchievementUnlocked(call.Args()); });
}
