#pragma once
// Helpers of the resource tests: the game's script environment with extra definitions, PNG
// pictures made in memory and small archives written to a temporary folder.

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/event.h"
#include "formats/resource_archive.h"
#include "lua_api/lua_api.h"
#include "render/pixel_map.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/temp_home.h"

// Loads the game's scripts into the global environment, then `extra`; the last error is clear
// afterwards.
inline void StartScripts(const std::string& extra = "") {
  InstallLuaBindings();
  // A fresh state each time: registering the bindings twice in one state makes them ambiguous.
  if (!gActiveLua.L())
    ASSERT_FALSE(StartFreshLua()) << gActiveLua.GetError();
  else
    ASSERT_TRUE(gActiveLua.Restart()) << gActiveLua.GetError();
  ASSERT_TRUE(extra.empty() || gActiveLua.LoadString(extra)) << gActiveLua.GetError();
  gActiveLua.ClearError();
}

// Every picture's default position is (7, 9), "moved.png" follows the global MOVED_X.
inline const char* kImageLocScript = R"(
  MOVED_X = 40
  function GetImageLoc(name)
    if name == "moved.png" then return Point(MOVED_X, 2) end
    return Point(7, 9)
  end
)";

inline std::vector<std::uint8_t> EncodePng(const PixelMap& map) {
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
      },
      &png, map.Width(), map.Height(), 4, map.Pixels(), map.Width() * 4);
  return png;
}

// A w x h picture of one colour (packed R + G << 8 + B << 16 + A << 24).
inline PixelMap SolidMap(int w, int h, std::uint32_t colour) {
  PixelMap map(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) map.Set(x, y, colour);
  return map;
}

inline std::vector<std::uint8_t> SolidPng(int w, int h, std::uint32_t colour) {
  return EncodePng(SolidMap(w, h, colour));
}

inline std::string WriteArchive(const std::string& tag, const std::vector<ArchiveEntry>& entries) {
  const std::string path = MakeTempDir(tag) + "/resource.dat";
  WriteResourceArchive(path, entries);
  return path;
}

inline std::string WriteBytes(const std::string& tag, const std::vector<std::uint8_t>& bytes) {
  const std::string path = MakeTempDir(tag) + "/resource.dat";
  FILE* f = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return path;
}

// Counts the events that loading hands on.
struct CountingHandler : CEvent {
  void OnEvent(SDL_Event* event) override {
    ++events;
    if (event->type == SDL_QUIT) ++quits;
  }
  int events = 0;
  int quits = 0;
};
