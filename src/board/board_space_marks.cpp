// The tile's marks of the frame (the merged damage preview and the unit it lands on, artillery
// arrows), its alerts (emerge warning, threat), its bursts, and its icon state keys and tooltip.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "board/board_constants.h"
#include "board/board_space.h"
#include "board/voice_link.h"
#include "core/constants.h"
#include "render/emitter.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "skills/passive_skills.h"
#include "skills/tip_preview.h"
#include "sound/sound.h"
#include "units/pawn.h"

namespace {

// Used before a direction indexes the four-entry neighbour and mark arrays, so a value meaning "no
// push" never reaches them.
bool IsDirection(int dir) { return dir >= 0 && dir < 4; }

// The step heals.
bool Heals(const SpaceDamage& d) { return d.iDamage < 0; }

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// expanded again. `from` must not be empty, since an empty string is found at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

// ---- Damage preview ----------------------------------------------------------------------------

bool BoardSpace::MarkSpaceDamage(const SpaceDamage& step) {
  // A reference to the tile's stored preview, so each write below changes what is drawn. The
  // result tells whether the step was taken up, but the later false returns come after the merge
  // and leave the new preview in place.
  SpaceDamage& current = previewDamage;
  if (!step.HasLocation()) return false;
  // A simple mark cannot displace a full one, while a full step does replace a simple mark.
  if (step.bSimpleMark && !current.bSimpleMark && current.HasLocation()) return false;
  // Once the kept step names a unit in sPawn, later steps on this tile are refused.
  if (!current.sPawn.empty()) return false;

  // Of two steps of the same kind the stronger stays: with 2 kept, a step of 1 changes no damage
  // and returns here. A heal over 0 is the exception: 0 > -1 holds, yet the heal falls through and
  // replaces the 0. Equal damage also falls through, so the newer step wins.
  if (step.bSimpleMark == current.bSimpleMark && current.HasLocation() &&
      current.iDamage > step.iDamage && !(Heals(step) && current.iDamage == 0)) {
    if (current.iPush == DIR_NONE && current.bSimpleMark) current.iPush = step.iPush;
    return true;
  }
  // Read before the assignment below overwrites it; two simple marks merge their pushes, full
  // steps do not.
  const int oldPush = current.iPush;
  const bool bothSimple = step.bSimpleMark && current.bSimpleMark;
  current = step;
  if (step.iPush == DIR_NONE && oldPush != DIR_NONE && bothSimple) current.iPush = oldPush;
  if (current.bSimpleMark) return true;

  // From here on the step is a full one. This flag also dims the path and projectile marks drawn
  // for the tile.
  queued = true;
  const bool living = IsPawnSpace(true);
  if (!living && !previewPawn) {
    if (state.terrain == TERRAIN_BUILDING) PreviewBuildingDamage(current.GetShownDamage());
    return true;
  }

  // The preview unit takes the mark ahead of the real one. The script test matches a prefix, and
  // for those steps the living unit here is marked instead.
  Pawn* marked = previewPawn ? previewPawn : GetPawn();
  if (living && current.sScript.rfind("Science_TC_SwapOther", 0) == 0) marked = GetPawn();
  // For this type the mark goes to the first real unit on the tile, and with none there is nothing
  // to mark.
  if (previewPawn && previewPawn->GetType() == "Train_Armored") {
    if (pawns.empty()) return false;
    marked = pawns.front();
  }
  if (!marked) return false;
  if (marked == previewPawn && marked->GetType().find("BlobBoss") != std::string::npos)
    return false;
  if (!marked->GetExtraSpaces().empty()) largeUnitMark = true;

  const int shown = current.GetShownDamage();
  if (shown != 0) {
    // Acid on the tile counts, except for a flyer above acid water; a flyer above acid on other
    // terrain still gets the flag.
    const bool doubled = state.acid && (state.terrain != TERRAIN_WATER || !marked->IsFlying());
    marked->MarkDamagePreview(shown, 0, doubled);
  }

  const int dir = current.iPush;
  // A blocked push is a bump: 1 damage for the pushed unit and, through PreviewHit, 1 for what
  // stands on the next tile. At the board's edge there is no neighbour and just the unit is
  // marked.
  if (IsDirection(dir) && marked->IsPushBlocked(dir) && !marked->IsGuarding() && !previewFlag) {
    BoardSpace* next = neighbors[dir];
    // No bump if the unit ahead is itself being pushed out of the way. Passing this location lets
    // the neighbour recognise a push straight back at us.
    if (!(next && next->IsPushPreviewMoving(location))) {
      marked->MarkDamagePreview(1, 1, false);
      if (next) next->PreviewHit();
    }
  }
  return true;
}

// The receiving side of a bump. The caller has already marked the pushed unit, so this adds the
// mark of the unit and building that are run into.
void BoardSpace::PreviewHit() {
  if (IsPawnSpace(true)) GetPawn()->MarkDamagePreview(1, 1, false);
  PreviewBuildingDamage(1);
}

// Follows a chain of pushes. If three units in a row are all pushed right and the last has room,
// the middle one is blocked but asks the last, which answers true, so the first sees no bump.
// Simple marks do not move anything.
bool BoardSpace::IsPushPreviewMoving(Point from) const {
  const int dir = previewDamage.iPush;
  if (!IsDirection(dir) || previewDamage.bSimpleMark) return false;
  const Point p = location + DIR_VECTORS[dir];
  // Units on (3,3) and (4,3) pushed at each other would each wait for the other to leave; this
  // ends the question with false, and both bump.
  if (p == from) return false;
  const Pawn* occupant = IsPawnSpace(true) ? GetPawn() : nullptr;
  if (occupant && !occupant->IsPushBlocked(dir) && p.x >= 0 && p.x <= 7 && p.y >= 0 && p.y <= 7 &&
      !occupant->IsGuarding())
    return true;
  const BoardSpace* next = neighbors[dir];
  return next && next->IsPushPreviewMoving(location);
}

// Stored as 2 - kind, the form DrawIcons reads: kind 1 gives 1 (up icon), kind 0 gives 2 (down
// icon), and kind 2 gives 0, which clears the mark.
void BoardSpace::SetArtilleryMark(int dir, int kind, int highlight) {
  if (!IsDirection(dir)) return;
  artilleryMarks[dir] = 2 - kind;
  artilleryAlt[dir] = highlight == 2;
}

// ---- Small accessors ---------------------------------------------------------------------------

void BoardSpace::SetTeleporter(int pad) {
  // A refused call leaves the present pad as it was, even when `pad` is 0.
  if (state.terrain == TERRAIN_HOLE) return;
  if (state.terrain == TERRAIN_WATER && !IsGrabHolding()) return;
  teleporter = pad;
}

void BoardSpace::SetNeighbor(BoardSpace* tile, int index) {
  if (index >= 0 && index < 4) neighbors[index] = tile;
}

// The stored neighbour terrain is not reset here; it keeps its values until SetNeighborTerrain
// writes them.
void BoardSpace::ClearNeighbors() {
  neighbors = {};
  selectionEdges = {};
}

void BoardSpace::SetNeighborTerrain(int index, int terrain) {
  if (index >= 0 && index < 4) neighborTerrain[index] = terrain;
}

Pawn* BoardSpace::GetLivingPawn(bool living) const {
  if (!IsPawnSpace(living)) return nullptr;
  // Prefers a unit that is not dead. With `living` false all may be dead, and then the last one is
  // returned, which relies on IsPawnSpace being true just for a non-empty list.
  for (Pawn* p : pawns)
    if (!p->IsDead()) return p;
  return pawns.back();
}

// ---- Alerts and bursts -------------------------------------------------------------------------

void BoardSpace::SetEmerging(bool on, bool quiet) {
  // Acts on the change from off to on, so repeated calls neither restart the animations nor sound
  // the warning again.
  if (on && !emerging) {
    emergeStartAnim.Start(true);
    emergeAnim.Start(true);
    if (quiet) {
      // With the start animation stopped, DrawObjects goes straight to the looping one.
      emergeStartAnim.tracker.Stop(false);
    } else if (!TipPreviewSimulating) {
      // A weapon tip preview shows the enemy rising without the battle's warning.
      PlaySound("/ui/battle/emerge_warning", "", -1);
      ShowAlert("Alert_Warning");
      EngineLink<VoiceLink>::Get().TriggerVoiceEvent("Emerge_Detected", -1, -1, -1);
    }
  }
  emerging = on;
}

void BoardSpace::ShowThreat() {
  terrainPulseTimer.Start(0.0f);
  // A powered building returns before the unit check, so one call shows at most one alert.
  if (state.terrain == TERRAIN_BUILDING && IsPowered()) {
    ShowAlert("Alert_Threat");
    ShowPopulationText("Threatened");
    return;
  }
  if (IsPawnSpace(true) && GetPawn()->GetTeam() == TEAM_PLAYER) ShowAlert("Alert_Threat");
}

void BoardSpace::AddBurst(const std::string& name, int dir) {
  if (state.terrain == TERRAIN_ICE) return;
  if (state.terrain == TERRAIN_WATER && !IsGrabHolding()) return;
  std::string table = name;
  // Lets one name serve several tilesets: the placeholder becomes the current tileset's name
  // before the table is looked up.
  ReplaceAll(table, "$tile", GetTileset());
  auto emitter = std::make_unique<Emitter>(table);
  emitter->Start();
  // A missing table or one without a burst count spawns nothing (and has no step to spread by).
  const int n = emitter->burstCount;
  if (n > 0) {
    if (dir == DIR_NONE) {
      for (int i = 0; i < n; ++i) emitter->SpawnParticle(1.0f);
    } else {
      // Spreads the particles along a slanted line. With n = 4 and s = 1, x runs 20, 10, 0, -10
      // while y grows by 5 each time; for left and right the x values are mirrored. Truncation
      // keeps the steps whole: n = 3 gives -13 and 6.
      const int s = (dir == DIR_RIGHT || dir == DIR_LEFT) ? -1 : 1;
      emitter->x = 20.0f * static_cast<float>(s);
      const float stepX = std::trunc(-40.0f * static_cast<float>(s) / static_cast<float>(n));
      const float stepY = std::trunc(20.0f / static_cast<float>(n));
      for (int i = 0; i < n; ++i) {
        emitter->SpawnParticle(1.0f);
        emitter->x += stepX;
        emitter->y += stepY;
      }
    }
  }
  // Switched off once the burst is out; the tile then owns the emitter and DrawEmitters draws it
  // by its layer.
  emitter->emitting = false;
  emitters.push_back(std::move(emitter));
}

// ---- State keys and tooltip --------------------------------------------------------------------

std::string BoardSpace::GetStateKey(int index) {
  if (previewDamage.HasEffect() && !previewDamage.bSimpleMark) return "";
  // The order of the pushes is the priority, and just the first two can be fetched. A cracked
  // forest with pad 1 and no terrain icon collects crack, tele_A and forest, so forest is never
  // returned.
  std::vector<std::string> keys;
  if (previewDamage.iDamage == DAMAGE_DEATH &&
      !(previewDamage.bSimpleMark && previewDamage.bHideIcon))
    keys.push_back("kill");
  else if (!markImage.empty())
    keys.push_back(killMark ? "kill" : "danger");
  if (state.cracked) keys.push_back("crack");
  if (!terrainIcon.empty()) keys.push_back(terrainIcon);
  if (teleporter == 1) keys.push_back("tele_A");
  if (teleporter == 2) keys.push_back("tele_B");
  if (state.terrain == TERRAIN_ICE && !health.IsFull()) keys.push_back("icecrack");
  if (state.terrain == TERRAIN_SAND) keys.push_back("sand");
  if (state.terrain == TERRAIN_FOREST) keys.push_back("forest");
  if (index == 0 && !keys.empty()) return keys[0];
  if (index == 1 && keys.size() > 1) return keys[1];
  return "";
}

std::vector<std::pair<std::string, std::string>> BoardSpace::GetTooltip() {
  std::string main;
  std::string fallback;
  std::vector<std::string> more;
  // The first key becomes the leading entry and later ones queue behind it, so the order of the
  // calls below is the order shown.
  auto add = [&](const std::string& key) {
    if (main.empty())
      main = key;
    else
      more.push_back(key);
  };

  if (state.terrain == TERRAIN_BUILDING) {
    // A building with its own description leaves `main` empty; that description is added further
    // down.
    if (!markDesc.empty()) {
    } else if (IsFrozen()) {
      main = "frozen_powered";
    } else if (IsPowered()) {
      main = GetTileset() == "tiles_lava" || GetTileset() == "tiles_volcano" ? "pylon" : "powered";
    } else {
      main = "evacuated";
    }
  } else if (state.fire == FireState::kForest) {
    main = "forest_fire";
  } else if (state.fire != FireState::kNone) {
    main = "fire";
  } else if (state.smoke) {
    main = IsPassiveSkill("Electric_Smoke") ? "electric_smoke" : "smoke";
  } else if (state.acid) {
    main = state.terrain == TERRAIN_WATER ? "acid_water"
           : state.terrain == TERRAIN_ICE ? "frozen_acid"
                                          : "acid";
  } else {
    switch (state.terrain) {
      case TERRAIN_ROAD:
        // Road and rubble go to the fallback, so they give way to any more specific entry.
        fallback = "ground";
        break;
      case TERRAIN_RUBBLE:
        fallback = rubble_type == 1 ? "mnt_rubble" : "building_rubble";
        break;
      case TERRAIN_WATER:
        main = lava ? "lava" : "water";
        break;
      case TERRAIN_MOUNTAIN:
        if (markDesc != "supervolcano") main = health.IsFull() ? "mountain" : "damaged_mountain";
        break;
      case TERRAIN_ICE:
        main = lava ? "lava_ice" : health.IsFull() ? "ice" : "damaged_ice";
        break;
      case TERRAIN_FOREST:
        main = "forest";
        break;
      case TERRAIN_SAND:
        main = "sand";
        break;
      case TERRAIN_HOLE:
        main = "chasm";
        break;
      default:
        break;
    }
  }

  if (state.cracked) add("cracked");
  if (state.spikes) add("spikes");
  if (!markDesc.empty())
    more.push_back(markDesc);
  else if (teleporter != 0)
    more.push_back("tele");
  else if (!unique.empty())
    more.push_back("critical");

  if (state.secret == SecretState::kLost) add("kyv_button_destroyed");
  if (state.secret == SecretState::kRevealed) {
    // With a leading entry and nothing behind it the button comes second; otherwise it takes the
    // lead. Water with a crack thus gives kyv_button and cracked, and the water entry is dropped.
    if (!main.empty() && more.empty())
      more.push_back("kyv_button");
    else
      main = "kyv_button";
  }
  if (state.pod == PodState::kOnBoard) add(state.secret != SecretState::kNone ? "kyv_pod" : "pod");
  if (!state.item.empty()) {
    const std::string key = GetLuaTableEntry(gActiveLua, state.item, "Tooltip");
    if (!key.empty()) add(key);
  }

  if (main.empty() && (more.empty() || !markImage.empty())) main = fallback;
  // Has to follow the fallback step, because that is where "ground" enters `main`.
  if (main == "ground" && emerging) main = "spawning";
  if (!main.empty()) more.insert(more.begin(), main);

  std::vector<std::pair<std::string, std::string>> entries;
  for (const std::string& key : more) {
    std::vector<std::string> texts =
        CallLuaFunctionList<std::string>(gActiveLua, "GetTileTooltip", key);
    // A short answer leaves the missing title or text empty.
    texts.resize(std::max<size_t>(texts.size(), 2));
    entries.emplace_back(texts[0], texts[1]);
  }
  return entries;
}
