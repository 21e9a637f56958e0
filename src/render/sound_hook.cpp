/*
 * Forwards sound requests to whichever RenderSound is installed through EngineLink.
 */
#include "render/sound_hook.h"

#include "core/engine_link.h"

void PlayRenderSound(const std::string& name, const std::string& param, int value) {
  EngineLink<RenderSound>::Get().Play(name, param, value);
}
