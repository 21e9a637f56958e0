#pragma once
// Switches over the battle's tutorial tips and weapon tip previews that the root object sets.
//
// Stand-in: the battle-periphery issue builds the weapon tip previews; until then there are no
// previews to clear.

// Tutorial tips stay hidden while suppressed (the map editor runs, a tutorial mission plays, a
// weapon preview board is drawn).
void SetTutorialsSuppressed(bool suppressed);
// ... and while the grid is down.
void SetTutorialsGridDown(bool gridDown);
// Either of the two is set.
bool AreTutorialsSuppressed();
// Drops every weapon tip preview (a run ends).
void ClearTipPreviews();
