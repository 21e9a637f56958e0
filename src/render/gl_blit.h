#pragma once
// Image blits: textured quads in the current model-view space. Colours: the single-quad blits
// take r, g, b on either scale (divided by 255 only when one exceeds 1); the multi-colour blit
// takes 0-1 colours. Alpha is never divided; the tint multiplies everything. A null or stale
// texture is reported (without a newline) and the quad is still drawn.

#include <vector>

#include "core/colors.h"
#include "render/gl_vertices.h"
#include "render/texture.h"

// The base quad: (x, y) takes (s0, t0), (x + w, y + h) takes (s1, t1).
void GL_LowBlitImage(const Texture* tex, bool linear, float x, float y, float w, float h, float s0,
                     float t0, float s1, float t1, float r, float g, float b, float a);
// With the linear-filtering flag, s0 and s1 swapped for flipX, and (colour.r, colour.g,
// colour.b, alpha). Note the order s0, s1, t0, t1.
void GL_LowBlitImage(const Texture* tex, bool flipX, float x, float y, float w, float h, float s0,
                     float s1, float t0, float t1, float alpha, GL_Color colour);
// The whole image into the rectangle, turned `angle` degrees (clockwise on screen) about its
// centre.
void GL_BlitImageCommon(const Texture* tex, bool linear, bool flipX, float x, float y, float w,
                        float h, float angle, float r, float g, float b, float a);
void GL_BlitImageSmooth(const Texture* tex, bool flipX, float x, float y, float w, float h,
                        float angle, float r, float g, float b, float a);
bool GL_BlitPixelImage(const Texture* tex, bool flipX, float x, float y, float w, float h,
                       float angle, float r, float g, float b, float a);
// Quads of four vertices each (q0, q1, q2, q3), with their own colours, in one draw.
void GL_BlitMultiColor(const Texture* tex, const std::vector<TexturedVertex>& quads, bool linear);
