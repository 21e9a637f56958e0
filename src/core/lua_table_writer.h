#pragma once
// Builds the text of a save file: Lua source that assigns tables to globals. The writer only
// appends to a string; the caller writes the text out through the file layer. It adds no line
// breaks inside tables of its own: callers call NewLine where they want one.
//
// It needs no Lua state, so the settings store at the bottom of the program uses it too.

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/point.h"

// The text that a string stream's operator<< gives for the value (enumerations as their number).
template <typename T>
std::string ToStringViaStream(const T& value) {
  std::ostringstream out;
  if constexpr (std::is_enum_v<T>)
    out << static_cast<std::underlying_type_t<T>>(value);
  else
    out << value;
  return out.str();
}

class LuaTableWriter {
 public:
  // Opens a named table, or with an empty name an anonymous one (a list element).
  void OpenTable(const std::string& name);
  void CloseTable();

  // Keys inside a table are quoted as string values are; at the top level a key is a global's
  // name, written as it is.
  //
  // A value whose Lua text the caller supplies, written unchanged.
  void WriteValue(const std::string& key, const std::string& value);
  // Any value by its stream text: bool as 1 or 0, which reads back only as an integer.
  template <typename T>
  void WriteValue(const std::string& key, const T& value) {
    WriteValue(key, ToStringViaStream(value));
  }

  void WriteInt(const std::string& key, int value);
  // "%f": six digits after the point; a value that is not finite is written as the nearest
  // finite one (not-a-number as 0).
  void WriteFloat(const std::string& key, float value);
  void WriteBool(const std::string& key, bool value);
  // Quoted and escaped as Lua's %q does, so that any text reads back unchanged.
  void WriteString(const std::string& key, const std::string& value);
  void WritePoint(const std::string& key, const Point& value);  // Point(x,y)

  void WriteIntList(const std::string& name, const std::vector<int>& values);
  void WriteStringList(const std::string& name, const std::vector<std::string>& values);

  void NewLine();
  void Indent();

  const std::string& GetText() const { return text_; }
  int GetDepth() const { return depth_; }

 private:
  void WriteKey(const std::string& key);
  void EndValue();

  std::string text_;
  int depth_ = 0;
};

// The Lua string literal of a text: double quotes around it, escaped as Lua's %q does.
std::string QuoteLuaString(const std::string& text);
