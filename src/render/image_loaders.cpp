// The loaders that turn image entries of the archive into images: plain pictures (with their
// hand-drawn outlines and grey variants), generated outlines, island boundaries, stacked pairs
// and pointer cursors.
#include <GL/glew.h>
#include <SDL2/SDL_surface.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "core/engine_link.h"
#include "render/gl_layer.h"
#include "render/image_variants.h"
#include "render/later_forms.h"
#include "render/picture_decode.h"
#include "render/resource_control.h"
#include "render/texture_loader.h"

namespace {

// A texture of RGBA rows with nearest filtering; the wrap mode stays GL's default.
TextureSpec RGBASpec(int w, int h) {
  TextureSpec spec;
  spec.target = GL_GetTextureTarget();
  spec.internalFormat = GL_RGBA;
  spec.format = GL_RGBA;
  spec.width = w;
  spec.height = h;
  spec.filter = GL_NEAREST;
  return spec;
}

unsigned UploadRGBA(const void* pixels, int w, int h) {
  return GL_MakeTexture(RGBASpec(w, h), pixels);
}

// The size a PNG's header gives; false for other bytes, or a size the decoder would refuse.
bool PngSize(const std::uint8_t* bytes, int count, Point& size) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (count < 24 || std::memcmp(bytes, kSignature, 8) != 0 ||
      std::memcmp(bytes + 12, "IHDR", 4) != 0)
    return false;
  const auto word = [bytes](int at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
  };
  const std::uint32_t w = word(16);
  const std::uint32_t h = word(20);
  if (w == 0 || h == 0 || w > (1u << 14) || h > (1u << 14)) return false;
  size = Point(static_cast<int>(w), static_cast<int>(h));
  return true;
}

bool Contains(const std::string& name, const char* part) {
  return name.find(part) != std::string::npos;
}

bool EndsWith(const std::string& name, const std::string& tail) {
  return name.size() >= tail.size() &&
         name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

void Replace(Texture*& slot, Texture* texture) {
  delete slot;
  slot = texture;
}

// The pictures of the battle (units, tiles, icons, effects, weapons) share textures while the
// archive loads (see GL_BeginTexturePacking); others are drawn repeated, or over a whole screen.
bool MayShareTexture(const std::string& name) {
  for (const char* folder :
       {"img/combat/", "img/units/", "img/effects/", "img/weapons/", "img/advanced/combat/",
        "img/advanced/units/", "img/advanced/effects/", "img/advanced/weapons/"})
    if (name.rfind(folder, 0) == 0) return true;
  return false;
}

// A map's texture as GL_CreateTexture makes it (render/pixel_map.cpp).
TextureSpec MapSpec(int w, int h) {
  TextureSpec spec = RGBASpec(w, h);
  spec.unpackAlignment = 1;
  if (spec.target == GL_TEXTURE_2D) spec.wrap = GL_MIRRORED_REPEAT;
  spec.markBorder = true;
  return spec;
}

// A picture's texture as GL_CreateTexture makes it, in a shared texture when the picture may
// share one.
Texture PictureTexture(const PixelMap& map, bool mayShare) {
  return GL_MakeTextureRecord(MapSpec(map.Width(), map.Height()), map.Pixels(), mayShare);
}

// Ends the start-up at once with status 1, the log written out. No destructor runs: the load's
// threads are still at work.
[[noreturn]] void EndProgram() {
  fflush(nullptr);
  std::_Exit(1);
}

// A picture that the load left for later (not decoded), with the size its header gives.
struct LaterPicture {
  EncodedPicture encoded;
  Point size;
};

std::optional<LaterPicture> LeftForLater(const std::uint8_t* bytes, int count) {
  std::shared_ptr<const void> owner = PictureLeftForLater(bytes);
  Point size;
  if (!owner || !PngSize(bytes, count, size)) return std::nullopt;
  return LaterPicture{EncodedPicture{bytes, count, std::move(owner)}, size};
}

}  // namespace

bool IsOutlineName(const std::string& name) {
  return EndsWith(name, "_OL.png") && !Contains(name, "island");
}

PictureForms MatchPictureForms(const std::string& name, const std::regex& outline,
                               const std::regex& grey) {
  PictureForms forms;
  forms.outline = std::regex_match(name, outline) && !IsOutlineName(name);
  forms.grey = std::regex_match(name, grey);
  return forms;
}

bool ResourceControl::NeedsOutline(const std::string& name) const {
  return std::regex_match(name, outlinePattern) && !IsOutlineName(name);
}

bool ResourceControl::NeedsGrey(const std::string& name) const {
  return std::regex_match(name, grayPattern);
}

void ResourceControl::RouteImage(const std::string& name, const std::uint8_t* bytes, int count) {
  RouteImage(name, bytes, count, MatchPictureForms(name, outlinePattern, grayPattern));
}

void ResourceControl::RouteImage(const std::string& name, const std::uint8_t* bytes, int count,
                                 PictureForms forms) {
  if (Contains(name, "img/mouse")) CreateCursor(name, bytes, count);
  if (Contains(name, "islands/island") && !Contains(name, "OL")) {
    LoadIslandImage(name, bytes, count);
  } else if (Contains(name, "units/player") && !Contains(name, "_h.png")) {
    LoadPaletteSheet(name, bytes, count);
    LoadWithOutline(name, bytes, count);
  } else if (forms.outline) {
    LoadWithOutline(name, bytes, count);
  } else {
    LoadPlainImage(name, bytes, count, forms.grey);
  }
}

bool NeedsPixelsByName(const std::string& name) {
  return Contains(name, "img/mouse") || Contains(name, "units/player");
}

void ResourceControl::LoadImage(const std::string& name, const std::uint8_t* bytes, int count) {
  LoadPlainImage(name, bytes, count, NeedsGrey(name));
}

void ResourceControl::LoadPlainImage(const std::string& name, const std::uint8_t* bytes, int count,
                                     bool grey) {
  Point size;
  Texture texture;
  std::optional<DecodedPicture> picture;
  const bool mayShare = MayShareTexture(name);
  const std::optional<LaterPicture> later = LeftForLater(bytes, count);
  if (later) {
    // Named now with its size; decoded when the texture is stored, and so is its grey form.
    size = later->size;
    texture = GL_MakeTextureRecordOfPicture(RGBASpec(size.x, size.y), later->encoded, mayShare);
  } else {
    picture.emplace(bytes, count);
    if (!picture->Ok()) return;
    size = Point(picture->Width(), picture->Height());
    texture = GL_MakeTextureRecord(RGBASpec(size.x, size.y), picture->Pixels(), mayShare);
  }
  const int w = size.x;
  const int h = size.y;

  if (IsOutlineName(name)) {
    // "img/x_OL.png" outlines "x.png", when that was loaded earlier in the archive.
    const std::string base = name.substr(4, name.size() - 4 - 7) + ".png";
    if (ImageExists(base)) Replace(images["img/" + base]->outlineTexture, new Texture(texture));
  }
  ImageData* image = AddImage(name, texture.id, w, h);
  *image->texture = texture;

  if (!grey) return;
  unsigned greyId = 0;
  if (later) {
    greyId =
        GL_MakeTextureOfLater(MapSpec(w, h), std::make_shared<LaterGrey>(later->encoded, size));
  } else {
    PixelMap map = picture->Map();
    map.MakeGrey();
    greyId = GL_CreateTexture(map);
  }
  Replace(image->greyTexture, new Texture{greyId, w, h, false, 0.0f, 0.0f, 1.0f, 1.0f});
}

void ResourceControl::LoadWithOutline(const std::string& name, const std::uint8_t* bytes,
                                      int count) {
  const bool mayShare = MayShareTexture(name);
  if (const std::optional<LaterPicture> later = LeftForLater(bytes, count)) {
    // Named now with its size; the picture and its silhouette are made when their textures are
    // stored, the pivot with the silhouette or when first asked for. The textures are placed as
    // those made at once would be.
    const TextureSpec spec = MapSpec(later->size.x, later->size.y);
    const auto it = images.find(name);
    ImageData* image = nullptr;
    if (it != images.end()) {
      image = it->second.get();
    } else {
      const Texture texture = GL_MakeTextureRecordOfPicture(spec, later->encoded, mayShare);
      image = AddImage(name, texture.id, later->size.x, later->size.y);
      *image->texture = texture;
    }
    auto silhouette = std::make_shared<LaterSilhouette>(later->encoded, later->size);
    Replace(image->outlineTexture,
            new Texture(GL_MakeTextureRecordOfLater(spec, silhouette, mayShare)));
    image->laterPivot = std::move(silhouette);
    return;
  }

  const DecodedPicture picture(bytes, count);
  if (!picture.Ok()) return;
  const PixelMap map = picture.Map();
  const Silhouette silhouette = MakeSilhouette(map);

  auto it = images.find(name);
  ImageData* image = nullptr;
  if (it != images.end()) {
    image = it->second.get();
  } else {
    const Texture texture = PictureTexture(map, mayShare);
    image = AddImage(name, texture.id, map.Width(), map.Height());
    *image->texture = texture;
  }
  Replace(image->outlineTexture, new Texture(PictureTexture(silhouette.map, mayShare)));
  image->pivot = silhouette.pivot;
  image->laterPivot = nullptr;
}

void ResourceControl::LoadIslandImage(const std::string& name, const std::uint8_t* bytes,
                                      int count) {
  const std::string key = name.size() > 4 ? name.substr(4) : "";
  if (const std::optional<LaterPicture> later = LeftForLater(bytes, count)) {
    // Named now with its size; decoded, and its boundary traced, when the texture is stored or
    // the boundary first asked for.
    auto island = std::make_shared<LaterIsland>(later->encoded, later->size);
    islandOutlines[key] = IslandOutline{{}, island};
    AddImage(name, GL_MakeTextureOfLater(MapSpec(later->size.x, later->size.y), island),
             later->size.x, later->size.y);
    return;
  }
  const DecodedPicture picture(bytes, count);
  if (!picture.Ok()) return;
  const PixelMap map = picture.Map();
  islandOutlines[key] = IslandOutline{TraceIslandOutline(map), nullptr};
  AddImage(name, GL_CreateTexture(map), map.Width(), map.Height());
}

void ResourceControl::LoadImagePair(const std::string& name, const std::uint8_t* first,
                                    int firstCount, const std::uint8_t* second, int secondCount) {
  const DecodedPicture top(first, firstCount);
  const DecodedPicture bottom(second, secondCount);
  if (!top.Ok() || !bottom.Ok()) return;
  // Stacking copies whole rows of both pictures into one buffer: sizes that differ would
  // overrun it.
  if (top.Width() != bottom.Width() || top.Height() != bottom.Height()) {
    printf("Image pair %s: the two pictures differ in size\n", name.c_str());
    return;
  }
  const int w = top.Width();
  const int h = top.Height();
  const size_t half = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  std::vector<std::uint8_t> stacked(half * 2);
  std::memcpy(stacked.data(), top.Pixels(), half);
  std::memcpy(stacked.data() + half, bottom.Pixels(), half);
  AddImage(name, UploadRGBA(stacked.data(), w, 2 * h), w, 2 * h);
}

void ResourceControl::CreateCursor(const std::string& name, const std::uint8_t* bytes, int count) {
  // A pointer picture that cannot be used is a damaged installation: the program ends.
  const DecodedPicture picture(bytes, count);
  if (!picture.Ok()) {
    printf("Loading image failed: %s\n", picture.Failure().c_str());
    EndProgram();
  }
  // Bytes R, G, B, A in memory: red in the lowest byte of each little-endian pixel.
  SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(
      picture.Pixels(), picture.Width(), picture.Height(), 32, 4 * picture.Width(), 0x000000FFu,
      0x0000FF00u, 0x00FF0000u, 0xFF000000u);
  if (!surface) {
    printf("Creating surface failed: %s\n", SDL_GetError());
    EndProgram();
  }
  EngineLink<ResourceHost>::Get().RegisterCursor(name, surface);
  SDL_FreeSurface(surface);
}

std::vector<Point> ResourceControl::GetIslandOutline(const std::string& name) const {
  const auto it = islandOutlines.find(name);
  if (it == islandOutlines.end()) return {};
  return it->second.later ? it->second.later->Outline() : it->second.points;
}
