#include "render/texture_loader.h"

#include <GL/glew.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

#include "render/gl_error.h"
#include "render/gl_vertices.h"
#include "render/picture_decode.h"

namespace {

// Pixel bytes that may wait for the thread; the main thread waits beyond that, so that memory
// stays bounded when the driver falls behind.
constexpr std::size_t kMaxBytesQueued = 64u << 20;
// Buffers are kept and reused; sizes rounded up to a power of two from this let most of them
// serve a later picture of another size.
constexpr std::size_t kSmallestBuffer = 64u << 10;

TextureLoaderThread* gRunning = nullptr;
// The names handed out while a draw recorder is set.
unsigned gRecordedNames = 0;

void Store(const TextureSpec& spec, unsigned name, const void* pixels) {
  glBindTexture(spec.target, name);
  glTexParameteri(spec.target, GL_TEXTURE_MIN_FILTER, spec.filter);
  glTexParameteri(spec.target, GL_TEXTURE_MAG_FILTER, spec.filter);
  if (spec.wrap != 0) {
    glTexParameteri(spec.target, GL_TEXTURE_WRAP_S, spec.wrap);
    glTexParameteri(spec.target, GL_TEXTURE_WRAP_T, spec.wrap);
  }
  if (spec.markBorder) {
    const GLfloat yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    glTexParameterfv(spec.target, GL_TEXTURE_BORDER_COLOR, yellow);
  }
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  if (alignment != spec.unpackAlignment) glPixelStorei(GL_UNPACK_ALIGNMENT, spec.unpackAlignment);
  glTexImage2D(spec.target, 0, spec.internalFormat, spec.width, spec.height, 0, spec.format,
               GL_UNSIGNED_BYTE, pixels);
  if (alignment != spec.unpackAlignment) glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

// The bytes GL reads for the texture: rows padded to the unpack alignment, but the last.
std::size_t ByteCount(const TextureSpec& spec) {
  if (spec.width <= 0 || spec.height <= 0) return 0;
  const std::size_t row =
      static_cast<std::size_t>(spec.width) * static_cast<std::size_t>(spec.bytesPerPixel);
  const std::size_t align = spec.unpackAlignment > 0 ? spec.unpackAlignment : 1;
  const std::size_t stride = (row + align - 1) / align * align;
  return stride * static_cast<std::size_t>(spec.height - 1) + row;
}

// A context sharing the current one's textures, for a storing thread; the current context stays
// current. Null without a window or a current context, or when the window system refuses.
SDL_GLContext MakeSharedContext(SDL_Window* window) {
  SDL_GLContext mainContext = SDL_GL_GetCurrentContext();
  if (!window || !mainContext) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  // Creating a context makes it current here: the window's context comes back.
  SDL_GL_MakeCurrent(window, mainContext);
  return context;
}

// A picture placed in a page: its first texel there, and its pixels (shared or copied), the
// picture they are decoded from, or what makes them.
struct Piece {
  TextureSpec spec;
  int x = 0;
  int y = 0;
  std::shared_ptr<const std::uint8_t> pixels;
  EncodedPicture encoded;
  std::shared_ptr<const LaterPixels> later;
};

constexpr int kPageSize = 2048;

// The bytes of a page with its pieces in place, in RGBA rows.
std::vector<std::uint8_t> ComposePage(const std::vector<Piece>& pieces) {
  std::vector<std::uint8_t> page(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
  for (const Piece& piece : pieces) {
    const int w = piece.spec.width;
    const int h = piece.spec.height;
    const std::uint8_t* source = piece.pixels.get();
    std::optional<DecodedPixels> decoded;
    std::shared_ptr<const std::uint8_t> made;
    if (!source && piece.encoded.bytes) {
      decoded.emplace(piece.encoded.bytes, piece.encoded.count);
      // A picture that does not decode to its size stays empty, as its own texture would.
      if (decoded->width == w && decoded->height == h) source = decoded->pixels;
    }
    if (!source && piece.later) {
      made = piece.later->Make();
      source = made.get();
    }
    if (!source) continue;
    const std::size_t align = piece.spec.unpackAlignment > 0 ? piece.spec.unpackAlignment : 1;
    const std::size_t stride = (static_cast<std::size_t>(w) * 4 + align - 1) / align * align;
    // Beyond an edge, a repeating texture samples the opposite edge; a mirrored or clamped one
    // the edge itself.
    const bool repeats = piece.spec.wrap == 0 || piece.spec.wrap == GL_REPEAT;
    const int before = repeats ? w - 1 : 0;
    const int after = repeats ? 0 : w - 1;
    for (int y = -1; y <= h; ++y) {
      int from = y;
      if (y < 0) from = repeats ? h - 1 : 0;
      if (y >= h) from = repeats ? 0 : h - 1;
      const std::uint8_t* row = source + stride * static_cast<std::size_t>(from);
      std::uint8_t* to =
          page.data() + (static_cast<std::size_t>(piece.y + y) * kPageSize + piece.x - 1) * 4;
      std::memcpy(to, row + before * 4, 4);
      std::memcpy(to + 4, row, static_cast<std::size_t>(w) * 4);
      std::memcpy(to + 4 + static_cast<std::size_t>(w) * 4, row + after * 4, 4);
    }
  }
  return page;
}

// The texture of a page: nearest filtering, as the pictures it holds; the frames make the wrap
// mode irrelevant.
TextureSpec PageSpec() {
  TextureSpec spec;
  spec.target = GL_TEXTURE_2D;
  spec.internalFormat = GL_RGBA;
  spec.format = GL_RGBA;
  spec.width = kPageSize;
  spec.height = kPageSize;
  spec.filter = GL_NEAREST;
  spec.wrap = GL_CLAMP_TO_EDGE;
  return spec;
}

// The textures named and kept for later, and the thread that stores them.
class WaitingTextures {
 public:
  ~WaitingTextures() { Stop(); }

  void SetDefer(bool on) { defer_ = on; }
  bool Deferring() const { return defer_; }

  unsigned Keep(const TextureSpec& spec, const void* pixels) {
    Waiting waiting;
    waiting.spec = spec;
    const std::size_t size = ByteCount(spec);
    if (pixels) {
      waiting.decoded = LentPixelsAt(pixels, size);
      if (!waiting.decoded && size > 0) {
        std::shared_ptr<std::uint8_t> copy(new std::uint8_t[size],
                                           std::default_delete<std::uint8_t[]>());
        std::memcpy(copy.get(), pixels, size);
        waiting.decoded = std::move(copy);
      }
    }
    return Enqueue(std::move(waiting));
  }

  unsigned KeepEncoded(const TextureSpec& spec, EncodedPicture picture) {
    Waiting waiting;
    waiting.spec = spec;
    waiting.encoded = std::move(picture);
    return Enqueue(std::move(waiting));
  }

  unsigned KeepLater(const TextureSpec& spec, std::shared_ptr<const LaterPixels> pixels) {
    Waiting waiting;
    waiting.spec = spec;
    waiting.later = std::move(pixels);
    return Enqueue(std::move(waiting));
  }

  // A page that waits, without pieces yet.
  unsigned KeepPage() {
    Waiting waiting;
    waiting.spec = PageSpec();
    waiting.pieces = std::make_shared<std::vector<Piece>>();
    return Enqueue(std::move(waiting));
  }

  // Adds the piece to the page while it still waits; false once it is being or was stored.
  bool AddPiece(unsigned page, Piece piece) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = waiting_.find(page);
    if (it == waiting_.end() || !it->second.pieces) return false;
    it->second.pieces->push_back(std::move(piece));
    return true;
  }

  void Use(unsigned name) {
    // No texture is named 0 (a picture that is missing draws with it).
    if (name == 0 || count_.load() == 0) return;
    std::unique_lock<std::mutex> lock(mutex_);
    const auto it = waiting_.find(name);
    if (it != waiting_.end()) {
      Waiting waiting = std::move(it->second);
      waiting_.erase(it);
      lock.unlock();
      StoreWaiting(waiting, name);
      storedAtFirstUse_.fetch_add(1);
      count_.fetch_sub(1);
      return;
    }
    // In the storing thread's hands: complete once it has finished it.
    changed_.wait(lock, [&] { return inHand_ != name; });
  }

  void Forget(unsigned name) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (waiting_.erase(name) != 0) count_.fetch_sub(1);
    changed_.wait(lock, [&] { return inHand_ != name; });
  }

  bool Start(SDL_Window* window) {
    Stop();
    if (count_.load() == 0) return true;
    if (!window || !SDL_GL_GetCurrentContext()) return false;
    context_ = MakeSharedContext(window);
    if (!context_) {
      printf("Pictures are stored at first use: no shared GL context (%s)\n", SDL_GetError());
      fflush(stdout);
      return false;
    }
    window_ = window;
    stop_ = false;
    started_ = false;
    current_ = false;
    thread_ = std::thread(&WaitingTextures::Run, this);
    // The window system is not used by both threads at once while the context becomes current.
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return started_; });
    if (current_) return true;
    lock.unlock();
    Stop();
    return false;
  }

  void Stop() {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }

  void StoreAll() {
    for (;;) {
      unsigned name = 0;
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        while (!order_.empty() && waiting_.count(order_.front()) == 0) order_.pop_front();
        if (order_.empty()) break;
        name = order_.front();
      }
      Use(name);
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return inHand_ == 0; });
  }

  std::size_t Count() const { return count_.load(); }
  std::size_t StoredAtFirstUse() const { return storedAtFirstUse_.load(); }

  struct Waiting {
    TextureSpec spec;
    std::shared_ptr<const std::uint8_t> decoded;  // the pixels, shared or copied, or
    EncodedPicture encoded;                       // the picture they are decoded from, or
    std::shared_ptr<const LaterPixels> later;     // what makes them, or
    std::shared_ptr<std::vector<Piece>> pieces;   // the pictures of a page
  };

  // Stores the texture with its pixels, decoding them first when it keeps a picture.
  static void StoreWaiting(const Waiting& waiting, unsigned name) {
    if (waiting.pieces) {
      Store(waiting.spec, name, ComposePage(*waiting.pieces).data());
      return;
    }
    if (waiting.later) {
      const std::shared_ptr<const std::uint8_t> made = waiting.later->Make();
      Store(waiting.spec, name, made.get());
      return;
    }
    if (!waiting.encoded.bytes) {
      Store(waiting.spec, name, waiting.decoded.get());
      return;
    }
    const DecodedPixels picture(waiting.encoded.bytes, waiting.encoded.count);
    const bool fits = picture.width == waiting.spec.width && picture.height == waiting.spec.height;
    Store(waiting.spec, name, fits ? picture.pixels : nullptr);
  }

  // Every waiting texture, in the order made, no longer waiting.
  std::vector<std::pair<unsigned, Waiting>> TakeAll() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::pair<unsigned, Waiting>> taken;
    for (const unsigned name : order_) {
      const auto it = waiting_.find(name);
      if (it == waiting_.end()) continue;
      taken.emplace_back(name, std::move(it->second));
      waiting_.erase(it);
    }
    order_.clear();
    count_.fetch_sub(taken.size());
    return taken;
  }

  void PutBack(unsigned name, Waiting waiting) {
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_.emplace(name, std::move(waiting));
    order_.push_back(name);
    count_.fetch_add(1);
  }

 private:
  // Names a texture for the waiting one and puts it last in line.
  unsigned Enqueue(Waiting waiting) {
    GLuint name = 0;
    glGenTextures(1, &name);
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_.emplace(name, std::move(waiting));
    order_.push_back(name);
    count_.fetch_add(1);
    changed_.notify_all();
    return name;
  }

  void Run() {
    bool current = SDL_GL_MakeCurrent(window_, context_) == 0;
    if (!current) current = SDL_GL_MakeCurrent(nullptr, context_) == 0;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      started_ = true;
      current_ = current;
    }
    changed_.notify_all();
    if (!current) return;
    for (;;) {
      Waiting waiting;
      unsigned name = 0;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_ && !order_.empty() && name == 0) {
          const unsigned next = order_.front();
          order_.pop_front();
          const auto it = waiting_.find(next);
          if (it == waiting_.end()) continue;
          name = next;
          waiting = std::move(it->second);
          waiting_.erase(it);
          inHand_ = name;
        }
        if (name == 0) break;
      }
      StoreWaiting(waiting, name);
      // Complete before the main context may bind it.
      glFinish();
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        inHand_ = 0;
        count_.fetch_sub(1);
      }
      changed_.notify_all();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glFinish();
    SDL_GL_MakeCurrent(window_, nullptr);
  }

  bool defer_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_map<unsigned, Waiting> waiting_;
  std::deque<unsigned> order_;
  unsigned inHand_ = 0;  // the texture the thread is storing
  std::atomic<std::size_t> count_{0};
  std::atomic<std::size_t> storedAtFirstUse_{0};
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::thread thread_;
  bool stop_ = false;
  bool started_ = false;
  bool current_ = false;
};

WaitingTextures gWaiting;

bool gPicturesLater = false;
std::vector<std::string> gPicturesFirst;

}  // namespace

void SetPicturesStoredLater(bool on, std::vector<std::string> first) {
  gPicturesLater = on;
  gPicturesFirst = std::move(first);
}

bool ArePicturesStoredLater() { return gPicturesLater; }

bool IsPictureStoredLater(const std::string& name) {
  if (!gPicturesLater) return false;
  for (const std::string& first : gPicturesFirst)
    if (name.compare(0, first.size(), first) == 0) return false;
  return true;
}

struct StoredForAWhile::Held {
  std::vector<std::pair<unsigned, WaitingTextures::Waiting>> textures;
};

StoredForAWhile::StoredForAWhile() : held_(std::make_unique<Held>()) {
  held_->textures = gWaiting.TakeAll();
  for (const auto& [name, waiting] : held_->textures) WaitingTextures::StoreWaiting(waiting, name);
}

StoredForAWhile::~StoredForAWhile() {
  for (auto& [name, waiting] : held_->textures) {
    // An empty image: the texture is as incomplete as one never stored.
    glBindTexture(waiting.spec.target, name);
    glTexImage2D(waiting.spec.target, 0, waiting.spec.internalFormat, 0, 0, 0, waiting.spec.format,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(waiting.spec.target, 0);
    gWaiting.PutBack(name, std::move(waiting));
  }
}

void GL_SetDeferTextures(bool on) { gWaiting.SetDefer(on); }
void GL_UseTexture(unsigned name) { gWaiting.Use(name); }
bool GL_StoreWaitingTextures(SDL_Window* window) { return gWaiting.Start(window); }
void GL_StoreAllWaitingTextures() { gWaiting.StoreAll(); }
void GL_ForgetWaitingTexture(unsigned name) { gWaiting.Forget(name); }
std::size_t GL_WaitingTextureCount() { return gWaiting.Count(); }
std::size_t GL_TexturesStoredAtFirstUse() { return gWaiting.StoredAtFirstUse(); }
void GL_StopStoringThread() { gWaiting.Stop(); }

unsigned GL_MakeTexture(const TextureSpec& spec, const void* pixels) {
  // Under a draw recorder there is no GL context: the texture gets a name of its own, which the
  // draws of its pictures report, and nothing is stored.
  if (GL_GetDrawRecorder()) return ++gRecordedNames;
  if (gWaiting.Deferring()) return gWaiting.Keep(spec, pixels);
  if (gRunning) return gRunning->Queue(spec, pixels);
  GLuint name = 0;
  glGenTextures(1, &name);
  Store(spec, name, pixels);
  return name;
}

unsigned GL_MakeTextureOfPicture(const TextureSpec& spec, EncodedPicture picture) {
  if (!GL_GetDrawRecorder() && gWaiting.Deferring())
    return gWaiting.KeepEncoded(spec, std::move(picture));
  const DecodedPixels decoded(picture.bytes, picture.count);
  const bool fits = decoded.width == spec.width && decoded.height == spec.height;
  return GL_MakeTexture(spec, fits ? decoded.pixels : nullptr);
}

unsigned GL_MakeTextureOfLater(const TextureSpec& spec, std::shared_ptr<const LaterPixels> pixels) {
  if (!GL_GetDrawRecorder() && gWaiting.Deferring())
    return gWaiting.KeepLater(spec, std::move(pixels));
  const std::shared_ptr<const std::uint8_t> made = pixels->Make();
  return GL_MakeTexture(spec, made.get());
}

void GL_WaitForTextures() {
  if (gRunning) gRunning->Wait();
}

void TextureLoaderThread::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.empty() && bytesQueued_ == 0; });
}

bool TextureLoaderThread::Start(SDL_Window* window) {
  if (thread_.joinable() || gRunning) return false;
  if (!window || !SDL_GL_GetCurrentContext()) {
    printf("Textures are made on the main thread: no window context to share\n");
    fflush(stdout);
    return false;
  }
  context_ = MakeSharedContext(window);
  if (!context_) {
    printf("Textures are made on the main thread: no shared GL context (%s)\n", SDL_GetError());
    fflush(stdout);
    return false;
  }
  // A texture of the window's context that the thread must see: some systems make the context
  // without sharing.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGenTextures(1, &probe_);
  glBindTexture(GL_TEXTURE_2D, probe_);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  glFinish();
  window_ = window;
  failure_.clear();
  started_ = current_ = stop_ = false;
  bytesQueued_ = 0;
  thread_ = std::thread(&TextureLoaderThread::Run, this);
  // The main thread waits while the thread makes its context current: the window system is not
  // used by both at once.
  bool current = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return started_; });
    current = current_;
  }
  glDeleteTextures(1, &probe_);
  if (!current) {
    thread_.join();
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    printf("Textures are made on the main thread: %s\n", failure_.c_str());
    fflush(stdout);
    return false;
  }
  gRunning = this;
  return true;
}

void TextureLoaderThread::Finish() {
  if (!thread_.joinable()) return;
  if (gRunning == this) gRunning = nullptr;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
  SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  spare_.clear();
}

void TextureLoaderThread::WaitForRoom(std::size_t size, std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [&] { return bytesQueued_ == 0 || bytesQueued_ + size <= kMaxBytesQueued; });
}

TextureLoaderThread::Buffer TextureLoaderThread::TakeBuffer(std::size_t size) {
  for (auto it = spare_.begin(); it != spare_.end(); ++it) {
    if (it->capacity < size) continue;
    Buffer taken = std::move(*it);
    spare_.erase(it);
    return taken;
  }
  Buffer made;
  made.capacity = kSmallestBuffer;
  while (made.capacity < size) made.capacity *= 2;
  made.bytes.reset(new std::uint8_t[made.capacity]);
  return made;
}

unsigned TextureLoaderThread::Queue(const TextureSpec& spec, const void* pixels, unsigned name) {
  // Named here, in the shared name space: the caller keeps the name at once.
  if (name == 0) glGenTextures(1, &name);
  Job job;
  job.spec = spec;
  job.name = name;
  job.size = ByteCount(spec);
  if (pixels) job.decoded = LentPixelsAt(pixels, job.size);
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Shared pixels count against the bound too: they stay held until stored.
    WaitForRoom(job.size, lock);
    if (pixels && !job.decoded) job.pixels = TakeBuffer(job.size);
  }
  // Copied outside the lock: the buffer is this thread's until it is queued.
  if (job.pixels.bytes && job.size > 0) std::memcpy(job.pixels.bytes.get(), pixels, job.size);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    bytesQueued_ += job.size;
    jobs_.push_back(std::move(job));
  }
  changed_.notify_all();
  return name;
}

void TextureLoaderThread::Run() {
  // With the window's surface where the system allows it on two threads (GLX); else, as EGL
  // wants, with no surface at all: the thread never draws.
  bool current = SDL_GL_MakeCurrent(window_, context_) == 0;
  if (!current) current = SDL_GL_MakeCurrent(nullptr, context_) == 0;
  std::string failure;
  if (!current) {
    // SDL keeps its error text per thread: handed over for the main thread's log line.
    failure = std::string("the shared GL context cannot be made current (") + SDL_GetError() + ")";
  } else if (glIsTexture(probe_) != GL_TRUE) {
    failure = "the second GL context does not share the window's textures";
    current = false;
    SDL_GL_MakeCurrent(window_, nullptr);
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    started_ = true;
    current_ = current;
    failure_ = failure;
  }
  changed_.notify_all();
  if (!current) return;

  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (jobs_.empty()) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Store(job.spec, job.name, job.decoded ? job.decoded.get() : job.pixels.bytes.get());
    PrintGLError();
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      bytesQueued_ -= job.size;
      if (job.pixels.bytes) spare_.push_back(std::move(job.pixels));
    }
    changed_.notify_all();
  }
  // Complete before the main context uses them; the main thread waits in Finish meanwhile.
  glBindTexture(GL_TEXTURE_2D, 0);
  glFinish();
  SDL_GL_MakeCurrent(window_, nullptr);
}

namespace {

// The page that pictures are being placed in: where the next one goes on the current shelf (a
// row of pictures as high as its highest), and, for a page stored when packing ends, its pieces.
struct OpenPage {
  unsigned name = 0;
  int x = 0;
  int y = 0;
  int shelf = 0;
  std::vector<Piece> pieces;
};

bool gPacking = false;
OpenPage gPageNow;    // pictures stored now
OpenPage gPageLater;  // pictures stored later

void StorePageNow(OpenPage& page) {
  if (page.name != 0) {
    const std::vector<std::uint8_t> pixels = ComposePage(page.pieces);
    if (gRunning)
      gRunning->Queue(PageSpec(), pixels.data(), page.name);
    else
      Store(PageSpec(), page.name, pixels.data());
  }
  page = OpenPage();
}

bool Packable(const TextureSpec& spec) {
  const bool wraps = spec.wrap == 0 || spec.wrap == GL_REPEAT || spec.wrap == GL_MIRRORED_REPEAT ||
                     spec.wrap == GL_CLAMP_TO_EDGE;
  return gPacking && !GL_GetDrawRecorder() && spec.target == GL_TEXTURE_2D &&
         spec.internalFormat == GL_RGBA && spec.format == GL_RGBA && spec.bytesPerPixel == 4 &&
         spec.filter == GL_NEAREST && wraps && spec.width > 0 && spec.height > 0 &&
         spec.width <= kLargestPackedPicture && spec.height <= kLargestPackedPicture;
}

// Takes room for the piece with its frame in the open page, opening a new page when it is full
// (or none is open).
void TakeRoom(OpenPage& page, bool later, Piece& piece) {
  const int w = piece.spec.width + 2;
  const int h = piece.spec.height + 2;
  if (page.name != 0 && page.x + w > kPageSize) {
    page.y += page.shelf;
    page.x = 0;
    page.shelf = 0;
  }
  if (page.name != 0 && page.y + h > kPageSize) {
    if (later)
      page = OpenPage();
    else
      StorePageNow(page);
  }
  if (page.name == 0) {
    if (later) {
      page.name = gWaiting.KeepPage();
    } else {
      GLuint name = 0;
      glGenTextures(1, &name);
      page.name = name;
    }
  }
  piece.x = page.x + 1;
  piece.y = page.y + 1;
  page.x += w;
  if (h > page.shelf) page.shelf = h;
}

Texture PlacePiece(Piece piece) {
  const bool later = gWaiting.Deferring();
  OpenPage& page = later ? gPageLater : gPageNow;
  for (;;) {
    TakeRoom(page, later, piece);
    const unsigned name = page.name;
    const float size = static_cast<float>(kPageSize);
    const Texture placed{name,
                         piece.spec.width,
                         piece.spec.height,
                         true,
                         static_cast<float>(piece.x) / size,
                         static_cast<float>(piece.y) / size,
                         static_cast<float>(piece.spec.width) / size,
                         static_cast<float>(piece.spec.height) / size};
    if (!later) {
      page.pieces.push_back(std::move(piece));
      return placed;
    }
    if (gWaiting.AddPiece(name, piece)) return placed;
    // The page was stored meanwhile (a first use): the picture goes to a new one.
    page = OpenPage();
  }
}

Texture WholeTexture(unsigned id, const TextureSpec& spec) {
  return Texture{id, spec.width, spec.height};
}

}  // namespace

void GL_BeginTexturePacking() { gPacking = true; }

void GL_EndTexturePacking() {
  StorePageNow(gPageNow);
  gPageLater = OpenPage();
  gPacking = false;
}

Texture GL_MakeTextureRecord(const TextureSpec& spec, const void* pixels, bool mayPack) {
  if (!mayPack || !pixels || !Packable(spec))
    return WholeTexture(GL_MakeTexture(spec, pixels), spec);
  Piece piece;
  piece.spec = spec;
  const std::size_t size = ByteCount(spec);
  piece.pixels = LentPixelsAt(pixels, size);
  if (!piece.pixels) {
    std::shared_ptr<std::uint8_t> copy(new std::uint8_t[size],
                                       std::default_delete<std::uint8_t[]>());
    std::memcpy(copy.get(), pixels, size);
    piece.pixels = std::move(copy);
  }
  return PlacePiece(std::move(piece));
}

Texture GL_MakeTextureRecordOfPicture(const TextureSpec& spec, EncodedPicture picture,
                                      bool mayPack) {
  if (!mayPack || !Packable(spec))
    return WholeTexture(GL_MakeTextureOfPicture(spec, std::move(picture)), spec);
  if (gWaiting.Deferring()) {
    Piece piece;
    piece.spec = spec;
    piece.encoded = std::move(picture);
    return PlacePiece(std::move(piece));
  }
  const DecodedPixels decoded(picture.bytes, picture.count);
  const bool fits = decoded.width == spec.width && decoded.height == spec.height;
  return GL_MakeTextureRecord(spec, fits ? decoded.pixels : nullptr, true);
}

Texture GL_MakeTextureRecordOfLater(const TextureSpec& spec,
                                    std::shared_ptr<const LaterPixels> pixels, bool mayPack) {
  if (!mayPack || !Packable(spec))
    return WholeTexture(GL_MakeTextureOfLater(spec, std::move(pixels)), spec);
  if (gWaiting.Deferring()) {
    Piece piece;
    piece.spec = spec;
    piece.later = std::move(pixels);
    return PlacePiece(std::move(piece));
  }
  const std::shared_ptr<const std::uint8_t> made = pixels->Make();
  return GL_MakeTextureRecord(spec, made.get(), true);
}
