#pragma once
// Pictures of the archive decoded to RGBA rows (top to bottom). The start-up load decodes its
// pictures ahead on worker threads (PicturesAhead); a loader that then decodes the same bytes
// borrows that result instead of decoding again, so what is loaded does not change.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "render/pixel_map.h"

// One decoded picture; no pixels when the bytes are no picture.
struct DecodedPixels {
  DecodedPixels() = default;
  DecodedPixels(const std::uint8_t* bytes, int count);
  DecodedPixels(const DecodedPixels&) = delete;
  DecodedPixels& operator=(const DecodedPixels&) = delete;

  // The decoder's buffer; shared, so that a texture stored on the loader thread can keep it
  // after the picture is done with.
  std::shared_ptr<std::uint8_t> owner;
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::string failure;  // why decoding failed
};

// The picture that the bytes hold: the one decoded ahead for exactly these bytes when there is
// one, else decoded here.
class DecodedPicture {
 public:
  DecodedPicture(const std::uint8_t* bytes, int count);
  DecodedPicture(const DecodedPicture&) = delete;
  DecodedPicture& operator=(const DecodedPicture&) = delete;

  bool Ok() const { return picture_->pixels != nullptr; }
  // Shared with a picture decoded ahead: read, never write.
  std::uint8_t* Pixels() const { return picture_->pixels; }
  int Width() const { return picture_->width; }
  int Height() const { return picture_->height; }
  PixelMap Map() const { return PixelMap(picture_->pixels, picture_->width, picture_->height); }
  const std::string& Failure() const { return picture_->failure; }

 private:
  std::unique_ptr<DecodedPixels> own_;
  const DecodedPixels* picture_ = nullptr;
};

// The owner of the bytes of the picture lent now when the caller left it for later (see
// PicturesAhead::SetWanted) and these are its bytes, else null. Main thread only.
std::shared_ptr<const void> PictureLeftForLater(const std::uint8_t* bytes);

// The buffer of the picture lent now when `pixels` is its first pixel and `size` bytes lie within
// it, else null. The holder keeps the pixels alive past the next Lend. Main thread only.
std::shared_ptr<const std::uint8_t> LentPixelsAt(const void* pixels, std::size_t size);

// Decodes a list of encoded pictures on worker threads, ahead of the one in use by a bounded
// number of pictures or of pixel bytes. The bytes must stay in place while the object lives. Main
// thread: Lend(i), in increasing order, waits for picture i (or decodes it, when no worker has
// taken it yet) and lends it to the DecodedPictures made of its bytes until the next Lend or the
// end of the object.
class PicturesAhead {
 public:
  // Every picture of the list is wanted.
  explicit PicturesAhead(std::vector<std::pair<const std::uint8_t*, int>> pictures);
  // Only the pictures that `wantedSoFar` marks are decoded (one beyond it is not) until
  // SetWanted gives the caller's choice: the others may or may not be wanted, and wait for it.
  PicturesAhead(std::vector<std::pair<const std::uint8_t*, int>> pictures,
                std::vector<bool> wantedSoFar);
  ~PicturesAhead();
  PicturesAhead(const PicturesAhead&) = delete;
  PicturesAhead& operator=(const PicturesAhead&) = delete;

  // Lending before SetWanted settles the choice as it stands, with no owner of the bytes.
  void Lend(size_t index);
  // The pictures the caller decodes later itself: `wanted[i]` false (a picture beyond the list is
  // wanted). Those not yet decoded are skipped, and Lend lends their bytes, kept alive by
  // `bytesOwner`, as left for later.
  void SetWanted(std::vector<bool> wanted, std::shared_ptr<const void> bytesOwner);

 private:
  enum class State : std::uint8_t { kWaiting, kDecoding, kDecoded };

  void Start();
  void Work();
  // Decodes picture `index` with the lock released meanwhile, and keeps it as decoded.
  void Decode(std::unique_lock<std::mutex>& lock, size_t index);
  bool Wanted(size_t index) const;
  // The first picture a worker may take, or the list's size when none is left for now
  // (mutex_ held).
  size_t NextToDecode();

  std::vector<std::pair<const std::uint8_t*, int>> pictures_;
  std::vector<std::unique_ptr<DecodedPixels>> decoded_;
  std::vector<State> state_;
  std::vector<bool> wanted_;  // empty: every picture
  bool settled_ = true;       // false while only the pictures wanted so far are known
  std::shared_ptr<const void> bytesOwner_;
  size_t scan_ = 0;       // no picture before it is left to decode with the choice as it stands
  size_t inUse_ = 0;      // the picture lent last; workers stay within a window after it
  size_t bytesHeld_ = 0;  // pixels decoded and not yet done with
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> workers_;
};
