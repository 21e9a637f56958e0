#pragma once
// SkillEffect: what one use of a weapon, an ability, a unit's death or a scripted event does on
// the board, as two ordered lists of steps: the instant list, played as soon as the effect is
// handed to the board, and the queued list, fired later as the unit's announced attack.
// The add-operations append copies and test nothing beyond what each one states.

#include <deque>
#include <string>

#include "core/point.h"
#include "script/script_records.h"
#include "skills/space_damage.h"

// A deque, so that a step handed out by reference stays where it is while steps are added at
// either end.
using DamageList = std::deque<SpaceDamage>;

class WeaponTarget;

// Step i of the list, counted from 1. Throws std::out_of_range outside 1..size.
SpaceDamage& DamageAt(DamageList& list, int i);

struct SkillEffect {
  DamageList effect;    // instant steps, in playing order
  DamageList q_effect;  // queued steps
  std::string launch_sound;
  std::string impact_sound;  // given to the animations of projectile steps
  Point piOrigin;            // the Point default until the weapon fills it in
  Point piTarget;
  int iTeam = 2;
  int iOwner = -1;  // unit id of the user; -1 none
  std::string sWeapon;
  bool bDeathEffect = false;  // a unit's death; kept out of the game-event record
  bool bFirstClick = false;   // the saved first click of a two-click weapon

  void AddDamage(const SpaceDamage& d);
  void AddQueuedDamage(const SpaceDamage& d);
  // Puts a step before every other instant step (a dying unit's fire or acid pool).
  void InsertDamage(const SpaceDamage& d);

  void AddAnimation(Point p, const std::string& anim);
  void AddAnimation(Point p, const std::string& anim, int flags);
  void AddEmitter(Point p, const std::string& name);
  void AddVoice(const std::string& event, int n);
  void AddQueuedVoice(const std::string& event, int n);

  // A path of fewer than 2 points appends nothing and answers false.
  bool AddMove(const PointList& path, float delay);
  bool AddQueuedMove(const PointList& path, float delay);
  void AddCharge(const PointList& path, float delay);
  void AddQueuedCharge(const PointList& path, float delay);
  void AddBurrow(const PointList& path, float delay);
  // The leap mark on the first point, then the move; an empty path appends nothing.
  void AddLeap(const PointList& path, float delay);
  void AddTeleport(Point from, Point to, float delay);

  void AddAirstrike(Point p, const std::string& art);
  void AddReverseAirstrike(Point p, const std::string& art);
  void AddDropper(const SpaceDamage& d, const std::string& art);
  void AddProjectile(Point origin, const SpaceDamage& d, const std::string& art, float delay);
  void AddProjectile(const SpaceDamage& d, const std::string& art, float delay);
  void AddProjectile(const SpaceDamage& d, const std::string& art);
  void AddQueuedProjectile(const SpaceDamage& d, const std::string& art, float delay);
  void AddQueuedProjectile(const SpaceDamage& d, const std::string& art);
  void AddArtillery(Point origin, const SpaceDamage& d, const std::string& art, float delay);
  void AddArtillery(const SpaceDamage& d, const std::string& art, float delay);
  void AddArtillery(const SpaceDamage& d, const std::string& art);
  void AddQueuedArtillery(const SpaceDamage& d, const std::string& art, float delay);
  void AddQueuedArtillery(const SpaceDamage& d, const std::string& art);
  void AddMelee(Point from, const SpaceDamage& d, float delay);
  void AddMelee(Point from, const SpaceDamage& d);
  void AddQueuedMelee(Point from, const SpaceDamage& d, float delay);
  void AddQueuedMelee(Point from, const SpaceDamage& d);

  void AddScript(const std::string& lua);
  void AddQueuedScript(const std::string& lua);
  void AddSound(const std::string& event);
  void AddBurst(Point p, const std::string& anim, int dir);
  void AddBounce(Point p, int n);
  void AddBoardShake(float seconds);
  void AddGrapple(Point from, Point to, const std::string& art);
  void AddDelay(float seconds);

  int GetDamageCount() const;
  int GetQueuedCount() const;
  // Step i, counted from 1, for changing in place. Throws std::out_of_range outside 1..count.
  SpaceDamage& GetDamage(int i);
  SpaceDamage& GetQueuedDamage(int i);
  bool HasInstant() const;
  bool HasQueued() const;
  PointList GetDamageLocations() const;
  // Copies of the steps of the list that move a unit (IsMovement), in order.
  static DamageList GetMoveSteps(const DamageList& list);
  // Empties both lists and forgets the owner and weapon; origin, team and sounds stay.
  void Clear();

  // Shows on the board what the effect will do: damage and push marks, the attacker's arrow,
  // shot lines, arcs and move paths. The queued list is shown when it has steps and either
  // `preferQueued` is set or there are no instant steps. `simple` asks for the reduced marks
  // and keeps the game-event log out of it. Nothing without a board.
  void Mark(WeaponTarget* board, bool preferQueued, bool simple) const;
};
