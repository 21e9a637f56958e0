#pragma once
// The blink shared by every value bar: a one-second looping timer that all bars read. The main
// loop advances it once per frame, and every bar constructed starts it again from 0, so bars
// that appear together blink together.

// Advances the blink by the frame time; once per update.
void UpdateBarBlink();
// Back to 0 seconds, running.
void RestartBarBlink();
// Seconds into the current one-second cycle.
float GetBarBlinkTime();
// 0 at both ends of the cycle, 1 in its middle.
float GetBarBlinkWave();
