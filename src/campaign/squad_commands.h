#pragma once
// The squad's developer console commands. They act on the squad of the campaign map that holds
// the console (GameMap::TakeConsoleCommands) while no mission is attached and no results screen
// is open; without such a map they do nothing. Numbers that do not read as numbers count as 0,
// and the reply still repeats the argument as typed.

class ConsoleCommands;

// "upgrade" (taken, no effect), "store", "reward", "money", "repair", "cores", "pilot", "rich",
// "xp", "skill".
void RegisterSquadCommands(ConsoleCommands& commands);
