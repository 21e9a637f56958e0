// The playing back end: a small channel mixer on SDL's own audio device. Samples are converted to
// the device's format when they load; the audio callback adds up the playing channels and clamps
// the sum to 16 bits. Every change from the main thread is made with the device locked, so the
// callback never sees a channel half changed.
//
// Without an audio output it runs silent: a sample is only measured, and its voice lasts as long
// as the sample would have played.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/sound_studio.h"

namespace studio {
namespace {

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Holds the audio device's lock for a scope; the callback does not run meanwhile.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

class MixerBackEnd : public StudioBackEnd {
 public:
  MixerBackEnd(MixWatcher watcher, void* watcherData)
      : watcher_(watcher), watcherData_(watcherData) {}
  ~MixerBackEnd() override { Close(); }

  void Open(int channels) override {
    Close();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return Silent();
      ownsAudioSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &MixerBackEnd::Callback;
    want.userdata = this;
    // Samples are converted to whatever rate and channel count the device takes, and the callback
    // fills any buffer size; the sample format is the one the mix is made in.
    SDL_AudioSpec have{};
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                                SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) return Silent();
    rate_ = have.freq;
    outChannels_ = std::max<int>(have.channels, 1);
    channels_.assign(static_cast<size_t>(std::max(channels, 1)), Channel{});
    owners_.assign(channels_.size(), -1);
    SDL_PauseAudioDevice(device_, 0);
  }

  void Close() override {
    if (device_ != 0) {
      SDL_CloseAudioDevice(device_);  // the callback has returned for good once this returns
      device_ = 0;
    }
    channels_.clear();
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
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length)) return -1;
    Sample sample;
    const bool loaded = device_ != 0 ? Convert(wavFormat, data, length, &sample.pcm)
                                     : Measure(wavFormat, length, &sample.durationMs);
    SDL_FreeWAV(data);
    if (!loaded) {
      SDL_ClearError();
      return -1;
    }
    // Moving a sample keeps its buffer where it is: the channels' pointers into the other samples
    // stay good while this one is added.
    samples_.push_back(std::move(sample));
    return static_cast<int>(samples_.size()) - 1;
  }

  void FreeSample(int sample) override {
    if (sample < 0 || sample >= static_cast<int>(samples_.size())) return;
    std::vector<int16_t>& pcm = samples_[static_cast<size_t>(sample)].pcm;
    DeviceLock lock(device_);
    for (Channel& channel : channels_)
      if (channel.playing && channel.data == pcm.data()) channel = Channel{};
    pcm = std::vector<int16_t>();
  }

  int StartVoice(int sample, bool loop, float volume) override {
    if (sample < 0 || sample >= static_cast<int>(samples_.size())) return -1;
    const Sample& s = samples_[static_cast<size_t>(sample)];
    Voice voice;
    if (device_ != 0) {
      if (s.pcm.empty()) return -1;
      DeviceLock lock(device_);
      const int channel = FirstFreeChannel();
      if (channel < 0) return -1;
      Channel& c = channels_[static_cast<size_t>(channel)];
      c = Channel{};
      c.data = s.pcm.data();
      c.length = s.pcm.size();
      c.loop = loop;
      c.volume = Volume(volume);
      c.playing = true;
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
    DeviceLock lock(device_);
    ChannelOf(voice).volume = Volume(volume);
  }

  void StopVoice(int voice, int fadeMs) override {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    Voice& v = voices_[static_cast<size_t>(voice)];
    if (!v.inUse) return;
    if (device_ != 0) {
      if (!Owns(voice)) return;
      DeviceLock lock(device_);
      Channel& c = ChannelOf(voice);
      if (!c.playing) return;
      const long frames = static_cast<long>(static_cast<double>(fadeMs) * rate_ / 1000.0);
      if (frames <= 0) {
        c = Channel{};
      } else if (c.fadeTotal == 0) {  // a fade-out already running goes on as it is
        c.fadeTotal = frames;
        c.fadeLeft = frames;
      }
    } else {
      const double end = NowMs() + fadeMs;
      if (v.endMs < 0 || end < v.endMs) v.endMs = end;
    }
  }

  bool VoiceActive(int voice) override {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
    const Voice& v = voices_[static_cast<size_t>(voice)];
    if (device_ != 0) {
      if (!Owns(voice)) return false;
      DeviceLock lock(device_);
      return ChannelOf(voice).playing;
    }
    return v.inUse && (v.endMs < 0 || NowMs() < v.endMs);
  }

  void ReleaseVoice(int voice) override {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    Voice& v = voices_[static_cast<size_t>(voice)];
    if (!v.inUse) return;
    if (Owns(voice)) {
      DeviceLock lock(device_);
      ChannelOf(voice) = Channel{};
      owners_[static_cast<size_t>(v.channel)] = -1;
    }
    v = Voice{};
    v.inUse = false;
    freeVoices_.push_back(voice);
  }

 private:
  struct Sample {
    std::vector<int16_t> pcm;  // in the device's format, channels interleaved
    double durationMs = 0.0;   // silent mode
  };
  // What the callback reads. Changed only with the device locked.
  struct Channel {
    const int16_t* data = nullptr;
    size_t length = 0;  // values in `data`
    size_t position = 0;
    bool loop = false;
    bool playing = false;
    float volume = 1.0f;
    long fadeTotal = 0;  // frames of the fade-out; 0 while none runs
    long fadeLeft = 0;
  };
  struct Voice {
    bool inUse = true;
    int channel = -1;
    double endMs = -1.0;  // silent mode: when it falls silent; -1 while a loop runs
  };

  static float Volume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

  bool Convert(const SDL_AudioSpec& from, const Uint8* data, Uint32 length,
               std::vector<int16_t>* pcm) const {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(outChannels_), rate_) < 0)
      return false;
    const int frameBytes = SDL_AUDIO_BITSIZE(from.format) / 8 * from.channels;
    if (frameBytes <= 0) return false;
    cvt.len = static_cast<int>(length - length % static_cast<Uint32>(frameBytes));
    std::vector<Uint8> buffer(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
    if (cvt.len > 0) std::memcpy(buffer.data(), data, static_cast<size_t>(cvt.len));
    cvt.buf = buffer.data();
    if (cvt.needed && cvt.len > 0 && SDL_ConvertAudio(&cvt) < 0) return false;
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    const size_t frameValues = static_cast<size_t>(outChannels_);
    size_t values = static_cast<size_t>(bytes) / sizeof(int16_t);
    values -= values % frameValues;
    if (values == 0) return false;
    pcm->resize(values);
    std::memcpy(pcm->data(), buffer.data(), values * sizeof(int16_t));
    return true;
  }

  static bool Measure(const SDL_AudioSpec& format, Uint32 length, double* durationMs) {
    const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    if (frameBytes <= 0 || format.freq <= 0) return false;
    *durationMs = 1000.0 * (length / static_cast<Uint32>(frameBytes)) / format.freq;
    return true;
  }

  int FirstFreeChannel() const {
    for (size_t i = 0; i < channels_.size(); ++i)
      if (!channels_[i].playing) return static_cast<int>(i);
    return -1;
  }

  Channel& ChannelOf(int voice) {
    return channels_[static_cast<size_t>(voices_[static_cast<size_t>(voice)].channel)];
  }

  static void SDLCALL Callback(void* data, Uint8* stream, int bytes) {
    auto* self = static_cast<MixerBackEnd*>(data);
    self->Mix(reinterpret_cast<int16_t*>(stream), bytes / static_cast<int>(sizeof(int16_t)));
    if (self->watcher_ != nullptr) self->watcher_(self->watcherData_, stream, bytes);
  }

  // Runs on the audio thread, with the device locked.
  void Mix(int16_t* out, int values) {
    const size_t frameValues = static_cast<size_t>(outChannels_);
    const size_t total = static_cast<size_t>(std::max(values, 0));
    // The mix is made a block at a time in 32 bits, then clamped.
    constexpr size_t kBlockFrames = 512;
    int32_t sum[kBlockFrames * 8];
    const size_t blockValues = kBlockFrames * std::min<size_t>(frameValues, 8);
    for (size_t done = 0; done < total;) {
      size_t count = std::min(blockValues, total - done);
      count -= count % frameValues;
      if (count == 0) break;
      std::fill(sum, sum + count, 0);
      for (Channel& channel : channels_)
        if (channel.playing) MixChannel(channel, sum, count / frameValues, frameValues);
      for (size_t i = 0; i < count; ++i)
        out[done + i] = static_cast<int16_t>(std::clamp<int32_t>(sum[i], INT16_MIN, INT16_MAX));
      done += count;
    }
    for (size_t i = total - total % frameValues; i < total; ++i) out[i] = 0;
  }

  static void MixChannel(Channel& c, int32_t* sum, size_t frames, size_t frameValues) {
    for (size_t frame = 0; frame < frames && c.playing; ++frame) {
      float gain = c.volume;
      if (c.fadeTotal > 0) {
        gain *= static_cast<float>(c.fadeLeft) / static_cast<float>(c.fadeTotal);
        if (--c.fadeLeft <= 0) c.playing = false;
      }
      const int16_t* from = c.data + c.position;
      int32_t* to = sum + frame * frameValues;
      for (size_t i = 0; i < frameValues; ++i)
        to[i] += static_cast<int32_t>(static_cast<float>(from[i]) * gain);
      c.position += frameValues;
      if (c.position >= c.length) {
        c.position = 0;
        if (!c.loop) c.playing = false;
      }
    }
    if (!c.playing) c = Channel{};
  }

  bool Owns(int voice) const {
    if (device_ == 0 || voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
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

  MixWatcher watcher_;
  void* watcherData_;
  SDL_AudioDeviceID device_ = 0;
  bool ownsAudioSubsystem_ = false;
  int rate_ = 44100;
  int outChannels_ = 2;
  std::vector<Channel> channels_;
  std::vector<Sample> samples_;
  std::vector<Voice> voices_;
  std::vector<int> freeVoices_;
  std::vector<int> owners_;  // channel -> voice that plays on it
};

}  // namespace

std::unique_ptr<StudioBackEnd> MakeMixerBackEnd(MixWatcher watcher, void* watcherData) {
  return std::make_unique<MixerBackEnd>(watcher, watcherData);
}

}  // namespace studio
