// The utility functions and global constants that every environment gets.
#include <climits>
#include <luabind/function.hpp>
#include <luabind/object.hpp>
#include <luabind/scope.hpp>

#include "app/file_helper.h"
#include "app/screen_metrics.h"
#include "core/colors.h"
#include "core/constants.h"
#include "core/geometry.h"
#include "core/random.h"
#include "devtools/console.h"
#include "lua_api/basic_bindings.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "text/print.h"
#include "text/text_data.h"
#include "ui/mouse.h"

namespace {

// Script lines stand out from the program's own console lines.
const GL_Color kScriptConsoleColour(50, 255, 50, 1.0f);

void ConsolePrint(const std::string& text) { ConsolePrintColour(text, kScriptConsoleColour); }

// One line without wrapping; the printed size.
Point PrintTextAt(int font, float x, float y, const std::string& text, GL_Color colour) {
  return PrintText(font, text.c_str(), x, y, colour);
}

void RenderImage(const std::string& name, Point pos) { DrawNamedImage(name, pos); }

Point GetMousePosition() { return gMouse.GetPosition(); }

// Always true: this build has no debug mode for the scripts to ask about.
bool IsRelease() { return true; }

}  // namespace

void BindBasicFunctions(lua_State* L) {
  using luabind::def;
  luabind::scope drawing =
      (def("ConsolePrint", &ConsolePrint), def("DrawRect", &DrawRect),
       def("DrawRectOutline",
           static_cast<bool (*)(int, int, int, int, int, GL_Color, GL_Color)>(&DrawRectOutline)),
       def("DrawTriangle", &DrawTriangle), def("DrawArrow", &DrawArrow),
       def("DrawCircle", static_cast<bool (*)(Point, float, GL_Color)>(&DrawCircle)),
       def("DrawCircle", static_cast<bool (*)(int, int, float, GL_Color)>(&DrawCircle)),
       def("DrawEllipse", &DrawEllipse), def("PrintText", &PrintTextAt),
       def("RenderImage", &RenderImage));
  luabind::scope utilities =
      (def("GetWorkingDir", &GetWorkingDir), def("GetMousePosition", &GetMousePosition),
       def("GetDirection", &GetDirection), def("IsRelease", &IsRelease),
       def("ScreenSizeX", &ScreenSizeX), def("ScreenSizeY", &ScreenSizeY),
       def("random_int", static_cast<int (*)(int)>(&random_int)),
       def("random_int", static_cast<int (*)(int, int)>(&random_int)),
       def("random_bool", static_cast<bool (*)(int)>(&random_bool)),
       def("random_bool", static_cast<bool (*)(int, int)>(&random_bool)));
  luabind::module(L)[drawing];
  luabind::module(L)[utilities];
}

void BindBasicConstants(lua_State* L) {
  luabind::object g = luabind::globals(L);

  g["ALIGN_RIGHT"] = ALIGN_RIGHT;
  g["ALIGN_CENTER"] = ALIGN_CENTER;
  g["ALIGN_CENTER_ALL"] = ALIGN_CENTER_ALL;
  g["ALIGN_LEFT"] = ALIGN_LEFT;

  g["DIR_UP"] = DIR_UP;
  g["DIR_DOWN"] = DIR_DOWN;
  g["DIR_LEFT"] = DIR_LEFT;
  g["DIR_RIGHT"] = DIR_RIGHT;
  g["DIR_NONE"] = DIR_NONE;
  g["DIR_START"] = DIR_UP;
  g["DIR_TOTAL"] = 4;
  g["DIR_END"] = DIR_LEFT;
  g["DIR_ANY"] = DIR_NONE;

  g["VEC_UP"] = VEC_UP;
  g["VEC_DOWN"] = VEC_DOWN;
  g["VEC_RIGHT"] = VEC_RIGHT;
  g["VEC_LEFT"] = VEC_LEFT;

  g["COLOR_WHITE"] = COLOR_WHITE;
  g["COLOR_GRAY"] = COLOR_GRAY;
  g["COLOR_DARK_GRAY"] = COLOR_DARK_GRAY;
  g["COLOR_BLACK"] = COLOR_BLACK;
  g["COLOR_BROWN"] = COLOR_BROWN;
  g["COLOR_RED"] = COLOR_RED;
  g["COLOR_GREEN"] = COLOR_GREEN;
  g["COLOR_PURPLE"] = COLOR_PURPLE;
  g["COLOR_BLUE"] = COLOR_BLUE;
  g["COLOR_ORANGE"] = COLOR_ORANGE;
  g["COLOR_YELLOW"] = COLOR_YELLOW;
  g["COLOR_NONE"] = COLOR_NONE;
  g["COLOR_PURPLE_STRAT"] = COLOR_PURPLE_STRAT;
  g["COLOR_PURPLE_LIGHT"] = COLOR_PURPLE_LIGHT;
  g["COLOR_RED_RUST"] = COLOR_RED_RUST;
  g["COLOR_BLUE_DARK"] = COLOR_BLUE_DARK;
  g["COLOR_BLUE_LIGHT"] = COLOR_BLUE_LIGHT;
  g["COLOR_CB_BLUE"] = COLOR_CB_BLUE;
  g["COLOR_CB_RED"] = COLOR_CB_RED;
  g["COLOR_CB_ORANGE"] = COLOR_CB_ORANGE;
  g["COLOR_CB_WHITE"] = COLOR_CB_WHITE;

  g["NULL"] = 0;  // a number, not nil
  g["INT_MAX"] = INT_MAX;

  g["ANIM_REVERSE"] = 4;
  g["ANIM_DELAY"] = 2;
  g["ANIM_NO_DELAY"] = 1;
}
