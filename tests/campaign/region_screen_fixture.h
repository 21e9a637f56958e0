#pragma once
// The island regions of the map with the whole game loaded, on a window (BoardScreenBase) or on
// a recorder (RecordedScreenBase): our first island's incidents, an island's eight regions placed
// as the island map places them, probes inside and beside a region's picture, and the decoded
// pictures of the archive.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "campaign/incident_region.h"
#include "core/geometry.h"
#include "data/data_dir.h"
#include "formats/resource_archive.h"
#include "render/picture_decode.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "script/script_records.h"
#include "sound/sound.h"
#include "sound/sound_state.h"

// The regions of an island.
inline constexpr int kRegions = 8;

template <class Screen>
class RegionScreenFixture : public Screen {
 protected:
  void SetUpAt(int w, int h) {
    this->OpenGameWithFontStyles(w, h);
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
    Screen::TearDown();
  }
  void Lua(const std::string& text) { ASSERT_EQ(gActiveLua.RunString(text), "") << text; }
  static int Heard(const std::string& sound) {
    const auto it = Sound().requests.find("event:" + sound);
    return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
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
