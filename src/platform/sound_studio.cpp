/*
 * Plays named sound events through a replaceable back end: text manifests become events and buses,
 * event descriptions create instances, and instances sound through back-end voices. All state sits
 * in one static Studio, and callers hold only numeric ids that are looked up again on each call.
 * The working order is create, initialise, load a bank, load its sample data, create an instance
 * and start it; an event started before its sample data is loaded gets no voice. The end of a
 * sound is noticed in UpdateSystem, which runs the stop callbacks and frees released instances.
 * Calls that return a Result pass it through Done, so the back end is told of it.
 */
#include "platform/sound_studio.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>
#include <utility>

namespace studio {
namespace {

// Events stay until ReleaseSystem, which clears the instances too, so an instance can look up its
// event with at().
struct EventData {
  std::string path;
  bool oneshot = true;
  std::string bus;
  std::string sampleFile;  // full path; empty for a silent event
  std::vector<std::string> parameters;
  // Stays negative after a failed load, so a later LoadSampleData tries the file again.
  int sample = -1;  // back-end sample once the bank's sample data is loaded
};

struct BankData {
  std::string file;
  std::vector<uint32_t> events;
};

// Stopping lasts from Stop until the update that finds the sound over; only UpdateSystem puts an
// instance back to Idle.
enum class PlayState { Idle, Playing, Stopping };

struct InstanceData {
  uint32_t event = 0;
  PlayState state = PlayState::Idle;
  // Back-end voice, or -1 when there is none: before the first start, once the end was noticed, or
  // for an event without a loaded sample.
  int voice = -1;
  // Set by Release on an instance that is not idle; the erasure then waits for UpdateSystem.
  bool released = false;
  EventCallback callback = nullptr;
  unsigned mask = 0;
  std::map<std::string, float> parameters;
};

// Mute and volume are kept apart, so unmuting brings back the volume set before or during the
// mute.
struct BusData {
  std::string path;
  float volume = 1.0f;
  bool muted = false;
};

struct Studio {
  std::unique_ptr<StudioBackEnd> backEnd;
  // One counter serves systems, banks, events, buses and instances. ReleaseSystem does not reset
  // it, so a handle from an earlier system does not match a newer object.
  uint32_t nextId = 1;
  // 0 while no system exists.
  uint32_t system = 0;
  bool initialised = false;
  std::map<uint32_t, BankData> banks;
  std::map<uint32_t, EventData> events;
  std::unordered_map<std::string, uint32_t> eventsByPath;
  // Ordered by id, so stops are seen (and their callbacks run) in creation order.
  std::map<uint32_t, InstanceData> instances;
  std::map<uint32_t, BusData> buses;
  std::unordered_map<std::string, uint32_t> busesByPath;
  // Full path to back-end sample: events that share a file share one sample, which is loaded once
  // and freed once.
  std::unordered_map<std::string, int> samplesByFile;
};

Studio& S() {
  static Studio studio;
  return studio;
}

// Reports a finished call to the back end and hands the result back, so each exit is a single
// return. The check covers calls made before CreateSystem has supplied a back end.
Result Done(const char* call, const std::string& target, const std::string& args, Result result) {
  if (S().backEnd) S().backEnd->OnCall(StudioCall{call, target, args, result});
  return result;
}

// Default stream format, with up to six significant digits: 0.5 gives "0.5" and 1.0 gives "1".
std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string Hex(unsigned value) {
  std::ostringstream out;
  out << "0x" << std::hex << value;
  return out.str();
}

// The test against 0 is needed because the stored id is 0 while no system exists, and an empty
// handle would otherwise match it.
bool LiveSystem(System system) { return system.id != 0 && system.id == S().system; }

BankData* FindBank(Bank bank) {
  auto it = S().banks.find(bank.id);
  return it == S().banks.end() ? nullptr : &it->second;
}

EventData* FindEvent(EventDescription description) {
  auto it = S().events.find(description.id);
  return it == S().events.end() ? nullptr : &it->second;
}

// Null for an unknown id. The pointer survives the creation of other instances, since map nodes do
// not move, but not the erasure of this one.
InstanceData* FindInstance(EventInstance instance) {
  auto it = S().instances.find(instance.id);
  return it == S().instances.end() ? nullptr : &it->second;
}

BusData* FindBus(Bus bus) {
  auto it = S().buses.find(bus.id);
  return it == S().buses.end() ? nullptr : &it->second;
}

const std::string& InstancePath(const InstanceData& instance) {
  return S().events.at(instance.event).path;
}

// Returns the bus of that path, creating it unmuted at full volume if it is new. Banks that name
// the same path therefore share one bus and its settings.
uint32_t BusFor(const std::string& path) {
  auto it = S().busesByPath.find(path);
  if (it != S().busesByPath.end()) return it->second;
  uint32_t id = S().nextId++;
  BusData bus;
  bus.path = path;
  S().buses[id] = bus;
  S().busesByPath[path] = id;
  return id;
}

float InstanceVolume(const InstanceData& instance) {
  const BusData& bus = S().buses.at(S().busesByPath.at(S().events.at(instance.event).bus));
  return bus.muted ? 0.0f : bus.volume;
}

// A voice is given its volume when it starts, so a later bus change has to be pushed to the voices
// already running. Instances without a voice pick it up at their next Start.
void ApplyBusToVoices(uint32_t busId) {
  const std::string& path = S().buses.at(busId).path;
  for (auto& [id, instance] : S().instances) {
    if (instance.voice >= 0 && S().events.at(instance.event).bus == path)
      S().backEnd->SetVoiceVolume(instance.voice, InstanceVolume(instance));
  }
}

// Whether the instance still sounds. An event without a sample has no voice: a looped one plays
// until it is stopped, a one-shot is over at once.
bool Sounding(const InstanceData& instance) {
  // The back end decides, whatever the state, so a voice that is fading out counts as sounding for
  // as long as it is reported active.
  if (instance.voice >= 0) return S().backEnd->VoiceActive(instance.voice);
  // A voiceless loop that was stopped is in Stopping and yields false, so the next update ends it
  // and its stop callback still runs.
  return instance.state == PlayState::Playing && !S().events.at(instance.event).oneshot;
}

// ---- Manifests ----

struct ParsedEvent {
  std::string path;
  bool oneshot = true;
  std::string bus;
  // Relative to the manifest's folder; empty when the manifest has "-".
  std::string sample;
  std::vector<std::string> parameters;
};

struct ParsedBank {
  std::vector<std::string> buses;
  std::vector<ParsedEvent> events;
};

// Demands at least one character after the prefix: "bus:/music" passes, "bus:/" alone does not.
bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0 && text.size() > std::strlen(prefix);
}

// Reads one record per line, split at whitespace, so no field can contain a space. "event
// event:/click oneshot bus:/ui click.wav pitch" gives a one-shot on bus:/ui with the sample
// click.wav and one parameter, pitch. An unknown or malformed record fails the whole manifest and
// may leave the bank partly filled, so the caller must drop it.
bool ParseManifest(std::istream& in, ParsedBank& bank) {
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<std::string> tokens;
    for (std::string token; fields >> token;) tokens.push_back(token);
    if (tokens.empty() || tokens[0][0] == '#') continue;
    if (tokens[0] == "bus") {
      if (tokens.size() != 2 || !StartsWith(tokens[1], "bus:/")) return false;
      bank.buses.push_back(tokens[1]);
    } else if (tokens[0] == "event") {
      // The count is tested first so that the fixed fields exist before they are read. Tokens from
      // the sixth on are parameter names, and there may be none.
      if (tokens.size() < 5 || !StartsWith(tokens[1], "event:/") ||
          (tokens[2] != "oneshot" && tokens[2] != "loop") || !StartsWith(tokens[3], "bus:/"))
        return false;
      ParsedEvent event{tokens[1], tokens[2] == "oneshot", tokens[3],
                        tokens[4] == "-" ? std::string() : tokens[4],
                        std::vector<std::string>(tokens.begin() + 5, tokens.end())};
      bank.events.push_back(std::move(event));
    } else {
      return false;
    }
  }
  return true;
}

// Keeps the slash so a file name can be appended directly: "sounds/ui.txt" gives "sounds/".
// Without a slash the result is empty and samples resolve against the working directory.
std::string Folder(const std::string& file) {
  size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Also true for a folder, which lets LoadBankFile tell a missing path from one that is there but
// is no regular file.
bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

// ---- Back ends ----

bool UseBackEnd(std::unique_ptr<StudioBackEnd> backEnd) {
  // Refused while a system exists, because its voices and samples belong to the current back end.
  // Passing null makes the next CreateSystem fall back to the mixer.
  if (S().system != 0) return false;
  S().backEnd = std::move(backEnd);
  return true;
}

// ---- System ----

Result CreateSystem(System* system, unsigned headerVersion) {
  // Done before the argument checks, so that even a refused call is reported. The back end
  // outlives ReleaseSystem and is reused by the next system.
  if (!S().backEnd) S().backEnd = MakeMixerBackEnd();
  const std::string args = Hex(headerVersion);
  if (!system) return Done("CreateSystem", "", args, kStudioBadArgument);
  *system = System{};
  if (headerVersion != kStudioHeaderVersion)
    return Done("CreateSystem", "", args, kStudioWrongVersion);
  if (S().system != 0) return Done("CreateSystem", "", args, kStudioSystemExists);
  S().system = S().nextId++;
  system->id = S().system;
  return Done("CreateSystem", "", args, kStudioOk);
}

// Only the channel count reaches Open; the flags go into the reported arguments, so 32 channels
// with both flags 0 read "32 0x0 0x0".
Result InitializeSystem(System system, int maxChannels, unsigned studioFlags, unsigned coreFlags,
                        void* /*extraDriverData*/) {
  const std::string args =
      std::to_string(maxChannels) + " " + Hex(studioFlags) + " " + Hex(coreFlags);
  if (!LiveSystem(system)) return Done("InitializeSystem", "", args, kStudioInvalidHandle);
  if (S().initialised) return Done("InitializeSystem", "", args, kStudioAlreadyInitialised);
  if (maxChannels <= 0) return Done("InitializeSystem", "", args, kStudioBadArgument);
  S().backEnd->Open(maxChannels);
  S().initialised = true;
  return Done("InitializeSystem", "", args, kStudioOk);
}

Result UpdateSystem(System system) {
  if (!LiveSystem(system)) return Done("UpdateSystem", "", "", kStudioInvalidHandle);
  if (!S().initialised) return Done("UpdateSystem", "", "", kStudioNotInitialised);
  S().backEnd->BeginUpdate();

  // First see every stop, then run the callbacks (which may start new instances), then free the
  // released instances that have stopped.
  std::vector<std::pair<EventCallback, EventInstance>> callbacks;
  std::vector<uint32_t> finished;
  for (auto& [id, instance] : S().instances) {
    // Idle instances are passed over, so each end is handled once.
    if (instance.state == PlayState::Idle || Sounding(instance)) continue;
    instance.state = PlayState::Idle;
    if (instance.voice >= 0) S().backEnd->ReleaseVoice(instance.voice);
    // Forgotten at once, or a later Start or ReleaseSystem would release the same voice a second
    // time.
    instance.voice = -1;
    // Queued, not called here: a callback may release this very instance, which is idle by now and
    // would be erased under the running loop.
    if (instance.callback && (instance.mask & kStudioCallbackStopped))
      callbacks.emplace_back(instance.callback, EventInstance{id});
    if (instance.released) finished.push_back(id);
  }
  // Reported before the callbacks run, so the back end sees this call ahead of those the callbacks
  // make.
  Result result = Done("UpdateSystem", "", "", kStudioOk);
  for (auto& [callback, instance] : callbacks) callback(kStudioCallbackStopped, instance);
  for (uint32_t id : finished) {
    // Looked up afresh by id, since a callback may already have erased the instance.
    auto it = S().instances.find(id);
    // A callback may have started it again.
    if (it != S().instances.end() && it->second.state == PlayState::Idle) S().instances.erase(it);
  }
  return result;
}

// Ends everything without running stop callbacks. Voices are released before the samples they
// play, and both before the back end closes. A system that was never initialised has no open back
// end, so only the tables are cleared.
Result ReleaseSystem(System system) {
  if (!LiveSystem(system)) return Done("ReleaseSystem", "", "", kStudioInvalidHandle);
  Studio& s = S();
  if (s.initialised) {
    for (auto& [id, instance] : s.instances)
      if (instance.voice >= 0) s.backEnd->ReleaseVoice(instance.voice);
    for (auto& [file, sample] : s.samplesByFile) s.backEnd->FreeSample(sample);
    s.backEnd->Close();
  }
  s.system = 0;
  s.initialised = false;
  s.banks.clear();
  s.events.clear();
  s.eventsByPath.clear();
  s.instances.clear();
  s.buses.clear();
  s.busesByPath.clear();
  s.samplesByFile.clear();
  return Done("ReleaseSystem", "", "", kStudioOk);
}

// ---- Banks ----

Result LoadBankFile(System system, const std::string& path, unsigned flags, Bank* bank) {
  const std::string args = Hex(flags);
  // Cleared first, so that a failed load leaves the caller with an empty handle.
  if (bank) *bank = Bank{};
  if (!LiveSystem(system)) return Done("LoadBankFile", path, args, kStudioInvalidHandle);
  if (!S().initialised) return Done("LoadBankFile", path, args, kStudioNotInitialised);
  if (!bank) return Done("LoadBankFile", path, args, kStudioBadArgument);
  if (!Exists(path)) return Done("LoadBankFile", path, args, kStudioFileNotFound);
  // Paths are compared as text, so a bank is recognised only when it is named the same way again.
  for (auto& [id, loaded] : S().banks)
    if (loaded.file == path) return Done("LoadBankFile", path, args, kStudioBankLoaded);
  std::ifstream in(path);
  // Opening a folder as a stream can succeed on some platforms, hence the separate test for a
  // regular file.
  if (!IsFile(path) || !in) return Done("LoadBankFile", path, args, kStudioFileUnreadable);

  // All or nothing: the bank is checked whole before anything of it is kept.
  ParsedBank parsed;
  if (!ParseManifest(in, parsed)) return Done("LoadBankFile", path, args, kStudioBadManifest);
  std::unordered_map<std::string, bool> seen;
  // Catches a path taken by an earlier bank as well as one listed twice in this manifest; seen[]
  // adds an unseen path as false.
  for (const ParsedEvent& event : parsed.events) {
    if (S().eventsByPath.count(event.path) || seen[event.path])
      return Done("LoadBankFile", path, args, kStudioPathTaken);
    seen[event.path] = true;
  }

  BankData data;
  data.file = path;
  // Declared buses are registered even if no event uses them, so GetBus can find them.
  for (const std::string& busPath : parsed.buses) BusFor(busPath);
  const std::string folder = Folder(path);
  for (ParsedEvent& event : parsed.events) {
    uint32_t id = S().nextId++;
    BusFor(event.bus);
    // The path is copied because it is needed again as a key just below, while the parameters can
    // be moved. A folder "sounds/" and a sample "click.wav" are joined to "sounds/click.wav".
    S().events[id] = EventData{event.path, event.oneshot, event.bus,
                               event.sample.empty() ? std::string() : folder + event.sample,
                               std::move(event.parameters)};
    S().eventsByPath[event.path] = id;
    data.events.push_back(id);
  }
  bank->id = S().nextId++;
  S().banks[bank->id] = std::move(data);
  return Done("LoadBankFile", path, args, kStudioOk);
}

// Can be called again: silent events and those that already have a sample are skipped, so only
// earlier failures are retried.
Result LoadSampleData(Bank bank) {
  BankData* data = FindBank(bank);
  if (!data) return Done("LoadSampleData", "", "", kStudioInvalidHandle);
  // Every sample is tried; the first failure is the answer.
  Result result = kStudioOk;
  for (uint32_t id : data->events) {
    EventData& event = S().events.at(id);
    if (event.sampleFile.empty() || event.sample >= 0) continue;
    // The file may have been loaded for another event, even one of another bank.
    auto cached = S().samplesByFile.find(event.sampleFile);
    if (cached != S().samplesByFile.end()) {
      event.sample = cached->second;
      continue;
    }
    Result failure = kStudioOk;
    if (!IsFile(event.sampleFile)) {
      failure = kStudioFileNotFound;
    } else {
      event.sample = S().backEnd->LoadSample(event.sampleFile);
      if (event.sample < 0)
        failure = kStudioBadSample;
      else
        S().samplesByFile[event.sampleFile] = event.sample;
    }
    if (result == kStudioOk) result = failure;
  }
  return Done("LoadSampleData", data->file, "", result);
}

// Gives the capacity that GetEventList needs to return the whole bank.
Result GetEventCount(Bank bank, int* count) {
  BankData* data = FindBank(bank);
  if (!data) return Done("GetEventCount", "", "", kStudioInvalidHandle);
  if (!count) return Done("GetEventCount", data->file, "", kStudioBadArgument);
  *count = static_cast<int>(data->events.size());
  return Done("GetEventCount", data->file, "", kStudioOk);
}

// Copies as many events as fit, in manifest order. The count is the number written, not the total:
// 5 events with a capacity of 3 give 3. A null array is accepted with a capacity of 0.
Result GetEventList(Bank bank, EventDescription* array, int capacity, int* count) {
  const std::string args = std::to_string(capacity);
  if (count) *count = 0;
  BankData* data = FindBank(bank);
  if (!data) return Done("GetEventList", "", args, kStudioInvalidHandle);
  if (capacity < 0 || (capacity > 0 && !array))
    return Done("GetEventList", data->file, args, kStudioBadArgument);
  int n = std::min(capacity, static_cast<int>(data->events.size()));
  for (int i = 0; i < n; ++i) array[i] = EventDescription{data->events[static_cast<size_t>(i)]};
  if (count) *count = n;
  return Done("GetEventList", data->file, args, kStudioOk);
}

// ---- Event descriptions ----

Result GetPath(EventDescription description, char* path, int size, int* retrieved) {
  const std::string args = std::to_string(size);
  EventData* event = FindEvent(description);
  if (!event) return Done("GetPath", "", args, kStudioInvalidHandle);
  if (!path || size <= 0) return Done("GetPath", event->path, args, kStudioBadArgument);
  // Includes the terminating zero. A path of 10 characters needs 11 bytes: a buffer of 8 receives
  // 7 characters and the zero, retrieved becomes 11, and the answer is kStudioTruncated.
  const size_t needed = event->path.size() + 1;
  const size_t copied = std::min(needed, static_cast<size_t>(size)) - 1;
  std::memcpy(path, event->path.data(), copied);
  path[copied] = '\0';
  if (retrieved) *retrieved = static_cast<int>(needed);
  return Done("GetPath", event->path, args, copied + 1 < needed ? kStudioTruncated : kStudioOk);
}

Result IsOneshot(EventDescription description, bool* oneshot) {
  EventData* event = FindEvent(description);
  if (!event) return Done("IsOneshot", "", "", kStudioInvalidHandle);
  if (!oneshot) return Done("IsOneshot", event->path, "", kStudioBadArgument);
  *oneshot = event->oneshot;
  return Done("IsOneshot", event->path, "", kStudioOk);
}

// The new instance is idle and has no voice until Start. One event can have several instances,
// each with its own state and parameters.
Result CreateInstance(EventDescription description, EventInstance* instance) {
  if (instance) *instance = EventInstance{};
  EventData* event = FindEvent(description);
  if (!event) return Done("CreateInstance", "", "", kStudioInvalidHandle);
  if (!instance) return Done("CreateInstance", event->path, "", kStudioBadArgument);
  instance->id = S().nextId++;
  InstanceData data;
  data.event = description.id;
  S().instances[instance->id] = std::move(data);
  return Done("CreateInstance", event->path, "", kStudioOk);
}

// ---- Instances ----

Result Start(EventInstance handle) {
  InstanceData* instance = FindInstance(handle);
  if (!instance) return Done("Start", "", "", kStudioInvalidHandle);
  // A restart gives back the old voice first. The state goes straight to Playing again, so no stop
  // callback runs for the run that was cut off.
  if (instance->voice >= 0) S().backEnd->ReleaseVoice(instance->voice);
  const EventData& event = S().events.at(instance->event);
  // The voice loops unless the event is a one-shot, and starts at the bus's present volume.
  // Without a loaded sample there is no voice; a one-shot is then over at the next update.
  instance->voice = event.sample >= 0 ? S().backEnd->StartVoice(event.sample, !event.oneshot,
                                                                InstanceVolume(*instance))
                                      : -1;
  instance->state = PlayState::Playing;
  return Done("Start", event.path, "", kStudioOk);
}

Result Stop(EventInstance handle, StopMode mode) {
  const std::string args = mode == StopMode::Immediate ? "immediate" : "fadeout";
  InstanceData* instance = FindInstance(handle);
  if (!instance) return Done("Stop", "", args, kStudioInvalidHandle);
  // A second fade-out leaves the running one alone, but an immediate stop may cut it short.
  // Stopping an idle instance does nothing and still succeeds.
  if (instance->state == PlayState::Playing ||
      (instance->state == PlayState::Stopping && mode == StopMode::Immediate)) {
    if (instance->voice >= 0)
      S().backEnd->StopVoice(instance->voice, mode == StopMode::Immediate ? 0 : kStudioFadeOutMs);
    // Holds for an immediate stop too: the return to Idle and the stop callback wait for the next
    // UpdateSystem.
    instance->state = PlayState::Stopping;
  }
  return Done("Stop", InstancePath(*instance), args, kStudioOk);
}

Result Release(EventInstance handle) {
  InstanceData* instance = FindInstance(handle);
  if (!instance) return Done("Release", "", "", kStudioInvalidHandle);
  // Taken before the erase below, after which the instance pointer is no longer valid.
  const std::string path = InstancePath(*instance);
  // An idle instance goes at once. Any other plays on and its handle keeps working, so it can
  // still be stopped, until UpdateSystem sees it end.
  if (instance->state == PlayState::Idle)
    S().instances.erase(handle.id);
  else
    instance->released = true;
  return Done("Release", path, "", kStudioOk);
}

Result SetParameterByName(EventInstance handle, const std::string& name, float value) {
  const std::string args = name + " " + Number(value);
  InstanceData* instance = FindInstance(handle);
  if (!instance) return Done("SetParameterByName", "", args, kStudioInvalidHandle);
  const EventData& event = S().events.at(instance->event);
  // Only names listed in the event's manifest line are accepted, matched exactly and with case.
  if (std::find(event.parameters.begin(), event.parameters.end(), name) == event.parameters.end())
    return Done("SetParameterByName", event.path, args, kStudioNoSuchParameter);
  instance->parameters[name] = value;
  return Done("SetParameterByName", event.path, args, kStudioOk);
}

// Replaces the previous callback; null removes it and clears the mask. UpdateSystem reads the
// callback when it notices the stop, so one set between Stop and that update is still used.
Result SetCallback(EventInstance handle, EventCallback callback, unsigned mask) {
  const std::string args = Hex(mask);
  InstanceData* instance = FindInstance(handle);
  if (!instance) return Done("SetCallback", "", args, kStudioInvalidHandle);
  instance->callback = callback;
  instance->mask = callback ? mask : 0;
  return Done("SetCallback", InstancePath(*instance), args, kStudioOk);
}

// ---- Buses ----

Result GetBus(System system, const std::string& path, Bus* bus) {
  if (bus) *bus = Bus{};
  if (!LiveSystem(system)) return Done("GetBus", path, "", kStudioInvalidHandle);
  if (!bus) return Done("GetBus", path, "", kStudioBadArgument);
  // Buses come into being only through loaded banks, so a path that no bank has named is not
  // found.
  auto it = S().busesByPath.find(path);
  if (it == S().busesByPath.end()) return Done("GetBus", path, "", kStudioBusNotFound);
  bus->id = it->second;
  return Done("GetBus", path, "", kStudioOk);
}

// Takes effect at once on voices already playing, as well as on later starts.
Result SetMute(Bus handle, bool mute) {
  const std::string args = mute ? "1" : "0";
  BusData* bus = FindBus(handle);
  if (!bus) return Done("SetMute", "", args, kStudioInvalidHandle);
  bus->muted = mute;
  ApplyBusToVoices(handle.id);
  return Done("SetMute", bus->path, args, kStudioOk);
}

// While the bus is muted the new volume is stored, but its voices are still given 0 until SetMute
// lifts the mute.
Result SetVolume(Bus handle, float volume) {
  const std::string args = Number(volume);
  BusData* bus = FindBus(handle);
  if (!bus) return Done("SetVolume", "", args, kStudioInvalidHandle);
  bus->volume = volume;
  ApplyBusToVoices(handle.id);
  return Done("SetVolume", bus->path, args, kStudioOk);
}

// ---- Results ----

const char* ResultText(Result result) {
  // Returns string literals, so the caller can keep the pointer and must not free it.
  switch (result) {
    case kStudioOk:
      return "No error.";
    case kStudioBadArgument:
      return "An argument is missing or out of range.";
    case kStudioWrongVersion:
      return "The caller was built for another version of the sound studio.";
    case kStudioNotInitialised:
      return "The sound system has not been initialised.";
    case kStudioAlreadyInitialised:
      return "The sound system is already initialised.";
    case kStudioBadManifest:
      return "The bank file is not a valid event manifest.";
    case kStudioFileNotFound:
      return "File not found.";
    case kStudioFileUnreadable:
      return "The file could not be read.";
    case kStudioBadSample:
      return "A sample file is not a sound the player can read.";
    case kStudioInvalidHandle:
      return "The handle does not name a live object.";
    case kStudioBankLoaded:
      return "That bank file is already loaded.";
    case kStudioPathTaken:
      return "An event path of the bank is already loaded.";
    case kStudioBusNotFound:
      return "No bus has that path.";
    case kStudioNoSuchParameter:
      return "The event has no parameter of that name.";
    case kStudioSystemExists:
      return "A sound system already exists.";
    case kStudioTruncated:
      return "The text was cut to fit the buffer.";
    default:
      break;
  }
  // Codes without a case of their own end up here: those from 1 to 81 inclusive count as the
  // studio's, the rest as unknown.
  if (result >= 1 && result <= 81) return "Unspecified sound studio error.";
  return "Unknown error.";
}

}  // namespace studio
