#include "menus/game_menu.h"

// Stand-in: the least in-game menu lives in its header until the in-game menu is built.
