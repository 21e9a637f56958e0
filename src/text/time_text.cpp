/*
 * Hands time parts that are already split and formatted to a script function and returns its text
 * unchanged.
 */
#include "text/time_text.h"

#include "script/lua_call.h"

std::string GetScriptTimeString(const std::string& language, const std::string& hours,
                                const std::string& minutes, const std::string& seconds) {
  return CallLuaFunction<std::string>(gActiveLua, "GetTimeString", language, hours, minutes,
                                      seconds);
}
