// The board's side of the tile marks: weapons mark the tile an effect step lands on, threats and
// artillery arcs.

#include <memory>

#include "board/board.h"
#include "core/geometry.h"
#include "skills/weapon_animation.h"

void Board::MarkSpaceDamage(const SpaceDamage& step) {
  if (IsValid(step.loc)) GetSpace(step.loc).MarkSpaceDamage(step);
}

void Board::ShowThreat(Point p) {
  if (suppressThreatMarks || !IsValid(p)) return;
  GetSpace(p).ShowThreat();
}

void Board::AddArtilleryPreview(Point from, Point to, int mode, GL_Color colour) {
  if (mode == 0) {
    auto arc = std::make_unique<ProjectileAnimation>();
    arc->InitArtillery(this, from, to, "");
    arc->SetDotColour(colour);
    projectileAnimations.push_back(std::move(arc));
    return;
  }
  const int side = GetDirection(to - from);
  GetSpace(from).SetArtilleryMark(side, 1, mode);
  GetSpace(to).SetArtilleryMark(side, 0, mode);
}
