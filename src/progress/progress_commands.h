#pragma once
// The developer-console commands of the platform link: clearing the ZUD Galaxy achievements.
// The current profile's commands are the profile store's (profiles/profile_commands.h).

class ConsoleCommands;

void RegisterProgressCommands(ConsoleCommands& commands);
