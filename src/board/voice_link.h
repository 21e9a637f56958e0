#pragma once
// The radio lines the battle model raises; the battle panels speak them. Reached through
// EngineLink<VoiceLink>; the default says nothing.

#include <string>

#include "core/engine_link.h"

class VoiceLink {
 public:
  virtual ~VoiceLink() = default;
  // A voice event with up to two units (-1: none) and an extra value (-1: none).
  virtual void TriggerVoiceEvent(const std::string& /*event*/, int /*id1*/, int /*id2*/,
                                 int /*extra*/) {}
};
