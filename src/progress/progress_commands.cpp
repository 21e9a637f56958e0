#include "progress/progress_commands.h"

#include <string>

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
  // "ach" with an id and "human" with a pilot id show their unlock notice (the profile's own
  // "ach" also records the unlock).
  commands.Add("ach", [](const ConsoleCall& call) {
    const std::string id = call.Args();
    if (!id.empty()) GetCurrentAchievements().QueueUnlockNotice(id);
  });
  commands.Add("human", [](const ConsoleCall& call) {
    const std::string id = call.Args();
    if (!id.empty()) GetCurrentAchievements().QueuePilotUnlock(id);
  });
}
