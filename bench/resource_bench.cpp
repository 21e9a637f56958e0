// Loading the images of the game's resource.dat: the start-up load (one pass over an archive of
// the image entries, each decoded, its variants built and uploaded, loading frames drawn), and
// the decoding alone. Both report the time per megabyte of image entries ("per_MB", seconds).
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/event.h"
#include "app/file_helper.h"
#include "app/screen_metrics.h"
#include "core/engine_link.h"
#include "formats/resource_archive.h"
#include "lua_api/lua_api.h"
#include "quiet_stdout.h"
#include "render/gl_layer.h"
#include "render/resource_control.h"
#include "script/lua_env.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

SDL_Window* gWindow = nullptr;
std::string gImageArchive;  // the game's image entries alone, in a temporary folder

std::vector<ArchiveIndexEntry> ImageEntries() {
  const ResourceArchiveFile archive(GetResourcePath("resource.dat"));
  std::vector<ArchiveIndexEntry> images;
  for (const ArchiveIndexEntry& entry : archive.Entries())
    if (entry.name.rfind("img/", 0) == 0) images.push_back(entry);
  return images;
}

double ImageMegabytes() {
  double bytes = 0;
  for (const ArchiveIndexEntry& entry : ImageEntries()) bytes += static_cast<double>(entry.size);
  return bytes / (1024.0 * 1024.0);
}

// The temporary archive and its folder, where set-up made them.
void RemoveImageArchive() {
  std::remove(gImageArchive.c_str());
  rmdir(gImageArchive.substr(0, gImageArchive.rfind('/')).c_str());
}

void ReportPerMegabyte(benchmark::State& state, double megabytes) {
  state.counters["per_MB"] = benchmark::Counter(
      megabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * megabytes * 1024 * 1024));
}

void BM_LoadResources(benchmark::State& state) {
  const std::vector<ArchiveIndexEntry> images = ImageEntries();
  CEvent events;
  for (auto _ : state) {
    ResourceControl rc;
    rc.SetWindow(gWindow);
    rc.SetArchivePath(gImageArchive);
    ResourceLoadResult result;
    {
      QuietStdout quiet;
      result = rc.LoadResources(events);
    }
    if (result != ResourceLoadResult::Loaded) {
      RemoveImageArchive();
      FailBenchmark("resource_bench", "the archive did not load");
    }
    state.PauseTiming();
    for (const ArchiveIndexEntry& image : images)
      rc.UnloadImage(image.name);  // frees the GL textures
    state.ResumeTiming();
  }
  ReportPerMegabyte(state, ImageMegabytes());
}

void BM_DecodeImages(benchmark::State& state) {
  for (auto _ : state) {
    ResourceArchiveFile archive(gImageArchive);
    for (const ArchiveIndexEntry& entry : archive.Entries()) {
      if (entry.name.rfind("img/", 0) != 0) continue;
      const std::vector<std::uint8_t> data = archive.ReadData(entry);
      int w = 0, h = 0, channels = 0;
      stbi_uc* pixels =
          stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &channels, 4);
      benchmark::DoNotOptimize(pixels);
      stbi_image_free(pixels);
    }
  }
  ReportPerMegabyte(state, ImageMegabytes());
}

BENCHMARK(BM_LoadResources)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeImages)->Unit(benchmark::kMillisecond);

// A hidden window with the game's drawing set-up and its scripts, which give every image its
// default position, and the archive of the game's images; false when a step fails or there is no
// image to load.
bool SetUp() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  gWindow = SDL_CreateWindow("resource_bench", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!gWindow || !SDL_GL_CreateContext(gWindow)) return false;
  glewInit();
  GL_SetTextureTarget(GL_TEXTURE_2D);
  StoreWindowSize(Point(kW, kH));
  StoreRenderSize(Point(kW, kH));
  GL_QueryDefaultFrameBuffer();
  QuietStdout quiet;
  if (!GL_Init()) return false;
  struct BasicLuaTypes : LuaEnvHost {
    void RegisterBasicTypes(lua_State* L) override { RegisterBasicLua(L); }
  };
  static BasicLuaTypes basicTypes;
  EngineLink<LuaEnvHost>::Install(&basicTypes);
  if (gActiveLua.Init()) return false;

  char folder[] = "/tmp/resource_bench.XXXXXX";
  if (!mkdtemp(folder)) return false;
  gImageArchive = std::string(folder) + "/images.dat";
  std::vector<ArchiveEntry> images;
  for (ArchiveEntry& entry : ReadResourceArchive(GetResourcePath("resource.dat")))
    if (entry.name.rfind("img/", 0) == 0) images.push_back(std::move(entry));
  WriteResourceArchive(gImageArchive, images);
  return !images.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (!SetUp()) {
    RemoveImageArchive();
    FailBenchmark("resource_bench",
                  std::string("no GL window, no scripts or no images (") + SDL_GetError() + ")");
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RemoveImageArchive();
  return 0;
}
