/*
 * Builds the log lines for script failures, prints and counts them, and finds them again in a log
 * text. The builders only format; ReportScriptError does the printing and counting, and
 * ReportWrongRead passes its line through it after adding the script position. The counters and
 * last lines are shared by the whole process and nothing here resets them, so a caller compares
 * the count before and after a step.
 */
#include "script/script_read_errors.h"

#include <algorithm>
#include <cstdio>
#include <lua.hpp>
#include <unordered_set>

namespace {

// Lines said once so far; forgotten when there are many, so that the set stays small.
constexpr size_t kMaxRemembered = 4096;
std::unordered_set<std::string> gSaid;

int gWrongSaveReads = 0;
int gScriptErrors = 0;
std::string gLastScriptError;
std::string gLastWrongSaveRead;

// The builders and FindScriptError share these pieces, so a reworded line is still found; a new
// shape needs its piece in that search too.
const char kCallStart[] = "Something went wrong in ";
const char kEntryStart[] = "Something went wrong retrieving ";
const char kNotRetrievedStart[] = "Could not retrieve ";
const char kLoadFileStart[] = "LoadFile Error: ";
const char kNotAListEnd[] = " is not a valid Lua Object. Bailing now";
const char kMissingListMiddle[] = " has no list called ";
const char kWrongTypeStart[] = "Script error: ";

// "file:line" of the innermost running script function, or "" when no script runs.
std::string ScriptPosition(lua_State* L) {
  lua_Debug frame;
  // Level 0 is the innermost call. C functions have no current line (-1), so the walk passes them
  // to reach the script that called them.
  for (int level = 0; lua_getstack(L, level, &frame) != 0; ++level) {
    lua_getinfo(L, "Sl", &frame);
    if (frame.currentline > 0)
      return std::string(frame.short_src) + ":" + std::to_string(frame.currentline);
  }
  return "";
}

}  // namespace

std::string FunctionCallError(const std::string& function, bool returnsVoid) {
  return std::string(kCallStart) + (returnsVoid ? "void function " : "function ") + function;
}

std::string MethodCallError(const std::string& object, const std::string& method) {
  return kCallStart + object + "::" + method;
}

std::string TableEntryError(const std::string& table, const std::string& key) {
  return kEntryStart + table + "[" + key + "]";
}

std::string NotRetrievedError(const std::string& list) { return kNotRetrievedStart + list; }

std::string LoadFileError(const std::string& message) { return kLoadFileStart + message; }

std::string NotAListError(const std::string& name) { return "Error: " + name + kNotAListEnd; }

std::string MissingListError(const std::string& object, const std::string& list) {
  return "Error: " + object + kMissingListMiddle + list;
}

std::string WrongTypeError(const std::string& table, const std::string& key,
                           const std::string& expected, const std::string& got) {
  return kWrongTypeStart + (table.empty() ? std::string("a table") : table) + " key " + key +
         ": expected " + expected + ", got " + got;
}

void ReportScriptError(const std::string& line, const std::string& cause, bool once) {
  ++gScriptErrors;
  gLastScriptError = line;
  if (once) {
    // Emptying the whole set bounds its memory; the price is that a line printed earlier may be
    // printed once more.
    if (gSaid.size() >= kMaxRemembered) gSaid.clear();
    if (!gSaid.insert(line).second) return;
  }
  std::printf("%s\n", line.c_str());
  if (!cause.empty()) std::printf("%s\n", cause.c_str());
  std::fflush(stdout);
}

std::string FindScriptError(const std::string& log) {
  size_t first = std::string::npos;
  for (const char* mark : {kCallStart, kEntryStart, kNotRetrievedStart, kLoadFileStart,
                           kNotAListEnd, kMissingListMiddle, kWrongTypeStart})
    first = std::min(first, log.find(mark));
  // A mark that is absent gives npos, the largest size_t, so min keeps the earliest mark present.
  if (first == std::string::npos) return "";
  // Two marks stand in mid-line, so step back to the line's start. In "a\nLoadFile Error: x\nb"
  // the mark is at 2 and the newlines at 1 and 19, giving 17 characters from 2. Without a closing
  // newline, substr stops at the end of the log.
  const size_t begin = log.rfind('\n', first);
  const size_t from = begin == std::string::npos ? 0 : begin + 1;
  return log.substr(from, log.find('\n', first) - from);
}

std::string ReportWrongRead(lua_State* L, const std::string& table, const std::string& key,
                            const std::string& expected, const std::string& got, bool saveData) {
  std::string line = WrongTypeError(table, key, expected, got);
  if (L) {
    const std::string position = ScriptPosition(L);
    // The position becomes part of the remembered line, so the same wrong read from two script
    // lines is printed for each.
    if (!position.empty()) line += " (" + position + ")";
  }
  if (saveData) {
    ++gWrongSaveReads;
    gLastWrongSaveRead = line;
  }
  ReportScriptError(line, "", true);
  return line;
}

int WrongSaveReadCount() { return gWrongSaveReads; }

std::string LastWrongSaveRead() { return gLastWrongSaveRead; }

int ScriptErrorCount() { return gScriptErrors; }

std::string LastScriptError() { return gLastScriptError; }
