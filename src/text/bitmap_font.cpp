#include "text/bitmap_font.h"

#include <GL/glew.h>

#include <cstdio>
#include <vector>

#include "text/font_control.h"

bool tex_parse(GlyphPage& page, const uint8_t* data, int size, bool linearFiltering) {
  TexImage image;
  if (!DecodeTex(data, size, image)) return false;
  const TexFileHeader& h = image.header;

  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (linearFiltering) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // Each coverage byte becomes full white with that alpha.
  std::vector<uint8_t> pixels(image.pixels.size() * 2);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    pixels[2 * i] = 255;
    pixels[2 * i + 1] = image.pixels[i];
  }
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of odd widths are not padded
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, h.width, h.height, 0, GL_LUMINANCE_ALPHA,
               GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

  const uint64_t bytes = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height) * 2;
  AddFontTextureMemoryUsage(bytes);
  page = GlyphPage{texture, h.width, h.height, bytes};
  return true;
}

void LoadFontFile(FTFont& font, const std::string& name, const uint8_t* data, int size,
                  const CodePointSet& charset, bool linearFiltering) {
  FreeFreeTypeFont(font);
  font.name = name;
  std::vector<FontTextureRef> textures;
  if (!ReadFontFileTables(font, data, size, charset, textures)) return;
  for (const FontTextureRef& texture : textures) {
    GlyphPage page;
    if (!tex_parse(page, data + texture.offset, texture.size, linearFiltering)) {
      printf("Error loading texture for font %s\n", name.c_str());
      fflush(stdout);
      return;
    }
    font.pages.push_back(page);
  }
}
