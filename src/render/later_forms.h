#pragma once
// The generated forms of a picture that the archive load left for later (see
// SetPicturesStoredLater in render/texture_loader.h): its silhouette with the pivot, its grey
// form, and an island's traced boundary. Each is made from the picture's bytes when it is first
// needed: by the thread that stores the waiting textures, by a first draw, or on the main thread
// when something asks for the pivot or the boundary before. The small results are kept once
// made; the pixels are made again whenever their texture is stored. Every method may run on any
// thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "core/point.h"
#include "render/pixel_map.h"
#include "render/texture_loader.h"

class LaterForm : public LaterPixels {
 public:
  // `size` is the one the picture's header gives, which its textures were named with.
  LaterForm(EncodedPicture picture, Point size) : picture_(std::move(picture)), size_(size) {}

 protected:
  // The picture's pixels; none when it does not decode to its size.
  std::optional<PixelMap> Decode() const;
  // The map's pixels, kept alive by the pointer.
  static std::shared_ptr<const std::uint8_t> Held(PixelMap map);

 private:
  EncodedPicture picture_;
  Point size_;
};

// The dilated white silhouette (MakeSilhouette) and its pivot.
class LaterSilhouette final : public LaterForm {
 public:
  using LaterForm::LaterForm;
  std::shared_ptr<const std::uint8_t> Make() const override;
  // (-1, -1) when the picture does not decode to its size.
  Point Pivot() const;

 private:
  void Keep(Point pivot) const;

  mutable std::mutex mutex_;
  mutable std::optional<Point> pivot_;
};

// The picture with every solid pixel grey (PixelMap::MakeGrey).
class LaterGrey final : public LaterForm {
 public:
  using LaterForm::LaterForm;
  std::shared_ptr<const std::uint8_t> Make() const override;
};

// An island picture as it is, and its traced boundary (TraceIslandOutline).
class LaterIsland final : public LaterForm {
 public:
  using LaterForm::LaterForm;
  std::shared_ptr<const std::uint8_t> Make() const override;
  // Empty when the picture does not decode to its size.
  std::vector<Point> Outline() const;

 private:
  // The picture, with its boundary traced and kept unless it already is.
  std::optional<PixelMap> DecodeAndTrace() const;

  mutable std::mutex mutex_;
  mutable std::optional<std::vector<Point>> outline_;
};
