#pragma once
// Units by id, for the voice popups and the panels that show a unit's portrait.

#include "core/point.h"

class Pawn;

class PawnHolder {
 public:
  virtual ~PawnHolder() = default;

  virtual Pawn* GetPawn(int) const { return nullptr; }
  // Where the speaking unit's portrait is drawn (the scripts' "voice_portrait" position).
  virtual Point GetVoiceAnchor(int id, int width) const;
  virtual int GetVoiceWidth(int id) const;
};
