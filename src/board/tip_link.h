#pragma once
// The tutorial tips the battle model asks for; the mission shows them. Reached through
// EngineLink<TipLink>; the default shows nothing.

#include <string>

#include "core/engine_link.h"
#include "core/point.h"

class TipLink {
 public:
  virtual ~TipLink() = default;
  // A tutorial tip at a board point, once per profile unless forced.
  virtual void ShowTutorialTip(const std::string& /*key*/, Point /*at*/, bool /*force*/) {}
  // The tip counts as seen without being shown.
  virtual void MarkTutorialSeen(const std::string& /*key*/) {}
  // Closes the tips shown at a board point.
  virtual void CloseTipsAt(Point /*at*/) {}
};
