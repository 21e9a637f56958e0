#include "script/save_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <luabind/object.hpp>
#include <memory>

#include "app/file_helper.h"
#include "app/save_cache.h"
#include "core/point.h"
#include "script/lua_object.h"
#include "script/script_read_errors.h"

// A file the save cache holds is one the reader takes, and the game writes no larger one.
static_assert(SaveTextBudget().bytes == kLargestSaveFile);

namespace {

void ReportFailure(LuaEnv& env, const std::string& message) { env.ReportLoadFailure(message); }

enum class ReadResult { Read, Missing, TooLarge };

// The file's text up to its first NUL byte, as LuaEnv::LoadFile reads it. A file that cannot
// be read is reported here; a file larger than `limit` is not read.
ReadResult ReadSaveFile(const std::string& path, std::size_t limit, std::string& text) {
  if (!PathExists(path)) {
    printf("%s doesn't exist!\n", path.c_str());
    return ReadResult::Missing;
  }
  int handle = readBinaryFile(path);
  if (handle < 0) {
    printf("Error opening %s!\n", path.c_str());
    return ReadResult::Missing;
  }
  const uint64_t size = GetBinaryFileLength(handle);
  if (size > limit || size >= static_cast<uint64_t>(INT32_MAX)) {
    closeBinaryFile(handle);
    return ReadResult::TooLarge;
  }
  std::unique_ptr<char[]> bytes(readBinaryBytes(handle, static_cast<int32_t>(size), true));
  closeBinaryFile(handle);
  text = bytes ? bytes.get() : "";
  return ReadResult::Read;
}

// The bound Point class, which the state must hold once the text has run.
void BuildPoint(lua_State* L, const double* values) {
  luabind::object(L, Point(static_cast<int>(values[0]), static_cast<int>(values[1]))).push(L);
}

constexpr SaveTextConstructor kConstructors[] = {
    {"Point", 2, true, BuildPoint, nullptr, nullptr, nullptr}};

}  // namespace

std::span<const SaveTextConstructor> SaveTextConstructors() { return kConstructors; }

namespace {

bool RunText(LuaEnv& env, const std::string& path, const std::string& text, LuaTable& globals,
             std::span<const SaveTextConstructor> constructors, const SaveTextBudget& budget) {
  std::string error;
  if (!RunSandboxedSaveText(env.L(), text, "@" + path, constructors, budget, error)) {
    ReportFailure(env, error);
    return false;
  }
  globals = LuaTableOf(luabind::object(luabind::from_stack(env.L(), -1)));
  lua_pop(env.L(), 1);
  return true;
}

}  // namespace

bool RunSaveText(LuaEnv& env, const std::string& path, LuaTable& globals,
                 std::span<const SaveTextConstructor> constructors, const SaveTextBudget& budget) {
  lua_State* L = env.L();
  if (!L) return false;
  std::string text;
  switch (ReadSaveFile(path, budget.bytes, text)) {
    case ReadResult::Read:
      break;
    case ReadResult::Missing:
      return false;
    case ReadResult::TooLarge:
      ReportFailure(env, path + ": save file larger than its budget of " +
                             std::to_string(budget.bytes >> 20) + " MB");
      return false;
  }
  return RunText(env, path, text, globals, constructors, budget);
}

bool RunSaveTextFromDisk(LuaEnv& env, const std::string& path, LuaTable& globals) {
  if (!env.L()) return false;
  const SaveTextBudget budget;
  std::string text;
  if (!ReadDiskFile(path, budget.bytes, text)) {
    ReportFailure(env, path + ": the file cannot be read or is larger than " +
                           std::to_string(budget.bytes >> 20) + " MB");
    return false;
  }
  // Read as the file layer reads: up to the first NUL byte.
  text.resize(strlen(text.c_str()));
  return RunText(env, path, text, globals, SaveTextConstructors(), budget);
}
