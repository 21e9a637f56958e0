/*
 * Default portrait placement for voice popups, the same for every unit.
 */
#include "board/pawn_holder.h"

#include "script/lua_lookups.h"

Point PawnHolder::GetVoiceAnchor(int, int) const { return GetImageLoc("voice_portrait"); }

int PawnHolder::GetVoiceWidth(int) const { return 450; }
