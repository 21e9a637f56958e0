// A unit on screen: its body with the transitions of arriving, leaving and leaping, the outline
// in its team colour, the washes of its status, the fire, acid and infection overlays, the ice
// block, the shield, the rising buff icon and the armor flash; and the small pictures other
// screens draw of a unit or a unit type (body at a point, health bar, stat boxes).

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "core/constants.h"
#include "core/geometry.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "text/print.h"
#include "units/pawn.h"

namespace {

// Stands for no body drawn. It lies one past the last index DrawOutline accepts, so Draw tests for
// it before it uses drawnAnimIndex as an index into the animations.
constexpr int kNoBody = 9;
constexpr int kAnimIdle = 0;
constexpr int kAnimBrokenWater = 2;
constexpr int kAnimWater = 4;
constexpr int kAnimActive = 5;
constexpr int kAnimOff = 7;
constexpr size_t kTrailLength = 8;
constexpr int kStatFont = 701;

constexpr GL_Color kLightGray(190, 190, 190, 1);
constexpr GL_Color kColorblindEnemy(242, 110, 225, 1);
constexpr GL_Color kPlayerMode3(255, 155, 141, 1);
constexpr GL_Color kBoxPlayer(178, 186, 154, 1);
constexpr GL_Color kBoxOther(144, 150, 179, 1);
constexpr GL_Color kBoostWash(1, 0, 1, 1);  // 0-1 scale
constexpr GL_Color kInfectedWash(114, 30, 183, 1);
constexpr GL_Color kBuffReversed(100, 100, 100, 1);

// Back and front picture of each shield shape in the shared shield slots: plain, large, a dam
// and a train.
constexpr int kShieldBack[4] = {0, 2, 5, 7};
constexpr int kShieldFront[4] = {1, 3, 4, 6};

// A finished animation counts as not playing even while its tracker is still active, so a last
// frame left standing does not hold up the next state.
bool IsPlaying(const Animation& a) { return a.IsValid() && a.tracker.active && !a.IsDone(); }

GL_Color White(float alpha) { return COLOR_WHITE.WithAlpha(alpha); }

void Translate(Point p) { GL_Translate(p); }

}  // namespace

// Paints from back to front, so the order of the steps is the layering. It also advances the
// shake, body, shield, buff and damage trackers as it goes, which ties their pace to the number of
// calls. The body it picks stays in drawnAnimIndex for a later DrawOutline. Both ways out after
// the push must pop the matrix, and the tint if one was pushed.
void Pawn::Draw(bool ghost, int waterMode, int) {
  if (highlightMode != 0) return;
  GL_PushMatrix();

  // 1: hover and shake.
  if (IsFlying()) GL_Translate(0.0f, GetHoverOffset(false), 0.0f);
  Shaker::Update();
  const PointF shake = GetOffset();
  GL_Translate(shake.x, shake.y, 0.0f);

  // 2: the trail of a leap, newest first.
  const bool leaping = projectile.IsActive();
  if (leaping) {
    for (size_t j = leapTrail.size(); j-- > 0;) {
      GL_PushMatrix();
      Translate(leapTrail[j]);
      // The alpha grows with the index: the oldest point (j = 0) gets 0, j = 1 gets 0.375 and j =
      // 6 about 0.64.
      animations[kAnimIdle].Draw(White(0.75f * j / (j + 1.0f)));
      GL_PopMatrix();
    }
  } else {
    // Emptied as soon as no leap runs, so the next one does not start with old points.
    leapTrail.clear();
  }

  // 3: arriving and leaving. The tint may ask for an alpha above 1 early in an arrival; the
  // unit is simply opaque then.
  bool tinted = false;
  if (deathTracker.active) {
    const float p = deathTracker.GetProgress(-1);
    GL_Translate(0.0f, static_cast<float>(GetTransitionOffset()), 0.0f);
    if (!IsDead()) {
      const bool fading = deathState >= 2 && deathState <= 4;
      // One tracker serves arrivals and departures. A departure is opaque up to p = 0.5 and then
      // fades, with 0.5 at p = 0.75; an arrival reaches 0.5 at p = 0.25 and is opaque from halfway
      // on.
      const float a = fading ? 2.0f * (1.0f - p) : 2.0f * p;
      GL_PushTint(GL_Color(1, 1, 1, std::min(a, 1.0f)));
      tinted = true;
    }
  } else if (deathState < 2 || deathState > 4) {
    // With no transition running, the state settles at 5, which has no offset. States 2 to 4 are
    // kept after their tracker ends, because Fall reads states 2 and 4 to tell that the unit has
    // already fallen.
    deathState = 5;
  }

  // 4: the leap's offset from the tile; a charge leaves a trail.
  if (leaping) {
    // The unit's location is already the landing tile during a leap, so the flight is drawn as the
    // projectile's distance from that tile. Without a board the distance is measured from (0, 0).
    const Point tile = board ? board->TileToPixel(location) : Point(0, 0);
    const Point d = projectile.GetScreenPos() - tile;
    Translate(d);
    if (!projectile.IsArc()) {
      leapTrail.emplace_back(d.x, d.y - 21);
      // Trimmed on reaching eight, so seven points at most remain. The point just added shows from
      // the next call on, as the trail has already been painted in this one.
      if (leapTrail.size() >= kTrailLength) leapTrail.erase(leapTrail.begin());
    }
  }

  // 5
  if (pushTracker.active) ApplyPushOffset();

  // 6: the dead and the time-travelled.
  if (IsDead() || timeTravelDone) {
    Animation& death = animations[kAnimDeath];
    drawnAnimIndex = kNoBody;
    if (IsPlaying(death)) {
      death.Update();
      death.Draw(state.bAcid && !IsCorpse() ? COLOR_GREEN : COLOR_WHITE);
      if (death.IsDone()) death.tracker.Stop(false);
      drawnAnimIndex = kAnimDeath;
    } else if (IsCorpse()) {
      const int index = IsSubmerged() ? kAnimBrokenWater : kAnimBroken;
      GetAnimation(index).Draw(HasMutationEffect(LEADER_NECRO) ? COLOR_WHITE : COLOR_GRAY);
      drawnAnimIndex = index;
    }
    DrawIceAnim();
    if (tinted) GL_PopTint();
    GL_PopMatrix();
    // Drawn after both pops, so neither the tint nor the hover, shake and transition offsets
    // affect it.
    if (IsPlaying(timeTravelAnim)) timeTravelAnim.Draw(COLOR_WHITE);
    return;
  }

  // 7: which body.
  drawnAnimIndex = kAnimIdle;
  const bool inWater = massive && (!IsDead() || IsCorpse()) && board &&
                       board->GetSpace(location).GetTerrain() == TERRAIN_WATER &&
                       animations[kAnimWater].IsValid() && !deathTracker.active;
  // Mode 0 never picks the water body, mode 1 asks for it wherever the unit stands, and other
  // modes need the unit to be in water. A unit that is not massive has no body picture under mode
  // 1.
  if (waterMode != 0 && (waterMode == 1 || inWater) && !flying && !IsAbility("Freeze_Walk")) {
    drawnAnimIndex = !massive || (IsDead() && !IsCorpse()) ? kNoBody : kAnimWater;
  } else if (!bPowered && animations[kAnimOff].IsValid()) {
    drawnAnimIndex = kAnimOff;
  } else if (bPowered && !IsFrozen() && animations[kAnimActive].IsValid()) {
    drawnAnimIndex = kAnimActive;
  }

  // 8: an attack still aimed shows red.
  if (IsQueuedStillValid() && !GameEventLog::IsEvent(GameEvent::WeaponArmed) && board)
    highlightColor = COLOR_RED;

  // 9, 10
  float a = ghost ? 0.35f : 1.0f;
  if (IsPlaying(riftAnim)) {
    const float p = riftAnim.GetProgress();
    // A rift runs twice. While queuedMove is still a valid tile the unit fades out; UpdateRift
    // then moves it, resets queuedMove and restarts the animation, and the same line fades it in.
    // This replaces the ghost alpha.
    a = board && board->IsValid(queuedMove) ? 1.0f - p : p;
  }
  std::vector<Point> extraOffsets;
  if (board)
    for (const Point& extra : extraSpaces)
      extraOffsets.push_back(board->TileDeltaToPixel(location, extra));

  // 11: the shield behind the unit.
  GL_Color shieldColour = COLOR_WHITE;
  if (IsAbility("Pelmar_Skill")) shieldColour = COLOR_GREEN;
  // Tested after the ability's green, so yellow wins when both apply.
  if (HasTurnShield() && GameEventLog::IsEvent(GameEvent::PlayerEffectMarked))
    shieldColour = COLOR_YELLOW;
  int shape = GetShieldStyle();
  if (!extraOffsets.empty())
    shape = GetDirection(location - extraOffsets.front()) == DIR_RIGHT ? 3 : 2;
  // Captures by reference, so the back and front pictures share shape, colour and alpha and differ
  // just in the slot table passed in. An empty slot draws nothing.
  auto drawShield = [&](const int* slots) {
    if (const ImageData* image = shieldImages[slots[shape]])
      image->Render(shieldColour.WithAlpha(a));
  };
  if (!invisible && IsShield()) drawShield(kShieldBack);

  // 12: the body and its washes.
  Animation& emerge = animations[kAnimEmerge];
  // Acid uses this value and fire and infection use one minus it, so those washes pulse in
  // opposite phase.
  const float pingPong = idleTracker.GetPingPong(false);
  // While it plays, the emerging animation takes the place of the body, and with it the outline,
  // the boost and the damage flash.
  if (IsPlaying(emerge)) {
    emerge.Draw(White(a));
    if (state.bAcid) emerge.Draw(COLOR_GREEN.WithAlpha(pingPong));
    if (state.bOnFire) emerge.Draw(White(1.0f - pingPong));
  } else if (ghost) {
    // A ghost is drawn without an update, so previews do not advance the animation they share with
    // the real unit.
    if (drawnAnimIndex != kNoBody) animations[drawnAnimIndex].Draw(White(a));
  } else if (!invisible && drawnAnimIndex != kNoBody) {
    Animation& body = animations[drawnAnimIndex];
    body.Update();
    const GL_Color team = GetTeamColor();
    if (!IsNoneColor(team) && !IsSameColor(team, COLOR_WHITE) && !deathTracker.active)
      body.DrawOutline(team.WithAlpha(a));
    body.SetRow(offset);
    body.Draw(White(a));
    // Only one wash shows, in the order boosted, acid, fire, infected: a unit both burning and in
    // acid pulses green, not orange.
    if (IsBoosted()) {
      body.DrawOutline(kBoostWash.WithAlpha(0.75f * pingPong));
    } else if (state.bAcid) {
      body.Draw(COLOR_GREEN.WithAlpha(pingPong));
    } else if (state.bOnFire) {
      body.Draw(COLOR_ORANGE.WithAlpha(1.0f - pingPong));
    } else if (state.bInfected) {
      body.Draw(kInfectedWash.WithAlpha(1.0f - pingPong));
    }
    // Reads the tracker before the armor step below advances it. A tentacle hit changes the flash
    // colour here and leaves out the armor icon there.
    if (damageTracker.active) {
      const GL_Color flash =
          tentacleFlash ? GL_Color(230, 190, 250, 1) : GL_Color(175, 175, 175, 1);
      body.DrawOutline(flash.WithAlpha(0.5f * damageTracker.GetTriangleWave()));
    }
  }

  // 13
  for (Animation& an : fireAnims) an.Draw(White(a));
  // Ice hides the acid overlay; the green wash over the ice block shows the acid instead.
  if (!IsFrozen())
    for (Animation& an : acidAnims) an.Draw(White(a));
  for (Animation& an : infectedAnims) an.Draw(White(a));

  // 14: the ice block.
  if (!invisible && !DrawIceAnim() && IsFrozen()) {
    // The still picture is used only when DrawIceAnim has returned false, so the two are not laid
    // over each other.
    DrawNamedImage("combat/iceblock.png", COLOR_WHITE);
    if (state.bAcid) DrawNamedImage("combat/iceblock.png", COLOR_GREEN.WithAlpha(pingPong));
    for (const Point& o : extraOffsets) {
      GL_PushMatrix();
      Translate(o);
      DrawNamedImage("combat/iceblock.png", COLOR_WHITE);
      GL_PopMatrix();
    }
  }

  // 15: the shield in front, or its appearing and breaking.
  if (!invisible) {
    // While this animation runs it replaces the front picture, but the back one is still drawn if
    // the unit has a shield.
    shieldAnim.Update();
    if (!shieldAnim.IsDone())
      shieldAnim.Draw(shieldColour);
    else if (IsShield())
      drawShield(kShieldFront);
  }

  // 16: the buff icon rises over the body.
  if (buffTracker.active && drawnAnimIndex != kNoBody && !leaping) {
    // Updated only when the icon can be seen, so during a leap or without a body the rise waits
    // instead of running out unseen.
    buffTracker.Update();
    const float p = buffTracker.GetProgress(-1);
    const Animation& body = animations[drawnAnimIndex];
    const ImageData* icon = gResourceControl.GetImage("combat/icons/icon_" + buffName + ".png");
    // Centres the icon on the scaled frame: a frame 60 wide at scale 1 and an icon 20 wide give
    // the body's x plus 30 minus 10. The height works the same way, less up to 10 pixels as the
    // icon rises.
    const int x = body.position.x +
                  static_cast<int>(std::lround(body.def.frameWidth * body.scale / 2.0f)) -
                  static_cast<int>(std::lround(icon->texture->width / 2.0f));
    const int y =
        body.position.y + static_cast<int>(std::lround(body.def.frameHeight * body.scale / 2.0f)) -
        static_cast<int>(std::lround(icon->texture->height / 2.0f)) - static_cast<int>(10.0f * p);
    // Opaque for the first four fifths, then fading to nothing: p = 0.9 gives 0.5.
    const float alpha = p < 0.8f ? 1.0f : (1.0f - p) / 0.2f;
    icon->Render(Point(x, y), false,
                 (buffTracker.reverse ? kBuffReversed : COLOR_WHITE).WithAlpha(alpha));
  }

  // 17: the armor flash.
  if (damageTracker.active) {
    damageTracker.Update();
    if (!tentacleFlash) {
      const ImageData* armor = gResourceControl.GetImage("combat/icons/icon_armor.png");
      const float wave = damageTracker.GetTriangleWave();
      armor->RenderOutline(Point(-11, 5), White(wave));
      armor->Render(Point(-11, 5), false, White(wave));
    }
  }

  // 18
  if (tinted) GL_PopTint();
  if (IsPlaying(riftAnim)) riftAnim.Draw(White(1.0f - riftAnim.GetProgress()));
  if (IsPlaying(timeTravelAnim)) timeTravelAnim.Draw(COLOR_WHITE);
  GL_PopMatrix();
}

// The position, scale and centring stay on the unit's main animation after the call, so other
// users of that animation must set their own.
void Pawn::DrawAt(Point position, int scale, int frameSet, GL_Color outline) {
  Animation& body = animations[kAnimMain];
  body.centred = true;
  body.position = position;
  body.scale = static_cast<float>(scale);
  DrawBodyRow(frameSet, outline);
}

void Pawn::DrawBodyRow(int frameSet, GL_Color outline) {
  Animation& body = animations[kAnimMain];
  // Row -1 means the type's own ImageOffset, -2 this unit's current offset, and other values are
  // taken as the row itself.
  body.SetRow(frameSet == -1   ? typeHandle.GetInt("ImageOffset")
              : frameSet == -2 ? offset
                               : frameSet);
  if (!IsNoneColor(outline)) body.DrawOutline(outline);
  // The outline's alpha also sets the body's, so a half-transparent outline colour gives a
  // half-transparent body.
  body.Draw(White(outline.a));
  // Puts the unit's own row back, because the animation is shared with later drawing.
  body.SetRow(offset);
}

// Gives 0 for an empty frame or room, which DrawInside takes as nothing to draw.
float FitPictureScale(Point frame, Point room, int most) {
  if (frame.x <= 0 || frame.y <= 0 || room.x <= 0 || room.y <= 0) return 0.0f;
  const float fit = std::min(static_cast<float>(room.x) / static_cast<float>(frame.x),
                             static_cast<float>(room.y) / static_cast<float>(frame.y));
  // Enlarges by whole steps only: a 30x20 frame in a 100x90 room fits 3.33 times and is drawn at
  // 3, or at 2 when most is 2.
  if (fit >= 1.0f) return static_cast<float>(std::min(most, static_cast<int>(fit)));
  // Below 1 the longer side loses whole pixels, so that the picture's edges stay on pixels.
  const int longer = std::max(frame.x, frame.y);
  // A 40x30 frame in a 100x20 room fits 0.667 times; 26.67 pixels on the longer side become 26, so
  // the scale is 0.65.
  return std::floor(fit * static_cast<float>(longer)) / static_cast<float>(longer);
}

Rect2D Pawn::DrawInside(const Rect2D& box, int most, int frameSet, GL_Color outline) {
  const Point frame = GetImageSize();
  const float scale = FitPictureScale(frame, Point(box.w, box.h), most);
  const int w = static_cast<int>(std::lround(static_cast<float>(frame.x) * scale));
  const int h = static_cast<int>(std::lround(static_cast<float>(frame.y) * scale));
  // Centres the picture in the box and is also the return value, so the caller learns the area
  // really covered. An odd pixel left over goes to the right or bottom.
  const Rect2D drawn(box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h);
  if (w <= 0 || h <= 0) return drawn;
  Animation& body = animations[kAnimMain];
  const bool centred = body.centred;
  // With centring off, the position is the top left corner that was just worked out. The old
  // setting is put back after drawing, but position and scale are not.
  body.centred = false;
  body.position = Point(drawn.x, drawn.y);
  body.scale = scale;
  DrawBodyRow(frameSet, outline);
  body.centred = centred;
  return drawn;
}

Point Pawn::GetImageSize() {
  Animation& body = animations[kAnimMain];
  // Asking for the size also resets the scale, so a scale must be set after this call, as
  // DrawInside does.
  body.scale = 1.0f;
  return Point(body.def.frameWidth, body.def.frameHeight);
}

GL_Color Pawn::GetTeamColor() const {
  // An unselected unit shows highlightColor, which Draw turns red while a queued attack is still
  // valid.
  if (!IsSelected()) return highlightColor;
  if (iTeamId == TEAM_ENEMY) return IsColorblind() ? kColorblindEnemy : COLOR_RED;
  // A neutral unit of the player's team falls through to yellow.
  if (iTeamId == TEAM_PLAYER && !bNeutral) return highlightMode == 3 ? kPlayerMode3 : COLOR_GREEN;
  return COLOR_YELLOW;
}

GL_Color Pawn::GetHighlightBoxColor() const {
  if (highlightMode == 0) return iTeamId == TEAM_PLAYER ? kBoxPlayer : kBoxOther;
  if (highlightMode == 3) return kPlayerMode3;
  return IsSelected() ? COLOR_GREEN : COLOR_YELLOW;
}

void Pawn::DrawOutline(GL_Color colour) {
  // Relies on the index left by the last Draw and does nothing if that drew no body.
  if (drawnAnimIndex < 0 || drawnAnimIndex >= kNoBody) return;
  animations[drawnAnimIndex].DrawOutline(colour);
}

void Pawn::DrawHealthBar(Point at, GL_Color fill, GL_Color back) {
  const bool armored = IsArmored();
  if (armored) back = COLOR_DARK_GRAY;
  // The first pass yields the bar's box. For an armored unit the black and light gray frames are
  // then filled over it, which is why the bar has to be drawn a second time on top.
  const Rect2D box = state.health.Draw(at, 26, 9, fill, back);
  if (!armored) return;
  DrawRect(box.x - 2, box.y - 2, box.w + 4, box.h + 4, COLOR_BLACK);
  DrawRect(box.x - 1, box.y - 1, box.w + 2, box.h + 2, kLightGray);
  state.health.Draw(at, 26, 9, fill, back);
}

// Kind 0 is the health box and kind 1 the move box; other kinds draw nothing.
void Pawn::DrawStatBox(Point at, int kind, bool highlighted) {
  const GL_Color frame = highlighted ? COLOR_YELLOW : COLOR_BLUE_LIGHT;
  if (kind == 0) {
    DrawHealthBar(at + Point(0, 12), COLOR_GREEN, frame);
    PrintStringCenteredOutlined(kStatFont, at + Point(18, -2), std::to_string(GetMaxHealth()),
                                COLOR_WHITE, COLOR_BLACK);
  } else if (kind == 1) {
    const ImageData* icon = gResourceControl.GetImage("combat/icons/icon_move.png");
    icon->RenderOutline(at, frame);
    icon->Render(at, false, COLOR_WHITE);
    const int move = GetType() == "Train_Pawn" ? 2 : GetBaseMove();
    PrintStringCenteredOutlined(kStatFont, at + Point(13, -2), std::to_string(move), COLOR_WHITE,
                                COLOR_BLACK);
  }
}

std::string Pawn::GetPawnTypeImage(const std::string& type) {
  const std::string image = LuaObjectHandle(type).GetString("Image");
  // The "_ns" picture is preferred whenever such an animation exists.
  if (Animation(image + "_ns").IsValid()) return image + "_ns";
  return image;
}

void Pawn::DrawPawnTypeImage(Point position, int scale, const std::string& type, int frameSet,
                             GL_Color outline) {
  const bool named =
      type.find("MechRandom") != std::string::npos || type.find("MechCustom") != std::string::npos;
  // Random and custom mechs use the type name itself as the animation name; others look it up
  // through their type. The animation is a local one, so no unit's drawing state changes.
  Animation body(named ? type : GetPawnTypeImage(type));
  body.centred = true;
  body.position = position;
  body.scale = static_cast<float>(scale);
  // Only -1 has a special meaning here, since there is no unit whose own offset could be used.
  body.SetRow(frameSet == -1 ? LuaObjectHandle(type).GetInt("ImageOffset") : frameSet);
  if (!IsNoneColor(outline)) body.DrawOutline(outline);
  body.Draw(COLOR_WHITE);
}

// Negative values are higher on the screen. States 0 and 1 end at 0, coming from 85 above and 55
// below; states 2 and 3 start at 0 and move 85 down or up.
int Pawn::GetTransitionOffset() const {
  if (!deathTracker.active) return 0;
  const float p = deathTracker.GetProgress(-1);
  float dy = 0.0f;
  switch (deathState) {
    case 0:
      dy = -85.0f + 85.0f * p;
      break;
    case 1:
      dy = 55.0f - 55.0f * p;
      break;
    case 2:
      dy = 85.0f * p;
      break;
    case 3:
      dy = -85.0f * p;
      break;
    case 4:
      // Stays in place until p = 0.7 and then drops in the remaining time: p = 0.85 gives 42.5,
      // cut to 42.
      dy = 85.0f * std::max(p - 0.7f, 0.0f) / 0.3f;
      break;
    default:
      break;
  }
  return static_cast<int>(dy);
}

bool Pawn::IsAnimationRunning() const { return deathTracker.active || projectile.IsActive(); }

// The color is held back in states 1, 2 and 4 even after their tracker has stopped.
bool Pawn::ShowsSpaceColor() const {
  return spaceColor && deathState != 1 && deathState != 2 && deathState != 4;
}
