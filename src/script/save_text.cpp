#include "script/save_text.h"

#include <cstdio>
#include <cstring>
#include <luabind/object.hpp>
#include <memory>

#include "app/file_helper.h"
#include "script/lua_env.h"

namespace {

// The first byte of a precompiled chunk.
constexpr char kBytecodeMark = '\033';

const char kBraceHint[] =
    " \n\nCheck if you're missing a closing or opening brace, or if there's a comma missing from a "
    "list.";

void ReportFailure(LuaEnv& env, std::string message) {
  printf("LoadFile Error: %s\n", message.c_str());
  if (message.find('}') != std::string::npos) message += kBraceHint;
  env.SetError("Lua Error: " + message);
}

// The file's text up to its first NUL byte, as LuaEnv::LoadFile reads it; false when the file
// cannot be read.
bool ReadSaveFile(const std::string& path, std::string& text) {
  if (!PathExists(path)) {
    printf("%s doesn't exist!\n", path.c_str());
    return false;
  }
  int handle = readBinaryFile(path);
  if (handle < 0) {
    printf("Error opening %s!\n", path.c_str());
    return false;
  }
  std::unique_ptr<char[]> bytes(readBinaryBytes(handle, GetBinaryFileSize(handle), true));
  closeBinaryFile(handle);
  text = bytes ? bytes.get() : "";
  return true;
}

// Strings share one metatable whose index is the string library, reachable as ("").rep and
// the like whatever the environment holds. It is taken away while save text runs.
class StringMethodsHidden {
 public:
  explicit StringMethodsHidden(lua_State* L) : L_(L) {
    lua_pushliteral(L_, "");
    if (!lua_getmetatable(L_, -1)) lua_pushnil(L_);
    metatable_ = luabind::object(luabind::from_stack(L_, -1));
    lua_pushnil(L_);
    lua_setmetatable(L_, -3);
    lua_pop(L_, 2);
  }
  ~StringMethodsHidden() {
    lua_pushliteral(L_, "");
    metatable_.push(L_);
    lua_setmetatable(L_, -2);
    lua_pop(L_, 1);
  }
  StringMethodsHidden(const StringMethodsHidden&) = delete;
  StringMethodsHidden& operator=(const StringMethodsHidden&) = delete;

 private:
  lua_State* L_;
  luabind::object metatable_;
};

}  // namespace

bool RunSaveText(LuaEnv& env, const std::string& path, LuaTable& globals,
                 const std::vector<std::string>& constructors) {
  lua_State* L = env.L();
  if (!L) return false;
  std::string text;
  if (!ReadSaveFile(path, text)) return false;
  if (!text.empty() && text[0] == kBytecodeMark) {
    ReportFailure(env, path + ": precompiled chunk refused");
    return false;
  }

  int top = lua_gettop(L);
  std::string chunkName = "@" + path;
  if (luaL_loadbuffer(L, text.data(), text.size(), chunkName.c_str()) != 0) {
    ReportFailure(env,
                  lua_tostring(L, -1) ? lua_tostring(L, -1) : "(error object is not a string)");
    lua_settop(L, top);
    return false;
  }

  lua_newtable(L);
  for (const std::string& name : constructors) {
    lua_getglobal(L, name.c_str());
    lua_setfield(L, -2, name.c_str());
  }
  luabind::object environment(luabind::from_stack(L, -1));
  lua_setfenv(L, -2);

  int status = 0;
  {
    StringMethodsHidden hidden(L);
    status = lua_pcall(L, 0, 0, 0);
  }
  if (status != 0) {
    ReportFailure(env,
                  lua_tostring(L, -1) ? lua_tostring(L, -1) : "(error object is not a string)");
    lua_settop(L, top);
    return false;
  }
  lua_settop(L, top);
  globals = LuaTable(environment);
  return true;
}
