#pragma once
// Voice popups: the pilots' short radio lines shown during a mission. While suppressed (a
// developer switch), no popup is queued.

extern bool VoicePopupsSuppressed;
