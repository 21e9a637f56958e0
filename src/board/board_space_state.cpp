// The tile's state changes: terrain, fire, smoke, acid, lava, ice, cracks, vines, shields,
// items, pods, secret devices, webs, buildings with their people, animations and emitters,
// and the resets. Each change cancels what it puts out and plays what goes with it.
#include <algorithm>
#include <cstdio>

#include "app/game_event_log.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_space.h"
#include "board/power_bar.h"
#include "board/tip_link.h"
#include "board/voice_link.h"
#include "core/constants.h"
#include "core/random.h"
#include "progress/achievements.h"
#include "render/emitter.h"
#include "render/image_data.h"
#include "render/multi_image.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "script/lua_table.h"
#include "sound/sound.h"
#include "ui/gamepad.h"
#include "units/pawn.h"

namespace {

// SetTerrain takes these values besides the TERRAIN_ kinds. Spikes and cracks become flags and
// leave state.terrain as it is.
constexpr int kSpikes = 15;
constexpr int kCrack = 16;
constexpr int kLooper = 17;

void Sound(const std::string& name) { PlaySound(name, "", -1); }
void Event(int id) { GameEventLog::AddEvent(id, 2147483647); }
void Achievement(const std::string& id) { AddAchievementProgress(id, 1, 0); }
// Gates the Cataclysm achievements, so changes that do not follow a logged action with text earn
// no progress.
bool LastActionHasText() { return !GameEventLog::GetLastAction().action.empty(); }
bool IsRunning(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }

// Water that counts as water: not while the tentacle grab holds its unit above it.
bool IsOpenWater(const BoardSpace& t) {
  return t.GetTerrain() == TERRAIN_WATER && !t.IsGrabHolding();
}

}  // namespace

// The first match wins: a unit hides the tile beneath it, and a shielded mountain still sounds
// like rock.
int BoardSpace::GetImpactType() const {
  if (const Pawn* p = GetPawn()) return p->GetImpactMaterial();
  if (state.terrain == TERRAIN_WATER) return IMPACT_WATER;
  if (state.terrain == TERRAIN_MOUNTAIN) return IMPACT_ROCK;
  if (IsShielded()) return IMPACT_SHIELD;
  return IMPACT_NULL;
}

// ---- Terrain -----------------------------------------------------------------------------------

void BoardSpace::SetTerrain(int kind) {
  const int old = state.terrain;
  int next = kind;
  switch (kind) {
    case TERRAIN_BUILDING:
      // Remembers that the building stands on water, so that its rubble turns back into water in
      // the case below.
      if (!IsGrabHolding() && old == TERRAIN_WATER) rubble_type = 2;
      break;
    case TERRAIN_RUBBLE:
      if (old == TERRAIN_BUILDING) {
        if (rubble_type == 2)
          next = TERRAIN_WATER;
        else
          rubble_type = 0;
      } else if (old == TERRAIN_MOUNTAIN) {
        // Sound and rubble type depend on what was destroyed, so callers must not change
        // state.terrain before asking for rubble.
        Sound("props/mountain_break");
        rubble_type = 1;
      } else {
        health = ValueBar(0, 4);
      }
      break;
    case TERRAIN_WATER:
      if (old == TERRAIN_ICE) Sound("props/ice_break");
      break;
    case TERRAIN_FIRE:
      SetFire(true);
      return;
    case TERRAIN_ACID:
      if (!lava) {
        state.acid = true;
        SetFire(false);
      }
      return;
    case TERRAIN_LAVA:
      // The lava flag is set before the water goes in. Fire is then cleared directly, because the
      // nested call puts it out just for open water, and a tile held by the tentacle grab does not
      // count as that.
      lava = true;
      SetTerrain(TERRAIN_WATER);
      state.fire = FireState::kNone;
      return;
    case kSpikes:
      state.spikes = true;
      return;
    case kCrack:
      SetCracked(true);
      return;
    case kLooper:
      looper = 1;
      break;
    default:
      if (lava && kind == TERRAIN_ROAD) custom = "lava_1.png";
      break;
  }
  // Must run before the terrain is stored: SetFrozen treats the tile's own ice block just while
  // the terrain is a mountain or building, and would otherwise thaw the occupant instead.
  if (old == TERRAIN_MOUNTAIN && IsFrozen() && (next == TERRAIN_HOLE || next == TERRAIN_WATER))
    SetFrozen(false);
  // From here on IsOpenWater and SetHealth read the new terrain, so this assignment has to come
  // before them.
  state.terrain = next;
  if (old == TERRAIN_MOUNTAIN && next != TERRAIN_MOUNTAIN && LastActionHasText())
    Achievement("Squad_Cataclysm_3");
  if (next == TERRAIN_MOUNTAIN || next == TERRAIN_ICE) SetHealth(ValueBar(2));
  // Holes and open water cannot hold a pod, fire, cracks or a teleporter.
  if (next == TERRAIN_HOLE || IsOpenWater(*this)) {
    if (state.pod == PodState::kOnBoard) DestroyPod();
    SetFire(false);
    state.cracked = false;
    teleporter = 0;
    // A secret that falls into a hole is lost. Marking it here also keeps the next block from
    // revealing it.
    if (next == TERRAIN_HOLE &&
        (state.secret == SecretState::kHidden || state.secret == SecretState::kRevealed)) {
      state.secret = SecretState::kLost;
      health.SetValue(1);
    }
  }
  if (state.secret == SecretState::kHidden) {
    const bool water = IsOpenWater(*this);
    // A hidden secret comes to light once the tile becomes one of these open terrains, with a
    // separate event for water.
    if (next == TERRAIN_ROAD || water || next == TERRAIN_RUBBLE || next == TERRAIN_FOREST ||
        next == TERRAIN_SAND) {
      Event(water ? GameEvent::SecretInWater : GameEvent::SecretRevealed);
      state.secret = SecretState::kRevealed;
      health.SetValue(1);
    }
  }
  RefreshBuildingImage();
}

// Lighting a tile clears smoke, vines, ice and acid, while SetSmoke, SetAcid and SetFrozen put
// fire out in turn. The calls end because putting out a fire touches nothing but the fire state
// and its emitter.
void BoardSpace::SetFire(bool on) {
  if (!on) {
    if (state.fire != FireState::kNone) AddEmitter("Emitter_FireOut");
    state.fire = FireState::kNone;
    return;
  }
  if (state.terrain == TERRAIN_HOLE || IsOpenWater(*this)) return;
  if (custom == "snow.png") custom.clear();
  // A tile already on fire stops here, so the forest event and sound are not repeated.
  if (state.fire != FireState::kNone) return;
  state.smoke = false;
  vines = false;
  SetFrozen(false);
  if (!lava) state.acid = false;
  // Ice does not burn but melts, so the tile ends as water without fire.
  if (state.terrain == TERRAIN_ICE) {
    SetTerrain(TERRAIN_WATER);
    state.fire = FireState::kNone;
  } else if (state.terrain == TERRAIN_FOREST) {
    // A burning forest is stored as road with the kForest fire state. That state is what still
    // tells it from an ordinary burning tile.
    state.fire = FireState::kForest;
    EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_Forest", location, false);
    SetTerrain(TERRAIN_ROAD);
    Sound("/props/forest_fire");
    Event(GameEvent::ForestFire);
  } else {
    state.fire = FireState::kBurning;
  }
}

// With quiet set, the sound, animation and text are left out, but the state and its side effects
// are the same.
void BoardSpace::SetSmoke(bool on, bool quiet) {
  if (!state.smoke && on && !quiet) {
    Sound("/props/smoke_cloud");
    smokeAppear.Start(true);
    if (state.terrain == TERRAIN_BUILDING) ShowPopulationText("Smoked");
  }
  state.smoke = on;
  if (!on) return;
  SetFire(false);
  SetVines(false);
  // Smoke breaks the webs this tile holds on others. Mode 1 leaves webs that hold this tile in
  // place.
  if (!grapple_targets.empty()) ReleaseGrapples(1, false);
}

void BoardSpace::SetAcid(bool on) {
  // Lava ignores acid in both directions, so on a lava tile even clearing it does nothing.
  if (lava) return;
  state.acid = on;
  if (on) SetFire(false);
}

void BoardSpace::SetLava(bool on) {
  lava = on;
  if (!on) return;
  SetTerrain(TERRAIN_WATER);
  state.fire = FireState::kNone;
}

// Mountains and buildings carry the ice in the tile's frozen flag, and on other terrain it goes to
// the occupant. Lava cannot freeze, but it can still be asked to thaw.
void BoardSpace::SetFrozen(bool on) {
  if (on && lava) return;
  Pawn* occupant = GetPawn();
  if (on) {
    // Open water becomes ice, except under the dam, whose tile must stay water.
    if (!(occupant && occupant->GetType() == "Dam_Pawn") && IsOpenWater(*this))
      SetTerrain(TERRAIN_ICE);
    // Freezing ice again repairs it to full health.
    if (state.terrain == TERRAIN_ICE) health.Fill();
    SetFire(false);
  }
  if (state.terrain == TERRAIN_MOUNTAIN || state.terrain == TERRAIN_BUILDING) {
    // The block animation and sound play on a real change, not when the same state is set again.
    if (on != frozen) {
      if (on) {
        iceBlock = Animation("IceBlock_Emerge");
        iceBlock.SetDelay(0.0f);
        Sound("/props/freezing");
        ShowPopulationText("Frozen");
      } else {
        iceBlock = Animation("IceBlock_Death");
        iceBlock.SetDelay(1.0f);
        Sound("/props/ice_break");
        gGamepad.RumbleForEvent("shield_down");
      }
      iceBlock.Start(true);
    }
    frozen = on;
  } else if (occupant) {
    occupant->SetFrozen(on);
  }
  // Snow is laid just where no custom image is set, so lava or conveyor images are not
  // overwritten.
  if (on && custom.empty() && state.terrain != TERRAIN_HOLE) custom = "snow.png";
}

// Teleporters, conveyors, lava, open water, buildings, holes and a few special tiles refuse
// cracks. Conveyors are recognised by a substring of the custom image name.
bool BoardSpace::IsCrackable() const {
  const Pawn* occupant = GetPawn();
  const bool cannot = (occupant && occupant->GetType() == "SatelliteRocket") ||
                      markDesc == "supervolcano" || teleporter != 0 ||
                      custom.find("conveyor") != std::string::npos || IsOpenWater(*this) || lava ||
                      state.terrain == TERRAIN_BUILDING || state.terrain == TERRAIN_HOLE;
  return !cannot;
}

void BoardSpace::SetCracked(bool on) {
  if (on) {
    if (!IsCrackable()) return;
    // The item goes off first, and the used image that TriggerMine leaves behind is cleared right
    // after, so nothing lies on the cracked ground.
    TriggerMine();
    state.used_item.clear();
    teleporter = 0;
    if (state.pod == PodState::kOnBoard) DestroyPod();
    switch (state.terrain) {
      case TERRAIN_RUBBLE:
      case TERRAIN_FOREST:
      case TERRAIN_SAND:
        SetTerrain(TERRAIN_ROAD);
        break;
      case TERRAIN_MOUNTAIN:
      case TERRAIN_ICE:
        // Mountains and ice lose a point of health instead of cracking, and the cracked flag stays
        // untouched.
        DamageTerrainHealth(1);
        return;
      default:
        break;
    }
    // Tested before the flag is written, so cracking the same tile again earns nothing.
    if (LastActionHasText() && !state.cracked) Achievement("Squad_Cataclysm_1");
    if (!lava) state.acid = false;
    SetFire(false);
    if (!state.cracked) Sound("/props/tile_cracking");
  }
  state.cracked = on;
}

// Vines do not take hold on ice, mountains, holes or open water, and a burning or smoking tile
// loses them whatever was asked. Growing over forest or sand turns it into road.
void BoardSpace::SetVines(bool on) {
  if (on == vines) return;
  const int t = state.terrain;
  if (t == TERRAIN_ICE || t == TERRAIN_MOUNTAIN || t == TERRAIN_HOLE || IsOpenWater(*this)) return;
  if (state.fire != FireState::kNone || state.smoke) {
    vines = false;
    return;
  }
  vines = on;
  if (on && (t == TERRAIN_FOREST || t == TERRAIN_SAND)) SetTerrain(TERRAIN_ROAD);
  RefreshBuildingImage();
}

// One hit removes one point however large the damage is, so a mountain with 2 health survives a
// hit of 3 with 1 left. DAMAGE_DEATH brings a mountain down at once but still takes a single point
// from ice.
void BoardSpace::DamageTerrainHealth(int damage) {
  if (state.terrain == TERRAIN_MOUNTAIN) {
    health.ChangeAnimated(-1);
    if (health.GetValue() == 0 || damage == DAMAGE_DEATH) {
      mountainCollapse.SetImage(GetTilesetSlots().mountainExplode);
      mountainCollapse.SetDelay(0.5f);
      mountainCollapse.Start(true);
      // An acid-covered mountain leaves road, which skips the rubble case of SetTerrain with its
      // break sound and rubble type.
      SetTerrain(state.acid ? TERRAIN_ROAD : TERRAIN_RUBBLE);
      Event(3);
    } else {
      Sound("/props/mountain_crack");
    }
  } else if (state.terrain == TERRAIN_ICE) {
    health.Change(-1);
    if (health.GetValue() == 0) SetTerrain(TERRAIN_WATER);
    Sound("/props/ice_break");
  }
}

// ---- Shields -----------------------------------------------------------------------------------

void BoardSpace::AddShield() {
  if (state.terrain == TERRAIN_MOUNTAIN || state.terrain == TERRAIN_BUILDING) {
    // A second shield refills the strength without playing the emerge animation again.
    if (shield == 0) {
      std::string name = "Shield_Emerge";
      if (state.terrain == TERRAIN_MOUNTAIN || frozen || unique == "str_power1")
        name = "Shield_Emerge2";
      else if (unique.find("str_tower") != std::string::npos)
        name = "Shield_Tall_Emerge";
      shieldBubble = Animation(name);
      shieldBubble.Start(true);
      ShowPopulationText("Shielded");
    }
    shield = 2;
  } else if (Pawn* occupant = GetPawn()) {
    occupant->SetShield(true);
  }
  Sound("/props/shield_activated");
}

void BoardSpace::RemoveShield() {
  // The tile's own bubble bursts just when no unit stands here. It has to be tested before shield
  // is cleared.
  if (IsShielded() && !IsPawnSpace(true)) {
    std::string name = "Shield_Death2";
    if (unique.find("str_tower") != std::string::npos)
      name = "Shield_Tall_Death";
    else if (state.terrain != TERRAIN_MOUNTAIN && !frozen && unique != "str_power1")
      name = "Shield_Death";
    shieldBubble = Animation(name);
    shieldBubble.Start(true);
  }
  shield = 0;
  if (Pawn* occupant = GetPawn()) occupant->SetShield(false);
}

// ---- Items, pods and secrets -------------------------------------------------------------------

void BoardSpace::SetItem(const std::string& name) {
  if (name.empty()) {
    state.item.clear();
    itemImage = nullptr;
    itemDamage = SpaceDamage();
    return;
  }
  state.item = name;
  const LuaTable table(name);
  const std::string image = table.GetString("Image", std::string());
  itemImage = image.empty() ? nullptr : gResourceControl.GetImage(image);
  itemDamage = table.Get<SpaceDamage>("Damage", SpaceDamage());
}

void BoardSpace::TriggerMine() {
  if (state.item.empty()) return;
  if (Pawn* unit = GetPawn()) {
    if (state.item == "Item_Mine" && unit->MatchesTeam(TEAM_ENEMY_DEFAULT))
      Event(GameEvent::MineEnemy);
    else if (state.item == "Freeze_Mine" && unit->MatchesTeam(TEAM_ENEMY_DEFAULT))
      Event(GameEvent::FreezeMineEnemy);
    else if (state.item == "Item_Repair_Mine" && unit->MatchesTeam(TEAM_PLAYER))
      Event(GameEvent::RepairPickup);
  }
  // Read while the item name is still known, since the next line clears it.
  state.used_item = GetLuaTableEntry(gActiveLua, state.item, "UsedImage");
  // Cleared before the damage is applied, so that a nested TriggerMine finds no item and returns
  // at once.
  state.item.clear();
  itemImage = nullptr;
  // A copy, because SetItem could overwrite itemDamage while the damage runs, and the sound is
  // still read from it afterwards.
  const SpaceDamage damage = itemDamage;
  ApplyDamage(damage, 0);
  if (!damage.sSound.empty()) Sound(damage.sSound);
}

// Also handles securing a pod, despite the name. Asking for the state it already has does nothing,
// so alerts and events are not repeated. The secret is written just when one is passed.
void BoardSpace::DestroyPod(PodState podState, SecretState secret) {
  if (state.pod == podState) return;
  if (state.pod == PodState::kOnBoard && podState == PodState::kDestroyed) {
    Sound("/props/pod_destroyed");
    ShowAlert("Alert_PodDestroyed");
    EngineLink<TipLink>::Get().CloseTipsAt(location);
    EngineLink<TipLink>::Get().ShowTutorialTip("Tutorial_PodDestroyed", location, false);
    Event(GameEvent::PodDestroyed);
  } else if (state.pod == PodState::kOnBoard && podState == PodState::kSecured) {
    ShowAlert("Alert_PodSecured");
    Sound("/ui/battle/pod_secured");
    if (const Pawn* unit = GetPawn())
      EngineLink<VoiceLink>::Get().TriggerVoiceEvent("PodCollected", unit->GetId(), -1, -1);
  }
  state.pod = podState;
  if (secret != SecretState::kNone) state.secret = secret;
}

void BoardSpace::SetSecret(SecretState value) {
  state.secret = value;
  health.SetValue(1);
}

// ---- Animations and emitters -------------------------------------------------------------------

void BoardSpace::Splash(SplashSound sound) {
  // A splash still in progress is left alone, and its sound is not played a second time.
  if (IsRunning(splashAnim)) return;
  std::string event = "/props/water_splash";
  if (lava) {
    splashAnim = Animation("Splash_lava");
    event = "/props/lava_splash";
  } else {
    splashAnim = Animation(state.acid ? "Splash_acid" : "Splash");
  }
  splashAnim.Start(true);
  if (sound == SplashSound::kWithSound) Sound(event);
}

// A few names are commands rather than animations: "splash", "tentacles" and anything with the
// emitter prefix. For instance, "add_emitter_Emitter_FireOut" starts the emitter
// "Emitter_FireOut".
void BoardSpace::AddAnimation(const std::string& name, int flags) {
  if (name == "splash") {
    Splash(SplashSound::kWithSound);
    return;
  }
  if (name == "tentacles") {
    ImageData* image = gResourceControl.GetImage(
        custom == "lava_1.png" ? "effects/tentaclegrab_rock.png" : "effects/tentaclegrab.png");
    if (image) tentacleGrab.SetImage(image);
    tentacleGrab.Start(true);
    tentacleGrabFront.Start(true);
    return;
  }
  static const std::string kEmitterPrefix = "add_emitter_";
  if (const size_t at = name.find(kEmitterPrefix); at != std::string::npos) {
    std::string rest = name;
    rest.erase(at, kEmitterPrefix.size());
    AddEmitter(rest);
    return;
  }
  if (name.empty()) return;
  animations.emplace_back(name);
  Animation& added = animations.back();
  if (name == "TileDestroyed") {
    if (ImageData* image = GetTileImage(GetTileset(), "shatter_0.png")) added.SetImage(image);
  }
  added.Start(true);
  if (flags & ANIM_REVERSE) added.StartBackwards(true);
  // Keeps blocking in step with animations, one entry each. The special names return before either
  // list grows.
  blocking.push_back((flags & ANIM_DELAY) != 0);
}

void BoardSpace::AddEmitter(const std::string& name) {
  auto emitter = std::make_unique<Emitter>(name);
  emitter->Start();
  emitters.push_back(std::move(emitter));
}

// ---- Webs --------------------------------------------------------------------------------------

void BoardSpace::SetGrapple(int index, bool flag) {
  if (index >= 0 && index < 4) {
    BoardSpace* n = neighbors[index];
    if (!n || !(n->state.terrain == TERRAIN_BUILDING || n->IsPawnSpace(true))) return;
    grapple_targets.push_back(index);
    AddAnimation("Hold_" + std::to_string(index) + "_Emerge", 2);
    n->SetGrapple(5, false);
  } else if (index == 5) {
    if (grappled == 0) AddAnimation("Hold_Off", 4);
    // Counts holders, so a unit webbed from two sides stays held until both let go.
    ++grappled;
    if (Pawn* occupant = GetPawn()) occupant->SetGrappled(true);
  } else if (index == 4) {
    const int before = grappled;
    // Stops at zero, because ReleaseGrapples may have reset the count before the holder lets go.
    grappled = std::max(grappled - 1, 0);
    // Going from 2 to 1 leaves the unit held, while going from 1 to 0 frees it.
    if (before < 2) {
      if (Pawn* occupant = GetPawn()) occupant->SetGrappled(false);
      Sound("/enemy/shared/unweb");
      AddAnimation(flag ? "Hold_Off" : "Hold_Break", 2);
    }
  }
}

// Mode 1 releases what this tile holds, mode 2 releases this tile from its holders, and mode 0
// does both.
void BoardSpace::ReleaseGrapples(int mode, bool flag) {
  if (mode == 0 || mode == 2) {
    grappled = 0;
    if (Pawn* occupant = GetPawn()) occupant->SetGrappled(false);
  }
  if (mode != 0 && mode != 1) return;
  // The list is moved out and emptied before the loop, so this tile no longer counts as a holder
  // while its neighbours are released.
  const std::vector<int> targets = std::move(grapple_targets);
  grapple_targets.clear();
  for (int dir : targets) {
    AddAnimation("Hold_" + std::to_string(dir), 2);
    if (dir >= 0 && dir < 4 && neighbors[dir]) neighbors[dir]->SetGrapple(4, flag);
  }
}

void BoardSpace::OnTeamTurn(int team) {
  if (team == TEAM_ENEMY) ReleaseGrapples(0, true);
}

// ---- Buildings and people ----------------------------------------------------------------------

void BoardSpace::SetUniqueBuilding(const std::string& id) {
  // A unique building has a maximum health of 1, and SetHealth enforces the same limit later
  // because unique is then set.
  health.SetMax(1);
  unique = id;
  uniqueImageOn = gResourceControl.GetImage("combat/structures/" + id + "_on.png");
  uniqueImageBroken = gResourceControl.GetImage("combat/structures/" + id + "_broken.png");
}

void BoardSpace::ShowPopulationText(const std::string& key) {
  // Texts are skipped on the lava and volcano tilesets, while sound or the event log is off, and
  // for the power and solar buildings.
  const std::string& tileset = GetTileset();
  if (tileset == "tiles_lava" || tileset == "tiles_volcano") return;
  if (IsSoundSuppressed() || GameEventLog::IsPaused()) return;
  if (unique == "str_power1" || unique == "str_solar1") return;
  std::string text;
  const std::vector<std::string> texts =
      CallLuaFunctionList<std::string>(gActiveLua, "GetPopulationTexts", key, 4);
  if (!texts.empty()) text = texts[random_int(static_cast<int>(texts.size()))];
  ShowTileText(text, 0.0f);
}

void BoardSpace::ShowTileText(const std::string& text, float value) { tileText.Set(text, value); }

void BoardSpace::ClearTileText() { tileText.Clear(); }

void BoardSpace::SetPopulation(int people, int shown) {
  // Two zeros are ignored rather than stored, so such a call cannot erase a number that is still
  // waiting.
  if (people == 0 && shown == 0) return;
  pendingPopulation = people;
  population = shown;
}

// Moves the waiting number into the shown one and reports whether there was any, so a second call
// in a row returns false.
bool BoardSpace::CommitPopulation() {
  if (pendingPopulation == 0) return false;
  population = pendingPopulation;
  pendingPopulation = 0;
  return true;
}

void BoardSpace::StartPopulationPopup() {
  populationPopupTimer.Start(0.0f);
  Sound("/ui/battle/population_points");
}

void BoardSpace::DrawPopulation() {
  if (population == 0) return;
  const std::string digits = std::to_string(population);
  // Shifts the group left by 6 for each digit to keep it centred. With "12" the icon is at x -29
  // and the digits are at -1 and 11.
  const int x = -17 - 6 * static_cast<int>(digits.size());
  const int y = GetImageLoc("population_popup").y -
                static_cast<int>(5.0f * populationPopupTimer.GetProgress(-1.0f));
  DrawNamedImage("combat/icons/people.png", Point(x, y - 5), COLOR_WHITE);
  for (size_t i = 0; i < digits.size(); ++i)
    DrawNamedImage("combat/icons/damage_" + digits.substr(i, 1) + ".png",
                   Point(x + 28 + 12 * static_cast<int>(i), y), COLOR_WHITE);
}

void BoardSpace::StartColumnLight(int offset) {
  columnLight = true;
  columnLightOffset = static_cast<float>(offset);
}

// Applies the limits of the current terrain over the given bar, so the terrain must be set first:
// rubble has no health, a mountain at most 2 and a unique building at most 1.
void BoardSpace::SetHealth(const ValueBar& bar) {
  health = bar;
  if (state.terrain == TERRAIN_RUBBLE) health.SetValue(0);
  if (state.terrain == TERRAIN_MOUNTAIN) health.SetMax(2);
  if (!unique.empty()) health.SetMax(1);
  RefreshBuildingImage();
}

void BoardSpace::SetBuilding(int value) {
  SetTerrain(TERRAIN_BUILDING);
  SetHealth(ValueBar(value));
  // An empty building is still placed first and then broken, so that SetTerrain sees a building
  // turning to rubble and can return it to water if it stood there.
  if (value == 0) SetTerrain(TERRAIN_RUBBLE);
}

void BoardSpace::AddBuilding() {
  if (state.terrain == TERRAIN_BUILDING) {
    // A full building grows, from 2 of 2 to 3 of 3, while a damaged one is repaired by a point,
    // from 1 of 2 to 2 of 2.
    if (health.IsFull()) health.SetMax(health.GetMax() + 1);
    health.Change(1);
    populated = true;
  } else {
    health = ValueBar(1);
    SetTerrain(TERRAIN_BUILDING);
    populated = true;
    AddAnimation(GetTileset() + "_AddBuilding", 2);
  }
  RefreshBuildingImage();
}

void BoardSpace::SetPopulated(bool on) {
  // Taken before the flag changes, so the popup starts just when people leave a standing building
  // with a number waiting.
  const bool wasPopulated = populated && state.terrain == TERRAIN_BUILDING;
  populated = on;
  if (wasPopulated && !on && pendingPopulation != 0) {
    population = pendingPopulation;
    pendingPopulation = 0;
    StartPopulationPopup();
  }
}

// ---- Resets ------------------------------------------------------------------------------------

void BoardSpace::Reset(int terrain, Board* board) {
  // Drops the unit pointers without killing the units. A caller who wants them dead must do that
  // first, as ClearSpace does.
  pawns.clear();
  SetTerrain(terrain);
  // The flags are cleared after SetTerrain, so nothing it changed on the way survives the reset.
  shield = 0;
  vines = false;
  frozen = false;
  state.fire = FireState::kNone;
  state.pod = PodState::kNone;
  state.acid = false;
  state.smoke = false;
  state.cracked = false;
  state.neighborStates.clear();
  // A reset removes a leftover item without setting it off.
  SetItem("");
  grapple_targets.clear();
  grappled = 0;
  // Rubble is left out because it must keep zero health.
  if (terrain != TERRAIN_RUBBLE) health.Fill();
  if (board) SetBoard(board);
}

void BoardSpace::ClearSpace() {
  // Loops over a copy, so that a unit leaving the pawns list as it dies cannot disturb the loop.
  for (Pawn* unit : std::vector<Pawn*>(pawns)) unit->Kill(false);
  Reset(TERRAIN_ROAD, nullptr);
  // Must follow Reset, because setting road on a lava tile puts a lava image into custom.
  custom.clear();
}

void BoardSpace::SaveUndoState() {
  undo = state;
  undo.active = true;
  undo.neighborStates.clear();
  // Stores one entry per direction, so an index in neighborStates matches the one in neighbors.
  for (BoardSpace* n : neighbors) {
    Pawn* unit = n && n->IsPawnSpace(true) ? n->GetPawn() : nullptr;
    if (unit) {
      undo.neighborStates.push_back(unit->GetState());
    } else {
      // Stands for a direction without a unit. RestoreUndoState recognises it by its maximum
      // health of 0 and skips it.
      PawnState empty;
      empty.health = ValueBar(5);
      empty.health.SetMax(0);
      undo.neighborStates.push_back(empty);
    }
  }
}

void BoardSpace::RestoreUndoState() {
  if (!undo.active) return;
  state = undo;
  if (state.item == "Item_Repair_Mine") Event(GameEvent::RepairUndo);
  // The item's image and damage are not part of state, so they have to be rebuilt from the
  // restored name.
  SetItem(state.item);
  for (int i = 0; i < 4 && i < static_cast<int>(state.neighborStates.size()); ++i) {
    const PawnState& snapshot = state.neighborStates[i];
    BoardSpace* n = neighbors[i];
    if (snapshot.health.GetMax() == 0 || !n) continue;
    // The snapshot goes to the unit now on that tile, so units must be back in their places before
    // this runs.
    if (Pawn* unit = n->GetPawn()) unit->state = snapshot;
  }
}

// Adds up hits over several calls. A shield swallows the first one whole and ice the next, so hits
// of 1, 1 and 3 on a shielded, frozen building with 2 health preview 0, 0 and 2.
void BoardSpace::PreviewBuildingDamage(int amount) {
  if (amount <= 0 || !IsPowered()) return;
  if (IsShielded() && !buildingPreviewShield) {
    buildingPreviewShield = true;
    return;
  }
  if (IsFrozen() && !buildingPreviewIce) {
    buildingPreviewIce = true;
    return;
  }
  // The bar gets just the increase. With 2 health and 1 already previewed, a hit of 3 is capped at
  // 2 and adds 1.
  const int before = buildingDamagePreview;
  buildingDamagePreview = std::min(buildingDamagePreview + amount, health.GetValue());
  // The grid bar blinks the power this hit would cost.
  if (PowerBar* bar = GetPowerBar()) bar->AddPreview(buildingDamagePreview - before);
}
