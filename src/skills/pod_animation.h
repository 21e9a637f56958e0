#pragma once
// Things falling onto a tile from the sky. PodAnimation is the time pod: after a two-second wait
// it streaks in on a slanted path with a falling shadow, a particle trail and an entry sound,
// lands with a burst, a rock animation and an impact sound, destroys whatever stands on the tile
// unless it is a player unit, and puts a pod there. PylonAnimation reuses the fall for a
// dropper step: an object (a pylon, a building, a boulder, a bomb) drops straight down and the
// weapon's step is applied on landing.
//
// Units as in weapon_animation.h; the waiting time counts in seconds.

#include <string>

#include "render/animation.h"
#include "render/emitter.h"
#include "skills/weapon_animation.h"

class PodAnimation : public WeaponAnimation {
 public:
  static constexpr float kWaitSeconds = 2.0f;

  // Falls onto `tile`; the entry sound plays once the pod comes into view (empty: none).
  PodAnimation(Point tile, WeaponTarget* t, const std::string& entrySound);

  bool IsActive() const override;
  void Draw() override;
  bool IsBusy() const override;
  void SetImpactSound(const SoundRequest&) override {}
  void Update() override;

  // Draws the falling object centred on a screen point.
  virtual void DrawPod(Point at);
  virtual bool HasEntrySound() const { return true; }
  // What the impact does to the board.
  virtual void OnLanded();
  virtual void LoadImages();
  // The sound event of the impact; empty for none.
  virtual std::string GetImpactSound() const { return "/props/pod_impact"; }

  // The shadow's frame at a height: 0 from 200 pixels up, 5 in the last 40.
  static int ShadowFrame(float h);

  // Read by tests.
  bool HasLanded() const { return landed; }
  float GetHeight() const { return height; }
  PointF GetPos() const { return pos; }
  PointF GetDest() const { return dest; }
  float GetWaitTime() const { return waitTime; }
  const Emitter& GetTrail() const { return trailEmitter; }
  const Animation& GetShadow() const { return shadow; }
  const Animation& GetLanding() const { return landing; }

 protected:
  // The landing step: the burst, the rock, the board's effect and the impact sound.
  void Land();
  void PlaceTrailAtStart();
  Point Tile() const { return Point(dest); }

  ImageData* airImage = nullptr;
  ImageData* linesImage = nullptr;
  ImageData* glowImage = nullptr;
  Animation shadow;
  std::string entrySound;
  Emitter trailEmitter;
  PointF pos{-1.0f, -1.0f};
  PointF dest{-1.0f, -1.0f};
  PointF velocity{0.0f, 0.0f};
  PointF lastScreenPos{-1.0f, -1.0f};
  float height = 0.0f;
  float verticalSpeed = 0.0f;
  float waitTime = 0.0f;
  Animation landing;
  // Set when the pod's path could not be computed (its start on its landing point, a speed or
  // height that is not positive): the first falling step lands.
  bool landAtOnce = false;
  bool landed = false;
};

class PylonAnimation : public PodAnimation {
 public:
  // Drops the object pictured by `imageName` onto the step's location; the fall sound plays at
  // once.
  PylonAnimation(const SpaceDamage& step, WeaponTarget* t, const std::string& imageName);

  void DrawPod(Point at) override;
  bool HasEntrySound() const override { return false; }
  void OnLanded() override;
  std::string GetImpactSound() const override;

  const ImageData* GetImage() const { return image; }

 private:
  ImageData* image = nullptr;
  SpaceDamage damage;
};
