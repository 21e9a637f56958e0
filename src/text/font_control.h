#pragma once
// Font sets per language and scale, and the named text styles of the scripts.
//
// Text is drawn with a font id. The classic TrueType set fills ids 5 to 20; families that the
// style script names fill groups of 15 ids from 30 (point sizes 10 to 24); the bitmap faces of
// the Chinese, Japanese, Korean, Thai and Arabic families sit at 100, 200 ... 600 plus 0 to 11;
// ids 700 to 705 are aliases. GetFont picks the record to draw with, standing a bitmap face in
// for a Latin id when the language needs one. Main thread only.

#include <boost/unordered_map.hpp>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "text/ft_font.h"

struct FontFileView;

// A style's family ("classic", or a TrueType file to load as a family) and point size; what
// the script's GetFontStyle returns (Lua class "StyleInfo").
struct StyleInfo {
  std::string family = "classic";
  int size = 12;

  StyleInfo() = default;
  StyleInfo(std::string f, int s) : family(std::move(f)), size(s) {}
};

class FontControl {
 public:
  FontControl();

  // Loading. AddFontFile loads at the font scale factor; the data stays the caller's.
  // `bytesStay`: the bytes outlive this control, so a classic TrueType face or a bitmap face is
  // only named now and made when it is first asked for (see GetFont), or by
  // MakeOneWaitingFace.
  int AddFontFile(const uint8_t* data, int size, const std::string& name, bool bytesStay = false);
  // Loads the file by what its name says it is. For a family file: the id of its first size.
  int LoadFont(const uint8_t* data, int size, const std::string& name, float scale,
               bool bytesStay = false);
  // Starts rasterising on worker threads the TrueType faces that AddFontFile will load from
  // these files, at the current scale and switches; their bytes must stay in place until then
  // (until the face is made, when AddFontFile is told they stay). AddFontFile then takes the
  // face it would have rasterised itself and makes its textures. A face that a later file of
  // the list replaces (two files of one id) is not rasterised.
  void RasterizeAhead(const std::vector<FontFileView>& files);
  // Reads a file from disk and adds it; 0 when it cannot be opened.
  int ReadFontFile(const std::string& name);
  // The first id of a family, loading it on first use.
  int GetFontByName(const std::string& family);
  // Swaps the language-bound bitmap faces for the current language's.
  void LoadFonts();
  void FreeFont(int id);
  void FreeAllFonts();
  // Runs scripts/fonts.lua and forgets the resolved styles.
  void LoadStyleScript();
  void ClearStyleCache();

  // The record to draw id with in the language (0: the current language). Never fails: an id
  // that was never loaded gives an empty record, which draws nothing. A face left for its
  // first use is made here, so that no text is drawn blank for want of it.
  FTFont& GetFont(int id, int language);
  // Makes one of the faces left for their first use; false when none is left.
  bool MakeOneWaitingFace();
  bool HasWaitingFaces() const { return !waitingFaces_.empty() || !waitingTrueType_.empty(); }
  // The font id of a named style; language 0 means the text language.
  int GetFontStyle(const std::string& style, int language);
  // The cached style's size minus 12; 0 when that style is not cached.
  int FindFontStyle(const std::string& style, int language);

  bool IsLoaded(int id) const;

  boost::unordered_map<int, FTFont> fonts;
  // Family file -> first id of its group; "classic" -> 0. A family refused for want of ids
  // maps to -1.
  boost::unordered_map<std::string, int> familyBaseIds;
  int nextFamilyBaseId = 30;
  boost::unordered_map<std::string, StyleInfo> styleCache;
  // While set, GetFont does no language substitution (the language menu's own names).
  bool bDirectFontIds = false;

 private:
  // A face being rasterised ahead, and what it was asked with. A classic face left for its
  // first use without one rasterised ahead has no result and is rasterised when made.
  struct AheadFace {
    std::string name;
    const uint8_t* data = nullptr;
    int size = 0;
    unsigned pointSize = 0;
    int strokeRadius = 0;
    float scale = 1.0f;
    FontSwitches switches;
    CodePointSet charset;
    std::promise<RasterizedFont> promise;  // kept by the worker that rasterises it
    std::future<RasterizedFont> result;
  };
  // The rasterised-ahead copy of the face asked for with exactly these arguments (and the
  // current switches), taken from the list; null when there is none.
  std::shared_ptr<AheadFace> TakeAheadFace(const std::string& name, const uint8_t* data, int size,
                                           unsigned pointSize, int strokeRadius, float scale);
  // Loads a classic face into its record from its rasterised-ahead copy, or rasterises it.
  static void MakeTrueTypeFace(FTFont& font, AheadFace& face);
  // Makes the classic face left for the id, if one is.
  void MakeWaitingTrueType(int id);

  std::vector<std::shared_ptr<AheadFace>> ahead_;
  // The workers rasterising ahead; the control waits for them when it goes.
  std::vector<std::future<void>> rasterizers_;
  // Classic faces named but not made yet, by id.
  boost::unordered_map<int, std::shared_ptr<AheadFace>> waitingTrueType_;

  // A bitmap face named but not made yet; its bytes stay where they are.
  struct WaitingFace {
    std::string name;
    const uint8_t* data = nullptr;
    int size = 0;
    int family = 0;  // index of its family
    int face = 0;
  };
  // The record of id, made first when it waits.
  FTFont& Made(int id);
  void MakeWaitingFace(int id);
  boost::unordered_map<int, WaitingFace> waitingFaces_;
};

extern FontControl g_FontControl;

// While it lives, text is printed with the fonts that have its characters: the current
// language's as always, or, when those lack some that the basic fonts have (an accented name
// in a language with fonts of its own), the basic fonts.
class ScopedFontsFor {
 public:
  explicit ScopedFontsFor(const std::string& text);
  ~ScopedFontsFor() { g_FontControl.bDirectFontIds = saved_; }
  ScopedFontsFor(const ScopedFontsFor&) = delete;
  ScopedFontsFor& operator=(const ScopedFontsFor&) = delete;
  // Whether the basic fonts were chosen.
  bool UsesBasicFonts() const { return basic_; }

 private:
  bool saved_;
  bool basic_ = false;
};

// The largest id at or below `id`, along its own sequence, at which the text fits maxWidth.
int FitFontToWidth(int id, const std::string& text, int maxWidth);
// The id `steps` places further along its sequence (negative: smaller).
int StepFontSize(int id, int steps);

// Bytes of font textures held in GPU memory.
void AddFontTextureMemoryUsage(uint64_t bytes);
void RemoveFontTextureMemoryUsage(uint64_t bytes);
uint64_t GetFontTextureMemoryUsage();
