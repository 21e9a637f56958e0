// The playing back end under SDL's disk audio driver, which writes the mixed output to a file:
// each case runs in a child process, since SDL's audio state is process-wide.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

// What the mixer hands the audio driver, seen from its own thread once gWatching is set: buffers
// mixed, and the first one that holds sound.
std::atomic<bool> gWatching{false};
std::atomic<int> gMixed{0};
std::atomic<int> gFirstAudible{-1};
void WatchMix(void*, const uint8_t* stream, int length) {
  if (!gWatching) return;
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
    if (!UseBackEnd(MakeMixerBackEnd(WatchMix))) return 10;
    if (!InitSound()) return 11;
    if (!Sound().menuActive) return 12;
    gWatching = true;
    const Uint64 deadline = SDL_GetTicks64() + 60000;
    while (gFirstAudible < 0 && gMixed < kBuffers) {
      if (SDL_GetTicks64() > deadline) return 21;  // the mixer never mixed that much
      UpdateSound();
      SDL_Delay(1);
    }
    gWatching = false;
    ReleaseSound();
    return gFirstAudible >= 0 ? 0 : 20;
  });
  EXPECT_EQ(status, 0) << "20: the mix stayed silent for " << kBuffers
                       << " buffers; 21: the mixer stopped mixing";
  EXPECT_TRUE(HasSound(ReadFile(output)));
}

// ---- The mixer's own rules, on the disk driver's device (44.1 kHz 16-bit stereo) ----

// Every value the mixer hands the driver, in order.
std::mutex gKeptMutex;
std::vector<int16_t> gKept;
void Keep(void*, const uint8_t* stream, int bytes) {
  std::vector<int16_t> values(static_cast<size_t>(bytes) / sizeof(int16_t));
  std::memcpy(values.data(), stream, values.size() * sizeof(int16_t));
  std::lock_guard<std::mutex> lock(gKeptMutex);
  gKept.insert(gKept.end(), values.begin(), values.end());
}
size_t KeptFrames() {
  std::lock_guard<std::mutex> lock(gKeptMutex);
  return gKept.size() / 2;
}
// Left and right of a kept frame.
std::pair<int, int> KeptFrame(size_t frame) {
  std::lock_guard<std::mutex> lock(gKeptMutex);
  return {gKept[2 * frame], gKept[2 * frame + 1]};
}
// Until `frames` frames have been mixed; false when the mixer stops mixing for a minute.
bool MixUntil(size_t frames) {
  const Uint64 deadline = SDL_GetTicks64() + 60000;
  while (KeptFrames() < frames) {
    if (SDL_GetTicks64() > deadline) return false;
    SDL_Delay(1);
  }
  return true;
}
// Until `done` holds; false when it has not within a minute.
template <typename Done>
bool Within60s(Done done) {
  const Uint64 deadline = SDL_GetTicks64() + 60000;
  while (!done()) {
    if (SDL_GetTicks64() > deadline) return false;
    SDL_Delay(1);
  }
  return true;
}
constexpr size_t kBufferFrames = 1024;

// A WAV file of 16-bit values, every frame the same (`frame`: one value per channel).
std::string WriteConstantWav(const std::string& path, int rate, const std::vector<int16_t>& frame,
                             int frames) {
  const auto channels = static_cast<uint16_t>(frame.size());
  const uint32_t dataBytes = static_cast<uint32_t>(frames) * channels * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + dataBytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(channels);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * channels * 2);
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out << "data";
  u32(dataBytes);
  for (int i = 0; i < frames; ++i)
    for (int16_t v : frame) u16(static_cast<uint16_t>(v));
  return path;
}

// Runs `body` in a child on the disk driver with a back end that keeps what it mixes; buffers
// come about ten times as fast as they play.
int RunOnDiskDevice(const std::string& dir, const std::function<int(StudioBackEnd&)>& body) {
  return RunInChild([&] {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir + "/out.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "2", 1);
    std::unique_ptr<StudioBackEnd> mixer = MakeMixerBackEnd(Keep);
    mixer->Open(8);
    const int result = body(*mixer);
    mixer->Close();
    return result;
  });
}

// Whether the last buffer mixed holds `left`, `right` in every frame (within rounding).
bool LastBufferIs(int left, int right) {
  const size_t end = KeptFrames();
  for (size_t f = end - kBufferFrames; f < end; ++f) {
    const auto [l, r] = KeptFrame(f);
    if (std::abs(l - left) > 1 || std::abs(r - right) > 1) return false;
  }
  return true;
}

// Voices add up, each scaled by its volume, and the sum is clamped to 16 bits on both sides.
TEST(MixerBackEnd, MixesVoicesBySummingScalingAndClamping) {
  const std::string dir = MakeTempDir("mixsum");
  const std::string wav = WriteConstantWav(dir + "/dc.wav", 44100, {20000, -20000}, 4410);
  const int status = RunOnDiskDevice(dir, [&](StudioBackEnd& mixer) {
    const int sample = mixer.LoadSample(wav);
    if (sample < 0) return 10;
    struct Step {
      float first, second;
      int left;  // the right channel mixes to its negative (or INT16_MIN where clamped)
    };
    const Step steps[] = {
        {1.0f, 0.0f, 20000},    // one voice alone, the other silent
        {0.25f, 0.0f, 5000},    // volume scales
        {1.0f, 0.5f, 30000},    // two voices sum
        {1.0f, 1.0f, 32767},    // and the sum clamps
        {0.0f, 0.0f, 0},        // nothing left to hear
        {0.75f, 0.75f, 30000},  // both scaled, then summed
    };
    const int first = mixer.StartVoice(sample, true, 0.0f);
    const int second = mixer.StartVoice(sample, true, 0.0f);
    if (first < 0 || second < 0) return 11;
    int index = 0;
    for (const Step& step : steps) {
      mixer.SetVoiceVolume(first, step.first);
      mixer.SetVoiceVolume(second, step.second);
      // Two whole buffers after the change, the last one holds nothing but the new mix.
      if (!MixUntil(KeptFrames() + 3 * kBufferFrames)) return 12;
      if (!LastBufferIs(step.left, step.left == 32767 ? -32768 : -step.left)) return 20 + index;
      ++index;
    }
    return 0;
  });
  EXPECT_EQ(status, 0) << "12: the mixer stopped mixing; 20 + n: step n mixed wrong";
}

// A loop keeps playing past its sample's end, a one-shot falls silent at its end, and a sample at
// another rate plays as long as it lasts at its own rate.
TEST(MixerBackEnd, LoopsPlayOnAndOneShotsEndOnTime) {
  const std::string dir = MakeTempDir("mixloop");
  const std::string loop = WriteConstantWav(dir + "/loop.wav", 44100, {8000, 8000}, 2205);
  // 0.1 s of mono at half the device's rate: 4410 frames on the device.
  const std::string half = WriteConstantWav(dir + "/half.wav", 22050, {8000}, 2205);
  const int status = RunOnDiskDevice(dir, [&](StudioBackEnd& mixer) {
    const int loopSample = mixer.LoadSample(loop);
    const int halfSample = mixer.LoadSample(half);
    if (loopSample < 0 || halfSample < 0) return 10;

    const size_t oneShotFrom = KeptFrames();
    const int oneShot = mixer.StartVoice(halfSample, false, 1.0f);
    if (oneShot < 0) return 11;
    if (!Within60s([&] { return !mixer.VoiceActive(oneShot); })) return 12;
    if (!MixUntil(KeptFrames() + 2 * kBufferFrames)) return 13;
    size_t heard = 0;
    for (size_t f = oneShotFrom; f < KeptFrames(); ++f) {
      const auto [l, r] = KeptFrame(f);
      if (l > 4000 && r > 4000) ++heard;
    }
    if (heard < 4410 - 16 || heard > 4410 + 16) return 14;
    if (!LastBufferIs(0, 0)) return 15;
    mixer.ReleaseVoice(oneShot);

    size_t f = KeptFrames();
    const int looping = mixer.StartVoice(loopSample, true, 1.0f);
    if (looping < 0) return 16;
    // From the loop's first frame on, five times its length and more, every frame holds it.
    if (!Within60s([&] {
          while (f < KeptFrames() && KeptFrame(f).first == 0) ++f;
          return f < KeptFrames();
        }))
      return 17;
    if (!MixUntil(f + 5 * 2205 + 2 * kBufferFrames)) return 17;
    if (!mixer.VoiceActive(looping)) return 18;
    for (const size_t end = KeptFrames(); f < end; ++f)
      if (KeptFrame(f) != std::pair<int, int>{8000, 8000}) return 20;
    return 0;
  });
  EXPECT_EQ(status, 0) << "12: the one-shot never ended; 14: it played too short or too long; "
                          "15: it was still heard after its end; 17: the loop was never heard; "
                          "18: the loop ended; 20: the loop broke off";
}

// A fade-out falls steadily from where the voice stood to silence within its time, and the
// voice has ended then.
TEST(MixerBackEnd, FadeOutReachesSilenceWithinItsTime) {
  const std::string dir = MakeTempDir("mixfade");
  const std::string wav = WriteConstantWav(dir + "/dc.wav", 44100, {16000, -16000}, 4410);
  const int status = RunOnDiskDevice(dir, [&](StudioBackEnd& mixer) {
    const int sample = mixer.LoadSample(wav);
    if (sample < 0) return 10;
    const int voice = mixer.StartVoice(sample, true, 0.5f);
    if (voice < 0) return 11;
    if (!MixUntil(KeptFrames() + 2 * kBufferFrames)) return 12;
    const size_t from = KeptFrames();
    constexpr size_t kFadeFrames = 8820;  // 200 ms
    mixer.StopVoice(voice, 200);
    if (!Within60s([&] { return !mixer.VoiceActive(voice); })) return 14;
    // The fade's first frame still stands where the voice stood; the one after is lower.
    size_t faded = from;
    while (faded < KeptFrames() && KeptFrame(faded).first == 8000) ++faded;
    if (!MixUntil(faded + kFadeFrames + 2 * kBufferFrames)) return 13;
    bool between = false;
    int last = 8000;
    for (size_t f = from; f < KeptFrames(); ++f) {
      const auto [l, r] = KeptFrame(f);
      if (l > last || r != -l) return 15;
      if (f + 1 >= faded + kFadeFrames && l != 0) return 16;
      if (l > 800 && l < 7200) between = true;
      last = l;
    }
    return between ? 0 : 17;
  });
  EXPECT_EQ(status, 0) << "14: the voice never ended; 15: the fade rose again or the channels "
                          "parted; 16: still heard after the fade's time; 17: cut off, no fade";
}

}  // namespace
