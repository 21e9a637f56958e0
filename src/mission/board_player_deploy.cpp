// Deployment: the panel that counts the mechs still to place and confirms the deployment.
//
// Stand-in: the mission-flow issue builds this file; until then the panel is the confirm
// button alone.

#include "mission/board_player.h"

void BoardPlayer::DrawDeploymentPanel() { deploymentDone.Draw(); }
