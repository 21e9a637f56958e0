// Point and Rect2D as the scripts see them.
#include <cmath>
#include <luabind/class.hpp>

#include "core/geometry.h"
#include "core/point.h"
#include "lua_api/basic_bindings.h"

namespace {

Point PointAdd(const Point& a, const Point& b) { return Point(a.x + b.x, a.y + b.y); }
Point PointSub(const Point& a, const Point& b) { return Point(a.x - b.x, a.y - b.y); }
bool PointEq(const Point& a, const Point& b) { return a == b; }

// Scaled in single precision and rounded half away from zero.
Point PointMul(const Point& p, int n) {
  float f = static_cast<float>(n);
  return Point(static_cast<int>(std::roundf(static_cast<float>(p.x) * f)),
               static_cast<int>(std::roundf(static_cast<float>(p.y) * f)));
}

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
}
