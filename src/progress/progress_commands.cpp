#include "progress/progress_commands.h"

#include "core/console_commands.h"
#include "progress/overlay_helper.h"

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
}
