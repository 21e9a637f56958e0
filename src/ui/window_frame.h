#pragma once
// A scalable window: the frame picture stretched as nine slices around a rectangle, a patterned
// background tiled inside it and clipped to the frame's shape through the stencil buffer, and
// the frame's outline on top. Built once for a rectangle (the geometry is batched then) and
// drawn as often as needed. The frame reaches 7 pixels beyond the rectangle on every side.
//
// The three pictures ("window_outline.png", "window_mask.png", "window_base.png") are addressed
// with the mask picture's size and should all have that size.

#include <vector>

#include "core/geometry.h"
#include "render/multi_image.h"

class WindowFrame {
 public:
  WindowFrame(int x, int y, int w, int h);
  ~WindowFrame();
  WindowFrame(const WindowFrame&) = delete;
  WindowFrame& operator=(const WindowFrame&) = delete;

  // The mask writes stencil value `stencil`, the background is drawn where it did, then the
  // outline.
  void Draw(int stencil);
  // Moved by (x, y), with stencil value 128.
  void DrawAt(int x, int y);

  // The quads as built (tests).
  const std::vector<QuadVertex>& GetSliceQuads() const { return slices_; }
  const std::vector<QuadVertex>& GetTileQuads() const { return tiles_; }

 private:
  int x_, y_, w_, h_;
  MultiImage* outline_ = nullptr;
  MultiImage* mask_ = nullptr;
  MultiImage* background_ = nullptr;
  std::vector<QuadVertex> slices_;
  std::vector<QuadVertex> tiles_;
};

// Builds a frame, draws it once with the stencil value and destroys it.
void DrawWindowFrame(int x, int y, int w, int h, int stencil);
