#pragma once
// The pre-rendered bitmap faces of the Chinese, Japanese, Korean, Thai and Arabic families:
// FONT files holding TEX textures fill the same record as TrueType fonts, so that layout and
// printing treat both kinds alike. Main thread only (GL).

#include <cstdint>
#include <string>

#include "text/bitmap_font_file.h"
#include "text/ft_font.h"

// (Re)loads font from a FONT file in memory with the family's character set. A refused file
// leaves the font with what was built before the refusing step (no glyphs: nothing drawn); a
// texture that fails leaves the pages made before it.
void LoadFontFile(FTFont& font, const std::string& name, const uint8_t* data, int size,
                  const CodePointSet& charset, bool linearFiltering);

// Makes one GL texture from TEX data (4-byte aligned) and fills page. False, after a message,
// when the data is refused.
bool tex_parse(GlyphPage& page, const uint8_t* data, int size, bool linearFiltering);
