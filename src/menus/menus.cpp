#include "menus/game_menu.h"
#include "menus/options_menu.h"

// Stand-in: the least options and in-game menus live in their headers until their windows
// are built.
