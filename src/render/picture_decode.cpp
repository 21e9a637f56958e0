#include "render/picture_decode.h"

#include <sched.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>

namespace {

// How many pictures the workers may decode beyond the one in use: enough to keep them busy
// while the main thread uploads. Beyond that they go on while the pixels held stay below a
// bound: the decoding that starts before the window exists runs well ahead, and the memory held
// stays bounded.
constexpr size_t kWindow = 64;
constexpr size_t kMaxBytesHeld = 96u << 20;

size_t PixelBytes(const DecodedPixels& picture) {
  return picture.pixels
             ? static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4
             : 0;
}

// Decoding workers: one per core this process may run on, at most eight, and at most
// KORVANE_DECODE_WORKERS when that is set (the test run caps it, since it starts many programs at
// once).
size_t WorkerCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  unsigned cores = sched_getaffinity(0, sizeof(set), &set) == 0
                       ? static_cast<unsigned>(CPU_COUNT(&set))
                       : std::thread::hardware_concurrency();
  cores = std::clamp(cores, 1u, 8u);
  if (const char* cap = std::getenv("KORVANE_DECODE_WORKERS")) {
    const int n = std::atoi(cap);
    if (n > 0) cores = std::min(cores, static_cast<unsigned>(n));
  }
  return cores;
}

// The picture lent by PicturesAhead::Lend (main thread only).
const std::uint8_t* gLentBytes = nullptr;
const DecodedPixels* gLent = nullptr;
// The owner of its bytes when it was left for later, not decoded.
const std::shared_ptr<const void>* gLeftForLater = nullptr;

}  // namespace

DecodedPixels::DecodedPixels(const std::uint8_t* bytes, int count) {
  int channels = 0;
  pixels = stbi_load_from_memory(bytes, count, &width, &height, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    failure = reason ? reason : "";
    return;
  }
  owner.reset(pixels, [](std::uint8_t* decoded) { stbi_image_free(decoded); });
}

std::shared_ptr<const void> PictureLeftForLater(const std::uint8_t* bytes) {
  if (!gLeftForLater || bytes != gLentBytes) return nullptr;
  return *gLeftForLater;
}

std::shared_ptr<const std::uint8_t> LentPixelsAt(const void* pixels, std::size_t size) {
  if (!gLent || !gLent->pixels || pixels != gLent->pixels) return nullptr;
  if (size > PixelBytes(*gLent)) return nullptr;
  return gLent->owner;
}

DecodedPicture::DecodedPicture(const std::uint8_t* bytes, int count) {
  if (gLent && bytes == gLentBytes) {
    picture_ = gLent;
    return;
  }
  own_ = std::make_unique<DecodedPixels>(bytes, count);
  picture_ = own_.get();
}

PicturesAhead::PicturesAhead(std::vector<std::pair<const std::uint8_t*, int>> pictures)
    : pictures_(std::move(pictures)),
      decoded_(pictures_.size()),
      state_(pictures_.size(), State::kWaiting) {
  Start();
}

PicturesAhead::PicturesAhead(std::vector<std::pair<const std::uint8_t*, int>> pictures,
                             std::vector<bool> wantedSoFar)
    : pictures_(std::move(pictures)),
      decoded_(pictures_.size()),
      state_(pictures_.size(), State::kWaiting),
      settled_(false) {
  // None wanted so far is not an empty list, which wants every picture.
  wantedSoFar.resize(pictures_.size(), false);
  wanted_ = std::move(wantedSoFar);
  Start();
}

void PicturesAhead::Start() {
  const size_t count = std::min(WorkerCount(), pictures_.size());
  for (size_t i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
}

PicturesAhead::~PicturesAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  gLent = nullptr;
  gLentBytes = nullptr;
  gLeftForLater = nullptr;
}

bool PicturesAhead::Wanted(size_t index) const { return index >= wanted_.size() || wanted_[index]; }

size_t PicturesAhead::NextToDecode() {
  while (scan_ < pictures_.size() && (state_[scan_] != State::kWaiting || !Wanted(scan_))) ++scan_;
  return scan_;
}

void PicturesAhead::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    size_t index = 0;
    changed_.wait(lock, [&] {
      if (stop_) return true;
      index = NextToDecode();
      // Nothing left for now: done once the choice is settled, else wait for it.
      if (index >= pictures_.size()) return settled_;
      return index <= inUse_ + kWindow || bytesHeld_ < kMaxBytesHeld;
    });
    if (stop_ || index >= pictures_.size()) return;
    Decode(lock, index);
    changed_.notify_all();
  }
}

void PicturesAhead::Decode(std::unique_lock<std::mutex>& lock, size_t index) {
  state_[index] = State::kDecoding;
  lock.unlock();
  auto picture = std::make_unique<DecodedPixels>(pictures_[index].first, pictures_[index].second);
  lock.lock();
  bytesHeld_ += PixelBytes(*picture);
  decoded_[index] = std::move(picture);
  state_[index] = State::kDecoded;
}

void PicturesAhead::SetWanted(std::vector<bool> wanted, std::shared_ptr<const void> bytesOwner) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    wanted_ = std::move(wanted);
    bytesOwner_ = std::move(bytesOwner);
    settled_ = true;
    // A picture passed over before may be wanted now.
    scan_ = 0;
  }
  changed_.notify_all();
}

void PicturesAhead::Lend(size_t index) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The picture lent before is done with.
  if (index > 0 && index - 1 < decoded_.size() && decoded_[index - 1]) {
    bytesHeld_ -= PixelBytes(*decoded_[index - 1]);
    decoded_[index - 1].reset();
  }
  inUse_ = index;
  settled_ = true;
  changed_.notify_all();
  gLent = nullptr;
  gLentBytes = nullptr;
  gLeftForLater = nullptr;
  if (index >= pictures_.size()) return;
  // A picture that no worker has taken yet is decoded here when wanted, else lent as it is.
  changed_.wait(lock, [&] { return state_[index] != State::kDecoding; });
  if (state_[index] == State::kWaiting && Wanted(index)) {
    Decode(lock, index);
  }
  gLent = decoded_[index].get();
  gLentBytes = pictures_[index].first;
  if (!gLent && !Wanted(index) && bytesOwner_) gLeftForLater = &bytesOwner_;
}
