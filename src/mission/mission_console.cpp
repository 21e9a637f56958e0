#include "mission/mission_console.h"

#include "core/console_commands.h"
#include "mission/ai_planner.h"

void RegisterMissionCommands(ConsoleCommands& commands) {
  commands.Add("debugai", [](const ConsoleCall&) {
    if (AiPlanner* planner = AiPlanner::GetConsolePlanner()) planner->ToggleDebugOverlay();
  });
}
