/*
 * Owns the Lua state the scripts run in: creates it with its own allocator, opens luabind on it,
 * loads the script files and reads globals back for native code. Init registers the types,
 * collects the paths and runs them through LoadFile, which compiles a file and then calls the
 * chunk; Lua's errors from both steps meet in ReportLoadError. Restart builds a second state
 * beside the running one and keeps it if the load succeeds, and Reload wraps that with saving and
 * restoring the pawn, board and game. Init and LoadScripts return true on failure, whereas
 * LoadFile, LoadString, Restart and Reload return true on success.
 */
#include "script/lua_env.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <luabind/object.hpp>
#include <luabind/open.hpp>

#include "app/file_helper.h"
#include "app/game_event_log.h"
#include "core/engine_link.h"
#include "script/lua_call.h"
#include "script/lua_object.h"
#include "script/script_read_errors.h"

ActiveLua gActiveLua;

namespace {

const char kBraceHint[] =
    " \n\nCheck if you're missing a closing or opening brace, or if there's a comma missing from a "
    "list.";

// Where the message handler's traceback starts in a failed run's message.
const char kTracebackStart[] = "\nstack traceback:";

// Copies the text, so the caller may pop the entry afterwards. lua_tostring gives null for an
// error object such as a table, and a std::string cannot be built from null.
std::string MessageAt(lua_State* L, int index) {
  const char* text = lua_tostring(L, index);
  return text ? text : "(error object is not a string)";
}

// What a protected look-up reads: the global `name`, indexed by `key` when there is one.
struct Lookup {
  const char* name;
  const char* key;
  bool truthy;
};

// Runs under lua_cpcall: indexing a value that is not a table raises a Lua error, which must not
// reach Lua's panic handler.
int LookupGlobal(lua_State* L) {
  auto* lookup = static_cast<Lookup*>(lua_touserdata(L, 1));
  lua_getglobal(L, lookup->name);
  // A nil or false global is not indexed, so it answers false without raising an error. Indexing a
  // number does raise one; lua_cpcall then returns nonzero and the look-up counts as false.
  if (lookup->key && lua_toboolean(L, -1)) lua_getfield(L, -1, lookup->key);
  lookup->truthy = lua_toboolean(L, -1) != 0;
  return 0;
}

// Runs under lua_pcall with the global's name: the global, read through any metatable of the
// globals table.
int PushGlobal(lua_State* L) {
  lua_getglobal(L, lua_tostring(L, 1));
  return 1;
}

bool LookupIsTruthy(lua_State* L, const char* name, const char* key) {
  if (!L) return false;
  Lookup lookup{name, key, false};
  if (lua_cpcall(L, LookupGlobal, &lookup) != 0) {
    lua_pop(L, 1);
    return false;
  }
  return lookup.truthy;
}

// The values of a table as strings; false when the value is not a table or holds another type.
bool ReadStrings(const luabind::object& table, std::vector<std::string>& out) {
  if (luabind::type(table) != LUA_TTABLE) return false;
  for (luabind::iterator it(table), end; it != end; ++it) {
    luabind::object value = *it;
    if (luabind::type(value) != LUA_TSTRING) return false;
    out.push_back(luabind::object_cast<std::string>(value));
  }
  return true;
}

// luabind keeps each bound object in a userdata block whose record it declares 16-byte aligned,
// while Lua 5.1 puts a userdata's payload 40 bytes into its block. Every block handed to Lua
// therefore starts 8 bytes past a 16-byte boundary, which puts every payload on one.
constexpr size_t kLuaBlockShift = 8;

// Follows Lua's allocator contract: size 0 frees, a null ptr allocates, anything else resizes by
// copying. With a block at 0x1000 Lua gets 0x1008, and a userdata payload 40 bytes further lies at
// 0x1030, a multiple of 16. The shift must be taken off again before free, which accepts just the
// address posix_memalign gave. When allocation fails the old block stays untouched, as Lua
// expects.
void* ShiftedLuaAlloc(void* /*ud*/, void* ptr, size_t osize, size_t nsize) {
  char* old = ptr ? static_cast<char*>(ptr) - kLuaBlockShift : nullptr;
  if (nsize == 0) {
    free(old);
    return nullptr;
  }
  void* block = nullptr;
  if (posix_memalign(&block, 16, nsize + kLuaBlockShift) != 0) return nullptr;
  char* payload = static_cast<char*>(block) + kLuaBlockShift;
  if (ptr) {
    memcpy(payload, ptr, osize < nsize ? osize : nsize);
    free(old);
  }
  return payload;
}

int LuaPanic(lua_State* L) {
  fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", lua_tostring(L, -1));
  // Once the panic handler returns, Lua 5.1 ends the process with exit.
  return 0;
}

}  // namespace

LuaEnv::~LuaEnv() {
  if (state_) lua_close(state_);
  // States replaced by Restart are closed here and not at the swap, so whatever still refers to
  // one of them stays valid as long as this object lives.
  for (lua_State* old : retired_) lua_close(old);
}

// Returns true on failure. The libraries and types must be in place before AddScripts, because
// collecting the list can itself run Lua code. The error is cleared before that step, so an error
// raised while collecting is kept.
bool LuaEnv::Init() {
  if (!state_) {
    state_ = lua_newstate(ShiftedLuaAlloc, nullptr);
    if (state_) lua_atpanic(state_, LuaPanic);
  }
  if (!state_) {
    error_ = "Lua Error: not enough memory";
    return true;
  }
  scripts_.clear();
  luaL_openlibs(state_);
  luabind::open(state_);
  EngineLink<LuaEnvHost>::Get().RegisterBasicTypes(state_);
  RegisterGameTypes();
  ClearError();
  AddScripts();
  return LoadScripts();
}

void LuaEnv::AddScripts() {
  std::string base = GetWorkingDir();
  for (const std::string& name : GetScriptList()) scripts_.push_back(base + name);
}

bool LuaEnv::LoadScripts() {
  if (!scripts_.empty()) {
    printf("loading %d scripts\n", static_cast<int>(scripts_.size()));
    fflush(stdout);
    for (const std::string& path : scripts_) {
      if (!PathExists(path, false)) {
        printf("%s doesn't exist!\n", path.c_str());
        fflush(stdout);
        // A missing script is skipped and the rest still load; one that fails to load ends the
        // whole load with true.
        continue;
      }
      if (!LoadFile(path, false)) {
        EngineLink<LuaEnvHost>::Get().ScriptsLoaded();
        return true;
      }
    }
  }
  // Runs after the first successful load; loaded_ then stays set, so a later Restart leaves the
  // context alone and Reload fills it in.
  if (!loaded_) {
    ResetLuaContext();
    loaded_ = true;
  }
  EngineLink<LuaEnvHost>::Get().ScriptsLoaded();
  return false;
}

void LuaEnv::ReportLoadError() {
  const std::string text = MessageAt(state_, -1);
  lua_pop(state_, 1);
  // A file that stopped while running brings the traceback of where; the log gets it on the
  // lines after the message, the error screen only the message.
  const size_t traceback = text.find(kTracebackStart);
  // "a.lua:3: boom\nstack traceback:\n..." splits into "a.lua:3: boom" and "stack
  // traceback:\n...", the +1 dropping the newline between them. A syntax error has no traceback,
  // since the message handler is not run for compiling; the whole text is then the message.
  ReportLoadFailure(text.substr(0, traceback),
                    traceback == std::string::npos ? "" : text.substr(traceback + 1));
}

void LuaEnv::ReportLoadFailure(const std::string& message, const std::string& traceback) {
  ReportScriptError(LoadFileError(message), traceback);
  // The hint goes into the last error and not into the log. Any '}' in the message brings it, as
  // in Lua's "'}' expected near 'x'".
  SetError("Lua Error: " + message +
           (message.find('}') != std::string::npos ? std::string(kBraceHint) : std::string()));
}

// Expects the compiled chunk on top of the stack. With the chunk at 5, the insert puts the handler
// at 5 and moves the chunk to 6; the call replaces the chunk with its results or one message, and
// the remove takes the handler out from under them. On success the results stay for the caller to
// clear; on failure nothing is left.
bool LuaEnv::RunLoadedChunk() {
  const int chunk = lua_gettop(state_);
  lua_pushcfunction(state_, lua_call_detail::AddTraceback);
  lua_insert(state_, chunk);
  const int status = lua_pcall(state_, 0, LUA_MULTRET, chunk);
  lua_remove(state_, chunk);
  if (status != 0) {
    ReportLoadError();
    return false;
  }
  return true;
}

// Leaves the compiled chunk on the stack on success and nothing on failure. A file that is missing
// or cannot be opened is just printed, while a compile error also becomes the last error.
bool LuaEnv::CompileFile(const std::string& path, bool diskOnly) {
  if (!state_) return false;
  if (!PathExists(path, diskOnly)) {
    printf("%s doesn't exist!\n", path.c_str());
    return false;
  }
  int status = 0;
  if (!diskOnly && IsInUserFolder(path)) {
    int handle = readBinaryFile(path);
    if (handle < 0) {
      printf("Error opening %s!\n", path.c_str());
      return false;
    }
    int size = GetBinaryFileSize(handle);
    char* text = readBinaryBytes(handle, size, true);
    closeBinaryFile(handle);
    // The chunk ends at the first NUL byte, as a C string does. Named "@" + path, as a file
    // read from disk is, so that its errors name the file.
    const std::string chunkName = "@" + path;
    status = luaL_loadbuffer(state_, text, strlen(text), chunkName.c_str());
    // Can be freed at once: luaL_loadbuffer has finished reading the text when it returns.
    delete[] text;
  } else {
    // Only a regular file: a FIFO named like one would block the reader for good.
    if (!IsRegularFile(path)) {
      printf("Error opening %s!\n", path.c_str());
      return false;
    }
    status = luaL_loadfile(state_, path.c_str());
  }
  if (status != 0) {
    ReportLoadError();
    return false;
  }
  return true;
}

bool LuaEnv::LoadFile(const std::string& path, bool diskOnly) {
  if (!state_) return false;
  int top = lua_gettop(state_);
  if (!CompileFile(path, diskOnly) || !RunLoadedChunk()) return false;
  lua_settop(state_, top);  // the chunk's results are not used
  return true;
}

bool LuaEnv::LoadString(const std::string& text) {
  if (!state_) return false;
  int top = lua_gettop(state_);
  if (luaL_loadstring(state_, text.c_str()) != 0) {
    ReportLoadError();
    return false;
  }
  if (!RunLoadedChunk()) return false;
  lua_settop(state_, top);
  return true;
}

// Returns an empty text on success, otherwise Lua's message. Neither the log nor the last error is
// touched, and no traceback is added.
std::string LuaEnv::RunString(const std::string& text) {
  if (!state_) return "no Lua state";
  const char* chunk = text.c_str();
  if (luaL_loadbuffer(state_, chunk, strlen(chunk), "line") != 0 ||
      lua_pcall(state_, 0, 0, 0) != 0) {
    std::string message = MessageAt(state_, -1);
    lua_pop(state_, 1);
    return message;
  }
  return "";
}

// Setting state_ to null makes Init create a fresh state while the old one is kept aside. If the
// load fails, the new state is closed and the old one put back, with the error left for GetError.
bool LuaEnv::Restart() {
  ClearError();
  lua_State* old = state_;
  state_ = nullptr;
  if (Init()) {
    if (state_) lua_close(state_);
    state_ = old;
    return false;
  }
  if (old) retired_.push_back(old);
  return true;
}

int LuaEnv::GetMemoryUse() const { return state_ ? lua_gc(state_, LUA_GCCOUNT, 0) : 0; }

// Goes by Lua's truth: a global holding false counts as absent, while 0 and an empty string count
// as present.
bool LuaEnv::Exists(const std::string& name) const {
  return LookupIsTruthy(state_, name.c_str(), nullptr);
}

bool LuaEnv::ExistsIn(const std::string& table, const std::string& key) const {
  return LookupIsTruthy(state_, table.c_str(), key.c_str());
}

luabind::object GetLuaGlobal(const LuaEnv& env, const std::string& name) {
  if (!env.L()) return luabind::object();
  return luabind::globals(env.L())[name];
}

// On true the value is left on the stack and the caller must pop it; on false nothing is left. The
// type must match exactly, so the string "12" is not read as a number. Nil and false give the
// default quietly, other mismatches are logged.
bool LuaEnv::PushGlobalToRead(const std::string& name, int luaType) const {
  if (!state_) return false;
  lua_pushcfunction(state_, PushGlobal);
  lua_pushlstring(state_, name.data(), name.size());
  if (lua_pcall(state_, 1, 1, 0) != 0) {
    lua_pop(state_, 1);
    return false;
  }
  const int type = lua_type(state_, -1);
  if (type == luaType) return true;
  if (type != LUA_TNIL && !(type == LUA_TBOOLEAN && !lua_toboolean(state_, -1)))
    ReportWrongRead(state_, "_G", name, lua_typename(state_, luaType), lua_typename(state_, type),
                    false);
  lua_pop(state_, 1);
  return false;
}

int LuaEnv::GetInt(const std::string& name, int def) const {
  if (!PushGlobalToRead(name, LUA_TNUMBER)) return def;
  // The cast drops the fraction: 3.9 reads as 3 and -3.9 as -3.
  const int value = static_cast<int>(lua_tonumber(state_, -1));
  lua_pop(state_, 1);
  return value;
}

int LuaEnv::GetGlobalInt(const std::string& name) const { return GetInt(name, 0); }

std::string LuaEnv::GetString(const std::string& name, const std::string& def) const {
  if (!PushGlobalToRead(name, LUA_TSTRING)) return def;
  size_t size = 0;
  const char* text = lua_tolstring(state_, -1, &size);
  // Copied by size, so embedded NUL bytes survive, and before the pop, after which Lua may collect
  // the string.
  std::string value(text, size);
  lua_pop(state_, 1);
  return value;
}

std::vector<std::string> LuaEnv::GetStringList(const std::string& function) {
  const auto error = [&] { return FunctionCallError(function, false); };
  return lua_call_detail::Capture<std::vector<std::string>>(
      *this,
      [&](lua_State* L) {
        lua_call_detail::StackGuard guard(L);
        std::vector<std::string> list;
        lua_call_detail::CallKeepingResult(L, function.c_str());
        // One entry that is not a string fails the whole call: the strings already read are
        // dropped and the empty list is returned.
        if (!ReadStrings(luabind::object(luabind::from_stack(L, -1)), list))
          return lua_call_detail::Fail<std::vector<std::string>>(*this, error());
        return list;
      },
      error);
}

std::vector<std::string> LuaEnv::GetGlobalStringList(const std::string& table) {
  std::vector<std::string> list;
  bool ok = false;
  if (state_) {
    int top = lua_gettop(state_);
    try {
      ok = ReadStrings(GetLuaGlobal(*this, table), list);
    } catch (const std::exception&) {
      ok = false;
    }
    lua_settop(state_, top);
  }
  if (ok) return list;
  SetError(NotRetrievedError(table));
  ReportScriptError(error_);
  return {};
}

void ActiveLua::RegisterGameTypes() {
  if (L()) EngineLink<ActiveLuaLinks>::Get().RegisterGameTypes(L());
}

void ActiveLua::ResetLuaContext() {
  const LuaNil nil;
  CallLuaFunction<void>(*this, "SetPawn", nil);
  CallLuaFunction<void>(*this, "SetBoard", nil);
  CallLuaFunction<void>(*this, "SetGame", nil);
}

std::vector<std::string> ActiveLua::GetScriptList() {
  // The list file is run for its definition of GetScripts. Its result is not checked, because the
  // next line tests whether the function is there.
  LoadFile(GetWorkingDir() + listFile_);
  if (!Exists("GetScripts")) return {};
  return GetStringList("GetScripts");
}

// The context and run state must be read before Restart, while the old state is still current. If
// the run state cannot be had, it stops before anything is replaced; if Restart fails, the old
// state is running again and needs no restoring. The run state goes back last, after SetGame has
// handed the game to the new scripts.
bool ActiveLua::Reload() {
  SaveLuaContext();
  std::optional<std::string> runState;
  if (keptGame_) {
    runState = EngineLink<ActiveLuaLinks>::Get().GetRunState(*this, keptGame_);
    if (!runState) return false;
  }
  if (!Restart()) return false;
  GameEventLog::AddEvent(GameEvent::ScriptsReloaded, kAnyEventValue);
  RestoreLuaContext();
  if (runState) EngineLink<ActiveLuaLinks>::Get().RestoreRunState(*this, keptGame_, *runState);
  return true;
}

void ActiveLua::SaveLuaContext() {
  ActiveLuaLinks& links = EngineLink<ActiveLuaLinks>::Get();
  keptPawn_ = links.GetPawn(*this);
  keptBoard_ = links.GetBoard(*this);
  keptGame_ = links.GetGame(*this);
}

void ActiveLua::RestoreLuaContext() {
  if (!EngineLink<ActiveLuaLinks>::IsInstalled()) {
    ResetLuaContext();  // without the game's classes the context can only be nil
    return;
  }
  ActiveLuaLinks& links = EngineLink<ActiveLuaLinks>::Get();
  links.SetPawn(*this, keptPawn_);
  links.SetBoard(*this, keptBoard_);
  links.SetGame(*this, keptGame_);
}

void ResetScriptContext(LuaEnv& env) { env.ResetLuaContext(); }

void CallDrawCall() { CallLuaFunction<void>(gActiveLua, "drawCall"); }

std::string ReloadScriptsCommand() {
  return gActiveLua.Reload() ? "Scripts reloaded"
                             : "Script reload failed: " + gActiveLua.GetError();
}
