// The tile's marks, its icon states and its tooltip.

#include "board/board_space.h"

std::string BoardSpace::GetStateKey(int) { return ""; }

std::vector<std::pair<std::string, std::string>> BoardSpace::GetTooltip() { return {}; }
