#pragma once
// The sound system on the recording back end, with the game's own banks from the data folder
// beside the test program, and a host that plays the developer console and the campaign.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "platform/sound_studio.h"
#include "sound/sound.h"
#include "sound/sound_host.h"
#include "sound/sound_state.h"

struct HostLine {
  std::string text;
  bool defaultColour = false;
  GL_Color colour;
};

class RecordingSoundHost : public SoundHost {
 public:
  std::string pending;  // the console command line; empty when none
  std::vector<HostLine> lines;
  SoundCorporation corporation;

  bool ConsoleCommandIs(const std::string& name) override {
    if (pending.empty() || pending.rfind(name, 0) != 0) return false;
    pending.clear();
    return true;
  }
  void ConsoleLog(const std::string& text) override { lines.push_back({text, true, GL_Color()}); }
  void ConsolePrintColour(const std::string& text, const GL_Color& colour) override {
    lines.push_back({text, false, colour});
  }
  SoundCorporation GetCurrentCorporation() override { return corporation; }
};

// Every recorded call as "call target args", results left out.
inline std::vector<std::string> CallLines(const std::vector<studio::StudioCall>& calls) {
  std::vector<std::string> out;
  for (const studio::StudioCall& call : calls) {
    std::string line = call.call;
    if (!call.target.empty()) line += " " + call.target;
    if (!call.args.empty()) line += " " + call.args;
    out.push_back(line);
  }
  return out;
}

inline int CountOf(const std::vector<std::string>& lines, const std::string& line) {
  int n = 0;
  for (const std::string& l : lines) n += l == line ? 1 : 0;
  return n;
}

// Frames of 1/32 s of game time each (the frame timer's longest step).
inline void RunFrames(int frames) {
  static double clock = 0.0;
  for (int i = 0; i < frames; ++i) {
    clock += 1000.0 / 32.0;
    FrameTimer::UpdateAt(clock, clock);
    UpdateSound();
  }
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSoundState();
    auto backEnd = std::make_unique<studio::RecordingBackEnd>();
    rec = backEnd.get();
    ASSERT_TRUE(studio::UseBackEnd(std::move(backEnd)));
    SetSoundHost(&host);
    SetSetting("mute", 0);
    SetSetting("music_volume", 1000);
    SetSetting("sound_volume", 1000);
    FrameTimer::Reset();
    srand(7);
  }

  void TearDown() override {
    ResetSoundState();
    SetSoundHost(nullptr);
  }

  // Starts the sound system and forgets the calls of the start-up.
  void Init() {
    ASSERT_TRUE(InitSound());
    rec->ClearCalls();
  }

  std::vector<std::string> Calls() const { return CallLines(rec->Calls()); }

  studio::RecordingBackEnd* rec = nullptr;
  RecordingSoundHost host;
};
