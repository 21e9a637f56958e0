#pragma once
// Recording fakes of the battle model's links up, one per link: each call becomes one line in a
// list the test owns ("tip Tutorial_Forest Point( 3, 3 )", "close Point( 4, 4 )",
// "voice PodCollected 5"). The fixture installs the ones it watches and resets the links at its
// end. Achievements, trackers, unit deaths and rumbles are direct calls below the board: tests
// read them from progress (GetTracker, the current profile's StatTracker) and the gamepad
// (TakeRumbleRequests).

#include <algorithm>
#include <string>
#include <vector>

#include "board/campaign_link.h"
#include "board/tip_link.h"
#include "board/voice_link.h"
#include "ui/gamepad.h"

class RecordingTips : public TipLink {
 public:
  // `withPoint`: the tip's line ends with its board point.
  explicit RecordingTips(std::vector<std::string>& calls, bool withPoint = true)
      : calls_(calls), withPoint_(withPoint) {}
  void ShowTutorialTip(const std::string& key, Point at, bool) override {
    calls_.push_back("tip " + key + (withPoint_ ? " " + at.GetString() : ""));
  }
  void CloseTipsAt(Point at) override { calls_.push_back("close " + at.GetString()); }

 private:
  std::vector<std::string>& calls_;
  bool withPoint_;
};

// "voice Event id1": the event with its first unit.
class RecordingVoice : public VoiceLink {
 public:
  explicit RecordingVoice(std::vector<std::string>& calls) : calls_(calls) {}
  void TriggerVoiceEvent(const std::string& event, int id1, int, int) override {
    calls_.push_back("voice " + event + " " + std::to_string(id1));
  }

 private:
  std::vector<std::string>& calls_;
};

// Answers with the corporation the test sets.
class FixedCampaign : public CampaignLink {
 public:
  Corporation GetCurrentCorporation() override { return corporation; }
  Corporation corporation;
};

// Whether the gamepad was asked for that rumble since the last look (the requests are taken).
inline bool Rumbled(const std::string& event) {
  const std::vector<std::string> asked = gGamepad.TakeRumbleRequests();
  return std::find(asked.begin(), asked.end(), event) != asked.end();
}
