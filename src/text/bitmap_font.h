#pragma once
// The pre-rendered bitmap faces of the Chinese, Japanese, Korean, Thai and Arabic families:
// FONT files holding TEX textures fill the same record as TrueType fonts, so that layout and
// printing treat both kinds alike. Main thread only (GL).

#include <cstdint>
#include <string>

#include "formats/bitmap_font_file.h"
#include "text/ft_font.h"

// Fills one glyph per code point of the character set (in the set's order) from the table:
// U+00A0 and U+FEFF use the space's record, an absent code point the at sign's, and a code
// point without either stays unfilled and gets no glyphIndex entry. `advances` may be null.
void BuildBitmapGlyphs(const CodePointSet& charset, const std::map<uint32_t, CharInfo>& table,
                       int outlineWidth, std::vector<FontGlyph>& glyphs,
                       std::vector<float>* advances, float scale,
                       boost::unordered_map<uint32_t, int>& glyphIndex);

// The part of loading a FONT file that needs no GL: the header, the glyph tables and the
// texture places, checked against `size`. Fills font (size, yOffset, scale and the glyphs; the
// caller has emptied it and set its name) and the textures to make. False when refused; the
// font then keeps what was filled before the refusing step.
bool ReadFontFileTables(FTFont& font, const uint8_t* data, int size, const CodePointSet& charset,
                        std::vector<FontTextureRef>& textures);

// (Re)loads font from a FONT file in memory with the family's character set. A refused file
// leaves the font with what was built before the refusing step (no glyphs: nothing drawn); a
// texture that fails leaves the pages made before it.
void LoadFontFile(FTFont& font, const std::string& name, const uint8_t* data, int size,
                  const CodePointSet& charset, bool linearFiltering);

// Makes one GL texture from TEX data (4-byte aligned) and fills page. False, after a message,
// when the data is refused.
bool tex_parse(GlyphPage& page, const uint8_t* data, int size, bool linearFiltering);
