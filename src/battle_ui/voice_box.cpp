#include "battle_ui/voice_box.h"
