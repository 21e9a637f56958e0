#pragma once
// Sound: one set of free functions over the sound studio (platform/sound_studio.h) that every
// subsystem calls. It loads the five banks, sorts their events into one-shots and loops, plays
// one-shot sounds through a per-frame request queue (a sound asked for many times in one frame
// plays once), and runs the loops, the ambience, the menu and battle music, the buses, the
// volumes and mute.
//
// Event names are the banks' event paths without "event:", with or without one leading '/':
// "/ui/map/mission_start" and "ui/map/mission_start" name "event:/ui/map/mission_start".
// Main thread only; the battle track's STOPPED callback also runs there, inside UpdateSound.

#include <string>
#include <vector>

#include "platform/sound_studio.h"

class ConsoleCommands;

using SoundInstance = studio::EventInstance;

// A sound as a record, for code that stores one to play later.
struct SoundRequest {
  std::string event;
  std::string param;  // empty: none
  int value = -1;     // -1: none
};

// ---- The sound system and the one-shot queue ----

// The command-line switch "force_alsa_audio": InitSound then asks SDL for its ALSA audio driver
// (falling back to SDL's own choice when ALSA cannot start).
void SetForceAlsa(bool force);
// Start-up: the studio system, the banks, the settings, then the menu music. Returns true, also
// when banks fail to load or there is no audio output.
bool InitSound();
// Once per frame, after the game update.
void UpdateSound();
// At shutdown: releases the studio system.
void ReleaseSound();
// The console's "sounds": the debug log of requested sounds (once initialised).
void RegisterSoundCommands(ConsoleCommands& commands);

// Queues a one-shot sound for this frame. Ignored before InitSound, for an empty name and while
// sounds are suppressed.
void PlaySound(const std::string& name, const std::string& param, int value);
void PlaySoundRequest(const SoundRequest& request);
// Starts one instance of a one-shot event at once ("event:/..." path) and lets it go; it frees
// itself when it stops. An unknown path leaves "Unknown Event: " + path in the debug log and
// answers an empty instance.
SoundInstance PlayEvent(const std::string& eventPath, const std::string& param, int value);
// One one-shot at a time that is kept (not let go) until the next one or StopExclusiveEvent.
// Suppression does not apply to it.
void PlayExclusiveEvent(const std::string& name);
void StopExclusiveEvent();
void PlayMissionStartSound();

// Game actions that are computed but not heard run with sounds suppressed.
void SetSoundSuppressed(bool suppressed);
void ToggleSoundSuppression();  // once initialised
bool IsSoundSuppressed();

// Prints a studio failure; results 0 and 30 (an empty or stale handle) are silent.
void CheckFmodResult(int result, const char* file, int line);
// Removes one leading '/'.
std::string StripLeadingSlash(const std::string& name);

// ---- Loops, music, ambience and volume ----

// Starts the looped event unless it is already playing; answers its instance (none when not
// initialised, suppressed, for an empty name or a name that is not a loop).
SoundInstance PlayLoop(const std::string& name);
void StopLoop(const std::string& name);
// Switches the ambience loop; the new one starts before the old one stops.
void SetAmbience(const std::string& name);

// Menu music is every piece of music that is not battle music.
void StartMenuMusic();
void StopMenuMusic();
// 0 plain, 1 sets the parameter "main_menu", 2 also "start_game".
void SetMenuStage(int stage);
void StartBattleMusic();
void PlayNextTrack();
// The battle track's STOPPED callback.
studio::Result OnBattleTrackStopped(unsigned type, studio::EventInstance instance);
// Hands over from the battle music after a mission: 0 game over, 1 an ordinary mission, 2 an
// island's last mission, 3 the final mission, 4 a test drive ended.
void EndBattleMusic(int kind);
void PlayGameOverMusic();
// The battle playlist and the menu music wanted next; an empty name stops the menu music.
void SetPlaylist(const std::string& nextMusicName, const std::vector<std::string>& playlist);
void SetBossMode(int mode);
std::string GetCurrentTrackName();

// Bus volumes from the settings "sound_volume" and "music_volume", then the setting "mute".
void ApplySoundSettings();
void SetMute(bool muted);
void ToggleMute();  // once initialised
void SetBusMute(const std::string& path, bool muted);
void SetBusVolume(const std::string& path, float volume);
float GetMusicVolume();
void SetMusicVolume(float volume);
float GetSoundVolume();
void SetSoundVolume(float volume);
