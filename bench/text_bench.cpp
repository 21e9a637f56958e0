// Laying out and printing a screen of text in the classic fonts, cold (layout cache emptied
// before every screen) and cached (the frame-after-frame case).
#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/languages.h"
#include "app/settings.h"
#include "formats/resource_archive.h"
#include "lua_api/lua_api.h"
#include "quiet_stdout.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "script/lua_env.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_layout.h"

namespace {

// Times text layout and text drawing separately, each with an emptied and a filled layout cache.
// main runs SetUpText first, because the benchmarks need a current GL context, the scripts and the
// fonts it loads. The four benchmarks share one layout cache, so each brings it to the state it
// measures: the cold ones clear it in every iteration, the cached ones run one untimed screen
// before their loop.
constexpr int kW = 1280;
constexpr int kH = 720;

// Forty lines of varied text: what a busy screen of the game holds.
std::vector<std::string> ScreenTexts() {
  std::vector<std::string> texts;
  const char* words[] = {"Mech",   "pilot",   "grid",      "power",  "hive",
                         "attack", "reactor", "damage",    "turn",   "move",
                         "shield", "armor",   "objective", "island", "corporate"};
  for (int i = 0; i < 40; ++i) {
    std::string text;
    for (int w = 0; w < 6 + i % 9; ++w) text += std::string(words[(i * 7 + w) % 15]) + " ";
    // The number differs on every line, so no two texts are equal and none can reuse another's
    // layout within a cold screen.
    text += std::to_string(i * 13);
    texts.push_back(text);
  }
  return texts;
}

const int kFonts[] = {5, 9, 10, 11, 12, 13, 15, 16, 18, 20};

void LayoutScreen(const std::vector<std::string>& texts) {
  int n = 0;
  for (const std::string& text : texts) {
    const int id = kFonts[n++ % 10];
    // n is already incremented here, so the first text wraps at 400 and the second is unlimited.
    // With ten fonts, each font keeps one width: 5, 10, 12, 15 and 18 wrap, the others do not.
    benchmark::DoNotOptimize(GetTextSize(id, n % 2 ? 400 : INT_MAX, text));
  }
}

void PrintScreen(const std::vector<std::string>& texts) {
  int n = 0, y = 0;
  for (const std::string& text : texts) {
    const int id = kFonts[n++ % 10];
    // Starts at 18; the fortieth line reaches 720 and wraps to 0.
    y = (y + 18) % kH;
    PrintStringWrapped(id, n % 2 ? 400 : INT_MAX, text, 10, y, COLOR_WHITE);
  }
}

void BM_LayoutCold(benchmark::State& state) {
  const auto texts = ScreenTexts();
  for (auto _ : state) {
    ClearTextLayoutCache();
    LayoutScreen(texts);
  }
}

void BM_LayoutCached(benchmark::State& state) {
  const auto texts = ScreenTexts();
  LayoutScreen(texts);
  for (auto _ : state) LayoutScreen(texts);
}

void BM_PrintCold(benchmark::State& state) {
  const auto texts = ScreenTexts();
  for (auto _ : state) {
    ClearTextLayoutCache();
    PrintScreen(texts);
    // Waits until GL has carried out the drawing, so its cost falls in this iteration.
    glFinish();
  }
}

void BM_PrintCached(benchmark::State& state) {
  const auto texts = ScreenTexts();
  PrintScreen(texts);
  for (auto _ : state) {
    PrintScreen(texts);
    glFinish();
  }
}

BENCHMARK(BM_LayoutCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintCached)->Unit(benchmark::kMicrosecond);

// A hidden window with the game's drawing set-up, the text layer's scripts and the classic fonts
// from the archive.
bool SetUpText() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_Window* window =
      SDL_CreateWindow("text_bench", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window || !SDL_GL_CreateContext(window)) return false;
  glewInit();
  GL_SetTextureTarget(GL_TEXTURE_2D);
  if (!GL_Init()) return false;
  GL_SetViewport(0, 0, kW, kH);
  GL_SetOrtho(0.0f, kW, kH, 0.0f, -50.0f, 50.0f);
  GL_LoadIdentity();
  GL_EnableAlphaBlend();

  // The game's scripts with the game's types registered, as the text tests load them.
  InstallLuaBindings();
  // Init returns true on failure.
  if (gActiveLua.Init()) return false;
  SetLanguageIndex(1);
  for (const ArchiveEntry& entry : ReadResourceArchive(GetWorkingDir() + "resource.dat"))
    if (entry.name.rfind("fonts/", 0) == 0)
      g_FontControl.AddFontFile(entry.data.data(), static_cast<int>(entry.data.size()), entry.name);
  return g_FontControl.IsLoaded(12);
}

}  // namespace

int main(int argc, char** argv) {
  if (!SetUpText())
    FailBenchmark("text_bench", std::string("no GL window, no text scripts or no fonts (") +
                                    SDL_GetError() + ")");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Script errors do not stop a run, so they are checked once the report is printed; one makes the
  // exit status 1.
  if (!gActiveLua.GetError().empty())
    FailBenchmark("text_bench", "a script failed while measuring: " + gActiveLua.GetError());
  return 0;
}
