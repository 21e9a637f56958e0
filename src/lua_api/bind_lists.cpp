// The list records PointList, IntList and UIntList as the scripts see them. Positions are
// 1-based; one outside the list raises a Lua error.
#include <luabind/class.hpp>

#include "lua_api/game_bindings.h"
#include "script/script_records.h"

namespace {

template <typename T>
void BindList(lua_State* L, const char* name, bool erasable) {
  using List = ScriptList<T>;
  luabind::class_<List> list(name);
  list.def(luabind::constructor<>())
      .def("size", &List::size)
      .def("index", &List::index)
      .def("push_back", &List::push_back)
      .def("back", &List::back);
  if (erasable) list.def("erase", &List::erase).def("empty", &List::empty);
  luabind::module(L)[list];
}

}  // namespace

void BindPointList(lua_State* L) { BindList<Point>(L, "PointList", true); }
void BindIntList(lua_State* L) { BindList<int>(L, "IntList", true); }
void BindUIntList(lua_State* L) { BindList<unsigned>(L, "UIntList", false); }
