/*
 * Decodes a picture's bytes on demand and derives its pixels, plus a small result (pivot or
 * boundary) kept under a mutex. Pivot and Outline return the kept result, or first run the work
 * that Make shares. That work runs outside the lock, so two threads may repeat it; the first
 * result stored stays.
 */
#include "render/later_forms.h"

#include <utility>

#include "render/image_variants.h"
#include "render/picture_decode.h"

std::optional<PixelMap> LaterForm::Decode() const {
  const DecodedPixels decoded(picture_.bytes, picture_.count);
  if (!decoded.pixels || decoded.width != size_.x || decoded.height != size_.y) return std::nullopt;
  return PixelMap(decoded.pixels, decoded.width, decoded.height);
}

std::shared_ptr<const std::uint8_t> LaterForm::Held(PixelMap map) {
  const std::shared_ptr<PixelMap> held = std::make_shared<PixelMap>(std::move(map));
  // Shares ownership of the whole map while pointing at its pixels, so the map lives as long as
  // the returned pointer.
  return std::shared_ptr<const std::uint8_t>(held,
                                             reinterpret_cast<const std::uint8_t*>(held->Pixels()));
}

std::shared_ptr<const std::uint8_t> LaterSilhouette::Make() const {
  const std::optional<PixelMap> picture = Decode();
  if (!picture) {
    // Stored on failure too, because Pivot dereferences the value after Make without checking it.
    Keep(Point(-1, -1));
    return nullptr;
  }
  Silhouette silhouette = MakeSilhouette(*picture);
  Keep(silhouette.pivot);
  return Held(std::move(silhouette.map));
}

void LaterSilhouette::Keep(Point pivot) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!pivot_) pivot_ = pivot;
}

Point LaterSilhouette::Pivot() const {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (pivot_) return *pivot_;
  }
  // Called with the lock released, since Keep locks the same non-recursive mutex.
  Make();
  const std::lock_guard<std::mutex> lock(mutex_);
  return *pivot_;
}

std::shared_ptr<const std::uint8_t> LaterGrey::Make() const {
  std::optional<PixelMap> picture = Decode();
  if (!picture) return nullptr;
  picture->MakeGrey();
  return Held(std::move(*picture));
}

std::optional<PixelMap> LaterIsland::DecodeAndTrace() const {
  std::optional<PixelMap> picture = Decode();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The picture is still returned, as Make needs its pixels even when the boundary is known.
    if (outline_) return picture;
  }
  // A failed decode keeps an empty boundary, so Outline has a value to return and later calls do
  // not decode again.
  std::vector<Point> outline = picture ? TraceIslandOutline(*picture) : std::vector<Point>();
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!outline_) outline_ = std::move(outline);
  return picture;
}

std::shared_ptr<const std::uint8_t> LaterIsland::Make() const {
  std::optional<PixelMap> picture = DecodeAndTrace();
  if (!picture) return nullptr;
  return Held(std::move(*picture));
}

std::vector<Point> LaterIsland::Outline() const {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (outline_) return *outline_;
  }
  DecodeAndTrace();
  const std::lock_guard<std::mutex> lock(mutex_);
  return *outline_;
}
