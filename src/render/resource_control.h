#pragma once
// ResourceControl: the one owner of the game's pictures and the reader of resource.dat, the
// archive of images and font files. At start-up it reads the archive once, turning every image
// entry into textures (with outline, grey, island and palette variants) and keeping every font
// entry for the text engine, while a loading bar moves on screen. Afterwards it answers image
// lookups by name, keeps the layout records that the scripts give by name (texts and boxes), and
// recolours the player's units through the scripts' colour maps.
//
// Names of images: the map keys and archive entries carry "img/"; lookups take the name without
// it. Main thread only; the GL context must be current wherever textures are made or drawn.
// While LoadResources runs, the driver may store the new textures on a loader thread
// (render/texture_loader.h); they are complete when it returns.
//
// The subsystems above this one are reached through ResourceHost (EngineLink<ResourceHost>): the
// pointer's cursors, the platform link's callbacks during loading, and the font control.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/image_data.h"
#include "render/pixel_map.h"
#include "render/text_data.h"
#include "render/texture.h"

class CEvent;
class ResourceArchiveFile;
struct ArchiveIndexEntry;
struct FrameBuffer;
struct MultiImage;
struct SDL_Surface;
struct SDL_Window;

class LaterIsland;

// The forms that the scripts' patterns give a picture besides its own: a generated outline
// (silhouette and pivot), a grey form.
struct PictureForms {
  bool outline = false;
  bool grey = false;
};
// The forms for the archive name; a pattern never set matches nothing.
PictureForms MatchPictureForms(const std::string& name, const std::regex& outline,
                               const std::regex& grey);

// How the archive load ended. A user quit is not a failure.
enum class ResourceLoadResult { Loaded, Quit, Failed };

// A font entry's name and bytes.
struct FontFileView {
  std::string name;
  const std::uint8_t* data = nullptr;
  int size = 0;
};

// The defaults make no cursor, run no callbacks, keep no fonts and count no font memory.
class ResourceHost {
 public:
  virtual ~ResourceHost() = default;
  // Makes a system cursor of a pointer image (the name still carries "img/"); the surface
  // stays the caller's.
  virtual void RegisterCursor(const std::string& /*name*/, SDL_Surface* /*surface*/) {}
  // Lets the platform link run its callbacks; after every pass over the events while loading.
  virtual void ProcessData() {}
  // The font control's AddFontFile: a font entry's bytes, their count and the entry name. The
  // bytes stay valid for the rest of the run.
  virtual void AddFontFile(const std::uint8_t* /*data*/, int /*size*/,
                           const std::string& /*name*/) {}
  // The font entries that AddFontFile will be given, with the same bytes, before the load
  // reaches them: the fonts may start their work ahead on other threads.
  virtual void FontFilesAhead(const std::vector<FontFileView>& /*files*/) {}
  // Bytes held by font textures, for the loading summary.
  virtual std::uint64_t FontTextureMemory() { return 0; }
};

class ResourceControl {
 public:
  ResourceControl();
  ~ResourceControl();
  ResourceControl(const ResourceControl&) = delete;
  ResourceControl& operator=(const ResourceControl&) = delete;

  // ---- Start-up and the archive ------------------------------------------------------------

  // Loads the loading-bar pictures and reads the outline and grey patterns of the scripts. When
  // a read-ahead has finished reading, the pictures come from what it read, its decoding learns
  // which pictures the load wants, and the pictures' names are matched to the patterns on
  // another thread meanwhile.
  void Init();
  void SetUseFrameBuffer(bool use) { useFrameBuffer = use; }
  void SetWindow(SDL_Window* w) { window = w; }
  void SetLoadingFrameBuffer(FrameBuffer* fb) { loadingFrameBuffer = fb; }
  // Whether LoadResources has the pictures' textures stored on a loader thread with a context
  // shared with the window's (the default); off, or without such a context, they are stored
  // on the main thread. The same textures either way.
  void SetTexturesOnThread(bool on) { texturesOnThread_ = on; }
  // The archive file; "resource.dat" in the data folder unless set (tests, benchmarks).
  void SetArchivePath(const std::string& path) { archivePath_ = path; }
  std::string GetArchivePath() const;

  // Starts reading the archive's pictures and font files, and decoding the pictures, on other
  // threads; LoadResources takes what they read when the archive path is still the same. Needs
  // no window: called first at start-up, so that the reading runs beside the window's making.
  // Only the pictures stored before the title's first frame and those whose loading needs their
  // pixels (see SetPicturesStoredLater, NeedsPixelsByName) decode here; those stored later are
  // decoded when their textures are stored.
  void ReadAhead();
  // Reads the whole archive while handing every pending SDL event to `app`. Failed when the
  // archive is missing or malformed, Quit when a quit event arrived, else Loaded.
  ResourceLoadResult LoadResources(CEvent& app);
  // Hands every entry whose name begins with `prefix` to the font control. False only when the
  // archive cannot be opened.
  bool LoadFontResources(const std::string& prefix);
  // Where the entry's data lies in `archive`: dataOffset 0 when there is no such entry; both 0
  // when the archive cannot be opened.
  void ReadResourceFile(const std::string& name, int& dataOffset, int& size,
                        const std::string& archive);
  // The entry's data followed by one zero byte (size does not count it); empty when absent.
  std::vector<std::uint8_t> ReadResourceData(const std::string& name, int& size,
                                             const std::string& archive);
  // Loads "img/" + name (the name gets the prefix) alone; its main texture, or null.
  Texture* LoadSingleImage(std::string& name);
  // A font entry kept from the last load, by its full name; none when there is none.
  std::optional<std::span<const std::uint8_t>> GetFontFile(const std::string& name) const;
  // Bytes that the last LoadResources read from the archive file.
  std::uint64_t GetLastLoadBytesRead() const { return lastLoadBytesRead_; }

  bool IsPreloaded() const { return preloaded; }
  bool IsVerboseLoading() const { return verboseLoading; }
  // Prints the text unchanged while verbose loading is on.
  void LoadingLog(const std::string& text) const;
  void Update() {}
  // Images' positions, cached texts and boxes read again from the scripts, in place.
  void ReloadData();
  // Pointers stay valid until ClearDataCaches.
  TextData* GetTextData(const std::string& name);
  Rect2D* GetBox(const std::string& name);
  void ClearDataCaches();
  // Deletes every image record (not the GL textures), then the caches; at shutdown.
  void FreeImages();

  // ---- Image records and lookups -----------------------------------------------------------

  // Never null: "img/" + name, "img/advanced/" + name, or the null image marked missing.
  ImageData* GetImage(const std::string& name);
  Texture* GetTexture(const std::string& name) { return GetImage(name)->texture; }
  bool ImageExists(const std::string& name) const;
  ImageData* GetNullImage();
  // folder + base + the language's suffix + "." + extension when localised and present.
  Texture* GetLocalizedTexture(const std::string& folder, const std::string& base,
                               const std::string& extension, bool localize);
  // Stores a new image under its full name (an earlier record of that name stays alive, since
  // its textures may still be in use) and loads its default position.
  ImageData* AddImage(const std::string& name, unsigned id, int width, int height);
  void LoadImageLoc(const std::string& name);
  // Deletes the image's main GL texture and forgets the image.
  void UnloadImage(const std::string& name);
  // One quad of the texture at its natural size; null for a null texture. The caller owns it.
  MultiImage* CreateTextureBatch(const Texture* texture, int x, int y, int rotation, bool flip,
                                 GL_Color colour);
  MultiImage* CreateImageBatch(const std::string& name, int x, int y, int rotation, bool flip,
                               GL_Color colour);

  // ---- Loaders (full archive names, encoded picture bytes) ---------------------------------

  // Sends one image entry to its loaders by its name; with the forms its name was matched to.
  void RouteImage(const std::string& name, const std::uint8_t* bytes, int count);
  void RouteImage(const std::string& name, const std::uint8_t* bytes, int count,
                  PictureForms forms);
  // A picture left for later by the load (picture_decode.h) is named with the size its header
  // gives; its pixels, outline, grey form and island shape are made when its textures are stored
  // or first asked for.
  void LoadImage(const std::string& name, const std::uint8_t* bytes, int count);
  void LoadWithOutline(const std::string& name, const std::uint8_t* bytes, int count);
  void LoadIslandImage(const std::string& name, const std::uint8_t* bytes, int count);
  // Two pictures of one size stacked into one texture of double height.
  void LoadImagePair(const std::string& name, const std::uint8_t* first, int firstCount,
                     const std::uint8_t* second, int secondCount);
  void CreateCursor(const std::string& name, const std::uint8_t* bytes, int count);
  std::vector<Point> GetIslandOutline(const std::string& name) const;
  bool NeedsOutline(const std::string& name) const;
  bool NeedsGrey(const std::string& name) const;

  // ---- Colour maps -------------------------------------------------------------------------

  void LoadColorMaps();
  // Stops the program when mode or map is out of range.
  std::uint32_t GetColorMap(std::uint32_t colour, int mode, int map);
  // Opaque white when out of range; a negative mode means the drawing layer's colour mode.
  GL_Color GetPaletteColor(int position, int palette, int mode);
  GL_Color GetNamedColor(const std::string& colourName, int palette, int mode);
  bool HasColorName(const std::string& colourName) const;
  int GetColorModeId(const std::string& modeName);
  void LoadPaletteSheet(const std::string& name, const std::uint8_t* bytes, int count);
  void LoadPaletteVariants(const std::string& name, const std::uint8_t* bytes, int count);

  // ---- Loading screen ----------------------------------------------------------------------

  // A start that reaches the title quickly shows no loading screen: the first loading frame is
  // drawn once loading has taken this long since the window opened, the next ones this far
  // apart, so that a slow machine still shows progress.
  static constexpr double kFirstLoadingFrameDelay = 250.0;  // ms
  static constexpr double kLoadingFrameInterval = 150.0;    // ms
  // Whether a loading frame is due at `now` (GetTimeMs) for a window opened at `windowOpened`
  // (none: long ago) whose last loading frame was drawn at `lastFrame` (none: none yet).
  static bool LoadingFrameDue(double now, std::optional<double> windowOpened,
                              std::optional<double> lastFrame);
  void SetWindowOpenedAt(double ms) { windowOpenedAt_ = ms; }
  // Draws a loading frame when one is due; true when it drew.
  bool ShowLoadingProgress();
  // Draws and presents one frame, due or not; the fill is from + (to - from) x loaded / total.
  void RenderLoadingScreen(float from, float to);
  void DrawLoadingBar(float from, float to);
  int GetLoadedCount() const { return loadedCount; }
  int GetTotalCount() const { return totalCount; }

 private:
  void FetchTextData(TextData& record, const std::string& name);
  // LoadImage with the grey form given.
  void LoadPlainImage(const std::string& name, const std::uint8_t* bytes, int count, bool grey);
  Rect2D CallGetBox(const std::string& name);
  // Stores the record under the name; a record it replaces is kept alive (see AddImage).
  ImageData* StoreImage(const std::string& name, std::unique_ptr<ImageData> image);
  // Colour-map helpers that do not load the tables first.
  GL_Color PaletteColorAt(int position, int palette, int mode) const;
  std::map<int, GL_Color> ModeReplacements(int mode, int palette);
  std::uint16_t LookupEntry(int channel, int row, int value) const;
  // Recolours a picture through palette `map` of `mode`.
  std::uint32_t Recolour(std::uint32_t colour, int mode, int map) const;

  std::unordered_map<std::string, std::unique_ptr<ImageData>> images;
  std::unordered_map<std::string, std::unique_ptr<TextData>> textDataCache;
  std::unordered_map<std::string, std::unique_ptr<Rect2D>> boxCache;
  // An island's boundary, traced at once or, for a picture left for later, when first needed.
  struct IslandOutline {
    std::vector<Point> points;
    std::shared_ptr<const LaterIsland> later;
  };
  std::unordered_map<std::string, IslandOutline> islandOutlines;

  // Colour maps: channel lookup tables with one row per mode and palette; the entry for an
  // input value holds the output value, with a high byte of 255 when the value belongs to the
  // first palette.
  std::unique_ptr<PixelMap16> paletteLookupR;
  std::unique_ptr<PixelMap16> paletteLookupG;
  std::unique_ptr<PixelMap16> paletteLookupB;
  std::uint32_t paletteCount = 0;
  std::uint32_t paletteModeCount = 0;
  std::unordered_map<std::uint32_t, int> colourIndex;
  std::vector<std::vector<std::vector<std::uint32_t>>> palettes;  // by mode, by palette
  bool lookupUsable = false;
  std::map<std::string, int> colourNames;
  std::map<std::string, int> modeNames;

  int loadedCount = 0;
  int totalCount = 200;  // not 0: a frame drawn before the archive is open shows an empty bar
  Texture* loadingMain = nullptr;
  Texture* loadingBar = nullptr;
  FrameBuffer* loadingFrameBuffer = nullptr;
  std::optional<double> windowOpenedAt_;
  std::optional<double> lastLoadingFrame_;  // drawn by ShowLoadingProgress
  bool useFrameBuffer = false;
  bool npotSupported = true;
  SDL_Window* window = nullptr;
  std::regex outlinePattern;
  std::regex grayPattern;
  bool verboseLoading = false;
  bool preloaded = false;
  bool texturesOnThread_ = true;

  // Records replaced in `images` while something may still draw their textures.
  std::vector<std::unique_ptr<ImageData>> retiredImages_;
  ImageData* nullImage_ = nullptr;
  // Stands in for "nullResource.png" when the archive lacks it.
  std::unique_ptr<ImageData> fallbackNullImage_;
  // A font entry's bytes, in place in the archive's mapping. Most are never looked at (other
  // languages' faces), so they are not read until a face is made from them.
  struct FontBytes {
    std::shared_ptr<const std::uint8_t> data;
    int size = 0;
  };
  static FontBytes ReadFontBytes(ResourceArchiveFile& archive, const ArchiveIndexEntry& entry);
  // Font entries by name, kept for the rest of the run.
  std::map<std::string, FontBytes> fontFiles_;
  std::string archivePath_;
  struct ArchiveRead;
  std::unique_ptr<ArchiveRead> readAhead_;  // what ReadAhead reads, until LoadResources
  // Tells the decoding of the read which pictures the load decodes (the others are left for
  // their textures' storing), and starts matching the pictures' names to the scripts' patterns
  // (once they are in) on a thread of the read's.
  void SetPicturesWanted(ArchiveRead& read) const;
  // ReadAhead has finished reading the archive that is set.
  bool ReadAheadDone() const;
  std::uint64_t lastLoadBytesRead_ = 0;
};

extern ResourceControl gResourceControl;

// The width of the scripts' box "ui_box".
int GetUIBoxSize();

// Whether a picture is a hand-drawn outline of another: it ends with "_OL.png" and is not an
// island picture.
bool IsOutlineName(const std::string& name);

// The scripts' number of palette bands in a palette sheet (their GetColorCount).
int GetMechColorsInTexture();
// "r,g,b" with six decimals each; alpha is left out.
std::string ColorToString(const GL_Color& colour);
