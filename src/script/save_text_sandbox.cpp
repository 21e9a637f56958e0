#include "script/save_text_sandbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

// Everything between pushing onto the Lua stack and leaving this file may be cut short by a Lua
// error (a long jump), so the code that runs in protected calls keeps no C++ object alive.

namespace {

// The first byte of a precompiled chunk.
constexpr char kBytecodeMark = '\033';

// What a constructor call in save text makes: the numbers it was given, until the game's
// value takes its place.
struct SealedValue {
  const SaveTextConstructor* constructor;
  double values[kMaxSaveTextArguments];
};

bool TakesText(const SaveTextConstructor& constructor, int i) {
  return constructor.texts && constructor.texts[i] == 's';
}

// Seals a copy of the one table argument of a table constructor, kept in the sealed value's
// environment table at 1. Only string keys with string, number or boolean values are taken.
int MakeSealedTable(lua_State* L, const SealedValue& sealed) {
  const char* name = sealed.constructor->name;
  if (lua_gettop(L) != 1 || lua_type(L, 1) != LUA_TTABLE)
    return luaL_error(L, "%s takes one table", name);
  lua_newtable(L);
  lua_pushnil(L);
  while (lua_next(L, 1)) {
    const int valueType = lua_type(L, -1);
    if (lua_type(L, -2) != LUA_TSTRING ||
        (valueType != LUA_TSTRING && valueType != LUA_TNUMBER && valueType != LUA_TBOOLEAN))
      return luaL_error(L, "%s takes only named texts, numbers and booleans", name);
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, 2);
  }
  void* block = lua_newuserdata(L, sizeof(SealedValue));
  std::memcpy(block, &sealed, sizeof sealed);
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_setmetatable(L, -2);
  lua_createtable(L, 1, 0);
  lua_pushvalue(L, 2);
  lua_rawseti(L, -2, 1);
  lua_setfenv(L, -2);
  return 1;
}

// Upvalues: the constructor (light userdata) and the metatable that marks sealed values. The
// strings a constructor takes are kept in the sealed value's environment table, by place.
int MakeSealedValue(lua_State* L) {
  const auto* constructor =
      static_cast<const SaveTextConstructor*>(lua_touserdata(L, lua_upvalueindex(1)));
  const char* wrongArguments =
      constructor->texts ? "%s takes %d arguments of fixed types" : "%s takes %d numbers";
  if (lua_gettop(L) != constructor->arguments) {
    return luaL_error(L, wrongArguments, constructor->name, constructor->arguments);
  }
  SealedValue sealed{constructor, {}};
  if (constructor->buildWithTable) return MakeSealedTable(L, sealed);
  for (int i = 0; i < constructor->arguments; ++i) {
    if (TakesText(*constructor, i)) {
      if (lua_type(L, i + 1) != LUA_TSTRING) {
        return luaL_error(L, wrongArguments, constructor->name, constructor->arguments);
      }
      sealed.values[i] = 0;
      continue;
    }
    if (lua_type(L, i + 1) != LUA_TNUMBER) {
      return luaL_error(L, wrongArguments, constructor->name, constructor->arguments);
    }
    double value = lua_tonumber(L, i + 1);
    if (constructor->whole) value = std::trunc(value);
    const bool inRange =
        constructor->whole ? value >= -2147483648.0 && value <= 2147483647.0 : std::isfinite(value);
    if (!inRange) return luaL_error(L, "%s: number %d is out of range", constructor->name, i + 1);
    sealed.values[i] = value;
  }
  void* block = lua_newuserdata(L, sizeof(SealedValue));
  std::memcpy(block, &sealed, sizeof sealed);
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_setmetatable(L, -2);
  if (constructor->texts) {
    lua_createtable(L, constructor->arguments, 0);
    for (int i = 0; i < constructor->arguments; ++i) {
      if (!TakesText(*constructor, i)) continue;
      lua_pushvalue(L, i + 1);
      lua_rawseti(L, -2, i + 1);
    }
    lua_setfenv(L, -2);
  }
  return 1;
}

// The sealed value at `index`, when the value there is one (its metatable is the one at
// `marker`); else null.
const SealedValue* AsSealed(lua_State* L, int index, int marker) {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
  const bool sealed = lua_rawequal(L, -1, marker) != 0;
  lua_pop(L, 1);
  return sealed ? static_cast<const SealedValue*>(lua_touserdata(L, index)) : nullptr;
}

// Pushes the game's value for the sealed one at `index`; a constructor that throws becomes a
// Lua error. The strings stay referenced by the sealed value while the constructor reads them.
void PushBuiltValue(lua_State* L, const SealedValue& sealed, int index) {
  const SaveTextConstructor& constructor = *sealed.constructor;
  std::string_view texts[kMaxSaveTextArguments];
  if (constructor.texts) {
    lua_getfenv(L, index);
    for (int i = 0; i < constructor.arguments; ++i) {
      if (!TakesText(constructor, i)) continue;
      lua_rawgeti(L, -1, i + 1);
      std::size_t length = 0;
      const char* text = lua_tolstring(L, -1, &length);
      texts[i] = std::string_view(text ? text : "", text ? length : 0);
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  if (constructor.buildWithTable) {
    lua_getfenv(L, index);
    lua_rawgeti(L, -1, 1);
  }
  char reason[160] = "";
  try {
    if (constructor.buildWithTable)
      constructor.buildWithTable(L, lua_gettop(L));
    else if (constructor.texts)
      constructor.buildWithTexts(L, sealed.values, texts);
    else
      constructor.build(L, sealed.values);
  } catch (const std::exception& e) {
    std::snprintf(reason, sizeof reason, "%s", e.what());
  } catch (...) {
    std::snprintf(reason, sizeof reason, "unknown error");
  }
  if (reason[0]) luaL_error(L, "%s could not be built: %s", sealed.constructor->name, reason);
  if (constructor.buildWithTable) {
    // The environment table and the copy lie under the built value.
    lua_insert(L, -3);
    lua_pop(L, 2);
  }
}

// Arguments: the environment, the sealed-value metatable. Replaces every sealed value found
// under a key of the environment or of any table reachable from it. The tables still to visit
// and those seen are kept in Lua tables, so a deep or cyclic structure costs no C stack.
int BuildSealedValues(lua_State* L) {
  enum { kEnvironment = 1, kMarker, kSeen, kPending, kTable, kKey, kValue };
  lua_settop(L, kMarker);
  lua_newtable(L);
  lua_newtable(L);
  int pending = 0;
  lua_pushvalue(L, kEnvironment);
  lua_pushboolean(L, 1);
  lua_rawset(L, kSeen);
  lua_pushvalue(L, kEnvironment);
  lua_rawseti(L, kPending, ++pending);
  while (pending > 0) {
    lua_rawgeti(L, kPending, pending);
    lua_pushnil(L);
    lua_rawseti(L, kPending, pending--);
    lua_pushnil(L);
    while (lua_next(L, kTable)) {
      if (lua_type(L, kValue) == LUA_TTABLE) {
        lua_pushvalue(L, kValue);
        lua_rawget(L, kSeen);
        const bool seen = lua_toboolean(L, -1);
        lua_pop(L, 1);
        if (!seen) {
          lua_pushvalue(L, kValue);
          lua_pushboolean(L, 1);
          lua_rawset(L, kSeen);
          lua_pushvalue(L, kValue);
          lua_rawseti(L, kPending, ++pending);
        }
      } else if (const SealedValue* sealed = AsSealed(L, kValue, kMarker)) {
        // Assigning to a key that exists is allowed while the table is traversed.
        lua_pushvalue(L, kKey);
        PushBuiltValue(L, *sealed, kValue);
        lua_rawset(L, kTable);
      }
      lua_settop(L, kKey);
    }
    lua_settop(L, kPending);
  }
  return 0;
}

enum class Overrun { None, Holding, Allocating };

struct MemoryBudget {
  lua_Alloc inner;
  void* innerData;
  std::int64_t limit;
  std::int64_t used;
  std::int64_t allocationLimit;
  std::int64_t allocated;
  Overrun overrun;
  // The longest string the text may have made since it started to run, as its blocks tell: a
  // string of n characters is one block of n + 25 bytes, and joining strings first grows Lua's
  // buffer to n bytes. The parts of a table (16 bytes an entry, 40 a node) are never counted:
  // their sizes are multiples of 8, which a string's two blocks cannot both be.
  std::int64_t largest = 0;
};

// Counts what the text allocates, held and in all, and refuses a block that would take either
// past its limit; a block that shrinks or is freed is never refused, as Lua requires.
void* BudgetedAlloc(void* data, void* block, std::size_t oldSize, std::size_t newSize) {
  auto* budget = static_cast<MemoryBudget*>(data);
  const std::int64_t growth =
      static_cast<std::int64_t>(newSize) - (block ? static_cast<std::int64_t>(oldSize) : 0);
  if (growth > 0) {
    if (budget->used + growth > budget->limit) {
      budget->overrun = Overrun::Holding;
      return nullptr;
    }
    if (budget->allocated + growth > budget->allocationLimit) {
      budget->overrun = Overrun::Allocating;
      return nullptr;
    }
  }
  if (growth > 0 && newSize % 8 != 0)
    budget->largest = std::max(budget->largest, static_cast<std::int64_t>(newSize));
  void* result = budget->inner(budget->innerData, block, oldSize, newSize);
  if (result || newSize == 0) {
    budget->used += growth;
    if (growth > 0) budget->allocated += growth;
  }
  return result;
}

// What the compiled text can do that takes time in proportion to a string's length without
// allocating, read from its dumped form.
struct ChunkTraits {
  // It compares, does arithmetic or enters a numeric loop (each may read a string).
  bool slowSteps = true;
  // It joins strings, making strings longer than any literal (MemoryBudget::largest).
  bool joins = true;
  std::size_t longestLiteral = 0;
};

class DumpReader {
 public:
  explicit DumpReader(const std::string& bytes) : bytes_(bytes) {}

  bool Header() {
    // "\033Lua", version, format, byte order, then the sizes of int, size_t, an instruction
    // and a number, and the number kind.
    if (bytes_.size() < 12 || bytes_.compare(0, 4, "\033Lua") != 0) return false;
    if (bytes_[7] != sizeof(int) || bytes_[8] != sizeof(std::size_t) || bytes_[9] != 4 ||
        bytes_[10] != sizeof(lua_Number))
      return false;
    at_ = 12;
    return true;
  }

  bool Function(ChunkTraits& traits, int depth) {
    if (depth > 250 || !String() || !Skip(2 * sizeof(int) + 4)) return false;
    int count = 0;
    if (!Int(count)) return false;
    for (int i = 0; i < count; ++i) {
      std::uint32_t instruction = 0;
      if (!Take(&instruction, 4)) return false;
      const unsigned op = instruction & 0x3F;
      // ADD, SUB, MUL, DIV, MOD, POW, UNM; LT, LE; FORPREP. CONCAT joins.
      if ((op >= 12 && op <= 18) || op == 24 || op == 25 || op == 32) traits.slowSteps = true;
      if (op == 21) traits.joins = true;
    }
    if (!Int(count)) return false;
    for (int i = 0; i < count; ++i) {
      char type = 0;
      if (!Take(&type, 1)) return false;
      std::size_t length = 0;
      if (type == LUA_TNIL) continue;
      if (type == LUA_TBOOLEAN && Skip(1)) continue;
      if (type == LUA_TNUMBER && Skip(sizeof(lua_Number))) continue;
      if (type != LUA_TSTRING || !String(&length)) return false;
      traits.longestLiteral = std::max(traits.longestLiteral, length);
    }
    if (!Int(count)) return false;
    for (int i = 0; i < count; ++i)
      if (!Function(traits, depth + 1)) return false;
    // Line numbers, local names with their ranges, upvalue names.
    if (!Int(count) || !Skip(static_cast<std::size_t>(count) * sizeof(int)) || !Int(count))
      return false;
    for (int i = 0; i < count; ++i)
      if (!String() || !Skip(2 * sizeof(int))) return false;
    if (!Int(count)) return false;
    for (int i = 0; i < count; ++i)
      if (!String()) return false;
    return true;
  }

 private:
  bool Take(void* out, std::size_t n) {
    if (bytes_.size() - at_ < n) return false;
    std::memcpy(out, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }
  bool Skip(std::size_t n) {
    if (bytes_.size() - at_ < n) return false;
    at_ += n;
    return true;
  }
  bool Int(int& value) { return Take(&value, sizeof value) && value >= 0; }
  // A dumped string: its size with the closing zero, then the bytes.
  bool String(std::size_t* length = nullptr) {
    std::size_t size = 0;
    if (!Take(&size, sizeof size) || !Skip(size)) return false;
    if (length) *length = size > 0 ? size - 1 : 0;
    return true;
  }

  const std::string& bytes_;
  std::size_t at_ = 0;
};

int AppendDump(lua_State*, const void* bytes, std::size_t size, void* out) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), size);
  return 0;
}

// The traits of the function on the top of the stack; every step counts as slow when the dump
// cannot be read.
ChunkTraits ReadChunkTraits(lua_State* L) {
  std::string dump;
  ChunkTraits traits;
  if (lua_dump(L, AppendDump, &dump) != 0) return traits;
  DumpReader reader(dump);
  ChunkTraits read;
  read.slowSteps = read.joins = false;
  if (reader.Header() && reader.Function(read, 0)) traits = read;
  return traits;
}

// The instruction and work budget of the text that runs now. The hook fires every few
// instructions.
struct RunBudget {
  int instructions;
  int left;
  int armed;
  ChunkTraits traits;
  const MemoryBudget* memory;
  long long work;
  long long workLimit;
};

constexpr int kHookStep = 100;
// Any string the text holds that no literal gave is made by a number's conversion, no longer
// than this, unless the text joins strings.
constexpr long long kShortString = 32;

thread_local RunBudget* tRunning = nullptr;

void ArmHook(lua_State* L, lua_Hook hook, RunBudget& run) {
  run.armed = std::min(run.left, kHookStep);
  lua_sethook(L, hook, LUA_MASKCOUNT, run.armed);
}

void BudgetHook(lua_State* L, lua_Debug*) {
  RunBudget& run = *tRunning;
  run.left -= std::min(run.left, run.armed);
  if (run.left <= 0)
    luaL_error(L, "save text ran past its budget of %d instructions", run.instructions);
  if (run.traits.slowSteps) {
    long long longest =
        std::max<long long>(kShortString, static_cast<long long>(run.traits.longestLiteral));
    if (run.traits.joins) longest = std::max<long long>(longest, run.memory->largest);
    run.work += static_cast<long long>(run.armed) * longest;
    if (run.work > run.workLimit)
      luaL_error(L, "save text ran past its budget of %f units of work on strings",
                 static_cast<lua_Number>(run.workLimit));
  }
  ArmHook(L, BudgetHook, run);
}

// Strings share one metatable whose index is the string library, reachable as ("").rep and the
// like whatever the environment holds. Takes it away and leaves it (or nil) on the stack.
void HideStringMethods(lua_State* L) {
  lua_pushliteral(L, "");
  if (!lua_getmetatable(L, -1)) lua_pushnil(L);
  lua_pushnil(L);
  lua_setmetatable(L, -3);
  lua_remove(L, -2);
}

void RestoreStringMethods(lua_State* L, int saved) {
  lua_pushliteral(L, "");
  lua_pushvalue(L, saved);
  lua_setmetatable(L, -2);
  lua_pop(L, 1);
}

std::string MessageOnTop(lua_State* L) {
  const char* text = lua_tostring(L, -1);
  std::string message = text ? text : "(error object is not a string)";
  lua_pop(L, 1);
  return message;
}

}  // namespace

bool RunSandboxedSaveText(lua_State* L, const std::string& text, const std::string& chunkName,
                          std::span<const SaveTextConstructor> constructors,
                          const SaveTextBudget& budget, std::string& error, SaveTextUse* use) {
  // The name as Lua's messages show it.
  const std::string label = !chunkName.empty() && (chunkName[0] == '@' || chunkName[0] == '=')
                                ? chunkName.substr(1)
                                : chunkName;
  if (!text.empty() && text[0] == kBytecodeMark) {
    error = label + ": precompiled chunk refused";
    return false;
  }

  if (!lua_checkstack(L, 8)) {
    error = label + ": no room on the Lua stack";
    return false;
  }
  const int top = lua_gettop(L);
  enum { kStringMethods = 1, kMarker, kEnvironment };
  HideStringMethods(L);
  lua_newtable(L);
  lua_pushboolean(L, 0);
  lua_setfield(L, -2, "__metatable");
  lua_newtable(L);
  for (const SaveTextConstructor& constructor : constructors) {
    if (constructor.arguments < 0 || constructor.arguments > kMaxSaveTextArguments) continue;
    if (constructor.texts && !constructor.buildWithTexts) continue;
    if (constructor.buildWithTable && (constructor.arguments != 1 || constructor.texts)) continue;
    lua_pushlightuserdata(L, const_cast<SaveTextConstructor*>(&constructor));
    lua_pushvalue(L, top + kMarker);
    lua_pushcclosure(L, MakeSealedValue, 2);
    lua_setfield(L, top + kEnvironment, constructor.name);
  }

  void* innerData = nullptr;
  const lua_Alloc inner = lua_getallocf(L, &innerData);
  MemoryBudget memory{inner,
                      innerData,
                      static_cast<std::int64_t>(budget.bytes),
                      0,
                      static_cast<std::int64_t>(budget.allocated),
                      0,
                      Overrun::None};
  const lua_Hook oldHook = lua_gethook(L);
  const int oldMask = lua_gethookmask(L), oldCount = lua_gethookcount(L);

  lua_setallocf(L, BudgetedAlloc, &memory);
  int status = luaL_loadbuffer(L, text.data(), text.size(), chunkName.c_str());
  if (status == 0) {
    lua_pushvalue(L, top + kEnvironment);
    lua_setfenv(L, -2);
    RunBudget run{std::max(budget.instructions, 1),
                  std::max(budget.instructions, 1),
                  0,
                  ReadChunkTraits(L),
                  &memory,
                  0,
                  std::max(budget.work, 1ll)};
    memory.largest = 0;
    RunBudget* const outer = tRunning;
    tRunning = &run;
    ArmHook(L, BudgetHook, run);
    status = lua_pcall(L, 0, 0, 0);
    lua_sethook(L, oldHook, oldMask, oldCount);
    tRunning = outer;
    if (use) use->instructions = run.instructions - run.left;
  }
  if (use) use->allocated = static_cast<std::size_t>(memory.allocated);
  lua_setallocf(L, inner, innerData);

  if (status == 0) {
    lua_pushcfunction(L, BuildSealedValues);
    lua_pushvalue(L, top + kEnvironment);
    lua_pushvalue(L, top + kMarker);
    status = lua_pcall(L, 2, 0, 0);
  }
  if (status != 0) {
    switch (memory.overrun) {
      case Overrun::Holding:
        error = label + ": save text needs more than " + std::to_string(budget.bytes >> 20) +
                " MB of memory";
        lua_pop(L, 1);
        break;
      case Overrun::Allocating:
        error = label + ": save text allocates more than " +
                std::to_string(budget.allocated >> 20) + " MB in all";
        lua_pop(L, 1);
        break;
      case Overrun::None:
        error = MessageOnTop(L);
        break;
    }
    // Every refusal names the text, whatever the error object was.
    if (error.rfind(label, 0) != 0) error = label + ": " + error;
  }
  RestoreStringMethods(L, top + kStringMethods);
  if (status != 0) {
    lua_settop(L, top);
    // What the text built is garbage now. Each cycle also halves Lua's string buffer, which a
    // long concatenation may have left large.
    for (int cycles = 0, before = lua_gc(L, LUA_GCCOUNT, 0); cycles < 32; ++cycles) {
      lua_gc(L, LUA_GCCOLLECT, 0);
      const int after = lua_gc(L, LUA_GCCOUNT, 0);
      if (after >= before) break;
      before = after;
    }
    return false;
  }
  lua_pushvalue(L, top + kEnvironment);
  lua_replace(L, top + 1);
  lua_settop(L, top + 1);
  return true;
}
