#pragma once
// Language text tables: text keys resolved in the chosen language. Until the tables ship with
// the data, loading them finds nothing.

// Loads the text tables of every language; a start-up step.
void InitLanguageTexts();
