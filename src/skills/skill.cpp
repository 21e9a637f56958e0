/*
 * Keeps the power, uses and aim of one weapon and asks its script object for areas and effects.
 * Power decides which upgraded variant is current; the methods that change power end in
 * RefreshLuaName, which drops the aim, so it must be set again afterwards. Aiming goes from
 * GetTargetArea to SetTarget, where GetSkillEffect asks the script for an effect, fills in
 * defaults and applies damage bonuses. For a two-click weapon TranslateFirstClick stores the first
 * tile, and from then on the same calls ask the second-stage script functions.
 */
#include "skills/skill.h"

#include <algorithm>
#include <climits>

#include "app/settings.h"
#include "board/board_constants.h"
#include "board/weapon_target.h"
#include "core/constants.h"
#include "render/resource_control.h"
#include "skills/passive_skills.h"
#include "skills/skill_script.h"
#include "units/pawn.h"

namespace {

const Point kNone(-1, -1);

bool EndsWith(const std::string& name, const std::string& suffix) {
  // The length test comes first because the unsigned subtraction would wrap for a name shorter
  // than the suffix.
  return name.size() >= suffix.size() &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

Skill::Skill() = default;

Skill::Skill(WeaponTarget* b, const std::string& skillId, int skillTeam)
    : id(skillId), board(b), luaName(skillId), team(skillTeam), uses(1) {
  passive = LuaObjectHandle(id).GetString("Passive");
  upgradeCount = luaName.GetInt("Upgrades");
  upgradeLimit = upgradeCount;
  limited = luaName.GetInt("Limited");
  RefreshLuaName();
  // The first cost query happens here, before any upgrade slots are set, so the cached base cost
  // comes from this object and stays when upgrades later switch the variant.
  power = PowerSlots(GetPowerCost());
  upgradePower[0] = PowerSlots(GetUpgradeCost(0));
  upgradePower[1] = PowerSlots(GetUpgradeCost(1));
  icon = gResourceControl.GetImage(luaName.GetString("Icon"));
}

std::shared_ptr<Skill> Skill::Create(WeaponTarget* b, const std::string& skillId, int skillTeam) {
  return std::make_shared<Skill>(b, skillId, skillTeam);
}

std::string Skill::GetBaseId(const std::string& name) {
  // The order of the suffixes does not matter: "Shot_AB" ends in neither "_A" nor "_B", as the
  // underscore must match too. One suffix at most is cut.
  for (const char* suffix : {"_A", "_B", "_AB"})
    if (EndsWith(name, suffix))
      return name.substr(0, name.size() - std::char_traits<char>::length(suffix));
  return name;
}

void Skill::SetOwnerId(int owner) {
  ownerId = owner;
  if (owner == -1) hasDiscount = false;
}

void Skill::SetMechClass(const std::string& mechClassName) {
  // Setting the same class again must leave the slots alone, because the code below replaces them
  // with new ones.
  if (mechClassName == mechClass) return;
  // Stored before the cost is asked, since GetPowerCost reads it for the penalty.
  mechClass = mechClassName;
  SetPowerSlots(PowerSlots(GetPowerCost()));
}

// ---- Power -----------------------------------------------------------------------------------

int Skill::GetPowerCost() {
  // Asked once, of the object current at that moment; a failure leaves 0.
  if (powerCost == INT_MAX) powerCost = luaName.GetInt("PowerCost");
  return powerCost + GetClassPenalty();
}

// A "TechnoXeno" mech pays 1 for any weapon of another class, including "Unique" and classless
// ones, so that test has to stand before the exemptions. While no mech class is set, a weapon of
// an ordinary class also costs 1 more.
int Skill::GetClassPenalty() const {
  if (IsMoveSkill()) return 0;
  const std::string weaponClass = GetClass();
  if (mechClass == "TechnoXeno") return weaponClass == "TechnoXeno" ? 0 : 1;
  if (weaponClass == "Unique" || weaponClass == "Death" || weaponClass == "Enemy") return 0;
  if (weaponClass.empty()) return 0;
  return weaponClass != mechClass ? 1 : 0;
}

// The cost includes the class penalty: a weapon with base cost 0 is usable without power on its
// own class, but costs 1 and needs its first slot on where the penalty applies.
bool Skill::IsUsable() { return power.IsFirstOn() || GetPowerCost() == 0; }

PowerSlots Skill::GetUpgradeSlots(int i) const {
  return i == 0 || i == 1 ? upgradePower[i] : PowerSlots();
}

PowerSlots Skill::GetAllPowerSlots() const {
  PowerSlots all(power.slots);
  for (const PowerSlots& up : upgradePower)
    all.slots.insert(all.slots.end(), up.slots.begin(), up.slots.end());
  return all;
}

void Skill::SetPowerSlots(const PowerSlots& slots) {
  power = slots;
  // Replaces whatever flag the given slots carried, since the penalty depends on this weapon and
  // its present mech class.
  power.classPenalty = GetClassPenalty() != 0;
  RefreshLuaName();
}

void Skill::SetUpgradePower(int i, const PowerSlots& slots) {
  if (i != 0 && i != 1) return;
  upgradePower[i] = slots;
  RefreshLuaName();
}

void Skill::ClearUpgradePower(int i) {
  if (i != 0 && i != 1) return;
  upgradePower[i].Clear();
  RefreshLuaName();
}

void Skill::ResetPower() {
  power.Clear();
  upgradePower[0].Clear();
  upgradePower[1].Clear();
  RefreshLuaName();
}

void Skill::CommitTemporaryPower() {
  upgradePower[0].CommitTemporary();
  upgradePower[1].CommitTemporary();
  power.CommitTemporary();
  RefreshLuaName();
}

// ---- Upgrades --------------------------------------------------------------------------------

bool Skill::IsUpgradePowered(int i) const {
  if (i == -1)
    return (upgradeCount > 0 && upgradePower[0].IsFirstOn()) ||
           (upgradeCount > 1 && upgradePower[1].IsFirstOn());
  // The upgrade count comes from the script, so the index is also held to the two entries of the
  // array.
  if (i < -1 || i > 1) return false;
  return i < upgradeCount && upgradePower[i].IsFirstOn();
}

bool Skill::IsAnyUpgradePowered() const {
  // A count above 2 does no harm here, as IsUpgradePowered answers false for indexes past 1.
  for (int i = 0; i < upgradeCount; ++i)
    if (IsUpgradePowered(i)) return true;
  return false;
}

int Skill::GetUpgradeCost(int i) const {
  const int cost = id.empty() ? 0 : skill_script::Int(id, "GetUpgradeCost", i);
  // The discount takes 1 off a positive cost: 3 becomes 2 and 0 stays 0. Without it the script's
  // value is returned unchanged.
  if (!hasDiscount) return cost;
  return cost > 0 ? cost - 1 : 0;
}

// Upgrades from index upgradeLimit upward count as damaged. With 2 upgrades and a limit of 1,
// upgrade 0 is intact, upgrade 1 is damaged, and -1 answers true.
bool Skill::IsUpgradeDamaged(int i) const {
  if (i == -1) return upgradeLimit < upgradeCount;
  return i >= 0 && i < upgradeCount && i >= upgradeLimit;
}

// Raising the limit by one restores the lowest damaged upgrade; at upgradeCount nothing is left to
// restore.
void Skill::NextUpgrade() { upgradeLimit = std::min(upgradeCount, upgradeLimit + 1); }

std::string Skill::GetUpgradeSuffix() const {
  std::string suffix;
  if (upgradePower[0].IsFirstOn()) suffix += "A";
  if (upgradePower[1].IsFirstOn()) suffix += "B";
  return suffix;
}

// Must run after each change to the upgrade slots, because the suffix is read from them. The
// remaining uses are left as they are, even when the new variant has another limit; ResetUses
// applies that.
void Skill::RefreshLuaName() {
  const std::string suffix = GetUpgradeSuffix();
  luaName = LuaObjectHandle(suffix.empty() ? id : id + "_" + suffix);
  ClearAim();
  limited = luaName.GetInt("Limited");
}

// ---- Uses ------------------------------------------------------------------------------------

void Skill::ResetUses() {
  // An unlimited weapon keeps its count and gets no bonus. A limit of 1 with both the ammo passive
  // and the conservative flag gives 3 uses.
  if (limited == 0) return;
  uses = limited;
  if (IsPassiveSkill("Passive_Ammo")) ++uses;
  if (isConservative) ++uses;
}

bool Skill::HasTag(const std::string& tag) const {
  if (luaName.GetName().empty()) return false;
  const std::vector<std::string> tags = skill_script::Strings(luaName.GetName(), "GetTags");
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// ---- Targeting -------------------------------------------------------------------------------

bool Skill::InArea(Point p) const {
  return std::find(targetArea.begin(), targetArea.end(), p) != targetArea.end();
}

// Which script function is asked depends on firstClick, so the area has to be fetched again once a
// first click is stored.
std::vector<Point> Skill::GetTargetArea(Point o) {
  origin = o;
  // Cleared before the validity test, so that an invalid origin leaves an empty area and not the
  // tiles of the previous one.
  targetArea.clear();
  if (!board || !board->IsValid(o)) return targetArea;
  std::vector<Point> area =
      IsTwoClick() && HasFirstClick()
          ? skill_script::Points(GetLuaName(), "GetSecondTargetArea", o, firstClick)
          : skill_script::Points(GetLuaName(), "GetTargetArea", o);
  std::erase_if(area, [](Point p) { return p.x < 0 || p.y < 0; });
  targetArea = std::move(area);
  return targetArea;
}

void Skill::MarkTargetArea(Point o, bool armed) {
  const std::vector<Point> area = GetTargetArea(o);
  if (!board) return;
  // Added to the opacities below for the colour-blind setting, for example 0.45 becomes 0.65.
  const float c = GetSetting("colorblind", 0) == 1 ? 0.2f : 0.0f;
  const bool twoClick = IsTwoClick();
  std::vector<Point> second;
  // While the first click is still open, aiming at a valid tile previews where the second click
  // could go from there.
  if (twoClick && !HasFirstClick() && InArea(target))
    second = skill_script::Points(GetLuaName(), "GetSecondTargetArea", o, target);
  const GL_Color weaponColour(255, 85, 0, 0.45f + c);
  GL_Color colour = IsMoveSkill() ? GL_Color(50, 255, 50, 0.25f + c) : weaponColour;
  if (twoClick && HasFirstClick()) {
    board->MarkSpaceColor(firstClick, GL_Color(255, 255, 0, 0.45f + c));
    colour = GL_Color(104, 220, 213, 0.45f + c);
  }
  // Only the weapon colour fades to 0.2 when the weapon is not armed. The move green and the
  // second-click colour differ in r, g or b and keep their opacity.
  if (!armed && colour.r == weaponColour.r && colour.g == weaponColour.g &&
      colour.b == weaponColour.b)
    colour.a = 0.2f;
  // The first clicked tile is left out because it already has its own yellow mark.
  for (const Point& p : area)
    if (!(HasFirstClick() && p == firstClick)) board->MarkSpaceColor(p, colour);
  const float a = 0.45f + c;
  for (const Point& p : second)
    board->MarkSpaceColor(
        p, GL_Color(104, 220, 213, board->IsTerrain(p, TERRAIN_WATER) ? a * 1.75f : a));
}

// Works from the stored origin, so GetTargetArea or SetTarget must have run for it before.
std::vector<Point> Skill::GetTargetZone(Point p) {
  if (IsTwoClick() && HasFirstClick()) return GetSecondTargetZone(p);
  return skill_script::Points(GetLuaName(), "GetTargetZone", origin, p);
}

std::vector<Point> Skill::GetSecondTargetZone(Point p) {
  return skill_script::Points(GetLuaName(), "GetSecondTargetZone",
                              std::vector<Point>{origin, firstClick, p});
}

bool Skill::SetTarget(Point o, Point t) {
  // The same aim reuses the stored effect, without asking the script. A target outside the area
  // was turned into kNone, so asking for that tile again goes through the area test once more.
  if (o == origin && t == target) return HasEffect();
  // The cached area must belong to the new origin before GetSkillEffect tests the target against
  // it; a new target on the same origin keeps the area.
  if (!(o == origin)) GetTargetArea(o);
  origin = o;
  target = t;
  GetSkillEffect();
  return HasEffect();
}

// Rebuilds the effect for the stored aim. The target must lie in the cached area, otherwise both
// target and effect are cleared and the script is not asked.
void Skill::GetSkillEffect() {
  if (!InArea(target)) {
    target = kNone;
    effect.Clear();
    return;
  }
  if (IsTwoClick() && HasFirstClick())
    effect = skill_script::Effect(GetLuaName(), "GetFinalEffect_Helper",
                                  std::vector<Point>{origin, firstClick, target});
  else
    effect = skill_script::Effect(GetLuaName(), "GetSkillEffect", origin, target);
  effect = FillEffectDefaults(std::move(effect), origin, target, team, GetExplosion());
  effect.iOwner = ownerId;
  effect.sWeapon = GetLuaName();
  // The effect was fetched anew above, so the bonuses are added once and do not pile up when the
  // aim is built again.
  ApplyDamageModifiers(effect.effect);
  ApplyDamageModifiers(effect.q_effect);
}

SkillEffect Skill::FillEffectDefaults(SkillEffect e, Point o, Point t, int m,
                                      const std::string& animation) {
  e.piOrigin = o;
  e.piTarget = t;
  e.iTeam = m;
  for (DamageList* list : {&e.effect, &e.q_effect}) {
    for (SpaceDamage& step : *list) {
      // Animation and source are filled only where the script left them empty, with (-1, -1)
      // meaning no source, while the shooter team is overwritten on every step.
      if (step.sAnimation.empty()) step.sAnimation = animation;
      if (step.piSource == kNone) step.piSource = o;
      step.iShooterTeam = m;
    }
  }
  return e;
}

void Skill::ApplyDamageModifiers(DamageList& steps) const {
  if (!board) return;
  // The bonus needs an enemy owner and an enemy unit on the tile hit. With the AB variant a hit of
  // 2 becomes 5, while a step of 0 damage, such as a plain push, stays 0.
  if (IsPassiveSkill("Passive_FriendlyFire") && board->IsPawnIdTeam(ownerId, TEAM_ENEMY)) {
    int bonus = 1;
    if (IsPassiveSkill("Passive_FriendlyFire_AB"))
      bonus = 3;
    else if (IsPassiveSkill("Passive_FriendlyFire_A") || IsPassiveSkill("Passive_FriendlyFire_B"))
      bonus = 2;
    // DAMAGE_ZERO and DAMAGE_DEATH are marks, not amounts: the bonus leaves them alone, and a
    // huge hit from a script stays at the largest amount instead of wrapping.
    for (SpaceDamage& step : steps)
      if (step.iDamage > 0 && step.iDamage != DAMAGE_ZERO && step.iDamage != DAMAGE_DEATH &&
          board->IsPawnTeam(step.loc, TEAM_ENEMY))
        step.iDamage = step.iDamage > INT_MAX - bonus ? INT_MAX : step.iDamage + bonus;
  }
  // Comes after the bonus, so Boost works on the amount already raised.
  if (!IsMoveSkill() && board->IsPawnIdBoosted(ownerId))
    for (SpaceDamage& step : steps) step.Boost();
}

void Skill::MarkEffect(bool preferQueued, bool simple) {
  // While the second click is pending the board shows what the first click chose.
  const SkillEffect& shown = !effect.HasInstant() && HasFirstClick() ? firstClickEffect : effect;
  shown.Mark(board, preferQueued, simple);
}

bool Skill::NeedsSecondClick() const {
  // The script is asked last, only when a second click would otherwise be due; it can let the
  // present target fire with one click.
  return IsTwoClick() && !HasFirstClick() &&
         !skill_script::Bool(GetLuaName(), "IsTwoClickException", origin, target);
}

void Skill::TranslateFirstClick() {
  // Must be stored before the area is fetched, so that GetTargetArea asks for the second-stage
  // tiles. If there are none, the first click's effect stays the current one.
  firstClick = skill_script::PointResult(GetLuaName(), "TranslateFirstClick", origin, target);
  if (!GetTargetArea(origin).empty()) {
    firstClickEffect = effect;
    firstClickEffect.bFirstClick = true;
    effect.Clear();
  }
}

void Skill::ClearFirstClick() {
  firstClick = kNone;
  // The area holds no negative points, so kNone fails the area test and GetSkillEffect clears the
  // effect. The origin stays set, unlike in ClearAim.
  target = kNone;
  GetSkillEffect();
}

void Skill::ClearAim() {
  target = kNone;
  // With no origin left, the next SetTarget on a real tile fetches the area again, from the
  // variant then current.
  origin = kNone;
  firstClick = kNone;
  effect.Clear();
}

// An effect without steps counts as hidden.
bool Skill::AllStepsHidden() const {
  for (const DamageList* list : {&effect.effect, &effect.q_effect})
    for (const SpaceDamage& step : *list)
      if (!step.bHide) return false;
  return true;
}

bool Skill::AllStepsDelayed() const {
  // Needed because all_of answers true for an empty list.
  if (effect.effect.empty()) return false;
  return std::all_of(effect.effect.begin(), effect.effect.end(),
                     [](const SpaceDamage& step) { return step.fDelay != NO_DELAY; });
}

DamageList Skill::GetShownSteps() const {
  return effect.HasInstant() ? effect.effect : effect.q_effect;
}

std::vector<Point> Skill::GetStepPoints() const {
  std::vector<Point> points;
  for (const SpaceDamage& step : effect.effect) points.push_back(step.loc);
  return points;
}

// Returns the tile of the first straight shot, which need not be the tile aimed at. Lasers,
// artillery and other effects fall back to the target.
Point Skill::GetImpactPoint() const {
  for (const SpaceDamage& step : effect.effect)
    if (step.iProjectileKind == PROJECTILE_STRAIGHT) return step.loc;
  return target;
}

bool Skill::HasQueuedStepAt(Point p) const {
  static const Point kDirections[4] = {Point(0, -1), Point(1, 0), Point(0, 1), Point(-1, 0)};
  for (const SpaceDamage& step : effect.q_effect) {
    if (step.loc == p && step.DamagesOrPushes()) return true;
    if (step.iPush >= 0 && step.iPush < 4) {
      // A push also threatens the tile the unit is pushed towards: direction 1 on (3, 3) counts
      // for (4, 3), provided a pawn stands on (3, 3).
      const Point next(step.loc.x + kDirections[step.iPush].x,
                       step.loc.y + kDirections[step.iPush].y);
      if (next == p && board && board->IsPawnSpace(step.loc, true)) return true;
    }
  }
  return false;
}

bool Skill::HasQueuedStepAtHover() const {
  if (!board) return false;
  for (const SpaceDamage& step : effect.q_effect)
    if (board->IsHighlighted(step.loc) && board->IsValid(step.loc)) return true;
  return false;
}

// This moves the stored aim to o and t, and it stays there after the threats are shown.
void Skill::ShowQueuedThreats(Point o, Point t) {
  SetTarget(o, t);
  if (!board) return;
  for (const SpaceDamage& step : effect.q_effect)
    if (step.GetShownDamage() > 0) board->ShowThreat(step.loc);
}

int Skill::GetTargetScore(Point p) const {
  return skill_script::Int(GetLuaName(), "GetTargetScore", origin, p);
}
