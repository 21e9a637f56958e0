#pragma once
// The animation of one fired step of a weapon on the battle board: a shell flying in an arc, a
// shot travelling along a row or column, a beam, a plane crossing the board (and, in
// pod_animation.h, a pod or an object dropping from the sky). The board builds one for every
// step that carries a projectile kind, keeps it in its list, updates and draws it each frame,
// waits while it is busy and deletes it once it is no longer active. Shots and shells apply
// their step when they land, a beam at once, a plane nothing.
//
// ProjectileAnimation also serves the board's artillery preview arcs (rows of dots) and a unit's
// leap or charge, which flies the unit along the same arc or straight path.
//
// Board positions are floats in tiles (a tile's centre at + 0.5), screen positions board pixels
// from the target's TileToPixelF, heights pixels added to the screen y (negative above the
// ground). Flights move in ticks of 1/16 s (FrameTimer::GetScaledDelta), beam lifetimes in
// seconds. Tuning values are read from the scripts' GetValue each time they are needed.

#include <memory>
#include <string>
#include <vector>

#include "core/colors.h"
#include "core/point.h"
#include "render/anim_tracker.h"
#include "skills/space_damage.h"
#include "sound/sound.h"

class Emitter;
class ImageData;
class WeaponTarget;

class WeaponAnimation {
 public:
  virtual ~WeaponAnimation() = default;
  // True while there is still something to show; the board deletes it once false.
  virtual bool IsActive() const = 0;
  virtual void Draw() = 0;
  // True while the board must wait for it.
  virtual bool IsBusy() const = 0;
  // The sound played on landing.
  virtual void SetImpactSound(const SoundRequest& sound) = 0;
  // Once per frame.
  virtual void Update() = 0;

  WeaponTarget* GetTarget() const { return target; }

 protected:
  WeaponTarget* target = nullptr;
};

// A tuning value of the scripts that must be positive: a value that is not is a script fault,
// reported once per name; the caller then lands its animation at once. The value is returned.
float GetPositiveValue(const std::string& name, bool* ok);

class ProjectileAnimation : public WeaponAnimation {
 public:
  // The largest float: no screen position recorded yet.
  static constexpr float kNoPos = 3.4028235e38f;

  ProjectileAnimation();
  ~ProjectileAnimation() override;
  // A copy has no emitter (the board's preview list copies arcs, which never have one); a move
  // takes the emitter along.
  ProjectileAnimation(const ProjectileAnimation& other);
  ProjectileAnimation& operator=(const ProjectileAnimation& other);
  ProjectileAnimation(ProjectileAnimation&& other) noexcept;
  ProjectileAnimation& operator=(ProjectileAnimation&& other) noexcept;

  // A shot along the row or column from `from` towards `to`; the sprite is art + "_R.png" or
  // art + "_U.png" by direction, mirrored for down and left.
  void InitStraight(WeaponTarget* t, Point from, Point to, const std::string& art);
  // A shell in an arc starting 18 pixels over `from`; the sprite is named exactly by art. An
  // empty art (a leap, a preview) has no emitter and draws nothing.
  void InitArtillery(WeaponTarget* t, Point from, Point to, const std::string& art);

  // One physics step of dt ticks; -1 takes this frame's scaled delta. The step that reaches the
  // destination lands: the impact sound plays and the step is applied.
  void Advance(float dt);
  // The dotted preview of an arc.
  void DrawArtilleryDots();
  void SetDamage(const SpaceDamage& step) { damage = step; }
  void SetDotColour(GL_Color c) { dotColour = c; }
  // The current screen position, height included: where a flying unit is drawn.
  Point GetScreenPos() const;
  bool IsArc() const { return isArc; }
  void Stop() { inFlight = false; }

  bool IsActive() const override;
  void Draw() override;
  bool IsBusy() const override { return inFlight; }
  void SetImpactSound(const SoundRequest& sound) override { impactSound = sound; }
  void Update() override;

  // Read by owners and tests.
  bool IsInFlight() const { return inFlight; }
  const SoundRequest& GetImpactSound() const { return impactSound; }
  bool IsFlipped() const { return flip; }
  int GetDirection() const { return direction; }
  PointF GetPos() const { return pos; }
  PointF GetDest() const { return dest; }
  PointF GetVelocity() const { return velocity; }
  float GetHeight() const { return height; }
  const ImageData* GetImage() const { return image; }
  const Emitter* GetEmitter() const { return emitter.get(); }
  const SpaceDamage& GetDamage() const { return damage; }

 protected:
  // The integer screen point of a board position raised by a height.
  PointF ScreenOf(PointF boardPos, float raise) const;
  void CopyFrom(const ProjectileAnimation& other);

  std::unique_ptr<Emitter> emitter;
  bool isArc = false;
  bool flip = false;
  PointF pos{-1.0f, -1.0f};
  PointF dest{-1.0f, -1.0f};
  PointF velocity{-1.0f, -1.0f};
  float verticalSpeed = 0.0f;
  float height = 0.0f;
  bool inFlight = false;
  PointF lastScreenPos{-1.0f, -1.0f};
  int direction = 4;
  ImageData* image = nullptr;
  SoundRequest impactSound;
  PointF start{-1.0f, -1.0f};
  GL_Color dotColour;
  SpaceDamage damage;
  std::vector<PointF> trail;
  // Set when a tuning value was not positive: the next step lands wherever the shot is.
  bool landAtOnce = false;
};

// A plane crossing the board: a straight shot at 0.66 of the speed, fading in and out at the
// board's ends. The board never waits for it.
class AirAnimation : public ProjectileAnimation {
 public:
  AirAnimation(WeaponTarget* t, Point from, Point to, const std::string& art);
  bool IsBusy() const override { return false; }
  void Draw() override;
  // The alpha of a plane at board x.
  static float AlphaAt(float x);
};

// A beam from one tile to another, shown for "laser_length" seconds and fading over the last
// 40 % of that time. Its step is applied when it is built.
class LaserAnimation : public WeaponAnimation {
 public:
  void Init(WeaponTarget* t, Point from, Point to, const std::string& art);

  bool IsActive() const override { return tracker.active && !tracker.done; }
  void Draw() override;
  bool IsBusy() const override { return IsActive(); }
  void SetImpactSound(const SoundRequest&) override {}
  void Update() override;

  // One drawn tile of the beam: its board point, its picture and its overlay (or null).
  struct Tile {
    Point at;
    const ImageData* picture = nullptr;
    const ImageData* overlay = nullptr;
  };
  // The tiles from `from` to `to`, stopping at the board's edge when `to` is not reached.
  std::vector<Tile> GetTiles() const;
  float GetAlpha() const;

  AnimTracker tracker;
  ImageData* segment = nullptr;
  ImageData* capA = nullptr;
  ImageData* capB = nullptr;
  ImageData* hitMark = nullptr;
  ImageData* startMark = nullptr;
  Point from{-1, -1};
  Point to{-1, -1};
};

// The animation for the step's projectile kind; the caller owns it. The animation applies a
// copy of the step without its projectile kind, art and delay; a beam applies it before this
// returns.
std::unique_ptr<WeaponAnimation> CreateWeaponAnimation(const SpaceDamage& step,
                                                       WeaponTarget* target);
