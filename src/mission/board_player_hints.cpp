// The gamepad's hint bar: which button does what in the situation of the moment (select, move,
// fire, cancel, place or swap a mech, information, end the turn), rebuilt every frame.

#include <algorithm>

#include "app/settings.h"
#include "board/board.h"
#include "mission/board_player.h"
#include "script/lua_lookups.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "units/pawn.h"

namespace {

constexpr int kRepairSkill = PawnBox::kRepair;

GlyphTextLine Hint(int button, const std::string& key) {
  return GlyphTextLine(button, GetText(key, "", "", ""));
}

}  // namespace

std::vector<GlyphTextLine> BoardPlayer::CollectGamepadHints() {
  std::vector<GlyphTextLine> hints;
  if (!IsGamepad() || (phase != kPlayerTurn && phase != kDeployment)) return hints;
  // A waiting tip that can be dismissed hides them; a permanent one does not.
  if ((!tipQueue.empty() && !tipQueue.front().IsPermanent()) || board->IsBusy()) return hints;
  Pawn* const s = selected;
  Pawn* const h = hovered;
  const bool sAimed =
      s != nullptr && s->GetArmedSkill() != -1 && s->HasSkillEffect(s->GetArmedSkill());

  bool toEnd = false;  // skip to step 6
  if (h != nullptr && h != s && !sAimed) {
    // 1. Unit choice.
    hints.push_back(Hint(0, h->IsMech() && phase == kDeployment && s != nullptr
                                ? "Gamepad_SwapUnit"
                                : "Gamepad_SelectUnit"));
  } else if (phase == kDeployment) {
    // 2. Deployment.
    const bool inZone =
        std::find(deployZone.begin(), deployZone.end(), hoverTile) != deployZone.end();
    if (inZone && (s != nullptr || (deployPick >= 0 && deployPick <= 2)))
      hints.push_back(Hint(0, "Gamepad_PlaceUnit"));
  } else if (s == nullptr) {
    toEnd = true;
  } else if (s->GetArmedSkill() != -1) {
    const int armed = s->GetArmedSkill();
    const bool effect = s->HasSkillEffect(armed);
    if (s->IsArmedSkillMove() && effect) {
      // 3. The move.
      hints.push_back(Hint(0, "Gamepad_MoveUnit"));
    } else {
      // 4. A weapon.
      if (effect) {
        std::string key = "Gamepad_FireWeapon";
        if (armed == kRepairSkill)
          key = s->IsAbility("Vortiq_Skill") ? "Gamepad_Slice" : "Gamepad_Repair";
        hints.push_back(Hint(PawnBox::GetGamepadButtonForSkill(armed), key));
      }
      if (!s->IsArmedSkillMove()) hints.push_back(Hint(1, "Gamepad_Cancel_Shot"));
    }
  }
  // 5. Information.
  if (!toEnd && phase == kDeployment && h != nullptr) hints.push_back(Hint(9, "Gamepad_Info"));
  // 6. End of turn.
  if (IsTurnFinished()) hints.push_back(Hint(3, "Gamepad_End_Turn"));
  return hints;
}

void BoardPlayer::BuildGamepadHints() {
  DrawGamepadHints(GetImageLoc("gamepad_context"), CollectGamepadHints());
}
