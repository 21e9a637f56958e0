#pragma once
// The mission's developer console commands. They act on the running mission's enemy planner
// (AiPlanner::TakeConsoleCommands, called while the mission is drawn) and on the running mission
// itself (BoardPlayer::TakeConsoleCommands, called by its update); without one they do nothing.

class ConsoleCommands;

// "debugai": shows or hides the enemy planner's overlay.
// "display", "turn", "secret", "pod", "rain", "snow", "resist", "tileset", "text", "win", "end",
// "instantwin", "kill", "hide", "history", "state": change the running mission.
void RegisterMissionCommands(ConsoleCommands& commands);
