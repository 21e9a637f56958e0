#include "mission/board_player.h"

// Stand-in: the least mission controller lives in its header until the mission-setup issue.
