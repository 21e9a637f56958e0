// TextData as the scripts see it: the class "Text".
#include <luabind/class.hpp>

#include "lua_api/basic_bindings.h"
#include "text/text_data.h"

void BindTextType(lua_State* L) {
  using namespace luabind;
  module(L)[class_<TextData>("Text")
                .def(constructor<>())
                .def(constructor<std::string, Point, int>())
                .def(constructor<std::string, Point, int, int>())
                .def(constructor<const TextData&>())
                .def_readwrite("text", &TextData::text)
                .def_readwrite("pos", &TextData::pos)
                .def_readwrite("size", &TextData::size)
                .def_readwrite("align", &TextData::align)
                .def_readwrite("width", &TextData::width)];
}
