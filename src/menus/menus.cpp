#include "menus/game_menu.h"
#include "menus/options_menu.h"

// Stand-in: the least options and in-game menus live in their headers until the options
// window and the in-game menu are built.
