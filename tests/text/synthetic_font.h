#pragma once
// Font records made by hand, for layout and printing tests without FreeType or GL: every
// character of `chars` gets a glyph with a fixed advance and a box of its advance's width.

#include <string>

#include "text/ft_font.h"

struct SyntheticGlyph {
  char32_t c;
  float advance;
};

inline void AddGlyph(FTFont& font, char32_t c, float advance, float top = 10.0f,
                     float height = 10.0f, int page = 0) {
  const int index = static_cast<int>(font.glyphs.size());
  FontGlyph g;
  g.page = page;
  g.left = 0.5f;
  g.top = top;
  g.advance = advance;
  const float w = advance;
  const float h = height;
  // Texels of a 4 x 4 cell per glyph, 16 glyphs to a row of a 64 x 64 page.
  const float s0 = static_cast<float>((index % 16) * 4), t0 = static_cast<float>((index / 16) * 4);
  const float s1 = s0 + 4, t1 = t0 + 4;
  const GlyphVertex v[6] = {{0, h, s0, t1}, {0, 0, s0, t0}, {w, 0, s1, t0},
                            {0, h, s0, t1}, {w, 0, s1, t0}, {w, h, s1, t1}};
  for (int i = 0; i < 6; ++i) g.vertices[i] = v[i];
  font.glyphs.push_back(g);
  font.advances.push_back(advance);
  font.glyphIndex[static_cast<uint32_t>(c)] = index;
}

// Printable ASCII with the given advance (the space `spaceAdvance`), a 64 x 64 page whose
// texture name is `texture`, nominal size `size`.
inline FTFont MakeSyntheticFont(float advance = 10.0f, float spaceAdvance = 5.0f,
                                float size = 12.0f, unsigned texture = 7) {
  FTFont font;
  font.name = "synthetic";
  font.size = size;
  for (char32_t c = 32; c < 127; ++c) AddGlyph(font, c, c == U' ' ? spaceAdvance : advance);
  font.pages.push_back(GlyphPage{texture, 64, 64, 0});
  return font;
}
