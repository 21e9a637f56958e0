#include "text/font_control.h"

void FontControl::LoadStyleScript() {}

void FontControl::FreeAllFonts() {}

void FontControl::ClearStyleCache() {}
