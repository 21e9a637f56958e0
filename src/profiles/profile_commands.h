#pragma once
// The developer-console commands of the current profile: tutorials, unlocks and achievements.

class ConsoleCommands;

void RegisterProfileCommands(ConsoleCommands& commands);
