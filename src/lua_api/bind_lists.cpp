// The list records PointList, IntList and UIntList as the scripts see them. Positions are
// 1-based; one outside the list raises a Lua error.
#include <luabind/class.hpp>

#include "lua_api/binding_docs.h"
#include "lua_api/game_bindings.h"
#include "script/script_records.h"

namespace {

// Registers ScriptList<T> under the given name. The flag erasable decides whether scripts also get
// erase and empty.
template <typename T>
void BindList(lua_State* L, const char* name, bool erasable) {
  using List = ScriptList<T>;
  // The class is a named variable because it is filled in two steps, with a condition between
  // them.
  luabind::class_<List> list(name);
  list.def(luabind::constructor<>())
      .def("size", &List::size)
      .def("index", &List::index)
      .def("push_back", &List::push_back)
      .def("back", &List::back);
  // Without the flag the two names are not registered, so a script that calls them on such a list
  // gets an error.
  if (erasable) list.def("erase", &List::erase).def("empty", &List::empty);
  // This hands the finished class to Lua, so it must follow the last def.
  luabind::module(L)[list];
}

// The three lists share their methods; UIntList has neither erase nor empty.
constexpr LuaDoc kListMethodDocs[] = {
    {"__init", "()", "An empty list."},
    {"size", "() -> int", "The number of entries."},
    {"index", "(int i) -> value",
     "The entry at position i, counted from 1; a position outside 1..size() raises a Lua error."},
    {"push_back", "(value v)", "Appends a copy of v; a value of another type raises a Lua error."},
    {"back", "() -> value", "The last entry; an empty list raises a Lua error."},
    {"erase", "(int i)",
     "Removes the entry at position i (from 1); a position outside 1..size() raises a Lua error "
     "and removes nothing."},
    {"empty", "() -> bool", "The list has no entry."},
};
// UIntList shows only the first five method rows, __init to back. Erase and empty must therefore
// stay last in kListMethodDocs, and a shared method must be inserted before them, with the 5
// raised to match.
constexpr LuaClassDoc kListDocs[] = {
    {"PointList", "An ordered list of Points; positions run from 1.", kListMethodDocs},
    {"IntList", "An ordered list of integers; positions run from 1.", kListMethodDocs},
    {"UIntList",
     "An ordered list of unsigned integers; positions run from 1. It has no erase or "
     "empty.",
     std::span<const LuaDoc>(kListMethodDocs).first(5)},
};

}  // namespace

std::span<const LuaClassDoc> ListClassDocs() { return kListDocs; }

// Entries cross as Point objects, so scripts also need Point from BindGeometryTypes.
// BindSkillTypes makes a PointList of its own unless the global already exists, so this has to run
// first to be the one it keeps.
void BindPointList(lua_State* L) { BindList<Point>(L, "PointList", true); }
void BindIntList(lua_State* L) { BindList<int>(L, "IntList", true); }
void BindUIntList(lua_State* L) { BindList<unsigned>(L, "UIntList", false); }
