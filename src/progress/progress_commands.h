#pragma once
// The developer-console commands of the platform link and the achievement record: clearing the
// ZUD Galaxy achievements, and previews of the unlock pop-up ("ach" and "human").
// The current profile's commands are the profile store's (profiles/profile_commands.h).

class ConsoleCommands;

void RegisterProgressCommands(ConsoleCommands& commands);
