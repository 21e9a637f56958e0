// The damage preview of a tile (part of layer 3): the push arrow, one status icon, the predicted
// damage number with its armor, acid and knock-out modifiers, the terrain change that would
// follow, a ghost of a unit the weapon would spawn and the step's own image mark.

#include <cstdlib>
#include <string>

#include "board/board_constants.h"
#include "board/board_space.h"
#include "board/tile_drawing.h"
#include "core/constants.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "units/pawn.h"

using namespace tile_drawing;

namespace {

constexpr GL_Color kPlainWhite(1, 1, 1, 1);
// The three colour channels run from 0 to 255 here, while alpha runs from 0 to 1.
constexpr GL_Color kAcidGreen(0, 255, 0, 1);
constexpr GL_Color kBoosted(255, 0, 255, 1);

// The values index terrainEffects, so their order must match the order in which that array is
// filled.
enum TerrainEffect { kForestFire = 0, kDesertSmoke, kIceWater, kCracking, kShattering };

const std::string kIcons = "combat/icons/";

// The animation, raised by `rise` pixels when `raised`.
void DrawRaised(Animation& a, bool raised, float rise) {
  // The push and pop keep the raise from shifting whatever is drawn next.
  GL_PushMatrix();
  if (raised) GL_Translate(0.0f, -rise, 0.0f);
  a.Draw(kWhite);
  GL_PopMatrix();
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// Works from previewDamage and draws in a fixed order: arrow, number with its modifiers and
// terrain change, status icon, ghost, image mark. The number comes before the icon, but its
// position depends on whether an icon was chosen, so the icon must be picked first.
void BoardSpace::DrawDamagePreview() {
  const SpaceDamage& step = previewDamage;
  DrawPushArrow(step.iPush, 1.0f);
  // A simple mark ends here, after its arrow and its fainter image, so it gets no icon, number or
  // terrain change.
  if (step.bSimpleMark) {
    if (!step.sImageMark.empty()) DrawNamedImage(step.sImageMark, 0.75f);
    return;
  }

  const int terrain = state.terrain;
  Pawn* occupant = IsPawnSpace(true) ? GetPawn() : nullptr;
  const int d = step.GetShownDamage();
  const bool building = terrain == TERRAIN_BUILDING;
  const bool mountain = terrain == TERRAIN_MOUNTAIN;

  // The status icon: the first rule that applies.
  std::string icon;
  if (d == DAMAGE_DEATH) {
    icon = "icon_kill_glow.png";
  } else if (step.iPush == DIR_FLIP) {
    icon = occupant && occupant->CanFlip() ? "icon_swap_glow.png" : "icon_swap_off_glow.png";
  } else if (step.iCrack == 1) {
    // A tile that can crack gets the animation and leaves the icon empty, so the number is not
    // moved aside for it.
    if (!state.cracked && IsCrackable())
      DrawRaised(terrainEffects[kCracking], !occupant, 10.0f);
    else
      icon = "icon_crack_glow_off.png";
  } else if (step.iInjure == 1) {
    icon = "icon_injured_glow.png";
  } else if (step.iFire == 1) {
    // Fire has no effect on water, which matches SetFire, unless a flying unit is there to catch
    // it.
    const bool miss = IsTerrain(TERRAIN_WATER) && !(occupant && occupant->IsFlying());
    icon = miss ? "icon_fire_miss.png" : "icon_fire_glow.png";
  } else if (step.iFrozen == 1) {
    // Ice needs a unit, building, mountain or water to act on, and a shield stops it in any case.
    const bool miss =
        IsShielded() || (!occupant && !building && !mountain && !IsTerrain(TERRAIN_WATER));
    icon = miss ? "icon_frozen_miss.png" : "icon_frozen_glow.png";
  } else if (step.iSmoke == 1) {
    icon = "icon_smoke_glow.png";
  } else if (step.iShield >= 1) {
    icon = !occupant && !building && !mountain ? "icon_shield_miss.png" : "icon_shield_glow.png";
  } else if (d < 0) {
    icon = "icon_heal_glow.png";
  } else if (step.iAcid >= 1) {
    icon = "icon_acid_glow.png";
  }

  // The damage number and its modifiers.
  if (step.iDamage == DAMAGE_ZERO || (d != 0 && d != DAMAGE_DEATH)) {
    // Makes room for an icon beside the number: the number moves from x -9 to -1 and the modifiers
    // shift by the same 8. A knock-out step hides the icon, so nothing moves.
    const int s = !icon.empty() && !step.bKO_Effect ? 8 : 0;
    // When previewPawn is set, its own shield and ice count instead of the tile's.
    const bool shielded = previewPawn ? previewPawn->IsShield() : IsShielded() && !largeUnitMark;
    const bool frozen = previewPawn ? previewPawn->IsFrozen() : IsFrozen();
    // A shield is tested before ice, and either one replaces the number and skips the terrain
    // changes below, since the hit would be absorbed.
    if (d > 0 && shielded) {
      DrawNamedImage(kIcons + "damage_shield.png", Point(s - 17, 3), kWhite);
    } else if (d > 0 && frozen) {
      DrawNamedImage(kIcons + "damage_ice.png", Point(s - 17, 3), kWhite);
    } else {
      int value = d;
      GL_Color colour = COLOR_GREEN;
      if (d >= 0) {
        colour = COLOR_YELLOW;
        const bool blob = previewPawn && Contains(previewPawn->GetType(), "BlobBoss");
        bool acid = false;
        if (previewPawn && !blob) {
          // Acid comes from the unit itself or from the tile under it, but acid water does not
          // reach a flying unit. The Thick ability cancels both.
          acid = previewPawn->IsAcid() ||
                 (state.acid && (terrain != TERRAIN_WATER || !previewPawn->IsFlying()));
          if (previewPawn->IsAbility("Thick")) acid = false;
        }
        // For previewPawn, acid cancels armor. A hit of 2 on an armored unit with acid therefore
        // skips the reduction and shows 4, while without acid it shows 1.
        const bool armored = (occupant && occupant->IsArmored() && !previewPawn) ||
                             (previewPawn && previewPawn->IsArmored() && !acid && !blob);
        if (armored) {
          value = d > 0 ? d - 1 : 0;
          colour = kWhite;
          DrawNamedImage(kIcons + "damage_armor.png", Point(s - 16, 4), kWhite);
        }
        if (acid || (occupant && occupant->IsAcid() && !previewFlag && (!previewPawn || blob))) {
          DrawNamedImage(kIcons + "damage_acid.png", Point(s - 20, 3), kWhite);
          value *= 2;
          colour = kAcidGreen;
        }
        if (step.bKO_Effect) {
          colour = COLOR_ORANGE;
          DrawNamedImage("advanced/combat/icons/damage_KO.png", Point(s - 18, 6), kWhite);
        }
        if (step.bBoostApplied) colour = kBoosted;
      }
      // The image is picked by absolute value, so healing of -2 uses damage_2.png and differs from
      // a hit of 2 by its green colour.
      DrawNamedImage(kIcons + "damage_" + std::to_string(std::abs(value)) + ".png",
                     s == 8 ? Point(-1, 10) : Point(-9, 10), colour);

      // What the terrain would become.
      if ((d > 0 || value == DAMAGE_DEATH) && step.iTerrain == TERRAIN_KEEP) {
        if (step.iCrack == 1 && !state.cracked)
          DrawRaised(terrainEffects[kCracking], !occupant, 10.0f);
        else if (state.cracked && step.iDamage != DAMAGE_ZERO)
          terrainEffects[kShattering].Draw(kWhite);
        // Smoke in the same step would put the fire out, so no forest fire is announced.
        if (terrain == TERRAIN_FOREST && step.iDamage != DAMAGE_ZERO && step.iSmoke != 1 && d > 0)
          terrainEffects[kForestFire].Draw(kWhite);
        if (terrain == TERRAIN_SAND && d > 0) terrainEffects[kDesertSmoke].Draw(kWhite);
        // Ice starts with 2 health, so it is the hit at 1 health that turns it to water.
        if (terrain == TERRAIN_ICE && health.GetValue() == 1 && d > 0)
          terrainEffects[kIceWater].Draw(kWhite);
      }
    }
  }

  if (step.iTerrain == TERRAIN_HOLE) DrawRaised(terrainEffects[kShattering], !occupant, 12.0f);
  if (step.iFire == 1 && terrain == TERRAIN_ICE) terrainEffects[kIceWater].Draw(kWhite);

  if (!icon.empty() && !step.bKO_Effect) {
    // With a positive number the icon sits at x -22, left of the number at -1. Death has no number
    // beside it and uses -16, and healing uses -20.
    Point at(-10, 9);
    if (d == DAMAGE_DEATH) at.x -= 6;
    if (d > 0 && d != DAMAGE_DEATH) at.x -= 12;
    if (icon == "icon_crack_glow_off.png") at = Point(-13, 17);
    if (icon == "icon_heal_glow.png") at.x -= 10;
    DrawNamedImage(kIcons + icon, at, kPlainWhite);
  }

  if (!step.sPawn.empty()) {
    // The script table named by sPawn supplies the animation name through its GetImage method.
    const std::string name = CallLuaMethod<std::string>(gActiveLua, step.sPawn, "GetImage", 3);
    Animation ghost(name);
    ghost.Draw(COLOR_GREEN.WithAlpha(0.75f));
  }

  if (!step.sImageMark.empty()) DrawNamedImage(step.sImageMark, 1.0f);
}

// Builds the image name from parts: a state, an optional "_off" and the direction. A guarding unit
// pushed off the board in direction 0 gives "combat/arrow_guard_off_up.png".
void BoardSpace::DrawPushArrow(int dir, float alpha) {
  if (previewDamage.iPush == DIR_NONE || dir < 0 || dir > 3) return;
  GL_PushMatrix();
  GL_Translate(GetSurfaceOffset());
  std::string name = "combat/arrow";
  bool hit = false;
  const Pawn* occupant = IsPawnSpace(true) ? GetPawn() : nullptr;
  if (occupant) {
    if (occupant->IsGuarding()) {
      name += "_guard";
    } else if (occupant->IsPushBlocked(dir) && !previewFlag) {
      const BoardSpace* next = neighbors[dir];
      // A blocked push is not shown as a hit if the neighbour reports that its own unit is moving
      // in the preview.
      if (!(next && next->IsPushPreviewMoving(location))) {
        name += "_hit";
        hit = true;
      }
    }
  }
  const Point target = location + DIR_VECTORS[dir];
  // The board is 8 by 8, so coordinates 0 to 7 are on it.
  const bool offBoard = target.x < 0 || target.x > 7 || target.y < 0 || target.y > 7;
  const bool simple = previewDamage.bSimpleMark;
  bool shifted = false;
  if (offBoard || !occupant || simple) {
    if (!hit) name += "_off";
    shifted = !occupant && simple;
    if (simple) alpha *= 0.75f;
  }
  static const char* const kSuffix[4] = {"_up.png", "_right.png", "_down.png", "_left.png"};
  // Indexed by dir like the suffixes, which is why dir was limited to 0 to 3 at the top.
  static const Point kShift[4] = {Point(-20, 15), Point(-20, -15), Point(20, -15), Point(20, 15)};
  name += kSuffix[dir];
  if (shifted) GL_Translate(kShift[dir]);
  DrawNamedImage(name, GL_Color(255, 255, 255, alpha));
  GL_PopMatrix();
}
