#include "devtools/console.h"

namespace {
bool gOpen = false;
std::vector<ConsoleLine> gLines;
}  // namespace

void ConsoleInit() {}

void ConsoleShutdown() {}

bool IsConsoleOpen() { return gOpen; }

void ConsoleToggle() { gOpen = !gOpen; }

void ConsoleKey(int /*key*/) {}

void ConsoleRunCommand() {}

void ConsoleDraw() {}

bool ConsoleCommandIs(const std::string& /*name*/) { return false; }

std::string ConsoleCommandArgs(const std::string& /*name*/) { return {}; }

std::vector<std::string> ConsoleCommandArgList(const std::string& /*name*/) { return {}; }

void ConsolePrintColour(const std::string& text, const GL_Color& colour) {
  gLines.push_back({text, colour});
}

void ConsoleLog(const std::string& text) { ConsolePrintColour(text, COLOR_RED); }

const std::vector<ConsoleLine>& GetConsoleLines() { return gLines; }
