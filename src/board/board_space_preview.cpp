// Layers 2 and 3 of a tile: what is about to happen on it. The move path of the selected unit,
// projectile and artillery marks, the emerge icon, unit overlays, the state icon, the damage
// preview, grid power pips, alerts and the popups of people saved or lost.

#include <climits>
#include <string>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/board_constants.h"
#include "board/board_space.h"
#include "board/power_bar.h"
#include "board/tile_drawing.h"
#include "core/constants.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "units/pawn.h"

using namespace tile_drawing;

namespace {

// Marks the entries whose highlight value is 2, for projectiles and artillery alike.
constexpr GL_Color kPink(242, 133, 133, 1);
// The image's registered position, or `fallback` when it has none.
void DrawAtRegisteredOr(const std::string& name, Point fallback, GL_Color colour) {
  // A picture that cannot be found draws nothing. An x of INT_MAX means that no position was
  // registered.
  const ImageData* image = gResourceControl.GetImage(name);
  if (!image) return;
  if (image->x == INT_MAX)
    image->Render(fallback, false, colour);
  else
    image->Render(colour);
}

// Opposite directions lie two apart, counted round: 1 and 3 match, and so do 3 and 1, since 5 % 4
// is 1. Anything outside 0 to 3 gives false.
bool IsOpposite(int a, int b) { return a >= 0 && a < 4 && b >= 0 && b < 4 && (a + 2) % 4 == b; }

}  // namespace

// ---- Layer 2 -----------------------------------------------------------------------------------

void BoardSpace::DrawPreviews(bool forPanel) {
  const int terrain = state.terrain;
  if (IsHighlighted() && !forPanel) {
    GL_PushMatrix();
    GL_Translate(GetSurfaceOffset());
    const GL_Color edge = GetHighlightColor().WithAlpha(0.75f);
    // The counterpart to the left and up sides in DrawObjects. These two come after the units and
    // so lie in front of them.
    const BoardSpace* down = neighbors[DIR_DOWN];
    const BoardSpace* right = neighbors[DIR_RIGHT];
    if (!down || !down->IsHighlighted()) selectedDirs[DIR_DOWN].Draw(edge);
    if (!right || !right->IsHighlighted()) selectedDirs[DIR_RIGHT].Draw(edge);
    GL_PopMatrix();
  }

  for (Animation& a : animations)
    if (a.GetLayer() == LAYER_SKY) a.Draw(kWhite);

  const Pawn* occupant = GetPawn();
  // A unit standing here hides the icon unless it is busy.
  if (emerging && (!occupant || occupant->IsBusy())) {
    const bool cb = IsColorblind();
    // Selection gives full strength; otherwise the colour-blind icon is slightly stronger than the
    // normal one.
    const float alpha = selected ? 1.0f : cb ? 0.7f : 0.6f;
    DrawNamedImage(std::string("combat/icons/icon_") + (cb ? "emerge_cb" : "emerge") + "_glow.png",
                   GL_Color(255, 255, 255, alpha));
  }

  if (populationPopupTimer.active) {
    // Drawn before the timer advances, so the popup is still shown in the frame in which it ends.
    DrawPopulation();
    populationPopupTimer.Update();
    if (populationPopupTimer.GetProgress(-1) >= 1.0f) populationPopupTimer.Stop(false);
  }

  // Path pieces show through tall or sunken terrain, and over smoke at full strength.
  const bool tall = terrain == TERRAIN_BUILDING || terrain == TERRAIN_WATER ||
                    terrain == TERRAIN_MOUNTAIN || terrain == TERRAIN_HOLE;
  // The two calls are independent: a building tile in smoke gets its path at half and then at full
  // strength. Open ground without smoke draws no path here.
  if (!forPanel && tall) DrawMoveArrows(0.5f);
  if (state.smoke) DrawMoveArrows(1.0f);

  DrawProjectileMarks();
}

void BoardSpace::DrawMoveArrows(float scale) {
  // Remembers the first piece without danger, which is drawn a second time at the end so that it
  // lies on top of the others.
  int firstSafe = -1;
  for (size_t i = 0; i < pathPieces.size(); ++i) {
    if (pathPieces[i].danger == 0) {
      firstSafe = static_cast<int>(i);
      break;
    }
  }
  // A queued step or a projectile mark on the tile takes the emphasis off the last piece. Without
  // them, three pieces at scale 0.5 get 0.375, 0.375 and 0.5, and the first safe one is then
  // repeated at 0.5.
  const bool faint = queued || !previewListA.empty();
  for (size_t i = 0; i < pathPieces.size(); ++i) {
    const PathPiece& p = pathPieces[i];
    const float a = faint ? 0.75f : (i + 1 == pathPieces.size() ? 1.0f : 0.75f);
    DrawMoveArrowPiece(p.in, p.out, p.danger, p.colour, scale * a);
  }
  if (firstSafe >= 0) {
    const PathPiece& p = pathPieces[firstSafe];
    DrawMoveArrowPiece(p.in, p.out, p.danger, p.colour, scale);
  }
}

void BoardSpace::DrawMoveArrowPiece(int in, int out, int danger, int colour, float alpha) {
  // `in` and `out` are the sides through which the path enters and leaves; a piece with neither
  // has no shape to draw.
  if (in == DIR_NONE && out == DIR_NONE) return;
  // Danger halves the strength, but green keeps three quarters of it: from alpha 1 a dangerous
  // green piece gets 0.75 and a dangerous piece in the default colour 0.5.
  const float a = danger != 0 ? 0.5f * alpha : alpha;
  GL_Color c;
  if (colour == 2)
    c = COLOR_GRAY.WithAlpha(a);
  else if (colour == 1)
    c = COLOR_GREEN.WithAlpha(danger != 0 ? alpha * 0.75f : alpha);
  else
    c = (danger != 0 ? GetDangerColor() : COLOR_YELLOW).WithAlpha(a);

  static const std::string kBase = "combat/icons/movearrow_";
  if (in == DIR_NONE || out == DIR_NONE) {
    // With no way out the path ends here and gets the arrow head; with no way in it starts here
    // and gets a cap.
    const bool end = out == DIR_NONE;
    const int d = end ? in : out;
    // Guards the two four-entry tables below.
    if (d < 0 || d > 3) return;
    static const char* const kSuffix[4] = {"d.png", "l.png", "u.png", "r.png"};
    static const Point kAt[4] = {Point(-27, -1), Point(-26, 1), Point(-27, 0), Point(-27, 0)};
    DrawNamedImage(kBase + (end ? "" : "cap_") + kSuffix[d], kAt[d], c);
    return;
  }
  if (IsOpposite(in, out)) {
    if (out == DIR_RIGHT || out == DIR_LEFT)
      DrawNamedImage(kBase + "lr.png", Point(-26, 1), c);
    else
      DrawNamedImage(kBase + "du.png", Point(-27, 0), c);
    return;
  }
  // Ignores the order, so a path from up to left and one from left to up share a corner picture.
  // Two equal sides match nothing, leave `corner` at 0 and draw nothing.
  auto pair = [&](int x, int y) { return (in == x && out == y) || (in == y && out == x); };
  int corner = 0;
  if (pair(DIR_UP, DIR_LEFT)) corner = 2;
  if (pair(DIR_DOWN, DIR_LEFT)) corner = 4;
  if (pair(DIR_DOWN, DIR_RIGHT)) corner = 1;
  if (pair(DIR_UP, DIR_RIGHT)) corner = 3;
  if (corner != 0) DrawNamedImage(kBase + "corner" + std::to_string(corner) + ".png", c);
}

void BoardSpace::DrawProjectileMarks() {
  // List B may be shorter than list A: a missing value counts as 0 (highlighted).
  auto highlight = [this](size_t i) { return i < previewListB.size() ? previewListB[i] : 0; };
  // 4 stands for "nothing aimed". The first entry with highlight 0 is remembered here and drawn
  // again in yellow after the loop, above the other marks.
  int aimed = 4;
  for (size_t i = 0; i < previewListA.size(); ++i) {
    if (highlight(i) == 0) {
      aimed = previewListA[i];
      break;
    }
  }
  for (size_t i = 0; i < previewListA.size(); ++i) {
    const int kind = previewListA[i];
    GL_Color c = highlight(i) == 2 ? kPink : GetDangerColor().WithAlpha(0.25f);
    // The last entry stands out at full strength unless a full damage step is queued on the tile.
    if (i + 1 == previewListA.size() && !queued) c.a = 1.0f;
    if (kind < 5) {
      DrawNamedImage("combat/projectile_arrow_" + std::to_string(kind) + ".png", c);
      continue;
    }
    if (kind >= 100 && highlight(i) == 0) c = COLOR_YELLOW;
    // Replaces the alpha chosen above, so for kinds from 5 up the position in the list makes no
    // difference.
    c.a = queued ? 0.25f : 1.0f;
    DrawShotMark(kind, c);
  }
  if (aimed == 4) return;
  if (aimed < 5)
    DrawNamedImage("combat/projectile_arrow_" + std::to_string(aimed) + ".png", COLOR_YELLOW);
  else
    DrawShotMark(aimed, COLOR_YELLOW);
}

void BoardSpace::DrawShotMark(int kind, GL_Color colour) {
  // From 100 up the kind carries the number of the melee picture: 102 draws melee_2.png.
  if (kind >= 100) {
    // A colour taken for yellow gets full strength back, whatever alpha the caller set.
    if (IsSameColor(colour, COLOR_YELLOW)) colour.a = 1.0f;
    DrawNamedImage("combat/melee_" + std::to_string(kind - 100) + ".png", colour);
    return;
  }
  // Other shot kinds are two dots at registered positions: kind 7 uses the down pair, the rest the
  // left pair.
  const char* first = kind == 7 ? "proj_close_down1" : "proj_close_left1";
  const char* second = kind == 7 ? "proj_close_down2" : "proj_close_left2";
  DrawNamedImage("combat/artillery_dot.png", GetImageLoc(first), colour);
  DrawNamedImage("combat/artillery_dot.png", GetImageLoc(second), colour);
}

// ---- Layer 3 -----------------------------------------------------------------------------------

void BoardSpace::DrawIcons() {
  const int terrain = state.terrain;
  for (int i = 0; i < 4; ++i) {
    // Values as stored by SetArtilleryMark: 0 is no mark, 1 the up icon and anything else the down
    // icon.
    if (artilleryMarks[i] == 0) continue;
    const std::string base =
        artilleryMarks[i] == 1 ? "combat/artillery_icon_up" : "combat/artillery_icon_down";
    const ImageData* image = gResourceControl.GetImage(base + ".png");
    if (image)
      image->Render(GetImageLoc(base + "_" + std::to_string(i)), i < 2,
                    artilleryAlt[i] ? kPink : GetDangerColor());
  }

  for (Pawn* p : pawns) {
    if (p->GetSpace() != location) continue;
    // DrawGrapple skipped these units, so the whole unit is drawn here, above the tile's objects,
    // and gets no overlay.
    if (p->IsProjectileBusy()) {
      p->Draw(false, 0);
      continue;
    }
    GL_PushMatrix();
    // On ice the overlay of a unit that does not fly sits 5 pixels lower.
    if (terrain == TERRAIN_ICE && !p->IsFlying()) GL_Translate(0.0f, 5.0f, 0.0f);
    p->DrawOverlay(previewFlag, location);
    GL_PopMatrix();
  }
  // A real unit on the tile takes precedence over the preview unit's overlay unless previewFlag is
  // set.
  if (previewPawn && (pawns.empty() || previewFlag)) previewPawn->DrawOverlay(false, location);

  if (pawns.empty() && !previewPawn) {
    const std::string key = GetStateKey(0);
    // The icon is limited to an empty tile in one of these states, and to moments when no
    // animation is attached to the tile. The key comes from GetStateKey, so a full damage preview,
    // which yields an empty key, hides it too.
    const bool shows = (state.acid && terrain != TERRAIN_ICE) || state.fire != FireState::kNone ||
                       (state.smoke && terrain != TERRAIN_FOREST) ||
                       (state.cracked && terrain == TERRAIN_FOREST);
    if (!key.empty() && key != "kill" && animations.empty() && shows)
      DrawAtRegisteredOr("combat/icons/icon_" + key + "_glow.png", Point(-13, 17), kWhite);
  }

  DrawDamagePreview();
  DrawBuildingPower();

  const Pawn* occupant = GetPawn();
  // A selected enemy explains itself with a box built anew for each draw. An alert already showing
  // on the tile goes first, and the enemy phase shows none.
  if (!alert.IsShowing() && selected && occupant && occupant->IsEnemy() &&
      !occupant->IsNotAttacking() && !GameEventLog::IsEvent(GameEvent::EnemyPhase)) {
    AlertText box;
    box.SetAlert(occupant->GetLeader() == 0 ? "Alert_Attacking" : "Alert_Passive", Point(0, 0),
                 false);
    box.Draw();
  }
  tileText.Draw();

  const std::string& tileset = GetTileset();
  // These two tilesets show no casualties, and the timer is not advanced for them here.
  if (populationLossTimer.active && tileset != "tiles_lava" && tileset != "tiles_volcano") {
    populationLossTimer.Update();
    const float f = populationLossTimer.GetFadeInOut(0.1f, 0.95f);
    // These languages have fonts of their own, printed at half scale; the rest use font 9 at full
    // size.
    const bool small = IsSimplifiedChinese() || IsTraditionalChinese() || IsJapanese() ||
                       IsKorean() || IsThai() || IsArabic();
    const int font = IsSimplifiedChinese()    ? 110
                     : IsTraditionalChinese() ? 410
                     : IsJapanese()           ? 210
                     : IsKorean()             ? 310
                     : IsThai()               ? 510
                     : IsArabic()             ? 610
                                              : 9;
    const float s = small ? 0.5f : 1.0f;
    const GL_Color text(255, 64, 64, f);
    const GL_Color outline(0, 0, 0, f);
    GL_PushMatrix();
    // Makes room for a third digit: 99 starts 5 pixels to the left and 100 starts 10.
    GL_Translate(peopleLost < 100 ? -5.0f : -10.0f, 12.0f, 0.0f);
    // The inner matrix confines the number's scale, so the caption's offset below is still
    // measured in unscaled pixels.
    GL_PushMatrix();
    GL_Scale(s);
    PrintStringOutlined(font, Point(0, 0), std::to_string(peopleLost), text, outline);
    GL_PopMatrix();
    GL_Translate(9.0f, 14.0f, 0.0f);
    GL_Scale(s);
    PrintStringCenteredOutlined(font, Point(0, 0), GetText("Alert_Casualties", "", "", ""), text,
                                outline);
    GL_PopMatrix();
  }
}

void BoardSpace::DrawBuildingPower() {
  // Pips appear on a selected tile or when damage to the building is expected. An unpowered
  // building has none unless it is a unique one.
  if (!IsSelected() && buildingDamagePreview <= 0) return;
  const bool building = state.terrain == TERRAIN_BUILDING && IsPowered();
  if (!building && unique.empty()) return;
  const ValueBar bar = GetHealth();
  const int m = bar.GetMax();
  const int v = bar.GetValue();
  const int c = buildingDamagePreview;
  for (int k = 0; k < m; ++k) {
    const GL_Color colour = k < v ? COLOR_YELLOW : COLOR_BLACK;
    // Damage takes pips from the top of the filled ones. With maximum 3, value 2 and damage 1, pip
    // 0 stays yellow, pip 1 blinks and pip 2 is already black. Damage above the value makes all
    // filled pips blink.
    const bool losing = k < v && c >= 1 && k >= v - c;
    // The position is registered by maximum and pip, such as building_3_1, and a unique building
    // shifts it 10 pixels to the right.
    Point p = GetImageLoc("building_" + std::to_string(m) + "_" + std::to_string(k));
    if (!unique.empty()) p.x += 10;
    p = p + Point(5, -4);
    DrawNamedImage("combat/icons/icon_gridpower_glow.png", p, colour);
    // Without a power bar there is no blinking, and the pip keeps its plain colour.
    if (losing && GetPowerBar())
      DrawNamedImage("combat/icons/icon_gridpower_glow_inner.png", p,
                     COLOR_BLACK.WithAlpha(1.0f - PowerBar::GetBlinkAlpha()));
    DrawNamedImage("combat/icons/icon_gridpower_glow_ol.png", p, kWhite);
  }
}
