#pragma once
// The campaign map's and the island map's developer console commands. They act on the map that
// holds the console (GameMap::TakeConsoleCommands, called by its update between missions) and
// only while no mission is attached and no results screen is open; the island's commands also
// only while no squad window is open. Without such a map they do nothing.

class BoardPlayer;
class ConsoleCommands;

// The map's: "lengthtest", "test", "map", "morale", "text", "weapon", "people", "tutorial".
// The island's: "mission", "corp", "timeline", "zoom", "explore", "final", "secure",
// "newisland", "leave", "boss".
void RegisterCampaignCommands(ConsoleCommands& commands);

// A mission the map leaves lets go of the console: the mission, its board and its enemy planner.
void ReleaseMissionConsole(BoardPlayer& mission);
