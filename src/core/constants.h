#pragma once
// Direction constants shared by the whole program. Directions are indexed DIR_UP..DIR_LEFT,
// and DIR_LETTERS / DIR_VECTORS follow the same order. Screen y grows downwards, so up is
// negative y.

#include <array>
#include <string>

#include "core/point.h"

inline const Point VEC_UP(0, -1);
inline const Point VEC_DOWN(0, 1);
inline const Point VEC_RIGHT(1, 0);
inline const Point VEC_LEFT(-1, 0);
inline const Point VEC_UP_LEFT(-1, -1);
inline const Point VEC_DOWN_RIGHT(1, 1);
inline const Point VEC_DOWN_LEFT(-1, 1);
inline const Point VEC_UP_RIGHT(1, -1);

constexpr int DIR_UP = 0;
constexpr int DIR_RIGHT = 1;
constexpr int DIR_DOWN = 2;
constexpr int DIR_LEFT = 3;
constexpr int DIR_NONE = 4;

inline const std::array<std::string, 4> DIR_LETTERS = {"U", "R", "D", "L"};
inline const std::array<Point, 4> DIR_VECTORS = {VEC_UP, VEC_RIGHT, VEC_DOWN, VEC_LEFT};
