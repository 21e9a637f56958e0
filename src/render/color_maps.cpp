// Colour maps: the palettes that the scripts define for the player's mechs, the recolouring of
// one colour into another palette, and the palette sheets built from unit pictures.
#include <cstdio>
#include <cstdlib>

#include "render/gl_stacks.h"
#include "render/picture_decode.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"

namespace {

// The program stops here in every build: an index past the tables would read outside them.
void Require(bool condition, const char* text) {
  if (condition) return;
  fprintf(stderr, "Assertion failed: %s\n", text);
  fflush(stderr);
  std::abort();
}

// The step through int drops the fraction and then wraps at 256: 254.9 gives 254, 256 gives 0.
// Casting a float outside that range directly would be undefined.
std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(static_cast<int>(value)); }

// Alpha is fixed at 255 whatever c holds, so the keys of colourIndex match opaque pixels only.
std::uint32_t Pack(const GL_Color& c) { return PackColor(Byte(c.r), Byte(c.g), Byte(c.b), 255); }

// Index 0 is the lowest byte, which Recolour treats as red: 0xFF102030 gives 0x30 for index 0 and
// 0xFF for index 3.
int Channel(std::uint32_t colour, int index) {
  return static_cast<int>((colour >> (8 * index)) & 0xFFu);
}

float ChannelOf(const GL_Color& c, int index) { return index == 0 ? c.r : index == 1 ? c.g : c.b; }

template <typename R, typename... A>
R Script(const char* name, const A&... args) {
  return CallLuaFunction<R>(gActiveLua, name, args...);
}

// The palette's colours, or none when the call fails (the failure is recorded like every
// other call's).
std::vector<GL_Color> PaletteFromScripts(int palette) {
  return CallLuaFunctionList<GL_Color>(gActiveLua, "GetColorMap", palette);
}

}  // namespace

// Maps a position in the palette to the colour that the mode puts there. A destination that names
// a known colour is read from the same palette in mode 0, so LoadColorMaps has to store mode 0
// before the others; for other destinations the colour given by the script stands. An unknown
// source name is skipped, and of two elements with the same source the later one wins.
std::map<int, GL_Color> ResourceControl::ModeReplacements(int mode, int palette) {
  std::map<int, GL_Color> replacements;
  if (mode == 0) return replacements;
  const int elements = Script<int>("GetColorModeElements", mode);
  for (int e = 1; e <= elements; ++e) {
    const auto source = Script<std::string>("GetColorModeSrcColorId", mode, e);
    const auto destination = Script<std::string>("GetColorModeDstColorId", mode, e);
    GL_Color colour = Script<GL_Color>("GetColorModeColor", mode, e);
    const auto from = colourNames.find(source);
    if (from == colourNames.end()) continue;
    const auto to = colourNames.find(destination);
    if (to != colourNames.end()) colour = PaletteColorAt(to->second, palette, 0);
    replacements[from->second] = colour;
  }
  return replacements;
}

// Loads in two phases, each skipped once its result exists. The first stores the palettes as
// packed colours and indexes the first palette by colour; the second spreads the palettes over one
// table per channel, which Recolour can read without a search. GetColorMap, GetPaletteColor and
// the picture loaders call this first, so it has to stay cheap when nothing is left to load.
void ResourceControl::LoadColorMaps() {
  if (colourIndex.empty()) {
    const bool test = Script<bool>("IsColorMapTest");
    paletteCount = static_cast<std::uint32_t>(Script<int>("GetColorCount"));
    const int extraModes = Script<int>("GetColorModeCount");
    // Mode 0 is the unchanged palette, named here and not by the scripts, and comes on top of
    // their modes. A count of -1 leaves no modes at all, not even mode 0.
    paletteModeCount = static_cast<std::uint32_t>(extraModes + 1);
    // This phase runs again while the first palette gives no colour: start afresh each time.
    palettes.clear();
    modeNames.clear();
    if (extraModes != -1) {
      for (std::uint32_t m = 0; m < paletteModeCount; ++m) {
        palettes.emplace_back();
        const int mode = static_cast<int>(m);
        modeNames[m == 0 ? std::string("Default") : Script<std::string>("GetColorModeName", mode)] =
            mode;
        for (std::uint32_t p = 0; p < paletteCount; ++p) {
          const int palette = static_cast<int>(p);
          const std::map<int, GL_Color> replacements = ModeReplacements(mode, palette);
          // Palettes count from 0 here and from 1 in the scripts.
          const std::vector<GL_Color> colours = PaletteFromScripts(palette + 1);
          palettes[m].emplace_back();
          for (size_t k = 0; k < colours.size(); ++k) {
            const int position = static_cast<int>(k);
            std::uint32_t packed = Pack(colours[k]);
            const auto replacement = replacements.find(position);
            if (replacement != replacements.end()) packed = Pack(replacement->second);
            // Stored before the test colour replaces packed, so the index keeps the real colours
            // of the first palette. Where a colour occurs twice, the later position wins.
            if (m == 0 && p == 0) colourIndex[packed] = position;
            if (test) packed = 0xFFFFFFFFu;
            palettes[m][p].push_back(packed);
          }
        }
      }
    }
  }

  if ((!paletteLookupR || !paletteLookupG || !paletteLookupB) && paletteCount != 0) {
    const bool test = Script<bool>("IsColorMapTest");
    const int rows = static_cast<int>(paletteCount * paletteModeCount);
    paletteLookupR = std::make_unique<PixelMap16>(256, rows);
    paletteLookupG = std::make_unique<PixelMap16>(256, rows);
    paletteLookupB = std::make_unique<PixelMap16>(256, rows);
    PixelMap16* tables[3] = {paletteLookupR.get(), paletteLookupG.get(), paletteLookupB.get()};

    // Channel value -> position in the first palette.
    int positions[3][256];
    for (auto& channel : positions)
      for (int& position : channel) position = -1;
    lookupUsable = true;
    const std::vector<GL_Color> first = PaletteFromScripts(1);
    for (size_t k = 0; k < first.size(); ++k) {
      for (int c = 0; c < 3; ++c) {
        const std::uint8_t value = Byte(ChannelOf(first[k], c));
        // The tables need a channel value to stand for one position. Colours (10, 20, 30) and (10,
        // 50, 60) share red 10, so the tables can't tell them apart and Recolour falls back to
        // colourIndex.
        if (positions[c][value] >= 0) lookupUsable = false;
      }
      for (int c = 0; c < 3; ++c) positions[c][Byte(ChannelOf(first[k], c))] = static_cast<int>(k);
    }

    for (std::uint32_t m = 0; m < paletteModeCount; ++m) {
      for (std::uint32_t p = 0; p < paletteCount; ++p) {
        const std::map<int, GL_Color> replacements =
            ModeReplacements(static_cast<int>(m), static_cast<int>(p));
        const std::vector<GL_Color> colours = PaletteFromScripts(static_cast<int>(p) + 1);
        // Palettes follow one another within a mode, as Recolour expects: with 8 palettes, mode 2
        // and palette 3 give row 2 * 8 + 3 = 19.
        const int row = static_cast<int>(m * paletteCount + p);
        for (int v = 0; v < 256; ++v) {
          for (int c = 0; c < 3; ++c) {
            const int k = positions[c][v];
            // The default for values without a palette colour. Recolour accepts just entries with
            // alpha 255, so this one has to decode to another alpha.
            std::uint16_t entry = static_cast<std::uint16_t>(v);
            const auto replacement = replacements.find(k);
            // A palette shorter than the first keeps the colours it has no entry for.
            if (k >= 0 &&
                (replacement != replacements.end() || static_cast<size_t>(k) < colours.size())) {
              const GL_Color& to = replacement != replacements.end()
                                       ? replacement->second
                                       : colours[static_cast<size_t>(k)];
              entry = PackLumAlpha(test ? 255 : Byte(ChannelOf(to, c)), 255);
            }
            tables[c]->Set(v, row, entry);
          }
        }
      }
    }
  }
}

// The caller must have run LoadColorMaps and checked mode and map, since the indices are used here
// unchecked. The search path matches the whole packed colour, alpha included, and returns an
// opaque one; the table path looks up red, green and blue and carries the input's alpha over.
// Without a match the colour comes back unchanged.
std::uint32_t ResourceControl::Recolour(std::uint32_t colour, int mode, int map) const {
  if (!lookupUsable) {
    const auto it = colourIndex.find(colour);
    if (it == colourIndex.end()) return colour;
    const std::vector<std::uint32_t>& palette =
        palettes[static_cast<size_t>(mode)][static_cast<size_t>(map)];
    // Palettes of other modes may be shorter than the first.
    if (static_cast<size_t>(it->second) >= palette.size()) return colour;
    return palette[static_cast<size_t>(it->second)];
  }
  const int row = mode * static_cast<int>(paletteCount) + map;
  const std::uint16_t r = paletteLookupR->Get(Channel(colour, 0), row);
  const std::uint16_t g = paletteLookupG->Get(Channel(colour, 1), row);
  const std::uint16_t b = paletteLookupB->Get(Channel(colour, 2), row);
  if (LumAlphaAlpha(r) != 255 || LumAlphaAlpha(g) != 255 || LumAlphaAlpha(b) != 255) return colour;
  return PackColor(LumAlphaLum(r), LumAlphaLum(g), LumAlphaLum(b), Channel(colour, 3));
}

std::uint32_t ResourceControl::GetColorMap(std::uint32_t colour, int mode, int map) {
  LoadColorMaps();
  // The cast turns a negative index into a huge one, -1 into 4294967295, so one comparison covers
  // both ends. LoadColorMaps runs before the checks because it sets the counts.
  Require(static_cast<std::uint32_t>(mode) < paletteModeCount,
          "static_cast<uint32_t>(mode) < paletteModeCount");
  Require(static_cast<std::uint32_t>(map) < paletteCount,
          "static_cast<uint32_t>(map) < paletteCount");
  return Recolour(colour, mode, map);
}

// Reads what is stored and loads nothing, because ModeReplacements calls it in the middle of
// LoadColorMaps. An index out of range gives white.
GL_Color ResourceControl::PaletteColorAt(int position, int palette, int mode) const {
  const GL_Color white(255, 255, 255, 1);
  if (mode < 0 || static_cast<size_t>(mode) >= palettes.size()) return white;
  const auto& byPalette = palettes[static_cast<size_t>(mode)];
  if (palette < 0 || static_cast<size_t>(palette) >= byPalette.size()) return white;
  const auto& colours = byPalette[static_cast<size_t>(palette)];
  if (position < 0 || static_cast<size_t>(position) >= colours.size()) return white;
  return UnpackColor(colours[static_cast<size_t>(position)]);
}

GL_Color ResourceControl::GetPaletteColor(int position, int palette, int mode) {
  LoadColorMaps();
  if (mode < 0) mode = GL_GetColorMode();
  return PaletteColorAt(position, palette, mode);
}

// An unknown name falls back to position 3; HasColorName tells the two cases apart.
GL_Color ResourceControl::GetNamedColor(const std::string& colourName, int palette, int mode) {
  const auto it = colourNames.find(colourName);
  return GetPaletteColor(it == colourNames.end() ? 3 : it->second, palette, mode);
}

bool ResourceControl::HasColorName(const std::string& colourName) const {
  return colourNames.count(colourName) != 0;
}

// An unknown name gives 0, the same as the default mode.
int ResourceControl::GetColorModeId(const std::string& modeName) {
  LoadColorMaps();
  const auto it = modeNames.find(modeName);
  return it == modeNames.end() ? 0 : it->second;
}

void ResourceControl::LoadPaletteSheet(const std::string& name, const std::uint8_t* bytes,
                                       int count) {
  const DecodedPicture picture(bytes, count);
  if (!picture.Ok()) return;
  // Sets the counts from which the sheet's height is worked out, so it has to run first. A picture
  // that can't be decoded returns before this and stores nothing.
  LoadColorMaps();
  const PixelMap source = picture.Map();
  const int w = source.Width();
  const int h = source.Height();
  const int sheetHeight = static_cast<int>(paletteModeCount * paletteCount) * h;
  PixelMap sheet(w, sheetHeight);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t pixel = source.Get(x, y);
      for (std::uint32_t m = 0; m < paletteModeCount; ++m)
        for (std::uint32_t p = 0; p < paletteCount; ++p)
          sheet.Set(x, static_cast<int>(p) * h + y,
                    Recolour(pixel, static_cast<int>(m), static_cast<int>(p)));
    }
  }
  StoreImage(name, std::make_unique<ImageData>(GL_CreateTexture(sheet), w, sheetHeight));
}

// Stores one recoloured image per mode and palette, numbered like the rows of the lookup tables,
// and then the picture itself under the plain name. With 8 palettes, mode 1 and palette 2 of unit
// become unit10.
void ResourceControl::LoadPaletteVariants(const std::string& name, const std::uint8_t* bytes,
                                          int count) {
  const DecodedPicture picture(bytes, count);
  if (!picture.Ok()) return;
  LoadColorMaps();
  const PixelMap source = picture.Map();
  const int w = source.Width();
  const int h = source.Height();
  for (std::uint32_t m = 0; m < paletteModeCount; ++m) {
    for (std::uint32_t p = 0; p < paletteCount; ++p) {
      PixelMap variant(w, h);
      // Pictures come in runs of one colour: one lookup per run.
      bool haveLast = false;
      // The remembered pair starts afresh for each variant, as the result depends on mode and
      // palette. haveLast is needed because 0 is a possible pixel value too.
      std::uint32_t last = 0;
      std::uint32_t lastResult = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const std::uint32_t pixel = source.Get(x, y);
          if (!haveLast || pixel != last) {
            last = pixel;
            lastResult = Recolour(pixel, static_cast<int>(m), static_cast<int>(p));
            haveLast = true;
          }
          variant.Set(x, y, lastResult);
        }
      }
      StoreImage(name + std::to_string(m * paletteCount + p),
                 std::make_unique<ImageData>(GL_CreateTexture(variant), w, h));
    }
  }
  StoreImage(name, std::make_unique<ImageData>(GL_CreateTexture(source), w, h));
}

// Asks the scripts at each call instead of using paletteCount, so it does not depend on
// LoadColorMaps having run.
int GetMechColorsInTexture() { return CallLuaFunction<int>(gActiveLua, "GetColorCount"); }

// std::to_string writes six decimals, so a red of 0.5 starts the text with 0.500000; alpha is left
// out.
std::string ColorToString(const GL_Color& colour) {
  return std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b);
}
