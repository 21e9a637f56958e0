#pragma once
// The start-up's content check: the identifiers the program names in its own code (unit types,
// weapons, pilots, corporations, missions, animations, island pictures, the start-up tileset, the
// empty map, the achievements) that our game data must define. It runs once the scripts, the
// resources and the maps are loaded, and only reports: the game goes on either way.

#include <string>
#include <vector>

// One line per missing identifier, "Content check: missing <kind> <id>", in the order checked;
// each is also printed. Empty when everything is there.
std::vector<std::string> CheckContent();
