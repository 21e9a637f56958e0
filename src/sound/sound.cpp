#include "sound/sound.h"

#include <vector>

#include "app/settings.h"

namespace {
struct QueuedSound {
  std::string name;
  std::string param;
  int value;
};

struct SoundState {
  bool forceAlsa = false;
  bool initialised = false;
  bool muted = false;
  std::vector<QueuedSound> queue;
};

SoundState& State() {
  static SoundState state;
  return state;
}
}  // namespace

void SetForceAlsa(bool force) { State().forceAlsa = force; }

void InitSound() {
  State().initialised = true;
  ApplySoundSettings();
}

void UpdateSound() { State().queue.clear(); }

void SetMute(bool muted) { State().muted = muted; }

void ApplySoundSettings() { SetMute(GetSetting("mute", 0) == 1); }

void ReleaseSound() {
  State().initialised = false;
  State().queue.clear();
}

void PlaySound(const std::string& name, const std::string& param, int value) {
  if (!State().initialised || name.empty()) return;
  State().queue.push_back({name, param, value});
}

