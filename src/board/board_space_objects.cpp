// Layer 1 of a tile: everything that stands on it above the ground, in a fixed order from back
// to front: selection edges and box, back animations, the glow of a ping or heal, smoke behind,
// items, buildings and mountains with their outlines, the secret device, the webs and units,
// fire, forest and sand fronts, spikes, smoke in front, the ice block, the shield, the glow's
// front, the preview unit, front animations and the fences.

#include <algorithm>
#include <string>

#include "app/settings.h"
#include "board/board_constants.h"
#include "board/board_space.h"
#include "board/tile_drawing.h"
#include "core/constants.h"
#include "render/emitter.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/multi_image.h"
#include "script/lua_lookups.h"
#include "units/pawn.h"

namespace {

using namespace tile_drawing;

// White on the 0-1 scale: the pictures drawn in it are not divided.
constexpr GL_Color kPlainWhite(1, 1, 1, 1);
// Red, green and blue run to 255 here, unlike kPlainWhite, which is why the outline goes through
// Normalize() before GL_DrawMultiImage.
constexpr GL_Color kBuildingFlash(217, 199, 136, 1);

void DrawLayer(std::vector<Animation>& animations, int layer) {
  for (Animation& a : animations)
    if (a.GetLayer() == layer) a.Draw(kWhite);
}

// Draws `draw` once, then again raised by `rise` pixels.
template <typename F>
void Twice(float rise, F draw) {
  draw();
  GL_PushMatrix();
  GL_Translate(0.0f, -rise, 0.0f);
  draw();
  GL_PopMatrix();
}

}  // namespace

bool BoardSpace::IsHighlighted() const {
  // With a gamepad the selected unit decides and the touch flag is not looked at. Neighbouring
  // tiles call this too, to leave out the edge they share.
  if (IsGamepad()) {
    const Pawn* occupant = GetPawn();
    return occupant && occupant->IsSelected();
  }
  return IsTouch() && touchHighlight;
}

void BoardSpace::DrawEmitters(int layer) {
  for (const auto& e : emitters)
    if (e && e->layer == layer) e->Draw();
}

// Draws the units between the back and front pictures of the hold, so they appear gripped. An
// invisible occupant ends the method before anything is drawn, the other units included.
void BoardSpace::DrawGrapple() {
  const Pawn* occupant = GetPawn();
  if (occupant && occupant->IsInvisible()) return;
  // While a hold's emerge animation is present it stands in for the still picture of that
  // direction.
  for (int d : grapple_targets)
    if (!HasAnimation("Hold_" + std::to_string(d) + "_Emerge"))
      DrawNamedImage("effects/hold_" + std::to_string(d) + ".png", kPlainWhite);
  const bool held = grappled > 0 && !HasAnimation("Hold_Off");
  if (held && occupant && occupant->GetSpace() == location)
    DrawNamedImage("effects/hold_back.png", kPlainWhite);
  for (Pawn* p : pawns) {
    // Units busy as a projectile are left out because DrawIcons draws them later, above the tile's
    // objects. A unit whose space is another tile is skipped as well.
    if (p->IsLeaving() || p->GetSpace() != location || p->IsProjectileBusy()) continue;
    GL_PushMatrix();
    GL_Translate(GetUnitSink(p));
    p->Draw(previewFlag, -1);
    GL_PopMatrix();
  }
  if (held) DrawNamedImage("effects/hold_front.png", kPlainWhite);
}

void BoardSpace::DrawObjects(bool forPanel) {
  // The order of the steps is the depth order: what is drawn later covers what came before, so
  // moving a step changes what hides what. With forPanel set, the selection, the damage colours
  // and the glow are left out.
  const TilesetSlots& slots = GetTilesetSlots();
  const Point surface = GetSurfaceOffset();
  const bool highlighted = IsHighlighted();
  const bool joyBox = (IsGamepad() || IsTouch()) && selected && !forPanel && !highlighted;
  Pawn* occupant = GetPawn();
  const int terrain = state.terrain;

  // 1, 2: selection edges and the selection box under everything.
  if (highlighted && !forPanel) {
    GL_PushMatrix();
    GL_Translate(surface);
    const GL_Color edge = GetHighlightColor().WithAlpha(0.75f);
    // A side shared with another highlighted tile is skipped, so a group gets one outer contour.
    // The down and right sides are drawn by DrawPreviews, in front of the objects.
    const BoardSpace* left = neighbors[DIR_LEFT];
    const BoardSpace* up = neighbors[DIR_UP];
    if (!left || !left->IsHighlighted()) selectedDirs[DIR_LEFT].Draw(edge);
    if (!up || !up->IsHighlighted()) selectedDirs[DIR_UP].Draw(edge);
    GL_PopMatrix();
  }
  if (joyBox) DrawNamedImage("combat/joy_box.png", kFloorAt + surface, COLOR_YELLOW);

  // 3: a sinking tile drops its smoke with it; a flyer above it stays put.
  float drop = GetBounceOffset() > 0 ? -GetBounceOffset() : 0.0f;
  float tileAlpha = std::min(GetBounceAlpha(), 1.0f);
  // Resetting both values keeps the smoke unshifted and also makes unfadeSmoke false below.
  if (occupant && occupant->IsFlying()) {
    tileAlpha = 1.0f;
    drop = 0.0f;
  }

  // 4
  DrawLayer(animations, LAYER_BACK);
  DrawEmitters(2);

  // 5: the glow of a ping or a heal.
  const bool glowing = !forPanel && (pingTimer.active || healGlowTimer.active);
  // v is the height of the second glow picture and a its progress towards fading; for a ping both
  // are the timer's progress.
  float v = pingTimer.GetProgress(-1);
  float a = v;
  if (healGlowTimer.active) {
    // In a heal the glow rises and falls once while the fade runs twice. At q = 0.25 both are 0.5;
    // at q = 0.6, v is back down to 0.8 while a has restarted and stands at 0.2.
    const float q = healGlowTimer.GetProgress(-1);
    v = q < 0.5f ? 2.0f * q : 1.0f - 2.0f * (q - 0.5f);
    a = q < 0.5f ? 2.0f * q : 2.0f * q - 1.0f;
  }
  // Full strength up to a = 0.2, then a straight fade to 0 at a = 1; a = 0.6 gives 0.5.
  const float glowAlpha = a < 0.2f ? 1.0f : 1.0f - (a - 0.2f) / 0.8f;
  // A red ping runs the other way: the raised picture starts at 30 pixels and comes down.
  if (IsSameColor(pingColor, COLOR_RED)) v = 1.0f - v;
  // A heal without a ping has no ping colour: it glows white.
  const GL_Color glow = (IsNoneColor(pingColor) ? kWhite : pingColor).WithAlpha(glowAlpha);
  if (glowing) Twice(30.0f * v, [&] { DrawNamedImage("effects/poweron_back.png", glow); });

  // 6
  if (emerging) {
    // The start animation is advanced before the test, so the loop takes over in the same frame in
    // which the start ends.
    emergeStartAnim.Update();
    if (IsRunning(emergeStartAnim))
      emergeStartAnim.Draw(kWhite);
    else
      emergeAnim.Draw(kWhite);
  }

  // 7: smoke behind; it keeps its full alpha on a sinking tile.
  const float smokeAlpha = occupant && occupant->IsAbility("Disable_Immunity") ? 0.5f : 1.0f;
  const bool unfadeSmoke =
      tileAlpha < 1 && (bounceDelay.active || bounceMotion.active) && GetBounceOffset() > 0;
  auto drawSmoke = [&](Animation& smoke) {
    GL_PushMatrix();
    GL_Translate(0.0f, drop, 0.0f);
    // Lifts the tile's fade for the smoke alone. The tint is put back afterwards, or everything
    // drawn after the smoke would lose the fade.
    if (unfadeSmoke) GL_SetTint(GL_Color(1, 1, 1, 1));
    smoke.Draw(GL_Color(255, 255, 255, smokeAlpha));
    if (unfadeSmoke) GL_SetTint(GL_Color(1, 1, 1, tileAlpha));
    GL_PopMatrix();
  };
  // While the smoke is still appearing, step 21 draws that animation in front and nothing is drawn
  // behind.
  if (state.smoke && !IsRunning(smokeAppear)) drawSmoke(GetSmokeAnimation(2));

  // 8, 9: the units' highlight and the outline of what stands here.
  const int shown = previewDamage.GetShownDamage();
  GL_Color unitColour = COLOR_NONE;
  if (!forPanel) {
    if (shown > 0) {
      // Expected damage colours the units steady red for a simple mark and flashing for a full
      // step.
      unitColour = previewDamage.bSimpleMark ? COLOR_RED : GetFlashingDangerColor();
      for (Pawn* p : pawns) p->SetHighlightColor(unitColour);
    } else if (previewDamage.HasEffect() && !previewDamage.bSimpleMark) {
      // A full step without damage still marks its units: yellow for those a push applies to,
      // light gray for guarding ones or when there is no push.
      for (Pawn* p : pawns)
        p->SetHighlightColor(previewDamage.iPush == DIR_NONE || p->IsGuarding() ? kLightGray
                                                                                : COLOR_YELLOW);
    }
  }
  // A white tile colour counts as no outline; expected damage overrides the tile's colour on the
  // next line.
  GL_Color outline = forPanel || IsWhite(tileColor) ? COLOR_NONE : tileColor;
  if (!forPanel && shown > 0) outline = unitColour;

  // 10, 11
  const bool water = IsTerrain(TERRAIN_WATER);
  if (!state.item.empty()) {
    // A present item hides the used one, which is also left out on water, over a chasm and beside
    // a pod.
    Blit(itemImage, kWhite);
  } else if (!state.used_item.empty() && !water && terrain != TERRAIN_HOLE &&
             state.pod == PodState::kNone) {
    DrawNamedImage(state.used_item, kPlainWhite);
  }
  DrawLayer(animations, LAYER_LESS_BACK);

  // 12, 13
  if (IsRunning(mountainCollapse)) {
    GL_PushMatrix();
    if (water) GL_Translate(surface);
    mountainCollapse.Draw(state.acid ? GL_Color(0, 255, 0, 1) : kWhite);
    GL_PopMatrix();
  }
  if (IsRunning(splashAnim)) {
    GL_Color splash = kWhite;
    if (state.acid || (occupant && occupant->IsAcid())) splash = GL_Color(50, 255, 50, 1);
    // Set last, so lava's yellow wins over the green of acid.
    if (lava) splash = GL_Color(255, 255, 0, 1);
    splashAnim.Draw(splash);
  }

  // 14: buildings.
  if (terrain == TERRAIN_BUILDING) {
    if (flashing) {
      // Under expected damage the outline alternates between the danger colour and the flash: at
      // progress 0.3 it is the former, at 0.7 the latter. Without damage the flash fades in and
      // out.
      if (shown > 0) {
        if (pulseTimers[0].GetProgress(-1) > 0.5f) outline = kBuildingFlash;
      } else {
        outline = kBuildingFlash.WithAlpha(pulseTimers[0].GetPingPong(false));
      }
    }
    GL_PushMatrix();
    GL_Translate(surface);
    if (!unique.empty()) {
      const ImageData* image = health.IsFull() ? uniqueImageOn : uniqueImageBroken;
      if (image) {
        if (!IsNoneColor(outline)) image->RenderOutlineDefault(outline);
        image->Render(kWhite);
      }
    } else {
      // While an animation is adding the building, the finished picture is held back so the two do
      // not overlap.
      const bool adding =
          std::any_of(animations.begin(), animations.end(), [](const Animation& an) {
            return an.GetName().find("_AddBuilding") != std::string::npos;
          });
      if (!adding) {
        // The building picture is cached per tileset and renewed when the tileset has changed
        // since it was made.
        if (buildingTileset != GetTileset()) RefreshBuildingImage();
        // The outline takes its shape from the broken image even for an intact building, and is
        // drawn first so that the building lies over it.
        if (!IsNoneColor(outline) && buildingImageBroken)
          GL_DrawMultiImage(buildingImageBroken.get(), outline.Normalize());
        if (buildingImage) GL_DrawMultiImage(buildingImage.get(), kPlainWhite);
      }
    }
    GL_PopMatrix();
  }

  // 15: mountains.
  if (terrain == TERRAIN_MOUNTAIN) {
    // An unset variant is stored as 0. The clamp protects the three-entry picture arrays and does
    // not change the member.
    if (mountainVariant == -1) mountainVariant = 0;
    const int variant = std::clamp(mountainVariant, 0, 2);
    if (!IsNoneColor(outline) && slots.mountain[variant])
      slots.mountain[variant]->RenderOutlineDefault(outline);
    Blit(health.IsFull() ? slots.mountain[variant] : slots.mountainBroken[variant], kWhite);
    if (previewDamage.bSimpleMark && previewDamage.iPush != DIR_NONE && !forPanel)
      DrawNamedImage("combat/push_box.png", Point(-28, surface.y + 1),
                     occupant ? GL_Color(213, 200, 60, 0.5f) : GL_Color(149, 143, 130, 0.5f));
    if (custom.find("supervolcano") != std::string::npos)
      Blit(GetTileImage(GetTileset(), custom), kWhite);
  }

  // 16
  GL_PushMatrix();
  GL_Translate(surface);
  for (Animation& an : transientAnimations) an.Draw(kWhite);
  GL_PopMatrix();

  // 17: a secret device pulses.
  if (state.secret != SecretState::kNone && state.secret != SecretState::kUsed) {
    // The alpha has a floor of 0.5, so the device dims but does not vanish; a ping-pong value of
    // 0.4 gives 0.7.
    const GL_Color pulse(255, 255, 255, 0.5f + 0.5f * pulseTimers[2].GetPingPong(false));
    // A hidden device shows on a mountain or ice and nowhere else; a revealed one has a water
    // picture and a rubble picture for the rest.
    if (state.secret == SecretState::kHidden && terrain == TERRAIN_MOUNTAIN)
      DrawNamedImage("combat/pod/secret_mountain.png", Point(-3, 16), pulse);
    else if (state.secret == SecretState::kHidden && terrain == TERRAIN_ICE)
      DrawNamedImage("combat/pod/secret_water.png", Point(-8, 24), pulse);
    else if (state.secret == SecretState::kRevealed && water)
      DrawNamedImage("combat/pod/secret_water.png", Point(-8, 24), pulse);
    else if (state.secret == SecretState::kRevealed)
      DrawNamedImage("combat/pod/secret_rubble.png", Point(-6, 18), pulse);
  }

  // 18
  DrawGrapple();

  // 19, 20: what stands in front of the units.
  if (state.fire != FireState::kNone) {
    // Fire takes the place of the forest and sand fronts, which are otherwise drawn just when a
    // unit stands behind them.
    fireAnims[IsColorblind() ? 3 : 0].Draw(kWhite);
  } else if (occupant && terrain == TERRAIN_FOREST) {
    if (custom == "snow.png")
      DrawNamedImage("combat/tiles_snow/forest_0_front.png", kPlainWhite);
    else
      Blit(slots.forestFront, kWhite);
  } else if (occupant && terrain == TERRAIN_SAND) {
    // The two pictures alternate like a chessboard: (2,3) gives 1 and (2,4) gives 0.
    Blit(slots.sandFront[(location.x ^ location.y) & 1], kWhite);
  }
  if (state.spikes) DrawNamedImage("combat/spike_front.png", kPlainWhite);
  if (IsRunning(tentacleGrabFront)) tentacleGrabFront.Draw(kWhite);

  // 21
  if (state.smoke || IsRunning(smokeAppear))
    drawSmoke(IsRunning(smokeAppear) ? smokeAppear : GetSmokeAnimation(1));

  // 22: the ice block of a frozen building or mountain.
  iceBlock.Update();
  // The running animation goes before the still picture. A unit on the tile suppresses the still
  // block but not the animation.
  if (!iceBlock.IsDone())
    iceBlock.Draw(kWhite);
  else if (IsFrozen() && !occupant && terrain != TERRAIN_HOLE)
    DrawNamedImage("combat/iceblock.png", kPlainWhite);

  // 23
  if (!markImage.empty() && (terrain == TERRAIN_MOUNTAIN || state.smoke) && !forPanel)
    DrawNamedImage(markImage, markColor.WithAlpha(0.5f));

  // 24
  shieldBubble.Update();
  // Same rule as for the ice block, with the shield picture chosen by the kind of building.
  if (!shieldBubble.IsDone())
    shieldBubble.Draw(kWhite);
  else if (IsShielded() && !occupant)
    Blit(slots.shieldFront[GetBuildingKind()], kWhite);

  // 25: the glow in front.
  if (glowing) {
    // A building gets the outline in the glow's colour; on other terrain the unit gets it, if
    // there is one.
    if (terrain == TERRAIN_BUILDING) {
      const ImageData* image = health.IsFull() ? uniqueImageOn : uniqueImageBroken;
      if (!unique.empty()) {
        if (image) image->RenderOutlineDefault(glow);
      } else if (buildingImageBroken) {
        GL_DrawMultiImage(buildingImageBroken.get(), glow.Normalize());
      }
    } else if (occupant) {
      occupant->DrawOutline(glow);
    }
    Twice(30.0f * v, [&] { DrawNamedImage("effects/poweron_front.png", glow); });
  }

  // 26, 27
  if (previewPawn) previewPawn->Draw(false, terrain == TERRAIN_WATER ? 1 : 0);
  DrawLayer(animations, LAYER_FRONT);
  DrawEmitters(1);

  // 28: fences along the down and right sides, with a pole at each end of a line.
  auto walled = [this](int dir, int side) {
    // A missing neighbour counts as having no fence, so a line that reaches the board's edge is
    // closed with a pole.
    const BoardSpace* n = neighbors[dir];
    return n && n->walls[side];
  };
  if (walls[DIR_DOWN]) {
    DrawNamedImage("effects/fence_0.png", kPlainWhite);
    // A pole stands where the neighbour does not continue the line. For three tiles in a row
    // fenced on their down side, the leftmost draws this pole and the rightmost the one at the
    // down corner, and the middle tile draws none.
    if (!walled(DIR_LEFT, DIR_DOWN))
      DrawNamedImage("effects/laser1_pole.png", GetImageLoc("fence_pole_left"), kWhite);
  }
  if (walls[DIR_RIGHT]) {
    DrawNamedImage("effects/fence_1.png", kPlainWhite);
    if (!walled(DIR_UP, DIR_RIGHT))
      DrawNamedImage("effects/laser1_pole.png", GetImageLoc("fence_pole_right"), kWhite);
  }
  // Both fences can end at the down corner; one joint test keeps that to a single pole.
  if ((walls[DIR_DOWN] && !walled(DIR_RIGHT, DIR_DOWN)) ||
      (walls[DIR_RIGHT] && !walled(DIR_DOWN, DIR_RIGHT)))
    DrawNamedImage("effects/laser1_pole.png", GetImageLoc("fence_pole_down"), kWhite);

  // 29: the selection box again, see-through over everything.
  if (joyBox)
    DrawNamedImage("combat/joy_box.png", kFloorAt + surface, COLOR_YELLOW.WithAlpha(0.5f));
}
