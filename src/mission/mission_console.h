#pragma once
// The mission's developer console commands. They act on the running mission's enemy planner
// (AiPlanner::TakeConsoleCommands, called while the mission is drawn); without one they do
// nothing.

class ConsoleCommands;

// "debugai": shows or hides the enemy planner's overlay.
void RegisterMissionCommands(ConsoleCommands& commands);
