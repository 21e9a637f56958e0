#pragma once
// What weapon tooltips need of the weapon tip previews, which sit above the weapons in the
// dependency order: the small preview scene of a weapon in action, through
// EngineLink<TipPreviewHost>. Below the previews live what the battle model and the tooltips read
// directly: the class-to-mech table that picks the units a preview shows and tells whether a
// weapon's class is available to the squad, and the flag that a preview is simulating.

#include <string>
#include <vector>

#include "core/engine_link.h"
#include "core/point.h"

class TipPreviewHost {
 public:
  virtual ~TipPreviewHost() = default;
  // Draws the preview scene (160 x 135 pixels) of the weapon's Lua object, top-left at `at`.
  virtual void DrawTipPreview(const std::string& /*weapon*/, Point /*at*/) {}
};

// True while a weapon tip preview simulates its small battle: building hits then leave the
// grid power alone, and the campaign's script changes of grid power are ignored.
extern bool TipPreviewSimulating;

// ---- The class-to-mech table: one mech type per class of the current squad ----
// Replaces the mech type of an existing class, else appends the pair.
void SetTipPreviewMech(const std::string& mechClass, const std::string& mechType);
void ClearTipPreviewMechs();
// The table's mech types, in order, and their classes.
std::vector<std::string> GetTipPreviewMechTypes();
std::vector<std::string> GetTipPreviewMechClasses();
// The mech type of a class in the table; else "Prime" -> "PunchMech", "Brute" -> "TankMech",
// "Ranged" -> "ArtiMech", "Science" -> "ScienceMech", "Enemy1" (or "Enemy") to "Enemy4" as those
// four classes (each looked up in the table first), anything else "TankMech".
std::string GetTipPreviewMech(const std::string& name);
// The table is not empty and every class in it is "TechnoXeno".
bool IsSquadAllTechnoXeno();
// "Any": not IsSquadAllTechnoXeno; any other class: it is in the table.
bool IsTipClassAvailable(const std::string& mechClass);
