#pragma once
// The dialog that offers the player a choice between a few answers.
//
// Stand-in: the mission-on-screen issue builds the dialog itself. Until then it never opens.

#include "ui/focus_window.h"

class ChoiceBox : public FocusWindow {};
