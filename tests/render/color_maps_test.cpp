// Colour maps from the scripts' palettes: recolouring channel by channel or by exact colour,
// colour modes, test mode, named colours and the range checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "resource_fixtures.h"
#include "support/child.h"

namespace {

using ::testing::HasSubstr;

// Palettes as Lua lists of colours; the first one decides the positions.
std::string Scripts(const std::string& palettes, const std::string& modes = "{}",
                    bool test = false) {
  // Builds a Lua chunk that holds the tables as globals and answers the colour queries from them.
  // Lua counts from 1, so map 0 in the C++ calls is PALETTES[1], while mode 1 is MODES[1] and mode
  // 0 stands for no scripted mode. An element without a third entry reports black.
  return "PALETTES = " + palettes + "\nMODES = " + modes +
         "\nCOLOR_TEST = " + (test ? "true" : "false") + R"(
    function IsColorMapTest() return COLOR_TEST end
    function GetColorCount() return #PALETTES end
    function GetColorModeCount() return #MODES end
    function GetColorModeName(m) return MODES[m].name end
    function GetColorModeElements(m) return #MODES[m].elements end
    function GetColorModeSrcColorId(m, e) return MODES[m].elements[e][1] end
    function GetColorModeDstColorId(m, e) return MODES[m].elements[e][2] end
    function GetColorModeColor(m, e) return MODES[m].elements[e][3] or GL_Color(0, 0, 0) end
    function GetColorMap(p) return PALETTES[p] end
  )";
}

// Distinct red, green and blue values in the first palette: the channel tables are usable.
const char* kDistinct = R"({
  { GL_Color(10, 20, 30), GL_Color(40, 50, 60), GL_Color(70, 80, 90), GL_Color(100, 110, 120),
    GL_Color(130, 140, 150) },
  { GL_Color(11, 21, 31), GL_Color(41, 51, 61), GL_Color(71, 81, 91), GL_Color(101, 111, 121),
    GL_Color(131, 141, 151) },
})";
// The first two colours share their red value.
const char* kShared = R"({
  { GL_Color(10, 20, 30), GL_Color(10, 50, 60), GL_Color(70, 80, 90) },
  { GL_Color(11, 21, 31), GL_Color(41, 51, 61), GL_Color(71, 81, 91) },
})";
// Each element gives a source name, a replacement name and, for "custom", the colour itself. The
// entry after "nonsense" must still take effect, which the background check in the modes test
// relies on.
const char* kDim = R"({ { name = "Dim", elements = {
  { "dark", "light" }, { "nonsense", "light" }, { "background", "custom", GL_Color(1, 2, 3) } } } })";

std::uint32_t C(int r, int g, int b, int a = 255) { return PackColor(r, g, b, a); }

// The resource control is constructed with the fixture, before a test starts its scripts, so Start
// must come before the first colour lookup.
class ColorMapsTest : public testing::Test {
 protected:
  void Start(const std::string& scripts) { StartScripts(scripts); }
  void TearDown() override {
    // A script error fails the test even when the colours happened to match.
    EXPECT_EQ(gActiveLua.GetError(), "");
    ResetEngineLinks();
  }
  ResourceControl rc;
};

TEST_F(ColorMapsTest, DistinctChannelsRecolourEachChannelAndKeepAlpha) {
  Start(Scripts(kDistinct));
  struct Case {
    std::uint32_t in;
    int map;
    std::uint32_t out;
  };
  // Each channel is looked up by itself: red 10, green 50 and blue 90 come from three different
  // colours and become 11, 51 and 91. One unknown channel keeps the whole pixel, so with red 12
  // the known green and blue stay unchanged too.
  const std::vector<Case> cases = {
      {C(40, 50, 60), 1, C(41, 51, 61)},           {C(40, 50, 60), 0, C(40, 50, 60)},
      {C(40, 50, 60, 128), 1, C(41, 51, 61, 128)},  // semi-transparent pixels too
      {C(10, 50, 90), 1, C(11, 51, 91)},            // channels of different colours
      {C(12, 50, 90), 1, C(12, 50, 90)},            // a red not in the first palette
      {C(0, 0, 0, 0), 1, C(0, 0, 0, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rc.GetColorMap(c.in, 0, c.map), c.out) << std::hex << c.in << " map " << c.map;
}

TEST_F(ColorMapsTest, SharedChannelsRecolourOnlyExactOpaqueColours) {
  Start(Scripts(kShared));
  struct Case {
    std::uint32_t in;
    std::uint32_t out;
  };
  // Red 10 could become 11 or 41, so only the complete colour decides. The mixture (10, 50, 90)
  // would be recoloured channel by channel but is kept here, as is a known colour with alpha 128.
  const std::vector<Case> cases = {
      {C(10, 20, 30), C(11, 21, 31)},
      {C(10, 50, 60), C(41, 51, 61)},
      {C(10, 20, 30, 128), C(10, 20, 30, 128)},
      {C(10, 50, 90), C(10, 50, 90)},
  };
  for (const Case& c : cases) EXPECT_EQ(rc.GetColorMap(c.in, 0, 1), c.out) << std::hex << c.in;
}

TEST_F(ColorMapsTest, ModesReplacePositionsWithTheirPalettesColours) {
  Start(Scripts(kDistinct, kDim));
  EXPECT_EQ(rc.GetColorModeId("Dim"), 1);
  EXPECT_EQ(rc.GetColorModeId("Default"), 0);
  // An unknown name gives the same id as "Default".
  EXPECT_EQ(rc.GetColorModeId("Bright"), 0);

  // "dark" (2) takes each palette's own "light" (1); "background" (0) a fixed colour.
  EXPECT_EQ(rc.GetColorMap(C(70, 80, 90), 1, 0), C(40, 50, 60));
  EXPECT_EQ(rc.GetColorMap(C(70, 80, 90), 1, 1), C(41, 51, 61));
  EXPECT_EQ(rc.GetColorMap(C(10, 20, 30), 1, 1), C(1, 2, 3));
  // A position the mode does not list still takes its palette's own colour.
  EXPECT_EQ(rc.GetColorMap(C(100, 110, 120), 1, 1), C(101, 111, 121));

  // GetPaletteColor takes the palette before the mode, whereas GetColorMap takes the mode before
  // the map.
  struct Case {
    int position, palette, mode;
    GL_Color want;
  };
  // There are five positions, two palettes and modes 0 and 1. Anything past those ranges, or a
  // negative position, gives opaque white instead of stopping the program as GetColorMap does.
  const std::vector<Case> cases = {
      {2, 1, 1, GL_Color(41, 51, 61, 1)},    {2, 1, 0, GL_Color(71, 81, 91, 1)},
      {5, 0, 0, GL_Color(255, 255, 255, 1)}, {-1, 0, 0, GL_Color(255, 255, 255, 1)},
      {0, 2, 0, GL_Color(255, 255, 255, 1)}, {0, 0, 2, GL_Color(255, 255, 255, 1)},
  };
  for (const Case& c : cases) {
    const GL_Color got = rc.GetPaletteColor(c.position, c.palette, c.mode);
    EXPECT_EQ(std::vector<float>({got.r, got.g, got.b, got.a}),
              std::vector<float>({c.want.r, c.want.g, c.want.b, c.want.a}))
        << c.position << " " << c.palette << " " << c.mode;
  }

  // A negative mode follows the drawing layer's colour mode.
  GL_PushColorMode(1);
  EXPECT_EQ(rc.GetPaletteColor(2, 0, -1).r, 40.0f);
  GL_PopColorMode();
  EXPECT_EQ(rc.GetPaletteColor(2, 0, -1).r, 70.0f);
}

TEST_F(ColorMapsTest, BothWaysKeepColoursAShorterPaletteLacks) {
  // The first list has distinct channels and the second shares red 10, so both ways of recolouring
  // run. The second palette has one colour: position 0 becomes (1, 1, 1), while position 2 has no
  // counterpart and keeps its colour.
  for (const char* first : {"GL_Color(10, 20, 30), GL_Color(40, 50, 60), GL_Color(70, 80, 90)",
                            "GL_Color(10, 20, 30), GL_Color(10, 50, 60), GL_Color(70, 80, 90)"}) {
    ResourceControl fresh;
    StartScripts(Scripts(std::string("{ {") + first + "}, { GL_Color(1, 1, 1) } }"));
    EXPECT_EQ(fresh.GetColorMap(C(10, 20, 30), 0, 1), C(1, 1, 1)) << first;
    EXPECT_EQ(fresh.GetColorMap(C(70, 80, 90), 0, 1), C(70, 80, 90)) << first;
  }
}

TEST_F(ColorMapsTest, TestModeWhitensThePalettesButKeepsThePositions) {
  for (const char* palettes : {kDistinct, kShared}) {
    // A new control for each pass, so nothing read from the previous palettes can affect the
    // result.
    ResourceControl fresh;
    StartScripts(Scripts(palettes, "{}", true));
    // The pixel is still matched against the first palette's real colours, and only the result is
    // white. (71, 81, 91) occurs only in the second palette, so it is not recognised and stays.
    EXPECT_EQ(fresh.GetColorMap(C(70, 80, 90), 0, 1), C(255, 255, 255)) << palettes;
    EXPECT_EQ(fresh.GetColorMap(C(71, 81, 91), 0, 1), C(71, 81, 91)) << palettes;
    EXPECT_EQ(fresh.GetPaletteColor(0, 0, 0).g, 255.0f);
  }
}

TEST_F(ColorMapsTest, NamedColoursFallBackToPositionThree) {
  Start(Scripts(kDistinct));
  // The red value identifies the position: 10, 40, 70, 100 and 130 are positions 0 to 4. 255
  // occurs in neither palette, so "red" and "highlight" do not come from them.
  const std::vector<std::pair<std::string, float>> cases = {
      {"background", 10}, {"light", 40}, {"dark", 70},       {"white", 100}, {"text", 100},
      {"black", 130},     {"red", 255},  {"highlight", 255}, {"purple", 100}};
  for (const auto& [name, red] : cases) EXPECT_EQ(rc.GetNamedColor(name, 0, 0).r, red) << name;
  EXPECT_TRUE(rc.HasColorName("highlight"));
  // The fallback gives "purple" the same colour as "white", so only HasColorName tells an unknown
  // name from a known one.
  EXPECT_FALSE(rc.HasColorName("purple"));
  EXPECT_EQ(GetMechColorsInTexture(), 2);
}

TEST_F(ColorMapsTest, AnOutOfRangeModeOrMapStopsTheProgram) {
  Start(Scripts(kDistinct));
  const std::string dir = MakeTempDir("color_assert");
  struct Case {
    int mode, map;
    const char* text;
  };
  // Without scripted modes only mode 0 is valid. -1 cast to uint32_t is 4294967295 and fails the
  // same check, and its map 9 is also out of range, which shows that the mode is tested first. The
  // texts are the asserted expressions, so rewording an assertion means changing them here.
  const std::vector<Case> cases = {
      {1, 0, "static_cast<uint32_t>(mode) < paletteModeCount"},
      {-1, 9, "static_cast<uint32_t>(mode) < paletteModeCount"},
      {0, 2, "static_cast<uint32_t>(map) < paletteCount"},
  };
  for (const Case& c : cases) {
    const std::string log = dir + "/stderr.txt";
    // The abort has to happen in a child so that the test run survives it. Redirecting stderr
    // there leaves the parent's alone, and opening with "w" drops the previous case's text. The
    // results 90 and 0 separate a failed redirect and a missing abort from the expected 128 +
    // SIGABRT.
    const int status = RunInChild([&] {
      if (!freopen(log.c_str(), "w", stderr)) return 90;
      rc.GetColorMap(C(10, 20, 30), c.mode, c.map);
      return 0;
    });
    EXPECT_EQ(status, 128 + SIGABRT) << c.mode << " " << c.map;
    EXPECT_THAT(ReadFile(log), HasSubstr(c.text));
  }
}

TEST(ColorToString, WritesRedGreenAndBlueWithSixDecimals) {
  // Alpha is left out, and the values are written as they are, without scaling.
  EXPECT_EQ(ColorToString(GL_Color(255, 0, 0.5f, 0.25f)), "255.000000,0.000000,0.500000");
}

}  // namespace
