// The recording back end: no sound, every studio call kept in order.
#include <sstream>

#include "platform/sound_studio.h"

namespace studio {

void RecordingBackEnd::Open(int /*channels*/) {}

void RecordingBackEnd::Close() {
  for (Voice& voice : voices_) voice.active = false;
}

int RecordingBackEnd::LoadSample(const std::string& path) {
  samples_.push_back(path);
  return static_cast<int>(samples_.size()) - 1;
}

void RecordingBackEnd::FreeSample(int /*sample*/) {}

int RecordingBackEnd::StartVoice(int /*sample*/, bool loop, float volume) {
  voices_.push_back(Voice{loop, true, false, volume});
  return static_cast<int>(voices_.size()) - 1;
}

void RecordingBackEnd::SetVoiceVolume(int voice, float volume) {
  if (voice >= 0 && voice < static_cast<int>(voices_.size()))
    voices_[static_cast<size_t>(voice)].volume = volume;
}

void RecordingBackEnd::StopVoice(int voice, int fadeMs) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[static_cast<size_t>(voice)];
  if (fadeMs > 0)
    v.fading = true;
  else
    v.active = false;
}

bool RecordingBackEnd::VoiceActive(int voice) {
  return voice >= 0 && voice < static_cast<int>(voices_.size()) &&
         voices_[static_cast<size_t>(voice)].active;
}

// Voice ids are never reused here, so a test can look back at every voice.
void RecordingBackEnd::ReleaseVoice(int voice) { StopVoice(voice, 0); }

// A fade that began before this update has ended by now.
void RecordingBackEnd::BeginUpdate() {
  for (Voice& voice : voices_)
    if (voice.fading) voice.active = false;
}

void RecordingBackEnd::OnCall(const StudioCall& call) { calls_.push_back(call); }

void RecordingBackEnd::FinishOneShots() {
  for (Voice& voice : voices_)
    if (!voice.loop) voice.active = false;
}

int RecordingBackEnd::ActiveVoiceCount() const {
  int count = 0;
  for (const Voice& voice : voices_) count += voice.active ? 1 : 0;
  return count;
}

float RecordingBackEnd::VoiceVolume(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return -1.0f;
  return voices_[static_cast<size_t>(voice)].volume;
}

std::string RecordingBackEnd::Describe() const {
  std::ostringstream out;
  for (const StudioCall& call : calls_)
    out << call.call << "(" << call.target << (call.args.empty() ? "" : ", ") << call.args
        << ") = " << call.result << "\n";
  return out.str();
}

}  // namespace studio
