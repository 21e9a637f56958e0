#pragma once
// How a lower layer reaches a higher one. The lower layer declares a small class where it makes
// the call, with a neutral default body for every method, and calls through EngineLink<T>::Get().
// The layer above implements it; the program installs every implementation in one place
// (InstallEngineLinks in src/main), and tests install fakes and end with ResetEngineLinks().
// Until something is installed, Get() answers with a default-made T, so nothing needs a check.

namespace engine_link_detail {
// Remembers a link's reset for ResetEngineLinks; once per link type.
void RememberReset(void (*reset)());
}  // namespace engine_link_detail

template <class T>
class EngineLink {
 public:
  // The installed object (owned by the caller, who keeps it alive), or the default.
  static T& Get() { return installed_ ? *installed_ : Default(); }
  static bool IsInstalled() { return installed_ != nullptr; }
  // nullptr brings back the default.
  static void Install(T* link) {
    static const bool remembered = (engine_link_detail::RememberReset(&Reset), true);
    (void)remembered;
    installed_ = link;
  }
  static void Reset() { installed_ = nullptr; }

 private:
  static T& Default() {
    static T fallback;
    return fallback;
  }
  static inline T* installed_ = nullptr;
};

// Every link back to its default: the end of every test that installed one.
void ResetEngineLinks();
