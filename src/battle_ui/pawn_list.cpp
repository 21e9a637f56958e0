#include "battle_ui/pawn_list.h"
