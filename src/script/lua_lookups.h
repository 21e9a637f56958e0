#pragma once
// Look-ups in the game's scripts that many screens make: image positions and layout values,
// properties of named script objects, string entries of global tables and string lists of
// methods. Each captures its failures like the typed calls (lua_call.h) and returns a default.

#include <string>
#include <utility>
#include <vector>

#include "core/point.h"

class LuaEnv;

// The screen position that the scripts give an image or screen element ("GetImageLoc").
Point GetImageLoc(const std::string& name);
// A layout number of the scripts ("GetValue"); 0 on failure.
float GetValue(const std::string& name);

// The value under `key` of the global table `table`; it must be a string. On failure the last
// error names the entry and the result is empty.
std::string GetLuaTableEntry(LuaEnv& env, const std::string& table, const std::string& key);

// The strings that the object's method returns. On any failure the last error becomes
// "Could not retrieve object:method" and the list is empty.
std::vector<std::string> CallLuaMethodStringList(LuaEnv& env, const char* object,
                                                 const std::string& method);

// A named script object, read through its methods "Get" + property. An empty name refers to
// no object: every getter then returns its default without calling the scripts.
class LuaObjectHandle {
 public:
  LuaObjectHandle() = default;
  explicit LuaObjectHandle(std::string name) : name_(std::move(name)) {}

  const std::string& GetName() const { return name_; }
  std::string GetString(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  int GetInt(const std::string& key) const;
  // False without a call when the object has no such method.
  bool GetBool(const std::string& key) const;

 private:
  std::string name_;
};
