#pragma once
// The window tests of a menu window that reads the current profile, on a window: see
// support/profile_window_fixture.h.
#include "board/board_screen.h"
#include "support/profile_window_fixture.h"

using ProfileWindowScreen = ProfileWindowFixture<BoardScreenBase>;
