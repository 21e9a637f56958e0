#include "devtools/console.h"

#include "core/console_commands.h"

namespace {

bool gOpen = false;
std::vector<ConsoleLine> gLines;
std::string gPending;

class LogReplies : public ConsoleReplies {
 public:
  void Reply(const std::string& text) override { ConsolePrintColour(text, COLOR_YELLOW); }
  void Log(const std::string& text) override { ::ConsoleLog(text); }
};

}  // namespace

void ConsoleInit() {}

void ConsoleShutdown() {}

bool IsConsoleOpen() { return gOpen; }

void ConsoleToggle() { gOpen = !gOpen; }

void ConsoleKey(int /*key*/) {}

void ConsoleSubmit(const std::string& line) { gPending = line; }

void ConsoleRunCommand() {
  if (gPending.empty()) return;
  const std::string line = gPending;
  gPending.clear();
  LogReplies replies;
  GetConsoleCommands().Answer(line, replies);
}

void ConsoleDraw() {}

void ConsolePrintColour(const std::string& text, const GL_Color& colour) {
  gLines.push_back({text, colour});
}

void ConsoleLog(const std::string& text) { ConsolePrintColour(text, COLOR_RED); }

const std::vector<ConsoleLine>& GetConsoleLines() { return gLines; }
