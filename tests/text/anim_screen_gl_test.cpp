// A test screen drawn with the game's own sheets, fonts and layout script: sprite animations
// part-way through their runs (a looping radio, an explosion with its sound, the hangar beam,
// one colour patch per sheet row) inside the results panel's named boxes, lines and text labels.
// Saved beside the test program as anim_screen.png for a person to look at.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "formats/resource_archive.h"
#include "lua_api/lua_api.h"
#include "render/animation.h"
#include "render/cached_primitive.h"
#include "render/gl_primitives.h"
#include "render/gl_window.h"
#include "render/resource_control.h"
#include "render/sound_hook.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/exe_dir.h"
#include "support/picture_file.h"
#include "support/script_error_log.h"
#include "text/char_sets.h"
#include "text/font_control.h"
#include "text/text_label.h"
#include "text/text_layout.h"
#include "text/ui_box_hook.h"
#include "ui/ui_box.h"

namespace {

constexpr int kAnimScreenW = 1280;
constexpr int kAnimScreenH = 720;

struct SoundNames : RenderSound {
  std::vector<std::string> names;
  void Play(const std::string& name, const std::string&, int) override { names.push_back(name); }
};

class AnimScreenTest : public GLWindowTest {
 protected:
  void SetUp() override {
    OpenWindow(kAnimScreenW, kAnimScreenH);
    StoreWindowSize(Point(kAnimScreenW, kAnimScreenH));
    StoreRenderSize(Point(kAnimScreenW, kAnimScreenH));
    ASSERT_TRUE(InitLayer(false)) << initOutput_;

    testing::internal::CaptureStdout();
    InstallLuaBindings();
    const bool failed = StartFreshLua();
    bool sheets = true;
    for (const char* sheet : {"effects/explo_fire1.png", "ui/radio.png", "ui/color_patch.png",
                              "hangar/drop_beam.png"}) {
      std::string name = sheet;
      sheets = gResourceControl.LoadSingleImage(name) != nullptr && sheets;
    }
    ClearCharSets();
    SetLanguageIndex(1);
    g_FontControl = FontControl();
    ClearTextLayoutCache();
    for (ArchiveEntry& entry : ReadResourceArchive(GetWorkingDir() + "resource.dat")) {
      if (entry.name == "fonts/DovrikFont11Bold.ttf")
        g_FontControl.AddFontFile(entry.data.data(), static_cast<int>(entry.data.size()),
                                  entry.name);
    }
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log << gActiveLua.GetError();
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
    ASSERT_TRUE(sheets) << log;
    ASSERT_TRUE(g_FontControl.IsLoaded(12) && g_FontControl.IsLoaded(18)) << log;
    gActiveLua.ClearError();
    gResourceControl.ClearDataCaches();
    ClearAnimDefCache();

    EngineLink<UiBoxes>::Install(&boxes);
    EngineLink<RenderSound>::Install(&sounds);
    FrameTimer::Reset();
    FrameTimer::UpdateAt(31.25, 31.25);  // frames of 1/32 s
  }
  void TearDown() override {
    ResetEngineLinks();
    gResourceControl.ClearDataCaches();
    ClearAnimDefCache();
    g_FontControl.FreeAllFonts();
    g_FontControl = FontControl();
    ClearTextLayoutCache();
    SetLanguageIndex(0);
    FrameTimer::Reset();
    ResetScreenMetrics();
    GLWindowTest::TearDown();
  }

  // Updates until the animation shows `frame`; false when it never does.
  static bool PlayUntilFrame(Animation& a, int frame) {
    for (int i = 0; i < 200; ++i) {
      if (a.GetFrame() == frame) return true;
      a.Update();
    }
    return false;
  }

  ThemedUiBoxes boxes;  // the toolkit's, as the program installs them
  SoundNames sounds;
};

TEST_F(AnimScreenTest, SpriteAnimationsAndALabelledPanel) {
  // The panel's named parts, from scripts/images.lua.
  BoxRef stats("victory_stats");
  BoxRef map("victory_map");
  TextLabel title("victory_title");
  TextLabel civilians("victory_civilians");
  LinePath top("victory_horizontal");
  LinePath middle("victory_vertical");
  LinePath bottom("victory_horizontal2");
  const Rect2D s = stats.GetRect();
  const Rect2D m = map.GetRect();
  ASSERT_EQ(s.x, 130);  // centred on a 1280 x 720 interface
  ASSERT_EQ(s.w, 460);

  // Animations part-way through their runs.
  Animation explosion("explo_fire1");
  Animation beam("hangar_drop");
  Animation radio("Radio");
  ASSERT_TRUE(explosion.IsValid() && beam.IsValid() && radio.IsValid());
  ASSERT_TRUE(PlayUntilFrame(explosion, 3));
  ASSERT_TRUE(PlayUntilFrame(beam, 3));
  ASSERT_TRUE(PlayUntilFrame(radio, 2));
  EXPECT_EQ(sounds.names,
            (std::vector<std::string>{"/impact/generic/explosion_large", "/props/teleport"}));
  // A beam holding its last frame for a second, half-way through the hold.
  Animation held("hangar_drop");
  held.SetDelay(1.0f);
  for (int i = 0; i < 200 && !(held.holdLeft > 0.0f && held.holdLeft <= 0.5f); ++i) held.Update();
  EXPECT_NEAR(held.GetAlpha(), 0.5f, 0.04f);
  EXPECT_EQ(held.GetFrame(), held.def.frameCount - 1);
  std::array<Animation, 4> patches{Animation("ColorPatch"), Animation("ColorPatch"),
                                   Animation("ColorPatch"), Animation("ColorPatch")};
  // One row per mech colour scheme.
  EXPECT_EQ(patches[0].def.rowCount, 9);

  BeginFrame(kAnimScreenW, kAnimScreenH);
  DrawRect(0.0f, 0.0f, static_cast<float>(kAnimScreenW), static_cast<float>(kAnimScreenH),
           GL_Color(35, 42, 59, 1));

  stats.DrawWindow();
  title.Draw("Mission Results", COLOR_WHITE);
  top.Draw(2);
  middle.Draw(2);
  bottom.Draw(2);
  civilians.Draw("Civilians saved: 12", COLOR_WHITE);

  // Left column: one row per sheet row of the colour patches, each with a radio.
  for (int i = 0; i < 4; ++i) {
    Animation& patch = patches[i];
    patch.SetRow(i);
    patch.scale = 2.0f;
    patch.position = Point(s.x + 30, s.y + 100 + i * 84);
    patch.Draw(COLOR_WHITE);
    radio.position = Point(s.x + 90, s.y + 92 + i * 84);
    radio.scale = 2.0f;
    radio.Draw(COLOR_WHITE);
  }
  // Right column: the explosion, centred and enlarged, over the beam.
  explosion.centred = true;
  explosion.scale = 3.0f;
  explosion.position = Point(s.x + 305, s.y + 180);
  explosion.Draw(COLOR_WHITE);
  beam.scale = 2.0f;
  beam.position = Point(s.x + 265, s.y + 270);
  beam.Draw(COLOR_WHITE);

  // The map frame shows the sheets frame by frame, the first strip in a cached outline.
  map.DrawFrame();
  CachedRectOutline strip(m.x + 10, m.y + 26, 420, 60, 2);
  strip.Draw(GL_Color(0.96f, 0.7f, 0.23f, 1.0f));
  explosion.centred = false;
  explosion.scale = 1.0f;
  beam.scale = 1.0f;
  for (int k = 0; k < 8; ++k) explosion.DrawFrame(k, Point(m.x + 18 + k * 51, m.y + 32));
  for (int k = 0; k < 5; ++k) beam.DrawFrame(k, Point(m.x + 30 + k * 80, m.y + 120));
  TextData caption("", Point(m.x + m.w / 2, m.y + 230), 12, ALIGN_CENTER);
  caption.width = m.w - 40;
  DrawTextDataAt(caption, "Every frame of the explosion and of the beam, cut from their sheets",
                 caption.pos, -1, COLOR_YELLOW);

  held.position = Point(m.x + m.w / 2 - 20, m.y + 300);
  held.Draw(COLOR_WHITE);
  DrawTextDataAt(caption, "The last frame held for a second, half-way faded",
                 Point(caption.pos.x, m.y + 400), -1, COLOR_YELLOW);

  // Picture for a person, top row first.
  std::vector<unsigned char> rows(static_cast<size_t>(kAnimScreenW) * kAnimScreenH * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kAnimScreenW, kAnimScreenH, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  std::vector<unsigned char> image(rows.size());
  for (int y = 0; y < kAnimScreenH; ++y)
    std::copy_n(&rows[static_cast<size_t>(kAnimScreenH - 1 - y) * kAnimScreenW * 3],
                kAnimScreenW * 3, &image[static_cast<size_t>(y) * kAnimScreenW * 3]);
  ASSERT_TRUE(
      WritePicture(ExecutableDir() + "anim_screen.png", kAnimScreenW, kAnimScreenH, image.data()));

  auto near = [](RGB a, RGB b) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > 6) return false;
    return true;
  };
  auto count = [&](int x0, int y0, int x1, int y1, auto match) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += match(PixelAt(x, y)) ? 1 : 0;
    return n;
  };

  // The lines in their colour, at the script's places.
  EXPECT_TRUE(near(PixelAt(s.x + 100, s.y + 62), RGB{73, 92, 121})) << "top line";
  EXPECT_TRUE(near(PixelAt(s.x + 420, s.y + 290), RGB{73, 92, 121})) << "bottom line";
  // Each row of the patch sheet shows its own scheme (main colour in the top-left corner).
  const RGB schemes[] = {{107, 122, 58}, {63, 106, 161}, {184, 65, 60}, {47, 143, 131}};
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(near(PixelAt(s.x + 30 + 8, s.y + 100 + i * 84 + 8), schemes[i])) << "patch " << i;
  // The title and the caption are lit.
  auto bright = [](RGB p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  EXPECT_GT(count(s.x + 100, s.y + 15, s.x + 360, s.y + 50, bright), 150) << "title";
  EXPECT_GT(count(s.x + 305, s.y + 335, s.x + 460, s.y + 370, bright), 100) << "civilians";
  // The explosion's fireball (frame 3) is amber round its centre.
  auto amber = [](RGB p) { return p[0] > 220 && p[1] > 150 && p[2] < 140; };
  EXPECT_GT(count(s.x + 255, s.y + 130, s.x + 355, s.y + 230, amber), 1500) << "fireball";
}

}  // namespace
