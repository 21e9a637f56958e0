// The drawing layer on a real GL context: the render path, the shader programs built from the
// data folder, the constant cache, and what the stacks, primitives and blits put on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "gl_window.h"
#include "render/gl_blit.h"
#include "render/gl_primitives.h"
#include "render/pixel_map.h"
#include "render/program_cache.h"
#include "render/shader.h"
#include "render/shape_batch.h"
#include "support/temp_home.h"

namespace {

constexpr int kLayerW = 64;
constexpr int kLayerH = 64;

size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

GLuint CurrentProgram() {
  GLint p = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &p);
  return static_cast<GLuint>(p);
}

// How many of the title's programs were compiled by this start (shaders attached); none when
// all three were loaded whole from the program cache.
int CompiledTitlePrograms() {
  int compiled = 0;
  for (int program : {SHADER_VCOLOR, SHADER_TEXTURE, SHADER_VCOLOR_TEXTURE}) {
    GL_BindShaderProgram(program);
    GLint attached = -1;
    glGetProgramiv(CurrentProgram(), GL_ATTACHED_SHADERS, &attached);
    if (attached > 0) ++compiled;
  }
  GL_UnbindShaderProgram();
  return compiled;
}

std::array<float, 16> UniformOf(GLuint program, const char* name) {
  std::array<float, 16> v{};
  GLint loc = glGetUniformLocation(program, name);
  EXPECT_GE(loc, 0) << name;
  if (loc >= 0) glGetUniformfv(program, loc, v.data());
  return v;
}

class GLLayerTest : public GLWindowTest {
 protected:
  void SetUp() override { OpenWindow(kLayerW, kLayerH); }
};

TEST_F(GLLayerTest, TheShaderPathBuildsEveryProgramInEveryVariant) {
  ASSERT_TRUE(InitLayer(false)) << initOutput_;
  EXPECT_TRUE(GL_IsOpenGL2());
  EXPECT_GT(GL_GetMaxTextureSize(), 0);
  const std::string& init = initOutput_;
  EXPECT_EQ(init.find("Using Opengl 2.0 rendering path\n"), 0u) << init;
  EXPECT_EQ(CountOf(init, "Shader program created.\n"), 5u) << init;
  // The start builds the variants without the palette; those wait for their first binding.
  EXPECT_EQ(CountOf(init, "Loading shader shadersOGL/material_color.vs\n"), 2u) << init;
  EXPECT_EQ(CountOf(init, "(0x1)\n"), 5u) << init;
  EXPECT_EQ(CountOf(init, "(0x"), 5u) << init;

  // Binding every variant of every program, twice: the first pass builds the waiting ones.
  GL_SetProjectionMatrix(MATRIX_IDENTITY);
  GL_LoadIdentity();
  for (int pass = 0; pass < 2; ++pass) {
    testing::internal::CaptureStdout();
    for (int program = 0; program < SHADER_COUNT; ++program) {
      GL_BindShaderProgram(program);
      for (unsigned flags = 0; flags < SHADER_PROGRAM_COUNT; ++flags) {
        GL_SetShaderFlags(flags);
        GLuint id = CurrentProgram();
        ASSERT_NE(id, 0u) << program << " " << flags;
        GLint linked = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << program << " " << flags;
        // Unused attributes are dropped by the compiler; used ones sit where they were bound.
        const char* attributes[] = {"inPosition", "inColor0", "inTexCoord0"};
        for (GLint bound = 0; bound < 3; ++bound) {
          GLint loc = glGetAttribLocation(id, attributes[bound]);
          if (loc >= 0) {
            EXPECT_EQ(loc, bound) << attributes[bound];
          }
        }
        // A variant built while its program is bound has its samplers and the cached
        // constants.
        EXPECT_EQ(UniformOf(id, "viewProjMatrix")[0], 1.0f) << program << " " << flags;
      }
      GL_SetShaderFlags(0);
    }
    const std::string built = testing::internal::GetCapturedStdout();
    if (pass == 1) {
      EXPECT_EQ(built, "");
      break;
    }
    const std::string out = init + built;
    EXPECT_EQ(CountOf(out, "Error"), 0u) << out;
    // The vertex shader is always loaded as variant 0; only the pixel shader names its
    // variant.
    EXPECT_EQ(CountOf(out, "Loading shader shadersOGL/material_color.vs\n"), 4u) << out;
    EXPECT_EQ(CountOf(out, "Loading shader shadersOGL/vcolor.ps\n"), 2u) << out;
    for (const char* line : {"Loading shader shadersOGL/texture_alpha.ps (0x1)\n",
                             "Loading shader shadersOGL/texture_alpha.ps (0x2)\n",
                             "Loading shader shadersOGL/vcolor_texture.ps (0x3)\n"})
      EXPECT_EQ(CountOf(out, line), 1u) << line;
    EXPECT_EQ(CountOf(out, "(0x"), 15u);
  }
  EXPECT_GE(glGetAttribLocation(CurrentProgram(), "inPosition"), 0);
  GL_UnbindShaderProgram();
  EXPECT_EQ(CurrentProgram(), 0u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The start-up builds only the plain variant of the programs the title draws with; the rest are
// built after the title's first frame, or at once when bound before that.
TEST_F(GLLayerTest, TheStartUpBuildsTheTitlesProgramsFirst) {
  SetSetting("force_opengl_1", 0);
  testing::internal::CaptureStdout();
  const bool ok = GL_Init(ShaderStart::TitleFirst);
  const std::string init = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(ok) << init;
  EXPECT_EQ(CountOf(init, "Shader program created.\n"), 3u) << init;
  EXPECT_EQ(CountOf(init, "(0x"), 0u) << init;
  for (const char* source : {"vcolor.ps\n", "texture.ps\n", "vcolor_texture.ps\n"})
    EXPECT_EQ(CountOf(init, std::string("Loading shader shadersOGL/") + source), 1u) << source;
  EXPECT_EQ(CountOf(init, "material_color.vs"), 0u) << init;
  EXPECT_EQ(CountOf(init, "texture_alpha.ps"), 0u) << init;

  testing::internal::CaptureStdout();
  GL_SetProjectionMatrix(MATRIX_IDENTITY);
  GL_LoadIdentity();
  GL_BindShaderProgram(SHADER_MATERIAL_COLOR);
  EXPECT_NE(CurrentProgram(), 0u);
  EXPECT_EQ(UniformOf(CurrentProgram(), "viewProjMatrix")[0], 1.0f);
  GL_UnbindShaderProgram();
  GL_BuildWaitingShaders();
  const std::string rest = testing::internal::GetCapturedStdout();
  // In all, what a start that builds everything at once builds: every program's two variants
  // without the palette, each once.
  const std::string all = init + rest;
  EXPECT_EQ(CountOf(all, "Error"), 0u) << all;
  EXPECT_EQ(CountOf(all, "(0x1)\n"), 5u) << all;
  EXPECT_EQ(CountOf(all, "(0x"), 5u) << all;
  EXPECT_EQ(CountOf(all, "Loading shader shadersOGL/material_color.vs\n"), 2u) << all;
  EXPECT_EQ(CountOf(all, "Loading shader shadersOGL/texture_alpha.ps\n"), 1u) << all;

  testing::internal::CaptureStdout();
  GL_BuildWaitingShaders();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing waits any more";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLLayerTest, ForcingOpenGL1BuildsNoProgram) {
  ASSERT_TRUE(InitLayer(true));
  EXPECT_FALSE(GL_IsOpenGL2());
  EXPECT_EQ(initOutput_, "Using Opengl 1.0 rendering path\n");
  GL_UnbindShaderProgram();  // nothing on this path
  EXPECT_EQ(CurrentProgram(), 0u);
}

TEST_F(GLLayerTest, AMissingSourceFailsEveryVariantAndSaysWhich) {
  ASSERT_TRUE(InitLayer(false));
  testing::internal::CaptureStdout();
  bool loaded;
  {
    CShaderProgram program;
    loaded = program.Load("shadersOGL/vcolor.vs", "shadersOGL/no_such_shader.ps");
    EXPECT_EQ(program.GetShaderProgram(0), 0u);
  }
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(loaded);
  EXPECT_EQ(CountOf(out, "Error loading shader shadersOGL/no_such_shader.ps\n"), 1u) << out;
  EXPECT_EQ(
      CountOf(out, "Error loading shader shadersOGL/no_such_shader.ps (#define _ALPHA_TEST\n)\n"),
      1u)
      << out;
  EXPECT_EQ(
      CountOf(out, "Error loading shader shadersOGL/no_such_shader.ps (#define _PALETTE\n)\n"), 1u)
      << out;
  EXPECT_EQ(CountOf(out, "(#define _ALPHA_TEST\n#define _PALETTE\n)\n"), 1u) << out;
  EXPECT_EQ(CountOf(out, "Loading shader shadersOGL/vcolor.vs\n"), 4u) << out;
  EXPECT_EQ(out.substr(out.size() - 31), "Error creating shader program.\n");

  // A variant left for later that fails says so at its first use only, and stays 0.
  testing::internal::CaptureStdout();
  {
    CShaderProgram program;
    program.Load("shadersOGL/vcolor.vs", "shadersOGL/no_such_shader.ps", 0);
    EXPECT_EQ(program.UseVariant(SHADER_FLAG_PALETTE), 0u);
    EXPECT_EQ(program.UseVariant(SHADER_FLAG_PALETTE), 0u);
  }
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(
      CountOf(out, "Error loading shader shadersOGL/no_such_shader.ps (#define _PALETTE\n)\n"), 1u)
      << out;
  EXPECT_EQ(CountOf(out, "Error loading"), 2u) << out;

  EXPECT_EQ(BuildShaderDefines(0), "");
  EXPECT_EQ(BuildShaderDefines(3), "#define _ALPHA_TEST\n#define _PALETTE\n");
}

// A variant built after the start (at its first binding, or with the waiting ones) that fails
// is reported with the lines the start prints for it, closed by the start's own "Error loading
// shaders", which comes once per start however many fail; the game goes on.
TEST_F(GLLayerTest, AVariantBuiltLaterThatFailsIsReportedAsTheStartWouldOnce) {
  ASSERT_TRUE(InitLayer(false)) << initOutput_;
  GL_SetProjectionMatrix(MATRIX_IDENTITY);
  GL_LoadIdentity();
  GL_SetShaderFlags(0);
  CShaderProgram missing, alsoMissing, good;
  missing.SetSources("shadersOGL/vcolor.vs", "shadersOGL/no_such_shader.ps");
  alsoMissing.SetSources("shadersOGL/vcolor.vs", "shadersOGL/no_such_shader.ps");
  good.SetSources("shadersOGL/vcolor.vs", "shadersOGL/vcolor.ps");

  testing::internal::CaptureStdout();
  GL_BindShaderProgram(&missing);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "Loading shader shadersOGL/vcolor.vs\n"
            "Error loading shader shadersOGL/no_such_shader.ps\n"
            "Error creating shader program.\n"
            "Error loading shaders\n");

  testing::internal::CaptureStdout();
  GL_SetShaderFlags(SHADER_FLAG_PALETTE);
  GL_BindShaderProgram(&alsoMissing);
  GL_BindShaderProgram(&good);  // builds and draws on
  EXPECT_NE(CurrentProgram(), 0u);
  GL_SetShaderFlags(0);
  GL_BindShaderProgram(&missing);  // failed before: not tried, not said again
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(CountOf(out, "Error creating shader program.\n"), 2u) << out;
  EXPECT_EQ(CountOf(out, "Error loading shaders"), 0u) << out;
  EXPECT_EQ(CountOf(out, "Loading shader shadersOGL/vcolor.ps (0x2)\n"), 1u) << out;

  // The waiting variants built together: one closing line for the program.
  testing::internal::CaptureStdout();
  CShaderProgram waiting;
  waiting.SetSources("shadersOGL/vcolor.vs", "shadersOGL/no_such_shader.ps");
  EXPECT_FALSE(waiting.BuildWaiting(SHADER_FLAG_ALPHA_TEST));
  EXPECT_TRUE(waiting.BuildWaiting(SHADER_FLAG_ALPHA_TEST)) << "nothing built now";
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(CountOf(out, "Error loading shader shadersOGL/no_such_shader.ps"), 2u) << out;
  EXPECT_EQ(CountOf(out, "Error creating shader program.\n"), 1u) << out;

  // A new start reports again.
  GL_UnbindShaderProgram();
  ASSERT_TRUE(InitLayer(false));
  CShaderProgram again;
  again.SetSources("shadersOGL/vcolor.vs", "shadersOGL/no_such_shader.ps");
  testing::internal::CaptureStdout();
  GL_BindShaderProgram(&again);
  GL_UnbindShaderProgram();
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(CountOf(out, "Error loading shaders\n"), 1u) << out;
}

TEST_F(GLLayerTest, BindingAProgramResendsTheCachedConstants) {
  ASSERT_TRUE(InitLayer(false));
  GL_UnbindShaderProgram();
  GL_SetProjectionMatrix(MATRIX_IDENTITY);
  GL_LoadIdentity();
  const GL_Color colour(0.25f, 0.5f, 0.75f, 1.0f);
  GL_SetShaderConst(SHADER_CONST_MATERIAL_COLOR, colour);  // no program bound: cached only

  GL_BindShaderProgram(SHADER_TEXTURE);
  auto got = UniformOf(CurrentProgram(), "materialColor");
  EXPECT_EQ(got[0], 0.25f);
  EXPECT_EQ(got[2], 0.75f);

  // Changing the variant under a bound program re-sends to the new variant.
  GL_SetShaderFlags(SHADER_FLAG_ALPHA_TEST);
  EXPECT_EQ(UniformOf(CurrentProgram(), "materialColor")[1], 0.5f);
  GL_SetShaderFlags(0);

  // Binding the current program again sends nothing; binding another and back re-sends.
  GL_BindShaderProgram(SHADER_VCOLOR);
  const GLuint vcolor = CurrentProgram();
  const GLint loc = glGetUniformLocation(vcolor, "viewProjMatrix");
  ASSERT_GE(loc, 0);
  const float zero[16] = {};
  glUniformMatrix4fv(loc, 1, GL_FALSE, zero);
  GL_BindShaderProgram(SHADER_VCOLOR);
  EXPECT_EQ(UniformOf(vcolor, "viewProjMatrix")[0], 0.0f);
  GL_BindShaderProgram(SHADER_TEXTURE);
  GL_BindShaderProgram(SHADER_VCOLOR);
  EXPECT_EQ(UniformOf(vcolor, "viewProjMatrix")[0], 1.0f);  // the cached identity

  // A uniform the bound program lacks is skipped without a GL error.
  GL_SetShaderConst(SHADER_CONST_MATERIAL_COLOR, colour);
  GL_SetShaderConst(SHADER_CONST_PALETTE_R_PARAMS, Vector4{1, 2, 3, 4});
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  GL_UnbindShaderProgram();
}

TEST_F(GLLayerTest, TheModelViewReachesTheShadersAsProjectionTimesModelView) {
  ASSERT_TRUE(InitLayer(false));
  BeginFrame(kLayerW, kLayerH);
  GL_BindShaderProgram(SHADER_VCOLOR);
  GL_Translate(8.0f, 4.0f, 0.0f);
  GL_Scale(2.0f);
  auto m = UniformOf(CurrentProgram(), "viewProjMatrix");
  const Matrix4 expected = GL_GetMatrixStack().ViewProjection();
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[static_cast<size_t>(i)], expected[i]) << i;
  EXPECT_FLOAT_EQ(m[12], 2.0f * 8.0f / kLayerW - 1.0f);
  GL_LoadIdentity();
  GL_UnbindShaderProgram();
}

TEST_F(GLLayerTest, AFrameClearsAndDrawsAColouredQuadOnBothPaths) {
  for (bool fixed : {false, true}) {
    ASSERT_TRUE(InitLayer(fixed));
    BeginFrame(kLayerW, kLayerH);
    GL_DrawRect(false, 8, 8, 16, 16, COLOR_RED, COLOR_NONE);
    // Transforms apply: the same rectangle moved right by 32.
    GL_PushMatrix();
    GL_Translate(32.0f, 0.0f, 0.0f);
    GL_DrawRect(false, 8, 8, 16, 16, COLOR_GREEN, COLOR_NONE);
    GL_PopMatrix();
    GL_DrawRect(false, 8, 40, 16, 16, COLOR_BLUE, COLOR_NONE);
    GL_UnbindShaderProgram();
    EXPECT_EQ(PixelAt(15, 15), (RGB{255, 50, 50})) << fixed;
    EXPECT_EQ(PixelAt(47, 15), (RGB{50, 255, 50})) << fixed;
    EXPECT_EQ(PixelAt(15, 47), (RGB{50, 50, 255})) << fixed;  // y points down
    EXPECT_EQ(PixelAt(4, 4), (RGB{0, 0, 0})) << fixed;
    EXPECT_EQ(PixelAt(24, 15), (RGB{0, 0, 0})) << fixed;  // the right edge is exclusive
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << fixed;
    GL_DeleteShaderPrograms();
  }
}

// Linked programs kept on the disk: a later start loads them instead of compiling, they draw
// the same and log the same, and a damaged or missing file is compiled and written again.
TEST_F(GLLayerTest, ProgramsLoadFromTheirCacheFilesAndDamagedOnesAreRebuilt) {
  const std::string folder = MakeTempDir("programs") + "/programs/";
  SetProgramCacheFolder(folder);
  SetSetting("force_opengl_1", 0);
  const auto start = [] {
    testing::internal::CaptureStdout();
    const bool ok = GL_Init(ShaderStart::TitleFirst);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ok) << out;
    return out;
  };
  const auto files = [&folder] {
    std::vector<std::filesystem::path> found;
    if (std::filesystem::exists(folder))
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
  };
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Shaders attached: compiled here; none: loaded whole from a file.
  const auto drawsAQuad = [this] {
    BeginFrame(kLayerW, kLayerH);
    GL_DrawRect(false, 8, 8, 16, 16, COLOR_RED, COLOR_NONE);
    GL_UnbindShaderProgram();
    return PixelAt(15, 15) == RGB{255, 50, 50} && PixelAt(4, 4) == RGB{0, 0, 0};
  };

  const std::string compiled = start();
  EXPECT_EQ(CompiledTitlePrograms(), 3);
  EXPECT_TRUE(drawsAQuad());
  const std::vector<std::filesystem::path> written = files();
  ASSERT_EQ(written.size(), 3u) << "one file for each of the title's programs";
  std::vector<std::string> contents;
  for (const auto& path : written) contents.push_back(read(path));

  // Nothing is compiled, and the log says so: one line for each program loaded.
  const std::string loaded = start();
  EXPECT_EQ(CountOf(loaded, "Loading shader"), 0u) << loaded;
  for (const char* line :
       {"Program cache: loaded shadersOGL/vcolor.vs with shadersOGL/vcolor.ps\n",
        "Program cache: loaded shadersOGL/texture.vs with shadersOGL/texture.ps\n",
        "Program cache: loaded shadersOGL/vcolor_texture.vs with "
        "shadersOGL/vcolor_texture.ps\n"})
    EXPECT_EQ(CountOf(loaded, line), 1u) << loaded;
  EXPECT_EQ(CountOf(loaded, "Shader program created.\n"), 3u) << loaded;
  EXPECT_EQ(CompiledTitlePrograms(), 0);
  EXPECT_TRUE(drawsAQuad());

  // One file cut short, one with a byte of its binary changed, one gone.
  std::filesystem::resize_file(written[0], 20);
  std::string changed = contents[1];
  changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x5A);
  std::ofstream(written[1], std::ios::binary) << changed;
  std::filesystem::remove(written[2]);
  EXPECT_EQ(start(), compiled);
  EXPECT_EQ(CompiledTitlePrograms(), 3);
  EXPECT_TRUE(drawsAQuad());
  ASSERT_EQ(files(), written);
  for (size_t i = 0; i < written.size(); ++i)
    EXPECT_EQ(read(written[i]).size(), contents[i].size()) << written[i];
  EXPECT_EQ(start(), loaded);
  EXPECT_EQ(CompiledTitlePrograms(), 0) << "the rewritten files load";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  SetProgramCacheFolder("");
}

// A start that loaded programs from their files and died before it showed a frame (a driver
// that crashes on a bad binary) leaves its mark: the next start compiles every program and
// writes the files again; a start that shows a frame removes the mark, and the one after it
// loads the files again.
TEST_F(GLLayerTest, AStartThatDiedOnCachedProgramsMakesTheNextOneCompile) {
  const std::string parent = MakeTempDir("guard");
  const std::string folder = parent + "/programs/";
  const std::string mark = parent + "/programs.unproven";
  SetSetting("force_opengl_1", 0);
  const auto start = [&folder](std::string* out = nullptr) {
    testing::internal::CaptureStdout();
    SetProgramCacheFolder(folder);
    const bool ok = GL_Init(ShaderStart::TitleFirst);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ok) << printed;
    if (out) *out = printed;
  };
  const auto frame = [this] {
    BeginFrame(kLayerW, kLayerH);
    GL_DrawRect(false, 8, 8, 16, 16, COLOR_RED, COLOR_NONE);
    GL_UnbindShaderProgram();
    EXPECT_EQ(PixelAt(15, 15), (RGB{255, 50, 50}));
    ProgramCacheFrameShown();
  };

  start();
  EXPECT_EQ(CompiledTitlePrograms(), 3);
  EXPECT_FALSE(std::filesystem::exists(mark)) << "a compile needs no mark";
  frame();

  // Loaded from the files; the start dies before its first frame.
  start();
  EXPECT_EQ(CompiledTitlePrograms(), 0);
  EXPECT_TRUE(std::filesystem::exists(mark));
  const auto written = std::filesystem::last_write_time(folder);

  std::string printed;
  start(&printed);
  EXPECT_NE(printed.find("showed no frame; compiling them again"), std::string::npos) << printed;
  EXPECT_EQ(CompiledTitlePrograms(), 3) << "no program comes from the files";
  EXPECT_GE(std::filesystem::last_write_time(folder), written);
  EXPECT_TRUE(std::filesystem::exists(mark)) << "until this start shows a frame";
  frame();
  EXPECT_FALSE(std::filesystem::exists(mark));

  start();
  EXPECT_EQ(CompiledTitlePrograms(), 0) << "the rewritten files load again";
  frame();
  EXPECT_FALSE(std::filesystem::exists(mark));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  SetProgramCacheFolder("");
}

TEST_F(GLLayerTest, TheColourStackDrivesTheMaterialColour) {
  ASSERT_TRUE(InitLayer(false));
  GL_BindShaderProgram(SHADER_TEXTURE);
  const GLuint program = CurrentProgram();
  GL_PushColor(GL_Color(0.5f, 0.0f, 0.0f, 1.0f));
  GL_PushColor(GL_Color(0.0f, 0.25f, 0.0f, 1.0f));
  EXPECT_EQ(UniformOf(program, "materialColor")[1], 0.25f);
  GL_PopColor();
  EXPECT_EQ(UniformOf(program, "materialColor")[0], 0.5f);  // the lower one again
  EXPECT_EQ(GL_GetColor().r, 0.5f);
  GL_PopColor();
  EXPECT_EQ(UniformOf(program, "materialColor")[1], 1.0f);  // empty: white
  GL_PopColor();
  EXPECT_EQ(GL_GetColor().g, 1.0f);

  // Clearing empties the stack without applying anything.
  GL_PushColor(GL_Color(0.1f, 0.1f, 0.1f, 1.0f));
  GL_ClearColor();
  EXPECT_EQ(GL_GetColor().r, 1.0f);
  GL_UnbindShaderProgram();
}

TEST_F(GLLayerTest, ScissorAndStencilLimitWhatIsDrawn) {
  for (bool fixed : {false, true}) {
    ASSERT_TRUE(InitLayer(fixed));
    BeginFrame(kLayerW, kLayerH);

    // Scissor: only the left half (window pixels, bottom-up) of a full-screen rectangle.
    GL_PushClipRect(0, 0, kLayerW / 2, kLayerH, false);
    GL_DrawRect(false, 0, 0, kLayerW, kLayerH, COLOR_WHITE, COLOR_NONE);
    GL_PopClipRect();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(PixelAt(10, 10), (RGB{255, 255, 255})) << fixed;
    EXPECT_EQ(PixelAt(50, 10), (RGB{0, 0, 0})) << fixed;

    // Stencil: write a 16 x 16 mask without colour, then test a full-screen rectangle.
    GL_ClearColorAndStencil();
    GL_SetStencilMode(STENCIL_WRITE, 1, 0xFF, GL_ALWAYS);
    GL_DrawRect(false, 16, 16, 16, 16, COLOR_WHITE, COLOR_NONE);
    GL_DrawRect(false, 40, 40, 8, 8, COLOR_WHITE.WithAlpha(0.0f), COLOR_NONE);  // alpha 0: no mask
    GL_SetStencilMode(STENCIL_TEST, 1, 0xFF, GL_EQUAL);
    GL_DrawRect(false, 0, 0, kLayerW, kLayerH, COLOR_GREEN, COLOR_NONE);
    GL_PushStencilMode();
    GL_SetStencilMode(STENCIL_OFF, 0, 0, 0);
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    GL_PopStencilMode();
    EXPECT_TRUE(glIsEnabled(GL_STENCIL_TEST));
    GL_SetStencilMode(STENCIL_OFF, 0, 0, 0);
    GL_UnbindShaderProgram();
    EXPECT_EQ(PixelAt(20, 20), (RGB{50, 255, 50})) << fixed;
    EXPECT_EQ(PixelAt(5, 5), (RGB{0, 0, 0})) << fixed;
    EXPECT_EQ(PixelAt(44, 44), (RGB{0, 0, 0})) << fixed;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << fixed;
    GL_DeleteShaderPrograms();
  }
}

TEST_F(GLLayerTest, BlitsShowTheTextureFlippedOrNot) {
  for (bool fixed : {false, true}) {
    ASSERT_TRUE(InitLayer(fixed));
    BeginFrame(kLayerW, kLayerH);
    const uint32_t pixels[2] = {PackColor(255, 0, 0, 255), PackColor(0, 0, 255, 255)};
    Texture tex;
    tex.id = GL_CreateTexture(PixelMap(pixels, 2, 1));
    tex.width = 2;
    tex.height = 1;
    GL_BlitImageCommon(&tex, false, false, 0, 0, 32, 16, 0, 255, 255, 255, 1);
    GL_BlitImageCommon(&tex, false, true, 0, 32, 32, 16, 0, 1, 1, 1, 1);
    // Turned 180 degrees about its centre: the same as flipped in x (the texture has one row).
    GL_BlitImageCommon(&tex, false, false, 32, 0, 32, 16, 180, 1, 1, 1, 1);
    GL_UnbindShaderProgram();
    EXPECT_EQ(PixelAt(4, 8), (RGB{255, 0, 0})) << fixed;
    EXPECT_EQ(PixelAt(28, 8), (RGB{0, 0, 255})) << fixed;
    EXPECT_EQ(PixelAt(4, 40), (RGB{0, 0, 255})) << fixed;
    EXPECT_EQ(PixelAt(28, 40), (RGB{255, 0, 0})) << fixed;
    EXPECT_EQ(PixelAt(36, 8), (RGB{0, 0, 255})) << fixed;
    EXPECT_EQ(PixelAt(60, 8), (RGB{255, 0, 0})) << fixed;
    glDeleteTextures(1, &tex.id);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << fixed;
    GL_DeleteShaderPrograms();
  }
}

TEST_F(GLLayerTest, AnArrowPointsWhereItIsTold) {
  ASSERT_TRUE(InitLayer(false));
  // In a 60 x 60 box the head's base crosses the middle; the head lies beyond it.
  struct Case {
    int direction;
    RGB justBelowMiddle, justAboveMiddle;
  };
  const Case cases[] = {{2, {255, 255, 255}, {0, 0, 0}}, {0, {0, 0, 0}, {255, 255, 255}}};
  for (const Case& c : cases) {
    BeginFrame(kLayerW, kLayerH);
    EXPECT_TRUE(DrawArrow(0, 0, 60, 60, c.direction, COLOR_WHITE));
    EXPECT_EQ(PixelAt(5, 33), c.justBelowMiddle) << c.direction;
    EXPECT_EQ(PixelAt(5, 27), c.justAboveMiddle) << c.direction;
    EXPECT_EQ(PixelAt(30, 3), (RGB{255, 255, 255})) << c.direction;  // tip or shaft
    EXPECT_EQ(GL_GetMatrixStack().Count(), 0);
  }
  GL_UnbindShaderProgram();
}

// Overlapping see-through shapes, whose picture depends on their order: drawn one by one or
// gathered in one batch, the frame is the same to the last pixel on both paths.
TEST_F(GLLayerTest, AShapeBatchDrawsWhatItsShapesDrawOneByOne) {
  const auto frame = [] {
    std::vector<unsigned char> p(static_cast<size_t>(kLayerW) * kLayerH * 4);
    glReadPixels(0, 0, kLayerW, kLayerH, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
  };
  const GL_Color red = COLOR_RED.WithAlpha(0.5f);
  const GL_Color green = COLOR_GREEN.WithAlpha(0.6f);
  const GL_Color blue = COLOR_BLUE.WithAlpha(0.7f);
  for (bool fixed : {false, true}) {
    ASSERT_TRUE(InitLayer(fixed));
    BeginFrame(kLayerW, kLayerH);
    GL_Translate(3.0f, 2.0f, 0.0f);
    DrawRect(4, 4, 30, 20, red);
    GL_DrawLine(1, PointF(0, 10), PointF(50, 30), green, COLOR_NONE);
    GL_DrawLine(3, PointF(10, 0), PointF(20, 50), blue, COLOR_NONE);
    DrawRectOutline(8, 8, 40, 30, 2, green, blue);
    DrawRect(20, 20, 30, 30, blue);
    const std::vector<unsigned char> alone = frame();

    BeginFrame(kLayerW, kLayerH);
    GL_Translate(3.0f, 2.0f, 0.0f);
    {
      ShapeBatch batch;
      batch.AddRect(4, 4, 30, 20, red);
      batch.AddLine(1, PointF(0, 10), PointF(50, 30), green);
      batch.AddLine(3, PointF(10, 0), PointF(20, 50), blue);
      batch.AddRectOutline(8, 8, 40, 30, 2, green, blue);
      batch.AddRect(20, 20, 30, 30, blue);
    }
    const std::vector<unsigned char> batched = frame();
    GL_LoadIdentity();
    GL_UnbindShaderProgram();
    EXPECT_NE(PixelAt(10, 10), (RGB{0, 0, 0})) << fixed;  // something was drawn
    EXPECT_TRUE(alone == batched) << fixed;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << fixed;
    GL_DeleteShaderPrograms();
  }
}

TEST_F(GLLayerTest, NarrowLuminanceMapsUploadRowByRow) {
  ASSERT_TRUE(InitLayer(false));
  // 3 x 2 bytes: rows are not 4-byte aligned.
  const uint8_t lum[6] = {10, 20, 30, 40, 50, 60};
  GLuint tex = GL_CreateTexture(PixelMap8(lum, 3, 2));
  GLint filter = 0, wrap = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
  EXPECT_EQ(filter, GL_NEAREST);
  EXPECT_EQ(wrap, GL_MIRRORED_REPEAT);
  uint8_t back[6] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, back);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(back[i], lum[i]) << i;
  glDeleteTextures(1, &tex);

  // The outline of a single solid pixel: its eight neighbours, not itself.
  std::vector<uint32_t> picture(25, 0);
  picture[12] = PackColor(9, 9, 9, 255);
  GLuint outline = GL_CreateOutlineTexture(picture.data(), 5, 5);
  std::vector<uint32_t> texels(25, 0);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  GLfloat border[4] = {};
  glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  EXPECT_EQ(border[2], 0.0f);
  EXPECT_EQ(border[1], 1.0f);
  for (int i = 0; i < 25; ++i) {
    const int x = i % 5, y = i / 5;
    const bool ring = i != 12 && x >= 1 && x <= 3 && y >= 1 && y <= 3;
    EXPECT_EQ(texels[static_cast<size_t>(i)], ring ? 0xFFFFFFFFu : 0u) << i;
  }
  glDeleteTextures(1, &outline);
}

}  // namespace
