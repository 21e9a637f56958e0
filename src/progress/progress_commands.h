#pragma once
// The developer-console commands of the profiles and the platform link: achievements, tutorials
// and the unlock switches of the current profile.

class ConsoleCommands;

void RegisterProgressCommands(ConsoleCommands& commands);
