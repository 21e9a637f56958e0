#pragma once
// The developer console: an overlay opened with the back-quote key, with a log of coloured
// lines and a command line whose lines go to the command registry (core/console_commands.h),
// where every part of the program adds its commands.
// Stand-in: the command line's editing and the overlay drawing wait for the console's window;
// until then the console opens and closes, keeps its log and runs submitted lines.

#include <string>
#include <vector>

#include "render/gl_layer.h"

struct ConsoleLine {
  std::string text;
  GL_Color colour;
};

// Start-up and clean-up hooks.
void ConsoleInit();
void ConsoleShutdown();

bool IsConsoleOpen();
void ConsoleToggle();
// A key while the console is open.
void ConsoleKey(int key);
// A line entered on the command line; the next update runs it.
void ConsoleSubmit(const std::string& line);
// Once per update: the pending line goes to the command registry; answers are printed in
// yellow, complaints in the log colour.
void ConsoleRunCommand();
// Draws the overlay; at the end of every drawn frame.
void ConsoleDraw();

// Appends a line in the given colour (r, g, b on 0-255) or in the default colour.
void ConsolePrintColour(const std::string& text, const GL_Color& colour);
void ConsoleLog(const std::string& text);
const std::vector<ConsoleLine>& GetConsoleLines();
