#pragma once
// A weapon or ability: a mech's move, its weapons, an enemy's attack, the repair action, a
// tile's hazard. What makes one weapon differ from another is its script object, a global
// named by the id, with upgraded variants id + "_A", "_B" and "_AB". The Skill keeps what the
// scripts do not: which variant is current, the power of the weapon and of its two upgrades,
// costs and uses, its holder, and the aim: origin, target, target area and the effect the
// script built for them, which is only asked again when the origin or the target changed.
// Shared by the skill lists of units, inventory entries and the upgrade screens.

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "script/lua_lookups.h"
#include "skills/power_slots.h"
#include "skills/skill_effect.h"

class Animation;
class ImageData;
class WeaponTarget;

// A weapon tooltip measured: its size and place, and the texts and flags its drawing uses.
struct SkillTooltip {
  std::string object;  // the weapon's Lua object
  int mode = 0;        // 0: no power section
  int w = 0;
  int h = 0;
  int wrapWidth = 0;
  Point pos;
  int titleFont = 0;
  int textFont = 0;
  int smallFont = 0;
  std::string name;
  std::string description;
  // The class shown ("Any" for none given); empty: no class line.
  std::string mechClass;
  bool repair = false;
  bool wrongClass = false;
  bool showNotice = false;
  std::string notice;
  std::string classText;
  GL_Color classColour;
  bool damageLine = false;
  bool selfDamageLine = false;
  bool usesLine = false;
  std::string onKill;  // the on-kill text; empty: none
  int upgrades = 0;
  int powerCost = 0;
  std::vector<std::string> upgradeKeys;
  std::vector<int> upgradeCosts;
};

class Skill {
 public:
  // Construction asks the script object for its passive, upgrades, uses, power and upgrade
  // costs and icon.
  Skill(WeaponTarget* board, const std::string& id, int team);
  Skill();
  static std::shared_ptr<Skill> Create(WeaponTarget* board, const std::string& id, int team);

  // ---- Identity ----------------------------------------------------------------------------
  const std::string& GetId() const { return id; }
  // The script object of the current upgrade state.
  const std::string& GetLuaName() const { return luaName.GetName(); }
  // The name without a trailing "_A", "_B" or "_AB".
  static std::string GetBaseId(const std::string& name);
  bool IsMoveSkill() const { return id == "Move" || id == "Move_Power"; }
  int GetTeam() const { return team; }

  // ---- Holder ------------------------------------------------------------------------------
  // -1 (on no unit) also drops the discount.
  void SetOwnerId(int owner);
  int GetOwnerId() const { return ownerId; }
  bool IsEquipped() const { return ownerId != -1; }
  void SetBoard(WeaponTarget* b) { board = b; }
  WeaponTarget* GetBoard() const { return board; }
  void SetSoundPrefix(const std::string& prefix) { soundPrefix = prefix; }
  const std::string& GetSoundPrefix() const { return soundPrefix; }
  void SetDiscount(bool on) { hasDiscount = on; }
  void SetConservative(bool on) { isConservative = on; }
  bool IsConservative() const { return isConservative; }
  void SetStarting(bool on) { isStarting = on; }
  bool IsStarting() const { return isStarting; }
  // A different class turns all own slots off (the class penalty may have changed).
  void SetMechClass(const std::string& mechClassName);
  const std::string& GetMechClass() const { return mechClass; }

  // ---- Power -------------------------------------------------------------------------------
  // The script's cost, asked once, plus the class penalty.
  int GetPowerCost();
  int GetClassPenalty() const;
  // Powered, or costing nothing.
  bool IsUsable();
  PowerSlots GetPowerSlots() const { return power; }
  PowerSlots GetUpgradeSlots(int i) const;
  // Own slots, then upgrade A's, then upgrade B's, without the penalty flag.
  PowerSlots GetAllPowerSlots() const;
  void SetPowerSlots(const PowerSlots& slots);
  void SetUpgradePower(int i, const PowerSlots& slots);
  void ClearUpgradePower(int i);
  void ResetPower();
  void CommitTemporaryPower();

  // ---- Upgrades ----------------------------------------------------------------------------
  int GetUpgradeCount() const { return upgradeCount; }
  bool IsValidUpgrade(int i) const { return i >= 0 && i < upgradeCount; }
  // -1: any upgrade.
  bool IsUpgradePowered(int i) const;
  bool IsAnyUpgradePowered() const;
  // Asked of the plain id, one lower with the discount, never below 0 then.
  int GetUpgradeCost(int i) const;
  // -1: any upgrade.
  bool IsUpgradeDamaged(int i) const;
  void NextUpgrade();
  void DoNothing() {}
  // "A", "B", "AB" or empty, from the upgrades powered.
  std::string GetUpgradeSuffix() const;
  // Derives the script object from the upgrade power; clears the aim and re-reads "Limited".
  void RefreshLuaName();

  // ---- Uses --------------------------------------------------------------------------------
  bool IsLimited() const { return limited != 0; }
  int GetLimited() const { return limited; }
  int GetUses() const { return uses; }
  void AddUses(int n) { uses += n; }
  void SetUses(int n) { uses = n; }
  void ResetUses();

  // ---- Script values of the current object -------------------------------------------------
  std::string GetIcon() const { return luaName.GetString("Icon"); }
  std::string GetPassive() const { return luaName.GetString("Passive"); }
  bool IsPassive() const { return !GetPassive().empty(); }
  std::string GetClass() const { return luaName.GetString("Class"); }
  bool IsTwoClick() const { return luaName.GetBool("TwoClick"); }
  bool IsZoneTargeting() const { return luaName.GetInt("ZoneTargeting") != 0; }
  std::string GetTwoClickError() const { return luaName.GetString("TwoClickError"); }
  std::string GetExplosion() const { return luaName.GetString("Explosion"); }
  std::string GetLaunchSound() const { return luaName.GetString("LaunchSound"); }
  std::string GetImpactSound() const { return luaName.GetString("ImpactSound"); }
  bool IsCornersAllowed() const { return luaName.GetBool("CornersAllowed"); }
  int GetArtillerySize() const { return luaName.GetInt("ArtillerySize"); }
  int GetPathSize() const { return luaName.GetInt("PathSize"); }
  bool IsFriendly() const { return luaName.GetBool("Friendly"); }
  int GetCost() const { return luaName.GetInt("Cost"); }
  std::string GetEffectImage() const { return luaName.GetString("EffectImage"); }
  bool HasTag(const std::string& tag) const;
  ImageData* GetIconImage() const { return icon; }

  // ---- Targeting and effects ---------------------------------------------------------------
  // Sets the origin and fetches the area; points with a negative coordinate are dropped.
  std::vector<Point> GetTargetArea(Point o);
  void MarkTargetArea(Point o, bool armed);
  std::vector<Point> GetTargetZone(Point p);
  std::vector<Point> GetSecondTargetZone(Point p);
  // Aims; the scripts are asked only for what changed. True when the effect has steps.
  bool SetTarget(Point o, Point t);
  void GetSkillEffect();
  // Origin, target and team of the effect, and each step's animation, source and shooter team
  // where the script left them open.
  static SkillEffect FillEffectDefaults(SkillEffect e, Point o, Point t, int m,
                                        const std::string& animation);
  void ApplyDamageModifiers(DamageList& steps) const;
  void MarkEffect(bool preferQueued, bool simple);
  bool NeedsSecondClick() const;
  void TranslateFirstClick();
  void ClearFirstClick();
  Point GetFirstClick() const { return firstClick; }
  bool HasFirstClick() const { return firstClick.x != -1 && firstClick.y != -1; }
  void ClearAim();
  bool HasEffect() const { return effect.HasInstant() || effect.HasQueued(); }
  bool HasInstantEffect() const { return effect.HasInstant(); }
  bool HasQueuedDamage() const { return effect.HasQueued(); }
  bool AllStepsHidden() const;
  // The instant list has steps and every one of them waits (a delay, or for the board or the
  // weapon animations), so none plays the moment the effect is handed to the board.
  bool AllStepsDelayed() const;
  DamageList GetShownSteps() const;
  std::vector<Point> GetStepPoints() const;
  Point GetImpactPoint() const;
  bool HasQueuedStepAt(Point p) const;
  bool HasQueuedStepAtHover() const;
  void ShowQueuedThreats(Point o, Point t);
  int GetTargetScore(Point p) const;

  // ---- Texts, icon and tooltips (skill_text.cpp) -------------------------------------------
  // The text of base + "_" + key when the text tables hold it, else the Lua object base's
  // "Get" + key.
  static std::string GetLocalizedField(const std::string& base, const std::string& key);
  static std::string GetName(const std::string& weaponId);
  static std::string GetDescription(const std::string& weaponId);
  // The two upgrade name keys of the weapon's base id; the scripts are not asked.
  static std::vector<std::string> GetUpgradeList(const std::string& weaponId);
  static std::vector<std::string> GetUpgradeListFor(const std::string& weaponId);
  // The integers of the list `list` of the Lua global `object`; empty when either is not a
  // table, after a script error in the log (script/script_read_errors.h).
  static std::vector<int> GetLuaList(const std::string& object, const std::string& list);
  void DrawIcon(Point pos, float scale, int titleMode, GL_Color overlay) const;
  // Draws the tooltip of upgrade i (0 is A) of the weapon with its top-left at the anchor.
  void GetUpgradeText(const std::string& weaponId, Point anchor, int i) const;
  void DrawUpgradeTooltip(const std::string& weaponId, Point anchor, int i, bool powered) const;
  // The weapon's tooltip at the anchor; mode 0 leaves out the power pips and upgrade rows.
  Rect2D BuildTooltip(Point anchor, int mode, Point mouse);
  // Marked with the animation when the weapon is unpowered and costs power.
  Rect2D BuildTooltipUnpowered(Point anchor, Animation* marker, int mode);
  // The size only, without the widening of Arabic and on-kill texts: for placing a tooltip.
  Point BuildShopTooltip(int mode) const;
  // Weapon tooltips centre themselves vertically on their anchor while set.
  static void SetTooltipCentred(bool centred);
  // The measuring half of a tooltip of the Lua object `object` held by a mech of class
  // `holderClass` (empty: none), placed at the anchor.
  static SkillTooltip MeasureTooltip(const std::string& object, int mode,
                                     const std::string& holderClass, bool hasMarker, bool widen,
                                     Point anchor);
  // The damage number shown: "Damage", "TipDamage", "TipDamageCustom", the min-max range, or
  // the kill text for 1000.
  static std::string GetDamageText(const std::string& object);

  // ---- Firing ------------------------------------------------------------------------------
  // The instant part of the current effect goes to the board; a limited weapon spends a use.
  void Fire();
  // The effect is built again for the stored aim and its queued part is fired.
  void FireQueued();

  const SkillEffect& GetEffect() const { return effect; }
  const SkillEffect& GetFirstClickEffect() const { return firstClickEffect; }
  const std::vector<Point>& GetCachedArea() const { return targetArea; }
  Point GetTarget() const { return target; }
  Point GetOrigin() const { return origin; }

 private:
  bool InArea(Point p) const;
  // The common tail of both firings: sounds, achievement trackers, the board.
  void Launch();
  // Measures and draws the tooltip; `lists` are the power lists to show (empty: none).
  Rect2D BuildTooltipText(Point anchor, int mode, const std::vector<PowerSlots>& lists,
                          Animation* marker) const;

  std::string id;
  SkillEffect effect;
  SkillEffect firstClickEffect;
  WeaponTarget* board = nullptr;
  std::vector<Point> targetArea;
  Point target;
  Point origin;
  LuaObjectHandle luaName;
  int team = 2;
  int uses = 0;
  int powerCost = INT_MAX;
  int limited = 0;
  PowerSlots upgradePower[2];
  int upgradeCount = 0;
  int ownerId = -1;
  PowerSlots power;
  std::string mechClass;
  std::string soundPrefix;
  ImageData* icon = nullptr;
  int upgradeLimit = 2;
  std::string passive;
  bool isStarting = false;
  Point firstClick{-1, -1};
  bool hasDiscount = false;
  bool isConservative = false;
};
