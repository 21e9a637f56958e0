#pragma once
// The radio popup: the speaking pilot's portrait and line.
//
// Stand-in: the voice-popups issue builds the popup; until then it only keeps the unit holder
// it takes portraits from and never shows a line.

class PawnHolder;

class VoiceBox {
 public:
  void SetPawnHolder(PawnHolder* holder) { pawnHolder = holder; }
  PawnHolder* GetPawnHolder() const { return pawnHolder; }
  bool IsActive() const { return false; }

 private:
  PawnHolder* pawnHolder = nullptr;
};
