#pragma once
// Switches over the battle's tutorial tips and weapon tip previews that the root object sets.
//
// Stand-in: the tips-and-alerts issue builds the tutorial tips (and the two suppression
// switches), the battle-periphery issue the weapon tip previews. Until then the switches are
// only remembered and there are no previews to clear.

// Tutorial tips stay hidden while suppressed (the map editor runs).
void SetTutorialsSuppressed(bool suppressed);
// ... and while the grid is down.
void SetTutorialsGridDown(bool gridDown);
bool AreTutorialsSuppressed();
// Drops every weapon tip preview (a run ends).
void ClearTipPreviews();
