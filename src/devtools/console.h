#pragma once
// The developer console: an overlay opened with the back-quote key, with a log of coloured
// lines and a command line whose commands every part of the program may answer. The command
// line and the overlay drawing come later: for now the console opens and closes and keeps its
// log, and no command is ever pending.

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
// Once per update: the console's own commands on the pending line.
void ConsoleRunCommand();
// Draws the overlay; at the end of every drawn frame.
void ConsoleDraw();

// True when a command line is pending and begins with `name`; marks it handled.
bool ConsoleCommandIs(const std::string& name);
// The rest of the pending line after the name and one separator, trimmed.
std::string ConsoleCommandArgs(const std::string& name);
// That rest split at spaces.
std::vector<std::string> ConsoleCommandArgList(const std::string& name);

// Appends a line in the given colour (r, g, b on 0-255) or in the default colour.
void ConsolePrintColour(const std::string& text, const GL_Color& colour);
void ConsoleLog(const std::string& text);
const std::vector<ConsoleLine>& GetConsoleLines();
