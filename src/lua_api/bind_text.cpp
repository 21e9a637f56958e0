// TextData as the scripts see it: the class "Text".
#include <luabind/class.hpp>

#include "lua_api/basic_bindings.h"
#include "lua_api/binding_docs.h"
#include "text/text_data.h"

namespace {

// One row per name that BindTextType registers, so a name added or renamed there needs the same
// change here. The four constructors share the single __init row.
constexpr LuaDoc kTextDocs[] = {
    {"__init",
     "(), (string text, Point pos, int size), (string text, Point pos, int size, int align), (Text "
     "other)",
     "A text to draw: its key or words, where, the font setting and an ALIGN_ constant."},
    {"text", "string", "The text key, or the words themselves."},
    {"pos", "Point", "Where it is drawn, in pixels."},
    {"size", "int", "The font setting."},
    {"align", "int", "One of the ALIGN_ constants; ALIGN_LEFT by default."},
    {"width", "int", "The wrap width in pixels; INT_MAX (the default) does not wrap."},
};
constexpr LuaClassDoc kTextClass[] = {{"Text", "A text placed on the screen.", kTextDocs}};

}  // namespace

// The span views a constexpr array of static storage, so it stays valid after the call and nothing
// is copied.
std::span<const LuaClassDoc> TextClassDocs() { return kTextClass; }

// luabind picks a constructor by the arguments: Text("Hi", Point(5, 9), 2) takes the
// three-argument form and a further integer the four-argument one. The fields are bound directly,
// so a script's write reaches the member without a range check.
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
