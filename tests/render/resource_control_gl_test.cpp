// Loading archives on a real GL context: the game's own resource.dat, the routing of image
// entries to their loaders, the loading bar, a quit during loading, and batches on screen.
#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "gl_window.h"
#include "render/multi_image.h"
#include "render/resource_control.h"
#include "render/texture_loader.h"
#include "resource_fixtures.h"
#include "support/child.h"
#include "support/script_error_log.h"

namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

constexpr int kControlW = 1280;
constexpr int kControlH = 720;
// Packed with red in the lowest byte and alpha in the highest, the layout in which TexturePixels
// reads texels back, so these constants compare with its results directly.
constexpr std::uint32_t kBlue = 0xFFFF0000u;  // R 0, G 0, B 255
constexpr std::uint32_t kRed = 0xFF0000FFu;
const RGB kBlueRGB = {0, 0, 255};
const RGB kRedRGB = {255, 0, 0};

// A unit whose solid pixels are off its centre, and an island with a square coast.
PixelMap SampleUnit() {
  // Both colours come from the first table in kPalettes, so a palette sheet made from this unit
  // has pixels to recolour: 40, 50, 60 in the first band turns into 41, 51, 61 in the second. The
  // rest of the 6 x 4 picture is not set.
  PixelMap unit(6, 4);
  unit.Set(2, 1, PackColor(40, 50, 60, 255));
  unit.Set(3, 2, PackColor(10, 20, 30, 255));
  return unit;
}

PixelMap SampleIsland() {
  PixelMap island(12, 12);
  // The solid square covers x and y from 2 to 7, 6 x 6 pixels, and leaves a margin inside the 12 x
  // 12 picture so its whole coast can be traced.
  for (int y = 2; y <= 7; ++y)
    for (int x = 2; x <= 7; ++x) island.Set(x, y, kBlue);
  return island;
}

size_t CountOfText(const std::string& text, const std::string& part) {
  size_t n = 0;
  // The search resumes one character after the last hit, not after its end, so overlapping matches
  // count: "aa" is found twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The picture's pixels, rows top to bottom: its own texture's, or its place in a shared one.
std::vector<std::uint32_t> TexturePixels(const Texture* texture) {
  GLint w = 0, h = 0;
  // The texture stays bound on return, so a caller that goes on to draw or upload must bind its
  // own.
  glBindTexture(GL_TEXTURE_2D, texture->id);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  // The size comes from GL and not from the Texture, because a shared texture is larger than the
  // picture and glGetTexImage writes the whole level; a buffer of the picture's size would be
  // overrun.
  std::vector<std::uint32_t> all(static_cast<size_t>(w) * static_cast<size_t>(h));
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
  if (!texture->subRect) return all;
  // The offsets are fractions of the shared texture. Rounding undoes float error: an offset of
  // 0.25 in a texture 1024 wide is texel 256, and a product of 255.99 must not be cut down to 255.
  const int x0 = static_cast<int>(std::lround(texture->offsetU * static_cast<float>(w)));
  const int y0 = static_cast<int>(std::lround(texture->offsetV * static_cast<float>(h)));
  std::vector<std::uint32_t> pixels;
  for (int y = y0; y < y0 + texture->height; ++y)
    for (int x = x0; x < x0 + texture->width; ++x)
      pixels.push_back(
          all[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]);
  return pixels;
}

// Two palettes of two colours each, matched by position between the tables. GetColorModeCount
// returns 0, yet the sheets tested below still hold one mode, so a 4-row unit gives 1 x 2 x 4 = 8
// rows. The two patterns are matched against full entry names, "img/" included.
const char* kPalettes = R"(
  PALETTES = {
    { GL_Color(10, 20, 30), GL_Color(40, 50, 60) },
    { GL_Color(11, 21, 31), GL_Color(41, 51, 61) },
  }
  function IsColorMapTest() return false end
  function GetColorCount() return #PALETTES end
  function GetColorModeCount() return 0 end
  function GetColorMap(p) return PALETTES[p] end
  OUTLINE_PATTERN = "img/units/.*"
  GRAY_PATTERN = "img/ui/grey_.*"
)";

// Gives each test a window with a GL layer, running scripts and a ResourceControl whose calls to
// the engine land in a recording host. Tests that compare ways of loading make further controls of
// their own beside rc; those need SetWindow too if they load a whole archive.
class ResourceGLTest : public GLWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(kControlW, kControlH);
    ASSERT_TRUE(InitLayer(false)) << initOutput_;
    ResetScreenMetrics();
    // Window and render size are equal, which makes the UI scale 1;
    // LineBatchesScaleTheirWidthAndLeaveOneUnit halves the window to change that.
    StoreWindowSize(Point(kControlW, kControlH));
    StoreRenderSize(Point(kControlW, kControlH));
    GL_QueryDefaultFrameBuffer();
    // The scripts must run before a test calls rc.Init(), which reads the outline and grey
    // patterns from them.
    StartScripts(std::string(kImageLocScript) + kPalettes);
    rc.SetWindow(window_);
    EngineLink<ResourceHost>::Install(&host);
  }
  void TearDown() override {
    // Textures are freed while the GL context still exists, so the base class, which owns the
    // window, is torn down last.
    rc.FreeImages();
    // The link installed in SetUp points at the host member, which dies with the fixture; it must
    // not outlive this test.
    ResetEngineLinks();
    // Events left in SDL's queue would reach the next test, where a stray quit would end its load
    // early.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ResetScreenMetrics();
    GLWindowTest::TearDown();
  }

  // Loads the archive with stdout captured.
  ResourceLoadResult Load(const std::string& path, std::string* out = nullptr) {
    rc.SetArchivePath(path);
    testing::internal::CaptureStdout();
    const ResourceLoadResult result = rc.LoadResources(handler);
    const std::string text = testing::internal::GetCapturedStdout();
    // A caller that takes the output judges it itself, and the check for script errors is skipped;
    // without one, an error printed by a script fails the test here.
    if (out)
      *out = text;
    else
      EXPECT_EQ(ScriptErrorIn(text), "") << text;
    return result;
  }

  // Stands in for the engine side of loading. It notes what it is handed, keyed by the full entry
  // name, and keeps sizes only, so it holds no pointer to a surface or font after the call.
  struct RecordingHost : ResourceHost {
    std::map<std::string, Point> cursors;
    std::map<std::string, int> fonts;
    int processed = 0;
    void RegisterCursor(const std::string& name, SDL_Surface* surface) override {
      cursors[name] = Point(surface->w, surface->h);
    }
    void ProcessData() override { ++processed; }
    void AddFontFile(const std::uint8_t*, int size, const std::string& name) override {
      fonts[name] = size;
    }
  };

  ResourceControl rc;
  RecordingHost host;
  CountingHandler handler;
  // These three are references into host, not copies: clearing fonts in a test clears the host's
  // own record.
  std::map<std::string, Point>& cursors = host.cursors;
  std::map<std::string, int>& fonts = host.fonts;
  int& processed = host.processed;
};

TEST_F(ResourceGLTest, LoadsTheGamesArchiveInOnePass) {
  // Init and a loading frame drawn outside a load must print nothing; the step-by-step lines
  // belong to a load alone.
  testing::internal::CaptureStdout();
  rc.Init();
  rc.RenderLoadingScreen(0.0f, 1.0f);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "not verbose before loading";

  std::string out;
  ASSERT_EQ(Load(GetResourcePath("resource.dat"), &out), ResourceLoadResult::Loaded) << out;
  EXPECT_TRUE(rc.IsPreloaded());
  EXPECT_FALSE(rc.IsVerboseLoading());

  // Opens the same archive a second time to get its index and size independently of what the
  // control reports.
  ResourceArchiveFile archive(GetResourcePath("resource.dat"));
  // The count covers all entries in the index, fonts as well as pictures, not just those that
  // became images.
  EXPECT_EQ(rc.GetLoadedCount(), static_cast<int>(archive.Entries().size()));
  EXPECT_EQ(rc.GetTotalCount(), rc.GetLoadedCount());
  // Bytes read equal to the file size means that the archive was read whole and no part of it
  // twice.
  EXPECT_EQ(rc.GetLastLoadBytesRead(), archive.FileSize());
  // ProcessData runs once for each loaded entry when the load goes to its end; a quit can leave it
  // behind, as AQuitDuringLoadingStopsAtOnce shows.
  EXPECT_EQ(processed, rc.GetLoadedCount());

  const std::string& first = archive.Entries()[0].name;
  const std::vector<std::string> lines = {"Opening the resource file... \n",
                                          "Resource file accessed... \n",
                                          "Loading resources...\n",
                                          "Testing first image " + first + "\n",
                                          "Completed image loading..." + first + "\n",
                                          "First render attempt...\n",
                                          "Starting frame...\n",
                                          "No Frame Buffer found\n",
                                          "Rendering Loading Bar...\n",
                                          "Drawing the Box...\n",
                                          "Drawing the Bar (2D Texture)...\n",
                                          "Swapping...\n",
                                          "Finished frame!\n",
                                          "Render complete...\n",
                                          "Fonts memory usage: 0 MB\n",
                                          "Resource Preload: "};
  // Each search starts where the previous line was found, so a line that is printed only earlier
  // counts as missing. Other output may stand between the lines.
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << out;
    at = found;
  }
  // Only the first loading frame is told step by step.
  EXPECT_EQ(CountOfText(out, "Starting frame...\n"), 1u);
  EXPECT_EQ(CountOfText(out, "First render attempt...\n"), 1u);

  // Every pointer picture became a cursor and an image; every font went to the font control.
  int pointers = 0;
  for (const ArchiveIndexEntry& entry : archive.Entries()) {
    if (entry.name.rfind("img/mouse/", 0) == 0) {
      ++pointers;
      EXPECT_EQ(cursors.count(entry.name), 1u) << entry.name;
      // Images are stored without the leading "img/", so its four characters are cut:
      // "img/mouse/a.png" is looked up as "mouse/a.png". Cursors keep the full name.
      EXPECT_TRUE(rc.ImageExists(entry.name.substr(4))) << entry.name;
    }
    if (entry.name.rfind("fonts/", 0) == 0) {
      EXPECT_EQ(fonts[entry.name], static_cast<int>(entry.size)) << entry.name;
      ASSERT_NE(rc.GetFontFile(entry.name), std::nullopt);
      EXPECT_EQ(rc.GetFontFile(entry.name)->size(), entry.size);
    }
  }
  // Without these two checks an archive with no pointers or fonts would pass the loop above
  // untested.
  EXPECT_GT(pointers, 0);
  EXPECT_GT(fonts.size(), 0u);
  EXPECT_FALSE(rc.GetImage("main_menus/Loading_bar.png")->missing);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ResourceGLTest, RoutesEachImageEntryByItsName) {
  const PixelMap island = SampleIsland();
  PixelMap unit(6, 4);
  unit.Set(2, 1, PackColor(40, 50, 60, 255));
  // The order matters for outlines: button.png stands before button_OL.png so that the outline
  // finds its base, while lonely_OL.png has no base at all and must still load.
  const std::vector<ArchiveEntry> entries = {
      {"img/nullResource.png", SolidPng(4, 4, kRed)},
      {"img/mouse/pointer.png", SolidPng(8, 6, kRed)},
      {"img/islands/island1.png", EncodePng(island)},
      {"img/islands/island1_OL.png", EncodePng(island)},
      {"img/units/player/mech.png", EncodePng(unit)},
      {"img/units/player/mech_h.png", EncodePng(unit)},
      {"img/units/enemy.png", EncodePng(unit)},
      {"img/ui/lonely_OL.png", SolidPng(3, 3, kRed)},
      {"img/ui/button.png", SolidPng(5, 5, kBlue)},
      {"img/ui/button_OL.png", SolidPng(7, 7, kRed)},
      {"img/ui/grey_icon.png", SolidPng(2, 2, PackColor(10, 200, 30, 255))},
      {"sounds/skipped.wav", Bytes(1000, 7)},
      {"fonts/classic.ttf", Bytes(64, 1)},
  };
  const std::string path = WriteArchive("routing", entries);
  rc.SetArchivePath(path);
  rc.Init();  // reads the patterns
  std::string out;
  ASSERT_EQ(Load(path, &out), ResourceLoadResult::Loaded) << out;

  // Pointer pictures become cursors and images (one that does not decode ends the program:
  // image_lookup_test.cpp).
  EXPECT_EQ(cursors.size(), 1u);
  EXPECT_EQ(cursors["img/mouse/pointer.png"], Point(8, 6));
  EXPECT_TRUE(rc.ImageExists("mouse/pointer.png"));

  // Islands are traced; their outline pictures are plain images.
  EXPECT_EQ(rc.GetIslandOutline("islands/island1.png"),
            (std::vector<Point>{{3, 8}, {8, 8}, {7, 2}, {2, 2}, {2, 5}}));
  // The "_OL" picture has the same pixels as the island, so an empty outline here comes from its
  // name and not from its content.
  EXPECT_TRUE(rc.GetIslandOutline("islands/island1_OL.png").empty());
  EXPECT_TRUE(rc.ImageExists("islands/island1_OL.png"));
  // Unlike ui/button.png below, an island does not get its "_OL" picture attached as an outline
  // texture.
  EXPECT_EQ(rc.GetImage("islands/island1.png")->outlineTexture, nullptr);

  // Player units become palette sheets with a generated outline; "_h" pictures do not.
  ImageData* sheet = rc.GetImage("units/player/mech.png");
  EXPECT_EQ(sheet->texture->width, 6);
  EXPECT_EQ(sheet->texture->height, 8);  // one mode x two palettes x 4 rows
  // A palette sheet carries no name and no location, in contrast to the plain unit enemy.png
  // below, which is placed at (7, 9).
  EXPECT_EQ(sheet->name, "");
  EXPECT_EQ(Point(sheet->x, sheet->y), Point(0, 0));
  ASSERT_NE(sheet->outlineTexture, nullptr);
  EXPECT_EQ(sheet->pivot, Point(2, 1));
  const std::vector<std::uint32_t> bands = TexturePixels(sheet->texture);
  // Texels are indexed as y x 6 + x. Row 5 is row 1 of the second band, 4 + 1, so both lines look
  // at the unit's pixel (2, 1), once per palette. The next check shows that its empty neighbour
  // stays transparent.
  EXPECT_EQ(bands[1 * 6 + 2], PackColor(40, 50, 60, 255));
  EXPECT_EQ(bands[5 * 6 + 2], PackColor(41, 51, 61, 255));
  EXPECT_EQ(bands[5 * 6 + 3], 0u);
  ImageData* hover = rc.GetImage("units/player/mech_h.png");
  // The height stays 4 where a palette sheet would have 8, so the "_h" name kept the picture out
  // of the palette path.
  EXPECT_EQ(hover->texture->height, 4);
  ASSERT_NE(hover->outlineTexture, nullptr) << "the outline pattern still applies";

  // The outline pattern gives a silhouette and a pivot.
  ImageData* enemy = rc.GetImage("units/enemy.png");
  EXPECT_EQ(Point(enemy->x, enemy->y), Point(7, 9));
  ASSERT_NE(enemy->outlineTexture, nullptr);
  const std::vector<std::uint32_t> silhouette = TexturePixels(enemy->outlineTexture);
  // The unit's one solid pixel is (2, 1). The silhouette reaches its diagonal neighbour (1, 0) but
  // not (4, 3), which lies two pixels away.
  EXPECT_EQ(silhouette[0 * 6 + 1], 0xFFFFFFFFu);
  EXPECT_EQ(silhouette[3 * 6 + 4], 0u);
  EXPECT_EQ(enemy->pivot, Point(2, 1));

  // "_OL" pictures attach to a base loaded before them, and are images of their own.
  ImageData* button = rc.GetImage("ui/button.png");
  ImageData* buttonOutline = rc.GetImage("ui/button_OL.png");
  ASSERT_NE(button->outlineTexture, nullptr);
  EXPECT_EQ(button->outlineTexture->id, buttonOutline->texture->id);
  // Pictures packed into one shared texture have equal ids, so the width settles it: 7 is the
  // outline picture, the button itself is 5 wide. The outline keeps its own size.
  EXPECT_EQ(button->outlineTexture->width, 7);
  EXPECT_FALSE(rc.GetImage("ui/lonely_OL.png")->missing);

  // The grey pattern adds a grey variant made from the green channel.
  ImageData* grey = rc.GetImage("ui/grey_icon.png");
  ASSERT_NE(grey->greyTexture, nullptr);
  // The source colour is 10, 200, 30. Green alone gives 200; an average of the three channels
  // would give 80.
  EXPECT_EQ(TexturePixels(grey->greyTexture)[0], PackColor(200, 200, 200, 255));
  EXPECT_EQ(button->greyTexture, nullptr);

  // Other entries are never read; fonts are kept and handed on.
  EXPECT_EQ(rc.GetLastLoadBytesRead(), ResourceArchiveFile(path).FileSize() - 1000);
  EXPECT_EQ(fonts["fonts/classic.ttf"], 64);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every texture of the images a routing archive makes, by image and kind.
std::map<std::string, std::vector<std::uint32_t>> LoadedTexels(ResourceControl& control) {
  std::map<std::string, std::vector<std::uint32_t>> texels;
  for (const char* name : {"ui/button.png", "ui/button_OL.png", "ui/grey_icon.png",
                           "units/enemy.png", "units/player/mech.png", "islands/island1.png"}) {
    ImageData* image = control.GetImage(name);
    // GetImage hands back an image even for an unknown name and marks it missing, so this check
    // tells a real picture from the placeholder before its texels are compared.
    EXPECT_FALSE(image->missing) << name;
    texels[std::string(name)] = TexturePixels(image->texture);
    if (image->outlineTexture)
      texels[std::string(name) + " outline"] = TexturePixels(image->outlineTexture);
    if (image->greyTexture) texels[std::string(name) + " grey"] = TexturePixels(image->greyTexture);
  }
  return texels;
}

TEST_F(ResourceGLTest, TheLoaderThreadAndTheReadAheadLoadWhatTheMainThreadLoads) {
  const PixelMap unit = SampleUnit();
  const PixelMap island = SampleIsland();
  const std::vector<ArchiveEntry> entries = {
      {"img/islands/island1.png", EncodePng(island)},
      {"img/units/player/mech.png", EncodePng(unit)},
      {"img/units/enemy.png", EncodePng(unit)},
      {"img/ui/button.png", SolidPng(5, 5, kBlue)},
      {"img/ui/button_OL.png", SolidPng(7, 7, kRed)},
      {"img/ui/grey_icon.png", SolidPng(2, 3, PackColor(10, 200, 30, 255))},
      {"fonts/classic.ttf", Bytes(64, 1)},
  };
  const std::string path = WriteArchive("loader_thread", entries);
  const std::string other =
      WriteArchive("loader_thread_other", {{"img/x.png", SolidPng(1, 1, kRed)}});

  // On the main thread, read here.
  rc.SetArchivePath(path);
  rc.Init();
  // Gives the reference result: textures made on the main thread by choice, which prints no
  // notice. The notice expected further down appears only when the thread was wanted but could not
  // be used.
  rc.SetTexturesOnThread(false);
  std::string out;
  ASSERT_EQ(Load(path, &out), ResourceLoadResult::Loaded) << out;
  EXPECT_THAT(out, ::testing::Not(HasSubstr("Textures are made")));
  const auto expected = LoadedTexels(rc);
  // Six pictures, three outlines (button, enemy, mech) and one grey form make 10. A fixed count
  // keeps two equally incomplete loads from comparing as equal.
  EXPECT_EQ(expected.size(), 10u);

  // On the loader thread, read here; then read ahead; then with a read-ahead of another
  // archive, which the load leaves for its own.
  for (const char* how : {"thread", "read ahead", "other read ahead"}) {
    SCOPED_TRACE(how);
    // A new control for each way starts with no images, while rc keeps the reference load alive
    // beside it for the comparisons below.
    ResourceControl fresh;
    fresh.SetWindow(window_);
    fresh.SetArchivePath(path);
    testing::internal::CaptureStdout();
    fresh.Init();
    DiscardCapturedStdout();
    if (std::string(how) != "thread") {
      // For the last way the path points at the other archive only while ReadAhead is called, then
      // goes back, so the load meets read-ahead data that is not its own.
      fresh.SetArchivePath(std::string(how) == "read ahead" ? path : other);
      fresh.ReadAhead();
      fresh.SetArchivePath(path);
    }
    // The reference load already recorded this font; without clearing, the check below would pass
    // even if the new load never handed it on.
    fonts.clear();
    testing::internal::CaptureStdout();
    const ResourceLoadResult result = fresh.LoadResources(handler);
    out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, ResourceLoadResult::Loaded) << out;
    // On X the thread runs; SDL's offscreen driver shares no textures, and it says so.
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11")
      EXPECT_THAT(out, ::testing::Not(HasSubstr("Textures are made")));
    else
      EXPECT_THAT(out, HasSubstr("Textures are made on the main thread: "));
    // Compares inside EXPECT_TRUE, so a mismatch reports just false and does not print every texel
    // of both maps.
    EXPECT_TRUE(LoadedTexels(fresh) == expected);
    // x.png exists only in the other archive; finding it would mean that the wrong read-ahead was
    // used.
    EXPECT_FALSE(fresh.ImageExists("x.png"));
    EXPECT_EQ(fresh.GetIslandOutline("islands/island1.png"),
              rc.GetIslandOutline("islands/island1.png"));
    EXPECT_EQ(fresh.GetImage("units/enemy.png")->pivot, rc.GetImage("units/enemy.png")->pivot);
    // Reading ahead must not change the count: bytes are neither lost from it nor counted twice.
    EXPECT_EQ(fresh.GetLastLoadBytesRead(), rc.GetLastLoadBytesRead());
    EXPECT_EQ(fonts["fonts/classic.ttf"], 64);
    ASSERT_NE(fresh.GetFontFile("fonts/classic.ttf"), std::nullopt);
    EXPECT_TRUE(std::ranges::equal(*fresh.GetFontFile("fonts/classic.ttf"), Bytes(64, 1)));
    fresh.FreeImages();
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Pictures left for later are loaded by their names and sizes alone: their outlines, pivots, grey
// forms and island shapes are made from their bytes when their textures are stored, or at once
// when asked for before. Either way they are what the load that makes everything at once gives.
TEST_F(ResourceGLTest, FormsOfPicturesLeftForLaterAreMadeWhenFirstNeeded) {
  const PixelMap unit = SampleUnit();
  PixelMap tall(3, 7);
  // The single solid pixel sits in the bottom left corner, which pulls the pivot far from the
  // picture's centre.
  tall.Set(0, 6, PackColor(1, 2, 3, 255));
  const PixelMap island = SampleIsland();
  const std::vector<ArchiveEntry> entries = {
      {"img/islands/island1.png", EncodePng(island)},
      {"img/units/player/mech.png", EncodePng(unit)},
      {"img/units/enemy.png", EncodePng(unit)},
      {"img/units/tall.png", EncodePng(tall)},
      {"img/ui/button.png", SolidPng(5, 5, kBlue)},
      {"img/ui/button_OL.png", SolidPng(7, 7, kRed)},
      {"img/ui/grey_icon.png", SolidPng(2, 3, PackColor(10, 200, 30, 255))},
  };
  const std::string path = WriteArchive("left_for_later", entries);
  rc.SetArchivePath(path);
  rc.Init();
  ASSERT_EQ(Load(path), ResourceLoadResult::Loaded);
  const auto expected = LoadedTexels(rc);
  const std::vector<Point> islandOutline = rc.GetIslandOutline("islands/island1.png");
  // An empty outline would make the later comparisons pass for nothing, so the reference is
  // checked first.
  ASSERT_FALSE(islandOutline.empty());
  const Point enemyPivot = rc.GetImage("units/enemy.png")->GetPivot();
  const Point tallPivot = rc.GetImage("units/tall.png")->GetPivot();
  // Neither pivot is the picture's centre, which a missing silhouette would give.
  ASSERT_EQ(enemyPivot, Point(3, 1));
  ASSERT_EQ(tallPivot, Point(1, 5));

  // The first pass asks for pivots and the coast while textures still wait, and asks again after
  // they are stored; the second asks only afterwards. Both must agree with the reference load.
  for (const bool askedFirst : {true, false}) {
    SCOPED_TRACE(askedFirst ? "asked before the textures are stored" : "asked after");
    ResourceControl later;
    later.SetArchivePath(path);
    later.SetWindow(window_);
    SetPicturesStoredLater(true, {"img/ui/button"});
    testing::internal::CaptureStdout();
    later.Init();
    const ResourceLoadResult result = later.LoadResources(handler);
    const std::string out = testing::internal::GetCapturedStdout();
    // The setting is not part of the control, so it is switched off before the ASSERT below, which
    // would leave the test early and carry the setting into later tests.
    SetPicturesStoredLater(false);
    ASSERT_EQ(result, ResourceLoadResult::Loaded) << out;
    const std::size_t waiting = GL_WaitingTextureCount();
    EXPECT_GE(waiting, 5u) << "the page of units, the island, the palette sheet, the grey icon";
    ImageData* enemy = later.GetImage("units/enemy.png");
    // Size and outline texture are known before any texels are stored, so callers can lay out and
    // keep pointers to a picture that is still waiting.
    EXPECT_EQ(enemy->texture->width, 6);
    EXPECT_EQ(enemy->texture->height, 4);
    ASSERT_NE(enemy->outlineTexture, nullptr);
    ASSERT_NE(later.GetImage("ui/grey_icon.png")->greyTexture, nullptr);
    if (askedFirst) {
      EXPECT_EQ(enemy->GetPivot(), enemyPivot);
      EXPECT_EQ(later.GetImage("units/tall.png")->GetPivot(), tallPivot);
      EXPECT_EQ(later.GetIslandOutline("islands/island1.png"), islandOutline);
      EXPECT_EQ(GL_WaitingTextureCount(), waiting) << "nothing is stored for the asking";
    }
    GL_StoreAllWaitingTextures();
    EXPECT_EQ(GL_WaitingTextureCount(), 0u);
    EXPECT_TRUE(LoadedTexels(later) == expected);
    EXPECT_EQ(enemy->GetPivot(), enemyPivot);
    EXPECT_EQ(later.GetImage("units/tall.png")->GetPivot(), tallPivot);
    // The sheet is 8 rows high, but its pivot is that of a single 4-row unit and equals that of
    // enemy.png, made from the same picture.
    EXPECT_EQ(later.GetImage("units/player/mech.png")->GetPivot(), enemyPivot);
    EXPECT_EQ(later.GetIslandOutline("islands/island1.png"), islandOutline);
    later.FreeImages();
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ResourceGLTest, TheLoadingBarGrowsFrom83To263Units) {
  const std::string path =
      WriteArchive("loading_bar", {{"img/main_menus/Loading_main.png", SolidPng(340, 90, kBlue)},
                                   {"img/main_menus/Loading_bar.png", SolidPng(340, 90, kRed)}});
  rc.SetArchivePath(path);
  rc.Init();

  // The bar's corner is (640 - 170, 360 - 55); the fill ends at 83 + 180 x progress.
  const int left = kControlW / 2 - 170;
  // The middle row of the 90-pixel picture: 360 - 55 + 45 = 350. The left edge is 640 - 170 = 470.
  const int row = kControlH / 2 - 55 + 45;
  auto drawn = [&] {
    BeginFrame(kControlW, kControlH);
    rc.DrawLoadingBar(0.0f, 1.0f);
    std::vector<RGB> at;
    // The samples stand in pairs around the edges that matter: 82 and 84 around the empty fill's
    // end at 83, 262 and 264 around the full one at 263. The first lies outside the bar, the last
    // just inside its 340 pixels.
    for (int x : {left - 2, left + 1, left + 82, left + 84, left + 262, left + 264, left + 338})
      at.push_back(PixelAt(x, row));
    return at;
  };
  // Drawn before Load has run, so both bar pictures are already usable after Init. Red is the
  // filled part, blue the picture behind it.
  EXPECT_EQ(drawn(), (std::vector<RGB>{
                         {0, 0, 0}, kRedRGB, kRedRGB, kBlueRGB, kBlueRGB, kBlueRGB, kBlueRGB}));
  ASSERT_EQ(Load(path), ResourceLoadResult::Loaded);
  EXPECT_EQ(drawn(),
            (std::vector<RGB>{{0, 0, 0}, kRedRGB, kRedRGB, kRedRGB, kRedRGB, kBlueRGB, kBlueRGB}));
  // The whole frame: cleared and drawn at the render size.
  testing::internal::CaptureStdout();
  rc.RenderLoadingScreen(0.0f, 1.0f);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A load that ends soon after the window opened draws no loading frame; one that runs past the
// delay draws its first frame at once, told step by step.
TEST_F(ResourceGLTest, TheLoadingScreenShowsOnlyOnceLoadingHasTakenLongEnough) {
  const std::string path = WriteArchive("loading_frames", {{"img/a.png", SolidPng(2, 2, kRed)},
                                                           {"img/b.png", SolidPng(2, 2, kBlue)}});
  // Both loads make their textures on the main thread, whatever the video driver can share.
  rc.SetTexturesOnThread(false);
  std::string out;
  // The delay counts from the window's opening, so setting it to now leaves the whole delay ahead,
  // longer than two tiny pictures should take.
  rc.SetWindowOpenedAt(GetTimeMs());
  ASSERT_EQ(Load(path, &out), ResourceLoadResult::Loaded) << out;
  EXPECT_EQ(CountOfText(out, "Starting frame...\n"), 0u) << out;
  EXPECT_EQ(CountOfText(out, "First render attempt...\n"), 0u) << out;
  EXPECT_FALSE(rc.IsVerboseLoading());

  // Moves the opening back by exactly the delay, so it has already passed when the load starts.
  // The counts of 1 below are of the frame told step by step; later frames print nothing and are
  // not counted.
  rc.SetWindowOpenedAt(GetTimeMs() - ResourceControl::kFirstLoadingFrameDelay);
  ASSERT_EQ(Load(path, &out), ResourceLoadResult::Loaded) << out;
  EXPECT_EQ(CountOfText(out, "First render attempt...\n"), 1u) << out;
  EXPECT_EQ(CountOfText(out, "Starting frame...\n"), 1u) << out;
  EXPECT_EQ(CountOfText(out, "Render complete...\n"), 1u) << out;
  EXPECT_FALSE(rc.IsVerboseLoading());
  EXPECT_TRUE(rc.ImageExists("b.png"));
}

TEST_F(ResourceGLTest, AQuitDuringLoadingStopsAtOnce) {
  const std::string path = WriteArchive("quit", {{"img/a.png", SolidPng(2, 2, kRed)},
                                                 {"img/b.png", SolidPng(2, 2, kRed)},
                                                 {"img/c.png", SolidPng(2, 2, kRed)}});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The quit waits in the queue before loading starts, so the load meets it at its first look at
  // events, after one entry.
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_EQ(Load(path), ResourceLoadResult::Quit);
  EXPECT_EQ(handler.quits, 1);
  EXPECT_EQ(rc.GetLoadedCount(), 1);
  EXPECT_FALSE(rc.IsPreloaded());
  EXPECT_TRUE(rc.ImageExists("a.png")) << "what was loaded stays loaded";
  EXPECT_FALSE(rc.ImageExists("b.png"));
  // The entry that was loaded is counted, but the quit is acted on before ProcessData would run
  // for it.
  EXPECT_EQ(processed, 0);
}

TEST_F(ResourceGLTest, SingleImagesAndPairs) {
  const std::string path = WriteArchive(
      "single", {{"img/one.png", SolidPng(3, 2, kRed)}, {"img/bad.png", Bytes(10, 1)}});
  rc.SetArchivePath(path);
  std::string name = "one.png";
  // The name is passed by reference and comes back with "img/" in front, the full name of the
  // archive entry.
  Texture* texture = rc.LoadSingleImage(name);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(name, "img/one.png");
  EXPECT_EQ(texture->width, 3);
  name = "bad.png";
  // Ten bytes of value 1 are no PNG; a picture that does not decode gives null here and does not
  // end the program as a bad pointer picture does.
  EXPECT_EQ(rc.LoadSingleImage(name), nullptr);

  const Bytes top = SolidPng(2, 2, kRed);
  const Bytes bottom = SolidPng(2, 2, kBlue);
  // The two pictures are stacked, the first on top: 2 x 2 and 2 x 2 give 2 x 4. Texel 0 is the top
  // left corner and texel 7 the bottom right, 3 x 2 + 1.
  rc.LoadImagePair("img/pair.png", top.data(), static_cast<int>(top.size()), bottom.data(),
                   static_cast<int>(bottom.size()));
  ImageData* pair = rc.GetImage("pair.png");
  EXPECT_EQ(pair->texture->height, 4);
  const std::vector<std::uint32_t> pixels = TexturePixels(pair->texture);
  EXPECT_EQ(pixels[0], kRed);
  EXPECT_EQ(pixels[7], kBlue);

  const Bytes wide = SolidPng(3, 2, kBlue);
  testing::internal::CaptureStdout();
  // Widths of 2 and 3 cannot be stacked: the pair is refused with a message and no image is stored
  // under its name.
  rc.LoadImagePair("img/uneven.png", top.data(), static_cast<int>(top.size()), wide.data(),
                   static_cast<int>(wide.size()));
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("differ in size"));
  EXPECT_FALSE(rc.ImageExists("uneven.png"));

  // Unloading takes the full entry name, whereas ImageExists takes the name without "img/".
  rc.UnloadImage("img/one.png");
  EXPECT_FALSE(rc.ImageExists("one.png"));
  EXPECT_EQ(glIsTexture(texture->id), GL_FALSE);
}

TEST_F(ResourceGLTest, PaletteVariantsAreOneImagePerModeAndPalette) {
  PixelMap unit(2, 1);
  // The first pixel has a palette colour, the second one that is in no palette, so recolouring
  // must change the first and leave the second alone.
  unit.Set(0, 0, PackColor(10, 20, 30, 255));
  unit.Set(1, 0, PackColor(1, 2, 3, 255));
  const Bytes png = EncodePng(unit);
  rc.LoadPaletteVariants("img/units/v.png", png.data(), static_cast<int>(png.size()));
  // The variant's number is added after the extension, "v.png0" for the first palette and "v.png1"
  // for the second. The plain name stays usable beside them.
  EXPECT_EQ(TexturePixels(rc.GetImage("units/v.png0")->texture)[0], PackColor(10, 20, 30, 255));
  EXPECT_EQ(TexturePixels(rc.GetImage("units/v.png1")->texture)[0], PackColor(11, 21, 31, 255));
  EXPECT_EQ(TexturePixels(rc.GetImage("units/v.png1")->texture)[1], PackColor(1, 2, 3, 255));
  EXPECT_FALSE(rc.GetImage("units/v.png")->missing);
}

TEST_F(ResourceGLTest, BatchesDrawOnBothPaths) {
  const std::string path = WriteArchive("batch", {{"img/red.png", SolidPng(4, 4, kRed)}});
  for (bool fixed : {false, true}) {
    // The layer is set up again for each pass, first with false and then with true, so the same
    // batches are drawn by both paths.
    ASSERT_TRUE(InitLayer(fixed));
    ResourceControl fresh;
    fresh.SetArchivePath(path);
    std::string name = "red.png";
    Texture* red = fresh.LoadSingleImage(name);
    ASSERT_NE(red, nullptr);

    MultiImage* rect = GL_CreateMultiImageRect(0, 0, 10, 10, 0, 0, 255, 1);
    // The white tint leaves the texture's red unchanged. The 4 x 4 picture covers x from 20 to 23,
    // so (22, 2) lies within it and (30, 2) is clear of both batches.
    MultiImage* image = fresh.CreateTextureBatch(red, 20, 0, 0, false, GL_Color(255, 255, 255, 1));
    BeginFrame(kControlW, kControlH);
    GL_DrawMultiImage(rect);
    GL_DrawMultiImage(image);
    EXPECT_EQ(PixelAt(5, 5), kBlueRGB) << fixed;
    EXPECT_EQ(PixelAt(22, 2), kRedRGB) << fixed;
    EXPECT_EQ(PixelAt(30, 2), (RGB{0, 0, 0})) << fixed;
    GL_FreeMultiImage(rect);
    GL_FreeMultiImage(image);
    GL_UnbindShaderProgram();  // a program left bound would draw the next path's batches
  }
}

TEST_F(ResourceGLTest, LineBatchesScaleTheirWidthAndLeaveOneUnit) {
  StoreWindowSize(Point(kControlW / 2, kControlH / 2));  // UI scale 0.5
  MultiImage* lines = GL_CreateMultiImageOutline(0, 0, 20, 20, 255, 255, 255, 2, 1);
  BeginFrame(kControlW, kControlH);
  GL_DrawMultiImage(lines);
  GLfloat width = 0;
  // Reads the width that the draw leaves behind: one unit at scale 0.5 is 0.5. GL starts with a
  // width of 1, and a width of 2 scaled would also be 1, so 0.5 can be neither.
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 0.5f);
  GL_FreeMultiImage(lines);
}

}  // namespace
