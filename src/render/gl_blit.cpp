/*
 * Builds textured triangles on the CPU and draws them from client memory. The single-quad blits
 * funnel into the first GL_LowBlitImage, which applies the tint, maps the coordinates into the
 * texture's sub-rectangle and makes six vertices; GL_BlitMultiColor does the same work for many
 * quads at once. Both end in SubmitTextured, which hands the finished vertices to the draw
 * recorder or to one of the two GL paths.
 */
#include "render/gl_blit.h"

#include <GL/glew.h>

#include <cstdio>
#include <utility>

#include "render/gl_layer.h"
#include "render/gl_stacks.h"
#include "render/texture_loader.h"

namespace {

// Turns coordinates within the picture into coordinates within the texture that holds it. With
// scaleU 0.25 and offsetU 0.5, s from 0 to 1 becomes 0.5 to 0.75. A texture without a
// sub-rectangle keeps its coordinates.
void MapThroughSubRect(const Texture* tex, float& s, float& t) {
  if (!tex || !tex->subRect) return;
  s = s * tex->scaleU + tex->offsetU;
  t = t * tex->scaleV + tex->offsetV;
}

// Binds the texture with the filter asked for and draws the triangles.
void SubmitTextured(unsigned id, bool linear, const TexturedVertex* v, int count, bool checkName) {
  // The recorder is asked before any GL call because there is no GL context under it. It receives
  // the coordinates already mapped and the colours already tinted.
  if (DrawRecorder* recorder = GL_GetDrawRecorder()) {
    recorder->OnTexturedVertices(id, linear, v, count);
    return;
  }
  // A picture whose texture still waits to be stored is stored now.
  GL_UseTexture(id);
  if (checkName && !glIsTexture(id)) printf("tex is not a texture within GL_LowBlitImage");

  const GLenum target = GL_GetTextureTarget();
  glBindTexture(target, id);
  // The filter belongs to the texture object, not to the draw, so it is set each time: the same
  // texture may have been drawn last with the other filter.
  const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);

  const GLsizei stride = sizeof(TexturedVertex);
  if (GL_IsOpenGL2()) {
    GL_BindShaderProgram(SHADER_VCOLOR_TEXTURE);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, &v->x);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, &v->s);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, &v->r);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    glDisableVertexAttribArray(0);
  } else {
    glEnable(target);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, &v->x);
    glTexCoordPointer(2, GL_FLOAT, stride, &v->s);
    glColorPointer(4, GL_FLOAT, stride, &v->r);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(target);
  }
}

}  // namespace

void GL_LowBlitImage(const Texture* tex, bool linear, float x, float y, float w, float h, float s0,
                     float t0, float s1, float t1, float r, float g, float b, float a) {
  const GL_Color tint = GL_GetTint();
  r *= tint.r;
  g *= tint.g;
  b *= tint.b;
  // The scale is judged after the tint and for the three channels together: (255, 128, 0) under a
  // tint of ones becomes about (1, 0.5, 0), while (1, 0.5, 0) stays as it is.
  if (r > 1.0f || g > 1.0f || b > 1.0f) {
    r /= 255.0f;
    g /= 255.0f;
    b /= 255.0f;
  }
  a *= tint.a;

  unsigned id = 0;
  if (tex) {
    MapThroughSubRect(tex, s0, t0);
    MapThroughSubRect(tex, s1, t1);
    id = tex->id;
  } else {
    printf("tex failed in GL_LowBlitImage");
  }

  const TexturedVertex v[6] = {
      {x, y, s0, t0, r, g, b, a},         {x + w, y, s1, t0, r, g, b, a},
      {x + w, y + h, s1, t1, r, g, b, a}, {x, y, s0, t0, r, g, b, a},
      {x + w, y + h, s1, t1, r, g, b, a}, {x, y + h, s0, t1, r, g, b, a},
  };
  SubmitTextured(id, linear, v, 6, true);
}

void GL_LowBlitImage(const Texture* tex, bool flipX, float x, float y, float w, float h, float s0,
                     float s1, float t0, float t1, float alpha, GL_Color colour) {
  if (flipX) std::swap(s0, s1);
  GL_LowBlitImage(tex, GL_GetLinearFiltering(), x, y, w, h, s0, t0, s1, t1, colour.r, colour.g,
                  colour.b, alpha);
}

void GL_BlitImageCommon(const Texture* tex, bool linear, bool flipX, float x, float y, float w,
                        float h, float angle, float r, float g, float b, float a) {
  // Colours up to 255 come out of this at 1 or less, so the same test in GL_LowBlitImage does not
  // divide them again unless the tint raises them above 1.
  if (r > 1.0f || g > 1.0f || b > 1.0f) {
    r /= 255.0f;
    g /= 255.0f;
    b /= 255.0f;
  }
  if (!tex) printf("Null Texture at GL_BlitImageCommon");

  float U = 1.0f, V = 1.0f;
  // Other targets count in texels, so the drawn size serves as the extent, cut to whole texels: w
  // = 64.7 gives U = 64.
  if (GL_GetTextureTarget() != GL_TEXTURE_2D) {
    U = static_cast<float>(static_cast<int>(w));
    V = static_cast<float>(static_cast<int>(h));
  }
  const float s0 = flipX ? U : 0.0f;
  const float s1 = flipX ? 0.0f : U;

  if (angle == 0.0f) {
    GL_LowBlitImage(tex, linear, x, y, w, h, s0, 0.0f, s1, V, r, g, b, a);
    return;
  }
  GL_PushMatrix();
  // The origin moves to the rectangle's centre and the quad is drawn from minus half its size, so
  // the rotation turns it about that centre. The push and pop keep the turn from reaching later
  // draws.
  GL_Translate(x + w * 0.5f, y + h * 0.5f, 0.0f);
  GL_Rotate(angle, 0.0f, 0.0f, 1.0f);
  GL_LowBlitImage(tex, linear, -w * 0.5f, -h * 0.5f, w, h, s0, 0.0f, s1, V, r, g, b, a);
  GL_PopMatrix();
}

void GL_BlitImageSmooth(const Texture* tex, bool flipX, float x, float y, float w, float h,
                        float angle, float r, float g, float b, float a) {
  GL_BlitImageCommon(tex, true, flipX, x, y, w, h, angle, r, g, b, a);
}

bool GL_BlitPixelImage(const Texture* tex, bool flipX, float x, float y, float w, float h,
                       float angle, float r, float g, float b, float a) {
  if (!tex) printf("Null Texture at GL_BlitPixelImage");
  GL_BlitImageCommon(tex, GL_GetLinearFiltering(), flipX, x, y, w, h, angle, r, g, b, a);
  return true;
}

void GL_BlitMultiColor(const Texture* tex, const std::vector<TexturedVertex>& quads, bool linear) {
  if (quads.empty()) return;
  if (quads.size() % 4 != 0) {
    printf("Bad vertex count %d for BlitMultiColor\n", static_cast<int>(quads.size()));
    return;
  }
  const GL_Color tint = GL_GetTint();
  std::vector<TexturedVertex> v;
  v.reserve(quads.size() / 4 * 6);
  for (size_t q = 0; q < quads.size(); q += 4) {
    // Each quad becomes the triangles 0-1-2 and 0-2-3, so the four corners must follow one another
    // around its edge. Eight input vertices give twelve output vertices.
    for (size_t k : {0u, 1u, 2u, 0u, 2u, 3u}) v.push_back(quads[q + k]);
  }
  for (TexturedVertex& vertex : v) {
    MapThroughSubRect(tex, vertex.s, vertex.t);
    vertex.r *= tint.r;
    vertex.g *= tint.g;
    vertex.b *= tint.b;
    vertex.a *= tint.a;
  }
  SubmitTextured(tex ? tex->id : 0, linear, v.data(), static_cast<int>(v.size()), false);
}
