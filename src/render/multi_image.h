#pragma once
// Vertex batches built once and drawn many times with one draw call each: rectangles, outlines,
// image quads, lists of textured quads and quads with their own colours. A batch never changes
// after it is built (except its linear flag); its owner frees it with GL_FreeMultiImage, and a
// texture record it draws must outlive it. Main thread only.
//
// Colours: the rectangle, outline, lines, circle and arc builders take r, g, b on the 0-255
// scale; the quad, list and triangle builders and GL_DrawMultiImage take 0-1 colours; the image
// builders divide by 255 only when one of r, g, b exceeds 1. Alpha is never divided.

#include <array>
#include <cstdint>
#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/texture.h"

struct MultiImage {
  int mode = 0;            // GL_TRIANGLES, GL_LINES or GL_TRIANGLE_STRIP
  float lineWidth = 1.0f;  // GL_LINES batches, in UI units
  bool textured = false;
  const Texture* texture = nullptr;  // not owned
  bool linear = false;
  bool hasColour = false;  // colour is not (1, 1, 1, 1)
  GL_Color colour;         // 0-1 multiplier of the whole batch
  bool vertexColours = false;
  int vertexCount = 0;
  float* vertices = nullptr;  // vertexCount x stride floats
  int stride = 2;             // 2 (x, y), 4 (x, y, s, t) or 8 (x, y, s, t, r, g, b, a)
  int texCoordOffset = 2;
  int colourOffset = 4;
  int indexCount = 0;
  std::uint16_t* indices = nullptr;  // drawing order when present
};

// Inputs of the textured builders: a quad is four vertices in drawing order around it.
struct QuadVertex {
  float x, y, s, t;
};
struct ColourQuadVertex {
  float x, y, s, t, r, g, b, a;
};
static_assert(sizeof(QuadVertex) == 16 && sizeof(ColourQuadVertex) == 32);

MultiImage* GL_CreateMultiImageRaw(int mode, int vertexCount, const float* xy, int indexCount,
                                   const std::uint16_t* indices, GL_Color colour);
MultiImage* GL_CreateMultiImageRect(float x, float y, float w, float h, float r, float g, float b,
                                    float a);
MultiImage* GL_CreateMultiImageRects(const std::vector<Rect2D>& rects, float r, float g, float b,
                                     float a);
MultiImage* GL_CreateMultiImageTriangle(Point a, Point b, Point c, GL_Color col);
// The four sides inset by half the thickness, as lines of that width.
MultiImage* GL_CreateMultiImageOutline(int x, int y, int w, int h, float r, float g, float b,
                                       float thickness, float a);
// Segments (x1, y1, x2, y2).
MultiImage* GL_CreateMultiImageLines(const std::vector<std::array<float, 4>>& segments, float r,
                                     float g, float b, float width, float a);
MultiImage* GL_CreateMultiImageCircle(int cx, int cy, float radius, float r, float g, float b,
                                      float a);
// Null when start is not below end.
MultiImage* GL_CreateMultiImageArc(int cx, int cy, float radius, float startDeg, float endDeg,
                                   float thickness, float r, float g, float b, float a);
// One textured quad, turned `angle` degrees about its centre.
MultiImage* GL_CreateMultiImageQuad(const Texture* tex, float x, float y, float w, float h,
                                    float s0, float t0, float s1, float t1, float r, float g,
                                    float b, float a, float angle);
// The quad that GL_BlitImageCommon draws.
MultiImage* GL_CreateMultiImageImage(const Texture* tex, bool flipX, float x, float y, float w,
                                     float h, float angle, float r, float g, float b, float a);
// The same with linear filtering.
MultiImage* GL_CreateMultiImageSmooth(const Texture* tex, bool flipX, float x, float y, float w,
                                      float h, float angle, float r, float g, float b, float a);
// Note the order s0, s1, t0, t1; the colour is (colour.r, colour.g, colour.b, alpha).
MultiImage* GL_CreateMultiImageQuad(const Texture* tex, bool flipX, float x, float y, float w,
                                    float h, float s0, float s1, float t0, float t1, float alpha,
                                    GL_Color colour);
// Null for an empty list, and (with a message) for a count that is not a multiple of 4.
MultiImage* GL_CreateMultiImage(const Texture* tex, const std::vector<QuadVertex>& quads, float r,
                                float g, float b, float a);
MultiImage* GL_CreateMultiImageColor(const Texture* tex,
                                     const std::vector<ColourQuadVertex>& quads);

void GL_AddQuad(std::vector<QuadVertex>& quads, float x, float y, float w, float h, float s0,
                float s1, float t0, float t1);
void GL_AddColourQuad(std::vector<ColourQuadVertex>& quads, float x, float y, float w, float h,
                      float s0, float s1, float t0, float t1, GL_Color colour);

// Null draws nothing. `colour` (0-1) and the tint multiply the batch's colours.
void GL_DrawMultiImage(const MultiImage* m, GL_Color colour);
void GL_DrawMultiImage(const MultiImage* m);
void GL_DrawMultiImage(const MultiImage* m, float alpha);
void GL_FreeMultiImage(MultiImage* m);
void GL_SetMultiImageLinear(MultiImage* m, bool linear);
