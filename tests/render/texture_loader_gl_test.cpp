// Textures stored on the loader thread, with its context shared with the window's: the same
// texels and parameters as when they are stored on the main thread, drawable by the main
// context once the thread is finished, and the main-thread path when no shared context is made.
#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gl_window.h"
#include "render/gl_blit.h"
#include "render/picture_decode.h"
#include "render/texture.h"
#include "render/texture_loader.h"

namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

constexpr int kLoaderW = 64;
constexpr int kLoaderH = 48;

// One texture's recipe and the bytes handed in.
struct Case {
  const char* name;
  TextureSpec spec;
  Bytes pixels;
};

TextureSpec Spec(unsigned internalFormat, unsigned format, int w, int h, int bytesPerPixel,
                 int alignment, int filter, int wrap, bool border) {
  TextureSpec spec;
  spec.target = GL_TEXTURE_2D;
  spec.internalFormat = static_cast<int>(internalFormat);
  spec.format = format;
  spec.width = w;
  spec.height = h;
  spec.bytesPerPixel = bytesPerPixel;
  spec.unpackAlignment = alignment;
  spec.filter = filter;
  spec.wrap = wrap;
  spec.markBorder = border;
  return spec;
}

Bytes EncodePng(const Bytes& rgba, int w, int h) {
  Bytes png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<Bytes*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
      },
      &png, w, h, 4, rgba.data(), w * 4);
  return png;
}

// Bytes that differ from texel to texel, `count` of them.
Bytes Pattern(size_t count, int seed) {
  Bytes bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed * 31);
  return bytes;
}

std::vector<Case> Cases() {
  return {
      {"rgba", Spec(GL_RGBA, GL_RGBA, 5, 3, 4, 4, GL_NEAREST, 0, false), Pattern(5 * 3 * 4, 1)},
      // Odd widths with tight rows, as the 8- and 16-bit maps and bitmap font pages have.
      {"luminance alpha",
       Spec(GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, 7, 5, 2, 1, GL_LINEAR, GL_CLAMP_TO_EDGE, false),
       Pattern(7 * 5 * 2, 2)},
      {"luminance",
       Spec(GL_LUMINANCE, GL_LUMINANCE, 9, 3, 1, 1, GL_NEAREST, GL_MIRRORED_REPEAT, false),
       Pattern(9 * 3, 3)},
      // A glyph page: RGBA storage of luminance-alpha rows padded to 4 bytes (the last one not).
      {"rgba from padded rows",
       Spec(GL_RGBA, GL_LUMINANCE_ALPHA, 3, 4, 2, 4, GL_LINEAR, GL_CLAMP_TO_EDGE, false),
       Pattern(8 * 3 + 6, 4)},
      {"marked border", Spec(GL_RGBA, GL_RGBA, 2, 2, 4, 1, GL_NEAREST, GL_MIRRORED_REPEAT, true),
       Pattern(16, 5)},
  };
}

// What the main context sees of a texture: its RGBA texels and its parameters.
struct Seen {
  std::vector<std::uint8_t> texels;
  GLint width = 0, minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0, internalFormat = 0;
  GLfloat border[4] = {};

  bool operator==(const Seen& o) const {
    return texels == o.texels && width == o.width && minFilter == o.minFilter &&
           magFilter == o.magFilter && wrapS == o.wrapS && wrapT == o.wrapT &&
           internalFormat == o.internalFormat && border[0] == o.border[0] &&
           border[1] == o.border[1] && border[2] == o.border[2] && border[3] == o.border[3];
  }
};

Seen Look(unsigned name, const TextureSpec& spec) {
  Seen seen;
  glBindTexture(GL_TEXTURE_2D, name);
  seen.texels.resize(static_cast<size_t>(spec.width * spec.height * 4));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, seen.texels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &seen.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &seen.internalFormat);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &seen.minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &seen.magFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &seen.wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &seen.wrapT);
  glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, seen.border);
  return seen;
}

class TextureLoaderTest : public GLWindowTest {
 protected:
  void SetUp() override { OpenWindow(kLoaderW, kLoaderH); }

  // Starts the thread. On X the window's context is shared; SDL's offscreen driver, which a
  // test may get when the display turns it away, makes contexts that share nothing: there the
  // thread must not start, must say why, and the textures are made here.
  void StartThread(TextureLoaderThread& thread) {
    testing::internal::CaptureStdout();
    const bool started = thread.Start(window_);
    const std::string out = testing::internal::GetCapturedStdout();
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
      EXPECT_TRUE(started) << out;
      EXPECT_EQ(out, "");
    } else {
      EXPECT_FALSE(started);
      EXPECT_THAT(out, HasSubstr("Textures are made on the main thread: "));
    }
    EXPECT_EQ(thread.Running(), started);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), context_) << "the window's context stays current here";
  }

  // Draws a red texture that is still waiting: it must be stored at once, never drawn empty.
  void ExpectDrawnRedBeforeStored(unsigned id, int side) {
    Texture texture{id, side, side, false, 0.0f, 0.0f, 1.0f, 1.0f};
    BeginFrame(kLoaderW, kLoaderH);
    GL_BlitPixelImage(&texture, false, 10.0f, 10.0f, 20.0f, 20.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(PixelAt(20, 20), (RGB{255, 0, 0}));
  }

  // Stores the rest: by the thread on X, and here what it has not reached.
  void StoreTheRest(std::size_t before) {
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
      EXPECT_TRUE(GL_StoreWaitingTextures(window_));
    }
    GL_StoreAllWaitingTextures();
    GL_StopStoringThread();
    EXPECT_EQ(GL_WaitingTextureCount(), before);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), context_);
  }
};

TEST_F(TextureLoaderTest, TexturesStoredOnTheThreadEqualThoseStoredHere) {
  std::vector<unsigned> here;
  for (const Case& c : Cases()) here.push_back(GL_MakeTexture(c.spec, c.pixels.data()));

  TextureLoaderThread thread;
  StartThread(thread);
  std::vector<unsigned> there;
  for (const Case& c : Cases()) there.push_back(GL_MakeTexture(c.spec, c.pixels.data()));
  thread.Finish();
  EXPECT_FALSE(thread.Running());

  const std::vector<Case> cases = Cases();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_NE(here[i], there[i]);
    const Seen mine = Look(here[i], cases[i].spec);
    EXPECT_EQ(mine.width, cases[i].spec.width);
    EXPECT_TRUE(Look(there[i], cases[i].spec) == mine);
  }
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 4) << "the unpack alignment comes back";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureLoaderTest, ATextureStoredOnTheThreadDraws) {
  ASSERT_TRUE(InitLayer(false)) << initOutput_;
  TextureLoaderThread thread;
  StartThread(thread);
  Bytes red;
  for (int i = 0; i < 8 * 8; ++i) red.insert(red.end(), {255, 0, 0, 255});
  const unsigned name =
      GL_MakeTexture(Spec(GL_RGBA, GL_RGBA, 8, 8, 4, 4, GL_NEAREST, 0, false), red.data());
  thread.Finish();

  Texture texture{name, 8, 8, false, 0.0f, 0.0f, 1.0f, 1.0f};
  BeginFrame(kLoaderW, kLoaderH);
  GL_BlitPixelImage(&texture, false, 10.0f, 10.0f, 20.0f, 20.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(PixelAt(20, 20), (RGB{255, 0, 0}));
  EXPECT_EQ(PixelAt(40, 40), (RGB{0, 0, 0}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Textures left for later: named at once, stored at their first drawing or by the storing
// thread, with the same texels and parameters as those stored at once.
TEST_F(TextureLoaderTest, TexturesLeftForLaterAreStoredAtFirstDrawingOrByTheThread) {
  ASSERT_TRUE(InitLayer(false)) << initOutput_;
  Bytes red;
  for (int i = 0; i < 8 * 8; ++i) red.insert(red.end(), {255, 0, 0, 255});
  const std::vector<Case> cases = Cases();
  std::vector<unsigned> here;
  for (const Case& c : cases) here.push_back(GL_MakeTexture(c.spec, c.pixels.data()));

  const std::size_t before = GL_WaitingTextureCount();
  GL_SetDeferTextures(true);
  const unsigned drawn =
      GL_MakeTexture(Spec(GL_RGBA, GL_RGBA, 8, 8, 4, 4, GL_NEAREST, 0, false), red.data());
  std::vector<unsigned> later;
  for (const Case& c : cases) later.push_back(GL_MakeTexture(c.spec, c.pixels.data()));
  GL_SetDeferTextures(false);
  EXPECT_EQ(GL_WaitingTextureCount(), before + cases.size() + 1);

  ExpectDrawnRedBeforeStored(drawn, 8);
  EXPECT_EQ(GL_WaitingTextureCount(), before + cases.size());
  StoreTheRest(before);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_TRUE(Look(later[i], cases[i].spec) == Look(here[i], cases[i].spec));
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A texture of an encoded picture: decoded at once when nothing is deferred; while deferring,
// only when stored, at its first drawing or by the thread. Bytes that do not decode to the
// size asked for leave the texture empty.
TEST_F(TextureLoaderTest, TexturesOfPicturesDecodeWhenStored) {
  ASSERT_TRUE(InitLayer(false)) << initOutput_;
  std::vector<Bytes> expected;
  std::vector<std::shared_ptr<Bytes>> encoded;
  for (int i = 0; i < 4; ++i) {
    const int side = 8 + 4 * i;
    Bytes rgba(static_cast<size_t>(side * side * 4));
    for (size_t p = 0; p < rgba.size(); ++p)
      rgba[p] = static_cast<std::uint8_t>(p % 4 == 3 ? 255 : p * 3 + 50 * i);
    if (i == 1)
      for (size_t p = 0; p < rgba.size(); p += 4) rgba[p] = 255, rgba[p + 1] = rgba[p + 2] = 0;
    expected.push_back(rgba);
    encoded.push_back(std::make_shared<Bytes>(EncodePng(rgba, side, side)));
  }
  const auto spec = [&](size_t i) {
    const int side = 8 + 4 * static_cast<int>(i);
    return Spec(GL_RGBA, GL_RGBA, side, side, 4, 4, GL_NEAREST, 0, false);
  };
  const auto picture = [&](size_t i) {
    return EncodedPicture{encoded[i]->data(), static_cast<int>(encoded[i]->size()), encoded[i]};
  };

  const unsigned atOnce = GL_MakeTextureOfPicture(spec(0), picture(0));
  EXPECT_EQ(Look(atOnce, spec(0)).texels, expected[0]);

  const std::size_t before = GL_WaitingTextureCount();
  GL_SetDeferTextures(true);
  std::vector<unsigned> later;
  for (size_t i = 1; i < encoded.size(); ++i)
    later.push_back(GL_MakeTextureOfPicture(spec(i), picture(i)));
  TextureSpec wrongSize = spec(3);
  wrongSize.width += 1;
  const unsigned mismatched = GL_MakeTextureOfPicture(wrongSize, picture(3));
  GL_SetDeferTextures(false);
  EXPECT_EQ(GL_WaitingTextureCount(), before + encoded.size());
  // The texture keeps the bytes alive: the caller may let go of its own.
  for (size_t i = 1; i < encoded.size(); ++i) EXPECT_GT(encoded[i].use_count(), 1);

  // Drawn before it is stored: decoded and stored now.
  ExpectDrawnRedBeforeStored(later[0], 12);
  StoreTheRest(before);
  for (size_t i = 1; i < encoded.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Look(later[i - 1], spec(i)).texels, expected[i]);
    EXPECT_EQ(encoded[i].use_count(), 1) << "the bytes are let go once stored";
  }
  GLint width = 0;
  glBindTexture(GL_TEXTURE_2D, mismatched);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  EXPECT_EQ(width, wrongSize.width) << "stored empty, at the size asked for";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureLoaderTest, MoreThanTheQueueHoldsAllArrive) {
  // 40 pictures of 2 MiB: more than the thread may have waiting, so the copies wait for it and
  // reuse its buffers.
  constexpr int kSide = 724;
  const TextureSpec spec = Spec(GL_RGBA, GL_RGBA, kSide, kSide, 4, 4, GL_NEAREST, 0, false);
  TextureLoaderThread thread;
  StartThread(thread);
  std::vector<unsigned> names;
  for (int i = 0; i < 40; ++i) {
    const Bytes fill(static_cast<size_t>(kSide * kSide * 4), static_cast<std::uint8_t>(i + 1));
    names.push_back(GL_MakeTexture(spec, fill.data()));
  }
  // A texture that may still be queued is deleted only after the wait.
  GL_WaitForTextures();
  glDeleteTextures(1, &names.back());
  names.pop_back();
  thread.Finish();
  for (size_t i = 0; i < names.size(); ++i) {
    const Seen seen = Look(names[i], spec);
    EXPECT_EQ(seen.texels.front(), i + 1) << i;
    EXPECT_EQ(seen.texels.back(), i + 1) << i;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureLoaderTest, PicturesDecodedAheadAreStoredUncopiedAfterTheirLoanEnds) {
  // Three encoded pictures of different sizes and colours, decoded ahead as the start-up does.
  std::vector<Bytes> encoded;
  std::vector<Bytes> expected;
  for (int i = 0; i < 3; ++i) {
    const int side = 16 + 8 * i;
    Bytes rgba(static_cast<size_t>(side * side * 4));
    for (size_t p = 0; p < rgba.size(); ++p)
      rgba[p] = static_cast<std::uint8_t>(p % 4 == 3 ? 255 : p * 5 + 40 * i);
    expected.push_back(rgba);
    encoded.push_back(EncodePng(rgba, side, side));
  }
  std::vector<std::pair<const std::uint8_t*, int>> bytes;
  for (const Bytes& png : encoded) bytes.emplace_back(png.data(), static_cast<int>(png.size()));

  TextureLoaderThread thread;
  StartThread(thread);
  std::vector<unsigned> names;
  std::vector<TextureSpec> specs;
  {
    PicturesAhead ahead(bytes);
    for (size_t i = 0; i < bytes.size(); ++i) {
      ahead.Lend(i);
      const DecodedPicture picture(bytes[i].first, bytes[i].second);
      ASSERT_TRUE(picture.Ok()) << picture.Failure();
      specs.push_back(
          Spec(GL_RGBA, GL_RGBA, picture.Width(), picture.Height(), 4, 4, GL_NEAREST, 0, false));
      names.push_back(GL_MakeTexture(specs.back(), picture.Pixels()));
      // The thread holds the decoded pixels themselves, not a copy; a pointer elsewhere in
      // them, or more bytes than they hold, is no loan.
      EXPECT_NE(LentPixelsAt(picture.Pixels(), expected[i].size()), nullptr);
      EXPECT_EQ(LentPixelsAt(picture.Pixels() + 4, 4), nullptr);
      EXPECT_EQ(LentPixelsAt(picture.Pixels(), expected[i].size() + 1), nullptr);
    }
    // Every loan ends here, with the decoded pictures, before the thread may have stored them.
  }
  EXPECT_EQ(LentPixelsAt(nullptr, 0), nullptr);
  thread.Finish();
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Look(names[i], specs[i]).texels, expected[i]);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The window's pixels, RGBA rows.
Bytes ReadFrame() {
  Bytes frame(static_cast<size_t>(kLoaderW * kLoaderH * 4));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kLoaderW, kLoaderH, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  return frame;
}

// Pictures placed in a shared texture draw as in textures of their own, at their size, enlarged,
// flipped and turned, and stretched with the linear filter (which reads beyond the picture's
// edges as its wrap mode has it); whether the page is stored when packing ends, by the loader
// thread, or at the first drawing of one of its pictures when they wait to be stored.
TEST_F(TextureLoaderTest, PicturesSharingATextureDrawAsOnTheirOwn) {
  ASSERT_TRUE(InitLayer(false)) << initOutput_;
  struct Picture {
    const char* name;
    int w, h, wrap;
  };
  const Picture pictures[] = {{"repeating", 5, 3, 0},
                              {"mirrored", 7, 6, GL_MIRRORED_REPEAT},
                              {"one texel", 1, 1, 0},
                              {"clamped", 12, 2, GL_CLAMP_TO_EDGE}};
  struct Draw {
    const char* name;
    bool linear, flip;
    float x, y, scaleX, scaleY, angle;
    int tolerance;  // levels a channel may differ by
  };
  // Exact at texel centres and whole enlargements with nearest filtering; elsewhere the linear
  // filter's weights may round to the next level in the larger texture, but its frame keeps the
  // edges as the picture's own wrap mode samples them.
  const Draw draws[] = {{"natural size", false, false, 3.0f, 4.0f, 1.0f, 1.0f, 0.0f, 0},
                        {"natural size, linear", true, false, 3.0f, 4.0f, 1.0f, 1.0f, 0.0f, 0},
                        {"doubled", false, false, 1.0f, 2.0f, 2.0f, 2.0f, 0.0f, 0},
                        {"flipped", false, true, 20.0f, 10.0f, 3.0f, 2.0f, 0.0f, 0},
                        {"upside down", false, false, 20.0f, 10.0f, 1.0f, 1.0f, 180.0f, 0},
                        {"doubled, linear", true, false, 1.0f, 2.0f, 2.0f, 2.0f, 0.0f, 2},
                        {"stretched, linear", true, true, 2.3f, 3.6f, 3.7f, 4.2f, 0.0f, 2}};
  enum class Stored { WhenPackingEnds, ByTheThread, AtFirstDrawing };
  for (const Stored stored :
       {Stored::WhenPackingEnds, Stored::ByTheThread, Stored::AtFirstDrawing}) {
    SCOPED_TRACE(static_cast<int>(stored));
    const std::size_t before = GL_WaitingTextureCount();
    std::vector<Bytes> pixels;
    std::vector<TextureSpec> specs;
    std::vector<Texture> own, shared;
    for (const Picture& p : pictures) {
      specs.push_back(Spec(GL_RGBA, GL_RGBA, p.w, p.h, 4, 4, GL_NEAREST, p.wrap, false));
      pixels.push_back(Pattern(static_cast<size_t>(p.w * p.h * 4), p.w + p.h));
      own.push_back(GL_MakeTextureRecord(specs.back(), pixels.back().data(), true));
      EXPECT_FALSE(own.back().subRect) << "not packing";
    }
    TextureLoaderThread thread;
    if (stored == Stored::ByTheThread) StartThread(thread);
    GL_BeginTexturePacking();
    GL_SetDeferTextures(stored == Stored::AtFirstDrawing);
    for (size_t i = 0; i < specs.size(); ++i) {
      shared.push_back(GL_MakeTextureRecord(specs[i], pixels[i].data(), true));
      EXPECT_TRUE(shared.back().subRect) << pictures[i].name;
      EXPECT_EQ(shared.back().id, shared.front().id) << pictures[i].name;
    }
    const Texture alone = GL_MakeTextureRecord(specs[0], pixels[0].data(), false);
    EXPECT_FALSE(alone.subRect) << "not to be packed";
    GL_SetDeferTextures(false);
    GL_EndTexturePacking();
    thread.Finish();
    EXPECT_EQ(GL_WaitingTextureCount(),
              before + (stored == Stored::AtFirstDrawing ? 2u : 0u));  // the page, and alone

    const auto drawn = [&](const Texture& texture, const Draw& d) {
      BeginFrame(kLoaderW, kLoaderH);
      GL_BlitImageCommon(
          &texture, d.linear, d.flip, d.x, d.y, static_cast<float>(texture.width) * d.scaleX,
          static_cast<float>(texture.height) * d.scaleY, d.angle, 1.0f, 1.0f, 1.0f, 1.0f);
      return ReadFrame();
    };
    for (size_t i = 0; i < specs.size(); ++i) {
      for (const Draw& d : draws) {
        SCOPED_TRACE(std::string(pictures[i].name) + ", " + d.name);
        const Bytes expected = drawn(own[i], d);
        const Bytes got = drawn(shared[i], d);
        int worst = 0;
        for (size_t k = 0; k < got.size(); ++k)
          worst = std::max(worst, std::abs(static_cast<int>(got[k]) - expected[k]));
        EXPECT_LE(worst, d.tolerance);
      }
    }
    GL_StoreAllWaitingTextures();
    EXPECT_EQ(GL_WaitingTextureCount(), before);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureLoaderTest, WithoutAWindowTexturesAreMadeHere) {
  TextureLoaderThread thread;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(thread.Start(nullptr));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Textures are made on the main thread: no window context to share\n");
  EXPECT_FALSE(thread.Running());
  const Case c = Cases()[0];
  const unsigned name = GL_MakeTexture(c.spec, c.pixels.data());
  EXPECT_EQ(Look(name, c.spec).texels, c.pixels) << "complete at once";
  GL_WaitForTextures();
  thread.Finish();
}

}  // namespace
