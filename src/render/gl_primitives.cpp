/*
 * Turns shapes into coloured vertices in the current model-view space and sends them through
 * GL_DrawVertices, the one place here that issues the draw call or feeds the draw recorder.
 * Helpers write rectangles, lines and outlines into arrays the caller provides, so the immediate
 * functions and ShapeBatch share the same geometry. The circle, arc and ellipse fill one shared
 * scratch vector, which is drawn and emptied before they return. The tint is multiplied in while
 * vertices are built, so changing it later does not affect shapes already waiting in a batch.
 */
#include "render/gl_primitives.h"

#include <GL/glew.h>

#include <cmath>

#include "app/screen_metrics.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "render/shape_batch.h"

namespace {

constexpr float kDegToRad = 3.1415927f / 180.0f;

// Colour on the 0-1 scale, tint applied.
struct Rgba {
  float r;
  float g;
  float b;
  float a;
};

// The primitives' colour rule: always divided by 255, times the tint.
Rgba Scaled(const GL_Color& c) {
  const GL_Color t = GL_GetTint();
  // Alpha is on the 0-1 scale already and is not divided: (255, 128, 0, 0.5) under a tint of ones
  // becomes about (1, 0.5, 0, 0.5).
  return Rgba{c.r * t.r / 255.0f, c.g * t.g / 255.0f, c.b * t.b / 255.0f, c.a * t.a};
}

// For colours already on the 0-1 scale.
Rgba Tinted(const GL_Color& c) {
  const GL_Color t = GL_GetTint();
  return Rgba{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

ColoredVertex Vertex(float x, float y, const Rgba& c) {
  return ColoredVertex{x, y, c.r, c.g, c.b, c.a};
}

// COLOR_NONE as the second colour means no gradient: both ends take the first colour.
GL_Color OrFirst(const GL_Color& second, const GL_Color& first) {
  return IsNoneColor(second) ? first : second;
}

// Six vertices of a thick segment, or none for a zero-length one.
int SegmentVertices(ColoredVertex* out, float x1, float y1, float x2, float y2, float width,
                    const Rgba& c1, const Rgba& c2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Written as a negation so that a NaN length is refused as well, before the divisions below.
  if (!(length > 0.0f)) return 0;
  // (nx, ny) is the segment's normal, half the width long, added on one side and subtracted on the
  // other. From (0, 0) to (10, 0) with width 2 it is (0, 1), which gives a quad from y = -1 to y =
  // 1.
  const float nx = -dy / length * width / 2.0f;
  const float ny = dx / length * width / 2.0f;
  out[0] = Vertex(x1 + nx, y1 + ny, c1);
  out[1] = Vertex(x2 + nx, y2 + ny, c2);
  out[2] = Vertex(x2 - nx, y2 - ny, c2);
  out[3] = Vertex(x1 + nx, y1 + ny, c1);
  out[4] = Vertex(x2 - nx, y2 - ny, c2);
  out[5] = Vertex(x1 - nx, y1 - ny, c1);
  return 6;
}

// The six vertices of GL_DrawRect.
void RectVertices(ColoredVertex* v, bool vertical, float x, float y, float w, float h, GL_Color c1,
                  GL_Color c2) {
  c2 = OrFirst(c2, c1);
  const Rgba a = Scaled(c1);
  const Rgba b = Scaled(c2);
  if (vertical) {
    // The top edge takes c2, the bottom edge c1.
    v[0] = Vertex(x, y, b);
    v[1] = Vertex(x + w, y, b);
    v[2] = Vertex(x + w, y + h, a);
    v[3] = Vertex(x, y, b);
    v[4] = Vertex(x + w, y + h, a);
    v[5] = Vertex(x, y + h, a);
  } else {
    // Here the gradient runs across: the left edge takes c1, the right edge c2.
    v[0] = Vertex(x, y, a);
    v[1] = Vertex(x + w, y, b);
    v[2] = Vertex(x + w, y + h, b);
    v[3] = Vertex(x, y, a);
    v[4] = Vertex(x + w, y + h, b);
    v[5] = Vertex(x, y + h, a);
  }
}

// The vertices of GL_DrawLine (six, or none for a zero-length line).
int LineVertices(ColoredVertex* v, float x1, float y1, float x2, float y2, float width, GL_Color c1,
                 GL_Color c2) {
  c2 = OrFirst(c2, c1);
  const Rgba a = Scaled(c1);
  const Rgba b = Scaled(c2);
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  if (!(std::sqrt(dx * dx + dy * dy) > 0.0f)) return 0;
  // A line of width 1 moves up and left by half a unit; other widths stay centred on the given
  // points. A horizontal line at y = 10 thus covers 9 to 10 instead of 9.5 to 10.5.
  if (width == 1.0f) {
    x1 -= 0.5f;
    y1 -= 0.5f;
    x2 -= 0.5f;
    y2 -= 0.5f;
  }
  return SegmentVertices(v, x1, y1, x2, y2, width, a, b);
}

// The outline of DrawRectOutline, without its fill: at most 24 vertices.
int OutlineVertices(ColoredVertex* v, int x, int y, int w, int h, int thickness, GL_Color outline) {
  // Snap to window pixels so that the sides cover whole pixels, then back to UI units.
  const float s = GetUIScale();
  // The position rounds down and the size rounds up: x = 3 and w = 5 at scale 1.5 give X = 4 and W
  // = 8.
  float X = std::floor(static_cast<float>(x) * s);
  float Y = std::floor(static_cast<float>(y) * s);
  float W = std::ceil(static_cast<float>(w) * s);
  float H = std::ceil(static_cast<float>(h) * s);
  float half = s * static_cast<float>(thickness) * 0.5f;
  // half is how far each side's centre line lies inside the edge, and its fraction is moved into
  // the rectangle. Thickness 3 at scale 1 gives half = 1.5: X and Y grow by 0.5, W and H lose 1,
  // and half becomes 1. The top side's centre is still 1.5 below the first Y, so the side covers
  // three whole pixels.
  if (half != std::floor(half)) {
    const float f = half - std::floor(half);
    X += f;
    Y += f;
    W -= 2.0f * f;
    H -= 2.0f * f;
    half = std::floor(half);
  }
  X /= s;
  Y /= s;
  W /= s;
  H /= s;
  half /= s;

  const float sides[4][4] = {
      {X, Y + half, X + W, Y + half},          // top
      {X + W - half, Y, X + W - half, Y + H},  // right
      {X + W, Y + H - half, X, Y + H - half},  // bottom
      {X + half, Y + H, X + half, Y},          // left
  };
  const Rgba c = Scaled(outline);
  int n = 0;
  for (const auto& side : sides)
    n += SegmentVertices(v + n, side[0], side[1], side[2], side[3], static_cast<float>(thickness),
                         c, c);
  // A side of zero length adds no vertices, so callers must use this count rather than assume 24.
  return n;
}

// Shared by the circle, ring and ellipse; keeps its capacity between draws.
std::vector<ColoredVertex> gScratch;
// Each shape sets this before filling gScratch: a strip for the circle and the arc, a fan for the
// ellipse.
unsigned gScratchMode = GL_TRIANGLE_STRIP;

void DrawScratch() {
  GL_DrawVertices(gScratchMode, gScratch.data(), static_cast<int>(gScratch.size()));
  gScratch.clear();
}

}  // namespace

void GL_DrawVertices(unsigned mode, const ColoredVertex* vertices, int count) {
  // Zero is an ordinary count here: a zero-length line or an empty batch arrives with it, and an
  // empty vector's data may be null.
  if (count == 0) return;
  if (DrawRecorder* recorder = GL_GetDrawRecorder()) {
    recorder->OnColoredVertices(mode, vertices, count);
    return;
  }
  const GLsizei stride = sizeof(ColoredVertex);
  if (GL_IsOpenGL2()) {
    // White also stays in the constant cache and reaches the next program bound, so a draw that
    // depends on materialColor must set its own after a primitive.
    GL_SetShaderConst(SHADER_CONST_MATERIAL_COLOR, GL_Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The program samples no texture: the one bound stays, so that a picture drawn next to
    // the shape finds it still bound.
    GL_BindShaderProgram(SHADER_VCOLOR);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // These pointers name client memory that is read during glDrawArrays, so the vertices need to
    // live only until this call returns. No GL array buffer may be bound, or the addresses would
    // be taken as offsets into it.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, &vertices->x);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, &vertices->r);
    glDrawArrays(mode, 0, count);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(0);
  } else {
    // This path leaves no texture bound, so a textured draw that follows has to bind its own, as
    // the image blits do.
    glBindTexture(GL_GetTextureTarget(), 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, &vertices->x);
    glColorPointer(4, GL_FLOAT, stride, &vertices->r);
    glDrawArrays(mode, 0, count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
  }
}

void GL_DrawRect(bool vertical, float x, float y, float w, float h, GL_Color c1, GL_Color c2) {
  ColoredVertex v[6];
  RectVertices(v, vertical, x, y, w, h, c1, c2);
  GL_DrawVertices(GL_TRIANGLES, v, 6);
}

void GL_DrawRect(const Rect2D& rect, bool vertical, GL_Color c1, GL_Color c2) {
  GL_DrawRect(vertical, static_cast<float>(rect.x), static_cast<float>(rect.y),
              static_cast<float>(rect.w), static_cast<float>(rect.h), c1, c2);
}

void GL_DrawRect(Point pos, Point size, bool vertical, GL_Color c1, GL_Color c2) {
  GL_DrawRect(vertical, static_cast<float>(pos.x), static_cast<float>(pos.y),
              static_cast<float>(size.x), static_cast<float>(size.y), c1, c2);
}

bool DrawRect(float x, float y, float w, float h, GL_Color c) {
  GL_DrawRect(false, x, y, w, h, c, COLOR_NONE);
  return true;
}

void GL_DrawLine(float x1, float y1, float x2, float y2, float width, GL_Color c1, GL_Color c2) {
  ColoredVertex v[6];
  const int n = LineVertices(v, x1, y1, x2, y2, width, c1, c2);
  GL_DrawVertices(GL_TRIANGLES, v, n);
}

void GL_DrawLine(int width, PointF from, PointF to, GL_Color c1, GL_Color c2) {
  GL_DrawLine(from.x, from.y, to.x, to.y, static_cast<float>(width), c1, c2);
}

void GL_DrawTriangle(PointF a, PointF b, PointF c, GL_Color col) {
  // Triangles take colours on the 0-1 scale, unlike rectangles and lines; a caller holding 0-255
  // colours converts them first.
  const Rgba k = Tinted(col);
  ColoredVertex v[3] = {Vertex(a.x, a.y, k), Vertex(b.x, b.y, k), Vertex(c.x, c.y, k)};
  GL_DrawVertices(GL_TRIANGLES, v, 3);
}

bool DrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, GL_Color col) {
  GL_DrawTriangle(PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), col);
  return true;
}

bool DrawArrow(int x, int y, int w, int h, int direction, GL_Color c) {
  const int cx = x + w / 2;
  const int cy = y + h / 2;
  const float fcx = static_cast<float>(cx);
  const float fcy = static_cast<float>(cy);
  GL_PushMatrix();
  GL_Translate(fcx, fcy, 0.0f);
  // The arrow is built pointing right and turned clockwise on screen in quarter turns: direction 1
  // stays right, 2 points down, 3 left and 0 up. Transforms apply last first, so the centre goes
  // to the origin, the shape turns, and the centre goes back.
  GL_Rotate(static_cast<float>(direction * 90 - 90), 0.0f, 0.0f, 1.0f);
  GL_Translate(-fcx, -fcy, 0.0f);
  // The shaft is the middle third of the left half, the head the whole right half. A 30 x 30 box
  // at (0, 0) has its shaft from (0, 10) to (15, 20) and its head from x = 15 to the tip at (30,
  // 15).
  GL_DrawRect(false, static_cast<float>(x), static_cast<float>(y + h / 3),
              static_cast<float>(w / 2), static_cast<float>(h / 3), c, COLOR_NONE);
  GL_DrawTriangle(PointF(fcx, static_cast<float>(y)), PointF(fcx, static_cast<float>(y + h)),
                  PointF(static_cast<float>(x + w), fcy), c.Normalize());
  GL_PopMatrix();
  return true;
}

bool DrawRectOutline(int x, int y, int w, int h, int thickness, GL_Color outline, GL_Color fill) {
  // The fill and the outline in one draw; a draw recorder sees them apart.
  ColoredVertex v[30];
  int n = 0;
  if (!IsNoneColor(fill)) {
    RectVertices(v, false, static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                 static_cast<float>(h), fill, COLOR_NONE);
    n = 6;
    // Under a recorder the fill goes out by itself and n returns to 0, so the outline reuses the
    // array from its start. Otherwise both stay together, 6 + 24 vertices at most, with the
    // outline last so that it paints over the fill.
    if (GL_GetDrawRecorder()) {
      GL_DrawVertices(GL_TRIANGLES, v, n);
      n = 0;
    }
  }
  n += OutlineVertices(v + n, x, y, w, h, thickness, outline);
  GL_DrawVertices(GL_TRIANGLES, v, n);
  return true;
}

bool DrawRectOutline(Point pos, Point size, int thickness, GL_Color outline, GL_Color fill) {
  return DrawRectOutline(pos.x, pos.y, size.x, size.y, thickness, outline, fill);
}

bool DrawRectOutline(const Rect2D& rect, int thickness, GL_Color outline, GL_Color fill) {
  return DrawRectOutline(rect.x, rect.y, rect.w, rect.h, thickness, outline, fill);
}

void GL_DrawPolyline(const std::vector<PointF>& points, int width, GL_Color c) {
  const float w = static_cast<float>(width);
  // Two points make one segment; the closing loop below would draw it twice, there and back. Three
  // or more points are closed from the last to the first, and a single point yields a zero-length
  // line, which draws nothing.
  if (points.size() == 2) {
    GL_DrawLine(points[0].x, points[0].y, points[1].x, points[1].y, w, c, COLOR_NONE);
    return;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const PointF& a = points[i];
    const PointF& b = points[(i + 1) % points.size()];
    GL_DrawLine(a.x, a.y, b.x, b.y, w, c, COLOR_NONE);
  }
}

void GL_DrawPolyline(const std::vector<Point>& points, int width, GL_Color c) {
  std::vector<PointF> converted;
  converted.reserve(points.size());
  for (const Point& p : points)
    converted.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
  GL_DrawPolyline(converted, width, c);
}

void GL_DrawPolygon(const std::vector<PointF>& points, int width, GL_Color fill, GL_Color outline) {
  if (points.size() >= 3) {
    const Rgba c = Scaled(fill);
    std::vector<ColoredVertex> v;
    v.reserve((points.size() - 2) * 3);
    // A fan around point 0, written out as separate triangles: five points give (0,1,2), (0,2,3)
    // and (0,3,4). It covers convex outlines exactly; a concave one may be filled outside its
    // edge.
    for (size_t i = 0; i + 2 < points.size(); ++i) {
      v.push_back(Vertex(points[0].x, points[0].y, c));
      v.push_back(Vertex(points[i + 1].x, points[i + 1].y, c));
      v.push_back(Vertex(points[i + 2].x, points[i + 2].y, c));
    }
    GL_DrawVertices(GL_TRIANGLES, v.data(), static_cast<int>(v.size()));
  }
  if (!IsNoneColor(outline)) GL_DrawPolyline(points, width, outline);
}

void GL_DrawHexagon(const std::vector<PointF>& p, GL_Color c) {
  if (p.size() < 6) return;
  const Rgba k = Scaled(c);
  ColoredVertex v[12];
  // The same fan with a fixed size: four triangles from (0,1,2) to (0,4,5). Points after the sixth
  // are ignored.
  for (int i = 0; i < 4; ++i) {
    v[3 * i] = Vertex(p[0].x, p[0].y, k);
    v[3 * i + 1] = Vertex(p[static_cast<size_t>(i + 1)].x, p[static_cast<size_t>(i + 1)].y, k);
    v[3 * i + 2] = Vertex(p[static_cast<size_t>(i + 2)].x, p[static_cast<size_t>(i + 2)].y, k);
  }
  GL_DrawVertices(GL_TRIANGLES, v, 12);
}

void GL_DrawCircle(int cx, int cy, float radius, float endAngle, GL_Color c) {
  gScratchMode = GL_TRIANGLE_STRIP;
  gScratch.clear();
  const Rgba k = Scaled(c);
  const float x = static_cast<float>(cx);
  const float y = static_cast<float>(cy);
  // Rim point and centre alternate in the strip, one pair for every 10 degrees below endAngle. The
  // end itself is excluded, so a full circle needs 370: the pairs then run from 0 to 360, 37 in
  // all, and the last meets the first.
  for (float a = 0.0f; a < endAngle; a += 10.0f) {
    gScratch.push_back(
        Vertex(x + radius * std::cos(a * kDegToRad), y + radius * std::sin(a * kDegToRad), k));
    gScratch.push_back(Vertex(x, y, k));
  }
  DrawScratch();
}

bool DrawCircle(int cx, int cy, float radius, GL_Color c) {
  GL_DrawCircle(cx, cy, radius, 370.0f, c);
  return true;
}

bool DrawCircle(Point centre, float radius, GL_Color c) {
  return DrawCircle(centre.x, centre.y, radius, c);
}

bool GL_DrawArcOutline(int cx, int cy, float radius, float startDeg, float endDeg, float thickness,
                       GL_Color c) {
  if (startDeg == endDeg) return false;
  gScratchMode = GL_TRIANGLE_STRIP;
  gScratch.clear();
  const Rgba k = Scaled(c);
  const float x = static_cast<float>(cx);
  const float y = static_cast<float>(cy);
  const float inner = radius - thickness;
  auto append = [&](float deg) {
    const float cs = std::cos(deg * kDegToRad);
    const float sn = std::sin(deg * kDegToRad);
    gScratch.push_back(Vertex(x + radius * cs, y + radius * sn, k));
    gScratch.push_back(Vertex(x + inner * cs, y + inner * sn, k));
  };
  // The ring is a strip of outer and inner points. The end angle gets its own pair, so the last
  // step may be shorter: 0 to 25 gives pairs at 0, 10, 20 and 25. With startDeg above endDeg
  // nothing is drawn, yet the result is true.
  for (float a = startDeg; a < endDeg; a += 10.0f) {
    append(a);
    if (endDeg - a <= 10.0f) {
      append(endDeg);
      break;
    }
  }
  DrawScratch();
  return true;
}

void GL_DrawCircleOutlined(Point centre, float radius, float thickness, GL_Color outline,
                           GL_Color fill) {
  if (!IsNoneColor(fill)) GL_DrawCircle(centre.x, centre.y, radius, 370.0f, fill);
  GL_DrawArcOutline(centre.x, centre.y, radius, 0.0f, 360.0f, thickness, outline);
}

bool DrawEllipse(int cx, int cy, int rx, int ry, GL_Color c) {
  gScratchMode = GL_TRIANGLE_FAN;
  gScratch.clear();
  const Rgba k = Scaled(c);
  // The fan's hub is the first rim point, not the centre. The rim points stop at 359 degrees, and
  // the last triangle's edge back to the hub closes the shape.
  for (int i = 0; i < 360; ++i) {
    const float a = static_cast<float>(i) * kDegToRad;
    gScratch.push_back(Vertex(static_cast<float>(cx) + static_cast<float>(rx) * std::cos(a),
                              static_cast<float>(cy) + static_cast<float>(ry) * std::sin(a), k));
  }
  DrawScratch();
  return true;
}

void ShapeBatch::Add(const ColoredVertex* v, int count) {
  // With a recorder each shape is passed on at once, so that it is seen apart and in order;
  // nothing is left waiting for Draw.
  if (GL_GetDrawRecorder()) {
    GL_DrawVertices(GL_TRIANGLES, v, count);
    return;
  }
  vertices_.insert(vertices_.end(), v, v + count);
}

void ShapeBatch::AddRect(float x, float y, float w, float h, GL_Color c) {
  ColoredVertex v[6];
  RectVertices(v, false, x, y, w, h, c, COLOR_NONE);
  Add(v, 6);
}

void ShapeBatch::AddRect(int x, int y, int w, int h, GL_Color c) {
  AddRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
          static_cast<float>(h), c);
}

void ShapeBatch::AddLine(int width, PointF from, PointF to, GL_Color c) {
  ColoredVertex v[6];
  Add(v, LineVertices(v, from.x, from.y, to.x, to.y, static_cast<float>(width), c, COLOR_NONE));
}

void ShapeBatch::AddRectOutline(int x, int y, int w, int h, int thickness, GL_Color outline,
                                GL_Color fill) {
  // The fill goes in first because triangles later in the batch paint over earlier ones.
  if (!IsNoneColor(fill)) AddRect(x, y, w, h, fill);
  ColoredVertex v[24];
  Add(v, OutlineVertices(v, x, y, w, h, thickness, outline));
}

void ShapeBatch::Draw() {
  // The whole batch uses the matrix current at this moment, not the one in force when a shape was
  // added, and it covers whatever was drawn in between. Clearing afterwards lets the batch be
  // filled again.
  GL_DrawVertices(GL_TRIANGLES, vertices_.data(), static_cast<int>(vertices_.size()));
  vertices_.clear();
}
