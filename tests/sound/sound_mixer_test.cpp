// The playing back end under SDL's disk audio driver, which writes the mixed output to a file:
// each case runs in a child process, since SDL's audio state is process-wide.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/file_helper.h"
#include "app/settings.h"
#include "platform/sound_studio.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/child.h"
#include "support/temp_home.h"

using namespace studio;

namespace {

bool HasSound(const std::string& raw) {
  for (char byte : raw)
    if (byte != 0) return true;
  return false;
}

int gStops = 0;
Result CountStop(unsigned, EventInstance) {
  ++gStops;
  return kStudioOk;
}

// A bank with one one-shot that plays the game's explosion sample.
std::string WriteBank(const std::string& dir) {
  std::filesystem::copy_file(GetWorkingDir() + "FMOD/Build/Desktop/samples/explosion.wav",
                             dir + "/boom.wav");
  std::ofstream(dir + "/test.bank") << "event event:/boom oneshot bus:/sfx boom.wav\n";
  return dir + "/test.bank";
}

// Plays the one-shot and waits, a bounded number of updates, for its STOPPED callback.
int PlayUntilStopped(const std::string& bankFile) {
  if (!UseBackEnd(MakeMixerBackEnd())) return 10;
  System system;
  Bank bank;
  EventDescription event;
  EventInstance instance;
  int count = 0;
  if (CreateSystem(&system, kStudioHeaderVersion) != kStudioOk) return 11;
  if (InitializeSystem(system, 512, 0, 0, nullptr) != kStudioOk) return 12;
  if (LoadBankFile(system, bankFile, 0, &bank) != kStudioOk) return 13;
  if (LoadSampleData(bank) != kStudioOk) return 14;
  if (GetEventList(bank, &event, 1, &count) != kStudioOk) return 15;
  if (CreateInstance(event, &instance) != kStudioOk) return 16;
  SetCallback(instance, CountStop, kStudioCallbackStopped);
  if (Start(instance) != kStudioOk) return 17;
  for (int i = 0; i < 1000 && gStops == 0; ++i) {
    UpdateSystem(system);
    SDL_Delay(10);
  }
  ReleaseSystem(system);
  return gStops == 1 ? 0 : 20;
}

TEST(MixerBackEnd, PlaysASampleToTheEndOnTheDiskDriver) {
  const std::string dir = MakeTempDir("mixer");
  const std::string output = dir + "/out.raw";
  const int status = RunInChild([&] {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    return PlayUntilStopped(WriteBank(dir));
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(HasSound(ReadFile(output)));
}

TEST(MixerBackEnd, RunsSilentWithoutAnOutput) {
  const std::string dir = MakeTempDir("silent");
  const int status = RunInChild([&] {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir + "/no/such/folder/out.raw").c_str(), 1);
    if (!freopen((dir + "/stdout.txt").c_str(), "w", stdout)) return 9;
    // A silent one-shot still lasts as long as its sample, then reports its stop.
    return PlayUntilStopped(WriteBank(dir));
  });
  EXPECT_EQ(status, 0);
  const std::string out = ReadFile(dir + "/stdout.txt");
  EXPECT_EQ(out.find("No audio output ("), 0u) << out;
  EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
}

// "force_alsa_audio": the sound system starts SDL's audio again on ALSA, whatever driver it
// ran on before (here the dummy one, started as the frame starts SDL); without it SDL's audio is
// left on its driver.
TEST(MixerBackEnd, ForceAlsaAudioAsksSdlForAlsa) {
  bool alsa = false;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    if (std::string(SDL_GetAudioDriver(i)) == "alsa") alsa = true;
  if (!alsa) GTEST_SKIP() << "SDL was built without ALSA";
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force);
    const int status = RunInChild([&] {
      unsetenv("SDL_AUDIODRIVER");
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
      if (SDL_Init(SDL_INIT_AUDIO) < 0) return 9;
      ResetSettings();
      ResetSoundState();
      if (!UseBackEnd(std::make_unique<RecordingBackEnd>())) return 10;
      SetForceAlsa(force);
      if (!InitSound()) return 11;
      const char* driver = SDL_GetCurrentAudioDriver();
      const std::string name = driver != nullptr ? driver : "";
      ReleaseSound();
      if (name == (force ? "alsa" : "dummy")) return 0;
      return name == "dummy" ? 20 : 21;
    });
    EXPECT_EQ(status, 0) << "20: still on the dummy driver, 21: another driver";
  }
}

// What the mixer hands the audio driver, seen from its own thread: buffers mixed, and the first
// one that holds sound.
std::atomic<int> gMixed{0};
std::atomic<int> gFirstAudible{-1};
void WatchMix(void*, Uint8* stream, int length) {
  const int index = gMixed++;
  if (gFirstAudible >= 0) return;
  for (int i = 0; i < length; ++i)
    if (stream[i] != 0) {
      gFirstAudible = index;
      return;
    }
}

// The sound system as the game starts it: the menu music is heard. What is checked is what the
// mixer hands the driver, buffer by buffer, never the output file while it grows (reading it again
// and again took minutes on a busy machine): the outcome depends on the buffers mixed, not on how
// fast they come, and the clock only turns a mixer that never runs into a failure within a
// minute instead of a hang.
TEST(MixerBackEnd, MenuMusicPlaysAfterStartUp) {
  const std::string dir = MakeTempDir("menu");
  const std::string output = dir + "/out.raw";
  constexpr int kBuffers = 200;  // about 4.6 s of sound at 1024 frames of 44.1 kHz
  const int status = RunInChild([&] {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // The child starts from the settings and sound state of a fresh program, whatever the tests
    // before it in this program left (volumes, a muted bus).
    ResetSettings();
    ResetSoundState();
    if (!UseBackEnd(MakeMixerBackEnd())) return 10;
    if (!InitSound()) return 11;
    if (!Sound().menuActive) return 12;
    Mix_SetPostMix(WatchMix, nullptr);
    const Uint64 deadline = SDL_GetTicks64() + 60000;
    while (gFirstAudible < 0 && gMixed < kBuffers) {
      if (SDL_GetTicks64() > deadline) return 21;  // the mixer never mixed that much
      UpdateSound();
      SDL_Delay(1);
    }
    Mix_SetPostMix(nullptr, nullptr);
    ReleaseSound();
    return gFirstAudible >= 0 ? 0 : 20;
  });
  EXPECT_EQ(status, 0) << "20: the mix stayed silent for " << kBuffers
                       << " buffers; 21: the mixer stopped mixing";
  EXPECT_TRUE(HasSound(ReadFile(output)));
}

}  // namespace
