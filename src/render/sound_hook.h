#pragma once
// Sound sits above the drawing code in the dependency order, so the sprite animations queue
// their sounds through RenderSound, installed through EngineLink<RenderSound>. The default
// plays nothing.

#include <string>

class RenderSound {
 public:
  virtual ~RenderSound() = default;
  // (event name, parameter name, value): an empty parameter name with -1 means no parameter.
  virtual void Play(const std::string& /*name*/, const std::string& /*param*/, int /*value*/) {}
};

void PlayRenderSound(const std::string& name, const std::string& param, int value);
