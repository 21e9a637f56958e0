/*
 * Drops an object from the air onto a board tile and plays its landing. The constructor turns
 * script values into a start point, a ground velocity and a fall speed; Update waits, moves the
 * object and calls Land when it touches down; Draw shows either the falling object or the landing
 * animation. The sign of height selects the phase: negative in the air, 0 on the ground.
 * PylonAnimation reuses this fall with its own image, sounds and effect on landing.
 */
#include "skills/pod_animation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/frame_timer.h"
#include "board/weapon_target.h"
#include "core/engine_link.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "script/lua_table.h"
#include "ui/gamepad.h"

namespace {

constexpr int kTeamPlayer = 1;
constexpr int kLandingFrame = 4;

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Draws an image at a point minus half the size of `sizeOf` (rounded).
void RenderCentred(const ImageData* image, const ImageData* sizeOf, Point at, GL_Color colour) {
  // Without the texture of sizeOf there is no size to centre by, so nothing is drawn.
  if (!image || !sizeOf || !sizeOf->texture) return;
  // An odd size rounds away from zero: a width of 33 shifts the image 17 pixels left.
  const int x = at.x - static_cast<int>(std::lround(sizeOf->texture->width / 2.0f));
  const int y = at.y - static_cast<int>(std::lround(sizeOf->texture->height / 2.0f));
  image->Render(x, y, false, colour);
}

}  // namespace

PodAnimation::PodAnimation(Point tile, WeaponTarget* t, const std::string& sound)
    : shadow("Shadow_Falling"), entrySound(sound), trailEmitter("Emitter_Pod"), landing("rock1d") {
  shadow.centred = true;
  landing.centred = true;
  lastScreenPos = PointF(-1.0f, -1.0f);
  // Construction runs the pod's own loader for every class.
  PodAnimation::LoadImages();
  target = t;

  // The landing point is the middle of the tile: tile (3, 4) gives (3.5, 4.5). The start is offset
  // from the tile's corner instead.
  dest = PointF(static_cast<float>(tile.x) + 0.5f, static_cast<float>(tile.y) + 0.5f);
  pos = PointF(static_cast<float>(tile.x) + GetValue("pod_x"),
               static_cast<float>(tile.y) + GetValue("pod_y"));
  bool heightOk = true;
  bool speedOk = true;
  const float startHeight = GetPositiveValue("pod_z", &heightOk);
  const float speed = GetPositiveValue("pod_velocity", &speedOk);
  const float distance = pos.Distance(dest);
  if (distance <= 0.0f) {
    static bool reported = false;
    if (!reported) std::printf("The pod starts on its landing point: it lands at once\n");
    reported = true;
  }
  // A distance of 0 must take this branch, because the other one divides by it.
  landAtOnce = !heightOk || !speedOk || distance <= 0.0f;
  if (landAtOnce) {
    pos = dest;
    velocity = PointF(0.0f, 0.0f);
    verticalSpeed = 0.0f;
  } else {
    // Both speeds come from the same distance. With a height of 300, a speed of 2 and a distance
    // of 4, the flight takes 2 seconds, so verticalSpeed is 150.
    const PointF unit = PointF(dest.x - pos.x, dest.y - pos.y).Normalized();
    velocity = PointF(unit.x * speed, unit.y * speed);
    // Reaches the ground exactly when it reaches the landing point.
    verticalSpeed = startHeight * speed / distance;
  }
  // Without a height the object still starts in the air, to land on its first falling step.
  height = heightOk ? -startHeight : -1.0f;
  waitTime = kWaitSeconds;
  // Reads target, pos and height, so it has to come after all three are set.
  PlaceTrailAtStart();
}

void PodAnimation::PlaceTrailAtStart() {
  // The trail runs while the object waits: it starts where the object will appear.
  if (!target) return;
  const PointF s = target->TileToPixelF(pos);
  trailEmitter.x = static_cast<float>(static_cast<int>(s.x));
  trailEmitter.y = static_cast<float>(static_cast<int>(s.y + height));
}

void PodAnimation::LoadImages() {
  airImage = gResourceControl.GetImage("combat/pod/pod_air.png");
  linesImage = gResourceControl.GetImage("combat/pod/pod_lines.png");
  glowImage = gResourceControl.GetImage("combat/pod/pod_glow.png");
}

// Gives frame 5 near the ground down to frame 0 at a height of 200 or more, one frame per 40. For
// h = -90, 90 / 40 is 2, so the frame is 3.
int PodAnimation::ShadowFrame(float h) {
  const int up = std::min(std::abs(static_cast<int>(h)), 200);
  return 5 - up / 40;
}

// Outlasts IsBusy: the object also stays active until the last trail particles are gone.
bool PodAnimation::IsActive() const {
  return height < 0.0f || !landing.IsDone() || !trailEmitter.IsEmpty();
}

bool PodAnimation::IsBusy() const { return height < 0.0f || !landing.IsDone(); }

void PodAnimation::Update() {
  waitTime -= FrameTimer::GetDelta();
  trailEmitter.Update();
  // Once the height is 0 this returns early, which keeps Land from running a second time.
  if (waitTime > 0.0f || height >= 0.0f) return;

  if (landAtOnce) {
    height = 0.0f;
  } else {
    const float dt = FrameTimer::GetScaledDelta();
    pos = PointF(pos.x + velocity.x * dt, pos.y + velocity.y * dt);
    // Capped at 0, so a long frame cannot carry the object below the ground.
    height = std::min(height + verticalSpeed * dt, 0.0f);
  }
  if (height >= 0.0f) Land();
}

void PodAnimation::Land() {
  velocity = PointF(0.0f, 0.0f);
  landing.Start(true);
  landing.SetFrame(kLandingFrame);
  if (target) landing.SetPosition(target->TileToPixelF(pos));

  // The trail turns into a burst of the burst table's particles.
  const LuaTable burst("Emitter_Pod_Burst");
  // Each lookup passes the emitter's present value as its default, so a key absent from the burst
  // table changes nothing.
  trailEmitter.varianceX = burst.GetFloat("variance_x", trailEmitter.varianceX);
  trailEmitter.varianceY = burst.GetFloat("variance_y", trailEmitter.varianceY);
  trailEmitter.lifespan = burst.GetFloat("lifespan", trailEmitter.lifespan);
  trailEmitter.speed = burst.GetFloat("speed", trailEmitter.speed);
  trailEmitter.burstCount = burst.GetInt("burst_count", trailEmitter.burstCount);
  trailEmitter.angle = burst.GetFloat("angle", trailEmitter.angle);
  trailEmitter.Burst();
  // Stops new particles after the burst so that the trail can run empty, which IsActive waits for.
  trailEmitter.emitting = false;

  OnLanded();
  PlaySound(GetImpactSound(), "", -1);
  landed = true;
}

void PodAnimation::OnLanded() {
  if (!target) return;
  const Point tile = Tile();
  // A player's pawn on the tile is spared. Otherwise the damage is dealt before the pod is added,
  // so this hit comes ahead of the pod's arrival.
  if (!target->IsPawnTeam(tile, kTeamPlayer)) target->DamageSpace(tile, 1000);
  target->AddPod(tile);
}

void PodAnimation::Draw() {
  if (waitTime > 0.0f) return;
  const PointF s = target ? target->TileToPixelF(pos) : PointF(0.0f, 0.0f);
  if (height < 0.0f) {
    // The shadow stays at the ground point while the object is drawn above it, since adding the
    // negative height moves it up the screen.
    if (target && target->IsValid(Point(pos))) shadow.DrawFrame(ShadowFrame(height), Point(s));
    const Point at(PointF(s.x, s.y + height));
    trailEmitter.x = static_cast<float>(at.x);
    trailEmitter.y = static_cast<float>(at.y);
    DrawPod(at);
    // The entry sound plays when the object passes from a coordinate at or below 0 to both above
    // 0. lastScreenPos starts at (-1, -1), so an object that first appears on the screen counts as
    // entering.
    const bool wasOff = lastScreenPos.x <= 0.0f || lastScreenPos.y <= 0.0f;
    if (at.x > 0 && at.y > 0 && wasOff && HasEntrySound()) PlaySound(entrySound, "", -1);
    lastScreenPos = PointF(s.x, s.y + height);
  } else {
    landing.SetPosition(s);
    // The landing animation is advanced here and not in Update, so the end of IsBusy depends on
    // Draw being called.
    landing.Update();
    // Fades from 0.9 at the start of the landing to 0.2 at its end.
    const float alpha = (1.0f - landing.GetProgress()) * 0.7f + 0.2f;
    landing.Draw(GL_Color(255, 255, 255, alpha));
  }
  trailEmitter.Draw();
}

void PodAnimation::DrawPod(Point at) {
  RenderCentred(airImage, airImage, at, COLOR_WHITE);
  const GL_Color faded(255, 255, 255, 0.75f);
  // Lines and glow are placed by the size of airImage, which gives all three layers the same
  // top-left corner.
  RenderCentred(linesImage, airImage, at, faded);
  RenderCentred(glowImage, airImage, at, faded);
}

// ---- PylonAnimation ---------------------------------------------------------------------------

PylonAnimation::PylonAnimation(const SpaceDamage& step, WeaponTarget* t,
                               const std::string& imageName)
    : PodAnimation(step.loc, t, "") {
  damage = step;
  // The base constructor has prepared a slanted flight after a wait. These lines make it a
  // straight drop that begins at once, keeping the start height and taking 1.5 times the fall
  // speed.
  pos = dest;
  velocity = PointF(0.0f, 0.0f);
  waitTime = 0.0f;
  image = gResourceControl.GetImage(imageName);
  verticalSpeed *= 1.5f;
  // The base constructor placed the trail for the old start point, so it is placed again now that
  // pos has moved.
  PlaceTrailAtStart();
  if (Contains(imageName, "building") || Contains(image->name, "bomb"))
    PlaySound("props/pylon_fall", "", -1);
  else if (Contains(imageName, "shotdown_rock"))
    PlaySound("props/boulder_fall", "", -1);
}

void PylonAnimation::DrawPod(Point at) { RenderCentred(image, image, at, COLOR_WHITE); }

void PylonAnimation::OnLanded() {
  // Applies the damage of the step given at construction, in place of the pod's fixed damage, and
  // adds no pod.
  if (target) target->DamageSpace(SpaceDamage(damage));
  gGamepad.RumbleForEvent("dropper");
}

std::string PylonAnimation::GetImpactSound() const {
  if (Contains(image->name, "building")) return "/props/pylon_impact";
  if (Contains(image->name, "shotdown_rock")) return "/props/boulder_impact";
  return "";
}
