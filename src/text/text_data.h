#pragma once
// A text as the screen layouts describe it (Lua class "Text"). The record lives with the
// resource control, which keeps the ones the scripts give by name.

#include "render/text_data.h"
