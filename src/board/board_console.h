#pragma once
// The board's developer console commands. They act on the board that takes the console's
// commands (Board::TakeConsoleCommands, called by its update); without one they do nothing.

class ConsoleCommands;

// "dropin", "pop", "crack", "tentacle", "podspace", "ping", "alert", "pawn", "scale",
// "mapinfo", "clearbusy", "vertical_UI", "vertical_art", "time_travel".
void RegisterBoardCommands(ConsoleCommands& commands);
