#include "render/sound_hook.h"

#include <utility>

namespace {
PlaySoundHook gPlaySound;
}  // namespace

void SetPlaySoundHook(PlaySoundHook hook) { gPlaySound = std::move(hook); }

void PlayRenderSound(const std::string& name, const std::string& param, int value) {
  if (gPlaySound) gPlaySound(name, param, value);
}
