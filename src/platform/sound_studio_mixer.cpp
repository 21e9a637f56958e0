// The playing back end, over SDL2_mixer. Without an audio output it runs silent: a sample is
// only measured, and its voice lasts as long as the sample would have played.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/sound_studio.h"

namespace studio {
namespace {

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

int MixerVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class MixerBackEnd : public StudioBackEnd {
 public:
  ~MixerBackEnd() override { Close(); }

  void Open(int channels) override {
    Close();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return Silent();
      ownsAudioSubsystem_ = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) return Silent();
    open_ = true;
    owners_.assign(static_cast<size_t>(Mix_AllocateChannels(channels)), -1);
  }

  void Close() override {
    if (open_) {
      Mix_HaltChannel(-1);
      for (Sample& sample : samples_)
        if (sample.chunk) Mix_FreeChunk(sample.chunk);
      Mix_CloseAudio();
      open_ = false;
    }
    samples_.clear();
    voices_.clear();
    freeVoices_.clear();
    owners_.clear();
    if (ownsAudioSubsystem_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      ownsAudioSubsystem_ = false;
    }
  }

  int LoadSample(const std::string& path) override {
    Sample sample;
    if (open_) {
      sample.chunk = Mix_LoadWAV(path.c_str());
      if (!sample.chunk) return -1;
    } else {
      SDL_AudioSpec wavFormat{};
      Uint8* data = nullptr;
      Uint32 length = 0;
      if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length)) return -1;
      SDL_FreeWAV(data);
      const int frameBytes = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
      if (frameBytes <= 0 || wavFormat.freq <= 0) return -1;
      sample.durationMs = 1000.0 * (length / frameBytes) / wavFormat.freq;
    }
    samples_.push_back(sample);
    return static_cast<int>(samples_.size()) - 1;
  }

  void FreeSample(int sample) override {
    if (sample < 0 || sample >= static_cast<int>(samples_.size())) return;
    Sample& s = samples_[static_cast<size_t>(sample)];
    if (s.chunk) Mix_FreeChunk(s.chunk);
    s.chunk = nullptr;
  }

  int StartVoice(int sample, bool loop, float volume) override {
    if (sample < 0 || sample >= static_cast<int>(samples_.size())) return -1;
    const Sample& s = samples_[static_cast<size_t>(sample)];
    Voice voice;
    if (open_) {
      if (!s.chunk) return -1;
      const int channel = Mix_GroupAvailable(-1);
      if (channel < 0) return -1;
      Mix_Volume(channel, MixerVolume(volume));
      if (Mix_PlayChannel(channel, s.chunk, loop ? -1 : 0) < 0) return -1;
      voice.channel = channel;
    } else {
      voice.endMs = loop ? -1.0 : NowMs() + s.durationMs;
    }
    int id;
    if (freeVoices_.empty()) {
      id = static_cast<int>(voices_.size());
      voices_.push_back(voice);
    } else {
      id = freeVoices_.back();
      freeVoices_.pop_back();
      voices_[static_cast<size_t>(id)] = voice;
    }
    // The channel's previous voice, if any, has ended.
    if (voice.channel >= 0) owners_[static_cast<size_t>(voice.channel)] = id;
    return id;
  }

  void SetVoiceVolume(int voice, float volume) override {
    if (!Owns(voice)) return;
    Mix_Volume(voices_[static_cast<size_t>(voice)].channel, MixerVolume(volume));
  }

  void StopVoice(int voice, int fadeMs) override {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    Voice& v = voices_[static_cast<size_t>(voice)];
    if (!v.inUse) return;
    if (open_) {
      if (!Owns(voice)) return;
      if (fadeMs > 0)
        Mix_FadeOutChannel(v.channel, fadeMs);
      else
        Mix_HaltChannel(v.channel);
    } else {
      const double end = NowMs() + fadeMs;
      if (v.endMs < 0 || end < v.endMs) v.endMs = end;
    }
  }

  bool VoiceActive(int voice) override {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
    const Voice& v = voices_[static_cast<size_t>(voice)];
    if (open_) return Owns(voice) && Mix_Playing(v.channel) != 0;
    return v.inUse && (v.endMs < 0 || NowMs() < v.endMs);
  }

  void ReleaseVoice(int voice) override {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    Voice& v = voices_[static_cast<size_t>(voice)];
    if (!v.inUse) return;
    if (Owns(voice)) {
      Mix_HaltChannel(v.channel);
      owners_[static_cast<size_t>(v.channel)] = -1;
    }
    v = Voice{};
    v.inUse = false;
    freeVoices_.push_back(voice);
  }

 private:
  struct Sample {
    Mix_Chunk* chunk = nullptr;
    double durationMs = 0.0;
  };
  struct Voice {
    bool inUse = true;
    int channel = -1;
    double endMs = -1.0;  // silent mode: when it falls silent; -1 while a loop runs
  };

  bool Owns(int voice) const {
    if (!open_ || voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
    const int channel = voices_[static_cast<size_t>(voice)].channel;
    return channel >= 0 && channel < static_cast<int>(owners_.size()) &&
           owners_[static_cast<size_t>(channel)] == voice;
  }

  // One line says it all; the error is not left pending for the frame loop's report.
  void Silent() {
    printf("No audio output (%s): the game runs without sound.\n", SDL_GetError());
    fflush(stdout);
    SDL_ClearError();
  }

  bool open_ = false;
  bool ownsAudioSubsystem_ = false;
  std::vector<Sample> samples_;
  std::vector<Voice> voices_;
  std::vector<int> freeVoices_;
  std::vector<int> owners_;  // channel -> voice that plays on it
};

}  // namespace

std::unique_ptr<StudioBackEnd> MakeMixerBackEnd() { return std::make_unique<MixerBackEnd>(); }

}  // namespace studio
