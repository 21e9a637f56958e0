#pragma once
// The sound state shared by the one-shot queue (sound.cpp) and the music (music.cpp). Outside
// the sound folder only tests read it.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sound_studio.h"
#include "sound/sound.h"

struct SoundState {
  studio::System system;
  bool initialised = false;
  bool suppressed = false;
  bool muted = false;
  bool forceAlsa = false;

  std::unordered_map<std::string, studio::EventDescription> oneShots;
  std::unordered_map<std::string, studio::EventInstance> loops;
  std::unordered_map<std::string, bool> loopPlaying;
  // A sound's requests of this frame, by event path; only the first is played.
  std::map<std::string, std::vector<SoundRequest>> requests;
  std::vector<std::string> debugLog;
  studio::EventInstance exclusive;

  // Music.
  std::vector<std::string> playlist;
  int trackIndex = -1;
  std::string menuMusicName;
  std::string nextMusicName;
  std::string ambienceName;
  studio::EventInstance menuInstance;
  studio::EventInstance battleInstance;
  // The battle track is a looped event: no STOPPED callback follows it, so whoever stops it
  // forgets the handle.
  bool battleLoop = false;
  bool menuActive = false;
  int menuStage = 0;
  int bossMode = 0;
  float musicTimer = -1.0f;
};

SoundState& Sound();
// Back to the state at program start (nothing initialised). For tests.
void ResetSoundState();

// Where CheckFmodResult says a failure happened.
inline constexpr const char* kSoundSourceFile = "Utilities/SoundControl";
#define CHECK_STUDIO(call) CheckFmodResult((call), kSoundSourceFile, __LINE__)

// "event:/" + the name without one leading '/'.
std::string EventPath(const std::string& name);
bool IsLoopedEvent(const std::string& path);

// The per-frame music steps that UpdateSound runs first and last.
void MusicNameStep();
void MusicTimerStep();
