#include "script/lua_call.h"

namespace lua_call_detail {

// "<typename A,B> function " for a function of one argument: one letter for the result and
// one per argument. Every function without a result reads the same once it has arguments.
std::string FunctionErrorPrefix(bool returnsVoid, size_t argumentCount) {
  std::string prefix = "Something went wrong in ";
  if (returnsVoid)
    return prefix + (argumentCount == 0 ? "void function " : "<typename A> void function ");
  if (argumentCount == 0) return prefix + "<typename A> function ";
  prefix += "<typename A";
  for (size_t i = 1; i <= argumentCount; ++i) {
    prefix += ',';
    prefix += static_cast<char>('A' + i);
  }
  return prefix + "> function ";
}

}  // namespace lua_call_detail
