#include "battle_ui/order_overlay.h"
