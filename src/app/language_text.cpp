#include "app/language_text.h"

#include <cstdio>
#include <locale>
#include <stdexcept>

#include "app/languages.h"
#include "core/cache.h"
#include "core/engine_link.h"
#include "core/text_convert.h"

namespace {

constexpr int kLanguageTurkish = 16;

// Headings are upper-cased every frame; built on first use, never cleared.
Cache<std::string, std::string>& UpperCache() {
  static Cache<std::string, std::string> cache;
  return cache;
}

std::locale LanguageLocale() {
  std::locale locale;
  try {
    locale = std::locale(GetLocaleName());
  } catch (const std::runtime_error&) {
    printf("Locale not supported by system!\n");
    // The system's UTF-8 locale still upper-cases accented letters, which the classic one
    // leaves as they are.
    try {
      locale = std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
    }
  }
  return locale;
}

}  // namespace

std::string ToUpper(const std::string& text) {
  Cache<std::string, std::string>& cache = UpperCache();
  if (const std::string* hit = cache.ReadVal(text)) return *hit;

  std::wstring w;
  try {
    w = ToWideCodecvt(text);
  } catch (const std::range_error&) {
    // Display text should always be valid UTF-8; a broken one is shown as it is rather than
    // taking the program down.
    return text;
  }

  std::locale locale = LanguageLocale();
  // The locale would turn a Turkish i into a plain I.
  if (GetLanguage() == kLanguageTurkish)
    for (wchar_t& c : w)
      if (c == L'i') c = static_cast<wchar_t>(0x130);
  if (!w.empty()) std::use_facet<std::ctype<wchar_t>>(locale).toupper(&w[0], &w[0] + w.size());

  std::string result = FromWideCodecvt(w);
  cache.AddVal(text, result);
  return result;
}

std::wstring ToUpperWide(const std::wstring& text) { return Utf8ToWide(ToUpper(WideToUtf8(text))); }

std::string GetTimeString(bool clock, float seconds) {
  const int totalMinutes = static_cast<int>(seconds / 60.0f);
  const int minutes = totalMinutes % 60;
  const int hours = totalMinutes / 60;
  const int secs = static_cast<int>(seconds) % 60;
  const std::string secsText = (secs < 10 ? "0" : "") + std::to_string(secs);
  if (clock) {
    return std::to_string(hours) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes) + ":" +
           secsText;
  }
  return EngineLink<ScriptTimeText>::Get().Format(GetLanguageName(), std::to_string(hours),
                                                  std::to_string(minutes), secsText);
}
