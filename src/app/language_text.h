#pragma once
// Text that follows the current language: upper-casing of display text and the play-time text.

#include <string>

// Upper case in the current language's locale (Turkish keeps the dot on a capital i). Results
// are cached by source text for the whole run. Malformed UTF-8 comes back unchanged.
std::string ToUpper(const std::string& text);
std::wstring ToUpperWide(const std::wstring& text);

// Play time. clock: "h:mm:ss". Otherwise the scripts' "GetTimeString" formats it from the
// language key, the hours, the unpadded minutes and the two-digit seconds.
std::string GetTimeString(bool clock, float seconds);

// The scripts' "GetTimeString", reached through EngineLink<ScriptTimeText>; empty by default.
class ScriptTimeText {
 public:
  virtual ~ScriptTimeText() = default;
  virtual std::string Format(const std::string& /*language*/, const std::string& /*hours*/,
                             const std::string& /*minutes*/, const std::string& /*seconds*/) {
    return {};
  }
};
