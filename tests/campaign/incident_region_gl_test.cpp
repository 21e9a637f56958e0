// The island regions on the map with the whole game loaded: one island laid out with regions in
// every state, drawn as the island map draws it and saved beside the test program
// (island_regions_<width>.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "battle_ui/objective_list.h"
#include "board/board_screen.h"
#include "campaign/incident_region.h"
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

constexpr int kRegions = 8;

class RegionScreenTest : public BoardScreenBase {
 protected:
  void SetUpAt(int w, int h) {
    OpenGameWithFontStyles(w, h);
    ResetSettings();
    ResetSoundState();
    Sound().initialised = true;
    // Frames of 1/32 s.
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    ASSERT_EQ(gActiveLua.RunString("createIncidents('Corp_Grass', 0)"), "");
  }
  void TearDown() override {
    regions.clear();
    ResetSoundState();
    ResetSettings();
    BoardScreenBase::TearDown();
  }
  // The eight regions of `island` as the island map places them: Region_Data's corner moved
  // by `location`, named after their index.
  void PlaceIsland(int island, Point location) {
    regions.clear();
    const LuaTable data("Region_Data");
    for (int i = 0; i < kRegions; ++i) {
      const std::string key = "island_" + std::to_string(island) + "_" + std::to_string(i);
      ASSERT_TRUE(data.Exists(key)) << key;
      const RegionInfo info = data.Get<RegionInfo>(key, RegionInfo(Point(0, 0)));
      auto region = std::make_unique<IncidentRegion>();
      region->LoadImages(key, "Region " + std::to_string(i),
                         Point(info.first.x + location.x, info.first.y + location.y), info.second,
                         info.value);
      region->SetMissionId("Mission" + std::to_string(i + 1));
      regions.push_back(std::move(region));
    }
  }
  // A point well inside the region's picture (its pixels solid five pixels around) and a point
  // inside the picture's rectangle where the picture is clear, both in map coordinates.
  struct Probe {
    Point inside;
    Point clear;
  };
  static Probe ProbeOf(const IncidentRegion& region, const std::vector<std::uint8_t>& rgba, int w,
                       int h) {
    auto solid = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < w && y < h &&
             rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] > 125;
    };
    Probe probe{Point(-1, -1), Point(-1, -1)};
    const Point origin = region.GetOrigin();
    for (int y = h / 4; y < h && probe.inside.x < 0; ++y)
      for (int x = w / 4; x < w && probe.inside.x < 0; ++x)
        if (solid(x, y) && solid(x - 5, y) && solid(x + 5, y) && solid(x, y - 5) &&
            solid(x, y + 5) && solid(x - 5, y - 5) && solid(x + 5, y + 5))
          probe.inside = Point(origin.x + x, origin.y + y);
    for (int y = 1; y < h - 1 && probe.clear.x < 0; ++y)
      for (int x = 1; x < w - 1 && probe.clear.x < 0; ++x)
        if (!solid(x, y) && !solid(x - 3, y) && !solid(x + 3, y) && !solid(x, y - 3) &&
            !solid(x, y + 3))
          probe.clear = Point(origin.x + x, origin.y + y);
    return probe;
  }
  // The decoded picture of an archive entry.
  struct Pixels {
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
  };
  static Pixels ReadPicture(const std::string& name) {
    ResourceArchiveFile archive(DataDir() + "resource.dat");
    for (const ArchiveIndexEntry& entry : archive.Entries()) {
      if (entry.name != "img/" + name) continue;
      const std::vector<std::uint8_t> bytes = archive.ReadData(entry);
      const DecodedPicture picture(bytes.data(), static_cast<int>(bytes.size()));
      if (!picture.Ok()) return {};
      Pixels out;
      out.w = picture.Width();
      out.h = picture.Height();
      out.rgba.assign(picture.Pixels(), picture.Pixels() + static_cast<std::size_t>(out.w) *
                                                               static_cast<std::size_t>(out.h) * 4);
      return out;
    }
    return {};
  }

  std::vector<std::unique_ptr<IncidentRegion>> regions;
};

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
    if (states[static_cast<std::size_t>(i)] == 2) region.SetState(2, true);
  }
  regions[5]->SetMission("", "", 1);
  regions[5]->RecordMissionResult(1, {RepObj("Obj_KillAll", 1, 1), RepObj("Obj_GridDamage", 0, 1)});
  regions[4]->SetMission("", "", 1);
  regions[4]->MissionLost();
  for (int i = 0; i < kRegions; ++i)
    EXPECT_EQ(regions[static_cast<std::size_t>(i)]->GetState(), states[static_cast<std::size_t>(i)])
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
}

INSTANTIATE_TEST_SUITE_P(Sizes, IslandPicture,
                         testing::Values(IslandCase{1280, 720}, IslandCase{1920, 1080}));

}  // namespace
