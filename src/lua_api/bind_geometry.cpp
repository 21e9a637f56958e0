// Point, Rect2D and the button layout record Button as the scripts see them.
#include <cmath>
#include <luabind/class.hpp>

#include "core/geometry.h"
#include "core/point.h"
#include "lua_api/basic_bindings.h"
#include "lua_api/binding_docs.h"
#include "ui/button_desc.h"

namespace {

// The operators are bound as free functions whose first parameter is the left operand. They take
// const references and return a new Point, so a + b leaves both operands as they were.
Point PointAdd(const Point& a, const Point& b) { return a + b; }
Point PointSub(const Point& a, const Point& b) { return a - b; }
// Lua calls __eq only for two distinct userdata or two tables, so comparing a Point with nil or a
// number is false without coming here. The ~= operator is the negation of this result.
bool PointEq(const Point& a, const Point& b) { return a == b; }
// Lua keeps the operands in their written order, so p * 2 arrives as (Point, int) and matches,
// while 2 * p arrives as (int, Point) and fits no registered overload.
Point PointMul(const Point& p, int n) { return p * n; }

// One line per name that BindGeometryTypes registers.
constexpr LuaDoc kPointDocs[] = {
    {"__init", "(), (int x, int y), (Point other)",
     "A board or screen position; () is (0, 0). Arguments of other types raise a Lua error."},
    {"x", "int", "The column (on the board) or the pixel from the left."},
    {"y", "int", "The row (on the board) or the pixel from the top."},
    {"Manhattan", "(Point other) -> int",
     "The distance |dx| + |dy| to the other point, capped at INT_MAX."},
    {"GetLuaString", "() -> string", "The same text as GetString, for save text."},
    {"GetString", "() -> string", "The point as text, \"Point( x, y )\"."},
    {"__add", "(Point a, Point b) -> Point", "a + b, field by field."},
    {"__sub", "(Point a, Point b) -> Point", "a - b, field by field."},
    {"__eq", "(Point a, Point b) -> bool", "a == b: both fields equal."},
    {"__mul", "(Point p, int n) -> Point",
     "p * n, both fields scaled; a number on the left raises a Lua error."},
};
// The __init row lists the five overloads in the order of their registration. They differ in
// argument count (0, 4, 2, 3 and 1), so the count alone picks one.
constexpr LuaDoc kRect2DDocs[] = {
    {"__init",
     "(), (int x, int y, int w, int h), (Point pos, Point size), (Point pos, int w, int h), "
     "(Rect2D other)",
     "A screen rectangle; () is all zeros."},
    {"x", "int", "Left edge in pixels."},
    {"y", "int", "Top edge in pixels."},
    {"w", "int", "Width in pixels."},
    {"h", "int", "Height in pixels."},
};
// Button has two overloads with two arguments and two with three. The type of the first argument
// decides between them: a string makes an image button, a Rect2D a text button.
constexpr LuaDoc kButtonDocs[] = {
    {"__init",
     "(), (string image, Point pos), (string image, Point pos, bool flag), (Rect2D area, string "
     "label), (Rect2D area, string label, int textSetting)",
     "A button layout: an image button at pos, or a text button over the area (text setting 9 "
     "when left out)."},
    {"image", "string", "The button's picture name; empty for a text button."},
    {"pos", "Point", "Top-left corner on the screen."},
    {"hitstats", "Rect2D", "The area that takes clicks."},
    {"label", "string", "The text key of a text button's label."},
};
// The first column must equal the name given to class_ below, not the C++ type: ButtonDesc is
// documented as Button because scripts know it by that name.
constexpr LuaClassDoc kGeometryDocs[] = {
    {"Point", "A pair of integers: a tile of the board or a pixel of the screen.", kPointDocs},
    {"Rect2D", "A screen rectangle in pixels.", kRect2DDocs},
    {"Button", "Where a menu button lies and what it shows.", kButtonDocs},
};

}  // namespace

std::span<const LuaClassDoc> GeometryClassDocs() { return kGeometryDocs; }

void BindGeometryTypes(lua_State* L) {
  using namespace luabind;
  // Lua assignment shares an object: after b = a, writing b.x also changes a.x, as the fields are
  // writable. Point(a), the constructor from const Point&, gives a separate copy.
  module(L)[class_<Point>("Point")
                .def(constructor<>())
                .def(constructor<int, int>())
                .def(constructor<const Point&>())
                .def_readwrite("x", &Point::x)
                .def_readwrite("y", &Point::y)
                .def("Manhattan", &Point::Manhattan)
                .def("GetLuaString", &Point::GetLuaString)
                .def("GetString", &Point::GetString)
                .def("__add", &PointAdd)
                .def("__sub", &PointSub)
                .def("__eq", &PointEq)
                .def("__mul", &PointMul)];
  // In the form with two Points the second is the size, not the opposite corner: Rect2D(Point(10,
  // 20), Point(30, 40)) has w 30 and h 40.
  module(L)[class_<Rect2D>("Rect2D")
                .def(constructor<>())
                .def(constructor<int, int, int, int>())
                .def(constructor<Point, Point>())
                .def(constructor<Point, int, int>())
                .def(constructor<const Rect2D&>())
                .def_readwrite("x", &Rect2D::x)
                .def_readwrite("y", &Rect2D::y)
                .def_readwrite("w", &Rect2D::w)
                .def_readwrite("h", &Rect2D::h)];
  // The text setting and the image flag are set only by the constructors.
  module(L)[class_<ButtonDesc>("Button")
                .def(constructor<>())
                .def(constructor<std::string, Point>())
                .def(constructor<std::string, Point, bool>())
                .def(constructor<Rect2D, std::string>())
                .def(constructor<Rect2D, std::string, int>())
                .def_readwrite("image", &ButtonDesc::image)
                .def_readwrite("pos", &ButtonDesc::pos)
                .def_readwrite("hitstats", &ButtonDesc::hitstats)
                .def_readwrite("label", &ButtonDesc::label)];
}
