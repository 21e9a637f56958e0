// The sound system: start-up and banks, the per-frame one-shot queue, the exclusive slot, the
// suppression switch and the studio error check.
#include "sound/sound.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

#include "app/file_helper.h"
#include "core/console_commands.h"
#include "sound/sound_state.h"

namespace {

// Load order.
constexpr const char* kBanks[] = {"Master Bank.bank", "Master Bank.strings.bank", "ambience.bank",
                                  "music.bank", "sfx.bank"};
constexpr int kEventPathSize = 100;
constexpr size_t kDebugLogLines = 15;

// Indexed by the value itself: 4 reads "blob" and 5 "insect", the other way round from the
// impact constants. Debug lines only.
constexpr const char* kImpactNames[] = {"null", "metal",  "rock",   "flesh",
                                        "blob", "insect", "shield", "water"};
constexpr int kImpactNameCount = sizeof(kImpactNames) / sizeof(kImpactNames[0]);

std::string DebugLine(const std::string& name, const std::string& param, int value) {
  if (param == "pitch") return name + " Pitch Index: " + std::to_string(value);
  if (value == -1) return name;
  // Values past the table show no material.
  const char* material = value >= 0 && value < kImpactNameCount ? kImpactNames[value] : "";
  return name + ", Impact Index: " + material + " (" + std::to_string(value) + ")";
}

// Sorts the bank's events: a one-shot is kept as its description, any other event gets its one
// instance now.
void ReadBankEvents(studio::Bank bank) {
  SoundState& s = Sound();
  CHECK_STUDIO(studio::LoadSampleData(bank));
  int count = 0;
  CHECK_STUDIO(studio::GetEventCount(bank, &count));
  std::vector<studio::EventDescription> events(static_cast<size_t>(count > 0 ? count : 0));
  int listed = 0;
  CHECK_STUDIO(studio::GetEventList(bank, events.data(), count, &listed));
  for (int i = 0; i < listed; ++i) {
    const studio::EventDescription event = events[static_cast<size_t>(i)];
    char path[kEventPathSize] = {};
    CHECK_STUDIO(studio::GetPath(event, path, kEventPathSize, nullptr));
    bool oneshot = false;
    CHECK_STUDIO(studio::IsOneshot(event, &oneshot));
    if (oneshot) {
      s.oneShots[path] = event;
    } else {
      studio::EventInstance instance;
      CHECK_STUDIO(studio::CreateInstance(event, &instance));
      s.loops[path] = instance;
      s.loopPlaying[path] = false;
    }
  }
}

// The command line asked for ALSA output. SDL's audio may run already on a driver of SDL's
// choice (the frame starts every subsystem at once): it is started again on ALSA, and on SDL's
// choice once more when ALSA cannot start. Running or not, it is left as it was found, so the
// playing back end opens it or takes it over as before. A driver named in the environment
// (SDL_AUDIODRIVER) still comes first.
void UseAlsaOutput() {
  const char* current = SDL_GetCurrentAudioDriver();
  if (current != nullptr && std::strcmp(current, "alsa") == 0) return;
  const bool running = SDL_WasInit(SDL_INIT_AUDIO) != 0;
  if (running) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
  const bool alsa = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!alsa) {
    printf("ALSA audio output not available (%s)\n", SDL_GetError());
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (running && !alsa && SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
    printf("Audio output not available (%s)\n", SDL_GetError());
  if (!running && alsa) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

SoundState& Sound() {
  static SoundState state;
  return state;
}

void ResetSoundState() {
  if (Sound().system.id != 0) studio::ReleaseSystem(Sound().system);
  Sound() = SoundState{};
}

std::string StripLeadingSlash(const std::string& name) {
  return !name.empty() && name[0] == '/' ? name.substr(1) : name;
}

std::string EventPath(const std::string& name) { return "event:/" + StripLeadingSlash(name); }

bool IsLoopedEvent(const std::string& path) { return Sound().loops.count(path) != 0; }

void CheckFmodResult(int result, const char* file, int line) {
  if (result == studio::kStudioOk || result == studio::kStudioInvalidHandle) return;
  printf("%s(%d): FMOD error %d - %s \n", file, line, result, studio::ResultText(result));
}

void SetForceAlsa(bool force) { Sound().forceAlsa = force; }

bool InitSound() {
  SoundState& s = Sound();
  s.initialised = false;
  s.muted = false;
  s.suppressed = false;
  s.playlist = {"/music/grass/combat_delta"};
  if (s.forceAlsa) UseAlsaOutput();

  CHECK_STUDIO(studio::CreateSystem(&s.system, studio::kStudioHeaderVersion));
  CHECK_STUDIO(studio::InitializeSystem(s.system, 512, 0, 0, nullptr));

  std::vector<studio::Bank> banks;
  for (const char* name : kBanks) {
    std::string path = GetWorkingDir() + "FMOD/Build/Desktop/" + name;
    if (!PathExists(path, true)) path = GetWorkingDir() + name;
    studio::Bank bank;
    const studio::Result result = studio::LoadBankFile(s.system, path, 0, &bank);
    CHECK_STUDIO(result);
    if (result == studio::kStudioOk) banks.push_back(bank);
  }
  for (studio::Bank bank : banks) ReadBankEvents(bank);

  s.initialised = true;
  ApplySoundSettings();
  StartMenuMusic();
  return true;
}

void UpdateSound() {
  SoundState& s = Sound();
  if (!s.initialised) return;
  MusicNameStep();
  // Only a sound's first request of the frame reaches the studio.
  for (const auto& [path, requests] : s.requests)
    PlayEvent(path, requests.front().param, requests.front().value);
  CHECK_STUDIO(studio::UpdateSystem(s.system));
  s.requests.clear();
  if (s.debugLog.size() > kDebugLogLines)
    s.debugLog.erase(s.debugLog.begin(), s.debugLog.end() - kDebugLogLines);
  MusicTimerStep();
}

void RegisterSoundCommands(ConsoleCommands& commands) {
  commands.Add("sounds", [](const ConsoleCall& call) {
    if (!Sound().initialised) return;
    for (const std::string& line : Sound().debugLog) {
      if (line.find("Unknown Event") != std::string::npos)
        call.Log(line);
      else
        call.Reply(line);
    }
  });
}

void ReleaseSound() {
  if (Sound().initialised) CHECK_STUDIO(studio::ReleaseSystem(Sound().system));
}

void PlaySound(const std::string& name, const std::string& param, int value) {
  SoundState& s = Sound();
  if (!s.initialised || name.empty() || s.suppressed) return;
  if (name.find("highlight") == std::string::npos)
    s.debugLog.push_back(DebugLine(name, param, value));
  const std::string path = EventPath(name);
  s.requests[path].push_back(SoundRequest{path, param, value});
}

void PlaySoundRequest(const SoundRequest& request) {
  PlaySound(request.event, request.param, request.value);
}

SoundInstance PlayEvent(const std::string& eventPath, const std::string& param, int value) {
  SoundState& s = Sound();
  if (!s.initialised) return {};
  // Without such a one-shot the calls below act on no instance: the studio answers "invalid
  // handle", which the check leaves silent.
  studio::EventInstance instance;
  auto it = s.oneShots.find(eventPath);
  const studio::Result created = studio::CreateInstance(
      it != s.oneShots.end() ? it->second : studio::EventDescription{}, &instance);
  CHECK_STUDIO(created);
  if (created != studio::kStudioOk) s.debugLog.push_back("Unknown Event: " + eventPath);
  if (!param.empty())
    CHECK_STUDIO(studio::SetParameterByName(instance, param, static_cast<float>(value)));
  CHECK_STUDIO(studio::Start(instance));
  CHECK_STUDIO(studio::Release(instance));
  return instance;
}

void PlayExclusiveEvent(const std::string& name) {
  SoundState& s = Sound();
  if (!s.initialised) return;
  StopExclusiveEvent();
  auto it = s.oneShots.find(EventPath(name));
  if (it == s.oneShots.end()) return;
  studio::EventInstance instance;
  const studio::Result created = studio::CreateInstance(it->second, &instance);
  CHECK_STUDIO(created);
  if (created != studio::kStudioOk) return;
  s.exclusive = instance;
  CHECK_STUDIO(studio::Start(s.exclusive));
}

void StopExclusiveEvent() {
  SoundState& s = Sound();
  if (!studio::IsValid(s.exclusive)) return;
  CHECK_STUDIO(studio::Stop(s.exclusive, studio::StopMode::AllowFadeOut));
  CHECK_STUDIO(studio::Release(s.exclusive));
  s.exclusive = {};
}

void PlayMissionStartSound() { PlaySound("/ui/map/mission_start", "", -1); }

void SetSoundSuppressed(bool suppressed) { Sound().suppressed = suppressed; }

void ToggleSoundSuppression() {
  if (Sound().initialised) Sound().suppressed = !Sound().suppressed;
}

bool IsSoundSuppressed() { return Sound().suppressed; }
