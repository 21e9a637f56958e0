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
#include "core/console_commands.h"
#include "core/engine_link.h"
#include "platform/sound_studio.h"
#include "sound/sound.h"
#include "sound/sound_host.h"
#include "sound/sound_state.h"

struct Colour {
  float r = 1, g = 1, b = 1, a = 1;
};

struct HostLine {
  std::string text;
  bool defaultColour = false;
  Colour colour;
};

// The campaign's corporation, and a console that runs one pending line through the sound
// system's commands: answers are yellow lines, complaints lines in the log's default colour.
class RecordingSoundHost : public SoundHost, public ConsoleReplies {
 public:
  std::string pending;  // the console command line; empty when none
  std::vector<HostLine> lines;
  SoundCorporation corporation;

  SoundCorporation GetCurrentCorporation() override { return corporation; }
  void Reply(const std::string& text) override { lines.push_back({text, false, kYellow}); }
  void Log(const std::string& text) override { lines.push_back({text, true, Colour()}); }

  // The console's update: the pending line, if any, goes to the commands.
  void RunConsole() {
    if (pending.empty()) return;
    ConsoleCommands commands;
    RegisterSoundCommands(commands);
    commands.Answer(pending, *this);
    pending.clear();
  }

  static constexpr Colour kYellow{255, 255, 50, 1};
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
    EngineLink<SoundHost>::Install(&host);
    SetSetting("mute", 0);
    SetSetting("music_volume", 1000);
    SetSetting("sound_volume", 1000);
    FrameTimer::Reset();
    srand(7);
  }

  void TearDown() override {
    ResetSoundState();
    ResetEngineLinks();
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
