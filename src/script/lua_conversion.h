#pragma once
// How a type beyond numbers, booleans and texts crosses the typed calls (lua_call.h): the
// bindings register a conversion for it in every Lua state that binds its class, with luabind's
// own conversion of that type. This header pulls in luabind's object header, which is slow to
// compile: include it only where classes are bound.

#include <luabind/object.hpp>
#include <optional>
#include <typeinfo>

#include "script/lua_call.h"

namespace lua_call_detail {

// Pushes and reads one type T: Push gets a T, Read fills a std::optional<T>.
class LuaConversion {
 public:
  virtual void Push(lua_State* L, const void* value) const = 0;
  virtual void Read(lua_State* L, int index, void* out) const = 0;

 protected:
  ~LuaConversion() = default;
};

template <typename T>
class LuaConversionOf final : public LuaConversion {
 public:
  void Push(lua_State* L, const void* value) const override {
    luabind::detail::convert_to_lua(L, *static_cast<const T*>(value));
  }
  void Read(lua_State* L, int index, void* out) const override {
    static_cast<std::optional<T>*>(out)->emplace(
        luabind::object_cast<T>(luabind::object(luabind::from_stack(L, index))));
  }
};

// Makes the state use the conversion for values of the type; a later one replaces it.
void AddConversion(lua_State* L, const std::type_info& type, const LuaConversion& conversion);

}  // namespace lua_call_detail

// Lets the typed calls pass and return T in this state (T is a bound class or a pointer to one).
template <typename T>
void RegisterLuaConversion(lua_State* L) {
  static const lua_call_detail::LuaConversionOf<T> conversion;
  lua_call_detail::AddConversion(L, typeid(T), conversion);
}
