/*
 * Builds a battle unit from its Lua type and keeps its basic state: health maximum, seated pilot,
 * id, body animations and tile. The constructor sets up the default pilot and stops the trackers,
 * then LoadType fills in the type's values, and SetId hands the finished unit its number. SetPilot
 * ties several of these together, since a new pilot can change the health maximum, the reactor
 * shares and the repair skill. Position changes go through MoveToSpace, which keeps the board's
 * tiles and `location` in step, while IsBusy gathers the running animations into one answer that
 * other steps wait on.
 */
#include "units/pawn.h"

#include <algorithm>
#include <cstdio>

#include "app/game_event_log.h"
#include "board/board.h"
#include "board/campaign_link.h"
#include "core/random.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "skills/passive_skills.h"
#include "skills/space_damage.h"
#include "sound/sound.h"
#include "text/text_tables.h"
#include "units/pilot.h"

namespace {

constexpr int kFirstIdCounter = 4;
int gIdCounter = kFirstIdCounter;

// The order is fixed by the kAnim constants of Pawn: "_broken" must stay at 1, "e" at 3, "d" at 6
// and "_ns" at 8.
const char* const kBodySuffixes[Pawn::kBodyAnimations] = {"",  "_broken", "w_broken", "e",  "w",
                                                          "a", "d",       "off",      "_ns"};
const char* const kStatusAnimations[6] = {"Guarding", "Supply", "OnFire",
                                          "Blocking", "Acid",   "Radio"};
const char* const kShieldImages[8] = {
    "combat/shield_back.png",       "combat/shield_front.png",    "combat/shield2_back.png",
    "combat/shield2_front.png",     "combat/shielddam_front.png", "combat/shielddam_back.png",
    "combat/shieldtrain_front.png", "combat/shieldtrain_back.png"};
constexpr int kShieldFrontSlot = 1;

bool IsPlaying(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }

// The type's extra tiles: the method must answer a table of points.
std::vector<Point> ReadExtraSpaces(const std::string& type) {
  return CallLuaMethodList<Point>(gActiveLua, type, "GetExtraSpaces");
}

}  // namespace

std::array<ImageData*, 8> Pawn::shieldImages = {};

Pawn::Pawn(const std::string& type, int team) : SkillManager(team), iTeamId(team) {
  for (int i = 0; i < 6; ++i) statusAnims[i] = Animation(kStatusAnimations[i]);
  timeTravelAnim = Animation("Mech_TimeTravel");
  riftAnim = Animation("UnitRift");
  defaultPilot = std::make_shared<Pilot>("Pilot_Artificial");
  defaultPilot->SetArtificial(true);
  moveTimer.Init(100, -1);
  moveTimer.SetRepeat(false);
  deathTracker.Stop(false);
  idleTracker.Start(0.0f);
  timeTravelAnim.tracker.Stop(false);
  iceAnim.tracker.Stop(false);
  riftAnim.tracker.Stop(false);
  pushTracker.Stop(false);
  pulseTracker.Start(0.0f);
  boostTracker.Start(0.0f);

  LoadType(type);
  death_seed = Random();
  // Comes after LoadType because a corporate type seats its pilot there while `id` is still 0;
  // SetId passes the real number on to that pilot.
  SetId(++gIdCounter);

  // The type's own portrait wins. Without one, an enemy gets a picture named after its type, and
  // units of other teams keep the default pilot's portrait.
  const std::string portrait = CallLuaMethod<std::string>(gActiveLua, type, "GetPortrait");
  if (!portrait.empty())
    defaultPilot->SetPortrait(portrait, 1);
  else if (iTeamId == TEAM_ENEMY)
    defaultPilot->SetPortrait("enemy/" + type, 1);

  // The pictures are shared by all units, and the front slot doubles as the mark that they are
  // loaded.
  if (!shieldImages[kShieldFrontSlot])
    for (int i = 0; i < 8; ++i) shieldImages[i] = gResourceControl.GetImage(kShieldImages[i]);
}

Pawn::~Pawn() = default;

void Pawn::ResetIdCounter() { gIdCounter = kFirstIdCounter; }

// The order of the reads matters. `corpse` and `offset` must be known before SetImage, which asks
// IsCorpse about the death delay, and the health must be set before a corporate pilot is seated,
// because SetPilot reads it to tell a dead unit from a live one.
void Pawn::LoadType(const std::string& type) {
  ClearSkills();
  typeHandle = LuaObjectHandle(type);
  const LuaObjectHandle& t = typeHandle;
  corpse = t.GetBool("Corpse");
  flying = t.GetBool("Flying");
  teleporter = t.GetBool("Teleporter");
  leader = t.GetInt("Leader");
  jumper = t.GetBool("Jumper");
  offset = t.GetInt("ImageOffset");
  SetImage(t.GetString("Image"), offset);
  baseHealth = t.GetInt("Health");
  bMinor = t.GetBool("Minor");
  moveSpeed = t.GetInt("MoveSpeed");
  state.health = ValueBar(baseHealth);
  pushable = t.GetBool("Pushable");
  canFlip = !t.GetBool("IgnoreFlip");
  spaceColor = t.GetBool("SpaceColor");
  bNeutral = t.GetBool("Neutral");
  massive = t.GetBool("Massive");
  className = t.GetString("Class");
  iFaction = t.GetInt("DefaultFaction");
  extraSpaces = ReadExtraSpaces(type);
  // The location is a prefix for sound names, so a separator is added unless it already ends in
  // one: "/a/b" becomes "/a/b/", while "/a/b_" stays as it is.
  soundLocation = t.GetString("SoundLocation");
  if (!soundLocation.empty() && soundLocation.back() != '/' && soundLocation.back() != '_')
    soundLocation += "/";
  impactMaterial = t.GetInt("ImpactMaterial");
  if (t.GetBool("Corporate")) {
    const Corporation corporation = EngineLink<CampaignLink>::Get().GetCurrentCorporation();
    if (!corporation.ceoPilot.empty()) SetPilot(std::make_shared<Pilot>(corporation.ceoPilot));
  }
  const std::string tooltip = t.GetString("Tooltip");
  tooltipSkill = tooltip.empty() ? nullptr : Skill::Create(nullptr, tooltip, TEAM_ENEMY);
}

// Replaces the whole list, so a reference obtained earlier from GetAnimation or GetMainAnimation
// is no longer valid after this call. `offset` itself is not changed here.
void Pawn::SetImage(const std::string& base, int imageOffset) {
  animations.clear();
  for (const char* suffix : kBodySuffixes) {
    animations.emplace_back(base.empty() ? std::string() : base + suffix);
    animations.back().SetRow(imageOffset);
  }
  animations[kAnimEmerge].tracker.Stop(false);
  Animation& death = animations[kAnimDeath];
  if (death.IsValid()) {
    if (!IsCorpse()) death.SetDelay(0.5f);
    death.Start(true);
  }
  // A type without a "_ns" picture uses its plain body as the main animation, so drawing code can
  // rely on index 8.
  if (!animations[kAnimMain].IsValid()) animations[kAnimMain] = animations[0];
}

void Pawn::SetImageOffset(int imageOffset) {
  offset = imageOffset;
  for (Animation& a : animations) a.SetRow(imageOffset);
}

Animation& Pawn::GetAnimation(int index) {
  if (index == kAnimBroken && !animations[kAnimBroken].IsValid()) {
    animations[kAnimDeath].SetFrame(6);
    return animations[kAnimDeath];
  }
  return animations[index];
}

// An id at or below the counter leaves it alone; a higher one lifts it past that id. With the
// counter at 7, id 20 sets it to 21 and the next unit made gets 22.
void Pawn::SetId(int newId) {
  id = newId;
  // The counter stays below the int range whatever id a script or a save hands in.
  if (gIdCounter < newId) gIdCounter = std::min(newId, kMaxPawnId) + 1;
  SetOwnerId(newId);
  if (pilot) pilot->SetMechId(newId);
}

bool Pawn::IsAbility(const std::string& ability) const {
  const std::shared_ptr<Pilot> seated = GetPilot();
  return seated && seated->HasAbility(ability);
}

// Health alone decides; `killed` and `deathState` play no part.
bool Pawn::IsDead() const { return state.health.GetValue() < 1; }

// `old` keeps the former pilot alive until its id is cleared and its power is back in the reactor,
// which has to happen before UpdateReactor shares the power out again. The repair skill is chosen
// last because IsAbility asks the new pilot.
void Pawn::SetPilot(std::shared_ptr<Pilot> newPilot) {
  if (newPilot == pilot) return;
  std::shared_ptr<Pilot> old = pilot;
  pilot = std::move(newPilot);
  const bool wasDead = IsDead();
  if (old) {
    old->SetMechId(-1);
    reactor.RefundSlots(old->TakePower());
  }
  if (pilot) pilot->SetMechId(id);
  const int max = ComputeMaxHealth();
  // Only a changed maximum replaces the bar, and a living unit then starts full: 2 of 3 becomes 5
  // of 5 when the maximum rises to 5, but stays 2 of 3 when it remains 3. A dead unit stays at 0.
  if (max != state.health.GetMax()) state.health = ValueBar(wasDead ? 0 : max, max);
  UpdateReactor();
  std::string repair = "Skill_Repair";
  if (IsAbility("Power_Repair"))
    repair = "Skill_Repair_Power";
  else if (IsAbility("Vortiq_Skill"))
    repair = "Skill_Repair_Punch";
  SetRepairSkill(repair);
  UpdateConservative();
}

bool Pawn::IsBusy() const {
  if (moveTimer.IsRunning() || pushTracker.active || projectile.IsInFlight() ||
      deathTracker.active || IsPlaying(riftAnim) || burrowTarget.x != 2147483647 ||
      IsPlaying(timeTravelAnim))
    return true;
  // A dying unit holds things up only in the enemy phase, and only while it stands on a tile and
  // leaves no corpse.
  return IsDead() && IsPlaying(animations[kAnimDeath]) &&
         GameEventLog::IsEvent(GameEvent::EnemyPhase) && location != Point(-1, -1) && !IsCorpse();
}

void Pawn::SpawnAnimation() {
  if (iTeamId != TEAM_PLAYER) {
    animations[kAnimEmerge].Start(true);
  } else if (mech) {
    SetDeathState(0);
    PlaySound("/mech/land", "", -1);
  }
}

bool Pawn::IsEmerging() const {
  const Animation& emerge = animations[kAnimEmerge];
  if (!IsPlaying(emerge)) return false;
  // The body's emerge animation is named by the image followed by "e": played forwards (as the
  // unit's own emerge step starts it) the unit is coming up; backwards it is digging in. A name
  // that says "emerge" counts whichever way it plays.
  return emerge.GetName().find("emerge") != std::string::npos || !emerge.backwards;
}

void Pawn::SetCustomAnim(const std::string& image) {
  sCustomAnim = image;
  SetImage(image, 0);
  if (image == "missile_flying") GameEventLog::AddEvent(GameEvent::MissileFlying, 2147483647);
}

void Pawn::ResetAppearance() {
  SetImageOffset(typeHandle.GetInt("ImageOffset"));
  name.clear();
}

// Not a plain read: when the bonuses have changed, the bar is refilled too, so a unit at 1 of 3
// whose maximum is now 4 leaves at 4 of 4.
int Pawn::GetMaxHealth() {
  const int max = ComputeMaxHealth();
  if (state.health.GetMax() != max) {
    state.health.SetMax(max);
    state.health.Fill();
  }
  return state.health.GetMax();
}

void Pawn::SetPowered(bool on) {
  if (on && !bPowered) buffColor = COLOR_WHITE;
  bPowered = on;
}

void Pawn::SetDeathState(int value) {
  if (value == deathState) return;
  deathState = value;
  deathTracker.Start(0.0f);
}

int Pawn::GetSelectedWeapon() {
  // The cast keeps the comparison signed; without it -1 would turn into a huge unsigned number and
  // be reset to 0. With no skills the answer can still be 0, so callers must check the list before
  // indexing.
  if (iCurrentWeapon >= static_cast<int>(skills.size())) iCurrentWeapon = 0;
  return iCurrentWeapon;
}

bool Pawn::IsVoidShockImmune() const {
  return typeHandle.GetBool("VoidShockImmune") || iFaction == FACTION_BOTS;
}

std::shared_ptr<Skill> Pawn::GetDisplaySkill() const {
  if (tooltipSkill) return tooltipSkill;
  for (const auto& skill : skills)
    if (!skill->IsMoveSkill()) return skill;
  return nullptr;
}

GL_Color Pawn::TakeBuffColor() {
  const GL_Color c = buffColor;
  buffColor = COLOR_NONE;
  return c;
}

void Pawn::SetPilotFromType() { SetPilot(std::make_shared<Pilot>("Pilot_" + GetType())); }

void Pawn::ValidateMechName(int language) {
  if (!IsTextRenderable(name, language)) name.clear();
}

// Death states 2, 3 and 4 cancel only the mech and `corpse` reasons; the necro effect still gives
// true in them.
bool Pawn::IsCorpse() const {
  if ((mech || corpse) && deathState != 2 && deathState != 3 && deathState != 4) return true;
  return HasMutationEffect(LEADER_NECRO);
}

bool Pawn::CountsForSpawnLimit() const { return !bMinor && typeHandle.GetBool("SpawnLimit"); }

// Besides the filter, a kind equal to the unit's own team number matches. A bot on team 6 matches
// 6, 8 and 2 but not 7, and a neutral player unit matches 1 but not 5.
bool Pawn::MatchesTeam(int kind) const {
  bool match = false;
  switch (kind) {
    case TEAM_PLAYER:
      match = iTeamId == TEAM_PLAYER;
      break;
    case TEAM_ANY:
      match = true;
      break;
    case TEAM_MECH:
      match = mech;
      break;
    case TEAM_PLAYER_ACTIVE:
      match = iTeamId == TEAM_PLAYER && !bNeutral;
      break;
    case TEAM_ENEMY:
      match = iTeamId > 5;
      break;
    case TEAM_ENEMY_DEFAULT:
      match = iTeamId == TEAM_ENEMY && iFaction == FACTION_DEFAULT;
      break;
    case TEAM_BOTS:
      match = iFaction == FACTION_BOTS;
      break;
    case TEAM_ENEMY_MAJOR:
      match = iTeamId > 5 && CountsForSpawnLimit();
      break;
    default:
      break;
  }
  return match || kind == iTeamId;
}

void Pawn::SetBoard(Board* b) {
  if (b == board) return;
  board = b;
  SkillManager::SetBoard(b);
}

// All old extra tiles are given up before the main tile moves, and the new ones are taken last,
// because the two footprints can overlap: a unit at (2,2) with extra tile (1,0) moving to (3,2)
// enters a tile it already covered. The board calls need the old `location`, so it is updated
// after them.
void Pawn::MoveToSpace(Point target, bool noInjury) {
  if (board) {
    const Point none(-1, -1);
    for (const Point& o : extraSpaces)
      board->MovePawn(this, Point(location.x + o.x, location.y + o.y), none);
    board->MovePawn(this, location, target);
    for (const Point& o : extraSpaces)
      board->MovePawn(this, none, Point(target.x + o.x, target.y + o.y));
  }
  // Being off the board is not recorded, so the last real tile survives a removal.
  if (location != Point(-1, -1)) last_location = location;
  location = target;
  grappled = false;
  // An injured unit loses a point for every tile it enters.
  if (target != last_location && !IsBusy() && state.bInjured && !noInjury)
    ModifyHealth(-1, true, 0);
}

bool Pawn::IsUnderCursor() const {
  if (!board) return false;
  const Point cursor = board->highlightedPoint;
  if (cursor == location) return true;
  for (const Point& o : extraSpaces)
    if (cursor == location + o) return true;
  return false;
}

// The shot moves by the same step as the unit, so the difference must be taken before `location`
// changes: from (2,3) to (2,4) it shifts by (0,1). Unlike MoveToSpace, this leaves `last_location`
// and the grapple alone and costs an injured unit nothing.
void Pawn::ShiftTo(Point target) {
  ShiftQueuedShot(Point(target.x - location.x, target.y - location.y));
  location = target;
}
