// The mission's flow: phases, banners, alerts and tutorial tips.
#include "mission/board_player.h"

// Stand-in: the mission-flow issue builds the tutorial tips of the flow (the gamepad offset of
// "Tutorial_CombatEnd", the unit box told a tip is open); until then the tip is queued for the
// anchor, permanent when the flag is set, with its arrow above it for kind 1 (kind 2, an interface
// tip, places itself).
void BoardPlayer::ShowTutorialTip(const std::string& key, Point anchor, int vertical, int flag) {
  tipQueue.emplace_back(anchor, key, flag != 0, Point(-1, -1));
  if (vertical == 1) tipQueue.back().SetArrowMode(TipArrow::Vertical);
  tipQueue.back().SetBoard(board);
}
