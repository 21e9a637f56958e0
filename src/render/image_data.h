#pragma once
// One named picture of the game: its main texture with an optional outline and grey variant,
// the default position that the scripts give it, a rotation and a pivot. The resource control
// owns every image (resource_control.h); drawing goes through the blits of gl_blit.h.
//
// Colours here are on the 0-255 scale for r, g, b (the blits divide when one exceeds 1) and
// 0-1 for alpha.

#include <memory>
#include <string>

#include "core/colors.h"
#include "core/point.h"
#include "render/texture.h"

class LaterSilhouette;

class ImageData {
 public:
  // A whole texture.
  ImageData(unsigned id, int width, int height);
  // A sub-rectangle of a larger texture.
  ImageData(unsigned id, int width, int height, float offsetU, float offsetV, float scaleU,
            float scaleV);
  // Deletes the three texture records; the GL textures stay.
  ~ImageData();
  ImageData(const ImageData&) = delete;
  ImageData& operator=(const ImageData&) = delete;

  // The grey variant while the grey mode is on and there is one, else the main texture.
  const Texture* GetDrawTexture() const;

  // At (x, y) with the main texture's size; nothing (and a message) without a texture.
  void Render(int x, int y, bool flip, GL_Color colour) const;
  // At the default position, unflipped.
  void Render(GL_Color colour) const;
  void Render(Point p, bool flip, GL_Color colour) const;
  // At the default position in white.
  void RenderAlpha(float alpha) const;
  void RenderScaled(float scale, Point p, bool flip, GL_Color colour) const;
  // Stretched to `size` with linear filtering.
  void RenderStretched(Point position, Point size, GL_Color colour) const;
  void RenderSmooth(Point position, Point size, GL_Color colour) const;
  // Rows first to end - 1 at `position`, full width, opaque white.
  void RenderSlice(Point position, int first, int end) const;
  // The outline variant with its own size; nothing without one.
  void RenderOutline(Point p, GL_Color colour) const;
  // The outline variant at `scale` times its size; nothing without one.
  void RenderOutlineScaled(float scale, Point p, GL_Color colour) const;
  void RenderOutlineDefault(GL_Color colour) const;
  // The grey variant, its size times `factor`; nothing without one.
  void RenderGrayScaled(Point p, int factor) const;

  // The default position's rectangle with the main texture's size, both ends included.
  bool Contains(Point p) const;
  // The stored pivot (or the one of the silhouette made later), or the main texture's centre
  // while both coordinates are negative.
  Point GetPivot() const;

  // Owned records; the main one is never null.
  Texture* texture = nullptr;
  Texture* outlineTexture = nullptr;
  Texture* greyTexture = nullptr;
  int x = 0;
  int y = 0;
  int rotation = 0;
  std::string name;  // the archive name without "img/"
  bool missing = false;
  Point pivot{-1, -1};
  // The silhouette of a picture left for later, which gives the pivot once made (made at once
  // when asked before); null when the pivot is stored.
  std::shared_ptr<const LaterSilhouette> laterPivot;

 private:
  void BlitScaled(const Texture* picture, float scale, Point p, bool flip, GL_Color colour) const;
};

void SetGrayMode(bool on);

// The file-name suffix of pictures that carry text in the language ("German" gives "_ge");
// empty for a language without its own pictures.
std::string GetLanguageImageSuffix(const std::string& languageName);

// Drawing by name through the global resource control, unflipped at the given place. Both x and
// y INT_MAX mean the image's default position.
void DrawNamedImage(const std::string& name, int x, int y, GL_Color colour);
void DrawNamedImage(const std::string& name, GL_Color colour);
// In white.
void DrawNamedImage(const std::string& name, Point p);
void DrawNamedImage(const std::string& name, Point p, GL_Color colour);
// At the default position in (1, 1, 1, alpha).
void DrawNamedImage(const std::string& name, float alpha);
