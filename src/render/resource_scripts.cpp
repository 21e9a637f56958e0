// The resource control's typed calls into the scripts, kept apart so that the call templates
// (script/lua_call.h) compile in this small file only.
#include "render/resource_control.h"
#include "script/lua_call.h"

void ResourceControl::FetchTextData(TextData& record, const std::string& name) {
  // A failed call leaves the last error set and gives the default record.
  record = CallLuaFunction<TextData>(gActiveLua, "GetTextData", name);
}

Rect2D ResourceControl::CallGetBox(const std::string& name) {
  return CallLuaFunction<Rect2D>(gActiveLua, "GetBox", name);
}
