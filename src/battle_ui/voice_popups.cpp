#include "battle_ui/voice_popups.h"

bool VoicePopupsSuppressed = false;
