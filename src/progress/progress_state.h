#pragma once
// The records progress keeps in memory, for a fresh start (every test fixture that reads them
// calls it; a new profile will too).

// Forgets the current profile's achievements, trackers, statistics and tutorials seen when that
// is the session's own progress or the store's default profile (never a stored profile); clears
// the preview and suspension flags.
void ResetProgressState();
