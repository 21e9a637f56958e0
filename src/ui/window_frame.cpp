/*
 * Builds the quads of a framed window in the constructor and replays them on each draw. The
 * outline and the mask share the slice quads, so the stencil covers the same area as the frame,
 * while the base picture uses the tile quads. The destructor frees the three multi-images made
 * from them; the textures come from the resource control and are not freed here.
 */
#include "ui/window_frame.h"

#include <GL/glew.h>

#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"

namespace {

constexpr const char* kOutline = "window_outline.png";
constexpr const char* kMask = "window_mask.png";
constexpr const char* kBase = "window_base.png";

// The background patch of the base picture, in its pixels, and the tile it fills.
constexpr float kPatchS0 = 27, kPatchS1 = 37, kPatchT0 = 28, kPatchT1 = 45;
constexpr int kTileW = 10, kTileH = 17;

}  // namespace

WindowFrame::WindowFrame(int x, int y, int w, int h) : x_(x), y_(y), w_(w), h_(h) {
  Texture* outline = gResourceControl.GetTexture(kOutline);
  Texture* mask = gResourceControl.GetTexture(kMask);
  Texture* base = gResourceControl.GetTexture(kBase);
  const int mw = mask->width, mh = mask->height;
  // The cuts leave a strip 2 pixels wide in the middle of the picture, which alone is stretched;
  // the corners keep their size. For a mask 40 wide and a window at x 0 with w 100, the columns
  // run from -7 to 12, 88 and 107, so the 2 pixels cover 76.
  const int cx0 = mw / 2 - 1, cx1 = mw / 2 + 1, cy0 = mh / 2 - 1, cy1 = mh / 2 + 1;
  // 2D textures are addressed 0 to 1 (by the mask's size), rectangle textures in pixels.
  const bool normalised = GL_GetTextureTarget() == GL_TEXTURE_2D;
  const float su = normalised && mw > 0 ? 1.0f / static_cast<float>(mw) : 1.0f;
  const float sv = normalised && mh > 0 ? 1.0f / static_cast<float>(mh) : 1.0f;

  const int X = x - 7, Y = y - 7, W = w + 14, H = h + 14;
  const int colX[4] = {X, X + cx0, X + W - (mw - cx1), X + W};
  const int colS[4] = {0, cx0, cx1, mw};
  const int rowY[4] = {Y, Y + cy0, Y + H - (mh - cy1), Y + H};
  const int rowT[4] = {0, cy0, cy1, mh};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      GL_AddQuad(slices_, static_cast<float>(colX[c]), static_cast<float>(rowY[r]),
                 static_cast<float>(colX[c + 1] - colX[c]),
                 static_cast<float>(rowY[r + 1] - rowY[r]), static_cast<float>(colS[c]) * su,
                 static_cast<float>(colS[c + 1]) * su, static_cast<float>(rowT[r]) * sv,
                 static_cast<float>(rowT[r + 1]) * sv);

  // Rows start 4 pixels below the top and 17 apart, as long as they begin more than 4 above the
  // bottom: h 40 gives two, at 4 and 21. Tiles may overhang the right and bottom edges, since the
  // stencil test cuts them off.
  for (int k = 0; 11 + kTileH * k - 3 < h; ++k) {
    if (w <= 4) break;
    for (int j = 0; kTileW * j + 4 < w; ++j)
      GL_AddQuad(tiles_, static_cast<float>(x + kTileW * j),
                 static_cast<float>(Y + 11 + kTileH * k), kTileW, kTileH, kPatchS0 * su,
                 kPatchS1 * su, kPatchT0 * sv, kPatchT1 * sv);
  }

  outline_ = GL_CreateMultiImage(outline, slices_, 1, 1, 1, 1);
  mask_ = GL_CreateMultiImage(mask, slices_, 1, 1, 1, 1);
  background_ = GL_CreateMultiImage(base, tiles_, 1, 1, 1, 1);
}

WindowFrame::~WindowFrame() {
  GL_FreeMultiImage(outline_);
  GL_FreeMultiImage(mask_);
  GL_FreeMultiImage(background_);
}

void WindowFrame::Draw(int stencil) {
  const unsigned s = static_cast<unsigned>(stencil);
  // The mask must come first: the background passes only where the stencil already holds this
  // value.
  GL_SetStencilMode(STENCIL_WRITE, stencil, s, GL_ALWAYS);
  GL_DrawMultiImage(mask_);
  GL_SetStencilMode(STENCIL_OFF, 0, 0, GL_ALWAYS);
  GL_SetStencilMode(STENCIL_TEST, stencil, s, GL_EQUAL);
  GL_DrawMultiImage(background_);
  GL_SetStencilMode(STENCIL_OFF, 0, 0, GL_ALWAYS);
  GL_DrawMultiImage(outline_);  // in white
}

void WindowFrame::DrawAt(int x, int y) {
  GL_PushMatrix();
  // The offset adds to the rectangle given at construction, so a frame built at (0, 0) lands
  // exactly at (x, y).
  GL_Translate(static_cast<float>(x), static_cast<float>(y), 0.0f);
  Draw(128);
  GL_PopMatrix();
}

void DrawWindowFrame(int x, int y, int w, int h, int stencil) {
  WindowFrame frame(x, y, w, h);
  frame.Draw(stencil);
}
