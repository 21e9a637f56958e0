#include "core/lua_table_writer.h"

#include <cmath>
#include <limits>

std::string QuoteLuaString(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
      case '\\':
      case '\n':  // a backslash before a real line break keeps the break inside the string
        out += '\\';
        out += c;
        break;
      case '\r':
        out += "\\r";
        break;
      case '\0':
        out += "\\000";
        break;
      default:
        out += c;
    }
  }
  out += '"';
  return out;
}

void LuaTableWriter::WriteKey(const std::string& key) {
  if (key.empty()) return;
  // Inside a table the key is quoted as a string value is, so that any name reads back.
  if (depth_ != 0) {
    text_ += '[';
    text_ += QuoteLuaString(key);
    text_ += ']';
  } else {
    text_ += key;
  }
  text_ += " = ";
}

void LuaTableWriter::EndValue() { text_ += depth_ != 0 ? ", " : " \n"; }

void LuaTableWriter::OpenTable(const std::string& name) {
  WriteKey(name);
  text_ += '{';
  ++depth_;
}

void LuaTableWriter::CloseTable() {
  text_ += '}';
  --depth_;
  if (depth_ != 0) text_ += ',';
  text_ += '\n';
}

void LuaTableWriter::WriteValue(const std::string& key, const std::string& value) {
  WriteKey(key);
  text_ += value;
  EndValue();
}

void LuaTableWriter::WriteInt(const std::string& key, int value) {
  WriteValue(key, std::to_string(value));
}

void LuaTableWriter::WriteFloat(const std::string& key, float value) {
  // "nan" and "inf" are not numbers to Lua: a value that is not finite is written as the
  // nearest finite one (0 for not-a-number).
  if (std::isnan(value))
    value = 0.0f;
  else if (std::isinf(value))
    value = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
  WriteValue(key, std::to_string(value));
}

void LuaTableWriter::WriteBool(const std::string& key, bool value) {
  WriteValue(key, std::string(value ? "true" : "false"));
}

void LuaTableWriter::WriteString(const std::string& key, const std::string& value) {
  WriteValue(key, QuoteLuaString(value));
}

void LuaTableWriter::WritePoint(const std::string& key, const Point& value) {
  WriteValue(key, "Point(" + std::to_string(value.x) + "," + std::to_string(value.y) + ")");
}

void LuaTableWriter::WriteIntList(const std::string& name, const std::vector<int>& values) {
  OpenTable(name);
  for (int v : values) WriteInt("", v);
  CloseTable();
}

void LuaTableWriter::WriteStringList(const std::string& name,
                                     const std::vector<std::string>& values) {
  OpenTable(name);
  for (const std::string& v : values) WriteString("", v);
  CloseTable();
}

void LuaTableWriter::NewLine() { text_ += '\n'; }

void LuaTableWriter::Indent() { text_ += '\t'; }
