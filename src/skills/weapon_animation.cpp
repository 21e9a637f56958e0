/*
 * Turns a fired step into a moving picture and hands its damage to the target at the right moment.
 * The factory at the end picks the class by projectile kind and initialises it; the owner then
 * calls Update and Draw until IsActive is false. Flying objects share Advance, which moves them,
 * applies gravity and decides the landing. Update notes the screen position before each step, and
 * Draw derives an arc's heading from the difference. A beam does not move: a timer fades it, and
 * its tiles are worked out again for each drawing.
 */
#include "skills/weapon_animation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "app/frame_timer.h"
#include "board/weapon_target.h"
#include "core/constants.h"
#include "core/geometry.h"
#include "render/emitter.h"
#include "render/gl_blit.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "skills/pod_animation.h"

namespace {

// Used both as the starting height and in the flight time of an arc; the two must agree or the
// shell meets the ground before or after its destination.
constexpr float kShellStartHeight = 18.0f;
constexpr float kDotStep = 0.26f;
constexpr float kPlaneSpeed = 0.66f;

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Zero stays zero, so a shot with no distance to cover along its axis gets no velocity and lands
// on its first step.
float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

PointF Offset(Point p, PointF o) {
  return PointF(static_cast<float>(p.x) + o.x, static_cast<float>(p.y) + o.y);
}

PointF Minus(PointF a, PointF b) { return PointF(a.x - b.x, a.y - b.y); }

float Length(PointF v) { return std::sqrt(v.x * v.x + v.y * v.y); }

int HalfWidth(const ImageData* image) {
  return image && image->texture ? image->texture->width / 2 : 0;
}

int HalfHeight(const ImageData* image) {
  return image && image->texture ? image->texture->height / 2 : 0;
}

bool Drawable(const ImageData* image) { return image && !image->missing && image->texture; }

}  // namespace

float GetPositiveValue(const std::string& name, bool* ok) {
  static std::set<std::string> reported;
  // The test is written as "greater than zero", so a value that is not a number also counts as not
  // positive.
  const float v = GetValue(name);
  *ok = v > 0.0f;
  // insert reports true only for a name not yet in the set, which limits the message to one per
  // name.
  if (!*ok && reported.insert(name).second)
    std::printf("Script value %s is %g, not positive: the animation lands at once\n", name.c_str(),
                static_cast<double>(v));
  return v;
}

// ---- ProjectileAnimation ----------------------------------------------------------------------

ProjectileAnimation::ProjectileAnimation() = default;
// Defined here because the header only declares Emitter, and destroying the unique_ptr needs the
// complete type.
ProjectileAnimation::~ProjectileAnimation() = default;

ProjectileAnimation::ProjectileAnimation(const ProjectileAnimation& other) : WeaponAnimation() {
  CopyFrom(other);
}

ProjectileAnimation& ProjectileAnimation::operator=(const ProjectileAnimation& other) {
  if (this != &other) {
    // CopyFrom leaves the emitter alone, so the old one has to go here or it would trail behind
    // the copied flight.
    emitter.reset();
    CopyFrom(other);
  }
  return *this;
}

ProjectileAnimation::ProjectileAnimation(ProjectileAnimation&& other) noexcept : WeaponAnimation() {
  CopyFrom(other);
  emitter = std::move(other.emitter);
}

ProjectileAnimation& ProjectileAnimation::operator=(ProjectileAnimation&& other) noexcept {
  if (this != &other) {
    CopyFrom(other);
    emitter = std::move(other.emitter);
  }
  return *this;
}

// Copies and moves both rely on this list, which holds each field except the emitter. A new field
// must be added here or it is lost whenever an animation is copied or moved.
void ProjectileAnimation::CopyFrom(const ProjectileAnimation& other) {
  target = other.target;
  isArc = other.isArc;
  flip = other.flip;
  pos = other.pos;
  dest = other.dest;
  velocity = other.velocity;
  verticalSpeed = other.verticalSpeed;
  height = other.height;
  inFlight = other.inFlight;
  lastScreenPos = other.lastScreenPos;
  direction = other.direction;
  image = other.image;
  impactSound = other.impactSound;
  start = other.start;
  dotColour = other.dotColour;
  damage = other.damage;
  trail = other.trail;
  landAtOnce = other.landAtOnce;
}

PointF ProjectileAnimation::ScreenOf(PointF boardPos, float raise) const {
  // Without a target the board origin stands in, so only the height remains in the result.
  const PointF s = target ? target->TileToPixelF(boardPos) : PointF(0.0f, 0.0f);
  return PointF(s.x, s.y + raise);
}

void ProjectileAnimation::InitStraight(WeaponTarget* t, Point from, Point to,
                                       const std::string& art) {
  target = t;
  isArc = false;
  inFlight = true;
  trail.clear();
  direction = ::GetDirection(to - from);
  // Two sprites serve four directions: right uses "_R" and down the same one mirrored, up uses
  // "_U" and left the same one mirrored.
  flip = direction == DIR_DOWN || direction == DIR_LEFT;
  const bool up = direction == DIR_UP || direction == DIR_LEFT;
  image = gResourceControl.GetImage(art + (up ? "_U.png" : "_R.png"));
  pos = Offset(from, PointF(0.5f, 0.5f));
  dest = Offset(to, PointF(0.5f, 0.5f));
  velocity = PointF(0.0f, 0.0f);

  bool ok = true;
  float speed = GetPositiveValue("x_velocity", &ok);
  landAtOnce = !ok;
  if (Contains(art, "shot_bigone")) speed /= 3.0f;
  if (Contains(art, "shot_pierce")) speed *= 1.5f;
  // Only one axis gets a speed. An offset across that axis is never made up, which is why Advance
  // measures the remaining distance along the axis alone.
  if (direction == DIR_RIGHT || direction == DIR_LEFT)
    velocity.x = speed * Sign(dest.x - pos.x);
  else
    velocity.y = speed * Sign(dest.y - pos.y);

  height = 0.0f;
  lastScreenPos = PointF(kNoPos, kNoPos);
  start = pos;
}

void ProjectileAnimation::InitArtillery(WeaponTarget* t, Point from, Point to,
                                        const std::string& art) {
  PointF offset(0.5f, 0.5f);
  emitter.reset();
  // The first matching name chooses the trail.
  if (Contains(art, "missile")) {
    emitter = std::make_unique<Emitter>("Emitter_Missile");
  } else if (Contains(art, "fireball")) {
    emitter = std::make_unique<Emitter>("Emitter_Fireball");
    // Both ends take this offset, so the whole path shifts by a quarter tile while its length
    // stays the same.
    offset.x = 0.25f;
  } else if (Contains(art, "shotup_acid")) {
    emitter = std::make_unique<Emitter>("Emitter_Acid");
  }

  target = t;
  isArc = true;
  inFlight = true;
  trail.clear();
  pos = Offset(from, offset);
  dest = Offset(to, offset);

  bool speedOk = true;
  bool gravityOk = true;
  const float v = GetPositiveValue("y_velocity", &speedOk);
  const float g = GetPositiveValue("gravity", &gravityOk);
  landAtOnce = !speedOk || !gravityOk;
  velocity = PointF(0.0f, 0.0f);
  // A gravity of zero would divide by zero below, and a negative one could put a negative number
  // under the root. With v = 8, g = 1 and a start height of 18, the root is sqrt(64 + 36) = 10 and
  // the flight lasts (8 + 10) / 1 = 18 ticks.
  if (!landAtOnce) {
    // The positive root of -g t^2 / 2 + v t + h0 = 0.
    const float flightTime = (v + std::sqrt(v * v + 4.0f * 0.5f * g * kShellStartHeight)) / g;
    // The ground speed is fitted to the flight time, so near and far targets take equally long: 3
    // tiles in 18 ticks is 1/6 tile per tick.
    const float speed = pos.Distance(dest) / flightTime;
    const PointF unit = Minus(dest, pos).Normalized();
    velocity = PointF(unit.x * speed, unit.y * speed);
  }
  // Screen y grows downwards, so a rising shell has a negative vertical speed and a negative
  // height.
  verticalSpeed = -v;
  height = -kShellStartHeight;
  image = gResourceControl.GetImage(art);
  lastScreenPos = PointF(kNoPos, kNoPos);
}

void ProjectileAnimation::Advance(float dt) {
  if (dt == -1.0f) dt = FrameTimer::GetScaledDelta();
  pos = PointF(pos.x + velocity.x * dt, pos.y + velocity.y * dt);
  // Height uses the speed from before this step's gravity. From height -18 with speed -8, gravity
  // 1 and dt 1, it becomes -26 and the speed then -7.
  height += verticalSpeed * dt;
  verticalSpeed += GetValue("gravity") * dt;
  // Keeps objects from sinking below the ground. It also holds a new straight shot at height 0,
  // although gravity is added to its vertical speed as well.
  height = std::min(height, 0.0f);

  if (!inFlight) return;
  // A straight shot measures only along its axis: one whose ends share no row or column (a
  // step without a source) would otherwise pass its target and fly on for ever. Without any
  // speed it lands at once.
  float left = pos.Distance(dest);
  if (!isArc) left = velocity.x != 0.0f ? std::fabs(dest.x - pos.x) : std::fabs(dest.y - pos.y);
  // Lands when another step of this size would reach or pass the destination, without snapping to
  // it. At 0.5 tiles per step and 1.2 tiles to go, the first step leaves 0.7 and flies on; the
  // second leaves 0.2 and lands there.
  if (!landAtOnce && Length(velocity) > 0.0f && dt * Length(velocity) < left) return;
  inFlight = false;
  if (emitter) {
    const Point at(ScreenOf(pos, height));
    emitter->x = static_cast<float>(at.x);
    emitter->y = static_cast<float>(at.y);
  }
  PlaySoundRequest(impactSound);
  // A preview or a unit's move carries the default step, which has no tile to act on.
  if (target && damage.HasLocation()) target->DamageSpace(SpaceDamage(damage));
}

Point ProjectileAnimation::GetScreenPos() const { return Point(ScreenOf(pos, height)); }

// Outlasts IsBusy: after the landing the board need not wait, but the animation is kept until the
// emitter's particles are gone.
bool ProjectileAnimation::IsActive() const { return inFlight || (emitter && !emitter->IsEmpty()); }

void ProjectileAnimation::Update() {
  // Must be taken before Advance, otherwise Draw would find no movement to derive the heading
  // from.
  lastScreenPos = ScreenOf(pos, height);
  Advance(-1.0f);

  const PointF ground = ScreenOf(pos, 0.0f);
  const PointF cur(static_cast<float>(static_cast<int>(ground.x)),
                   static_cast<float>(static_cast<int>(ground.y)) + height);
  const Point last(lastScreenPos);
  const float angle =
      GetAngleDegrees(cur.x - static_cast<float>(last.x), cur.y - static_cast<float>(last.y));

  // The emitter follows the shell through a queue of past points. Starting with an empty emitter,
  // the first two updates only add points; from the third on, one is taken and one added, so the
  // emitter stays two updates behind. After the landing no points are added and the queue runs
  // dry.
  if (emitter && !(trail.size() <= 1 && emitter->IsEmpty())) {
    if (!trail.empty()) {
      const Point oldest(trail.front());
      emitter->x = static_cast<float>(oldest.x);
      emitter->y = static_cast<float>(oldest.y);
      trail.erase(trail.begin());
    }
    emitter->Update();
    // With no points left the emitter stops emitting, so that it can become empty and let IsActive
    // turn false.
    if (trail.empty()) emitter->emitting = false;
  }

  if (inFlight) {
    const float w = static_cast<float>(HalfWidth(image));
    const float h = static_cast<float>(HalfHeight(image));
    // Half the sprite's height, turned with the heading and added to the sprite's middle, so the
    // trail point stays at the same end of the sprite as it tilts.
    const PointF turned = PointF(0.0f, h).Rotate(angle + 90.0f);
    trail.emplace_back(cur.x + w + turned.x, cur.y + h + turned.y);
  }
}

void ProjectileAnimation::Draw() {
  if (!IsActive() || !Drawable(image)) return;
  const PointF s = ScreenOf(pos, 0.0f);
  const PointF sh(s.x, s.y + height);
  const PointF delta = Minus(sh, lastScreenPos);

  // Drawn before the flight test so that the trail remains visible after the sprite has
  // disappeared.
  if (emitter) emitter->Draw();
  if (!inFlight) return;

  const float w = static_cast<float>(image->texture->width);
  const float h = static_cast<float>(image->texture->height);
  if (isArc) {
    // No Update has run yet, so there is no earlier position and no heading to turn the sprite to.
    if (lastScreenPos.x == kNoPos) return;
    const int angle = static_cast<int>(GetAngleDegrees(delta) + 90.0f);
    const Point at(lastScreenPos);
    GL_BlitImageCommon(image->GetDrawTexture(), false, false, static_cast<float>(at.x),
                       static_cast<float>(at.y), w, h, static_cast<float>(angle), 255.0f, 255.0f,
                       255.0f, 1.0f);
    DrawCircle(Point(s), 3.0f, GL_Color(0, 0, 0, 0.45f));
    return;
  }

  // A grapple also draws a line from its launch point to the projectile, with a faint second line
  // lower down as its shadow.
  if (Contains(image->name, "grapple")) {
    const PointF from = ScreenOf(start, 0.0f);
    const float below = direction == DIR_RIGHT || direction == DIR_DOWN ? 5.0f : 8.0f;
    GL_DrawLine(4, PointF(from.x, from.y - 3.0f), PointF(s.x, s.y - 3.0f), COLOR_BLACK,
                COLOR_BLACK);
    const GL_Color shade(0, 0, 0, 0.3f);
    GL_DrawLine(4, PointF(from.x, from.y + below), PointF(s.x, s.y + below), shade, shade);
  }
  // Centres the sprite on the point. The half size is rounded, so a width of 25 moves it 13 pixels
  // to the left.
  const int x = static_cast<int>(sh.x) - static_cast<int>(std::lround(w / 2.0f));
  const int y = static_cast<int>(sh.y) - static_cast<int>(std::lround(h / 2.0f));
  image->Render(x, y, flip, COLOR_WHITE);
}

void ProjectileAnimation::DrawArtilleryDots() {
  // Looked up on every call: a picture kept from an earlier call is gone once the images were
  // freed and loaded again.
  ImageData* dot = gResourceControl.GetImage("combat/artillery_dot.png");
  // The loop below flies this very object to its landing, so the starting position has to be kept
  // and put back.
  const PointF saved = pos;
  const PointF landing = ScreenOf(dest, 0.0f);
  bool haveLast = false;
  PointF last;
  // The preview's own step: a preview carries the default step and an empty sound, so the
  // landing inside this loop plays and applies nothing.
  while (inFlight) {
    // A fixed step keeps the dots in the same places whatever the frame time is.
    Advance(kDotStep);
    const PointF p = ScreenOf(pos, height);
    // Thins the samples by screen distance: with points at 0, 8 and 16 pixels, the one at 8 is
    // skipped and the one at 16 is taken.
    if (haveLast && p.Distance(last) <= 15.0f) continue;
    if (p.Distance(landing) > 10.0f && Drawable(dot))
      dot->Render(static_cast<int>(p.x - 7.0f), static_cast<int>(p.y - 7.0f), false, dotColour);
    last = p;
    haveLast = true;
  }
  inFlight = true;
  pos = saved;
  height = 0.0f;
}

// ---- AirAnimation -----------------------------------------------------------------------------

AirAnimation::AirAnimation(WeaponTarget* t, Point from, Point to, const std::string& art) {
  InitStraight(t, from, to, art);
  velocity = PointF(velocity.x * kPlaneSpeed, velocity.y * kPlaneSpeed);
  // InitStraight has looked up a name with a direction suffix; a plane's picture is named exactly
  // by art, so it is replaced here.
  image = gResourceControl.GetImage(art);
}

// Opaque from 0 to 7 and fading over three tiles on either side: x = -1.5 gives 0.5, and x = 10
// gives 0.
float AirAnimation::AlphaAt(float x) {
  if (x < 0.0f) return 1.0f - std::fabs(x) / 3.0f;
  if (x > 7.0f) return 1.0f - std::fabs(x - 7.0f) / 3.0f;
  return 1.0f;
}

void AirAnimation::Draw() {
  // Wrapping the base Draw keeps push and pop paired whichever of its early returns is taken.
  GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, AlphaAt(pos.x)));
  ProjectileAnimation::Draw();
  GL_PopTint();
}

// ---- LaserAnimation ---------------------------------------------------------------------------

void LaserAnimation::Init(WeaponTarget* t, Point a, Point b, const std::string& art) {
  const int d = ::GetDirection(b - a);
  const std::string s = d == DIR_RIGHT || d == DIR_LEFT ? "R" : "U";
  segment = gResourceControl.GetImage(art + "_" + s + ".png");
  capA = gResourceControl.GetImage(art + "_" + s + "1.png");
  capB = gResourceControl.GetImage(art + "_" + s + "2.png");
  hitMark = gResourceControl.GetImage(art + "_hit.png");
  startMark = gResourceControl.GetImage(art + "_start.png");
  tracker = AnimTracker(GetValue("laser_length"), false);
  tracker.Start(0.0f);
  from = a;
  to = b;
  target = t;
}

void LaserAnimation::Update() { tracker.Update(); }

float LaserAnimation::GetAlpha() const {
  const float p = tracker.GetProgress(-1.0f);
  // Full strength up to 60 % of the time, then a straight fade: at progress 0.8 the alpha is 1 -
  // 0.2 / 0.4 = 0.5.
  return p > 0.6f ? 1.0f - (p - 0.6f) / 0.4f : 1.0f;
}

std::vector<LaserAnimation::Tile> LaserAnimation::GetTiles() const {
  std::vector<Tile> tiles;
  const int d = ::GetDirection(to - from);
  // A beam onto its own tile has no direction to step in, so it becomes a single tile with the
  // start mark.
  if (d == DIR_NONE) {
    tiles.push_back({from, capB, startMark});
    return tiles;
  }
  const Point step = DIR_VECTORS[static_cast<size_t>(d)];
  // A beam off its row and column would pass its end: it stops where it leaves the board.
  const bool straight = from.x == to.x || from.y == to.y;
  // Runs to one step past the end so that the end tile itself is included.
  for (Point c = from; c != to + step; c = c + step) {
    if (!straight && !(target && target->IsValid(c))) break;
    Tile tile{c, segment, nullptr};
    // The two cap pictures belong to fixed ends of the artwork, so the start and end tiles swap
    // them when the beam runs the other way.
    if (c == from) tile.picture = d < 2 ? capB : capA;
    if (c == to) tile.picture = d < 2 ? capA : capB;
    // The start mark comes first, then the end's hit mark. Tiles in between get a hit mark if they
    // are blocked or hold a pawn, and the beam still continues past them.
    if (c == from)
      tile.overlay = startMark;
    else if (c == to)
      tile.overlay = hitMark;
    else if (target && (target->IsBlocked(c, 2) || target->IsPawnSpace(c, false)))
      tile.overlay = hitMark;
    tiles.push_back(tile);
    // A last limit on the walk; as the test follows the push, a list can hold 65 tiles.
    if (tiles.size() > 64) break;
  }
  return tiles;
}

void LaserAnimation::Draw() {
  if (!IsActive()) return;
  GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, GetAlpha()));
  for (const Tile& tile : GetTiles()) {
    GL_PushMatrix();
    // The pictures are rendered without a position, so the matrix has to move the origin to each
    // tile first.
    GL_Translate(target ? target->TileToPixel(tile.at) : tile.at);
    if (Drawable(tile.picture)) tile.picture->Render(COLOR_WHITE);
    if (Drawable(tile.overlay)) tile.overlay->Render(COLOR_WHITE);
    GL_PopMatrix();
  }
  GL_PopTint();
}

// ---- The factory ------------------------------------------------------------------------------

std::unique_ptr<WeaponAnimation> CreateWeaponAnimation(const SpaceDamage& step,
                                                       WeaponTarget* target) {
  SpaceDamage copy = step;
  // The board builds an animation for each step with a projectile kind, so a landing step that
  // kept its kind would be fired again.
  copy.iProjectileKind = PROJECTILE_NONE;
  copy.sProjectileArt.clear();
  copy.fDelay = NO_DELAY;
  // Refers to the caller's step because the copy's art has just been cleared.
  const std::string& art = step.sProjectileArt;

  switch (step.iProjectileKind) {
    case PROJECTILE_ARTILLERY: {
      auto shell = std::make_unique<ProjectileAnimation>();
      shell->InitArtillery(target, step.piSource, step.loc, art);
      shell->SetDamage(copy);
      return shell;
    }
    case PROJECTILE_AIRSTRIKE:
      // The path starts three tiles before the struck tile and ends ten beyond it: for (2, 4) it
      // runs from (-1, 4) to (12, 4). The step is not handed to the plane, so its landing applies
      // no damage.
      return std::make_unique<AirAnimation>(target, step.loc - Point(3, 0), step.loc + Point(10, 0),
                                            art);
    case PROJECTILE_REVERSE_AIRSTRIKE:
      return std::make_unique<AirAnimation>(target, step.loc - Point(0, 3), step.loc + Point(0, 10),
                                            art);
    case PROJECTILE_DROPPER:
      return std::make_unique<PylonAnimation>(copy, target, art);
    case PROJECTILE_LASER: {
      auto beam = std::make_unique<LaserAnimation>();
      beam->Init(target, step.piSource, step.loc, art);
      // The beam itself never touches the target, so the damage has to be applied here.
      if (target) target->DamageSpace(copy);
      return beam;
    }
    default: {
      auto shot = std::make_unique<ProjectileAnimation>();
      shot->InitStraight(target, step.piSource, step.loc, art);
      shot->SetDamage(copy);
      return shot;
    }
  }
}
