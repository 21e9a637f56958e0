/*
 * Clears the statics and globals that outlive a board, so that the next one starts clean.
 */
#include "board/battle_model_state.h"

#include "board/board_space.h"
#include "skills/passive_skills.h"
#include "skills/tip_preview.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"

void ResetBattleModelState() {
  BoardSpace::ResetTileset();
  BoardSpace::showGrid = false;
  BoardSpace::SetMarksOpaque(false);
  BoardSpace::SetElectricSmoke(false);
  // Boards must drop their units before this, since ClearBoard still calls into each listed pawn.
  gPawnFactory.DeletePawnsExcept({});
  Pawn::ResetIdCounter();
  Pawn::shieldImages = {};
  Pilot::sharedPortraits = {};
  EngineLink<PassiveSquadLink>::Reset();
  SetPreviewPassive("");
  TipPreviewSimulating = false;
}
