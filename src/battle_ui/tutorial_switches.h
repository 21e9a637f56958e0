#pragma once
// Switches over the battle's tutorial tips that the root object, the campaign map and the
// weapon tip previews set.

// Tutorial tips stay hidden while suppressed (the map editor runs, a tutorial mission plays, a
// weapon preview board is drawn).
void SetTutorialsSuppressed(bool suppressed);
// The switch alone, without the grid-down state.
bool AreTutorialsSuppressedBySwitch();
// ... and while the grid is down.
void SetTutorialsGridDown(bool gridDown);
// Either of the two is set.
bool AreTutorialsSuppressed();
