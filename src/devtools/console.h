#pragma once
// The developer console: an overlay opened with the back-quote key, with a log of coloured
// lines and a command line. A finished line is echoed and handed at once to the command
// registry (core/console_commands.h), where every part of the program adds its commands; a line
// that no command answers is reported in red. The console answers a few words itself before the
// registry sees the line: animation previews drawn inside the log ("anim", "sanim", with a base
// animation or image under them: "baseanim", "baseimage"), a full-screen preview of one unit's
// state animations ("unitanim") and a readout of the gamepad stick ("joy"). With the setting
// "debug" at 1, Tab switches to a Lua mode in which each line also runs as Lua.
//
// Main thread only; the state lives for the whole run and nothing is saved.

#include <string>
#include <vector>

#include "render/gl_layer.h"

struct ConsoleLine {
  std::string text;
  GL_Color colour;
};

// The log keeps this many of its newest lines.
inline constexpr size_t kConsoleLogLimit = 20;

// Start-up and clean-up hooks.
void ConsoleInit();
void ConsoleShutdown();

bool IsConsoleOpen();
// Opens (with an empty command line) or closes the console.
void ConsoleToggle();
// A key that went down while the console is open (the command line takes its editing keys
// through the text field's own hook).
void ConsoleKey(int key);
// Puts the line on the command line and ends it, as typing it and Return would; the next
// ConsoleRunCommand runs it when the console is open.
void ConsoleSubmit(const std::string& line);
// Once per update: advances the previews, lets the command line take its typed keys and runs a
// finished line.
void ConsoleRunCommand();
// Draws the overlay (or the unit preview); at the end of every drawn frame.
void ConsoleDraw();

// A log line as the console shows it: rows no wider than `width` in the console's font, broken at
// the last space that fits (the space goes), inside a word that alone is wider, and at every
// line feed.
std::vector<std::string> WrapConsoleLine(const std::string& text, int width);

// Appends a line in the given colour (r, g, b on 0-255); the oldest lines beyond the limit go.
void ConsolePrintColour(const std::string& text, const GL_Color& colour);
// Appends a line in red.
void ConsoleLog(const std::string& text);
const std::vector<ConsoleLine>& GetConsoleLines();

// What the console shows besides its log (tests and the drawing).
bool IsConsoleLuaMode();
bool IsConsolePreviewMode();
bool IsConsoleJoyReadout();
// The text on the command line.
std::string GetConsoleInput();
// The number of named animation previews made so far.
size_t GetConsolePreviewCount();
// The labels of the unit preview's columns, with whether each state animation exists.
std::vector<std::pair<std::string, bool>> GetConsoleUnitStates();
// The background's height the next draw uses.
int GetConsoleHeight();
// Back to the start-up state: closed, empty log and history, no previews (tests).
void ResetConsole();
