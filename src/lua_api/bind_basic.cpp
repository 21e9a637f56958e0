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
#include "lua_api/binding_docs.h"
#include "render/gl_primitives.h"
#include "render/image_data.h"
#include "text/print.h"
#include "text/text_data.h"
#include "ui/mouse.h"

namespace {

// Script lines stand out from the program's own console lines.
const GL_Color kScriptConsoleColour(50, 255, 50, 1.0f);

// Fixes the colour, so a script passes the text alone and can't imitate the colour of another kind
// of line.
void ConsolePrint(const std::string& text) { ConsolePrintColour(text, kScriptConsoleColour); }

// One line without wrapping; the printed size.
Point PrintTextAt(int font, float x, float y, const std::string& text, GL_Color colour) {
  // The script's order is font, x, y, text, while PrintText takes the text second. The text goes
  // over as a C string, so a Lua string with a zero byte inside is cut there.
  return PrintText(font, text.c_str(), x, y, colour);
}

// Returns void, so a script gets no value back and can't learn from this call whether a picture
// was drawn.
void RenderImage(const std::string& name, Point pos) { DrawNamedImage(name, pos); }

// A free function because the mouse is a C++ global that this function hides from scripts. The
// Point is returned by value: a script that keeps it holds the position at the time of the call,
// and must ask again to follow the pointer.
Point GetMousePosition() { return gMouse.GetPosition(); }

// Always true: this build has no debug mode for the scripts to ask about.
bool IsRelease() { return true; }

// One line per free function and constant that the registrations below give every environment.
constexpr LuaDoc kBasicDocs[] = {
    {"ConsolePrint", "(string text)", "Prints a line in the developer console, in green."},
    {"DrawRect", "(float x, float y, float w, float h, GL_Color c) -> bool",
     "Fills a screen rectangle; only while drawing."},
    {"DrawRectOutline",
     "(int x, int y, int w, int h, int thickness, GL_Color outline, GL_Color fill) -> bool",
     "A filled rectangle with an outline of the thickness."},
    {"DrawTriangle",
     "(float x1, float y1, float x2, float y2, float x3, float y3, GL_Color c) -> bool",
     "Fills a triangle."},
    {"DrawArrow", "(int x, int y, int w, int h, int dir, GL_Color c) -> bool",
     "An arrow in the box pointing the DIR_."},
    {"DrawCircle",
     "(Point centre, float radius, GL_Color c), (int x, int y, float radius, GL_Color c) -> bool",
     "Fills a circle."},
    {"DrawEllipse", "(int x, int y, int rx, int ry, GL_Color c) -> bool",
     "Fills an ellipse with the two radii."},
    {"PrintText", "(int font, float x, float y, string text, GL_Color c) -> Point",
     "Prints one line without wrapping; the printed size."},
    {"RenderImage", "(string image, Point pos)",
     "Draws a picture of the resource archive (its path without .png) at the screen point."},
    {"GetWorkingDir", "() -> string", "The data folder beside the executable, ending in \"/\"."},
    {"GetMousePosition", "() -> Point", "The pointer's screen position."},
    {"GetDirection", "(Point v) -> int",
     "The DIR_ of the vector (the larger part wins); DIR_NONE for (0, 0)."},
    {"IsRelease", "() -> bool", "Always true: there is no debug mode for scripts."},
    {"ScreenSizeX", "() -> int", "The screen's width in pixels."},
    {"ScreenSizeY", "() -> int", "The screen's height in pixels."},
    {"random_int", "(int n), (int a, int b) -> int",
     "A random number 0..n-1 (0 for n 0), or a..b-1 (a when a equals b)."},
    {"random_bool", "(int n), (int a, int b) -> bool",
     "A 1-in-n (or a-in-b) chance; false for n (or b) 0 or below."},
    {"ALIGN_RIGHT", "int", "Text right-aligned at its position, not wrapped."},
    {"ALIGN_CENTER", "int", "Text wrapped at its width and centred on its x."},
    {"ALIGN_CENTER_ALL", "int", "Text wrapped and centred on its x and y."},
    {"ALIGN_LEFT", "int", "Text wrapped at its width, left-aligned."},
    {"DIR_UP", "int", "Direction up the board (towards y - 1)."},
    {"DIR_DOWN", "int", "Direction down the board (towards y + 1)."},
    {"DIR_LEFT", "int", "Direction towards x - 1."},
    {"DIR_RIGHT", "int", "Direction towards x + 1."},
    {"DIR_NONE", "int", "No direction; as a push, no push."},
    {"DIR_START", "int", "The first direction, for loops over the four (DIR_UP)."},
    {"DIR_TOTAL", "int", "The number of directions."},
    {"DIR_END", "int", "The last direction, for loops over the four (DIR_LEFT)."},
    {"DIR_ANY", "int", "Any direction (DIR_NONE)."},
    {"VEC_UP", "Point", "The step of DIR_UP."},
    {"VEC_DOWN", "Point", "The step of DIR_DOWN."},
    {"VEC_RIGHT", "Point", "The step of DIR_RIGHT."},
    {"VEC_LEFT", "Point", "The step of DIR_LEFT."},
    {"COLOR_WHITE", "GL_Color", "White."},
    {"COLOR_GRAY", "GL_Color", "Grey."},
    {"COLOR_DARK_GRAY", "GL_Color", "Dark grey."},
    {"COLOR_BLACK", "GL_Color", "Black."},
    {"COLOR_BROWN", "GL_Color", "Brown."},
    {"COLOR_RED", "GL_Color", "Red."},
    {"COLOR_GREEN", "GL_Color", "Green."},
    {"COLOR_PURPLE", "GL_Color", "Purple."},
    {"COLOR_BLUE", "GL_Color", "Blue."},
    {"COLOR_ORANGE", "GL_Color", "Orange."},
    {"COLOR_YELLOW", "GL_Color", "Yellow."},
    {"COLOR_NONE", "GL_Color", "Fully transparent."},
    {"COLOR_PURPLE_STRAT", "GL_Color", "The campaign map's purple."},
    {"COLOR_PURPLE_LIGHT", "GL_Color", "Light purple."},
    {"COLOR_RED_RUST", "GL_Color", "Rust red."},
    {"COLOR_BLUE_DARK", "GL_Color", "Dark blue."},
    {"COLOR_BLUE_LIGHT", "GL_Color", "Light blue."},
    {"COLOR_CB_BLUE", "GL_Color", "The colour-blind palette's blue."},
    {"COLOR_CB_RED", "GL_Color", "The colour-blind palette's red."},
    {"COLOR_CB_ORANGE", "GL_Color", "The colour-blind palette's orange."},
    {"COLOR_CB_WHITE", "GL_Color", "The colour-blind palette's white."},
    {"NULL", "int", "The number 0, not nil."},
    {"INT_MAX", "int", "The largest integer, 2147483647: \"unreachable\" in distances."},
    {"ANIM_REVERSE", "int", "Animation flag: play backwards."},
    {"ANIM_DELAY", "int", "Animation flag: the tile is busy while it plays (the default)."},
    {"ANIM_NO_DELAY", "int", "Animation flag: the tile is not held."},
};

}  // namespace

// The span points into the constexpr table, which lives as long as the program, so callers may
// keep it without copying. The table doesn't drive the registrations below: a new def or global
// needs its own row there, and a changed signature has to be changed in both places.
std::span<const LuaDoc> BasicGlobalDocs() { return kBasicDocs; }

// Builds two groups of registrations and then puts both into the global table of this Lua state.
// Another state gets the functions by its own call.
void BindBasicFunctions(lua_State* L) {
  using luabind::def;
  // The outer parentheses make the commas luabind's operator that chains registrations; without
  // them each comma would start another declarator. An overloaded C++ function needs the
  // static_cast to say which form is meant. The two DrawCircle entries share a Lua name, and
  // luabind picks one per call from the arguments: a Point first, or two numbers.
  luabind::scope drawing =
      (def("ConsolePrint", &ConsolePrint), def("DrawRect", &DrawRect),
       def("DrawRectOutline",
           static_cast<bool (*)(int, int, int, int, int, GL_Color, GL_Color)>(&DrawRectOutline)),
       def("DrawTriangle", &DrawTriangle), def("DrawArrow", &DrawArrow),
       def("DrawCircle", static_cast<bool (*)(Point, float, GL_Color)>(&DrawCircle)),
       def("DrawCircle", static_cast<bool (*)(int, int, float, GL_Color)>(&DrawCircle)),
       def("DrawEllipse", &DrawEllipse), def("PrintText", &PrintTextAt),
       def("RenderImage", &RenderImage));
  // random_int and random_bool are each registered twice, and the number of arguments decides:
  // random_int(6) reaches the one-argument form, random_int(2, 6) the two-argument form.
  luabind::scope utilities =
      (def("GetWorkingDir", &GetWorkingDir), def("GetMousePosition", &GetMousePosition),
       def("GetDirection", &GetDirection), def("IsRelease", &IsRelease),
       def("ScreenSizeX", &ScreenSizeX), def("ScreenSizeY", &ScreenSizeY),
       def("random_int", static_cast<int (*)(int)>(&random_int)),
       def("random_int", static_cast<int (*)(int, int)>(&random_int)),
       def("random_bool", static_cast<bool (*)(int)>(&random_bool)),
       def("random_bool", static_cast<bool (*)(int, int)>(&random_bool)));
  // A scope merely holds pending registrations; this line is what makes them visible to Lua.
  // module without a name means the global table, so scripts call DrawRect directly and not
  // through a prefix.
  luabind::module(L)[drawing];
  luabind::module(L)[utilities];
}

// Writes ordinary globals, which Lua doesn't protect: a script that assigns to one of these names
// changes it for the rest of that environment. The VEC_ and COLOR_ values are class objects, so
// Point and GL_Color have to be registered in this state before this runs.
void BindBasicConstants(lua_State* L) {
  // A handle on the state's global table; each assignment through it below converts the C++ value
  // and stores it under that name at once.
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
  // Lua's numeric for includes its upper bound, so DIR_END is the last direction itself and not
  // one past it: "for d = DIR_START, DIR_END" visits DIR_LEFT too.
  g["DIR_START"] = DIR_UP;
  // Written by hand as the count of up, down, left and right; DIR_NONE isn't counted.
  g["DIR_TOTAL"] = 4;
  g["DIR_END"] = DIR_LEFT;
  // The same value as DIR_NONE under a second name, so a function that receives it can't tell
  // "any" from "none"; the meaning depends on the call.
  g["DIR_ANY"] = DIR_NONE;

  // These are Point objects, not numbers like the DIR_ values. Assigning one to another Lua
  // variable shares the object instead of copying it.
  g["VEC_UP"] = VEC_UP;
  g["VEC_DOWN"] = VEC_DOWN;
  g["VEC_RIGHT"] = VEC_RIGHT;
  g["VEC_LEFT"] = VEC_LEFT;

  // Stored as GL_Color objects, so they can be passed straight to the drawing functions' colour
  // arguments.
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

  // Lua counts 0 as true, so "if x then" takes the branch for NULL as well; a script has to
  // compare with NULL itself.
  g["NULL"] = 0;  // a number, not nil
  // Lua does its sums in floating point, so INT_MAX + 1 becomes 2147483648 there, which no longer
  // fits the int a bound function takes. Compare with it before adding to it.
  g["INT_MAX"] = INT_MAX;

  // The three flags are separate bits, so different ones can be combined by adding: ANIM_REVERSE +
  // ANIM_NO_DELAY is 4 + 1 = 5. Adding the same flag twice gives another one: 1 + 1 is 2, which is
  // ANIM_DELAY.
  g["ANIM_REVERSE"] = 4;
  g["ANIM_DELAY"] = 2;
  g["ANIM_NO_DELAY"] = 1;
}
