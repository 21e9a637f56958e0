/*
 * Runs small scenes of board tiles on a repeating timer. Draw paints the tiles and then calls
 * Update, which compares the timer's progress before and after the frame, calls SetStep when a
 * step boundary is crossed and ends with UpdateStep. The derived classes put one factory unit on
 * the tiles and move or damage it in those two hooks. tiles and points share an index.
 */
#include "battle_ui/tip_animation.h"

#include "render/gl_stacks.h"
#include "skills/space_damage.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {
// The demonstrations' units are enemies.
constexpr int kDemoTeam = TEAM_ENEMY;
// Tile animations: the tile is busy while they run.
constexpr int kAnimMode = 2;
}  // namespace

TipAnimation::TipAnimation() { timer.Start(0.0f); }

void TipAnimation::AddTile(Point p) {
  tiles.emplace_back();
  points.push_back(p);
  tiles.back().SetLocation(p);
}

BoardSpace& TipAnimation::GetTile(Point p) {
  for (size_t i = 0; i < points.size(); ++i)
    if (points[i] == p) return tiles[i];
  return emptyTile;
}

void TipAnimation::Draw(Point origin) {
  // The first setup waits for the first draw: called from the base constructor, SetStep would not
  // reach the derived class.
  if (step < 0) SetStep(0);
  GL_PushMatrix();
  GL_Translate(origin);
  GL_Scale(2.0f, 2.0f, 1.0f);
  for (int layer = 0; layer < 4; ++layer)
    for (size_t i = 0; i < tiles.size(); ++i) {
      const Point p = points[i];
      GL_PushMatrix();
      // (1, 0) lands at (28, 21) and (0, 1) at (-28, 21), so both axes run down the screen.
      GL_Translate(Point((p.x - p.y) * 28, (p.x + p.y) * 21));
      tiles[i].Draw(layer, false);
      GL_PopMatrix();
    }
  GL_PopMatrix();
  Update();
}

void TipAnimation::Update() {
  const float before = timer.GetProgress(-1.0f);
  timer.Update();
  const float after = timer.GetProgress(-1.0f);
  const int next = step + 1;
  // With two steps the boundaries are 0, 0.5 and 1: from -1 any progress above 0 enters step 0,
  // and step 1 begins past 0.5.
  const float threshold = static_cast<float>(next) / static_cast<float>(stepCount);
  if (after > threshold && before <= threshold) {
    step = next < stepCount ? next : 0;
    SetStep(step);
  } else if (timer.done) {
    step = 0;
    SetStep(0);
    timer.Start(0.0f);
  }
  for (BoardSpace& tile : tiles) tile.Update();
  UpdateStep(step);
}

PushAnim::PushAnim() {
  AddTile(Point(0, 0));
  AddTile(Point(0, 1));
  unit = gPawnFactory.CreatePawn("Scorpion1", kDemoTeam);
}

void PushAnim::SetStep(int s) {
  if (!unit) return;
  // Taken off both tiles first, the unit stands on one tile whichever step came before.
  GetTile(Point(0, 0)).RemovePawn(unit);
  GetTile(Point(0, 1)).RemovePawn(unit);
  if (s == 0) {
    GetTile(Point(0, 1)).AddPawn(unit);
    unit->SetSpace(Point(0, 1));
    // Gives back the health that step 1 takes, so repeated loops do not wear the unit down.
    unit->ModifyHealth(damage, true, 0);
  } else if (s == 1) {
    GetTile(Point(0, 0)).AddPawn(unit);
    unit->SetSpace(Point(0, 0));
    GetTile(Point(0, 1)).AddAnimation(damage > 0 ? "explopush1_0" : "airpush_0", kAnimMode);
    unit->ModifyHealth(-damage, true, 0);
  }
}

void PushAnim::UpdateStep(int s) {
  if (!unit) return;
  unit->Update();
  if (s == 0) GetTile(Point(0, 1)).MarkSpaceDamage(SpaceDamage(Point(0, 1), damage, 0));
}

DamageAnim::DamageAnim() {
  AddTile(Point(0, 0));
  unit = gPawnFactory.CreatePawn("Firefly1", kDemoTeam);
  if (unit) {
    GetTile(Point(0, 0)).AddPawn(unit);
    unit->SetSpace(Point(0, 0));
  }
}

void DamageAnim::SetStep(int s) {
  if (!unit) return;
  unit->Update();
  if (s == 0) {
    unit->ModifyHealth(1, true, 0);
  } else if (s == 1) {
    unit->ModifyHealth(-1, true, 0);
    GetTile(Point(0, 0)).AddAnimation("ExploAir2", kAnimMode);
  }
}

void DamageAnim::UpdateStep(int s) {
  if (!unit) return;
  unit->Update();
  if (s == 0) GetTile(Point(0, 0)).MarkSpaceDamage(SpaceDamage(Point(0, 0), 1));
}
