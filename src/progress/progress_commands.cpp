#include "progress/progress_commands.h"

#include "core/console_commands.h"
#include "progress/overlay_helper.h"
#include "progress/profiles.h"

void RegisterProgressCommands(ConsoleCommands& commands) {
  // "zud_clear" clears every achievement, and with an id also that one.
  commands.Add("zud_clear", [](const ConsoleCall& call) {
    OverlayHelper::ClearAllAchievements();
    call.Reply("Clearing all ZUD Achievements");
  });
  commands.Add("zud_clear", [](const ConsoleCall& call) {
    std::string id = call.Args();
    OverlayHelper::ClearAchievement(id);
    call.Reply("Clearing ZUD achievement " + id);
  });
  commands.Add("tut_reset", [](const ConsoleCall&) { Profile::ClearTutorials(GetProfile("")); });
  commands.Add("debug unlock",
               [](const ConsoleCall&) { Profile::SetUnlockAll(GetProfile(""), true); });
  for (const char* name : {"unlock all", "makeitso"})
    commands.Add(name, [](const ConsoleCall&) { Profile::UnlockAllPilots(GetProfile("")); });
  commands.Add("unlock ach",
               [](const ConsoleCall&) { Profile::UnlockAllAchievements(GetProfile("")); });
  commands.Add("ach", [](const ConsoleCall& call) {
    Profile::MarkAchievementUnlocked(GetProfile(""), call.Args());
  });
}
