#pragma once
// The sound studio: a small event player under the sound subsystem. A bank file is a plain-text
// manifest of events (data/FMOD/README gives the format); an event has a path, is a one-shot or a
// loop, plays on a bus and may name a sample file and the parameters it takes. Events play as
// instances; buses carry a volume and a mute switch.
//
// Every call answers a result: 0 for success, one of the codes below otherwise; ResultText gives
// each its message. Handles are numbers that are never used twice, so a call on an empty, stale
// or released handle does nothing and answers kStudioInvalidHandle.
//
// Main thread only. An instance is seen to stop inside UpdateSystem, and its STOPPED callback runs
// there, on the calling thread, after the sound has stopped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace studio {

using Result = int;

inline constexpr Result kStudioOk = 0;
inline constexpr Result kStudioBadArgument = 5;
inline constexpr Result kStudioWrongVersion = 8;
inline constexpr Result kStudioNotInitialised = 9;
inline constexpr Result kStudioAlreadyInitialised = 10;
inline constexpr Result kStudioBadManifest = 12;
inline constexpr Result kStudioFileNotFound = 18;
inline constexpr Result kStudioFileUnreadable = 19;
inline constexpr Result kStudioBadSample = 21;
inline constexpr Result kStudioInvalidHandle = 30;
inline constexpr Result kStudioBankLoaded = 40;
inline constexpr Result kStudioPathTaken = 41;
inline constexpr Result kStudioBusNotFound = 42;
inline constexpr Result kStudioNoSuchParameter = 43;
inline constexpr Result kStudioSystemExists = 44;
inline constexpr Result kStudioTruncated = 45;

// The version a caller is built for; CreateSystem refuses any other.
inline constexpr unsigned kStudioHeaderVersion = 0x20107;
// Callback mask bit and callback type of an instance that has stopped.
inline constexpr unsigned kStudioCallbackStopped = 0x20;
// How long a stop that allows a fade-out takes to fall silent.
inline constexpr int kStudioFadeOutMs = 1000;

struct System {
  uint32_t id = 0;
};
struct Bank {
  uint32_t id = 0;
};
struct EventDescription {
  uint32_t id = 0;
};
struct EventInstance {
  uint32_t id = 0;
};
struct Bus {
  uint32_t id = 0;
};

inline bool IsValid(EventInstance instance) { return instance.id != 0; }
inline bool operator==(EventInstance a, EventInstance b) { return a.id == b.id; }

enum class StopMode { AllowFadeOut, Immediate };

using EventCallback = Result (*)(unsigned type, EventInstance instance);

// One call as the recording back end keeps it: the call's name, the object it acts on (a bank
// file, an event or bus path; empty for the system or an invalid handle), the other arguments
// separated by spaces, and the result.
struct StudioCall {
  std::string call;
  std::string target;
  std::string args;
  Result result = kStudioOk;
};

// What plays the samples. The studio keeps the events, instances and buses and asks its back end
// only for voices: one playing sample each.
class StudioBackEnd {
 public:
  virtual ~StudioBackEnd() = default;
  // Takes the audio output; the studio goes on without sound when the back end cannot.
  virtual void Open(int channels) = 0;
  virtual void Close() = 0;
  // An id >= 0, or -1 when the file is not a sample this back end can play.
  virtual int LoadSample(const std::string& path) = 0;
  virtual void FreeSample(int sample) = 0;
  // A voice id >= 0, or -1 when nothing could start.
  virtual int StartVoice(int sample, bool loop, float volume) = 0;
  virtual void SetVoiceVolume(int voice, float volume) = 0;
  // fadeMs 0 stops at once.
  virtual void StopVoice(int voice, int fadeMs) = 0;
  // False once the voice has played out or finished stopping.
  virtual bool VoiceActive(int voice) = 0;
  // The studio no longer refers to the voice (stopping it first if needed): its id may be reused.
  virtual void ReleaseVoice(int voice) = 0;
  // Called at the start of every UpdateSystem.
  virtual void BeginUpdate() {}
  // Every studio call, after it ran.
  virtual void OnCall(const StudioCall& /*call*/) {}
};

// Sees every buffer the mixer hands the audio device, as the device takes it (signed 16-bit
// values, channels interleaved), on the audio thread, with the device locked.
using MixWatcher = void (*)(void* data, const uint8_t* stream, int bytes);

// Plays through SDL's audio device: a fixed number of channels (InitializeSystem's maxChannels)
// mixed into 44.1 kHz 16-bit stereo, or what the device takes instead. When the audio output
// cannot be opened it prints one line and runs silent: samples are then only measured, and a
// one-shot still lasts as long as its sample. A watcher, for tests, sees the mixed output.
std::unique_ptr<StudioBackEnd> MakeMixerBackEnd(MixWatcher watcher = nullptr,
                                                void* watcherData = nullptr);

// For tests: plays nothing and keeps every studio call in order. Voices run until stopped; a
// stop with fade-out ends at the next UpdateSystem; FinishOneShots ends every non-looping voice,
// as if its sample had played out.
class RecordingBackEnd : public StudioBackEnd {
 public:
  void Open(int channels) override;
  void Close() override;
  int LoadSample(const std::string& path) override;
  void FreeSample(int sample) override;
  int StartVoice(int sample, bool loop, float volume) override;
  void SetVoiceVolume(int voice, float volume) override;
  void StopVoice(int voice, int fadeMs) override;
  bool VoiceActive(int voice) override;
  void ReleaseVoice(int voice) override;
  void BeginUpdate() override;
  void OnCall(const StudioCall& call) override;

  void FinishOneShots();
  const std::vector<StudioCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // "call(target, args) = result" per line; for failure messages.
  std::string Describe() const;
  // The paths given to LoadSample, in order.
  const std::vector<std::string>& SamplePaths() const { return samples_; }
  int ActiveVoiceCount() const;
  // The last volume given to a voice; -1 for an unknown voice.
  float VoiceVolume(int voice) const;

 private:
  struct Voice {
    bool loop = false;
    bool active = true;
    bool fading = false;
    float volume = 1.0f;
  };
  std::vector<StudioCall> calls_;
  std::vector<std::string> samples_;
  std::vector<Voice> voices_;
};

// Installs the back end that the next CreateSystem uses (the mixer when none is installed).
// Refused (false) while a system exists. The studio keeps it after ReleaseSystem, so a test can
// still read its recording.
bool UseBackEnd(std::unique_ptr<StudioBackEnd> backEnd);

// System.
Result CreateSystem(System* system, unsigned headerVersion);
Result InitializeSystem(System system, int maxChannels, unsigned studioFlags, unsigned coreFlags,
                        void* extraDriverData);
Result UpdateSystem(System system);
Result ReleaseSystem(System system);

// Banks. Sample paths in a bank are relative to the bank file's folder.
Result LoadBankFile(System system, const std::string& path, unsigned flags, Bank* bank);
Result LoadSampleData(Bank bank);
Result GetEventCount(Bank bank, int* count);
// Fills up to `capacity` descriptions in the bank's order.
Result GetEventList(Bank bank, EventDescription* array, int capacity, int* count);

// Event descriptions. GetPath writes a terminated path, cut to fit (kStudioTruncated);
// `retrieved` counts the full path with its terminator.
Result GetPath(EventDescription description, char* path, int size, int* retrieved);
Result IsOneshot(EventDescription description, bool* oneshot);
Result CreateInstance(EventDescription description, EventInstance* instance);

// Instances. Start plays from the beginning, also when already playing. Release lets the
// instance go: it is freed at once when stopped, else when it stops.
Result Start(EventInstance instance);
Result Stop(EventInstance instance, StopMode mode);
Result Release(EventInstance instance);
// Only the parameters that the event's manifest line names exist.
Result SetParameterByName(EventInstance instance, const std::string& name, float value);
// The callback runs for the types in `mask` (kStudioCallbackStopped); a null callback removes it.
Result SetCallback(EventInstance instance, EventCallback callback, unsigned mask);

// Buses.
Result GetBus(System system, const std::string& path, Bus* bus);
Result SetMute(Bus bus, bool mute);
Result SetVolume(Bus bus, float volume);

// The message for a result: ours for 1 to 81, "Unknown error." for anything else.
const char* ResultText(Result result);

}  // namespace studio
