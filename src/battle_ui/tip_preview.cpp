/*
 * Plays a looping demonstration of one weapon on its own 6 by 6 board. The constructor asks the
 * weapon's Lua methods for unit types, timing and a list of names with points, which ReadTipData
 * turns into units, terrain and targets. Update then cycles through three steps: 0 sets the scene
 * and aims, 1 marks the coming effect, 2 fires. A weapon with a valid second origin can play a
 * second phase, which goes on from the board the first one left. GetTipPreview builds a preview on
 * first request and keeps it until ClearTipPreviews.
 */
#include "battle_ui/tip_preview.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "board/board.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "skills/skill.h"
#include "skills/tip_preview.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

constexpr float kDefaultLength = 3.0f;
constexpr int kQueuedTargets = 10;
const Point kNoTarget(-1, -1);

// The cache: previews by requested weapon id, and every preview for deletion. Made on first
// use, so that at exit it goes before the unit factory whose units its boards still list.
struct PreviewCache {
  std::unordered_map<std::string, TipPreview*> byId;
  std::vector<std::unique_ptr<TipPreview>> previews;
};
PreviewCache& Cache() {
  static PreviewCache cache;
  return cache;
}

// rfind from position 0 can match only at the start, so the rest of the name is not searched.
bool StartsWith(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// The digit at `index` of the name; -1 when the name is shorter or the character is no digit.
int DigitAt(const std::string& name, size_t index) {
  if (index >= name.size() || !std::isdigit(static_cast<unsigned char>(name[index]))) return -1;
  return name[index] - '0';
}

// The values of the list the weapon's method returns; a failure leaves the environment's error
// and gives the empty list.
template <typename T, typename... A>
std::vector<T> TipList(const std::string& weapon, const char* method, const A&... args) {
  return CallLuaMethodList<T>(gActiveLua, weapon, method, args...);
}

void SetScriptPawn(Pawn* pawn) { EngineLink<ActiveLuaLinks>::Get().SetPawn(gActiveLua, pawn); }

}  // namespace

TipPreview::TipPreview() {
  queuedTargets.assign(kQueuedTargets, kNoTarget);
  timer.Start(0.0f);
}

TipPreview::TipPreview(const std::string& requestedId) : weaponId(requestedId) {
  timer.Start(0.0f);
  const std::string custom = CallLuaMethod<std::string>(gActiveLua, weaponId, "GetCustomTipImage");
  // From here on the data is read for the replacement id, while the cache still files the preview
  // under the requested one.
  if (!custom.empty()) weaponId = custom;

  board = std::make_unique<Board>();
  weapon = Skill::Create(board.get(), weaponId, 1);
  board->SetSize(Point(6, 6));
  stepCount = 3;

  const std::string customPawn =
      CallLuaMethod<std::string>(gActiveLua, weaponId, "GetTipString", std::string("CustomPawn"));
  const std::string customEnemy =
      CallLuaMethod<std::string>(gActiveLua, weaponId, "GetTipString", std::string("CustomEnemy"));
  const float n = CallLuaMethod<float>(gActiveLua, weaponId, "GetTipNum", std::string("Length"));
  // -1 stands for no value given and leaves length as it is; Rain below uses the same convention.
  if (n != -1.0f) length = n;
  rain = static_cast<int>(
      CallLuaMethod<float>(gActiveLua, weaponId, "GetTipNum", std::string("Rain")));
  if (rain != -1) board->SetWeather(3, rain, Point(0, 0), Point(8, 8), -1.0f);

  const std::string userType =
      !customPawn.empty() ? customPawn : GetTipPreviewMech(weapon->GetClass());
  Pawn* userPawn = gPawnFactory.CreatePawn(userType);
  userIsEnemy = userPawn && userPawn->IsEnemy();

  queuedTargets.assign(kQueuedTargets, kNoTarget);
  ReadTipData(customEnemy, userType, userPawn);

  // A preview's deaths count for nothing.
  for (const TipPreviewUnit& u : units)
    if (u.unit && u.unit->IsEnemy()) u.unit->SetTracksAchievements(false);

  activeSkill = weapon;
  if (board->IsValid(secondOrigin)) phaseCount = 2;
}

// The roles depend on the user's side. For a mech user the "Ene" units are of the enemy type and
// the "Fri" units are mechs; for an enemy user the "Ene" units become mechs and the friends are
// "Scorpion1".
void TipPreview::ReadTipData(const std::string& customEnemy, const std::string& userType,
                             Pawn* userPawn) {
  const std::vector<Point> points = TipList<Point>(weaponId, "GetTipData", 1.0);
  const std::vector<std::string> names = TipList<std::string>(weaponId, "GetTipData", 0.0);
  std::vector<std::string> others = GetTipPreviewMechTypes();
  others.erase(std::remove(others.begin(), others.end(), userType), others.end());

  // Names and points pair by index; a name without its point (or the reverse) is dropped.
  const size_t count = std::min(names.size(), points.size());
  for (size_t i = 0; i < count; ++i) {
    const std::string& name = names[i];
    const Point p = points[i];
    if (StartsWith(name, "Ene") || StartsWith(name, "Spa")) {
      std::string type = userIsEnemy ? GetTipPreviewMech(name) : customEnemy;
      if (type.empty()) type = "Scorpion2";
      TipPreviewUnit u;
      u.unit = gPawnFactory.CreatePawn(type);
      u.tile = p;
      if (userIsEnemy) u.unit->SetMech();
      u.emerging = StartsWith(name, "Spa");
      u.damaged = Has(name, "_Damaged");
      // Digits 1 to 9 choose a queued target; anything else none.
      const int digit = DigitAt(name, 5);
      // "Enemy1" has its digit at index 5 and gets queueIndex 0; "Queued1" has its digit at index
      // 6 and fills slot 0, so that enemy fires at that point. "Enemy_Damaged" has no digit at
      // index 5 and gets -1.
      u.queueIndex = digit >= 1 ? digit - 1 : -1;
      units.push_back(u);
    } else if (StartsWith(name, "Unit")) {
      if (!userPawn) continue;
      TipPreviewUnit u;
      u.unit = userPawn;
      u.tile = p;
      u.damaged = Has(name, "_Damaged");
      units.push_back(u);
      origin = p;
      user = userPawn;
      if (!userIsEnemy) userPawn->SetMech();
      if (userType == "SatelliteRocket") board->SetCustomTile(origin, "square_missilesilo2.png");
    } else if (StartsWith(name, "Fri")) {
      std::string type = others.empty() ? "TankMech" : others.back();
      if (userIsEnemy) type = "Scorpion1";
      TipPreviewUnit u;
      u.unit = gPawnFactory.CreatePawn(type);
      u.tile = p;
      u.damaged = Has(name, "_Damaged");
      units.push_back(u);
      if (!userIsEnemy) {
        u.unit->SetMech();
        // Friends take types from the back, and the last one left is reused: from a list of A and
        // B, three friends get B, A and A.
        if (others.size() > 1) others.pop_back();
      }
    } else if (StartsWith(name, "Que")) {
      const int digit = DigitAt(name, 6);
      if (digit >= 1) queuedTargets[digit - 1] = p;
    } else if (StartsWith(name, "Mou")) {
      terrainKinds.push_back(kTipTerrainMountain);
      terrainPoints.push_back(p);
    } else if (StartsWith(name, "Bui")) {
      terrainKinds.push_back(kTipTerrainBuilding);
      terrainPoints.push_back(p);
    } else if (StartsWith(name, "For")) {
      terrainKinds.push_back(kTipTerrainForest);
      terrainPoints.push_back(p);
    } else if (StartsWith(name, "Hol")) {
      terrainKinds.push_back(kTipTerrainHole);
      terrainPoints.push_back(p);
    } else if (StartsWith(name, "Fir")) {
      terrainKinds.push_back(kTipFire);
      terrainPoints.push_back(p);
    } else if (StartsWith(name, "Smo")) {
      terrainKinds.push_back(kTipSmoke);
      terrainPoints.push_back(p);
    } else if (StartsWith(name, "Wat")) {
      terrainKinds.push_back(kTipTerrainWater);
      terrainPoints.push_back(p);
    } else if (name == "Target") {
      target = p;
    } else if (name == "Second_Origin") {
      secondOrigin = p;
    } else if (name == "Second_Target") {
      secondTarget = p;
    } else if (name == "Second_Click") {
      secondClick = p;
    }
  }
  // Without names or a user unit, SetStep and ShowStep return at once and nothing plays.
  invalid = names.empty() || !user;
}

TipPreview::~TipPreview() {
  // The units stay with the unit factory.
  if (board) board->DetachPawns();
}

void TipPreview::Update() {
  const float p0 = timer.GetProgress(-1.0f);
  timer.Update();
  timer.SetDuration(length > 0.0f ? length : kDefaultLength);
  const float p1 = timer.GetProgress(-1.0f);
  // The progress at which steps 0, 1 and 2 end: with a length of 3 seconds, 0.6, 1.5 and 3
  // seconds.
  constexpr float kThresholds[] = {0.2f, 0.5f, 1.0f};
  if (step >= 0 && step < 3 && p1 > kThresholds[step] && kThresholds[step] >= p0) {
    step = step + 1 == stepCount ? 0 : step + 1;
    SetStep(step);
  } else if (!timer.active && board && !board->IsBusy()) {
    // A finished timer does not restart while the board is busy, so the animations of the shot
    // play out before the scene is set again.
    step = 0;
    SetStep(0);
    timer.Start(0.0f);
  }
  ShowStep(step);
}

void TipPreview::SetStep(int s) {
  if (invalid) return;
  step = s;
  if (s == 2) {
    // A weapon with queued damage was already fired in step 0; here its queue goes off. The others
    // fire now.
    if (activeSkill->HasQueuedDamage())
      activeSkill->FireQueued();
    else
      activeSkill->Fire();
    if (!Has(weapon->GetId(), "DeployBomb")) board->StartEmerging(DAMAGE_ZERO);
    activeSkill->ClearAim();
    return;
  }
  if (s != 0) return;

  Point from = origin;
  Point to = target;
  // The second phase acts with the unit on the second origin; without one standing there (it
  // died or was pushed away in the first phase) the cycle starts over instead.
  Pawn* second = phaseCount >= 2 && phase == 0 ? board->GetPawn(secondOrigin, true) : nullptr;
  const bool secondPhase =
      phaseCount >= 2 && phase == 0 && (secondOrigin == origin || second != nullptr);
  // The same pawns serve every cycle, so the first phase takes them off, clears the board and
  // restores their health before placing them again. The second phase skips this and acts on the
  // board as the first left it.
  if (!secondPhase) {
    phase = 0;
    activeSkill = weapon;
    board->DetachPawns();
    board->ResetSpaces();
    board->ClearTileMarks();
    for (const TipPreviewUnit& u : units) {
      u.unit->Reset();
      u.unit->ResetHealth();
      if (u.emerging)
        board->PlaceQueuedSpawn(u.unit, u.tile);
      else
        board->AddPawn(u.unit, u.tile);
      Pawn* on = board->GetPawn(u.tile);
      if (u.damaged && on) on->ModifyHealth(-2, false, 0);
      if (weapon->GetLuaName() == "Passive_PlayerTurnShield" && u.unit->IsPlayer())
        u.unit->StartTurn(0);
      if (u.queueIndex >= 0 && u.queueIndex < kQueuedTargets &&
          queuedTargets[u.queueIndex] != kNoTarget && on)
        on->FireWeapon(queuedTargets[u.queueIndex], 1);
    }
    // Entries are applied in list order, after the units, so on a shared tile a later entry comes
    // on top of an earlier one.
    for (size_t i = 0; i < terrainKinds.size(); ++i) {
      const Point p = terrainPoints[i];
      if (terrainKinds[i] == kTipSmoke)
        board->SetSmoke(p, true, true);
      else if (terrainKinds[i] == kTipFire)
        board->SetFire(p, true);
      else
        board->SetTerrain(p, terrainKinds[i]);
    }
  } else {
    phase = 1;
    if (secondOrigin == origin) {
      activeSkill = weapon;
    } else {
      const std::vector<std::shared_ptr<Skill>> skills = second->GetSkills(true);
      // The second weapon if the unit has two or more, else its first; a unit without any falls
      // back to the previewed weapon.
      activeSkill = skills.size() >= 2 ? skills[1] : !skills.empty() ? skills[0] : weapon;
    }
    from = secondOrigin;
    to = secondTarget;
  }

  SetScriptPawn(board->GetPawn(from));
  const bool twoClick = activeSkill->IsTwoClick();
  activeSkill->ClearAim();
  activeSkill->SetTarget(from, to);
  // A two-click weapon is aimed twice: at the target first, then, after TranslateFirstClick, at
  // the second click's point from the same origin.
  if (twoClick) {
    activeSkill->TranslateFirstClick();
    activeSkill->SetTarget(from, secondClick);
  }
  // A delayed attack is fired already here, so that its damage is queued for step 1 to mark and
  // step 2 to release.
  if (activeSkill->AllStepsDelayed() || activeSkill->HasQueuedDamage()) activeSkill->Fire();
}

void TipPreview::ShowStep(int s) {
  if (invalid) return;
  if (s == 1) {
    activeSkill->MarkEffect(userIsEnemy, false);
  } else if (s == 0 && userIsEnemy && activeSkill->HasQueuedDamage()) {
    activeSkill->MarkEffect(true, true);
  }
  // Queued shots of living units are marked only in a mech's preview; for an enemy user the effect
  // marked above is all.
  if (userIsEnemy) return;
  for (const TipPreviewUnit& u : units)
    if (!u.unit->IsDead() && u.unit->HasQueuedShot()) u.unit->MarkQueuedShot(false);
}

TipPreview& GetTipPreview(const std::string& weaponId) {
  PreviewCache& cache = Cache();
  const auto it = cache.byId.find(weaponId);
  if (it != cache.byId.end()) return *it->second;
  // The vector owns the previews through unique_ptr, so its growth moves just the pointers, and
  // the map entries and the references handed out hold until ClearTipPreviews.
  cache.previews.push_back(std::make_unique<TipPreview>(weaponId));
  cache.byId[weaponId] = cache.previews.back().get();
  return *cache.previews.back();
}

void ClearTipPreviews() {
  ClearTipPreviewMechs();
  // The map goes first, as its raw pointers refer to the previews the next line deletes.
  // References from GetTipPreview are invalid afterwards.
  Cache().byId.clear();
  Cache().previews.clear();
}
