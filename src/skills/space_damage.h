#pragma once
// SpaceDamage: one step of an effect acting on one tile (damage, push, tile changes, a unit to
// spawn, a move, a projectile that carries the step). A plain value, copied whole wherever it
// goes; the board plays it, the preview marks it.

#include <string>

#include "core/point.h"
#include "script/script_records.h"

// Delays of a step (seconds, or one of the two waiting sentinels).
constexpr float FULL_DELAY = -1.0f;  // wait until the board is idle
constexpr float PROJ_DELAY = -2.0f;  // wait until no weapon animation is in flight
constexpr float NO_DELAY = 0.0f;

// Damage sentinels; negative damage heals.
constexpr int DAMAGE_ZERO = 500;    // a hit dealt and shown as 0
constexpr int DAMAGE_DEATH = 1000;  // kills

// Values of iFire and the other tile-state fields.
constexpr int EFFECT_NONE = 0;
constexpr int EFFECT_CREATE = 1;
constexpr int EFFECT_REMOVE = 2;

// Bits of iAnimFlags.
constexpr int ANIM_NO_DELAY = 1;
constexpr int ANIM_DELAY = 2;  // the tile is busy while the animation plays
constexpr int ANIM_REVERSE = 4;

constexpr int TERRAIN_KEEP = 10;  // iTerrain: leave the terrain as it is

// iProjectileKind
constexpr int PROJECTILE_NONE = 0;
constexpr int PROJECTILE_ARTILLERY = 1;
constexpr int PROJECTILE_STRAIGHT = 2;
constexpr int PROJECTILE_AIRSTRIKE = 3;
constexpr int PROJECTILE_DROPPER = 4;
constexpr int PROJECTILE_LASER = 5;
constexpr int PROJECTILE_REVERSE_AIRSTRIKE = 6;

// iMoveKind
constexpr int MOVE_PLAIN = 0;
constexpr int MOVE_LEAP = 1;
constexpr int MOVE_CHARGE = 2;
constexpr int MOVE_MELEE = 3;
constexpr int MOVE_TELEPORT = 4;
constexpr int MOVE_BURROW = 5;

// iDamageCategory
constexpr int DAMAGE_CATEGORY_DEATH = 2;  // the tile applies the step in category 2
constexpr int DAMAGE_CATEGORY_NONE = 3;

struct SpaceDamage {
  Point loc{-1, -1};
  int iDamage = 0;
  int iPush = 4;  // DIR_NONE
  int iShield = 0;
  bool bSimpleMark = false;
  int iFire = EFFECT_NONE;
  int iFrozen = 0;
  int iInjure = 0;
  int iSmoke = 0;
  int iAcid = 0;
  int iCrack = 0;
  bool bKO_Effect = false;  // the scripts' own flag, only carried here
  bool bBoostApplied = false;
  int iAnimFlags = ANIM_DELAY;
  std::string sAnimation;
  std::string sSound;
  std::string sProjectileArt;
  std::string sImageMark;
  int iProjectileKind = PROJECTILE_NONE;
  Point piSource{-1, -1};
  std::string sPawn;
  int iPawnTeam = 2;
  int iShooterTeam = 2;
  bool bHide = false;
  bool bHidePath = false;
  bool bHideIcon = false;
  bool bEvacuate = false;
  float fDelay = NO_DELAY;
  PointList movePath;  // a melee step holds the attacker's point here
  int iMoveKind = MOVE_PLAIN;
  int iTerrain = TERRAIN_KEEP;
  std::string sScript;
  std::string sGrappleArt;
  Point piGrappleTarget{-1, -1};  // with x >= 0 the tile webs its unit
  std::string sItem;
  int iDamageCategory = DAMAGE_CATEGORY_NONE;

  SpaceDamage() = default;
  explicit SpaceDamage(int damage) : iDamage(damage) {}
  explicit SpaceDamage(Point p) : loc(p) {}
  SpaceDamage(Point p, int damage) : loc(p), iDamage(damage) {}
  SpaceDamage(Point p, int damage, int push) : loc(p), iDamage(damage), iPush(push) {}
  // A plane or other carrier: waits for the weapon animations in flight.
  SpaceDamage(Point p, const std::string& art, int kind)
      : loc(p), sProjectileArt(art), iProjectileKind(kind), fDelay(PROJ_DELAY) {}

  // A move path that is neither a melee strike nor carried by a projectile.
  bool IsMovement() const;
  // First and last point of the move path; (-1, 1) for an empty path.
  Point MoveStart() const;
  Point MoveEnd() const;
  // The step changes something on its tile (iInjure, iCrack, iTerrain and sItem do not count).
  bool HasEffect() const;
  int GetShownDamage() const;  // DAMAGE_ZERO shows as 0
  bool HasLocation() const;
  bool HasDelay() const;
  bool IsProjectile() const;
  // Real damage, or a push in a direction above DIR_UP: a step pushing DIR_UP does not count.
  bool DamagesOrPushes() const;
  // One more damage (or one more healing, for -9..-1) for a boosted unit; marks the step.
  void Boost();
};

// SpaceDamage(p) playing the sound event.
SpaceDamage SoundEffect(Point p, const std::string& event);
