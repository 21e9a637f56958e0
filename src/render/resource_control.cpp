#include "render/resource_control.h"

#include <GL/glew.h>
#include <SDL2/SDL_events.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "app/event.h"
#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "core/engine_link.h"
#include "formats/resource_archive.h"
#include "render/gl_error.h"
#include "render/image_variants.h"
#include "render/multi_image.h"
#include "render/picture_decode.h"
#include "render/texture_loader.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"

ResourceControl gResourceControl;

namespace {

constexpr double kEventPumpInterval = 8.0;  // ms between looks at the window's events

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void ReportArchiveError(const ArchiveError& error) {
  printf("Error opening resource file\n");
  printf("%s\n", error.what());
  fflush(stdout);
}

}  // namespace

// What is read of the archive before the loaders run: the archive, every picture's bytes in
// one buffer with their decoding started, and the font files. ReadAhead fills it on a thread of
// its own; LoadResources takes it, or fills one itself.
struct ResourceControl::ArchiveRead {
  std::string path;
  std::unique_ptr<ResourceArchiveFile> archive;   // null when the file could not be opened
  std::exception_ptr failure;                     // the ArchiveError of opening or reading
  std::shared_ptr<std::uint8_t[]> pictureBuffer;  // shared with textures that decode later
  std::vector<std::pair<const std::uint8_t*, int>> pictures;
  std::unique_ptr<PicturesAhead> decoding;
  std::vector<std::pair<std::string, FontBytes>> fonts;  // in archive order
  std::thread thread;
  std::atomic<bool> done{false};  // Read has returned
  bool wantedSet = false;         // the decoding knows which pictures are wanted
  // The scripts' patterns matched to every picture's name, in picture order, by `matching`.
  std::vector<PictureForms> forms;
  std::thread matching;

  ~ArchiveRead() {
    if (thread.joinable()) thread.join();
    if (matching.joinable()) matching.join();
  }

  // The bytes of the first picture of that full name; null when there is none.
  const std::uint8_t* PictureBytes(const std::string& name, int& count) const {
    std::size_t index = 0;
    for (const ArchiveIndexEntry& entry : archive->Entries()) {
      if (!StartsWith(entry.name, "img/")) continue;
      if (entry.name == name) {
        if (index >= pictures.size()) return nullptr;
        count = pictures[index].second;
        return pictures[index].first;
      }
      ++index;
    }
    return nullptr;
  }

  // Reads in archive order; the font files named in `known` are left out. Touches nothing
  // but this object.
  void Read(const std::map<std::string, FontBytes>* known) {
    ReadFile(known);
    done.store(true);
  }

  void ReadFile(const std::map<std::string, FontBytes>* known) {
    try {
      archive = std::make_unique<ResourceArchiveFile>(path);
    } catch (const ArchiveError&) {
      failure = std::current_exception();
      return;
    }
    try {
      const std::vector<ArchiveIndexEntry>& entries = archive->Entries();
      std::size_t pictureTotal = 0;
      for (const ArchiveIndexEntry& entry : entries)
        if (StartsWith(entry.name, "img/")) pictureTotal += static_cast<std::size_t>(entry.size);
      pictureBuffer.reset(new std::uint8_t[pictureTotal + 1]);
      std::uint8_t* next = pictureBuffer.get();
      // Decoded at once: the pictures stored before the title's first frame and those whose
      // loading needs their pixels (NeedsPixelsByName). The others are left for their textures'
      // storing, once the decoding has the owner of their bytes (SetPicturesWanted).
      std::vector<bool> wantedSoFar;
      for (const ArchiveIndexEntry& entry : entries) {
        if (!StartsWith(entry.name, "img/")) continue;
        archive->ReadDataInto(entry, next);
        pictures.emplace_back(next, static_cast<int>(entry.size));
        wantedSoFar.push_back(!IsPictureStoredLater(entry.name) || NeedsPixelsByName(entry.name));
        next += entry.size;
      }
      // The pictures decode while the font files are mapped.
      decoding = std::make_unique<PicturesAhead>(pictures, std::move(wantedSoFar));
      for (const ArchiveIndexEntry& entry : entries) {
        if (!StartsWith(entry.name, "fonts/")) continue;
        if (known && known->count(entry.name)) continue;
        fonts.emplace_back(entry.name, ReadFontBytes(*archive, entry));
      }
    } catch (const ArchiveError&) {
      failure = std::current_exception();
    }
  }
};

ResourceControl::ResourceControl() {
  colourNames = {{"background", 0}, {"light", 1}, {"dark", 2}, {"white", 3},
                 {"text", 3},       {"black", 4}, {"red", 5},  {"highlight", 6}};
}

ResourceControl::~ResourceControl() = default;

std::string ResourceControl::GetArchivePath() const {
  return archivePath_.empty() ? GetResourcePath("resource.dat") : archivePath_;
}

void ResourceControl::Init() {
  npotSupported = GLEW_ARB_texture_non_power_of_two != 0;

  std::string name = "main_menus/" + GetLocFolder() + "Loading_main.png";
  loadingMain = LoadSingleImage(name);
  if (!loadingMain) {
    name = "main_menus/Loading_main.png";
    loadingMain = LoadSingleImage(name);
  }
  name = "main_menus/Loading_bar.png";
  loadingBar = LoadSingleImage(name);

  outlinePattern = std::regex(gActiveLua.GetString("OUTLINE_PATTERN", ""), std::regex::ECMAScript);
  grayPattern = std::regex(gActiveLua.GetString("GRAY_PATTERN", ""), std::regex::ECMAScript);

  if (!loadingMain || !loadingBar) LoadingLog("Failed to load initial images!\n");

  // With the patterns in, the pictures' names are matched while the steps before the load run.
  if (ReadAheadDone()) SetPicturesWanted(*readAhead_);
}

bool ResourceControl::ReadAheadDone() const {
  return readAhead_ && readAhead_->done.load() && readAhead_->path == GetArchivePath();
}

void ResourceControl::SetPicturesWanted(ArchiveRead& read) const {
  if (!read.archive) return;
  if (!read.matching.joinable() && read.forms.empty()) {
    // Copies of the patterns: a later Init may set new ones meanwhile.
    read.matching = std::thread([&read, outline = outlinePattern, grey = grayPattern] {
      std::vector<PictureForms> forms;
      for (const ArchiveIndexEntry& entry : read.archive->Entries())
        if (StartsWith(entry.name, "img/"))
          forms.push_back(MatchPictureForms(entry.name, outline, grey));
      read.forms = std::move(forms);
    });
  }
  if (read.wantedSet || !read.decoding) return;
  // A picture whose textures wait is decoded when they are stored, after the title's first
  // frame, and so are its generated forms: the workers leave it, and its bytes stay until then.
  std::vector<bool> decodedNow;
  for (const ArchiveIndexEntry& entry : read.archive->Entries())
    if (StartsWith(entry.name, "img/"))
      decodedNow.push_back(!IsPictureStoredLater(entry.name) || NeedsPixelsByName(entry.name));
  read.decoding->SetWanted(std::move(decodedNow), read.pictureBuffer);
  read.wantedSet = true;
}

void ResourceControl::ReadAhead() {
  if (readAhead_) return;
  readAhead_ = std::make_unique<ArchiveRead>();
  readAhead_->path = GetArchivePath();
  ArchiveRead* read = readAhead_.get();
  read->thread = std::thread([read] { read->Read(nullptr); });
}

ResourceLoadResult ResourceControl::LoadResources(CEvent& app) {
  const double start = GetTimeMs();
  loadedCount = 0;
  printf("Opening the resource file... \n");
  fflush(stdout);

  // What ReadAhead read for this archive, else read here.
  std::unique_ptr<ArchiveRead> read = std::move(readAhead_);
  if (read) {
    read->thread.join();
    if (read->path != GetArchivePath()) read.reset();
  }
  if (!read) {
    read = std::make_unique<ArchiveRead>();
    read->path = GetArchivePath();
    read->Read(&fontFiles_);
  }
  const auto report = [&read] {
    try {
      std::rethrow_exception(read->failure);
    } catch (const ArchiveError& e) {
      ReportArchiveError(e);
    }
  };
  if (!read->archive) {
    report();
    return ResourceLoadResult::Failed;
  }
  std::unique_ptr<ResourceArchiveFile>& archive = read->archive;

  printf("Resource file accessed... \n");
  const std::vector<ArchiveIndexEntry>& entries = archive->Entries();
  totalCount = static_cast<int>(entries.size());
  printf("Loading resources...\n");
  verboseLoading = true;
  bool firstImage = true;

  if (read->failure) {
    lastLoadBytesRead_ = archive->BytesRead();
    report();
    return ResourceLoadResult::Failed;
  }
  // The font files are kept for the rest of the run (a file kept from an earlier load stays,
  // for the font control may hold its bytes), and the fonts rasterise their faces ahead on
  // other threads.
  for (auto& [name, bytes] : read->fonts) fontFiles_.emplace(name, std::move(bytes));
  std::vector<FontFileView> fontsAhead;
  for (const ArchiveIndexEntry& entry : entries) {
    if (!StartsWith(entry.name, "fonts/")) continue;
    const auto kept = fontFiles_.find(entry.name);
    if (kept != fontFiles_.end())
      fontsAhead.push_back({entry.name, kept->second.data.get(), kept->second.size});
  }
  const std::vector<std::pair<const std::uint8_t*, int>>& pictureBytes = read->pictures;
  PicturesAhead& ahead = *read->decoding;
  SetPicturesWanted(*read);
  EngineLink<ResourceHost>::Get().FontFilesAhead(fontsAhead);
  if (read->matching.joinable()) read->matching.join();
  const std::vector<PictureForms>& forms = read->forms;
  size_t picture = 0;
  // The driver stores the pictures' textures on a thread of its own; ends with this function.
  // While the pictures are stored later, the load stores only the title's few, which costs the
  // main thread less than making the thread's context.
  TextureLoaderThread textureThread;
  if (texturesOnThread_ && window && !pictureBytes.empty() && !ArePicturesStoredLater())
    textureThread.Start(window);
  // Looking for the window system's events costs more than most entries: done every few
  // milliseconds, while the events already queued (a quit among them) are taken after every entry.
  double lastPump = -2.0 * kEventPumpInterval;
  // The battle's small pictures share textures; the pages still open are stored or queued when
  // the load ends, before the thread finishes.
  struct Packing {
    Packing() { GL_BeginTexturePacking(); }
    ~Packing() { End(); }
    void End() {
      if (!ended) GL_EndTexturePacking();
      ended = true;
    }
    bool ended = false;
  } packing;

  try {
    for (const ArchiveIndexEntry& entry : entries) {
      ++loadedCount;
      if (StartsWith(entry.name, "img/")) {
        if (firstImage) {
          printf("Testing first image %s\n", entry.name.c_str());
          fflush(stdout);
        }
        const std::pair<const std::uint8_t*, int> data = pictureBytes[picture];
        const PictureForms pictureForms =
            picture < forms.size() ? forms[picture]
                                   : MatchPictureForms(entry.name, outlinePattern, grayPattern);
        ahead.Lend(picture++);
        GL_SetDeferTextures(IsPictureStoredLater(entry.name));
        RouteImage(entry.name, data.first, data.second, pictureForms);
        GL_SetDeferTextures(false);
        PrintGLError();
        fflush(stdout);
        if (firstImage) {
          firstImage = false;
          printf("Completed image loading...%s\n", entry.name.c_str());
          fflush(stdout);
        }
      } else if (StartsWith(entry.name, "fonts/")) {
        auto kept = fontFiles_.find(entry.name);
        if (kept == fontFiles_.end())
          kept = fontFiles_.emplace(entry.name, ReadFontBytes(*archive, entry)).first;
        EngineLink<ResourceHost>::Get().AddFontFile(kept->second.data.get(), kept->second.size,
                                                    entry.name);
      }

      if (LoadingFrameDue(GetTimeMs(), windowOpenedAt_, lastLoadingFrame_)) {
        LoadingLog("First render attempt...\n");
        ShowLoadingProgress();
        LoadingLog("Render complete...\n");
        verboseLoading = false;
      }
      PrintGLError();
      fflush(stdout);

      if (const double now = GetTimeMs(); now - lastPump >= kEventPumpInterval) {
        SDL_PumpEvents();
        lastPump = now;
      }
      SDL_Event event;
      while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        app.OnEvent(&event);
        if (event.type == SDL_QUIT) {
          lastLoadBytesRead_ = archive->BytesRead();
          return ResourceLoadResult::Quit;
        }
      }
      EngineLink<ResourceHost>::Get().ProcessData();
    }
  } catch (const ArchiveError& e) {
    lastLoadBytesRead_ = archive->BytesRead();
    ReportArchiveError(e);
    return ResourceLoadResult::Failed;
  }
  packing.End();
  textureThread.Finish();
  lastLoadBytesRead_ = archive->BytesRead();
  archive.reset();
  // Only the first loading frame is told step by step; a quick load draws none.
  verboseLoading = false;

  const std::uint64_t fontMemory = EngineLink<ResourceHost>::Get().FontTextureMemory();
  printf("Fonts memory usage: %d MB\n", static_cast<int>(fontMemory >> 20));
  printf("Resource Preload: %1.3f\n", GetTimeMs() - start);
  fflush(stdout);
  preloaded = true;
  return ResourceLoadResult::Loaded;
}

bool ResourceControl::LoadingFrameDue(double now, std::optional<double> windowOpened,
                                      std::optional<double> lastFrame) {
  if (lastFrame) return now - *lastFrame >= kLoadingFrameInterval;
  return !windowOpened || now - *windowOpened >= kFirstLoadingFrameDelay;
}

bool ResourceControl::ShowLoadingProgress() {
  if (!LoadingFrameDue(GetTimeMs(), windowOpenedAt_, lastLoadingFrame_)) return false;
  RenderLoadingScreen(0.0f, 1.0f);
  lastLoadingFrame_ = GetTimeMs();
  return true;
}

bool ResourceControl::LoadFontResources(const std::string& prefix) {
  try {
    ResourceArchiveFile archive(GetArchivePath());
    for (const ArchiveIndexEntry& entry : archive.Entries()) {
      if (entry.name.compare(0, prefix.size(), prefix) != 0) continue;
      if (StartsWith(entry.name, "fonts/")) {
        // Font files stay: the font control may keep reading them.
        auto kept = fontFiles_.find(entry.name);
        if (kept == fontFiles_.end())
          kept = fontFiles_.emplace(entry.name, ReadFontBytes(archive, entry)).first;
        EngineLink<ResourceHost>::Get().AddFontFile(kept->second.data.get(), kept->second.size,
                                                    entry.name);
      } else if (EngineLink<ResourceHost>::IsInstalled()) {
        const std::vector<std::uint8_t> data = archive.ReadData(entry);
        EngineLink<ResourceHost>::Get().AddFontFile(data.data(), static_cast<int>(data.size()),
                                                    entry.name);
      }
    }
  } catch (const ArchiveError& e) {
    ReportArchiveError(e);
    return false;
  }
  return true;
}

void ResourceControl::ReadResourceFile(const std::string& name, int& dataOffset, int& size,
                                       const std::string& archive) {
  dataOffset = 0;
  size = 0;
  try {
    ResourceArchiveFile file(archive);
    for (const ArchiveIndexEntry& entry : file.Entries()) {
      if (entry.name != name) continue;
      dataOffset = static_cast<int>(entry.dataOffset);
      size = static_cast<int>(entry.size);
      return;
    }
  } catch (const ArchiveError& e) {
    ReportArchiveError(e);
  }
}

std::vector<std::uint8_t> ResourceControl::ReadResourceData(const std::string& name, int& size,
                                                            const std::string& archive) {
  size = 0;
  try {
    ResourceArchiveFile file(archive);
    for (const ArchiveIndexEntry& entry : file.Entries()) {
      if (entry.name != name) continue;
      size = static_cast<int>(entry.size);
      return file.ReadData(entry, true);
    }
  } catch (const ArchiveError& e) {
    ReportArchiveError(e);
  }
  return {};
}

Texture* ResourceControl::LoadSingleImage(std::string& name) {
  name = "img/" + name;
  int size = 0;
  const std::uint8_t* bytes = nullptr;
  std::vector<std::uint8_t> data;
  if (ReadAheadDone() && readAhead_->archive && !readAhead_->failure) {
    // Read ahead already: the archive is not opened again.
    bytes = readAhead_->PictureBytes(name, size);
  } else {
    data = ReadResourceData(name, size, GetArchivePath());
    if (!data.empty()) bytes = data.data();
  }
  if (!bytes) return nullptr;
  const auto before = images.find(name);
  const ImageData* old = before == images.end() ? nullptr : before->second.get();
  LoadImage(name, bytes, size);
  const auto after = images.find(name);
  if (after == images.end() || after->second.get() == old) return nullptr;
  return after->second->texture;
}

ResourceControl::FontBytes ResourceControl::ReadFontBytes(ResourceArchiveFile& archive,
                                                          const ArchiveIndexEntry& entry) {
  FontBytes bytes;
  bytes.size = static_cast<int>(entry.size);
  bytes.data = archive.MapData(entry);
  return bytes;
}

std::optional<std::span<const std::uint8_t>> ResourceControl::GetFontFile(
    const std::string& name) const {
  const auto it = fontFiles_.find(name);
  if (it == fontFiles_.end()) return std::nullopt;
  return std::span<const std::uint8_t>(it->second.data.get(),
                                       static_cast<std::size_t>(it->second.size));
}

void ResourceControl::LoadingLog(const std::string& text) const {
  if (!verboseLoading) return;
  fputs(text.c_str(), stdout);
  fflush(stdout);
}

void ResourceControl::ReloadData() {
  for (const auto& [name, image] : images) LoadImageLoc(name);
  for (const auto& [name, record] : textDataCache) FetchTextData(*record, name);
  for (const auto& [name, box] : boxCache) *box = CallGetBox(name);
}

TextData* ResourceControl::GetTextData(const std::string& name) {
  auto it = textDataCache.find(name);
  if (it != textDataCache.end()) return it->second.get();
  auto record = std::make_unique<TextData>();
  FetchTextData(*record, name);
  return textDataCache.emplace(name, std::move(record)).first->second.get();
}

Rect2D* ResourceControl::GetBox(const std::string& name) {
  auto it = boxCache.find(name);
  if (it != boxCache.end()) return it->second.get();
  auto box = std::make_unique<Rect2D>(CallGetBox(name));
  return boxCache.emplace(name, std::move(box)).first->second.get();
}

int GetUIBoxSize() { return gResourceControl.GetBox("ui_box")->w; }

void ResourceControl::ClearDataCaches() {
  textDataCache.clear();
  boxCache.clear();
}

void ResourceControl::FreeImages() {
  GL_StopStoringThread();
  images.clear();
  retiredImages_.clear();
  nullImage_ = nullptr;
  loadingMain = nullptr;
  loadingBar = nullptr;
  ClearDataCaches();
}

ImageData* ResourceControl::GetImage(const std::string& name) {
  auto it = images.find("img/" + name);
  if (it != images.end()) return it->second.get();
  it = images.find("img/advanced/" + name);
  if (it != images.end()) return it->second.get();
  ImageData* null = nullptr;
  if (name == "nullResource.png") {
    // The archive lacks its null picture: an empty stand-in instead of endless recursion.
    if (!fallbackNullImage_) fallbackNullImage_ = std::make_unique<ImageData>(0, 0, 0);
    null = fallbackNullImage_.get();
  } else {
    null = GetImage("nullResource.png");
  }
  null->missing = true;
  return null;
}

bool ResourceControl::ImageExists(const std::string& name) const {
  return images.count("img/" + name) != 0;
}

ImageData* ResourceControl::GetNullImage() {
  if (nullImage_) return nullImage_;
  ImageData* null = GetImage("nullResource.png");
  if (null != fallbackNullImage_.get()) nullImage_ = null;
  return null;
}

Texture* ResourceControl::GetLocalizedTexture(const std::string& folder, const std::string& base,
                                              const std::string& extension, bool localize) {
  const std::string suffix = localize ? GetLanguageImageSuffix(GetLanguageName()) : "";
  std::string path = folder + base + suffix + "." + extension;
  if (localize && !ImageExists(path)) path = folder + base + "." + extension;
  return GetTexture(path);
}

ImageData* ResourceControl::StoreImage(const std::string& name, std::unique_ptr<ImageData> image) {
  std::unique_ptr<ImageData>& slot = images[name];
  if (slot) retiredImages_.push_back(std::move(slot));
  slot = std::move(image);
  return slot.get();
}

ImageData* ResourceControl::AddImage(const std::string& name, unsigned id, int width, int height) {
  auto image = std::make_unique<ImageData>(id, width, height);
  image->name = name.size() > 4 ? name.substr(4) : "";
  ImageData* stored = StoreImage(name, std::move(image));
  LoadImageLoc(name);
  return stored;
}

void ResourceControl::LoadImageLoc(const std::string& name) {
  const auto it = images.find(name);
  if (it == images.end()) return;
  const Point at = GetImageLoc(name.size() > 4 ? name.substr(4) : "");
  it->second->x = at.x;
  it->second->y = at.y;
}

void ResourceControl::UnloadImage(const std::string& name) {
  auto it = images.find(name);
  if (it == images.end()) return;
  // A picture in a shared texture leaves it to the others.
  if (!it->second->texture->subRect) {
    const GLuint id = it->second->texture->id;
    GL_ForgetWaitingTexture(id);
    glDeleteTextures(1, &id);
  }
  // Kept until shutdown like a replaced record: a caller may still hold it.
  retiredImages_.push_back(std::move(it->second));
  images.erase(it);
}

MultiImage* ResourceControl::CreateTextureBatch(const Texture* texture, int x, int y, int rotation,
                                                bool flip, GL_Color colour) {
  if (!texture) return nullptr;
  return GL_CreateMultiImageImage(texture, flip, static_cast<float>(x), static_cast<float>(y),
                                  static_cast<float>(texture->width),
                                  static_cast<float>(texture->height), static_cast<float>(rotation),
                                  colour.r, colour.g, colour.b, colour.a);
}

MultiImage* ResourceControl::CreateImageBatch(const std::string& name, int x, int y, int rotation,
                                              bool flip, GL_Color colour) {
  return CreateTextureBatch(GetTexture(name), x, y, rotation, flip, colour);
}
