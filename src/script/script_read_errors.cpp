#include "script/script_read_errors.h"

#include <cstdio>
#include <lua.hpp>
#include <unordered_set>

namespace {

// Lines said so far; forgotten when there are many, so that the set stays small.
constexpr size_t kMaxRemembered = 4096;
std::unordered_set<std::string> gSaid;

int gWrongSaveReads = 0;
int gScriptErrors = 0;
std::string gLastScriptError;
std::string gLastWrongSaveRead;

// "file:line" of the innermost running script function, or "" when no script runs.
std::string ScriptPosition(lua_State* L) {
  lua_Debug frame;
  for (int level = 0; lua_getstack(L, level, &frame) != 0; ++level) {
    lua_getinfo(L, "Sl", &frame);
    if (frame.currentline > 0)
      return std::string(frame.short_src) + ":" + std::to_string(frame.currentline);
  }
  return "";
}

}  // namespace

void ReportWrongRead(lua_State* L, const std::string& table, const std::string& key,
                     const std::string& expected, const std::string& got, bool saveData) {
  std::string line = "Script error: " + (table.empty() ? std::string("a table") : table) + " key " +
                     key + ": expected " + expected + ", got " + got;
  if (L) {
    const std::string position = ScriptPosition(L);
    if (!position.empty()) line += " (" + position + ")";
  }
  if (saveData) {
    ++gWrongSaveReads;
    gLastWrongSaveRead = line;
  }
  CountScriptError(line);
  if (gSaid.size() >= kMaxRemembered) gSaid.clear();
  if (!gSaid.insert(line).second) return;
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int WrongSaveReadCount() { return gWrongSaveReads; }

std::string LastWrongSaveRead() { return gLastWrongSaveRead; }

void CountScriptError(const std::string& line) {
  ++gScriptErrors;
  gLastScriptError = line;
}

int ScriptErrorCount() { return gScriptErrors; }

std::string LastScriptError() { return gLastScriptError; }
