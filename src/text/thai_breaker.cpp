#include "text/thai_breaker.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>
#include <utf8.h>

#include <future>
#include <string>
#include <vector>

#include "app/file_helper.h"

static_assert(sizeof(wchar_t) == 4, "libthai's wide strings hold one code point per unit here");

namespace {
ThBrk* gThaiBreaker = nullptr;
std::future<ThBrk*> gOpening;  // valid while an opening started at start-up runs
}  // namespace

std::string GetThaiDictionaryPath() { return GetWorkingDir() + "thbrk.tri"; }

bool InitThaiBreaker() { return InitThaiBreakerFrom(GetThaiDictionaryPath()); }

bool InitThaiBreakerFrom(const std::string& dictionaryPath) {
  FreeThaiBreaker();
  gThaiBreaker = th_brk_new(dictionaryPath.c_str());
  return gThaiBreaker != nullptr;
}

void FreeThaiBreaker() {
  if (gOpening.valid()) {
    ThBrk* opened = gOpening.get();
    if (opened) th_brk_delete(opened);
  }
  if (gThaiBreaker) th_brk_delete(gThaiBreaker);
  gThaiBreaker = nullptr;
}

void StartOpeningThaiBreaker() {
  FreeThaiBreaker();
  gOpening = std::async(std::launch::async,
                        [path = GetThaiDictionaryPath()] { return th_brk_new(path.c_str()); });
}

bool FinishOpeningThaiBreaker() {
  if (!gOpening.valid()) return InitThaiBreaker();
  gThaiBreaker = gOpening.get();
  return gThaiBreaker != nullptr;
}

bool IsThaiBreakerOpen() { return gThaiBreaker != nullptr; }

std::string InsertThaiBreaks(const std::string& utf8, int language) {
  // A closed breaker would make libthai fall back to its own default dictionary.
  if (language != kLanguageThai || utf8.empty() || !gThaiBreaker) return utf8;

  std::u32string text;
  try {
    text = utf8::utf8to32(utf8);
  } catch (const utf8::exception&) {
    return utf8;  // malformed text is laid out as it is, without breaks
  }
  std::wstring wide(text.begin(), text.end());

  // Every break lies between two characters, so the byte count is room enough.
  std::vector<int> breaks(utf8.size());
  int count = th_brk_wc_find_breaks(gThaiBreaker, wide.c_str(), breaks.data(), breaks.size());

  std::u32string out;
  out.reserve(text.size() + static_cast<size_t>(count > 0 ? count : 0));
  size_t m = 0;
  size_t lastMarkerEnd = std::u32string::npos;
  for (int i = 0; i < count; ++i) {
    if (breaks[i] <= 0) continue;
    size_t r = static_cast<size_t>(breaks[i]);
    if (r <= m || r >= text.size()) continue;
    out.append(text, m, r - m);
    if (r - m > 2) {
      out.push_back(kThaiBreakMarker);
      lastMarkerEnd = out.size();
    }
    m = r;
  }
  if (m < text.size()) {
    // A short last word stays with the word before it.
    if (text.size() - m <= 2 && out.size() == lastMarkerEnd) out.pop_back();
    out.append(text, m, std::u32string::npos);
  }
  return utf8::utf32to8(out);
}

bool IsThaiBelowMark(uint32_t c) { return c >= 0x0E38 && c <= 0x0E3A; }

bool IsThaiAboveMark(uint32_t c) {
  return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E37) || (c >= 0x0E47 && c <= 0x0E4E);
}
