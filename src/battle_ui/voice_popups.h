#pragma once
// Voice popups: the pilots' short radio lines shown during a mission. While suppressed (a
// developer switch), no popup is queued.

class ConsoleCommands;

extern bool VoicePopupsSuppressed;

// The console's "popups": flips the suppression.
void RegisterVoicePopupCommands(ConsoleCommands& commands);
