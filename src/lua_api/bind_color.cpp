// GL_Color as the scripts see it.
#include <luabind/class.hpp>

#include "core/colors.h"
#include "lua_api/basic_bindings.h"

void BindColorType(lua_State* L) {
  using namespace luabind;
  module(L)[class_<GL_Color>("GL_Color")
                .def(constructor<>())
                .def(constructor<float, float, float, float>())
                .def(constructor<float, float, float>())
                .def_readwrite("r", &GL_Color::r)
                .def_readwrite("g", &GL_Color::g)
                .def_readwrite("b", &GL_Color::b)
                .def_readwrite("a", &GL_Color::a)
                .def("Normalize", &GL_Color::Normalize)
                .def("WithAlpha", &GL_Color::WithAlpha)];
}
