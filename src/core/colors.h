#pragma once
// GL_Color and the named colours shared by all drawing code.
//
// r, g and b are on a 0-255 scale and a on 0-1: each drawing interface decides whether it
// divides (see the primitives and the blits). The none colour marks an absent optional colour;
// it is recognised by r, g and b alone.

#include <array>
#include <cfloat>

struct GL_Color {
  float r;
  float g;
  float b;
  float a;

  constexpr GL_Color() : r(1.0f), g(1.0f), b(1.0f), a(1.0f) {}
  constexpr GL_Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  // r, g and b brought to the 0-1 scale; alpha unchanged.
  constexpr GL_Color Normalize() const { return GL_Color(r / 255.0f, g / 255.0f, b / 255.0f, a); }
  constexpr GL_Color WithAlpha(float alpha) const { return GL_Color(r, g, b, alpha); }
};

inline constexpr GL_Color COLOR_NONE(FLT_MAX, FLT_MAX, FLT_MAX, 1.0f);

// Alpha is not compared: any alpha on the none colour's r, g, b is still "no colour".
constexpr bool IsNoneColor(const GL_Color& c) {
  return c.r == COLOR_NONE.r && c.g == COLOR_NONE.g && c.b == COLOR_NONE.b;
}

inline constexpr GL_Color COLOR_WHITE(255, 255, 255, 1);
inline constexpr GL_Color COLOR_GRAY(125, 125, 125, 1);
inline constexpr GL_Color COLOR_DARK_GRAY(75, 75, 75, 1);
inline constexpr GL_Color COLOR_YELLOW(255, 255, 50, 1);
inline constexpr GL_Color COLOR_BLACK(0, 0, 0, 1);
inline constexpr GL_Color COLOR_RED(255, 50, 50, 1);
inline constexpr GL_Color COLOR_GREEN(50, 255, 50, 1);
inline constexpr GL_Color COLOR_PURPLE(255, 50, 255, 1);
inline constexpr GL_Color COLOR_ORANGE(255, 127, 0, 1);
inline constexpr GL_Color COLOR_BLUE(50, 50, 255, 1);
inline constexpr GL_Color COLOR_BROWN(139, 69, 19, 1);
inline constexpr GL_Color COLOR_CB_BLUE(0, 147, 224, 1);
inline constexpr GL_Color COLOR_CB_RED(227, 65, 63, 1);
inline constexpr GL_Color COLOR_CB_ORANGE(254, 192, 19, 1);
inline constexpr GL_Color COLOR_CB_WHITE(243, 255, 238, 1);
inline constexpr GL_Color COLOR_RED_RUST(156, 76, 76, 1);
inline constexpr GL_Color COLOR_PURPLE_STRAT(101, 92, 163, 1);
inline constexpr GL_Color COLOR_BLUE_LIGHT(73, 92, 121, 1);
inline constexpr GL_Color COLOR_BLUE_DARK(13, 15, 23, 1);
inline constexpr GL_Color COLOR_PURPLE_LIGHT(210, 183, 255, 1);

// The whole table in its fixed order; entries without a name above are used by index.
inline constexpr int COLOR_COUNT = 40;
inline constexpr std::array<GL_Color, COLOR_COUNT> COLOR_TABLE = {
    COLOR_WHITE,                 // 0
    COLOR_GRAY,                  // 1
    GL_Color(190, 190, 190, 1),  // 2
    COLOR_DARK_GRAY,             // 3
    COLOR_YELLOW,                // 4
    COLOR_BLACK,                 // 5
    COLOR_RED,                   // 6
    COLOR_GREEN,                 // 7
    COLOR_PURPLE,                // 8
    COLOR_ORANGE,                // 9
    COLOR_BLUE,                  // 10
    COLOR_BROWN,                 // 11
    COLOR_CB_BLUE,               // 12
    COLOR_CB_RED,                // 13
    COLOR_CB_ORANGE,             // 14
    COLOR_CB_WHITE,              // 15
    GL_Color(217, 235, 200, 1),  // 16
    COLOR_RED_RUST,              // 17
    GL_Color(16, 10, 8, 1),      // 18
    GL_Color(79, 146, 107, 1),   // 19
    GL_Color(125, 125, 50, 1),   // 20
    GL_Color(217, 199, 136, 1),  // 21
    GL_Color(144, 150, 179, 1),  // 22
    GL_Color(178, 186, 154, 1),  // 23
    GL_Color(76, 66, 60, 1),     // 24
    GL_Color(200, 146, 47, 1),   // 25
    COLOR_PURPLE_STRAT,          // 26
    GL_Color(52, 46, 46, 1),     // 27
    GL_Color(166, 160, 96, 1),   // 28
    GL_Color(242, 82, 78, 1),    // 29
    COLOR_BLUE_LIGHT,            // 30
    COLOR_BLUE_DARK,             // 31
    GL_Color(35, 42, 59, 1),     // 32
    GL_Color(24, 28, 41, 1),     // 33
    GL_Color(43, 53, 72, 1),     // 34
    COLOR_PURPLE_LIGHT,          // 35
    GL_Color(235, 248, 255, 1),  // 36
    GL_Color(242, 82, 78, 1),    // 37
    GL_Color(100, 221, 78, 1),   // 38
    COLOR_NONE,                  // 39
};
