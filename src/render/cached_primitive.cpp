/*
 * Draws rectangles, outlines and textured quads from a batch that is kept between frames. Draw
 * calls the virtual Build when there is no batch or a reload was reported, and Build hands its
 * result to SetBatch, the one place that stores a batch. The setters compare first, then drop the
 * batch and store the new geometry, so the cost of building falls on the next Draw.
 */
#include "render/cached_primitive.h"

#include <GL/glew.h>

#include <cmath>

#include "app/game_event_log.h"
#include "render/gl_layer.h"
#include "render/multi_image.h"
#include "render/resource_control.h"
#include "render/texture.h"

namespace {

// Scripts reloaded (0) or the layout script run again (10) during the previous frame.
bool LayoutReloaded() {
  return GameEventLog::IsEvent(GameEvent::ScriptsReloaded) ||
         GameEventLog::IsEvent(GameEvent::LayoutReloaded);
}

}  // namespace

// The defaulted assignments of the rectangles run this first and then copy the geometry, so the
// target builds its own batch at the next Draw. Self-assignment keeps the batch, since the
// geometry stays the same.
CachedPrimitive& CachedPrimitive::operator=(const CachedPrimitive& other) {
  if (this != &other) Invalidate();
  return *this;
}

CachedPrimitive::~CachedPrimitive() { GL_FreeMultiImage(batch); }

// Where Build yields no batch, as for a rectangle of width 0, batch stays null: Build runs again
// at the next Draw and GL_DrawMultiImage receives null.
void CachedPrimitive::Draw(GL_Color colour) {
  if (!batch || LayoutReloaded()) Build();
  GL_DrawMultiImage(batch, colour);
}

void CachedPrimitive::Invalidate() { SetBatch(nullptr); }

// Takes ownership of newBatch and frees the old one first, so the batch already held must not be
// passed in.
void CachedPrimitive::SetBatch(MultiImage* newBatch) {
  GL_FreeMultiImage(batch);
  batch = newBatch;
}

void CachedRect::SetPos(int px, int py) {
  if (px == x && py == y) return;
  Invalidate();
  x = px;
  y = py;
}

void CachedRect::SetSize(int pw, int ph) {
  if (pw == w && ph == h) return;
  Invalidate();
  w = pw;
  h = ph;
}

void CachedRect::Build() {
  if (w == 0 || h == 0) {
    SetBatch(nullptr);
    return;
  }
  SetBatch(GL_CreateMultiImageRect(static_cast<float>(x), static_cast<float>(y),
                                   static_cast<float>(w), static_cast<float>(h), 255.0f, 255.0f,
                                   255.0f, 1.0f));
}

void CachedRectOutline::SetPos(int px, int py) {
  if (px == x && py == y) return;
  Invalidate();
  x = px;
  y = py;
}

void CachedRectOutline::SetSize(int pw, int ph) {
  if (pw == w && ph == h) return;
  Invalidate();
  w = pw;
  h = ph;
}

void CachedRectOutline::SetThickness(int t) {
  if (t == thickness) return;
  Invalidate();
  thickness = t;
}

void CachedRectOutline::Build() {
  // An outline made without a thickness has 0 and gets no batch until SetThickness gives it a
  // positive one.
  if (w == 0 || h == 0 || thickness <= 0) {
    SetBatch(nullptr);
    return;
  }
  SetBatch(GL_CreateMultiImageOutline(x, y, w, h, 255.0f, 255.0f, 255.0f,
                                      static_cast<float>(thickness), 1.0f));
}

CachedImage::CachedImage(const std::string& name, int px, int py) : imageName(name), x(px), y(py) {}

CachedImage::CachedImage(const std::string& name, int t)
    : texture(gResourceControl.GetTexture(name)), tag(t) {
  CentreOnOrigin();
}

CachedImage::CachedImage(const Texture* tex, int px, int py) : texture(tex), x(px), y(py) {}

CachedImage::CachedImage(const Texture* tex, int t) : texture(tex), tag(t) { CentreOnOrigin(); }

CachedImage::CachedImage(const CachedImage& other)
    : CachedPrimitive(other),
      imageName(other.imageName),
      texture(other.texture),
      x(other.x),
      y(other.y),
      scaleX(other.scaleX),
      scaleY(other.scaleY),
      srcU0(other.srcU0),
      srcV0(other.srcV0),
      srcU1(other.srcU1),
      srcV1(other.srcV1),
      rotation(other.rotation),
      flip(other.flip) {}

CachedImage& CachedImage::operator=(const CachedImage& other) {
  if (this == &other) return *this;
  CachedPrimitive::operator=(other);
  imageName = other.imageName;
  texture = other.texture;
  x = other.x;
  y = other.y;
  scaleX = other.scaleX;
  scaleY = other.scaleY;
  srcU0 = other.srcU0;
  srcV0 = other.srcV0;
  srcU1 = other.srcU1;
  srcV1 = other.srcV1;
  rotation = other.rotation;
  flip = other.flip;
  return *this;
}

// The halves are whole numbers: a texture 33 wide gets x = -16. The scale plays no part, and
// without a texture the position stays (0, 0).
void CachedImage::CentreOnOrigin() {
  if (!texture) return;
  x = -(texture->width / 2);
  y = -(texture->height / 2);
}

void CachedImage::SetImage(const std::string& name) {
  SetTexture(gResourceControl.GetTexture(name));
}

// Clearing the name matters when tex is null: Build would otherwise look the old name up again and
// bring that image back.
void CachedImage::SetTexture(const Texture* tex) {
  if (tex == texture) return;
  Invalidate();
  texture = tex;
  imageName.clear();
}

void CachedImage::SetPos(int px, int py) {
  if (px == x && py == y) return;
  Invalidate();
  x = px;
  y = py;
}

void CachedImage::SetScale(float sx, float sy) {
  if (sx == scaleX && sy == scaleY) return;
  Invalidate();
  scaleX = sx;
  scaleY = sy;
}

void CachedImage::SetSourceRect(float u0, float v0, float u1, float v1) {
  if (u0 == srcU0 && v0 == srcV0 && u1 == srcU1 && v1 == srcV1) return;
  Invalidate();
  srcU0 = u0;
  srcV0 = v0;
  srcU1 = u1;
  srcV1 = v1;
}

void CachedImage::SetRotation(float degrees) {
  if (degrees == rotation) return;
  Invalidate();
  rotation = degrees;
}

void CachedImage::SetFlip(bool on) {
  if (on == flip) return;
  Invalidate();
  flip = on;
}

void CachedImage::Build() {
  if (!texture) {
    if (imageName.empty()) {
      SetBatch(nullptr);
      return;
    }
    texture = gResourceControl.GetTexture(imageName);
  }

  const float W = static_cast<float>(texture->width);
  const float H = static_cast<float>(texture->height);
  // Rounding puts the edges on whole texels: for a texture 65 wide, srcU1 = 0.5 gives 32.5,
  // rounded to 33.
  const float startX = std::round(W * srcU0), startY = std::round(H * srcV0);
  const float endX = std::round(W * srcU1), endY = std::round(H * srcV1);
  const float w = scaleX * endX;
  const float h = scaleY * endY;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);

  // A NaN rotation also takes this path, as any non-zero angle does.
  if (!(rotation == 0.0f)) {
    SetBatch(
        GL_CreateMultiImageImage(texture, flip, fx, fy, w, h, rotation, 1.0f, 1.0f, 1.0f, 1.0f));
    return;
  }
  float s0 = startX, s1 = endX, t0 = startY, t1 = endY;
  // GL_TEXTURE_2D takes coordinates from 0 to 1, a rectangle texture takes texels. With 64 texels,
  // an end of 32 becomes 0.5 for the former and stays 32 for the latter.
  if (GL_GetTextureTarget() == GL_TEXTURE_2D) {
    s0 /= W;
    s1 /= W;
    t0 /= H;
    t1 /= H;
  }
  SetBatch(GL_CreateMultiImageQuad(texture, flip, fx, fy, w, h, s0, s1, t0, t1, 1.0f,
                                   GL_Color(1.0f, 1.0f, 1.0f, 1.0f)));
}
