// The island regions of the map with the whole game loaded, without a window: what a region
// draws (recorded), its hover along the traced outline of its picture, its ping, its label and
// reward icons, and our region pictures and Region_Data.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "battle_ui/objective_list.h"
#include "board/recorded_screen.h"
#include "campaign/incident_region.h"
#include "campaign/region_screen_fixture.h"
#include "core/geometry.h"
#include "data/data_dir.h"
#include "formats/resource_archive.h"
#include "render/draw_recorder.h"
#include "render/image_data.h"
#include "render/picture_decode.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "script/lua_table.h"
#include "script/script_records.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

using RegionScreenTest = RegionScreenFixture<RecordedScreenBase>;

// Vertex channels run from 0 to 1 while the colour's red, green and blue run from 0 to 255, so
// those are scaled first; alpha is compared unscaled. The 0.6 tolerance forgives float rounding
// but still tells neighbouring values apart: 127 against 128 differs by 1 and fails.
bool SameColour(const TexturedVertex& v, const GL_Color& c) {
  return std::fabs(v.r * 255.0f - c.r) < 0.6f && std::fabs(v.g * 255.0f - c.g) < 0.6f &&
         std::fabs(v.b * 255.0f - c.b) < 0.6f && std::fabs(v.a - c.a) < 0.01f;
}

// The textured draws of `recorder` that use the texture.
std::vector<RecordedDraw> DrawsOf(const ScopedDrawRecorder& recorder, unsigned texture) {
  std::vector<RecordedDraw> out;
  // Draws without textured vertices are dropped before the id is compared, so callers may index
  // the first vertex of whatever comes back. The order of drawing is kept.
  for (const RecordedDraw& d : recorder.draws)
    if (!d.textured.empty() && d.texture == texture) out.push_back(d);
  return out;
}

// Left edge of a draw. The draw must have at least one textured vertex, as front() is read before
// the loop.
float MinX(const RecordedDraw& d) {
  float x = d.textured.front().x;
  for (const TexturedVertex& v : d.textured) x = std::min(x, v.x);
  return x;
}
// Halfway between the highest and lowest vertex rather than the mean of all vertices, so corners
// repeated by several triangles don't pull the result. Needs a non-empty draw, like MinX.
float MidY(const RecordedDraw& d) {
  float lo = d.textured.front().y, hi = lo;
  for (const TexturedVertex& v : d.textured) {
    lo = std::min(lo, v.y);
    hi = std::max(hi, v.y);
  }
  return (lo + hi) / 2.0f;
}

TEST_F(RegionScreenTest, OurRegionPicturesAreTracedAlongTheirShapeAndMeetTheirNeighbours) {
  SetUpAt(1280, 720);
  const LuaTable data("Region_Data");
  // One entry per region: four islands of eight.
  EXPECT_EQ(data.GetKeys().size(), 32u);
  // This picture falls outside the loop over islands 0 to 3, so it is put in by hand. It goes
  // through the picture checks below but not the neighbour check, which covers just those four
  // islands.
  std::vector<std::string> bases = {"island_4_0"};
  for (int island = 0; island < 4; ++island)
    for (int i = 0; i < kRegions; ++i)
      bases.push_back("island_" + std::to_string(island) + "_" + std::to_string(i));
  for (const std::string& base : bases) {
    const std::string name = "strategy/islands/" + base + ".png";
    ASSERT_TRUE(gResourceControl.ImageExists(name)) << name;
    ASSERT_TRUE(gResourceControl.ImageExists("strategy/islands/" + base + "_OL.png")) << base;
    const std::vector<Point> outline = gResourceControl.GetIslandOutline(name);
    // Fewer than three points enclose no area, and the inside test below would mean nothing.
    ASSERT_GE(outline.size(), 3u) << base;
    EXPECT_LT(outline.size(), 500u) << base << ": the trace ran out of points";
    // Every pixel of the picture: solid exactly where the outline says inside, but for a
    // seam along the edge.
    const Pixels pixels = ReadPicture(name);
    ASSERT_GT(pixels.w, 0) << name;
    // `solid` counts the opaque pixels, and `disagree` those where the picture and the outline
    // differ in either direction: opaque but outside, or clear but inside.
    int solid = 0;
    int disagree = 0;
    for (int y = 0; y < pixels.h; ++y) {
      for (int x = 0; x < pixels.w; ++x) {
        // The fourth byte of a pixel is its alpha; 126 and up counts as solid. The row offset is
        // computed in size_t so that the product can't overflow an int.
        const bool isSolid =
            pixels.rgba[(static_cast<std::size_t>(y) * pixels.w + x) * 4 + 3] > 125;
        solid += isSolid;
        disagree += isSolid != PointInPolygon(Point(x, y), outline);
      }
    }
    // The map shows a region seven times smaller than the island picture it was cut from (the
    // camera scales it up): a picture of some 600 pixels or more, whose one-pixel seam along the
    // edge is a larger share of it than in a large picture.
    EXPECT_GT(solid, 500) << base;
    // The seam may take up less than a sixth of the solid area. With 605 solid pixels the integer
    // division gives 100, so 99 mismatches pass and 100 fail.
    EXPECT_LT(disagree, solid / 6) << base << ": " << disagree << " of " << solid;
  }
  // The regions that an island's network joins touch on the map.
  for (int island = 0; island < 4; ++island) {
    // All regions of the island are placed from the same corner, so their outlines share one
    // coordinate system and can be measured against each other.
    PlaceIsland(island, Point(0, 0));
    const LuaTable network("Network_Island_" + std::to_string(island));
    for (int a = 0; a < kRegions; ++a) {
      // The network table is keyed by the region's index written as a string, and its lists hold
      // the indices of the joined regions, used directly to index `regions`.
      for (const int b : network.GetIntList(std::to_string(a))) {
        // Starts far above any distance on the map, so a region with an empty outline leaves it
        // untouched and fails the check instead of passing unnoticed.
        int nearest = 1 << 30;
        for (const Point& p : regions[static_cast<std::size_t>(a)]->GetOutline())
          for (const Point& q : regions[static_cast<std::size_t>(b)]->GetOutline())
            nearest = std::min(nearest, std::abs(p.x - q.x) + std::abs(p.y - q.y));
        // The distance is horizontal plus vertical, between outline points: points 3 across and 1
        // down from each other give 4 and still count as touching, 3 and 2 do not.
        EXPECT_LE(nearest, 4) << "island " << island << ": regions " << a << " and " << b;
      }
    }
  }
}

// The island map draws an island's picture (three times finer than the regions, at the island's
// corner) and its eight region pictures over it: well inside the coast every pixel is some
// region's, so no line or spot of the island picture shows between two regions.
TEST_F(RegionScreenTest, OurRegionPicturesCoverTheirIslandWithoutGaps) {
  SetUpAt(1280, 720);
  for (int island = 0; island < 4; ++island) {
    PlaceIsland(island, Point(0, 0));
    const Pixels land = ReadPicture("strategy/island" + std::to_string(island) + ".png");
    ASSERT_GT(land.w, 0) << island;
    // The grid has one cell per region pixel, which is three island pixels wide. The extra cell
    // catches a remainder: a width of 100 gives 34 columns, where 100 / 3 alone would lose the
    // last pixel.
    const int w = land.w / 3 + 1;
    const int h = land.h / 3 + 1;
    std::vector<bool> covered(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
    for (int i = 0; i < kRegions; ++i) {
      const Pixels pixels = ReadPicture("strategy/islands/island_" + std::to_string(island) + "_" +
                                        std::to_string(i) + ".png");
      ASSERT_GT(pixels.w, 0) << island << " " << i;
      // With the island's corner at (0, 0) a region's origin is directly its cell in the grid,
      // with no offset to subtract.
      const Point origin = regions[static_cast<std::size_t>(i)]->GetOrigin();
      for (int y = 0; y < pixels.h; ++y)
        for (int x = 0; x < pixels.w; ++x) {
          const int mapX = origin.x + x;
          const int mapY = origin.y + y;
          // Region pictures may reach past the island picture; those pixels have no cell and would
          // index outside `covered`.
          if (mapX < 0 || mapY < 0 || mapX >= w || mapY >= h) continue;
          if (pixels.rgba[(static_cast<std::size_t>(y) * pixels.w + x) * 4 + 3] > 125)
            covered[static_cast<std::size_t>(mapY) * w + mapX] = true;
        }
    }
    // The island picture's pixel under a region pixel's middle; the regions' stepped coast
    // strays up to a few region pixels from the picture's, so only the pixels with land four
    // pixels away on every side are checked.
    auto isLand = [&](int x, int y) {
      // Cell 2 spans island pixels 6 to 8, and 3 * 2 + 1 = 7 is its middle.
      const int px = 3 * x + 1;
      const int py = 3 * y + 1;
      // Positions off the picture count as not land. That lets the check below ask for x - 4 or y
      // + 4 at the border without guarding, and leaves those border cells out.
      return px >= 0 && py >= 0 && px < land.w && py < land.h &&
             land.rgba[(static_cast<std::size_t>(py) * land.w + px) * 4 + 3] > 125;
    };
    int gaps = 0;
    std::string where;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // A cell is a gap when no region covers it although it and the cells four away to the
        // left, right, top and bottom are all land. Cells nearer the coast are skipped.
        if (covered[static_cast<std::size_t>(y) * w + x] || !isLand(x, y) || !isLand(x - 4, y) ||
            !isLand(x + 4, y) || !isLand(x, y - 4) || !isLand(x, y + 4))
          continue;
        // Every gap is counted but the first five alone are listed, which keeps the failure
        // message readable.
        if (++gaps <= 5) where += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    EXPECT_EQ(gaps, 0) << "island " << island << ": uncovered at" << where;
  }
}

TEST_F(RegionScreenTest, TheHoverFollowsTheTracedOutlineAndNeverAnEmptyRegion) {
  SetUpAt(1280, 720);
  PlaceIsland(0, Point(60, 120));
  IncidentRegion& region = *regions[1];
  const Pixels pixels = ReadPicture("strategy/islands/island_0_1.png");
  // Two points are needed: `inside` within the outline, and `clear` within the picture's rectangle
  // but outside the outline. The asserts stop the test if either was not found, since the cases
  // below would prove nothing.
  const Probe probe = ProbeOf(region, pixels.rgba, pixels.w, pixels.h);
  ASSERT_GE(probe.inside.x, 0);
  ASSERT_GE(probe.clear.x, 0);
  const Rect2D rect = region.GetImageRect();
  EXPECT_EQ(rect.w, pixels.w);
  EXPECT_EQ(rect.h, pixels.h);
  // Halves are whole numbers, rounded down: a picture 101 wide has its centre 50 to the right of
  // its left edge.
  EXPECT_EQ(region.GetCentre(), Point(rect.x + rect.w / 2, rect.y + rect.h / 2));

  struct Case {
    int state;
    Point at;
    bool hovered;
  };
  // The first four cases hold the point still and vary the state: state 0 does not hover even
  // under the pointer. The last three hold state 1 and move the point to a clear pixel, to the
  // rectangle's left edge, and outside the rectangle altogether.
  for (const Case c : {Case{0, probe.inside, false}, Case{1, probe.inside, true},
                       Case{2, probe.inside, true}, Case{3, probe.inside, true},
                       Case{1, probe.clear, false}, Case{1, Point(rect.x, probe.inside.y), false},
                       Case{1, Point(rect.x - 5, rect.y - 5), false}}) {
    region.SetState(static_cast<IncidentRegion::RegionState>(c.state), true);
    region.UpdateHover(c.at.x, c.at.y);
    EXPECT_EQ(region.IsRegionHovered(), c.hovered)
        << "state " << c.state << " at " << c.at.x << "," << c.at.y;
    // The highlight has to follow the hover in both directions, including being switched off again
    // by a later case, as all cases share one region.
    EXPECT_EQ(region.ShouldDrawHighlight(), c.hovered);
  }
  // The hit test is the outline, picture rectangle or not.
  EXPECT_TRUE(region.ContainsPoint(probe.inside.x, probe.inside.y));
  EXPECT_FALSE(region.ContainsPoint(probe.clear.x, probe.clear.y));
  // Shows that the clear point really lies in the rectangle, so its missed hover above is due to
  // the outline and not to the bounds.
  EXPECT_TRUE(rect.Contains(probe.clear.x, probe.clear.y, false));
}

TEST_F(RegionScreenTest, TheRegionIsTintedByItsStateAndTheColourBlindPalette) {
  SetUpAt(1280, 720);
  PlaceIsland(0, Point(60, 120));
  IncidentRegion& region = *regions[2];
  const Pixels pixels = ReadPicture("strategy/islands/island_0_2.png");
  const Probe probe = ProbeOf(region, pixels.rgba, pixels.w, pixels.h);
  const ImageData* picture = region.GetImage();
  const unsigned pictureTexture = picture->GetDrawTexture()->id;
  const unsigned outlineTexture =
      gResourceControl.GetImage("strategy/islands/island_0_2_OL.png")->GetDrawTexture()->id;
  // The draws are told apart by texture id alone; with a shared id the picture and its outline
  // would be counted together.
  ASSERT_NE(pictureTexture, outlineTexture);

  struct Case {
    int colourblind;
    int state;
    bool hover;
    std::string base;           // given keys: the reveal
    std::string outline;        // given outline key
    std::string pictureColour;  // key, without the suffix
    std::string outlineColour;  // empty: no outline drawn
    std::string baseAfter;
    std::string outlineAfter;
  };
  // With empty keys the state picks the colours. Hovering changes the picture's colour and drops
  // the outline, yet the keys handed back are the unhovered ones. State 3 has no highlight colour
  // of its own and borrows its outline's when hovered.
  const std::vector<Case> cases = {
      {0, 0, false, "", "", "region_dark", "", "region_dark", ""},
      {0, 0, true, "", "", "region_dark", "", "region_dark", ""},
      {0, 1, false, "", "", "region_red", "region_red_OL", "region_red", "region_red_OL"},
      {0, 1, true, "", "", "region_red_highlight", "", "region_red", "region_red_OL"},
      {1, 1, true, "", "", "region_red_highlight", "", "region_red", "region_red_OL"},
      {1, 2, false, "", "", "region_green", "region_green_OL", "region_green", "region_green_OL"},
      {0, 2, true, "", "", "region_green_highlight", "", "region_green", "region_green_OL"},
      {0, 3, false, "", "", "region_lost", "region_lost_OL", "region_lost", "region_lost_OL"},
      {0, 3, true, "", "", "region_lost_OL", "", "region_lost", "region_lost_OL"},
      // The reveal draws what it asks for, whatever the state and the hover.
      {0, 2, true, "region_red", "region_red_OL", "region_red", "region_red_OL", "region_red",
       "region_red_OL"},
      {1, 1, false, "region_dark", "", "region_dark", "", "region_dark", ""},
  };
  for (const Case& c : cases) {
    SetSetting("colorblind", c.colourblind);
    // The table holds keys without the suffix because DrawRegion hands them back that way under
    // either palette; the suffix is added here just for looking up the drawn colour.
    const std::string suffix = c.colourblind ? "_cb" : "";
    region.SetState(static_cast<IncidentRegion::RegionState>(c.state), true);
    // The point (0, 0) serves as "not hovered", since the island was placed at (60, 120). Updating
    // in each case also clears the hover left by the one before.
    region.UpdateHover(c.hover ? probe.inside.x : 0, c.hover ? probe.inside.y : 0);
    // DrawRegion writes the keys it used back into its arguments, so each case passes fresh
    // copies. In the last case a given base with an empty outline means no outline at all,
    // although state 1 would otherwise draw one.
    std::string base = c.base;
    std::string outline = c.outline;
    ScopedDrawRecorder recorder;
    region.DrawRegion(base, outline);
    const std::string label = std::to_string(c.colourblind) + " state " + std::to_string(c.state) +
                              (c.hover ? " hovered " : " ") + c.base;
    EXPECT_EQ(base, c.baseAfter) << label;
    EXPECT_EQ(outline, c.outlineAfter) << label;
    const std::vector<RecordedDraw> pictureDraws = DrawsOf(recorder, pictureTexture);
    const std::vector<RecordedDraw> outlineDraws = DrawsOf(recorder, outlineTexture);
    ASSERT_EQ(pictureDraws.size(), 1u) << label;
    EXPECT_TRUE(SameColour(pictureDraws[0].textured[0], GetColor(c.pictureColour + suffix)))
        << label;
    EXPECT_FLOAT_EQ(MinX(pictureDraws[0]), static_cast<float>(region.GetOrigin().x)) << label;
    EXPECT_EQ(outlineDraws.size(), c.outlineColour.empty() ? 0u : 1u) << label;
    // The count above is checked with EXPECT, which carries on after a failure, so the vector may
    // still be empty here.
    if (!c.outlineColour.empty() && !outlineDraws.empty()) {
      EXPECT_TRUE(SameColour(outlineDraws[0].textured[0], GetColor(c.outlineColour + suffix)))
          << label;
    }
  }
  // The colours differ between the palettes.
  EXPECT_FALSE(SameColour(TexturedVertex{0, 0, 0, 0, GetColor("region_red_highlight").r / 255.0f,
                                         GetColor("region_red_highlight").g / 255.0f,
                                         GetColor("region_red_highlight").b / 255.0f, 1.0f},
                          GetColor("region_red_highlight_cb")));
}

TEST_F(RegionScreenTest, APingRingGrowsAndFadesOnceInTheRegionsLife) {
  SetUpAt(1280, 720);
  PlaceIsland(0, Point(60, 120));
  IncidentRegion& region = *regions[3];
  // The second call must be ignored: one sound is heard for the two.
  region.Ping();
  region.Ping();
  EXPECT_EQ(Heard("/ui/map/map_ping_small"), 1);
  EXPECT_TRUE(region.IsPinged());
  const Point centre = region.GetCentre();
  // Quarter, half and three quarters of the way, at 32 animation steps to the second. The small
  // margin in the loop keeps accumulated float error from causing one step too many.
  for (const int frames : {8, 16, 24}) {
    while (region.GetPingTimer().time < frames / 32.0f - 1e-4f) region.UpdateAnimation();
    const float p = region.GetPingTimer().GetProgress(-1.0f);
    ASSERT_NEAR(p, frames / 32.0f, 1e-3f);
    ScopedDrawRecorder recorder;
    region.DrawPing();
    std::vector<RecordedDraw> discs;
    // The ping is drawn from plain coloured vertices, so these are the draws to collect.
    for (const RecordedDraw& d : recorder.draws)
      if (!d.colored.empty()) discs.push_back(d);
    ASSERT_EQ(discs.size(), 2u) << "the stencil disc, then the ring";
    // Halfway, at p = 0.5, the stencil disc has radius 20 at full alpha and the ring radius 23 at
    // alpha 0.5. The ring stays visible as the band between the two, which widens from 0 to 6
    // pixels.
    const float radii[2] = {40.0f * p, 46.0f * p};
    const float alphas[2] = {1.0f, 1.0f - p};
    for (int k = 0; k < 2; ++k) {
      // The largest distance from the region's centre gives the radius, whether or not the disc
      // also has a vertex in its middle.
      float farthest = 0.0f;
      for (const ColoredVertex& v : discs[static_cast<std::size_t>(k)].colored) {
        farthest = std::max(farthest, std::hypot(v.x - centre.x, v.y - centre.y));
        EXPECT_NEAR(v.a, alphas[k], 1e-3f) << k;
      }
      EXPECT_NEAR(farthest, radii[k], 0.05f) << "disc " << k << " at " << p;
    }
  }
  // Over after one second, and never again.
  for (int i = 0; i < 20; ++i) region.UpdateAnimation();
  {
    // The 20 extra steps bring the total to 44, well past the 32 that the ping lasts.
    ScopedDrawRecorder recorder;
    region.DrawPing();
    EXPECT_TRUE(recorder.draws.empty());
  }
  // A finished ping is not a fresh start: a later call neither sounds nor sets the timer running
  // again.
  region.Ping();
  EXPECT_EQ(Heard("/ui/map/map_ping_small"), 1);
  EXPECT_FALSE(region.GetPingTimer().active);
}

TEST_F(RegionScreenTest, TheLabelTakesTheSmallerFontOnlyForANameThatOverrunsItsWidth) {
  SetUpAt(1280, 720);
  struct Case {
    std::string name;
    int width;
    int font;
  };
  const std::string longWord = "Barleycrossingtonshire";
  // A single word can't be wrapped at a space, so the measured width exceeds the 60 asked for, and
  // the cases below are built around it.
  const int longWidth = static_cast<int>(GetTextSize(12, 60, longWord).x);
  ASSERT_GT(longWidth, 90) << "the long name must overrun 60 + 30";
  // A name may overrun its width by up to 30 pixels before the font drops from 12 to 11. If the
  // long word measured 150, a width of 120 would keep font 12 and 119 would take font 11. The
  // many-word name can wrap, so it keeps font 12 even at 80.
  for (const Case& c :
       {Case{"Oatreach", 120, 12}, Case{longWord, 60, 11}, Case{longWord, longWidth - 30, 12},
        Case{longWord, longWidth - 31, 11}, Case{"Harrow Fields of the North", 80, 12}}) {
    IncidentRegion region;
    region.LoadImages("island_0_0", c.name, Point(100, 100), Point(5, -7), c.width);
    region.SetState(IncidentRegion::REGION_SECURED, true);
    const Point centre(300, 200);
    ScopedDrawRecorder drawn;
    region.DrawLabel(centre);
    // Copied out before the recorder is cleared, because the same recorder then takes the
    // reference printing.
    const std::vector<RecordedDraw> label = drawn.draws;
    drawn.draws.clear();
    // The centre (300, 200) plus the label offset (5, -7) given to LoadImages.
    const Point at(305, 193);
    // The black outline pass comes before the white text, in the order the label is expected to
    // draw them; the comparison below goes draw by draw and depends on it.
    SetTextOutlinePass(true);
    PrintStringWrappedCentered(c.font, at, c.width, c.name, COLOR_BLACK);
    SetTextOutlinePass(false);
    PrintStringWrappedCentered(c.font, at, c.width, c.name, COLOR_WHITE);
    ASSERT_FALSE(label.empty()) << c.name;
    ASSERT_EQ(label.size(), drawn.draws.size()) << c.name << " " << c.width;
    for (std::size_t i = 0; i < label.size(); ++i) {
      ASSERT_EQ(label[i].textured.size(), drawn.draws[i].textured.size()) << c.name;
      for (std::size_t v = 0; v < label[i].textured.size(); ++v) {
        // Glyph positions are what give the font away: the same name printed in the other size has
        // its corners elsewhere.
        EXPECT_FLOAT_EQ(label[i].textured[v].x, drawn.draws[i].textured[v].x)
            << c.name << " in font " << c.font;
        EXPECT_FLOAT_EQ(label[i].textured[v].y, drawn.draws[i].textured[v].y) << c.name;
      }
    }
  }
}

TEST_F(RegionScreenTest, TheRewardIconsFadeForAnEmptyRegionAndFillForASecuredOne) {
  SetUpAt(1280, 720);
  // Replaces the mission's objective list with a known one worth 2 rep and 1 power, hence three
  // icons. The original is kept in a Lua global so that the end of the test can put it back.
  Lua("SavedList = Mission3.GetObjectiveList Mission3.GetObjectiveList = function() return { "
      "BonusObjective('Obj_KillAll', '4', '', 2, REWARD_REP), "
      "BonusObjective('Obj_Storm', '', '', 1, REWARD_POWER) } end");
  const ImageData* repOff = GetObjectiveIcon(REWARD_REP, false, true);
  const ImageData* repOn = GetObjectiveIcon(REWARD_REP, true, true);
  const ImageData* powerOff = GetObjectiveIcon(REWARD_POWER, false, true);
  const ImageData* powerOn = GetObjectiveIcon(REWARD_POWER, true, true);
  const int iconW = repOff->texture->width;
  // The expected row is computed from one width for all icons, so the rep and power icons have to
  // match.
  ASSERT_EQ(powerOff->texture->width, iconW) << "the row below assumes one icon width";
  auto iconDraws = [&](const ScopedDrawRecorder& recorder) {
    std::vector<std::pair<const ImageData*, RecordedDraw>> out;
    // Going through the draws on the outside keeps the icons in the order they were drawn, which
    // the expected arrays below rely on.
    for (const RecordedDraw& d : recorder.draws)
      for (const ImageData* icon : {repOff, repOn, powerOff, powerOn})
        if (!d.textured.empty() && d.texture == icon->GetDrawTexture()->id)
          out.emplace_back(icon, d);
    return out;
  };
  const Point centre(400, 300);
  const Point offset(10, -20);
  // The label point is (410, 280); all heights below are measured from it.
  const Point at(centre.x + offset.x, centre.y + offset.y);

  // Empty: three faded unlit icons 30 below the label point, and no name.
  IncidentRegion empty;
  empty.LoadImages("island_0_3", "Millbrook", Point(0, 0), offset, 120);
  empty.SetMissionId("Mission3");
  {
    ScopedDrawRecorder recorder;
    empty.DrawLabel(centre);
    const auto icons = iconDraws(recorder);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(recorder.draws.size(), 3u) << "only the icons";
    const std::array<const ImageData*, 3> expected = {repOff, repOff, powerOff};
    // Each icon takes its width plus a gap of 3, the last one included. With icons 20 wide the row
    // is 69, its half rounds down to 34, and the icons start at 376, 399 and 422.
    const int rowWidth = 3 * (iconW + 3);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(icons[k].first, expected[k]) << k;
      EXPECT_FLOAT_EQ(MinX(icons[k].second),
                      static_cast<float>(at.x - rowWidth / 2 + static_cast<int>(k) * (iconW + 3)))
          << k;
      EXPECT_NEAR(MidY(icons[k].second), at.y + 30.0f, 1.0f) << k;
      EXPECT_NEAR(icons[k].second.textured[0].a, 0.55f, 1e-3f) << k;
    }
  }

  // Secured with rep 1 of 2 and 0 of 1: lit, unlit, unlit, each opaque, 5 below the name.
  IncidentRegion secured;
  secured.LoadImages("island_0_3", "Millbrook", Point(0, 0), offset, 120);
  secured.SetMissionId("Mission3");
  secured.SetMission("", "", 1);
  // The second and third arguments are the amount earned and the amount on offer. This one needs
  // its category set to power; the others leave it alone and are expected to show rep icons.
  RepObj power("Obj_Storm", 0, 1);
  power.category = REWARD_POWER;
  // Fully earned, so it adds two lit icons. It isn't in the Lua list above, which shows that a won
  // region draws its recorded results rather than the mission's objectives.
  RepObj full("Obj_Teleport", 2, 2);
  secured.RecordMissionResult(MissionResult::kWon, {RepObj("Obj_KillAll", 1, 2), power, full});
  {
    ScopedDrawRecorder recorder;
    secured.DrawLabel(centre);
    const auto icons = iconDraws(recorder);
    ASSERT_EQ(icons.size(), 5u);
    // Objective by objective, earned icons first: 1 of 2 rep, 0 of 1 power, then 2 of 2 rep.
    const std::array<const ImageData*, 5> expected = {repOn, repOff, powerOff, repOn, repOn};
    const float nameHeight = GetTextSize(12, 120, "Millbrook").y;
    for (std::size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(icons[k].first, expected[k]) << k;
      EXPECT_NEAR(icons[k].second.textured[0].a, 1.0f, 1e-3f) << k;
      // The row moves down with the height of the name, cut to whole pixels: a name 14.6 high
      // would put the middle of the icons at 280 + 14 + 15 = 309.
      EXPECT_NEAR(MidY(icons[k].second), at.y + static_cast<int>(nameHeight) + 10 + 5.0f, 1.5f)
          << k;
    }
    EXPECT_GT(recorder.draws.size(), 5u) << "and the name";
  }

  // An offered mission shows its name and the unlit icons; a lost one only its name, lower.
  secured.SetState(IncidentRegion::REGION_LOST, true);
  {
    ScopedDrawRecorder recorder;
    secured.DrawLabel(centre);
    EXPECT_TRUE(iconDraws(recorder).empty());
    ASSERT_FALSE(recorder.draws.empty());
    ScopedDrawRecorder name;
    SetTextOutlinePass(true);
    // Just the outline pass is printed for reference, because it is the label's first draw and
    // that draw is the one compared.
    PrintStringWrappedCentered(12, Point(at.x, at.y + 15), 120, "Millbrook", COLOR_BLACK);
    SetTextOutlinePass(false);
    EXPECT_FLOAT_EQ(MidY(recorder.draws[0]), MidY(name.draws[0])) << "15 px lower";
  }
  // The Lua state is shared with the loaded game, so the mission gets its own objective function
  // back.
  Lua("Mission3.GetObjectiveList = SavedList");
}

}  // namespace
