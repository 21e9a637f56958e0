#pragma once
// The information card of one mech: its name, its two weapon slots, its health and move boxes,
// its flying or armour trait and its class. The hangar's custom squad builder and the mech
// upgrade screen draw it.

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"

class Pawn;

// Draws the card with its top-left corner 13 px up and left of `position`, filled with `fill`;
// returns the card's rectangle.
Rect2D DrawMechCard(Point position, Pawn& mech, GL_Color fill);
