// GL_Color as the scripts see it.
#include <luabind/class.hpp>

#include "core/colors.h"
#include "lua_api/basic_bindings.h"
#include "lua_api/binding_docs.h"

namespace {

// The table is text only and registers nothing, so a name added or changed here has to follow in
// BindColorType, and the other way round. One __init entry covers three constructor registrations.
// As Normalize is described, GL_Color(255, 51, 0, 0.5) gives (1, 0.2, 0, 0.5).
constexpr LuaDoc kColorDocs[] = {
    {"__init", "(), (float r, float g, float b), (float r, float g, float b, float a)",
     "A colour; () is opaque white (1, 1, 1, 1) and a left-out alpha is 1. The scripts write "
     "the channels 0 to 255 and call Normalize."},
    {"r", "float", "Red."},
    {"g", "float", "Green."},
    {"b", "float", "Blue."},
    {"a", "float", "Opacity, 0 (clear) to 1 (opaque)."},
    {"Normalize", "() -> GL_Color", "A copy with r, g and b divided by 255, the alpha unchanged."},
    {"WithAlpha", "(float a) -> GL_Color", "A copy with the given opacity."},
};
constexpr LuaClassDoc kColorClass[] = {
    {"GL_Color", "A colour of red, green, blue and opacity.", kColorDocs}};

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run.
std::span<const LuaClassDoc> ColorClassDocs() { return kColorClass; }

void BindColorType(lua_State* L) {
  using namespace luabind;
  // Without a name, module(L) registers into the Lua globals; luabind picks among the constructors
  // by argument count.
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
