// Point, Rect2D and the button layout record Button as the scripts see them.
#include <cmath>
#include <luabind/class.hpp>

#include "core/geometry.h"
#include "core/point.h"
#include "lua_api/basic_bindings.h"
#include "ui/button_desc.h"

namespace {

Point PointAdd(const Point& a, const Point& b) { return a + b; }
Point PointSub(const Point& a, const Point& b) { return a - b; }
bool PointEq(const Point& a, const Point& b) { return a == b; }
Point PointMul(const Point& p, int n) { return p * n; }

}  // namespace

void BindGeometryTypes(lua_State* L) {
  using namespace luabind;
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
