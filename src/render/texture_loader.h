#pragma once
// Textures made on a loader thread while the archive loads. The thread has a GL context of its
// own that shares its objects with the window's context, so that the driver's work of storing a
// texture (on a software driver: allocating, clearing and copying its pixels) runs beside the
// main thread's decoding and font work. The main thread still names every texture
// (GL_MakeTexture returns at once with the name) and hands over a copy of the pixels; Finish
// waits until every texture is complete before the main context may use any of them.
//
// Without a second context (no window, or the driver refuses one) nothing runs ahead: Start
// logs a plain line and every texture is made on the calling thread as before.

#include <SDL2/SDL_video.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/texture.h"

// How a texture is made: its storage, the layout of the pixels handed in (rows top to bottom,
// unsigned bytes, `bytesPerPixel` each, rows padded to `unpackAlignment`), and the parameters
// set on it.
struct TextureSpec {
  unsigned target = 0;  // GL_TEXTURE_2D or GL_TEXTURE_RECTANGLE_ARB
  int internalFormat = 0;
  unsigned format = 0;
  int width = 0;
  int height = 0;
  int bytesPerPixel = 4;
  int unpackAlignment = 4;
  int filter = 0;           // minifying and magnifying
  int wrap = 0;             // both directions; 0 leaves GL's default
  bool markBorder = false;  // a yellow border colour, visible where a clamp shows it
};

// Makes the texture with these pixels and returns its name: on the current context, or queued
// for the loader thread while one runs; while a draw recorder is set (render/gl_vertices.h),
// only a name of its own. Main thread only.
unsigned GL_MakeTexture(const TextureSpec& spec, const void* pixels);

// A picture's encoded bytes (PNG and the like), kept alive by `owner`, for a texture that decodes
// them only when it is stored.
struct EncodedPicture {
  const std::uint8_t* bytes = nullptr;
  int count = 0;
  std::shared_ptr<const void> owner;
};

// While deferring (below): names a texture of `spec` (RGBA rows) whose pixels are the picture's,
// decoded when the texture is stored, on the storing thread or at first use. A picture that does
// not decode to the spec's size leaves the texture empty. Not deferring: decodes it here and
// makes the texture as GL_MakeTexture does. Main thread only.
unsigned GL_MakeTextureOfPicture(const TextureSpec& spec, EncodedPicture picture);

// Pixels that are made only when the texture waiting for them is stored: a form generated from
// a picture left for later (its silhouette, its grey form). Make may run on any thread, and more
// than once (a texture made to wait again is stored again).
class LaterPixels {
 public:
  virtual ~LaterPixels() = default;
  // RGBA rows of the texture's size, with rows padded as its spec says; null leaves it empty.
  virtual std::shared_ptr<const std::uint8_t> Make() const = 0;
};

// As GL_MakeTextureOfPicture, with pixels that `pixels` makes when the texture is stored; not
// deferring, they are made here. Main thread only.
unsigned GL_MakeTextureOfLater(const TextureSpec& spec, std::shared_ptr<const LaterPixels> pixels);

// Small pictures share textures. While packing is on, a picture that may share one (an RGBA
// picture of the 2D target, with nearest filtering, up to kLargestPackedPicture texels on a side)
// is placed in a page: a large texture that holds many, each inside a frame of one texel that
// repeats what the picture's own wrap mode would sample beyond its edges, so that a draw with
// coordinates within the picture samples, with either filter, what the picture alone gave. The
// draws then switch textures far less often. Pages whose pictures wait to be stored (deferring,
// below) wait as one texture, stored whole at the first use of any of them; the others are
// stored, or queued for the loader thread, when packing ends. Nothing is packed under a draw
// recorder. Main thread only.
constexpr int kLargestPackedPicture = 512;
void GL_BeginTexturePacking();
// Stores or queues the pages still open; a page is never added to afterwards.
void GL_EndTexturePacking();
// As GL_MakeTexture, GL_MakeTextureOfPicture and GL_MakeTextureOfLater, but when packing is on,
// `mayPack` is set and the picture fits, its place in a page: the record then has subRect set and
// names the page. A page's name must never be deleted on behalf of one picture.
Texture GL_MakeTextureRecord(const TextureSpec& spec, const void* pixels, bool mayPack);
Texture GL_MakeTextureRecordOfPicture(const TextureSpec& spec, EncodedPicture picture,
                                      bool mayPack);
Texture GL_MakeTextureRecordOfLater(const TextureSpec& spec,
                                    std::shared_ptr<const LaterPixels> pixels, bool mayPack);

// Waits until every texture queued so far is stored: before a texture that may still be queued
// is deleted. Main thread only; nothing to wait for without a loader thread.
void GL_WaitForTextures();

// Which pictures the archive load (render/resource_control.h) leaves for later: while on, it
// stores at once only those whose full archive names begin with one of `first` (the title's
// own), and the others wait as below. Off (the default), it stores every picture.
void SetPicturesStoredLater(bool on, std::vector<std::string> first = {});
bool IsPictureStoredLater(const std::string& name);
bool ArePicturesStoredLater();

// Textures stored later. While deferring is on, GL_MakeTexture names the texture at once and
// keeps its pixels (sharing those of the picture decoded ahead, copying any others); the
// texture is stored at its first use (GL_UseTexture, which every draw of a picture calls
// before binding it) or by the storing thread (GL_StoreWaitingTextures), whichever comes
// first. So a picture never draws empty.
void GL_SetDeferTextures(bool on);
// Stores the texture on the calling thread when it still waits, or waits until the storing
// thread has it complete. Costs one atomic read while nothing waits. Main thread only.
void GL_UseTexture(unsigned name);
// Starts a thread with a GL context shared with the window's, which stores the waiting
// textures in the order they were made and ends when none is left. Without such a context
// nothing starts (false): the waiting textures are then stored at first use, or by
// GL_StoreAllWaitingTextures.
bool GL_StoreWaitingTextures(SDL_Window* window);
// Stores every texture still waiting, here, and waits for the storing thread's last one.
void GL_StoreAllWaitingTextures();
// Forgets a waiting texture (before its name is deleted).
void GL_ForgetWaitingTexture(unsigned name);
// Textures named and not yet complete.
std::size_t GL_WaitingTextureCount();
// Textures that a first use stored on the main thread.
std::size_t GL_TexturesStoredAtFirstUse();
// Ends the storing thread (the textures it has not reached stay waiting) and frees its context.
void GL_StopStoringThread();

// Stores every waiting texture now and, when it ends, empties each of them and makes it wait
// again: a check draws one screen both ways, then goes on with the pictures left for later.
// Main thread only, while the storing thread does not run.
class StoredForAWhile {
 public:
  StoredForAWhile();
  ~StoredForAWhile();
  StoredForAWhile(const StoredForAWhile&) = delete;
  StoredForAWhile& operator=(const StoredForAWhile&) = delete;

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};

class TextureLoaderThread {
 public:
  TextureLoaderThread() = default;
  ~TextureLoaderThread() { Finish(); }
  TextureLoaderThread(const TextureLoaderThread&) = delete;
  TextureLoaderThread& operator=(const TextureLoaderThread&) = delete;

  // Starts the thread with a context shared with the one current on the calling thread (the
  // window's), and sends GL_MakeTexture there until Finish. False, with a log line, when no
  // such context can be made or made current; textures are then made here. One at a time.
  bool Start(SDL_Window* window);
  // Waits until every texture queued is complete, then ends the thread and its context.
  // Afterwards the main context may bind and draw them. Nothing to do when not started.
  void Finish();
  bool Running() const { return thread_.joinable(); }
  // Waits until the thread has stored every texture queued so far.
  void Wait();

  // The pixels are copied, unless they are those of the picture decoded ahead and lent now,
  // which the thread then shares; the name is valid at once, the texture after Finish. A name
  // given (not 0) is used instead of a new one.
  unsigned Queue(const TextureSpec& spec, const void* pixels, unsigned name = 0);

 private:
  struct Buffer {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t capacity = 0;
  };
  struct Job {
    TextureSpec spec;
    unsigned name = 0;
    Buffer pixels;                                // a copy of the caller's pixels, or
    std::shared_ptr<const std::uint8_t> decoded;  // the decoded picture's own, uncopied
    std::size_t size = 0;
  };

  void Run();
  // Waits while the bytes queued and these would pass the bound (mutex_ held).
  void WaitForRoom(std::size_t size, std::unique_lock<std::mutex>& lock);
  // A spare buffer of at least `size` bytes, or a new one (mutex_ held).
  Buffer TakeBuffer(std::size_t size);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  std::vector<Buffer> spare_;    // buffers the thread is done with, for the next copies
  std::size_t bytesQueued_ = 0;  // pixel bytes waiting in jobs_ or being stored
  bool started_ = false;         // the thread has tried to make its context current
  bool current_ = false;         // ... and succeeded
  bool stop_ = false;
  unsigned probe_ = 0;   // a texture of the window's context, to check the sharing
  std::string failure_;  // why the thread could not make its context current
};
