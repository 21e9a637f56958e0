#pragma once
// What weapon tooltips need of the battle interface's tip previews, which sit above the weapons
// in the dependency order: the small preview scene of a weapon in action and the registry of
// mech classes that the previews keep a default mech for, through EngineLink<TipPreviewHost>.
// Stand-in: nothing installs a host until the weapon tip previews of issue 61; until then there
// is no preview scene and the registry is empty.

#include <string>
#include <vector>

#include "core/engine_link.h"
#include "core/point.h"

class TipPreviewHost {
 public:
  virtual ~TipPreviewHost() = default;
  // Draws the preview scene (160 x 135 pixels) of the weapon's Lua object, top-left at `at`.
  virtual void DrawTipPreview(const std::string& /*weapon*/, Point /*at*/) {}
  // The mech classes the previews keep a default mech for.
  virtual std::vector<std::string> GetPreviewClasses() { return {}; }
};

// Every listed class is "TechnoXeno" (and there is at least one).
bool IsPreviewTechnoXenoOnly();
// A listed class, or "Any" while some listed class is not "TechnoXeno".
bool IsPreviewClass(const std::string& mechClass);
