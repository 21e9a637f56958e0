#pragma once
// The tutorial's looping weapon demonstrations: a miniature isometric board of real tiles with a
// real enemy unit, driven by a looping 3-second timer with two steps: step 0 shows the moment
// before the attack with its preview marks, step 1 the result with the hit animation. A
// demonstration advances only while it is drawn. Its units belong to the unit factory.

#include <vector>

#include "board/board_space.h"
#include "core/point.h"
#include "render/anim_tracker.h"

class Pawn;

class TipAnimation {
 public:
  TipAnimation();
  virtual ~TipAnimation() = default;
  TipAnimation(const TipAnimation&) = delete;
  TipAnimation& operator=(const TipAnimation&) = delete;

  // Appends a default tile at that board point.
  void AddTile(Point p);
  // The tile at the point; the empty tile for a point that is not on the mini board, so marks
  // and animations sent there are drawn nowhere.
  BoardSpace& GetTile(Point p);
  // Draws the mini board (scale 2, layers 0 to 3 tile by tile) with its origin at `origin`, then
  // advances it one frame. The first drawn frame shows step 0's situation before the first
  // update switches to it.
  virtual void Draw(Point origin);
  // One frame: the timer, the step switch at each half and at the wrap, the tiles, the step
  // hook.
  virtual void Update();
  // Puts the scene into that step.
  virtual void SetStep(int /*step*/) {}
  // Every frame, with the current step.
  virtual void UpdateStep(int /*step*/) {}

  int GetStep() const { return step; }
  const AnimTracker& GetTimer() const { return timer; }

 protected:
  std::vector<BoardSpace> tiles;
  std::vector<Point> points;
  AnimTracker timer{3.0f, true};
  int stepCount = 2;
  int step = -1;
  BoardSpace emptyTile;
};

// A "Scorpion1" pushed from (0, 1) up onto (0, 0), taking `damage` on the way.
class PushAnim : public TipAnimation {
 public:
  PushAnim();
  void SetDamage(int d) { damage = d; }
  void SetStep(int s) override;
  void UpdateStep(int s) override;
  Pawn* GetUnit() const { return unit; }

 private:
  Pawn* unit = nullptr;
  int damage = 0;
};

// A "Firefly1" on (0, 0) hit for 1 by an explosion.
class DamageAnim : public TipAnimation {
 public:
  DamageAnim();
  void SetStep(int s) override;
  void UpdateStep(int s) override;
  Pawn* GetUnit() const { return unit; }

 private:
  Pawn* unit = nullptr;
};
