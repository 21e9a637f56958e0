// Loops, ambience, menu and battle music, buses, volumes and mute.
#include <climits>
#include <cmath>
#include <cstdio>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "core/engine_link.h"
#include "core/random.h"
#include "sound/sound.h"
#include "sound/sound_host.h"
#include "sound/sound_state.h"

namespace {

constexpr const char* kMainMenuMusic = "/music/general/main_menu";
// SetMute goes through this list, so a bus missing from it would stay audible when the game is
// muted.
constexpr const char* kBuses[] = {"bus:/ambience", "bus:/music", "bus:/sfx", "bus:/ui"};

// A volume as the settings keep it: thousandths, truncated. A value that is not a number (or
// too large for an int) must not reach the conversion.
int Thousandths(float volume) {
  // The range is checked in double because converting an out-of-range value to int is undefined.
  // 0.75 gives 750, while 0.7f lies slightly below 0.7 and gives 699.
  const double scaled = static_cast<double>(volume) * 1000.0;
  if (std::isnan(scaled)) return 0;
  if (scaled >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (scaled <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(scaled);
}

void StopWithFade(studio::EventInstance instance) {
  CHECK_STUDIO(studio::Stop(instance, studio::StopMode::AllowFadeOut));
}

}  // namespace

// ---- Loops and ambience ----

SoundInstance PlayLoop(const std::string& name) {
  SoundState& s = Sound();
  if (!s.initialised || s.suppressed || name.empty()) return {};
  const std::string path = EventPath(name);
  auto it = s.loops.find(path);
  if (it == s.loops.end()) {
    printf("Cannot find looped event: %s\n", path.c_str());
    return {};
  }
  // The lookup creates a false entry on first use. The flag keeps repeated calls from starting a
  // loop that is already marked as playing.
  bool& playing = s.loopPlaying[path];
  if (!playing) {
    playing = true;
    CHECK_STUDIO(studio::Start(it->second));
  }
  return it->second;
}

void StopLoop(const std::string& name) {
  SoundState& s = Sound();
  // Unlike PlayLoop this does not test for suppression, so a loop started earlier can still be
  // stopped.
  if (!s.initialised || name.empty()) return;
  const std::string path = EventPath(name);
  auto it = s.loopPlaying.find(path);
  if (it == s.loopPlaying.end() || !it->second) return;
  it->second = false;
  StopWithFade(s.loops[path]);
}

void SetAmbience(const std::string& name) {
  SoundState& s = Sound();
  if (name == s.ambienceName) return;
  // The new loop starts before the old one fades, so the two overlap. An empty name starts nothing
  // and only fades the old loop out.
  PlayLoop(name);
  StopLoop(s.ambienceName);
  s.ambienceName = name;
}

// ---- Menu music ----

void StartMenuMusic() {
  SoundState& s = Sound();
  StopLoop("/ambience/amb_rain");
  // A positive timer means that a delayed start is already pending, and MusicTimerStep will make
  // this call when it runs out.
  if (s.menuActive || s.musicTimer > 0) return;
  // Set before anything is stopped or staged: the battle track's STOPPED callback would otherwise
  // start the next track, and SetMenuStage returns early while the menu is inactive.
  s.menuActive = true;
  if (s.menuMusicName.empty()) s.menuMusicName = kMainMenuMusic;

  if (studio::IsValid(s.menuInstance)) StopWithFade(s.menuInstance);
  if (studio::IsValid(s.battleInstance)) {
    // The handle is forgotten when its STOPPED callback runs (a looped track has none).
    printf("Stopping battle music for Menu Music\n");
    StopWithFade(s.battleInstance);
    if (s.battleLoop) s.battleInstance = {};
  }

  const std::string path = EventPath(s.menuMusicName);
  if (IsLoopedEvent(path)) {
    s.menuInstance = s.loops[path];
    SetMenuStage(0);
    CHECK_STUDIO(studio::Start(s.menuInstance));
    s.menuStage = 0;
  } else {
    s.menuInstance = PlayEvent(path, "", 0);
  }
}

void StopMenuMusic() {
  SoundState& s = Sound();
  if (!s.menuActive && s.musicTimer < 0) return;
  s.menuActive = false;
  // Also cancels a delayed start; -1 is the idle value that the other functions test for.
  s.musicTimer = -1.0f;
  if (studio::IsValid(s.menuInstance)) {
    StopWithFade(s.menuInstance);
    s.menuInstance = {};
  }
  // With the name gone, the next StartMenuMusic falls back to the main menu track unless
  // MusicNameStep has set another.
  s.menuMusicName.clear();
}

void SetMenuStage(int stage) {
  SoundState& s = Sound();
  if (!s.menuActive || !studio::IsValid(s.menuInstance)) return;
  // Stepping back from stage 2 starts the track again. The old stage is needed for this test, so
  // it comes before the assignment.
  if (s.menuStage == 2 && stage != 2) CHECK_STUDIO(studio::Start(s.menuInstance));
  s.menuStage = stage;
  // The stages build on each other: 0 sets both parameters to 0, 1 sets only "main_menu" to 1, and
  // 2 sets both to 1.
  CHECK_STUDIO(studio::SetParameterByName(s.menuInstance, "main_menu", stage > 0 ? 1.0f : 0.0f));
  CHECK_STUDIO(studio::SetParameterByName(s.menuInstance, "start_game", stage > 1 ? 1.0f : 0.0f));
}

// ---- Battle music ----

void StartBattleMusic() {
  SoundState& s = Sound();
  // Has to come first: the STOPPED callback starts a battle track only when the menu is inactive
  // and the timer is below zero.
  if (s.menuActive || s.musicTimer > 0) StopMenuMusic();
  printf("Starting Battle Music!\n");
  s.trackIndex = random_int(static_cast<int>(s.playlist.size()));
  if (studio::IsValid(s.battleInstance)) {
    // Its STOPPED callback starts the next track; a looped track has none.
    printf("Swapping out Battle Track\n");
    CHECK_STUDIO(studio::Stop(s.battleInstance, studio::StopMode::Immediate));
    if (!s.battleLoop) return;
    s.battleInstance = {};
  }
  PlayNextTrack();
}

void PlayNextTrack() {
  SoundState& s = Sound();
  if (s.playlist.empty()) {
    printf("Battle playlist empty, failed to start.\n");
    return;
  }
  const int size = static_cast<int>(s.playlist.size());
  // SetPlaylist may have installed a shorter list since the index was drawn.
  if (s.trackIndex < 0 || s.trackIndex >= size) s.trackIndex = 0;
  const std::string entry = s.playlist[static_cast<size_t>(s.trackIndex)];
  // Playlist entries keep their leading '/'.
  const std::string path = "event:" + entry;
  printf("Starting track = %s\n", path.c_str());

  s.battleInstance = PlayEvent(path, "", 0);
  s.battleLoop = false;
  // A one-shot event is tried first and needs the callback to move on to the next track. If that
  // gives no valid instance, the path is looked up among the loops.
  if (studio::IsValid(s.battleInstance)) {
    CHECK_STUDIO(studio::SetCallback(s.battleInstance, OnBattleTrackStopped,
                                     studio::kStudioCallbackStopped));
  } else if (IsLoopedEvent(path)) {
    // A looped track does not advance by itself: no callback.
    s.battleInstance = s.loops[path];
    s.battleLoop = true;
    CHECK_STUDIO(studio::Start(s.battleInstance));
  } else {
    printf("Failed to start track %s\n", entry.c_str());
  }
  // Drawn ahead of time: this index is what the next call plays.
  s.trackIndex = RandomIndexExcept(size, s.trackIndex);
}

// The studio runs this inside its update, on the main thread, so the state it writes is not
// shared with another thread.
studio::Result OnBattleTrackStopped(unsigned /*type*/, studio::EventInstance /*instance*/) {
  SoundState& s = Sound();
  s.battleInstance = {};
  // A running timer means the battle music is being ended, so the chain of tracks stops here.
  if (!s.menuActive && s.musicTimer < 0) PlayNextTrack();
  return studio::kStudioOk;
}

void EndBattleMusic(int kind) {
  SoundState& s = Sound();
  if (s.menuActive || s.musicTimer > 0) return;
  // The timer is set before the track is stopped below because the STOPPED callback reads it. It
  // holds the delay before the menu music: 12 for kind 0, 0.5 for kind 4, 6.5 by default.
  s.musicTimer = 6.5f;
  switch (kind) {
    case 0:
      s.musicTimer = 12.0f;
      break;
    case 2:
      SetPlaylist("/music/general/victory_boss", {});
      // No delayed start follows. The timer no longer holds back the callback either, but the
      // playlist is now empty, so PlayNextTrack returns without a track.
      s.musicTimer = -1.0f;
      break;
    case 3:
      s.musicTimer = -1.0f;
      s.playlist.clear();
      break;
    case 4: {
      const SoundCorporation corporation = EngineLink<SoundHost>::Get().GetCurrentCorporation();
      // Calling back() on an empty vector is undefined, so a corporation without map music gives
      // an empty name.
      SetPlaylist(corporation.mapMusic.empty() ? std::string() : corporation.mapMusic.back(),
                  corporation.music);
      s.musicTimer = 0.5f;
      break;
    }
    default:  // 1 and any other kind
      break;
  }
  if (studio::IsValid(s.battleInstance)) StopWithFade(s.battleInstance);
  if (s.battleLoop) s.battleInstance = {};
}

void PlayGameOverMusic() {
  PlaySound("/music/general/gameover", "", -1);
  EndBattleMusic(0);
}

void SetPlaylist(const std::string& nextMusicName, const std::vector<std::string>& playlist) {
  SoundState& s = Sound();
  s.playlist = playlist;
  s.nextMusicName = nextMusicName;
  if (nextMusicName.empty() && studio::IsValid(s.menuInstance)) {
    StopWithFade(s.menuInstance);
    s.menuInstance = {};
  }
}

void SetBossMode(int mode) { Sound().bossMode = mode; }

std::string GetCurrentTrackName() {
  const SoundState& s = Sound();
  if (s.menuActive) return s.menuMusicName;
  if (s.trackIndex >= 0 && s.trackIndex < static_cast<int>(s.playlist.size()))
    return s.playlist[static_cast<size_t>(s.trackIndex)];
  return {};
}

void MusicNameStep() {
  SoundState& s = Sound();
  std::string candidate = s.nextMusicName;
  if (s.bossMode == 1) {
    // Works on a fresh copy of the next name each time, so the prefix does not pile up: a name
    // ending in "/map" becomes "/bossmap" on each call.
    const size_t at = candidate.find("map");
    if (at != std::string::npos) candidate.replace(at, 3, "bossmap");
  }
  // Lets this run repeatedly without restarting music whose name has not changed.
  if (candidate == s.menuMusicName) return;
  s.menuMusicName = candidate;
  if (s.menuActive && !s.menuMusicName.empty()) {
    // StartMenuMusic returns at once while the menu is active, so the flag is cleared to make it
    // switch tracks.
    s.menuActive = false;
    StartMenuMusic();
  }
}

void MusicTimerStep() {
  SoundState& s = Sound();
  if (s.musicTimer <= 0) return;
  s.musicTimer -= FrameTimer::GetDelta();
  if (s.musicTimer > 0) return;
  // Exactly 0 would count as neither pending nor idle in the tests elsewhere, so the timer is put
  // back to -1.
  s.musicTimer = -1.0f;
  if (!s.nextMusicName.empty()) StartMenuMusic();
}

// ---- Buses, volumes and mute ----

void ApplySoundSettings() {
  // Three buses share the sound volume and only the music bus has its own, the same split as in
  // the two setters below.
  SetBusVolume("bus:/ambience", GetSoundVolume());
  SetBusVolume("bus:/music", GetMusicVolume());
  SetBusVolume("bus:/sfx", GetSoundVolume());
  SetBusVolume("bus:/ui", GetSoundVolume());
  SetMute(GetSetting("mute", 0) == 1);
}

void SetMute(bool muted) {
  Sound().muted = muted;
  for (const char* bus : kBuses) SetBusMute(bus, muted);
  SetSetting("mute", muted ? 1 : 0);
}

void ToggleMute() {
  // Before initialisation the toggle is ignored, leaving both the flag and the stored setting as
  // they are.
  if (Sound().initialised) SetMute(!Sound().muted);
}

void SetBusMute(const std::string& path, bool muted) {
  studio::Bus bus;
  CHECK_STUDIO(studio::GetBus(Sound().system, path, &bus));
  CHECK_STUDIO(studio::SetMute(bus, muted));
}

void SetBusVolume(const std::string& path, float volume) {
  studio::Bus bus;
  CHECK_STUDIO(studio::GetBus(Sound().system, path, &bus));
  CHECK_STUDIO(studio::SetVolume(bus, volume));
}

// A setting that was never stored counts as 1000, which is full volume; 750 gives 0.75.
float GetMusicVolume() { return static_cast<float>(GetSetting("music_volume", 1000)) / 1000.0f; }

float GetSoundVolume() { return static_cast<float>(GetSetting("sound_volume", 1000)) / 1000.0f; }

// An unequal comparison also lets a value that is not a number through.
void SetMusicVolume(float volume) {
  if (volume == GetMusicVolume()) return;
  SetBusVolume("bus:/music", volume);
  SetSetting("music_volume", Thousandths(volume));
}

void SetSoundVolume(float volume) {
  if (volume == GetSoundVolume()) return;
  SetSetting("sound_volume", Thousandths(volume));
  SetBusVolume("bus:/sfx", volume);
  SetBusVolume("bus:/ui", volume);
  SetBusVolume("bus:/ambience", volume);
}
