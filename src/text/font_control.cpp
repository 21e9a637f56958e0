/*
 * Gives every font a number and decides when its glyphs are made. LoadFont sorts a file by its
 * name into the classic TrueType faces, the bitmap faces of a language family, or a TrueType
 * family with 15 sizes. Files whose bytes stay in memory are put on a waiting list and made by
 * GetFont when asked for, or one at a time by MakeOneWaitingFace. RasterizeAhead lets worker
 * threads prepare classic faces, which a later LoadFont picks up. GetFontStyle turns a style name
 * into a font id through the Lua script, and GetFont may replace that id by a bitmap face of the
 * language.
 */
#include "text/font_control.h"

#include <SDL2/SDL_rwops.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <exception>
#include <vector>

#include "app/file_helper.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "text/bitmap_font.h"
#include "text/char_sets.h"
#include "text/print.h"
#include "text/text_layout.h"
#include "text/text_tables.h"

FontControl g_FontControl;

namespace {

uint64_t s_FontTextureMemoryUsage = 0;

// The id is what styles and callers use and is not the point size: id 9 is made at 12 points, id
// 18 at 24.
struct ClassicFont {
  const char* name;
  int id;
  unsigned pointSize;
  int strokeRadius;
};

// DovrikFont11Bold fills three ids; DovrikFont12Bold and Dovrik13 share 13 (the later wins).
const ClassicFont kClassicFonts[] = {
    {"fonts/c&c.ttf", 5, 10, 2},
    {"fonts/DovrikFont8.ttf", 9, 12, 1},
    {"fonts/DovrikFont10.ttf", 10, 12, 2},
    {"fonts/DovrikFont11.ttf", 11, 12, 2},
    {"fonts/DovrikFont11Bold.ttf", 12, 12, 2},
    {"fonts/DovrikFont11Bold.ttf", 18, 24, 2},
    {"fonts/DovrikFont11Bold.ttf", 20, 36, 2},
    {"fonts/DovrikFont12Bold.ttf", 13, 12, 2},
    {"fonts/Dovrik13.ttf", 13, 13, 2},
    {"fonts/Dovrik15.ttf", 15, 14, 2},
    {"fonts/DovrikFont12.ttf", 16, 12, 2},
};

// A face's font id is baseId plus its offset, so the Japanese face "12" is 202. The character set
// is a function, so the scripts are not read before a face is really made.
struct BitmapFamily {
  const char* prefix;
  const char* stem;
  int baseId;
  int language;
  const CodePointSet& (*charset)();
};

const BitmapFamily kBitmapFamilies[] = {
    {"fonts/zh-Hans/", "black", 100, 2, &GetChineseSimplifiedSet},
    {"fonts/zh-Hant/", "black", 400, 12, &GetChineseTraditionalSet},
    {"fonts/jp/", "NotoSans", 200, 10, &GetJapaneseSet},
    {"fonts/ko/", "NotoSans", 300, 11, &GetKoreanSet},
    {"fonts/th/", "NotoSerif", 500, 15, &GetThaiSet},
    {"fonts/ar/", "NotoSans", 600, 17, &GetArabicSet},
};

// The offset of each entry equals its index in kFaces, and LoadFonts relies on that when it adds
// face numbers straight to a base.
struct BitmapFace {
  const char* suffix;
  int offset;
};

const BitmapFace kFaces[] = {{"8", 0},  {"10", 1}, {"12", 2},       {"13", 3},
                             {"14", 4}, {"16", 5}, {"17", 6},       {"18", 7},
                             {"19", 8}, {"24", 9}, {"Warning", 10}, {"Small", 11}};
// This face has no "_2x" file, so it is loaded at any scale, and its texture is not filtered
// linearly.
constexpr int kWarningFace = 10;
constexpr int kFaceCount = 12;

// The classic order that FitFontToWidth and StepFontSize walk (13 twice).
const int kClassicOrder[] = {5, 9, 10, 11, 12, 16, 13, 13, 15, 18, 20};
// Must equal the number of entries above, as it bounds the searches and steps through them.
constexpr int kClassicOrderCount = 11;

// The worker threads that rasterise the TrueType faces ahead.
constexpr size_t kAheadWorkers = 2;

constexpr int kFamilyGroupSize = 15;
// Both the limit for the family groups and the mark by which GetFont tells a bitmap face from an
// id it may replace.
constexpr int kFirstBitmapId = 100;

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

bool IsFamilyLanguage(const BitmapFamily& family) {
  switch (family.language) {
    case 2:
      return IsSimplifiedChinese();
    case 12:
      return IsTraditionalChinese();
    case 10:
      return IsJapanese();
    case 11:
      return IsKorean();
    case 15:
      return IsThai();
    case 17:
      return IsArabic();
    default:
      return false;
  }
}

const BitmapFamily* FamilyOfName(const std::string& name) {
  for (const BitmapFamily& family : kBitmapFamilies)
    if (StartsWith(name, family.prefix)) return &family;
  return nullptr;
}

// Which face of the family the file is, and whether it is the "_2x" variant; -1 for none.
int FaceOfName(const BitmapFamily& family, const std::string& name, bool& twoX) {
  // "fonts/jp/NotoSans_12_2x.font" leaves "12_2x.font" after the head and gives face 2 with twoX
  // true. The whole rest must match, and twoX is not written when the result is -1.
  const std::string head = std::string(family.prefix) + family.stem + "_";
  if (!StartsWith(name, head)) return -1;
  const std::string rest = name.substr(head.size());
  for (int i = 0; i < kFaceCount; ++i) {
    const std::string suffix = kFaces[i].suffix;
    if (rest == suffix + ".font") {
      twoX = false;
      return i;
    }
    if (i != kWarningFace && rest == suffix + "_2x.font") {
      twoX = true;
      return i;
    }
  }
  return -1;
}

// Depends on the face number and, for some faces, on the language: face 9 gets -3 in Arabic and 2
// elsewhere.
float FaceYOffset(const BitmapFamily& family, int face) {
  const bool chinese = family.language == 2 || family.language == 12;
  switch (face) {
    case 0:
      return 3.0f;
    case 1:
    case 2:
    case 3:
      return chinese ? 0.0f : 1.0f;
    case 9:
      return family.language == 17 ? -3.0f : 2.0f;
    case kWarningFace:
      return 5.0f;
    case 11:
      return 3.0f;
    default:
      return 1.0f;
  }
}

// The bitmap face that stands in for a Latin font of `size` points.
int FaceForSize(int size) {
  // A size takes the largest numbered face that is not above it: 15 gives "14", 22 gives "19", 11
  // gives "10". Sizes below 10 take "8".
  if (size >= 24) return 9;
  if (size >= 19) return 8;
  if (size == 18) return 7;
  if (size == 17) return 6;
  if (size == 16) return 5;
  if (size >= 14) return 4;
  if (size == 13) return 3;
  if (size == 12) return 2;
  if (size >= 10) return 1;
  return 0;
}

// Makes a bitmap face of the family from its FONT file.
void LoadBitmapFace(FTFont& font, const BitmapFamily& family, int face, const std::string& name,
                    const uint8_t* data, int size) {
  // LoadFontFile stores the file's own yOffset, so the family's value has to be set after it.
  LoadFontFile(font, name, data, size, family.charset(), face != kWarningFace);
  font.yOffset = FaceYOffset(family, face);
  font.language = family.language;
}

// 0 can mean "no bitmap family" because the bases in the table start at 100.
int BitmapBaseForLanguage(int language) {
  for (const BitmapFamily& family : kBitmapFamilies)
    if (family.language == language) return family.baseId;
  return 0;
}

// The phone interface takes precedence over the large font setting. The value is handed to the
// script's GetFontStyle.
int StyleMode() {
  if (IsPhoneUI()) return 2;
  if (IsLargeFont()) return 1;
  return 0;
}

float TextWidth(int id, const std::string& text) { return GetTextSize(id, 2147483647, text).x; }

// Rounds down to a multiple of 15: 47 gives 45. The floor of 30 keeps the result out of the
// classic range.
int FamilyGroupStart(int id) { return std::max(30, id - id % kFamilyGroupSize); }

// Whether a file after files[index] fills the classic id too: the load then replaces the face
// that this file gives it.
bool FilledAgainLater(const std::vector<FontFileView>& files, size_t index, int id) {
  for (size_t later = index + 1; later < files.size(); ++later)
    for (const ClassicFont& font : kClassicFonts)
      if (font.id == id && files[later].name == font.name) return true;
  return false;
}

}  // namespace

FontControl::FontControl() {
  fonts.max_load_factor(1.0f);
  familyBaseIds.max_load_factor(1.0f);
  styleCache.max_load_factor(1.0f);
  // With this entry GetFontByName answers 0 for "classic" instead of trying to open a file of that
  // name.
  familyBaseIds["classic"] = 0;
}

int FontControl::AddFontFile(const uint8_t* data, int size, const std::string& name,
                             bool bytesStay) {
  return LoadFont(data, size, name, GetFontScaleFactor(), bytesStay);
}

// With bytesStay the data pointer is kept for later, so the bytes must remain until the face is
// made or dropped. The result is the base id of a new family, or -1 when it is refused; for
// classic and bitmap files it is merely the next free base.
int FontControl::LoadFont(const uint8_t* data, int size, const std::string& name, float scale,
                          bool bytesStay) {
  const int result = nextFamilyBaseId;
  const BitmapFamily* family = FamilyOfName(name);
  if (family && !IsFamilyLanguage(*family)) {
    // The faces 12 and 16 of every family stay loaded in every language.
    const std::string head = std::string(family->prefix) + family->stem;
    const bool always = name.find(head + "_12") != std::string::npos ||
                        name.find(head + "_16") != std::string::npos;
    if (!always) return result;
  }

  const bool twoXName = name.find("_2x.font") != std::string::npos;
  // Printed when the variant fits the scale: a "_2x" file at a scale other than 1, or a plain file
  // at 1.
  if (!(twoXName && scale == 1.0f) && !(!twoXName && scale != 1.0f))
    printf("Loading font %s (Scale: %.1fx)\n", name.c_str(), scale);

  bool classic = false;
  // The loop does not stop at a match, since one file may fill several ids.
  for (const ClassicFont& font : kClassicFonts) {
    if (name != font.name) continue;
    classic = true;
    FTFont& record = fonts[font.id];
    // An older waiting entry must go, or it would later replace the face that is set up now.
    waitingTrueType_.erase(font.id);
    std::shared_ptr<AheadFace> ahead =
        TakeAheadFace(name, data, size, font.pointSize, font.strokeRadius, scale);
    if (bytesStay) {
      // Made when first drawn (the title makes only the faces it draws), or one a frame after
      // the title; named and sized now, as the substitution of the bitmap faces reads them.
      if (!ahead) {
        ahead = std::make_shared<AheadFace>();
        ahead->name = name;
        ahead->data = data;
        ahead->size = size;
        ahead->pointSize = font.pointSize;
        ahead->strokeRadius = font.strokeRadius;
        ahead->scale = scale;
        // Recorded now, because the switches may stand differently when the face is made; loading
        // a family file changes them, for example.
        ahead->switches = CurrentFontSwitches();
      }
      FreeFreeTypeFont(record);
      // IsLoaded looks at the name alone, so a waiting face already counts as loaded.
      record.name = name;
      record.size = static_cast<float>(font.pointSize);
      waitingTrueType_[font.id] = std::move(ahead);
    } else if (ahead) {
      // A file FreeType refuses throws here as it would have in LoadFreeTypeFont.
      MakeTrueTypeFace(record, *ahead);
    } else {
      LoadFreeTypeFont(record, name, data, size, font.pointSize, font.strokeRadius, scale,
                       GetDefaultCharSet(), false);
    }
  }
  if (classic) return result;

  // A name with the family's prefix that matches none of its faces falls through and is treated as
  // a family file below.
  if (family) {
    bool twoX = false;
    const int face = FaceOfName(*family, name, twoX);
    if (face >= 0) {
      // Both variants share one id, so just one may pass: at scale 1.5 "NotoSans_12.font" is
      // skipped and "NotoSans_12_2x.font" is taken.
      if (twoX && scale == 1.0f) return result;
      if (!twoX && scale != 1.0f && face != kWarningFace) return result;
      const int id = family->baseId + kFaces[face].offset;
      FTFont& font = fonts[id];
      waitingFaces_.erase(id);
      if (bytesStay) {
        // Made when a text first asks for it: the title makes only the faces it draws, and
        // another language's face is seldom asked for at all.
        FreeFreeTypeFont(font);
        font.name = name;
        font.yOffset = FaceYOffset(*family, face);
        font.language = family->language;
        waitingFaces_[id] =
            WaitingFace{name, data, size, static_cast<int>(family - kBitmapFamilies), face};
        return result;
      }
      LoadBitmapFace(font, *family, face, name, data, size);
      return result;
    }
  }

  // A family file. Four groups fit below the bitmap faces at 100; a fifth would overlap them.
  if (nextFamilyBaseId + kFamilyGroupSize - 1 >= kFirstBitmapId) {
    printf("Font family %s refused: no font ids left; its styles use the classic fonts\n",
           name.c_str());
    // Remembered as -1, so that later requests get their answer from the map without opening the
    // file again.
    familyBaseIds[name] = -1;
    return -1;
  }
  // Family faces are rasterised with scaling on and outlines off. The two calls after the loop set
  // the opposite values, which the following loads then use.
  SetFontScaling(true);
  SetFontOutlines(false);
  const int base = nextFamilyBaseId;
  familyBaseIds[name] = base;
  // The 15 ids stand for 10 to 24 points: in the group at 45, id 47 has 12 points.
  for (int id = base; id < base + kFamilyGroupSize; ++id)
    LoadFreeTypeFont(fonts[id], name, data, size, static_cast<unsigned>(id - base + 10), 2, scale,
                     GetDefaultCharSet(), false);
  nextFamilyBaseId += kFamilyGroupSize;
  SetFontScaling(false);
  SetFontOutlines(true);
  return result;
}

// The workers read the file bytes and the default character set through pointers, so neither may
// be freed or changed before they are done; that rules out ClearCharSets meanwhile.
void FontControl::RasterizeAhead(const std::vector<FontFileView>& files) {
  // The faces in the archive's order, shared by a few workers: fewer threads to start, and fewer
  // beside the load's own.
  struct Jobs {
    std::vector<std::shared_ptr<AheadFace>> faces;
    // Rasterised with the character set itself, not a copy: a copy may hold its code points in
    // another order, and the glyphs are numbered in the set's order.
    const CodePointSet* charset = nullptr;
    // Each increment hands one index to one worker, so no promise is set twice.
    std::atomic<size_t> next{0};
  };
  auto jobs = std::make_shared<Jobs>();
  // Fetched on the calling thread, which runs the Lua functions if the sets are not loaded yet;
  // the workers then just read the result.
  jobs->charset = &GetDefaultCharSet();
  const float scale = GetFontScaleFactor();
  const FontSwitches switches = CurrentFontSwitches();
  for (size_t index = 0; index < files.size(); ++index) {
    const FontFileView& file = files[index];
    for (const ClassicFont& font : kClassicFonts) {
      if (file.name != font.name || FilledAgainLater(files, index, font.id)) continue;
      auto face = std::make_shared<AheadFace>();
      face->name = file.name;
      face->data = file.data;
      face->size = file.size;
      face->pointSize = font.pointSize;
      face->strokeRadius = font.strokeRadius;
      face->scale = scale;
      face->switches = switches;
      // This copy serves the comparison in TakeAheadFace, which shows whether the set has changed
      // since.
      face->charset = GetDefaultCharSet();
      // The future is taken before the face is shared, so no worker can be touching the promise
      // yet.
      face->result = face->promise.get_future();
      jobs->faces.push_back(face);
      ahead_.push_back(std::move(face));
    }
  }
  const size_t workers = std::min(kAheadWorkers, jobs->faces.size());
  // The futures are stored because the destructor of a future from std::async waits for its
  // thread: a dropped one would block here. The captured jobs pointer keeps the list alive for the
  // workers.
  for (size_t i = 0; i < workers; ++i)
    rasterizers_.push_back(std::async(std::launch::async, [jobs] {
      for (size_t n = jobs->next++; n < jobs->faces.size(); n = jobs->next++) {
        AheadFace& job = *jobs->faces[n];
        try {
          job.promise.set_value(RasterizeFreeTypeFont(job.name, job.data, job.size, job.pointSize,
                                                      job.strokeRadius, job.scale, *jobs->charset,
                                                      false, job.switches));
        } catch (...) {
          // A file FreeType refuses: the face's taker gets the error.
          job.promise.set_exception(std::current_exception());
        }
      }
    }));
}

std::shared_ptr<FontControl::AheadFace> FontControl::TakeAheadFace(const std::string& name,
                                                                   const uint8_t* data, int size,
                                                                   unsigned pointSize,
                                                                   int strokeRadius, float scale) {
  // A prepared face is used only if its whole recipe agrees: name, data pointer, sizes, scale,
  // switches and character set. The bytes are compared by address and not by content. A face that
  // differs stays in the list.
  const FontSwitches switches = CurrentFontSwitches();
  for (auto it = ahead_.begin(); it != ahead_.end(); ++it) {
    const AheadFace& face = **it;
    if (face.name != name || face.data != data || face.size != size ||
        face.pointSize != pointSize || face.strokeRadius != strokeRadius || face.scale != scale ||
        face.switches.scaling != switches.scaling ||
        face.switches.monochrome != switches.monochrome ||
        face.switches.outlines != switches.outlines || face.charset != GetDefaultCharSet())
      continue;
    std::shared_ptr<AheadFace> taken = std::move(*it);
    ahead_.erase(it);
    return taken;
  }
  return nullptr;
}

void FontControl::MakeTrueTypeFace(FTFont& font, AheadFace& face) {
  // A valid future means that the face was given to a worker. get waits for a result that is not
  // ready, rethrows the worker's error and leaves the future invalid, so it can be used once.
  // Without one, the face is rasterised here with its recorded switches.
  if (face.result.valid()) {
    InstallRasterizedFont(font, face.result.get());
    return;
  }
  InstallRasterizedFont(font, RasterizeFreeTypeFont(face.name, face.data, face.size, face.pointSize,
                                                    face.strokeRadius, face.scale,
                                                    GetDefaultCharSet(), false, face.switches));
}

int FontControl::ReadFontFile(const std::string& name) {
  SDL_RWops* file = SDL_RWFromFile(name.c_str(), "rb");
  if (!file) {
    printf("Failed to load font %s\n", name.c_str());
    return 0;
  }
  const Sint64 size = SDL_RWsize(file);
  // A negative size, which SDL returns when it cannot tell, becomes an empty buffer.
  std::vector<uint8_t> data(size > 0 ? static_cast<size_t>(size) : 0);
  const size_t got = data.empty() ? 0 : SDL_RWread(file, data.data(), 1, data.size());
  SDL_RWclose(file);
  // Passes the count really read, not the file size. The buffer dies when this function returns,
  // so no face may keep a pointer into it.
  return AddFontFile(data.data(), static_cast<int>(got), name);
}

// The family name is also the path of its file. Loading enters it in familyBaseIds, so a second
// request for a loaded or refused family ends at the map.
int FontControl::GetFontByName(const std::string& family) {
  auto it = familyBaseIds.find(family);
  if (it != familyBaseIds.end()) return it->second;
  return ReadFontFile(family);
}

void FontControl::LoadFonts() {
  if (!gResourceControl.IsPreloaded()) return;
  // Faces 2 and 5 are left out: they are the sizes "12" and "16", which LoadFont keeps in every
  // language.
  static const int kLanguageBoundFaces[] = {0, 1, 3, 4, 6, 7, 8, 9, 10, 11};
  for (int base : {100, 400, 200, 300, 500, 600})
    for (int face : kLanguageBoundFaces) FreeFont(base + face);

  const char* prefix = nullptr;
  if (IsSimplifiedChinese())
    prefix = "fonts/zh-Hans/";
  else if (IsTraditionalChinese())
    prefix = "fonts/zh-Hant/";
  else if (IsJapanese())
    prefix = "fonts/jp/";
  else if (IsKorean())
    prefix = "fonts/ko/";
  else if (IsThai())
    prefix = "fonts/th/";
  else if (IsArabic())
    prefix = "fonts/ar/";
  // The old language's faces are freed above before the new ones are loaded, so the two do not
  // occupy memory together. With none of these languages active nothing is loaded.
  if (prefix) gResourceControl.LoadFontResources(prefix);

  printf("Fonts memory usage: %d MB\n", static_cast<int>(s_FontTextureMemoryUsage >> 20));
}

void FontControl::FreeFont(int id) {
  // The waiting entries go first, even when there is no record; otherwise a freed id could be made
  // again from an old entry.
  waitingFaces_.erase(id);
  waitingTrueType_.erase(id);
  auto it = fonts.find(id);
  if (it == fonts.end()) return;
  FreeFreeTypeFont(it->second);
  fonts.erase(it);
}

void FontControl::FreeAllFonts() {
  waitingFaces_.clear();
  waitingTrueType_.clear();
  // The records are emptied but stay in the map, whereas FreeFont erases its record.
  for (auto& entry : fonts) FreeFreeTypeFont(entry.second);
}

void FontControl::LoadStyleScript() {
  gActiveLua.LoadFile(GetWorkingDir() + "scripts/fonts.lua");
  // Cached answers came from the previous script and would otherwise hide the new one.
  ClearStyleCache();
}

void FontControl::ClearStyleCache() { styleCache.clear(); }

// Turns on direct font ids when the current language has bitmap faces that cannot show the text
// but the basic set can. GetFont then skips the replacement by bitmap faces. In the other cases
// the flag is left as it is.
ScopedFontsFor::ScopedFontsFor(const std::string& text) : saved_(g_FontControl.bDirectFontIds) {
  const int language = GetLanguage();
  if (BitmapBaseForLanguage(language) == 0 || IsTextRenderable(text, language)) return;
  // Index 1 (English) answers with the basic set.
  if (!IsTextRenderable(text, 1)) return;
  basic_ = true;
  g_FontControl.bDirectFontIds = true;
}

bool FontControl::IsLoaded(int id) const {
  auto it = fonts.find(id);
  return it != fonts.end() && !it->second.name.empty();
}

// Ids 700 to 705 name classic faces in any language: 702 is id 15. Other ids below 100 are
// replaced in a language with bitmap faces: in Japanese, id 18 recorded at 24 points becomes 200 +
// 9 = 209, and id 5 becomes the "Small" face 211.
FTFont& FontControl::GetFont(int id, int language) {
  static const int kAliases[] = {18, 12, 15, 10, 20, 5};
  if (id >= 700 && id <= 705) return Made(kAliases[id - 700]);
  if (language == 0) language = GetLanguage();

  const int base = BitmapBaseForLanguage(language);
  if (base != 0 && id < kFirstBitmapId && !bDirectFontIds) {
    int face;
    if (id == 5)
      face = 11;
    else if (IsLoaded(id))
      face = FaceForSize(static_cast<int>(fonts[id].size));
    else
      face = 2;
    // An id that is not loaded has no size to go by and has taken face "12" above.
    return Made(base + kFaces[face].offset);
  }
  // Id 12 stands in for whatever is not loaded. It is not checked itself, so without it the caller
  // gets an empty record.
  return Made(IsLoaded(id) ? id : 12);
}

// Makes the face if it is waiting under this id; an id without a record gets an empty one from the
// map.
FTFont& FontControl::Made(int id) {
  if (!waitingFaces_.empty()) MakeWaitingFace(id);
  if (!waitingTrueType_.empty()) MakeWaitingTrueType(id);
  return fonts[id];
}

void FontControl::MakeWaitingTrueType(int id) {
  const auto it = waitingTrueType_.find(id);
  if (it == waitingTrueType_.end()) return;
  const std::shared_ptr<AheadFace> face = std::move(it->second);
  // Removed before the attempt, so a refused file is not tried again at each draw.
  waitingTrueType_.erase(it);
  FTFont& font = fonts[id];
  try {
    MakeTrueTypeFace(font, *face);
  } catch (const std::exception& e) {
    // The file was refused: the face stays empty and draws nothing.
    printf("Failed to load font %s: %s\n", face->name.c_str(), e.what());
    fflush(stdout);
    FreeFreeTypeFont(font);
  }
}

void FontControl::MakeWaitingFace(int id) {
  const auto it = waitingFaces_.find(id);
  if (it == waitingFaces_.end()) return;
  // A copy, because the entry is destroyed by the erase before its values are used.
  const WaitingFace face = it->second;
  waitingFaces_.erase(it);
  LoadBitmapFace(fonts[id], kBitmapFamilies[face.family], face.face, face.name, face.data,
                 face.size);
}

// One call makes at most one face, TrueType faces before bitmap ones. True means that an entry was
// used up, even if its file was refused; false means that nothing is waiting.
bool FontControl::MakeOneWaitingFace() {
  if (!waitingTrueType_.empty()) {
    MakeWaitingTrueType(waitingTrueType_.begin()->first);
    return true;
  }
  if (waitingFaces_.empty()) return false;
  MakeWaitingFace(waitingFaces_.begin()->first);
  return true;
}

int FontControl::GetFontStyle(const std::string& style, int language) {
  if (style == "HangarNames") return 15;
  if (language == 0) language = GetTextLanguage();
  const bool extended = IsExtendedLanguage(language);
  // The prefix keeps the two answers for one style apart. StyleMode is not part of the key, so a
  // change of mode shows only after ClearStyleCache.
  const std::string key = extended ? "Extended_" + style : style;

  auto cached = styleCache.find(key);
  if (cached == styleCache.end()) {
    StyleInfo info =
        CallLuaFunction<StyleInfo>(gActiveLua, "GetFontStyle", style, StyleMode(), extended);
    // A size of 0 becomes 12. Family sizes are then held to 10 to 19, which keeps the id computed
    // below inside the family's group; a classic size is an id and is not clamped.
    if (info.size == 0) info.size = 12;
    if (info.family != "classic") info.size = std::clamp(info.size, 10, 19);
    cached = styleCache.emplace(key, info).first;
  }
  const StyleInfo info = cached->second;
  if (info.family == "classic") return info.size;
  const int base = GetFontByName(info.family);
  // A family refused for want of ids falls back to the classic font of that size.
  if (base < 0) return info.size;
  // The first id of a group is 10 points, so base 45 and size 12 give id 47.
  return base + info.size - 10;
}

// Looks in the cache without asking the script. The result is the distance from size 12: 16 gives
// 4, while both 12 and a style not yet cached give 0.
int FontControl::FindFontStyle(const std::string& style, int language) {
  if (language == 0) language = GetLanguage();
  const std::string key = IsExtendedLanguage(language) ? "Extended_" + style : style;
  auto it = styleCache.find(key);
  return it == styleCache.end() ? 0 : it->second.size - 12;
}

// Steps down until the text fits or the smallest font is reached, so the result may still be too
// wide. Bitmap ids and unknown classic ids come back unchanged.
int FitFontToWidth(int id, const std::string& text, int maxWidth) {
  const float limit = static_cast<float>(maxWidth);
  if (id <= 29) {
    int p = 0;
    while (p < kClassicOrderCount && kClassicOrder[p] != id) ++p;
    if (p == kClassicOrderCount) return id;
    while (TextWidth(kClassicOrder[p], text) > limit && p > 0) --p;
    return kClassicOrder[p];
  }
  if (id <= 99) {
    // The walk ends at the group's first id, so it cannot slip into the neighbouring family.
    const int start = FamilyGroupStart(id);
    while (TextWidth(id, text) > limit && id > start) --id;
    return id;
  }
  return id;
}

int StepFontSize(int id, int steps) {
  if (id <= 29) {
    int p = 0;
    while (p < kClassicOrderCount && kClassicOrder[p] != id) ++p;
    // An unknown id counts as the place before the first, so one step up gives id 5.
    if (p == kClassicOrderCount) p = -1;
    // From 12 one step up gives 16. The search finds the first of the two 13s, so from 13 one step
    // up is still 13 and two steps give 15.
    return kClassicOrder[std::clamp(p + steps, 0, kClassicOrderCount - 1)];
  }
  if (id <= 99) {
    const int start = FamilyGroupStart(id);
    // Held inside the family's group: 47 plus 20 steps stops at 59.
    return std::clamp(id + steps, start, start + kFamilyGroupSize - 1);
  }
  return id;
}

// The total is a plain integer without a lock, so changes to it must come from one thread. What is
// added here has to be taken off again with the same byte count.
void AddFontTextureMemoryUsage(uint64_t bytes) { s_FontTextureMemoryUsage += bytes; }

void RemoveFontTextureMemoryUsage(uint64_t bytes) {
  uint64_t mem = bytes;
  assert(mem <= s_FontTextureMemoryUsage);
  // Never below zero, also when assertions are off.
  s_FontTextureMemoryUsage -= std::min(mem, s_FontTextureMemoryUsage);
}

uint64_t GetFontTextureMemoryUsage() { return s_FontTextureMemoryUsage; }
