#pragma once
// Small drawables that keep the vertex batch they were last drawn with: a filled rectangle, a
// rectangle outline and an image quad. The batch is built white and tinted at draw time, so a
// colour change costs nothing; it is built again only when the geometry changes or after the
// scripts or the screen layout were reloaded (game events 0 and 10). Every setter does nothing
// when given the stored values. Copies take the geometry only and start without a batch.
// Main thread only, with the GL context current.

#include <string>

#include "core/colors.h"

struct MultiImage;
struct Texture;

class CachedPrimitive {
 public:
  CachedPrimitive() = default;
  CachedPrimitive(const CachedPrimitive&) {}
  CachedPrimitive& operator=(const CachedPrimitive& other);
  virtual ~CachedPrimitive();

  // Builds when needed, then draws the batch with `colour` (0-1 scale).
  void Draw(GL_Color colour);

 protected:
  // Replaces the batch; the base builds nothing.
  virtual void Build() {}
  // Releases the batch so that the next Draw builds again.
  void Invalidate();
  void SetBatch(MultiImage* batch);

  MultiImage* batch = nullptr;
};

class CachedRect : public CachedPrimitive {
 public:
  CachedRect() = default;
  CachedRect(int x, int y, int w, int h) : x(x), y(y), w(w), h(h) {}
  CachedRect(const CachedRect&) = default;
  CachedRect& operator=(const CachedRect&) = default;

  void SetPos(int px, int py);
  void SetSize(int pw, int ph);

 protected:
  void Build() override;

 private:
  int x = 0, y = 0, w = 0, h = 0;
};

class CachedRectOutline : public CachedPrimitive {
 public:
  CachedRectOutline() = default;
  explicit CachedRectOutline(int thickness) : thickness(thickness) {}
  CachedRectOutline(int x, int y, int w, int h, int thickness)
      : x(x), y(y), w(w), h(h), thickness(thickness) {}
  CachedRectOutline(const CachedRectOutline&) = default;
  CachedRectOutline& operator=(const CachedRectOutline&) = default;

  void SetPos(int px, int py);
  void SetSize(int pw, int ph);
  void SetThickness(int t);

 protected:
  void Build() override;

 private:
  int x = 0, y = 0, w = 0, h = 0;
  int thickness = 0;
};

class CachedImage : public CachedPrimitive {
 public:
  CachedImage() = default;
  // The texture is looked up at the first build.
  CachedImage(const std::string& name, int x, int y);
  // Looked up now, centred on the origin; the name is not kept.
  CachedImage(const std::string& name, int tag);
  CachedImage(const Texture* texture, int x, int y);
  CachedImage(const Texture* texture, int tag);
  // Everything but the batch and the tag.
  CachedImage(const CachedImage& other);
  CachedImage& operator=(const CachedImage& other);

  void SetImage(const std::string& name);
  // Also forgets the image name.
  void SetTexture(const Texture* texture);
  void SetPos(int px, int py);
  void SetScale(float sx, float sy);
  // The part of the texture to show, as fractions of its size.
  void SetSourceRect(float u0, float v0, float u1, float v1);
  void SetRotation(float degrees);
  void SetFlip(bool on);

  const Texture* GetTexture() const { return texture; }
  const std::string& GetImageName() const { return imageName; }
  int GetX() const { return x; }
  int GetY() const { return y; }
  int GetTag() const { return tag; }

 protected:
  void Build() override;

 private:
  void CentreOnOrigin();

  std::string imageName;
  const Texture* texture = nullptr;
  int x = 0, y = 0;
  float scaleX = 1.0f, scaleY = 1.0f;
  float srcU0 = 0.0f, srcV0 = 0.0f;
  float srcU1 = 1.0f, srcV1 = 1.0f;
  float rotation = 0.0f;
  bool flip = false;
  int tag = 0;
};
