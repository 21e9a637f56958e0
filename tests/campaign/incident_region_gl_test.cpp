// The island regions on the map with the whole game loaded: one island laid out with regions in
// every state, drawn as the island map draws it at 1024 x 768, 1280 x 720 and 1920 x 1080, and a
// secured region's alert near the screen's right edge; saved beside the test program
// (island_regions_<width>.png, island_alert_<width>.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "battle_ui/objective_list.h"
#include "board/board_screen.h"
#include "campaign/incident_region.h"
#include "campaign/region_screen_fixture.h"
#include "core/geometry.h"
#include "data/data_dir.h"
#include "formats/resource_archive.h"
#include "render/gl_primitives.h"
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

using RegionScreenTest = RegionScreenFixture<BoardScreenBase>;

// One island with regions in every state: secured (the tower and a played region with its
// rewards), lost, offered (one hovered, one pinged half-way) and empty ones showing their
// faded rewards; drawn as the island map does, under its translation and zoom.
struct IslandCase {
  int w, h;
};

class IslandPicture : public RegionScreenTest, public testing::WithParamInterface<IslandCase> {};

TEST_P(IslandPicture, AnIslandShowsItsRegionsInEveryState) {
  const IslandCase c = GetParam();
  SetUpAt(c.w, c.h);
  PlaceIsland(0, Point(60, 120));
  const std::vector<int> states = {2, 1, 1, 0, 3, 2, 1, 0};
  for (int i = 0; i < kRegions; ++i) {
    IncidentRegion& region = *regions[static_cast<std::size_t>(i)];
    if (states[static_cast<std::size_t>(i)] == 1) region.SetMission("", "", 1);
    if (states[static_cast<std::size_t>(i)] == 2)
      region.SetState(IncidentRegion::REGION_SECURED, true);
  }
  regions[5]->SetMission("", "", 1);
  regions[5]->RecordMissionResult(MissionResult::kWon,
                                  {RepObj("Obj_KillAll", 1, 1), RepObj("Obj_GridDamage", 0, 1)});
  regions[4]->SetMission("", "", 1);
  regions[4]->MissionLost();
  for (int i = 0; i < kRegions; ++i)
    EXPECT_EQ(static_cast<int>(regions[static_cast<std::size_t>(i)]->GetState()),
              states[static_cast<std::size_t>(i)])
        << i;
  // Region 6 pinged half a second ago; region 2 under the pointer.
  regions[6]->Ping();
  for (int frame = 0; frame < 16; ++frame)
    for (auto& region : regions) region->UpdateAnimation();

  // The island map's view: the island centred on the screen and scaled to fit.
  const float zoom = std::min((c.w - 40) / 900.0f, (c.h - 60) / 700.0f);
  const float shiftX = (c.w - 900.0f * zoom) / 2.0f / zoom - 60.0f;
  const float shiftY = (c.h - 700.0f * zoom) / 2.0f / zoom - 120.0f;
  const Pixels pixels = ReadPicture("strategy/islands/island_0_2.png");
  const Probe probe = ProbeOf(*regions[2], pixels.rgba, pixels.w, pixels.h);
  for (auto& region : regions) region->UpdateHover(probe.inside.x, probe.inside.y);
  EXPECT_TRUE(regions[2]->IsRegionHovered());

  BeginFrame(c.w, c.h);
  DrawRect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h), GL_Color(18, 30, 46, 1));
  const int tints = GL_GetTintDepth();
  GL_PushMatrix();
  GL_Scale(zoom);
  GL_Translate(shiftX, shiftY, 0.0f);
  for (auto& region : regions) {
    std::string base;
    std::string outline;
    region->DrawRegion(base, outline);
  }
  for (auto& region : regions) {
    const Rect2D rect = region->GetImageRect();
    region->DrawLabel(Point(rect.x + rect.w / 2, rect.y + rect.h / 2));
  }
  for (auto& region : regions) region->DrawPing();
  GL_PopMatrix();
  EXPECT_EQ(GL_GetTintDepth(), tints);
  const std::string file = "island_regions_" + std::to_string(c.w) + ".png";
  const std::vector<unsigned char> rgb = Save(file);

  // The hovered region shows its highlight colour where the pointer is.
  auto at = [&](Point map) {
    const int x = static_cast<int>(std::lround((map.x + shiftX) * zoom));
    const int y = static_cast<int>(std::lround((map.y + shiftY) * zoom));
    const std::size_t i = (static_cast<std::size_t>(y) * c.w + x) * 3;
    return std::array<int, 3>{rgb[i], rgb[i + 1], rgb[i + 2]};
  };
  const GL_Color highlight = GetColor("region_red_highlight");
  const auto hovered = at(probe.inside);
  EXPECT_GT(hovered[0], hovered[1] + 40) << file << ": the hovered region is reddish";
  EXPECT_NEAR(hovered[0], highlight.r, 45) << file;
  // A secured region is green, an empty one dark.
  const Pixels towerPixels = ReadPicture("strategy/islands/island_0_0.png");
  const auto tower =
      at(ProbeOf(*regions[0], towerPixels.rgba, towerPixels.w, towerPixels.h).inside);
  EXPECT_GT(tower[1], tower[0] + 30) << file;
  const Pixels emptyPixels = ReadPicture("strategy/islands/island_0_7.png");
  const auto dark = at(ProbeOf(*regions[7], emptyPixels.rgba, emptyPixels.w, emptyPixels.h).inside);
  EXPECT_LT(dark[0] + dark[1] + dark[2], 3 * 110) << file;

  // The island view zooms in three times: a region near the screen's right edge keeps its wide
  // "Region Secured" alert (region 5's) whole on the screen, none of its green in the outermost
  // columns. Saved as island_alert_<width>.png.
  EXPECT_EQ(regions[5]->GetAlertKey(), "Alert_Secured");
  const Point centre = regions[5]->GetCentre();
  BeginFrame(c.w, c.h);
  DrawRect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h), GL_Color(18, 30, 46, 1));
  GL_PushMatrix();
  GL_Translate(static_cast<float>(c.w - 120), static_cast<float>(c.h / 2), 0.0f);
  GL_Scale(3.0f);
  GL_Translate(static_cast<float>(-centre.x), static_cast<float>(-centre.y), 0.0f);
  regions[5]->DrawPing();
  GL_PopMatrix();
  const std::string alertFile = "island_alert_" + std::to_string(c.w) + ".png";
  const std::vector<unsigned char> alert = Save(alertFile);
  auto green = [&](int x0, int x1) {
    int n = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * c.w + x) * 3;
        if (std::abs(alert[i] - 64) <= 12 && std::abs(alert[i + 1] - 255) <= 12 &&
            std::abs(alert[i + 2] - 64) <= 12)
          ++n;
      }
    return n;
  };
  EXPECT_GT(green(0, c.w), 500) << alertFile << ": the alert shows";
  EXPECT_EQ(green(c.w - 6, c.w), 0) << alertFile << ": the alert runs off the screen's right";
  // Its frame keeps the room that windows keep from the screen's side.
  const int room = 20;
  EXPECT_EQ(green(c.w - room, c.w), 0) << alertFile << ": the frame runs to the screen's right";
}

INSTANTIATE_TEST_SUITE_P(Sizes, IslandPicture,
                         testing::Values(IslandCase{1024, 768}, IslandCase{1280, 720},
                                         IslandCase{1920, 1080}));

}  // namespace
