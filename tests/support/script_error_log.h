#pragma once
// What a script error leaves in the program's log. A failed call into a script prints
// "Something went wrong in <call>" and then Lua's message; a script file that does not load
// prints "LoadFile Error: <file>: <message>". A test of the whole program fails on either, not
// only on its own checks.

#include <algorithm>
#include <string>

// The first line of the log that reports a script error, or "" when there is none.
inline std::string ScriptErrorIn(const std::string& log) {
  size_t first = std::string::npos;
  for (const char* mark : {"Something went wrong in ", "LoadFile Error: "})
    first = std::min(first, log.find(mark));
  if (first == std::string::npos) return "";
  const size_t begin = log.rfind('\n', first);
  const size_t from = begin == std::string::npos ? 0 : begin + 1;
  return log.substr(from, log.find('\n', first) - from);
}
