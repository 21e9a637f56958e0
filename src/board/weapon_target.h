#pragma once
// The battlefield as weapons see it: everything a skill, an effect record or a weapon
// animation does to the board goes through this interface. The board is its one implementer;
// the defaults do nothing and answer 0, false or an empty value. The order of the operations
// is the interface's fixed layout, unused places included.

#include <string>
#include <vector>

#include "core/colors.h"
#include "core/point.h"
#include "script/script_records.h"

class PowerBar;
struct SpaceDamage;
struct SkillEffect;

class WeaponTarget {
 public:
  virtual ~WeaponTarget() = default;

  // Damages a point by an amount.
  virtual void DamageSpace(Point, int) {}
  virtual void Unused1() {}
  // Applies one effect step.
  virtual void DamageSpace(const SpaceDamage&) {}
  // Plays a fired effect.
  virtual void PlayWeaponEffect(const SkillEffect&, int) {}
  virtual bool Unused4() { return false; }
  virtual bool IsValid(Point) const { return false; }
  virtual bool IsBlocked(Point, int) const { return false; }
  virtual Point TileToPixel(Point p) const { return p; }
  virtual PointF TileToPixelF(PointF) const { return PointF(0.0f, 0.0f); }
  virtual Point GetSize() const { return Point(0, 0); }
  // The drawing offset and height of the tile, handed on to its unit.
  virtual void SetSpaceOffset(Point, PointF, float) {}
  virtual void AddSpaceIcon(Point, int, int) {}
  virtual void AddSpaceIconAlt(Point, int, int) {}
  virtual void MarkSpaceDamage(const SpaceDamage&) {}
  virtual void Unused14() {}
  virtual void MarkSpace(Point) {}
  virtual void Shake(float, float) {}
  virtual void MarkPath(const PointList&, bool, int) {}
  virtual void AddMoveRecord(Point, Point) {}
  virtual bool IsPawnSpace(Point) const { return false; }
  virtual bool IsPawnSpace(Point, bool) const { return false; }
  virtual bool IsHighlighted(Point) const { return false; }
  virtual bool IsAllyOrBuilding(Point) const { return false; }
  virtual std::string GetPawnType(Point) const { return ""; }
  virtual void AddArtilleryPreview(Point, Point, int, GL_Color) {}
  virtual void Unused25() {}
  virtual bool IsBusy() const { return false; }
  virtual void ShowThreat(Point) {}
  virtual void AddPod(Point) {}
  virtual void AddAlert(Point, const std::string&) {}
  virtual int GetImpactType(Point) const { return 0; }
  virtual bool IsTerrain(Point, int) const { return false; }
  virtual PointList GetSimplePath(Point, Point) const { return {}; }
  virtual bool IsPawnTeam(Point, int) const { return false; }
  virtual bool IsPawnIdTeam(int, int) const { return false; }
  virtual int GetPawnBoost(int) const { return 0; }

  // What the weapons ask beyond the fixed layout: the preview colour of a tile this frame, the
  // unit with that id being boosted, and whether a unit of any team or a building stands on a
  // tile.
  virtual void MarkSpaceColor(Point, GL_Color) {}
  virtual bool IsPawnIdBoosted(int) const { return false; }
  virtual bool HasPawnOrBuilding(Point) const { return false; }
  // The grid power bar the board's buildings roll on when hit; none for a board outside a mission.
  virtual PowerBar* GetGridBar() const { return nullptr; }
};
