/*
 * Turns shapes and textured quads into heap-allocated vertex batches and draws each with a single
 * call. The plain shapes pass through Untextured and the image quads through Textured, while quads
 * with their own colours fill their batch directly. Texture coordinates are settled while
 * building, but the texture id, tint, UI scale and global filtering are read at each draw.
 * GL_DrawMultiImage first reduces all colour factors to one multiplier, then hands the vertices to
 * a recorder if one is set, or draws through the shader or the fixed-function path.
 */
#include "render/multi_image.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/screen_metrics.h"
#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "render/gl_vertices.h"
#include "render/texture_loader.h"

namespace {

constexpr float kDegToRad = 3.1415927f / 180.0f;

// Alpha counts too: white at alpha 0.5 is still a factor that has to be multiplied in.
bool IsWhite(const GL_Color& c) { return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f; }

GL_Color Times(const GL_Color& a, const GL_Color& b) {
  return GL_Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// Colour of the rectangle-like builders: r, g, b on 0-255.
GL_Color FromByteScale(float r, float g, float b, float a) {
  return GL_Color(r / 255.0f, g / 255.0f, b / 255.0f, a);
}

// The builders' vectors die when they return, so the batch gets its own array, released with
// delete[] in GL_FreeMultiImage.
float* CopyFloats(const float* from, size_t count) {
  auto* to = new float[count];
  std::memcpy(to, from, count * sizeof(float));
  return to;
}

// Takes x, y pairs, so 12 floats make 6 vertices. Without indices the batch's index pointer stays
// null, which is how the draw and the recorder know to walk the vertices in stored order.
MultiImage* Untextured(int mode, const std::vector<float>& xy, GL_Color colour,
                       const std::vector<std::uint16_t>& indices = {}) {
  auto* m = new MultiImage;
  m->mode = mode;
  m->colour = colour;
  m->hasColour = !IsWhite(colour);
  m->stride = 2;
  m->vertexCount = static_cast<int>(xy.size() / 2);
  m->vertices = CopyFloats(xy.data(), xy.size());
  if (!indices.empty()) {
    m->indexCount = static_cast<int>(indices.size());
    m->indices = new std::uint16_t[indices.size()];
    std::copy(indices.begin(), indices.end(), m->indices);
  }
  return m;
}

// Moves coordinates given for a whole picture into the part of a larger texture it occupies. With
// scaleU 0.25 and offsetU 0.5, s from 0 to 1 becomes 0.5 to 0.75. It must run exactly once per
// vertex, since a second pass would shrink and shift the result again.
void MapThroughSubRect(const Texture* tex, float& s, float& t) {
  if (!tex || !tex->subRect) return;
  s = s * tex->scaleU + tex->offsetU;
  t = t * tex->scaleV + tex->offsetV;
}

// The textured batch constructor: the vertices are already in triangle order.
MultiImage* Textured(const Texture* tex, std::vector<QuadVertex> v, GL_Color colour) {
  for (QuadVertex& q : v) MapThroughSubRect(tex, q.s, q.t);
  auto* m = new MultiImage;
  m->mode = GL_TRIANGLES;
  // A null texture is accepted: the quad is then drawn as plain colour, and its texture
  // coordinates are stored but not used.
  m->textured = tex != nullptr;
  m->texture = tex;
  m->linear = false;
  m->colour = colour;
  m->hasColour = !IsWhite(colour);
  m->vertexColours = false;
  m->stride = 4;
  m->texCoordOffset = 2;
  m->vertexCount = static_cast<int>(v.size());
  // Reading the structs as a flat float array relies on QuadVertex being four floats without
  // padding, which the size assertion in the header guards.
  m->vertices = CopyFloats(&v.data()->x, v.size() * 4);
  return m;
}

// Every quad (q0, q1, q2, q3) becomes the triangles (q0, q1, q2) and (q0, q2, q3).
template <typename V>
std::vector<V> Triangulate(const std::vector<V>& quads) {
  // The count must be a multiple of 4, which the callers check first, or the last group would read
  // past the end. Eight vertices, two quads, become twelve.
  std::vector<V> out;
  out.reserve(quads.size() / 4 * 6);
  for (size_t q = 0; q < quads.size(); q += 4)
    for (size_t k : {0u, 1u, 2u, 0u, 2u, 3u}) out.push_back(quads[q + k]);
  return out;
}

// What a recorder sees: every vertex in drawing order with its final colour.
void Record(DrawRecorder* recorder, const MultiImage* m, const GL_Color& k, bool linear) {
  // Indices are resolved here, so the recorder gets a flat list: a circle of 37 stored vertices
  // arrives as 108, three for each of its 36 triangles.
  const int count = m->indices ? m->indexCount : m->vertexCount;
  std::vector<TexturedVertex> textured;
  std::vector<ColoredVertex> coloured;
  for (int i = 0; i < count; ++i) {
    const float* v = m->vertices + (m->indices ? m->indices[i] : i) * m->stride;
    GL_Color c = k;
    if (m->vertexColours) {
      const float* vc = v + m->colourOffset;
      // The vertex's own colour is multiplied by k, as the drawing path does, so recorded colours
      // match drawn ones.
      c = Times(GL_Color(vc[0], vc[1], vc[2], vc[3]), k);
    }
    if (m->textured) {
      const float* st = v + m->texCoordOffset;
      textured.push_back({v[0], v[1], st[0], st[1], c.r, c.g, c.b, c.a});
    } else {
      coloured.push_back({v[0], v[1], c.r, c.g, c.b, c.a});
    }
  }
  if (m->textured)
    recorder->OnTexturedVertices(m->texture->id, linear, textured.data(), count);
  else
    recorder->OnColoredVertices(static_cast<unsigned>(m->mode), coloured.data(), count);
}

}  // namespace

// Both arrays are copied, so the caller may release them afterwards. Without indices, indexCount
// is ignored.
MultiImage* GL_CreateMultiImageRaw(int mode, int vertexCount, const float* xy, int indexCount,
                                   const std::uint16_t* indices, GL_Color colour) {
  std::vector<float> positions(xy, xy + 2 * vertexCount);
  std::vector<std::uint16_t> order;
  if (indices) order.assign(indices, indices + indexCount);
  return Untextured(mode, positions, colour, order);
}

namespace {

// Two triangles sharing the diagonal from top left to bottom right. Repeating the shared corners
// makes each rectangle independent of its neighbours, so any number can be appended to one list
// without indices.
void AddRectVertices(std::vector<float>& xy, float x, float y, float w, float h) {
  xy.insert(xy.end(), {x, y, x + w, y, x + w, y + h, x, y, x + w, y + h, x, y + h});
}

}  // namespace

MultiImage* GL_CreateMultiImageRect(float x, float y, float w, float h, float r, float g, float b,
                                    float a) {
  std::vector<float> xy;
  AddRectVertices(xy, x, y, w, h);
  return Untextured(GL_TRIANGLES, xy, FromByteScale(r, g, b, a));
}

MultiImage* GL_CreateMultiImageRects(const std::vector<Rect2D>& rects, float r, float g, float b,
                                     float a) {
  std::vector<float> xy;
  for (const Rect2D& rect : rects) {
    AddRectVertices(xy, static_cast<float>(rect.x), static_cast<float>(rect.y),
                    static_cast<float>(rect.w), static_cast<float>(rect.h));
  }
  return Untextured(GL_TRIANGLES, xy, FromByteScale(r, g, b, a));
}

MultiImage* GL_CreateMultiImageTriangle(Point a, Point b, Point c, GL_Color col) {
  auto f = [](int v) { return static_cast<float>(v); };
  return Untextured(GL_TRIANGLES, {f(a.x), f(a.y), f(b.x), f(b.y), f(c.x), f(c.y)}, col);
}

MultiImage* GL_CreateMultiImageOutline(int x, int y, int w, int h, float r, float g, float b,
                                       float thickness, float a) {
  const float X = static_cast<float>(x);
  const float Y = static_cast<float>(y);
  const float W = static_cast<float>(w);
  const float H = static_cast<float>(h);
  // GL centres a line on its coordinates, so each side moves inwards by half its width to keep the
  // stroke inside the box. With y = 0 and thickness 4, the top line runs at y = 2 and covers 0 to
  // 4. Each line still spans the full side, which fills the corners.
  const float t = thickness / 2.0f;
  MultiImage* m = Untextured(GL_LINES,
                             {X, Y + t, X + W, Y + t,          // top
                              X + W - t, Y, X + W - t, Y + H,  // right
                              X + W, Y + H - t, X, Y + H - t,  // bottom
                              X + t, Y + H, X + t, Y},         // left
                             FromByteScale(r, g, b, a));
  m->lineWidth = thickness;
  return m;
}

MultiImage* GL_CreateMultiImageLines(const std::vector<std::array<float, 4>>& segments, float r,
                                     float g, float b, float width, float a) {
  std::vector<float> xy;
  for (const auto& s : segments) xy.insert(xy.end(), s.begin(), s.end());
  MultiImage* m = Untextured(GL_LINES, xy, FromByteScale(r, g, b, a));
  // Untextured leaves the width at 1, so it is set afterwards. It is in UI units, and the draw
  // applies the UI scale.
  m->lineWidth = width;
  return m;
}

MultiImage* GL_CreateMultiImageCircle(int cx, int cy, float radius, float r, float g, float b,
                                      float a) {
  const float X = static_cast<float>(cx);
  const float Y = static_cast<float>(cy);
  // Vertex 0 is the centre and vertices 1 to 36 lie on the rim, 10 degrees apart.
  std::vector<float> xy = {X, Y};
  for (int k = 0; k < 36; ++k) {
    const float angle = static_cast<float>(k * 10) * kDegToRad;
    xy.push_back(X + radius * std::cos(angle));
    xy.push_back(Y + radius * std::sin(angle));
  }
  std::vector<std::uint16_t> indices;
  for (int k = 0; k < 36; ++k) {
    indices.push_back(0);
    indices.push_back(static_cast<std::uint16_t>(k + 1));
    // The modulo closes the circle: for k = 35 it gives 36 % 36 + 1 = 1, so the last triangle is
    // (0, 36, 1).
    indices.push_back(static_cast<std::uint16_t>((k + 1) % 36 + 1));
  }
  return Untextured(GL_TRIANGLES, xy, FromByteScale(r, g, b, a), indices);
}

MultiImage* GL_CreateMultiImageArc(int cx, int cy, float radius, float startDeg, float endDeg,
                                   float thickness, float r, float g, float b, float a) {
  // Written as a negation so that a NaN angle is turned away as well.
  if (!(startDeg < endDeg)) return nullptr;
  const float X = static_cast<float>(cx);
  const float Y = static_cast<float>(cy);
  const float inner = radius - thickness;
  std::vector<float> xy;
  float angle = startDeg;
  // Each pass adds an outer and an inner point at the same angle, and the strip zigzags between
  // them to form the band. The cap of 37 pairs means at most 36 steps of 10 degrees, one full
  // turn, however far endDeg lies.
  for (int pair = 0; pair < 37 && angle < endDeg; ++pair, angle += 10.0f) {
    const float c = std::cos(angle * kDegToRad);
    const float s = std::sin(angle * kDegToRad);
    xy.insert(xy.end(), {X + radius * c, Y + radius * s, X + inner * c, Y + inner * s});
  }
  return Untextured(GL_TRIANGLE_STRIP, xy, FromByteScale(r, g, b, a));
}

MultiImage* GL_CreateMultiImageQuad(const Texture* tex, float x, float y, float w, float h,
                                    float s0, float t0, float s1, float t1, float r, float g,
                                    float b, float a, float angle) {
  std::vector<QuadVertex> v = {{x, y, s0, t0}, {x + w, y, s1, t0},     {x + w, y + h, s1, t1},
                               {x, y, s0, t0}, {x + w, y + h, s1, t1}, {x, y + h, s0, t1}};
  // The corners are turned here, so drawing a rotated quad needs no matrix change; texture
  // coordinates stay with their corners. A 4 x 2 quad at the origin turned by 90 degrees has its
  // centre at (2, 1), and its corner (0, 0) moves to (3, -1).
  if (angle != 0.0f) {
    const float c = std::cos(angle * kDegToRad);
    const float n = std::sin(angle * kDegToRad);
    const float cx = x + w / 2.0f;
    const float cy = y + h / 2.0f;
    for (QuadVertex& q : v) {
      const float dx = q.x - cx;
      const float dy = q.y - cy;
      q.x = dx * c - dy * n + cx;
      q.y = dx * n + dy * c + cy;
    }
  }
  return Textured(tex, std::move(v), GL_Color(r, g, b, a));
}

MultiImage* GL_CreateMultiImageImage(const Texture* tex, bool flipX, float x, float y, float w,
                                     float h, float angle, float r, float g, float b, float a) {
  // One component above 1 marks the whole colour as 0-255: (255, 128, 0) becomes about (1, 0.5,
  // 0). A colour of (1, 1, 1) is therefore white, not almost black.
  if (r > 1.0f || g > 1.0f || b > 1.0f) {
    r /= 255.0f;
    g /= 255.0f;
    b /= 255.0f;
  }
  float U = 1.0f, V = 1.0f;
  // Targets other than GL_TEXTURE_2D are addressed in texels, so the far edge is the drawn size
  // cut to whole numbers: a width of 64.5 gives 64. The picture is then sampled one texel per
  // unit, not stretched to fit.
  if (GL_GetTextureTarget() != GL_TEXTURE_2D) {
    U = static_cast<float>(static_cast<int>(w));
    V = static_cast<float>(static_cast<int>(h));
  }
  // Swapping the left and right coordinates mirrors the picture while the quad itself stays in
  // place.
  const float s0 = flipX ? U : 0.0f;
  const float s1 = flipX ? 0.0f : U;
  return GL_CreateMultiImageQuad(tex, x, y, w, h, s0, 0.0f, s1, V, r, g, b, a, angle);
}

MultiImage* GL_CreateMultiImageSmooth(const Texture* tex, bool flipX, float x, float y, float w,
                                      float h, float angle, float r, float g, float b, float a) {
  MultiImage* m = GL_CreateMultiImageImage(tex, flipX, x, y, w, h, angle, r, g, b, a);
  m->linear = true;
  return m;
}

MultiImage* GL_CreateMultiImageQuad(const Texture* tex, bool flipX, float x, float y, float w,
                                    float h, float s0, float s1, float t0, float t1, float alpha,
                                    GL_Color colour) {
  if (flipX) std::swap(s0, s1);
  // The colour's own alpha is dropped in favour of the separate argument, and the texture
  // coordinates are reordered for the other overload, which takes s0, t0, s1, t1.
  return GL_CreateMultiImageQuad(tex, x, y, w, h, s0, t0, s1, t1, colour.r, colour.g, colour.b,
                                 alpha, 0.0f);
}

MultiImage* GL_CreateMultiImage(const Texture* tex, const std::vector<QuadVertex>& quads, float r,
                                float g, float b, float a) {
  if (quads.empty()) return nullptr;
  if (quads.size() % 4 != 0) {
    printf("Bad vertex count %d for MultiImage\n", static_cast<int>(quads.size()));
    return nullptr;
  }
  return Textured(tex, Triangulate(quads), GL_Color(r, g, b, a));
}

MultiImage* GL_CreateMultiImageColor(const Texture* tex,
                                     const std::vector<ColourQuadVertex>& quads) {
  if (quads.empty()) return nullptr;
  if (quads.size() % 4 != 0) {
    printf("Bad vertex count %d for MultiImageColor\n", static_cast<int>(quads.size()));
    return nullptr;
  }
  std::vector<ColourQuadVertex> v = Triangulate(quads);
  // Mapping runs after the triangles are made; every entry is a separate copy, so each is still
  // mapped just once.
  for (ColourQuadVertex& q : v) MapThroughSubRect(tex, q.s, q.t);
  auto* m = new MultiImage;
  m->mode = GL_TRIANGLES;
  m->textured = tex != nullptr;
  m->texture = tex;
  // The batch colour is left at its default with hasColour false, so only the vertex colours and
  // the draw-time factors count.
  m->vertexColours = true;
  m->stride = 8;
  m->texCoordOffset = 2;
  m->colourOffset = 4;
  m->vertexCount = static_cast<int>(v.size());
  m->vertices = CopyFloats(&v.data()->x, v.size() * 8);
  return m;
}

// Corners go top left, top right, bottom right, bottom left. Triangulate depends on this order
// around the quad: with two neighbours exchanged, the triangles would no longer cover the
// rectangle.
void GL_AddQuad(std::vector<QuadVertex>& quads, float x, float y, float w, float h, float s0,
                float s1, float t0, float t1) {
  quads.push_back({x, y, s0, t0});
  quads.push_back({x + w, y, s1, t0});
  quads.push_back({x + w, y + h, s1, t1});
  quads.push_back({x, y + h, s0, t1});
}

void GL_AddColourQuad(std::vector<ColourQuadVertex>& quads, float x, float y, float w, float h,
                      float s0, float s1, float t0, float t1, GL_Color c) {
  quads.push_back({x, y, s0, t0, c.r, c.g, c.b, c.a});
  quads.push_back({x + w, y, s1, t0, c.r, c.g, c.b, c.a});
  quads.push_back({x + w, y + h, s1, t1, c.r, c.g, c.b, c.a});
  quads.push_back({x, y + h, s0, t1, c.r, c.g, c.b, c.a});
}

void GL_DrawMultiImage(const MultiImage* m, GL_Color colour) {
  if (!m) return;
  // All whole-batch factors multiply, alpha included: a colour alpha of 0.5 under a tint alpha of
  // 0.5 leaves 0.25 before the batch's own colour.
  GL_Color k = Times(colour, GL_GetTint());
  if (m->hasColour) k = Times(k, m->colour);
  const bool minLinear = m->linear || GL_GetLinearFiltering();

  // With a recorder set, the function ends before any GL state is touched.
  if (DrawRecorder* recorder = GL_GetDrawRecorder()) {
    Record(recorder, m, k, minLinear);
    return;
  }

  if (m->mode == GL_LINES) glLineWidth(m->lineWidth * GetUIScale());

  // Vertex colours times k, unless k changes nothing.
  std::vector<GL_Color> scaled;
  // Without vertex colours, or when k is plain white, the stored array can be used as it is.
  // Otherwise a scaled copy is made for this draw, because the batch is const and k may differ
  // next time.
  const bool direct = !m->vertexColours || IsWhite(k);
  if (!direct) {
    scaled.reserve(static_cast<size_t>(m->vertexCount));
    for (int i = 0; i < m->vertexCount; ++i) {
      const float* vc = m->vertices + i * m->stride + m->colourOffset;
      scaled.push_back(Times(GL_Color(vc[0], vc[1], vc[2], vc[3]), k));
    }
  }
  const GLsizei stride = static_cast<GLsizei>(m->stride * sizeof(float));
  // Stored colours sit inside the interleaved vertices and need the full vertex stride; the scaled
  // copy is tightly packed, one GL_Color after another. That copy has to stay alive until draw()
  // has run, since GL is given its address.
  const float* colours = direct ? m->vertices + m->colourOffset : &scaled.data()->r;
  const GLsizei colourStride = direct ? stride : static_cast<GLsizei>(sizeof(GL_Color));
  const GLenum target = GL_GetTextureTarget();

  auto bindTexture = [&] {
    GL_UseTexture(m->texture->id);
    glBindTexture(target, m->texture->id);
    // Filters belong to the texture object, not to the batch, so they are set at every draw in
    // case another batch with the same texture chose differently. The global setting affects
    // shrinking only; enlarging is smoothed only by the batch's own flag.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minLinear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, m->linear ? GL_LINEAR : GL_NEAREST);
  };
  auto draw = [&] {
    if (m->indices)
      glDrawElements(static_cast<GLenum>(m->mode), m->indexCount, GL_UNSIGNED_SHORT, m->indices);
    else
      glDrawArrays(static_cast<GLenum>(m->mode), 0, m->vertexCount);
  };

  if (GL_IsOpenGL2()) {
    if (m->textured) {
      GL_BindShaderProgram(m->vertexColours ? SHADER_VCOLOR_TEXTURE : SHADER_TEXTURE);
      bindTexture();
    } else {
      GL_BindShaderProgram(m->vertexColours ? SHADER_VCOLOR : SHADER_MATERIAL_COLOR);
    }
    // Attribute 0 carries the position, 1 the colour and 2 the texture coordinates; the shaders
    // must use the same numbers.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, m->vertices);
    if (m->textured) {
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, m->vertices + m->texCoordOffset);
    }
    if (m->vertexColours) {
      // k is already in the vertex colours, or is white, so the constant has to be white or k
      // would be applied twice.
      GL_SetShaderConst(SHADER_CONST_MATERIAL_COLOR, GL_Color(1.0f, 1.0f, 1.0f, 1.0f));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, colourStride, colours);
    } else {
      GL_SetShaderConst(SHADER_CONST_MATERIAL_COLOR, k);
    }
    draw();
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    glDisableVertexAttribArray(0);
    // The constant was overwritten for this batch; putting the current colour back keeps later
    // drawing from inheriting it.
    GL_SetShaderConst(SHADER_CONST_MATERIAL_COLOR, GL_GetColor());
  } else {
    if (m->textured) {
      glEnable(target);
      bindTexture();
    } else {
      // Fixed-function texturing left on by earlier drawing would otherwise mix a texture into the
      // plain colour.
      glDisable(target);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, m->vertices);
    if (m->textured) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, stride, m->vertices + m->texCoordOffset);
    }
    if (m->vertexColours) {
      glEnableClientState(GL_COLOR_ARRAY);
      glColorPointer(4, GL_FLOAT, colourStride, colours);
    } else {
      glColor4f(k.r, k.g, k.b, k.a);
    }
    draw();
    // All three arrays are switched off whichever were used, so none stays enabled with a pointer
    // into this batch or the scaled copy.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (m->textured) glDisable(target);
  }

  // Line width is global GL state, so it goes back to one UI unit for whatever draws lines next.
  if (m->mode == GL_LINES) glLineWidth(GetUIScale());
}

void GL_DrawMultiImage(const MultiImage* m) {
  GL_DrawMultiImage(m, GL_Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void GL_DrawMultiImage(const MultiImage* m, float alpha) {
  GL_DrawMultiImage(m, GL_Color(1.0f, 1.0f, 1.0f, alpha));
}

// The batch owns both arrays but not its texture, which is left alone. The pointer is dead
// afterwards, and the owner must drop its copy.
void GL_FreeMultiImage(MultiImage* m) {
  if (!m) return;
  delete[] m->vertices;
  delete[] m->indices;
  delete m;
}

// Needs no rebuild, since the flag is read at each draw.
void GL_SetMultiImageLinear(MultiImage* m, bool linear) {
  if (m) m->linear = linear;
}
