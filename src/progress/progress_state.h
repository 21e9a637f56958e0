#pragma once
// The records progress keeps in memory, for a fresh start (every test fixture that reads them
// calls it; a new profile will too).

// Forgets the session profile's achievements, trackers and statistics and the tutorials seen in
// this session; clears the preview and suspension flags.
void ResetProgressState();
