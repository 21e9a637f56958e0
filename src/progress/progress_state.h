#pragma once
// The records progress keeps in memory, for a fresh start (every test fixture that reads them
// calls it; a new profile will too).

// Forgets every achievement tracker, every recorded unit death and the tutorials seen in this
// session.
void ResetProgressState();
