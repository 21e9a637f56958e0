#pragma once
// The blink shared by every value bar: a one-second cycle that all bars read.

// Advances the blink by the frame time; once per update.
void UpdateBarBlink();
// Seconds into the current one-second cycle.
float GetBarBlinkTime();
