#pragma once
// Sound: the sound system's life cycle, the mute switch and the one-shot sounds of a frame.
// Until the sound banks exist these calls only record their state: nothing is heard.

#include <string>

// Stores the command-line switch "force_alsa_audio".
void SetForceAlsa(bool force);
// Brings the sound system up and applies the mute setting; once, during start-up.
void InitSound();
// The per-frame step: the sounds queued during the frame are taken.
void UpdateSound();
void SetMute(bool muted);
// Applies the setting "mute".
void ApplySoundSettings();
void ReleaseSound();
// Queues a one-shot sound event for the current frame; an empty parameter name with the value
// -1 means no parameter. Ignored before InitSound and for an empty name.
void PlaySound(const std::string& name, const std::string& param, int value);

