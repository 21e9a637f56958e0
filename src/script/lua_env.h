#pragma once
// The Lua environment: one Lua 5.1 state with the standard libraries and the luabind bindings,
// the ordered list of script files that make up the game's rules, and the text of the last
// script error, which the frame loop shows instead of the game while it is set.
//
// The game uses gActiveLua; the map files live in gMapLua (board); the settings and profile
// loaders and the save-file check build a temporary plain LuaEnv for one file.

#include <lua.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class LuaEnv {
 public:
  LuaEnv() = default;
  ~LuaEnv();
  LuaEnv(const LuaEnv&) = delete;
  LuaEnv& operator=(const LuaEnv&) = delete;

  // Builds the state (or refills the existing one), registers the bindings and loads the
  // scripts. Returns true when it FAILED, false on success.
  bool Init();
  // Appends GetWorkingDir() + name for every name that GetScriptList gives.
  void AddScripts();
  // Runs every file of the script list; stops at the first that fails. Returns true when it
  // FAILED, false on success.
  bool LoadScripts();

  // Loads and runs one file; false on failure, with the last error set to "Lua Error: " + the
  // message, and the log given "LoadFile Error: " + the message and, for a file that stopped
  // while running, the traceback on the lines after it. A file in the user folder is read through
  // the save-game cache unless diskOnly.
  bool LoadFile(const std::string& path, bool diskOnly = false);
  // Compiles one file without running it; on success the chunk is left on top of the stack.
  bool CompileFile(const std::string& path, bool diskOnly);
  // Loads and runs a text, with the error handling of LoadFile.
  bool LoadString(const std::string& text);
  // Runs a text as the chunk "line"; returns "" on success or Lua's message. Leaves the last
  // error alone.
  std::string RunString(const std::string& text);
  // Replaces the state by a fresh one with the scripts loaded again. When that fails the old
  // state stays in use and the result is false.
  bool Restart();

  // The four steps that an environment may specialise.
  virtual void RegisterGameTypes() {}
  virtual void ResetLuaContext() {}
  virtual std::vector<std::string> GetScriptList() { return {}; }
  virtual bool Reload() { return Restart(); }

  std::string GetError() const { return error_; }
  // The last error and, when known, where in the scripts it happened: Lua's message with the
  // script's file and line ("<file>:<line>: <message>"), or the table and key of a value of the
  // wrong type.
  void SetError(std::string error, std::string place = "") {
    error_ = std::move(error);
    errorPlace_ = std::move(place);
  }
  const std::string& GetErrorPlace() const { return errorPlace_; }
  // What the error screen shows: the last error, and its place on the line after it.
  std::string GetErrorShown() const {
    return errorPlace_.empty() || error_.empty() ? error_ : error_ + "\n" + errorPlace_;
  }
  void ClearError() {
    error_.clear();
    errorPlace_.clear();
  }
  // A script file or text that does not load or run: the log gets "LoadFile Error: " + Lua's
  // message and, on the lines after it, `traceback`; the last error becomes "Lua Error: " + the
  // message (with a hint about braces when it holds one).
  void ReportLoadFailure(const std::string& message, const std::string& traceback = "");
  // True once the script list has been loaded completely; never cleared.
  bool IsLoaded() const { return loaded_; }
  void Update() {}
  // Kilobytes in use by the state; 0 without one.
  int GetMemoryUse() const;

  // A global that is neither nil nor false.
  bool Exists(const std::string& name) const;
  // Exists(table) and table[key] (metatables honoured) is neither nil nor false. A value that
  // cannot be indexed gives false.
  bool ExistsIn(const std::string& table, const std::string& key) const;
  // The global as a number or a string; the default when it is nil or false. Another type reads
  // as the default too, with one "Script error: _G key <name>: ..." line in the log
  // (script_read_errors.h). GetGlobalInt's default is 0.
  int GetInt(const std::string& name, int def) const;
  int GetGlobalInt(const std::string& name) const;
  std::string GetString(const std::string& name, const std::string& def) const;
  // The strings of the table that the global function returns, or of the global table, in
  // traversal order. Any failure gives an empty list and sets the last error.
  std::vector<std::string> GetStringList(const std::string& function);
  std::vector<std::string> GetGlobalStringList(const std::string& table);

  lua_State* L() const { return state_; }

 private:
  // Prints the message on top of the stack (with the traceback of a failed run) after
  // "LoadFile Error: ", stores it without the traceback as the last error, then pops it.
  void ReportLoadError();
  // Runs the chunk on top of the stack with a traceback handler; false, reported, on failure.
  bool RunLoadedChunk();
  // Pushes the global when it is of the Lua type and gives true; otherwise pushes nothing, and a
  // value of another type than nil or false is said in the log.
  bool PushGlobalToRead(const std::string& name, int luaType) const;

  std::vector<std::string> scripts_;
  lua_State* state_ = nullptr;
  std::string error_;
  std::string errorPlace_;
  bool loaded_ = false;
  // States replaced by Restart. Objects read from them earlier may still be held, so they are
  // closed with the environment.
  std::vector<lua_State*> retired_;
};

// What the layers above add to every environment (EngineLink<LuaEnvHost>). Init registers the
// basic value types, drawing and utility functions in every environment before the
// environment's own types: they belong to the layer that knows those types, and the program
// installs them before the first Init. When an Init has run its scripts (or stopped at a failed
// one), the drawing layer's animation definitions are forgotten. The defaults do nothing.
class LuaEnvHost {
 public:
  virtual ~LuaEnvHost() = default;
  virtual void RegisterBasicTypes(lua_State* /*L*/) {}
  virtual void ScriptsLoaded() {}
};

class Board;
class Pawn;
class GameMap;

// What the game's environment needs of the layers above the scripts (EngineLink<ActiveLuaLinks>,
// installed once at start-up; tests install the game's links and remove them). Without links the
// environment registers no game types and reads its context as null.
class ActiveLuaLinks {
 public:
  virtual ~ActiveLuaLinks() = default;
  // The game's classes, free functions and constants, in their fixed order.
  virtual void RegisterGameTypes(lua_State* /*L*/) {}
  // The scripts' GetPawn, GetBoard and GetGame through the typed calls; null on a failure.
  virtual Pawn* GetPawn(LuaEnv& /*env*/) { return nullptr; }
  virtual Board* GetBoard(LuaEnv& /*env*/) { return nullptr; }
  virtual GameMap* GetGame(LuaEnv& /*env*/) { return nullptr; }
  // The scripts' SetPawn, SetBoard and SetGame; a null object is passed as nil.
  virtual void SetPawn(LuaEnv& /*env*/, Pawn* /*pawn*/) {}
  virtual void SetBoard(LuaEnv& /*env*/, Board* /*board*/) {}
  virtual void SetGame(LuaEnv& /*env*/, GameMap* /*game*/) {}
  // The script state of the run that the campaign map plays, as its save holds it; empty when
  // it cannot be read. Handing it to a fresh state builds the run's script objects (its
  // missions) again, as loading the save does.
  virtual std::optional<std::string> GetRunState(LuaEnv& /*env*/, GameMap* /*game*/) {
    return std::string();
  }
  virtual void RestoreRunState(LuaEnv& /*env*/, GameMap* /*game*/, const std::string& /*state*/) {}
};

// The game's environment: its scripts are those that "scripts/scripts.lua" lists, and the
// scripts hold the current unit, board and campaign map, which a reload hands to the new state.
class ActiveLua final : public LuaEnv {
 public:
  // The list file is relative to the working folder; tests give their own.
  explicit ActiveLua(std::string listFile = "scripts/scripts.lua")
      : listFile_(std::move(listFile)) {}

  void RegisterGameTypes() override;
  // Calls SetPawn, SetBoard and SetGame with nil.
  void ResetLuaContext() override;
  std::vector<std::string> GetScriptList() override;
  // Restarts with the context kept; true when the new scripts loaded. Only a success records
  // game event 0 and hands the context back, and the run's script state with it: the run's
  // missions are built again from it. A failure leaves the old state and its context; so does a
  // run whose script state cannot be read, before anything is reloaded.
  bool Reload() override;

  // Reads the scripts' unit, board and campaign map, and hands them back. The weapon tooltip
  // preview calls them as a pair around its own settings.
  void SaveLuaContext();
  void RestoreLuaContext();

 private:
  std::string listFile_;
  // Not owned; meaningful only between SaveLuaContext and RestoreLuaContext.
  Board* keptBoard_ = nullptr;
  Pawn* keptPawn_ = nullptr;
  GameMap* keptGame_ = nullptr;
};

extern ActiveLua gActiveLua;

// Runs the given environment's context reset; the main menu does so on entry.
void ResetScriptContext(LuaEnv& env);

// Calls the script function "drawCall" without arguments, as every call of a global script
// function is made: a failure, a missing function included, becomes the last error.
void CallDrawCall();

// The developer console's "reload scripts": reloads the game's scripts; the result is the line
// to show.
std::string ReloadScriptsCommand();
