/*
 * Draws a picture from its texture: plain, scaled, stretched, as a horizontal slice, as an outline
 * or in grey. Each form works out a position, size and colour and hands them to a GL blit
 * function. The scaled and stretched forms check the texture target first, since for rectangle
 * textures the matrix does the scaling. A grey switch shared by all images swaps in the grey
 * texture where an image has one. The DrawNamedImage functions look an image up by name and call
 * Render on it.
 */
#include "render/image_data.h"

#include <GL/glew.h>

#include <climits>
#include <cstdio>
#include <utility>

#include "render/gl_blit.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "render/later_forms.h"
#include "render/resource_control.h"

namespace {

bool gGrayMode = false;

float F(int v) { return static_cast<float>(v); }

}  // namespace

ImageData::ImageData(unsigned id, int width, int height)
    : texture(new Texture{id, width, height, false, 0.0f, 0.0f, 1.0f, 1.0f}) {}

ImageData::ImageData(unsigned id, int width, int height, float offsetU, float offsetV, float scaleU,
                     float scaleV)
    : texture(new Texture{id, width, height, true, offsetU, offsetV, scaleU, scaleV}) {}

// The image owns its three textures. Deleting null does nothing, so the outline and grey ones may
// be absent.
ImageData::~ImageData() {
  delete texture;
  delete outlineTexture;
  delete greyTexture;
}

const Texture* ImageData::GetDrawTexture() const {
  return gGrayMode && greyTexture ? greyTexture : texture;
}

void ImageData::Render(int px, int py, bool flip, GL_Color colour) const {
  if (!texture) {
    printf("Null Texture at ImageData::Render");
    return;
  }
  // The size comes from the normal texture even when the grey one is drawn, so switching to grey
  // leaves the image's extent alone.
  GL_BlitPixelImage(GetDrawTexture(), flip, F(px), F(py), F(texture->width), F(texture->height),
                    F(rotation), colour.r, colour.g, colour.b, colour.a);
}

void ImageData::Render(GL_Color colour) const { Render(x, y, false, colour); }

void ImageData::Render(Point p, bool flip, GL_Color colour) const {
  Render(p.x, p.y, flip, colour);
}

void ImageData::RenderAlpha(float alpha) const {
  Render(x, y, false, GL_Color(255, 255, 255, alpha));
}

void ImageData::RenderScaled(float scale, Point p, bool flip, GL_Color colour) const {
  BlitScaled(GetDrawTexture(), scale, p, flip, colour);
}

void ImageData::RenderOutlineScaled(float scale, Point p, GL_Color colour) const {
  if (outlineTexture) BlitScaled(outlineTexture, scale, p, false, colour);
}

void ImageData::BlitScaled(const Texture* picture, float scale, Point p, bool flip,
                           GL_Color colour) const {
  const float w = F(picture->width);
  const float h = F(picture->height);
  if (GL_GetTextureTarget() == GL_TEXTURE_2D) {
    GL_BlitPixelImage(picture, flip, F(p.x), F(p.y), w * scale, h * scale, F(rotation), colour.r,
                      colour.g, colour.b, colour.a);
    return;
  }
  // Rectangle textures take texel coordinates, so the size stays natural and the matrix scales.
  GL_PushMatrix();
  // Translation comes before the scale so that p itself is not scaled: with scale 2, an unrotated
  // picture 32 wide at x 100 ends at 164.
  GL_Translate(F(p.x), F(p.y), 0.0f);
  GL_Scale(scale, scale, 0.0f);
  GL_BlitPixelImage(picture, flip, 0.0f, 0.0f, w, h, F(rotation), colour.r, colour.g, colour.b,
                    colour.a);
  GL_PopMatrix();
}

void ImageData::RenderStretched(Point position, Point size, GL_Color colour) const {
  GL_SetLinearFiltering(true);
  const float w = F(texture->width);
  const float h = F(texture->height);
  if (GL_GetTextureTarget() == GL_TEXTURE_2D) {
    GL_BlitImageSmooth(GetDrawTexture(), false, F(position.x), F(position.y), F(size.x), F(size.y),
                       F(rotation), colour.r, colour.g, colour.b, colour.a);
  } else {
    GL_PushMatrix();
    GL_Translate(F(position.x), F(position.y), 0.0f);
    // A texture 64 wide stretched to 96 gets an x scale of 1.5. The texture's width and height
    // must not be zero.
    GL_Scale(F(size.x) / w, F(size.y) / h, 0.0f);
    GL_BlitImageSmooth(GetDrawTexture(), false, 0.0f, 0.0f, w, h, F(rotation), colour.r, colour.g,
                       colour.b, colour.a);
    GL_PopMatrix();
  }
  // The flag ends up false whatever it was before the call.
  GL_SetLinearFiltering(false);
}

void ImageData::RenderSmooth(Point position, Point size, GL_Color colour) const {
  GL_BlitImageSmooth(GetDrawTexture(), false, F(position.x), F(position.y), F(size.x), F(size.y),
                     F(rotation), colour.r, colour.g, colour.b, colour.a);
}

void ImageData::RenderSlice(Point position, int first, int end) const {
  const float h = F(texture->height);
  float u1 = 1.0f;
  // Takes the rows from first up to but not including end: with a height of 40, first 10 and end
  // 30 give v from 0.25 to 0.75 and a strip 20 units tall.
  float v0 = F(first) / h;
  float v1 = F(end) / h;
  if (GL_GetTextureTarget() != GL_TEXTURE_2D) {
    // Rectangle textures address texels.
    u1 = F(texture->width);
    v0 = F(first);
    v1 = F(end);
  }
  GL_LowBlitImage(GetDrawTexture(), false, F(position.x), F(position.y), F(texture->width),
                  F(end - first), 0.0f, u1, v0, v1, 1.0f, GL_Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void ImageData::RenderOutline(Point p, GL_Color colour) const {
  if (!outlineTexture) return;
  GL_BlitPixelImage(outlineTexture, false, F(p.x), F(p.y), F(outlineTexture->width),
                    F(outlineTexture->height), F(rotation), colour.r, colour.g, colour.b, colour.a);
}

void ImageData::RenderOutlineDefault(GL_Color colour) const { RenderOutline(Point(x, y), colour); }

void ImageData::RenderGrayScaled(Point p, int factor) const {
  // Uses the grey texture whether or not grey mode is on, and draws nothing without one.
  if (!greyTexture) return;
  GL_BlitPixelImage(greyTexture, false, F(p.x), F(p.y), F(greyTexture->width * factor),
                    F(greyTexture->height * factor), F(rotation), 1.0f, 1.0f, 1.0f, 1.0f);
}

bool ImageData::Contains(Point p) const {
  // Both edges count, so an image 10 wide at x 5 takes x from 5 to 15. Rotation is ignored.
  return x <= p.x && p.x <= x + texture->width && y <= p.y && p.y <= y + texture->height;
}

Point ImageData::GetPivot() const {
  const Point at = laterPivot ? laterPivot->Pivot() : pivot;
  // Two negative coordinates stand for the centre, halved as integers: 64 by 33 gives (32, 16).
  // With only one negative, the point is returned unchanged.
  if (at.x < 0 && at.y < 0) return Point(texture->width / 2, texture->height / 2);
  return at;
}

void SetGrayMode(bool on) { gGrayMode = on; }

std::string GetLanguageImageSuffix(const std::string& languageName) {
  static const std::pair<const char*, const char*> kSuffixes[] = {
      {"Chinese_Simplified", "_ch"},
      {"Japanese", "_jp"},
      {"Korean", "_ko"},
      {"French", "_fr"},
      {"German", "_ge"},
      {"Italian", "_it"},
      {"Polish", "_pl"},
      {"Portuguese_Brazil", "_pt"},
      {"Russian", "_ru"},
      {"Spanish", "_es"},
  };
  // The name must match a table entry exactly, case included.
  for (const auto& [language, suffix] : kSuffixes)
    if (languageName == language) return suffix;
  return "";
}

void DrawNamedImage(const std::string& name, int x, int y, GL_Color colour) {
  const ImageData* image = gResourceControl.GetImage(name);
  // INT_MAX in both coordinates selects the image's own position; in just one, it is used as an
  // ordinary coordinate.
  if (x == INT_MAX && y == INT_MAX)
    image->Render(colour);
  else
    image->Render(x, y, false, colour);
}

void DrawNamedImage(const std::string& name, GL_Color colour) {
  // The name must resolve to an image, since the result is used at once.
  gResourceControl.GetImage(name)->Render(colour);
}

void DrawNamedImage(const std::string& name, Point p) {
  gResourceControl.GetImage(name)->Render(p, false, GL_Color(255, 255, 255, 1));
}

void DrawNamedImage(const std::string& name, Point p, GL_Color colour) {
  gResourceControl.GetImage(name)->Render(p, false, colour);
}

void DrawNamedImage(const std::string& name, float alpha) {
  gResourceControl.GetImage(name)->Render(GL_Color(1.0f, 1.0f, 1.0f, alpha));
}
