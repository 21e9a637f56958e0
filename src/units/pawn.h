#pragma once
// A unit on the battle board: a mech, an enemy, an acting building, a bomb or a neutral unit.
// Its rules come from a Lua unit type that the unit keeps a handle to. The board keeps units
// in its unit list and in the unit lists of the tiles they cover; the unit factory owns them.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/interval_timer.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "render/animation.h"
#include "render/emitter.h"
#include "render/shaker.h"
#include "script/lua_lookups.h"
#include "skills/inventory_entry.h"
#include "skills/power_slots.h"
#include "skills/skill_manager.h"
#include "skills/space_damage.h"
#include "skills/weapon_animation.h"
#include "ui/alert_text.h"
#include "units/pawn_state.h"

class Board;
class LuaTable;
class LuaTableWriter;
class ImageData;
class Pilot;
struct SpaceDamage;

// The largest unit id a save may hold: far above any a run reaches, and far enough below the
// int range that the id counter after it cannot overflow.
constexpr int kMaxPawnId = 1 << 30;

// Teams, as MatchesTeam reads them. 5 (player and not neutral) and 7 (enemy of the default
// faction) are filters without a script name.
constexpr int TEAM_PLAYER = 1;
constexpr int TEAM_NONE = 2;
constexpr int TEAM_ANY = 2;
constexpr int TEAM_MECH = 4;
constexpr int TEAM_PLAYER_ACTIVE = 5;
constexpr int TEAM_ENEMY = 6;
constexpr int TEAM_ENEMY_DEFAULT = 7;
constexpr int TEAM_BOTS = 8;
constexpr int TEAM_ENEMY_MAJOR = -1;

constexpr int FACTION_DEFAULT = 0;
constexpr int FACTION_BOTS = 1;
constexpr int FACTION_TOTAL = 2;

// Psion leader effects, the values of iMutation.
constexpr int LEADER_NONE = 0;
constexpr int LEADER_HEALTH = 1;
constexpr int LEADER_VINES = 2;
constexpr int LEADER_REGEN = 4;
constexpr int LEADER_ARMOR = 5;
constexpr int LEADER_EXPLODE = 6;
constexpr int LEADER_BOSS = 7;
constexpr int LEADER_TENTACLE = 8;
constexpr int LEADER_SPIDER = 9;
constexpr int LEADER_FIRE = 10;
constexpr int LEADER_BOOSTED = 11;
constexpr int LEADER_NECRO = 12;

// Damage modes of ApplyDamage and ModifyHealth: a direct hit, a quiet hit (a pushed unit
// bumping, a wall), the blast of a dying unit. Other values act like the blast.
constexpr int DAMAGE_MODE_DIRECT = 0;
constexpr int DAMAGE_MODE_BUMP = 1;
constexpr int DAMAGE_MODE_BLAST = 2;

// The scale a frame of `frame` pixels is drawn at to fit in `room`: the largest whole scale up
// to `most` that fits, or, where not even 1 fits, the largest that keeps the frame's longer side
// whole pixels long. 0 for an empty frame or room.
float FitPictureScale(Point frame, Point room, int most);

class Pawn : public SkillManager, public Shaker {
 public:
  // Body animation suffixes, by index.
  static constexpr int kBodyAnimations = 9;
  static constexpr int kAnimBroken = 1;
  static constexpr int kAnimEmerge = 3;
  static constexpr int kAnimDeath = 6;
  static constexpr int kAnimMain = 8;

  // A unit of the scripts' type `type`; its values are read at once.
  Pawn(const std::string& type, int team);
  ~Pawn() override;
  Pawn(const Pawn&) = delete;
  Pawn& operator=(const Pawn&) = delete;

  // The seated pilot, or the default pilot, has the ability.
  bool IsAbility(const std::string& ability) const override;
  bool IsDead() const override;
  std::vector<Point> GetExtraSpaces() const override { return extraSpaces; }
  std::string GetClass() const override { return className; }
  std::string GetSoundLocation() const override { return soundLocation; }
  Point GetSpace() const override { return location; }
  // Where the unit is drawn on the board picture: its tile's point as of its last update.
  Point GetDrawPosition() const {
    return Point(static_cast<int>(drawOffset.x), static_cast<int>(drawOffset.y));
  }
  // Selecting also makes the unit the scripts' Pawn, and shows the webbed tip and, once a turn,
  // the selection buff of its pilot.
  void SetSelected(bool on) override;

  // Reads the type's values again, in their fixed order.
  void LoadType(const std::string& type);
  // Rebuilds the nine body animations from the base image name.
  void SetImage(const std::string& base, int imageOffset);
  void SetImageOffset(int imageOffset);
  int GetImageOffset() const { return offset; }
  Animation& GetMainAnimation() { return animations[kAnimMain]; }
  // Index 1 without a "_broken" definition gives the death animation on its frame 6.
  Animation& GetAnimation(int index);

  // Seats a pilot (null for none); the health follows the new maximum.
  void SetPilot(std::shared_ptr<Pilot> newPilot);
  // The seated pilot, else the default pilot.
  std::shared_ptr<Pilot> GetPilot() const { return pilot ? pilot : defaultPilot; }
  bool HasPilot() const { return pilot != nullptr; }
  // The portrait of the pilot in effect (seated or default); null without one.
  ImageData* GetPilotPortrait() const;
  // The maximum health with every bonus.
  int ComputeMaxHealth() const;

  // ---- Reactor power ---------------------------------------------------------------------
  // Powers every unpowered weapon from the reactor; with `add` the reactor first gets the
  // cores it lacks.
  void PowerAllWeapons(bool add);
  // Developer command: ten more cores and every upgrade, move and health boost powered.
  void PowerAllUpgrades();
  PowerSlots GetMovePower() const { return movePower; }
  PowerSlots GetHealthPower() const { return healthPower; }
  void SetMovePower(const PowerSlots& slots) { movePower = slots; }
  void SetHealthPower(const PowerSlots& slots) { healthPower = slots; }
  bool IsMovePowered() const { return movePower.IsFirstOn(); }
  bool IsHealthPowered() const { return healthPower.IsFirstOn(); }
  void ClearMovePower() { movePower.Clear(); }
  void ClearHealthPower() { healthPower.Clear(); }
  // The number of skills that are powered or cost nothing.
  int GetUsableWeaponCount() const;
  // A mech at the end of a mission: health filled, off the board, turn bonuses and acid gone.
  void EndMission();

  // ---- Status effects --------------------------------------------------------------------
  // The shield flag, or the turn shield while a player weapon effect was marked last frame.
  bool IsShield() const;
  // A squad mech carries the turn-shield passive and this mech's turn shield is ready.
  bool HasTurnShield() const;
  void SetShield(bool on);
  void SetFrozen(bool on);
  bool IsFire() const { return state.bOnFire; }
  void SetFire(bool on);
  bool IsAcid() const { return state.bAcid; }
  void SetAcid(bool on);
  bool IsInfected() const { return state.bInfected; }
  void SetInfected(bool on);
  bool IsInjured() const { return state.bInjured; }
  void SetInjured(bool on);
  void GuardPawn(bool on) { state.bGuard = on; }
  bool IsArmored() const;
  bool IsBoosted() const;
  bool IsFireImmune() const;
  // 1 for the large shield shape, else 0.
  int GetShieldStyle() const;
  // Starts the buff icon's show (or remove) with a colour; COLOR_NONE for the default.
  void ShowBuff(const std::string& buffName, bool show, GL_Color color);
  // A battle restored by a turn reset: the "Reset_Bonus" pilot gets its time bonus and shield.
  void ApplyResetBonus();
  static std::string GetMutationName(int mutation);
  bool HasMutationEffect(int mutation) const;
  bool IsMutationTarget(int mutation) const;
  std::string GetMutationBuffName() const;
  // One status icon name; empty for none.
  std::string GetStatusIcons() const;
  bool IsBurrower() const { return typeHandle.GetBool("Burrows"); }
  // Digs in towards `target` (or comes up there from underground).
  void Burrow(Point target, bool dropQueuedShot);
  // Advances and draws the ice block; false (nothing drawn) once it is done.
  bool DrawIceAnim();
  // A leader effect for the unit; the maximum health follows.
  void SetMutation(int mutation);
  int GetMutation() const { return iMutation; }
  // The type's death blast: it burns or explodes, or a leader effect makes it.
  bool HasDeathBlast() const;

  // ---- Damage and health -----------------------------------------------------------------
  // One damage step on the unit: shield, ice, armor, acid, then the health. The step is the
  // caller's copy; its damage and acid fields change on the way.
  void ApplyDamage(SpaceDamage& step, int mode);
  void ApplyDamageAmount(int amount, int mode);
  // Changes the health (a negative delta is a loss) and runs the reactions to the change.
  void ModifyHealth(int delta, bool animated, int mode);
  void SetHealth(int value) { state.health.SetValue(value); }
  int GetHealth() const { return state.health.GetValue(); }
  bool IsNearDeath() const { return GetHealth() <= 1 && state.health.GetMax() > 1; }
  // Whether these steps in order would kill the unit; nothing changes.
  bool WouldDieFrom(const std::vector<SpaceDamage>& steps) const;
  bool IsDeadly(const SpaceDamage& step) const { return WouldDieFrom({step}); }
  // Walking, pushed, teleporting, burrowing, leaving or travelling in time; or dying on a tile
  // during the enemy's phase.
  bool IsBusy() const;
  // An enemy plays its emerging; a player mech lands.
  void SpawnAnimation();
  bool IsEmerging() const;
  // Another body image by name, offset 0.
  void SetCustomAnim(const std::string& image);
  // The type's image offset again, and no custom name.
  void ResetAppearance();
  // The maximum; a maximum that no longer matches the bonuses is set again and filled.
  int GetMaxHealth();

  // ---- Drawing (pawn_draw.cpp) --------------------------------------------------------------
  // The unit relative to its tile's origin; ghost draws it see-through. waterMode 1 draws it as
  // standing in water, 0 never, -1 as the tile says. The third argument is not used.
  void Draw(bool ghost, int waterMode, int unused = 0);
  // Body animation 8 centred at the position with that scale and frame set (-1 the type's
  // "ImageOffset", -2 `offset`); its outline first unless the colour is the none colour.
  void DrawAt(Point position, int scale, int frameSet, GL_Color outline);
  // Body animation 8 centred in `box` at the largest scale up to `most` at which its whole frame
  // fits: a whole scale where one fits, else the largest that keeps the frame whole pixels wide.
  // Frame set and outline as DrawAt. The picture's rectangle as drawn.
  Rect2D DrawInside(const Rect2D& box, int most, int frameSet, GL_Color outline);
  // Body animation 8 where it was placed, in that frame set (as DrawAt) and outline; then its
  // own frame set again.
  void DrawBodyRow(int frameSet, GL_Color outline);
  // Body animation 8's frame size at scale 1.
  Point GetImageSize();
  // The outline colour: the highlight colour, or the team's colour while selected.
  GL_Color GetTeamColor() const;
  // The colour of the unit's tile box.
  GL_Color GetHighlightBoxColor() const;
  // The outline of the body animation the last Draw drew; nothing when it drew none.
  void DrawOutline(GL_Color colour);
  // The health pips in a 26 x 9 box; an armored unit gets a dark back and a frame.
  void DrawHealthBar(Point at, GL_Color fill, GL_Color back);
  // ---- Marks over the unit (pawn_overlay.cpp) ----------------------------------------------
  // The marks of the unit standing on `tile`, drawn after every unit: deployment marks, health
  // bar and status icon, tier icon, alert, turn icons, the tile's status, experience popups.
  void DrawOverlay(bool ghost, Point tile);
  // Adds previewed damage: kind 0 weapon damage, 1 a bump; doubled when the tile it lands on
  // doubles it. Cleared every frame by Update.
  void MarkDamagePreview(int amount, int kind, bool doubled);
  // Kind 0 the health box, 1 the move box; others nothing.
  void DrawStatBox(Point at, int kind, bool highlighted);
  // The type's image name, with "_ns" when that animation exists.
  static std::string GetPawnTypeImage(const std::string& type);
  // A unit type drawn without a unit; frame set -1 asks the type's "GetImageOffset".
  static void DrawPawnTypeImage(Point position, int scale, const std::string& type, int frameSet,
                                GL_Color outline);
  // Leaving, falling, landing, or leaping.
  bool IsAnimationRunning() const;
  bool ShowsSpaceColor() const;
  // How far an arrival or departure moves the body down while `deathTracker` runs.
  int GetTransitionOffset() const;
  bool IsProjectileBusy() const { return projectile.IsActive(); }
  // Showing the leader buff, falling into a chasm or through a destroyed tile.
  bool IsLeaving() const { return deathState == 1 || deathState == 2 || deathState == 4; }
  // How high a hovering unit floats: 0 for the dead, the emerging, flying types and the frozen;
  // -5 with `still`, else a slow bob.
  float GetHoverOffset(bool still) const;
  // The slide of a push or a melee lunge while it runs.
  void ApplyPushOffset() const;

  // ---- Small queries and flags ------------------------------------------------------------
  bool IsDamaged() const { return state.health.GetValue() < state.health.GetMax(); }
  bool IsPowered() const { return bPowered; }
  // Powering up an unpowered unit shows its buff colour white again.
  void SetPowered(bool on);
  void SetMissionCritical(bool on) { bMissionCritical = on; }
  void SetMoveSpeed(int speed) { moveSpeed = speed; }
  void SetMoved(bool on) { bMoved = on; }
  void SetNotAttacking(bool on) { not_attacking = on; }
  bool IsNotAttacking() const { return not_attacking; }
  void SetOwner(int ownerId) { owner = ownerId; }
  int GetOwner() const { return owner; }
  int GetLeader() const { return leader; }
  void SetHighlightMode(int mode) { highlightMode = mode; }
  bool HasHighlightMode() const { return highlightMode != 0; }
  int GetHighlightMode() const { return highlightMode; }
  void MarkKilled() { killed = true; }
  // A new state restarts the death tracker.
  void SetDeathState(int value);
  bool CanFlip() const { return canFlip; }
  void SetAwardsXp(bool on) { awardsXp = on; }
  // While false the unit's death advances no achievement (a weapon tip preview's enemies).
  void SetTracksAchievements(bool on) { tracksAchievements = on; }
  bool TracksAchievements() const { return tracksAchievements; }
  // Health back to its maximum, without the change events of the old value.
  void ResetHealth();
  // An index past the weapon list goes back to 0; -1 stays.
  int GetSelectedWeapon();
  void SelectDefaultWeapon() { iCurrentWeapon = typeHandle.GetInt("Weapon"); }
  bool HasMultipleWeapons() const { return skills.size() >= 2; }
  int GetDangerScore() const { return typeHandle.GetInt("ScoreDanger"); }
  bool IsRanged() const { return typeHandle.GetInt("Ranged") == 1; }
  bool IsPortrait() const { return typeHandle.GetBool("IsPortrait"); }
  bool IsAvoidingMines() const { return typeHandle.GetBool("AvoidingMines"); }
  bool IsTempUnit() const { return typeHandle.GetBool("TempUnit"); }
  bool IsNonGridStructure() const { return typeHandle.GetBool("NonGrid"); }
  bool IsVoidShockImmune() const;
  int GetKillCount() const { return iKillCount; }
  // The tooltip skill, else the first weapon that is not a move.
  std::shared_ptr<Skill> GetDisplaySkill() const;
  // The buff colour, read once: it goes back to none.
  GL_Color TakeBuffColor();
  void ClearState() { state.Clear(); }
  void SetTurnShieldReady(bool on) { turnShieldReady = on; }
  bool IsTurnShieldReady() const { return turnShieldReady; }
  void FillHealth() { state.health.Fill(); }

  // Seats a new pilot of the unit's own pilot type, "Pilot_" + its type name.
  void SetPilotFromType();
  bool IsTechnoXeno() const { return className == "TechnoXeno"; }
  bool IsNotTechnoXeno() const { return !IsTechnoXeno(); }
  // Empties the custom mech name when the language cannot draw it.
  void ValidateMechName(int language);

  // The process-wide id counter: the first unit made gets 5.
  void SetId(int newId);
  int GetId() const { return id; }
  // Back to the counter's start value (a new run).
  static void ResetIdCounter();

  const std::string& GetType() const { return typeHandle.GetName(); }
  int GetTeam() const { return iTeamId; }
  void SetTeam(int t) { iTeamId = t; }
  int GetFaction() const { return iFaction; }
  bool IsPlayer() const { return iTeamId == TEAM_PLAYER; }
  bool IsEnemy() const { return iTeamId == TEAM_ENEMY; }
  bool IsNeutral() const { return bNeutral; }
  void SetNeutral(bool on) { bNeutral = on; }
  // A player unit that is not neutral.
  bool IsControllable() const { return iTeamId == TEAM_PLAYER && !bNeutral; }
  bool IsMech() const { return mech; }
  void SetMech() { mech = true; }
  bool IsMinor() const { return bMinor; }
  bool IsFrozen() const { return state.bFrozen; }
  bool IsGuarding() const { return !pushable; }
  void SetMinor(bool on) { bMinor = on; }
  bool IsInvisible() const { return invisible; }
  void SetInvisible(bool on) { invisible = on; }
  int GetTurnCount() const { return iTurnCount; }
  bool IsPlayerMech() const { return iTeamId == TEAM_PLAYER && mech && !IsTechnoXeno(); }
  int GetTier() const { return typeHandle.GetInt("Tier"); }
  PawnState GetState() const { return state; }
  void SetState(const PawnState& s) { state = s; }
  void BackupGrappled() { grappledBackup = grappled; }
  void RestoreGrappled() { grappled = grappledBackup; }
  bool HasBonusShift() const { return iBonusShift > 0; }
  // Kept only while the unit stands on a board.
  void SetHighlightColor(GL_Color color) {
    if (board) highlightColor = color;
  }
  // The board's tile under the cursor is one of the unit's tiles.
  bool IsUnderCursor() const;
  // A mech or a corpse-leaving unit that is not falling or flying away; any unit under the
  // necro leader.
  bool IsCorpse() const;
  void SetCorpse(bool on) { corpse = on; }
  bool CountsForSpawnLimit() const;
  bool MatchesTeam(int kind) const;
  int GetImpactMaterial() const { return impactMaterial; }

  // A board other than the current one; its weapon interface goes to the skills.
  void SetBoard(Board* b);
  Board* GetBoard() const { return board; }
  bool HasBoard() const { return board != nullptr; }
  // The one operation that changes `location` on a board: the tiles of the board follow.
  void MoveToSpace(Point target, bool noInjury);
  void SetSpace(Point target) { MoveToSpace(target, false); }
  // Moves the unit and its queued shot without touching the board: its tile moved.
  void ShiftTo(Point target);

  // ---- Experience, pilot skills and bonuses -------------------------------------------------
  // Turns this pass's named counters of the game-event log into experience and kill effects.
  void GrantKillRewards();
  // Experience for the seated pilot; a level-up shows, sounds and takes effect at once.
  void GainXp(int amount);
  // The move with every bonus, never below 0.
  int GetBaseMove() const;
  // Shares the reactor out again: weapons after the move in list order, then the move and
  // health upgrades, then the pilot.
  void UpdateReactor();
  // Power installed on the upgrade screen (undo power) becomes normal power everywhere.
  void CommitPower();
  // Takes up to `count` cores back out of the undo pools; how many were taken.
  int AdjustReactor(int count);
  ReactorPower& GetReactor() { return reactor; }
  // Unseats the pilot of that id and removes the weapon of that id.
  void RemoveEquipmentById(const std::string& equipmentId);
  // Unseats the entry's pilot when it is the seated one and removes the entry's weapon (the same
  // objects, not the same ids).
  void RemoveEquipment(const InventoryEntry& entry);
  // The ids of the weapons other than the move skills, then the seated pilot's.
  std::vector<std::string> GetEquipmentIds() const;
  std::string GetHealthTooltip() const;
  std::string GetMoveTooltip() const;
  // Status entry keys for the unit panels, in display order.
  std::vector<std::string> GetStatusEntries() const;
  // Mode 0: the shown name; 4: last and first fitted names; others: the name fitted that way.
  std::string GetPilotName(int mode) const;
  std::string GetMechName() const { return name.empty() ? GetTypeName() : name; }
  void SetMechName(const std::string& text) { name = text; }
  // The text of the type's name.
  std::string GetTypeName() const;
  std::string GetClassName() const;
  // The seated pilot's language index; 0 without one.
  int GetPilotLanguage() const;
  std::string GetPersonality() const;
  std::string GetPilotDesc() const { return typeHandle.GetString("PilotDesc"); }
  // The type's script method "GetPositionScore" for the point; 0 on a script error.
  int GetCustomPositionScore(Point p) const;
  // The pilot's name for 1 second.
  void ShowPilotNameAlert() {
    ShowAlert(GetPilotName(0));
    alert.SetDuration(1.0f);
  }

  // ---- Status queries the pilot code reads ----------------------------------------------------
  // Turning it on shows the boost buff and starts its emitter; turning it off spends it.
  void SetBoosted(bool on);
  bool IsInLava() const;
  bool IsSmokeBlocked() const;
  // The unit record (pawn_record.cpp). The caller opens and closes the unit's table, reads
  // "type" and makes the unit before Load.
  void Save(LuaTableWriter& writer) const;
  void Load(const LuaTable& table);

  // ---- The unit's turn ----------------------------------------------------------------------
  // Everything the unit does in a frame: previews cleared, animations, fire rules, push,
  // death steps, tips, walk, flight, time travel, rift, emerging and the queued-shot check.
  void Update();
  // The fire, infected and acid overlays follow the flags.
  void UpdateStatusAnims();
  void StartTurn(int turnsRemaining);
  // The kickoff bonus: it replaces the temporary move.
  void AddMoveBonus(int value);
  // One turn effect of that kind (0 necro, 1 fire, 2 electric smoke, 3 tentacle, 4 psion
  // regeneration, 5 pilot regeneration); whether it did something.
  bool ApplyTurnEffects(int kind);
  void SetActive(bool on);
  void Deactivate() { bActive = false; }
  bool IsActive() const;
  void ClearTurnBonuses();
  // Uses the weapon (-1: the armed one) on the target: 0 refused, 1 fired, other values of
  // UseSkill unchanged.
  int FireWeapon(Point target, int weapon);
  void SetBonusShift(int value);
  void GrantDoubleShot();
  bool CanUseWeapons() const;
  bool HasMoved() const { return bMoved && iBonusShift <= 0; }
  bool IsInSmoke() const;
  // Before a player move to `target`.
  void SaveUndoState(Point target);
  void ClearUndo();
  void UndoMove();
  bool IsUndoPossible() const;
  void ShowAlert(const std::string& text) override;
  // The end of a mission: uses refilled, counters and status cleared, the undo dropped.
  void Reset() override;
  void SetWasActive(bool on) { wasActive = on; }
  bool WasActiveAndAlive() const { return wasActive && !IsDead(); }
  void SetSpeaking() { speaking = true; }
  // The unit leaves the board at the end of a mission.
  void Vanish();

  // ---- Death (pawn_death.cpp) ---------------------------------------------------------------
  // An experience popup over a killed enemy: one second, drawn at `position`.
  struct XpPopup {
    XpPopup() = default;
    // Started at once, at the scripts' "xp_start" with a small random shift.
    explicit XpPopup(int gained);
    AnimTracker tracker{1.0f, false};
    int amount = 0;
    Point position;
  };
  // Advances the popup and draws it rising and fading; nothing once it is done.
  static void DrawXpPopup(XpPopup& popup);
  // Once per death: statistics, game events, achievements and experience; then the death
  // effect is due.
  void HandleDeath();
  // Queues the type's scripted death effect, drawn from the generator seeded with death_seed.
  void PlayDeathEffect();
  // The explosion, spider egg or fire of a unit whose death effect played.
  void ApplyDeathEffects();
  // Kill with the flag set; a mech also counts for "Rust_A_3".
  void Destroy();
  // With `immediate` the death animation does not play. A dead unit is left alone.
  void Kill(bool immediate);
  // Leaves the battle alive (switches off, flies or digs away); a second retreat kills.
  void Retreat();
  void FlyAway();
  void MarkPilotKilled();
  void SetTurnOrderHover(bool on) { turnOrderHover = on; }
  // Dead, no death work pending, its death animation over, no push running, not a corpse.
  bool ShouldLeaveBoard() const;
  bool IsDeathAnimationRunning() const;
  bool IsPushRunning() const { return pushTracker.active && !pushTracker.done; }
  // A player mech newly webbed asks once a turn for its voice line.
  void SetGrappled(bool on);
  bool IsGrappled() const { return grappled && !IsDead(); }
  // The ping colour asked for since the last call; COLOR_NONE when none.
  GL_Color TakePingColor();
  // Whether the unit's own projectile (a leap or a throw) is flying.
  bool IsProjectileRunning() const { return projectile.IsInFlight(); }

  std::vector<std::string> boardCalls;
  bool deathEffectPlayed = false;  // the death effect is still to be queued
  bool deathBlastPending = false;  // ApplyDeathEffects is due
  std::vector<XpPopup> xpPopups;
  bool turnOrderHover = false;
  GL_Color pendingPing = COLOR_NONE;

  // ---- Movement and pushing -----------------------------------------------------------------
  // The path type (teleporter 5, jumper 6, burrower 7, flyer 1, "Road_Runner" 4, massive 2,
  // else ground 0) + team x 16.
  int GetPathProf() const;
  // The move budget of this turn: 0 when dead, grappled or unpowered.
  int GetMoveSpeed() const;
  // An underground burrower answers where it was last; any other unit its location.
  Point GetLastKnownSpace() const;
  // Colours the tiles the unit can reach from `from` (its last known tile when off the board).
  void MarkReachableSpaces(Point from);
  // The unit's own move to the target: a walk, a leap or a burrow. False when it cannot move.
  bool Move(Point target);
  // Walks the path; a guarding unit moved against its will stays and stops guarding.
  bool ForceMove(const std::vector<Point>& path, bool voluntary);
  // Advances a walk by one point.
  void WalkNextStep();
  void PlayMoveSound();
  // An arc to the last point of the path, landing with that sound.
  void Leap(const std::vector<Point>& path, bool voluntary, const std::string& landingSound);
  void LeapTo(Point from, Point to) { Leap({from, to}, true, ""); }
  // A straight dash to the last point of the path; the effect plays the sound.
  void Charge(const std::vector<Point>& path, bool voluntary, const std::string& sound);
  // Lunges towards the step's tile; the step applies when the lunge ends.
  void StartMelee(const SpaceDamage& step);
  // Teleports through a rift: the unit moves when the rift animation ends.
  void QueueMoveTo(Point target);
  // A push of one tile in that direction (DIR_FLIP mirrors the queued shot instead).
  void Push(int dir);
  bool IsPushBlocked(int dir) const;
  // The unit still blocks a push into its tile.
  bool CountsAsStanding() const;
  // The end of the push slide: the unit takes the tile, or bumps into what blocks it.
  void FinishPush();
  void CompletePush(int dir);
  Point GetPushOffset() const;
  bool IsFlying() const;
  bool IsMassiveBody() const { return massive && (!IsDead() || IsCorpse()); }
  bool IsSubmerged() const;
  // Falls into a chasm (2) or through a destroyed tile (4).
  void Fall(int kind);
  // Leaves the battle by time travel.
  void WarpAway(const std::string& voiceText);
  // The walk step in milliseconds: 100 x the game speed, at least 80.
  static int GetWalkInterval();
  bool IsTeleporter() const { return teleporter && !IsDead(); }
  bool IsJumper() const { return jumper && !IsDead(); }

  // One step of a walk.
  void StepTo(Point target);
  bool CanMove() const;
  // The movement steps of the per-frame update, each in its place in Update: the push slide,
  // the walk timer, the flight and the rift.
  void UpdatePush();
  void UpdateWalk();
  void UpdateFlight();
  void UpdateRift();

  LuaObjectHandle typeHandle;
  int iTeamId;
  std::array<Animation, 6> statusAnims;  // Guarding, Supply, OnFire, Blocking, Acid, Radio
  Animation iceAnim;
  Animation shieldAnim;
  std::vector<Animation> animations;  // the body, by suffix index
  PawnState state;
  Point location{-1, -1};
  Point last_location{-1, -1};
  bool bActive = false;
  bool killed = false;
  Board* board = nullptr;
  bool bNeutral = false;
  int id = 0;
  int deathState = 5;
  bool mech = false;
  std::vector<Point> extraSpaces;
  bool corpse = false;
  bool grappled = false;
  int impactMaterial = 0;
  int iFaction = FACTION_DEFAULT;
  bool bMinor = false;
  bool pushable = true;
  bool canFlip = true;
  int death_seed = 0;
  AnimTracker idleTracker{1.5f, false};
  AnimTracker pushTracker{0.4f, false};
  AnimTracker deathTracker{0.4f, false};
  AnimTracker pulseTracker{1.0f, false};
  AnimTracker boostTracker{1.0f, false};
  std::shared_ptr<Pilot> pilot;
  std::shared_ptr<Pilot> defaultPilot;
  int baseHealth = 0;
  int moveSpeed = 0;
  bool massive = false;
  int offset = 0;
  std::string className;
  std::string soundLocation;
  bool spaceColor = true;
  Emitter boostEmitter{"Emitter_Boost"};
  Emitter boost2Emitter{"Emitter_Boost2"};
  Emitter infectedEmitter{"Emitter_Infected"};
  Animation riftAnim;
  Animation timeTravelAnim;
  std::shared_ptr<Skill> tooltipSkill;
  bool flying = false;
  bool teleporter = false;
  int leader = 0;
  bool jumper = false;
  int owner = -1;
  bool bPowered = true;
  bool bMissionCritical = false;
  bool bMoved = false;
  bool not_attacking = false;
  int highlightMode = 0;
  bool awardsXp = true;
  bool tracksAchievements = true;
  int iCurrentWeapon = 0;
  int iKillCount = 0;
  GL_Color buffColor = COLOR_NONE;
  bool turnShieldReady = false;
  std::string name;  // custom mech name
  IntervalTimer moveTimer;
  Point burrowTarget{2147483647, 2147483647};  // x 2147483647: no burrow running
  std::string sCustomAnim;
  ReactorPower reactor;
  PowerSlots movePower{1};    // the move upgrade
  PowerSlots healthPower{1};  // the health upgrade
  int temp_move = 0;
  int iKills = 0;
  int iTurnCount = 0;
  int iTurnsRemaining = 0;
  bool timebonus = false;
  int iBonusShift = 0;
  bool bBonusShot = false;
  int iMutation = LEADER_NONE;
  AnimTracker buffTracker{1.0f, false};
  std::string buffName;
  AnimTracker damageTracker{1.0f, false};
  bool invisible = false;
  bool grappledBackup = false;
  int previewKind = 3;  // the lowest damage kind previewed this frame
  GL_Color highlightColor = COLOR_WHITE;
  std::vector<Point> movePath;
  SpaceDamage moveEffect;
  int pushDir = 4;
  ProjectileAnimation projectile;  // the unit's own leap or charge
  Point queuedMove{-1, -1};        // the tile taken when the rift ends
  bool previewShown = false;
  int previewBaseDamage = 0;
  int previewDamage = 0;
  bool previewShieldHit = false;
  bool previewIceBreak = false;
  bool speaking = false;
  bool wasActive = false;
  bool bStopped = false;
  bool selectionBonusShown = false;
  bool webbedVoiceDone = false;
  bool timeTravelDone = false;
  bool tentacleFlash = false;
  int iMissionDamage = 0;
  PawnState undo_state;
  Point undo_point{-1, -1};
  bool undo_ready = false;
  PointF drawOffset;
  AlertText alert;
  std::vector<Animation> fireAnims;
  std::vector<Animation> infectedAnims;
  std::vector<Animation> acidAnims;
  std::vector<Point> leapTrail;  // screen offsets of the last leap positions, newest last
  int drawnAnimIndex = -1;       // body animation drawn last; 9 none

  // The shield pictures, loaded by the first unit made.
  static std::array<ImageData*, 8> shieldImages;
};
