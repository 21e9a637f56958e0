// A tile on screen: its ground layer (liquids, terrain pictures, pods, acid, the coloured mark
// square with its edge lines, push and queued-shot marks) and the overlay over it
// (coordinates, the mark image, cracks over fire and forest). Terrain pictures come from the
// class-wide tileset slots.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "app/settings.h"
#include "board/board_constants.h"
#include "board/board_space.h"
#include "board/tile_drawing.h"
#include "core/constants.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/multi_image.h"
#include "render/resource_control.h"
#include "units/pawn.h"

using namespace tile_drawing;

// The translation is left on the current matrix, so the caller has to save and restore it; only
// the tint is undone here. Layers 0 to 4 are meant to be drawn in separate passes over the board,
// which lets one tile's units cover the ground of another.
void BoardSpace::Draw(int layer, bool forPanel) {
  const float offset = GetBounceOffset();
  // GetBounceAlpha can exceed 1 during a fade-in, hence the cap.
  const float alpha = std::min(GetBounceAlpha(), 1.0f);
  if (offset != 0) GL_Translate(0.0f, offset, 0.0f);
  if (alpha != 1) GL_PushTint(GL_Color(1, 1, 1, alpha));
  const bool grabFront = IsRunning(tentacleGrabFront);
  switch (layer) {
    case 0:
      DrawGround(forPanel);
      if (!forPanel) DrawOverlay(false);
      // A tile that has sunk more than 3 pixels draws its units along with its ground. Layer 1
      // tests the exact opposite; if the two conditions drift apart, units are drawn twice or not
      // at all.
      if (offset > 3 || grabFront) {
        const Pawn* occupant = GetPawn();
        // A flying unit doesn't go down with the tile, so the offset and the fade are taken back
        // for it. A frozen one drops with the ground.
        if (occupant && occupant->IsFlying() && !occupant->IsFrozen() && bounceAmount != 100) {
          GL_Translate(0.0f, -offset, 0.0f);
          // Only the tile's own tint entry: the caller's stays as it was.
          if (alpha != 1) GL_SetTint(GL_Color(1, 1, 1, 1));
        }
        DrawObjects(forPanel);
      }
      break;
    case 1:
      if (offset <= 3 && !grabFront) DrawObjects(forPanel);
      break;
    case 2:
      DrawPreviews(forPanel);
      break;
    case 3:
      if (bounceMode != 3) DrawIcons();
      break;
    case 4:
      if (bounceMode != 3) alert.Draw();
      break;
    default:
      break;
  }
  if (alpha != 1) GL_PopTint();
}

// How many pixels the visible surface lies below dry ground. The mark square, push marks and mark
// image all use it to sit on water or ice. While the front grab animation runs it grows with
// progress: at 0.5 it is 3.
Point BoardSpace::GetSurfaceOffset() const {
  if (IsRunning(tentacleGrabFront))
    return Point(0, static_cast<int>(7.0f * tentacleGrab.GetProgress()));
  if (custom.find("flood") != std::string::npos) return Point(0, 7);
  switch (state.terrain) {
    case TERRAIN_WATER:
      // During the grab, water counts as level for frames 0 to 14 and drops to 7 from frame 15.
      if (IsRunning(tentacleGrab) && tentacleGrab.GetFrame() <= 14) return Point(0, 0);
      return Point(0, 7);
    case TERRAIN_HOLE:
      return Point(0, 7);
    case TERRAIN_ICE:
      return Point(0, 4);
    default:
      return Point(0, rubble_type == 2 ? 7 : 0);
  }
}

// How far a unit is drawn below its normal height. The grab is tested before flying, so it pulls
// flying units down as well: frame 10 gives 0, frame 11 gives 2 and frame 12 gives 4.
Point BoardSpace::GetUnitSink(const Pawn* unit) const {
  if (IsRunning(tentacleGrab)) {
    const int frame = tentacleGrab.GetFrame();
    if (frame >= 15 && unit && unit->IsCorpse()) return Point(0, 0);
    const int k = std::clamp(frame - 10, 0, 3);
    return Point(0, static_cast<int>(2.3333333f * k));
  }
  if (unit && unit->IsFlying()) return Point(0, 0);
  if (custom.find("flood") != std::string::npos) return Point(0, 8);
  if (state.terrain == TERRAIN_ICE) return Point(0, 5);
  return Point(0, 0);
}

// Normally the colour pulses towards full red; in colourblind mode its alpha pulses instead, since
// a red shift would be hard to see. Between pulses that means the plain danger colour, or full
// alpha when colourblind.
GL_Color BoardSpace::GetFlashingDangerColor() const {
  const GL_Color c = GetDangerColor();
  float t = IsColorblind() ? 1.0f : 0.0f;
  if (terrainPulseTimer.active) {
    float p = terrainPulseTimer.GetProgress(-1);
    // Folding the progress gives two pulses per timer run. Progress 0.125 gives t = 0.5, 0.25
    // gives 1, 0.375 gives 0.5 again, and 0.6 folds to 0.1 and gives 0.4.
    if (p > 0.5f) p -= 0.5f;
    t = p > 0.25f ? (0.5f - p) * 4.0f : 4.0f * p;
  }
  if (IsColorblind()) return c.WithAlpha(t);
  return GL_Color(c.r + (255.0f - c.r) * t, c.g, c.b, c.a);
}

void BoardSpace::DrawGround(bool forPanel) {
  const TilesetSlots& slots = GetTilesetSlots();
  const int terrain = state.terrain;
  // Checkerboard index that picks between the two sand pictures and their matching squares and
  // lines: (2,3) gives 1, (2,4) gives 0.
  const int parity = (location.x ^ location.y) & 1;
  waterfallDrawn = false;

  // Water falling into a hole from its sides.
  if (terrain == TERRAIN_HOLE || bounceMode == 1) {
    const float tileAlpha = std::min(GetBounceAlpha(), 1.0f);
    // Draw pushed a tint under this same alpha test. It is popped so the waterfalls don't fade
    // with the dropping tile, and pushed again afterwards to keep the stack balanced for Draw.
    const bool unfade = bounceMode == 1 && tileAlpha != 1;
    if (unfade) GL_PopTint();
    auto bouncing = [](const BoardSpace& s) {
      return s.bounceDelay.active || s.bounceMotion.active;
    };
    for (int dir : {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN}) {
      const BoardSpace* n = neighbors[dir];
      if (!n || n->state.terrain != TERRAIN_WATER || n->lava) continue;
      const float nOffset = bouncing(*n) ? n->GetBounceOffset() : 0.0f;
      const float nAlpha = bouncing(*n) ? n->GetBounceAlpha() : 1.0f;
      const float ownOffset = bouncing(*this) ? GetBounceOffset() : 0.0f;
      GL_PushMatrix();
      if (nAlpha != 1) GL_PushTint(GL_Color(1, 1, 1, nAlpha));
      // The matrix already holds this tile's offset, so only the difference is added and the water
      // follows its source tile. With 10 here and -4 at the neighbour, the shift is -14, leaving
      // -4.
      GL_Translate(0.0f, nOffset - ownOffset, 0.0f);
      waterfalls[dir].Draw(n->state.acid ? COLOR_GREEN : kWhite);
      waterfallDrawn = true;
      if (nAlpha != 1) GL_PopTint();
      GL_PopMatrix();
    }
    if (columnLight)
      DrawNamedImage("main_menus/final_column_light.png",
                     Point(-38, static_cast<int>(columnLightOffset)), kWhite);
    if (unfade) GL_PushTint(GL_Color(1, 1, 1, tileAlpha));
  }

  // The base of the tile.
  if (terrain == TERRAIN_WATER || terrain == TERRAIN_ICE || rubble_type == 2 ||
      IsRunning(tentacleGrab)) {
    DrawLiquid();
  } else if (terrain == TERRAIN_HOLE) {
  } else if (terrain == TERRAIN_SAND) {
    Blit(slots.sand[parity], kWhite);
  } else {
    const ImageData* ground = slots.ground[terrain == TERRAIN_BUILDING ? 1 : 0];
    // A custom picture replaces the tileset's ground, except for supervolcano tiles, which keep
    // the normal one.
    if (!custom.empty() && custom.find("supervolcano") == std::string::npos)
      ground = GetTileImage(GetTileset(), custom);
    if (ground) {
      // INT_MAX marks a picture without a position of its own, which is placed at the standard
      // floor point.
      if (ground->x == INT_MAX)
        ground->Render(kFloorAt, false, kWhite);
      else
        ground->Render(kWhite);
    }
  }

  if (teleporter != 0)
    DrawNamedImage(teleporter == 2 ? "combat/tele_B.png" : "combat/tele_A.png", Point(-27, 2),
                   kWhite);
  if (state.cracked) DrawNamedImage("combat/groundcrack.png", kWhite);
  // With a unit on the tile, this back part of the shield is left out.
  if (IsShielded() && !IsPawnSpace(true)) Blit(slots.shieldBack[GetBuildingKind()], kWhite);
  if (state.fire != FireState::kNone) {
    // Entries 1 and 2 are the normal fires, 4 and 5 their colourblind versions.
    const int index = (state.fire == FireState::kBurning ? 1 : 2) + (IsColorblind() ? 3 : 0);
    fireAnims[index].Draw(kWhite);
  }
  if (state.spikes) DrawNamedImage("combat/spike_back.png", kWhite);
  mountainCollapse.Update();
  if (terrain == TERRAIN_FOREST) {
    if (custom == "snow.png")
      DrawNamedImage("combat/tiles_snow/forest_0.png", kWhite);
    else
      Blit(slots.forest, kWhite);
  }
  // Rubble of type 1 is what a collapsed mountain leaves: frame 12 of the collapse, held still.
  // Type 0 is a ruined building and type 2 is drawn as liquid.
  if (terrain == TERRAIN_RUBBLE && rubble_type == 1) {
    const PointF at = mountainCollapse.GetPosition();
    mountainCollapse.DrawFrame(12, Point(static_cast<int>(at.x), static_cast<int>(at.y)));
  } else if (terrain == TERRAIN_BUILDING || (terrain == TERRAIN_RUBBLE && rubble_type == 0)) {
    const int most = health.GetMax();
    // The range check guards the array: a maximum health of 2 picks entry 1, and anything outside
    // 1 to 3 draws no base.
    if (most >= 1 && most <= 3 && rubble_type != 2) Blit(slots.buildingTile[most - 1], kWhite);
    if (terrain == TERRAIN_RUBBLE && buildingImage) GL_DrawMultiImage(buildingImage.get());
  }
  if (looper != -1) {
    const char* name = looper == 2   ? "combat/looper_ready.png"
                       : looper == 0 ? "combat/looper_off.png"
                                     : "combat/looper_on.png";
    DrawNamedImage(name, kFloorAt, kWhite);
  }
  if (terrain != TERRAIN_WATER && terrain != TERRAIN_MOUNTAIN && terrain != TERRAIN_ICE &&
      terrain != TERRAIN_HOLE) {
    if (state.pod == PodState::kOnBoard)
      Blit(state.secret != SecretState::kNone ? slots.podSecret : slots.pod, kWhite);
    else if (state.pod != PodState::kNone)
      Blit(slots.podEmpty, kWhite);
  }
  // Acid in water or under ice is coloured by DrawLiquid instead, so the pool is for the other
  // terrains.
  if (state.acid && terrain != TERRAIN_WATER && terrain != TERRAIN_ICE) {
    DrawNamedImage("effects/acid_pool" + std::to_string(acid_pool) + ".png", kWhite);
    acidAnim.Draw(kWhite);
  }

  // The coloured mark square.
  const int dy = GetSurfaceOffset().y;
  // White means no colour. The tile's own colour wins over the base colour, an occupant's
  // highlight only fills in when both are white, and a previewed unit or shown damage overrides
  // what came before.
  GL_Color colour = IsWhite(tileColor) ? baseTileColor : tileColor;
  const Pawn* occupant = GetPawn();
  if (occupant && IsWhite(colour) && occupant->ShowsSpaceColor() && !occupant->IsInvisible() &&
      !occupant->IsAnimationRunning())
    colour = occupant->GetHighlightBoxColor();
  if (previewPawn && previewPawn->HasHighlightMode()) colour = previewPawn->GetHighlightBoxColor();
  // The dimming for ice comes before the danger colour is chosen, so danger marks keep their full
  // strength.
  if (!IsWhite(colour) && terrain == TERRAIN_ICE) {
    colour.r *= 0.5f;
    colour.g *= 0.5f;
    colour.b *= 0.5f;
  }
  if (!previewDamage.bSimpleMark && previewDamage.GetShownDamage() > 0)
    colour = GetFlashingDangerColor();
  if (forPanel) colour = kWhite;
  if (!IsWhite(colour) && !forPanel) {
    if (colour.a >= 0.75f) colour.a = 0.5f;
    const auto& set = slots.squares[terrain == TERRAIN_SAND ? 1 + parity : 0];
    if (terrain == TERRAIN_ICE) colour.a = 0.75f;
    const Point at(-27, dy + 2);
    // With a previous colour still set, the square is drawn as two pictures, one in the new colour
    // and one in the last.
    if (IsWhite(lastTileColor)) {
      BlitAt(set[0], at, colour);
    } else {
      if (terrain == TERRAIN_ICE)
        lastTileColor.a = 0.75f;
      else if (lastTileColor.a >= 0.75f)
        lastTileColor.a = 0.5f;
      BlitAt(set[1], at, colour);
      BlitAt(set[2], at, lastTileColor);
    }
  }
  if (forPanel) return;

  // Edge lines: shadows along dry edges, colour borders and the selection outline.
  const Point lineAt(-28, dy + 1);
  const std::string p = std::to_string(parity);
  const bool sand = terrain == TERRAIN_SAND;
  const std::string upLine =
      sand ? "combat/square_line_sand_" + p + "_u.png" : "combat/square_line_u.png";
  const std::string leftLine =
      sand ? "combat/square_line_sand_" + p + "_l.png" : "combat/square_line_l.png";
  if (terrain == TERRAIN_ROAD || terrain == TERRAIN_BUILDING || terrain == TERRAIN_RUBBLE ||
      terrain == TERRAIN_FOREST) {
    auto low = [](int t) {
      return t == TERRAIN_WATER || t == TERRAIN_MOUNTAIN || t == TERRAIN_ICE || t == TERRAIN_SAND ||
             t == TERRAIN_HOLE;
    };
    // Black lines mark where this tile stands above its neighbour or at the edge of the board.
    if (low(neighborTerrain[DIR_UP]) || location.y == 0)
      DrawNamedImage(upLine, lineAt, COLOR_BLACK);
    if (low(neighborTerrain[DIR_LEFT]) || location.x == 0)
      DrawNamedImage(leftLine, lineAt, COLOR_BLACK);
  }
  // Looking only up and left means each shared edge is drawn by one tile, not by both.
  for (int dir : {DIR_UP, DIR_LEFT}) {
    const BoardSpace* n = neighbors[dir];
    if (!n || IsSameColor(n->tileColor, tileColor) || n->previewDamage.iPush != DIR_NONE ||
        terrain == TERRAIN_HOLE)
      continue;
    // A tile without a colour borrows its neighbour's, so a coloured area is outlined on all
    // sides.
    GL_Color line = IsWhite(tileColor) ? n->tileColor : tileColor;
    if (IsWhite(line)) continue;
    line.a = line.a < 0.25f ? 0.75f : 1.0f;
    DrawNamedImage(dir == DIR_UP ? upLine : leftLine, lineAt, line);
  }
  if (!IsGamepad() && !IsTouch()) {
    if (selected) {
      DrawNamedImage(sand ? "combat/square_line_sand_" + p + ".png" : "combat/square_line.png",
                     lineAt, COLOR_YELLOW);
    } else if (terrain != TERRAIN_HOLE) {
      // The selected tile's right and lower edges belong to its neighbours, which redraw them in
      // yellow over their own border lines.
      const bool left = neighbors[DIR_LEFT] && neighbors[DIR_LEFT]->selected;
      const bool up = neighbors[DIR_UP] && neighbors[DIR_UP]->selected;
      if (left)
        DrawNamedImage(leftLine, lineAt, COLOR_YELLOW);
      else if (up)
        DrawNamedImage(upLine, lineAt, COLOR_YELLOW);
    }
  }

  // Push and queued-shot marks on the surface.
  GL_PushMatrix();
  // The square had the surface offset in its own position; the marks below get it from the matrix.
  GL_Translate(0.0f, static_cast<float>(dy), 0.0f);
  const bool simple = previewDamage.bSimpleMark;
  const int shown = previewDamage.GetShownDamage();
  if (previewDamage.iPush != DIR_NONE) {
    GL_Color push(149, 143, 130, simple ? 0.3f : 0.7f);
    if (!simple && occupant && !occupant->IsGuarding()) push = GL_Color(213, 200, 60, 1);
    DrawNamedImage("combat/push_box.png", kFloorAt, push);
  }
  // A simple mark that only pushes shows just the push box; the shot mark needs damage or no push
  // at all.
  if (simple && (previewDamage.iPush == DIR_NONE || shown > 0)) {
    GL_Color mark = GetTileset().find("snow") != std::string::npos ? COLOR_GRAY : kLightGray;
    if (shown > 0) mark = GetFlashingDangerColor();
    // Set after the danger colour, so queued shots stay faint even when they deal damage.
    if (queued && !previewPawn) mark.a = 0.25f;
    queuedShot.UpdateAndDraw(mark);
  }
  GL_PopMatrix();

  for (Animation& a : animations)
    if (a.GetLayer() == LAYER_FLOOR) a.Draw(kWhite);
  if (IsRunning(destroyedAnim)) destroyedAnim.Draw(kWhite);
  // Units that are leaving are drawn with the ground, after the marks.
  for (Pawn* p : pawns)
    if (p->IsLeaving()) p->Draw(false, -1);
  if (IsRunning(tentacleGrab)) tentacleGrab.Draw(kWhite);
}

void BoardSpace::DrawLiquid() {
  const TilesetSlots& slots = GetTilesetSlots();
  const int terrain = state.terrain;
  // A unit about to walk here that freezes the water it walks on shows the ice it will leave.
  const bool freezeWalker = previewPawn && previewPawn->IsAbility("Freeze_Walk");
  if (terrain == TERRAIN_ICE || freezeWalker) {
    // Ice is laid over the liquid beneath it. Lava takes precedence over acid, and acid over plain
    // water.
    Blit(lava ? slots.lava : state.acid ? slots.acid[0] : slots.water[0], kWhite);
    // Two looks alternate across the board, each with a second picture for health below 2: tile
    // (3,4) at health 1 uses 2 + 1 = 3.
    const int index = ((location.x + location.y) % 2 == 0 ? 0 : 2) + (health.GetValue() < 2);
    const GL_Color over = lava         ? GL_Color(255, 125, 25, 1)
                          : state.acid ? GL_Color(175, 255, 175, 1)
                                       : kWhite;
    Blit(slots.ice[index], over);
    return;
  }
  if (terrain != TERRAIN_WATER && rubble_type != 2) return;
  if (slots.waterAnim) waterAnim.SetImage(slots.waterAnim);
  // Lava has a single picture, so the edge choice below applies to water and acid only.
  if (lava) {
    Blit(slots.lava, kWhite);
    return;
  }
  auto wet = [this](int dir) {
    const BoardSpace* n = neighbors[dir];
    const int t = neighborTerrain[dir];
    // Holes and ice count as wet, so no bank is drawn towards them.
    return (n && n->state.terrain == TERRAIN_WATER) || t == TERRAIN_HOLE || t == TERRAIN_ICE;
  };
  const bool up = wet(DIR_UP);
  const bool left = wet(DIR_LEFT);
  // The slot tells which sides continue the liquid: 0 for both, 1 for up only, 2 for left only, 3
  // for neither.
  const int slot = up && left ? 0 : left ? 2 : up ? 1 : 3;
  Blit(state.acid ? slots.acid[slot] : slots.water[slot], kWhite);
  if (state.acid) {
    GL_PushMatrix();
    GL_Translate(GetSurfaceOffset());
    acidAnim.Draw(kWhite);
    GL_PopMatrix();
  } else {
    waterAnim.Draw(kWhite);
  }
}

void BoardSpace::DrawOverlay(bool forPanel) {
  if (showGrid) {
    GL_PushMatrix();
    GL_PushTint(GL_Color(1, 1, 1, 1));
    const float offset = GetBounceOffset();
    // Takes the bounce back out, so the coordinates stay still while the tile moves.
    if (offset != 0) GL_Translate(0.0f, -offset, 0.0f);
    // Numbers run along the y = 7 edge, from 8 at x = 0 down to 1 at x = 7.
    if (location.y == 7)
      DrawNamedImage("ui/overlay/overlay_" + std::to_string(8 - location.x) + ".png",
                     Point(-28, 35), kWhite);
    // Letters run along the x = 7 edge, H at y = 0 to A at y = 7. The range check keeps the index
    // inside the string.
    if (location.x == 7 && location.y >= 0 && location.y < 8)
      DrawNamedImage(std::string("ui/overlay/overlay_") + "HGFEDCBA"[location.y] + ".png",
                     Point(14, 35), kWhite);
    GL_PopTint();
    GL_PopMatrix();
  }
  if (!markImage.empty() && !forPanel) {
    float a = 1.0f;
    if (!IsMarksOpaque() && !selected) {
      // Marks are more solid where the ground would swallow them: on lava in an ordinary tileset,
      // 0.65 + 0.35 gives 1.
      a = GetTileset() == "tiles_sand" ? 0.75f : 0.65f;
      if (lava) a += 0.35f;
      if (IsColorblind()) a += 0.25f;
    }
    GL_PushMatrix();
    GL_Translate(GetSurfaceOffset());
    DrawNamedImage(markImage, markColor.WithAlpha(a));
    GL_PopMatrix();
  }
  // Fire and forest were painted over the cracks in DrawGround, so they are drawn once more,
  // slightly transparent.
  if (state.cracked && (state.fire != FireState::kNone || state.terrain == TERRAIN_FOREST))
    DrawNamedImage("combat/groundcrack.png", 0.75f);
  DrawMoveArrows(1.0f);
  alert.DrawTileMarker();
}

// ---- Bounce ------------------------------------------------------------------------------------

void BoardSpace::Bounce(int amount, int mode, float duration, float delay) {
  // A unit that covers more than one tile keeps its tile still: small bounces and fades are
  // refused there.
  const Pawn* occupant = GetPawn();
  if (std::abs(amount) <= 9 && occupant && !occupant->GetExtraSpaces().empty()) return;
  bounceAmount = amount;
  bounceMode = mode;
  bounceMotion.SetDuration(duration);
  // Only the two fade modes ease in and out; bounces and drops move linearly.
  if (mode == 2 || mode == 3)
    bounceMotion.SetEase(0.15f, 0.15f);
  else
    bounceMotion.eased = false;
  bounceDelay.SetDuration(delay);
  bounceMotion.Start(0.0f);
  if (delay > 0) bounceDelay.Start(0.0f);
}

void BoardSpace::Fade(int mode) {
  // Mode 3 remains set after the fade ends and keeps the tile hidden. Starting it again would make
  // the tile reappear just to fade once more.
  if (mode == FADE_OUT && bounceMode == 3) return;
  // The amount is 0, so the tile fades without moving.
  Bounce(0, mode == FADE_IN ? 2 : 3, 1.0f, 1.0f);
}

float BoardSpace::GetBounceOffset() const {
  // A resting tile has no offset, except after a fade-out, which holds its final position.
  if (!bounceMotion.active && bounceMode != 3) return 0.0f;
  const float p = bounceMotion.GetProgress(-1);
  float shape = 0.0f;
  switch (bounceMode) {
    case 0:
      // Out and back: with an amount of -7, progress 0.25 gives -3.5, 0.5 gives -7 and 0.75 gives
      // -3.5. Mode 2 instead runs from the full amount to 0, and the others from 0 to the full
      // amount.
      shape = p < 0.5f ? 2.0f * p : 2.0f - 2.0f * p;
      break;
    case 2:
      shape = 1.0f - p;
      break;
    default:
      shape = p;
      break;
  }
  return bounceAmount * shape;
}

float BoardSpace::GetBounceAlpha() const {
  const float p = bounceMotion.GetProgress(-1);
  const bool moving = bounceMotion.active;
  switch (bounceMode) {
    case 1:
      return moving ? 1.0f - p : 1.0f;
    case 2:
      // Fully visible after the first fifth of the motion; beyond that the value climbs to 5,
      // which Draw caps at 1.
      if (moving) return p / 0.2f;
      // Before a delayed fade-in starts the tile is hidden, and once it is over the tile is solid.
      return bounceDelay.active ? 0.0f : 1.0f;
    case 3:
      if (!moving) return 0.0f;
      // Stays solid until the last fifth: progress 0.9 gives about 0.5. Once the motion stops, the
      // line above keeps the tile at 0.
      return p > 0.8f ? (1.0f - p) / 0.2f : 1.0f;
    default:
      return 1.0f;
  }
}
