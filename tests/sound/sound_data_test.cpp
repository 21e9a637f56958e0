// The game's sound banks and generated samples, as the build lays them out in the data folder.
#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "app/file_helper.h"
#include "platform/sound_studio.h"
#include "studio_fixture.h"

using namespace studio;

namespace {

// Checks the bank files against what the game's code relies on. SetUp loads the banks into the
// recording back end and gathers their events into one map, from path to description and one-shot
// flag. The first test looks up events, parameters and buses by name in it or in the loaded
// system; the second opens the sample files that the back end was asked to load. A failed
// assertion in SetUp keeps the test body from running on a half-filled map.
class SoundDataTest : public RecordingStudioTest {
 protected:
  void SetUp() override {
    RecordingStudioTest::SetUp();
    for (const char* name : {"Master Bank.bank", "Master Bank.strings.bank", "ambience.bank",
                             "music.bank", "sfx.bank"}) {
      Bank bank;
      ASSERT_EQ(LoadBankFile(system, GetWorkingDir() + "FMOD/Build/Desktop/" + name, 0, &bank),
                kStudioOk)
          << name;
      EXPECT_EQ(LoadSampleData(bank), kStudioOk) << name;
      int count = 0;
      ASSERT_EQ(GetEventCount(bank, &count), kStudioOk);
      // The count sizes the list first; the second call then takes it as the capacity and writes
      // back how many events it filled in.
      std::vector<EventDescription> list(static_cast<size_t>(count));
      ASSERT_EQ(GetEventList(bank, list.data(), count, &count), kStudioOk);
      for (EventDescription event : list) {
        char path[100];
        ASSERT_EQ(GetPath(event, path, 100, nullptr), kStudioOk);
        bool oneshot = false;
        ASSERT_EQ(IsOneshot(event, &oneshot), kStudioOk);
        // The key is a std::string copy, so the path buffer can be reused for the next event.
        events[path] = {event, oneshot};
      }
    }
  }
  std::map<std::string, std::pair<EventDescription, bool>> events;
};

TEST_F(SoundDataTest, HoldsTheEventsTheGameNames) {
  // The flag matters as much as the path: a battle track advances through its stopped callback if
  // it is a one-shot, and PlayLoop refuses an event that is not a loop.
  struct Case {
    const char* path;
    bool oneshot;
  } cases[] = {
      {"event:/ui/map/mission_start", true},      {"event:/impact/generic/explosion_large", true},
      {"event:/music/general/gameover", true},    {"event:/music/general/victory_boss", true},
      {"event:/music/grass/combat_delta", false}, {"event:/music/general/main_menu", false},
      {"event:/ambience/amb_rain", false},        {"event:/impact/general", true},
      {"event:/impact/generic/web", true},        {"event:/ui/battle/enemy_turn", true},
      {"event:/props/mountain_break", true},      {"event:/ui/general/highlight_button", true},
      {"event:/props/waterfall", false},  // the mission's PlayLoop while a waterfall shows
  };
  for (const Case& c : cases) {
    auto it = events.find(c.path);
    ASSERT_NE(it, events.end()) << c.path;
    EXPECT_EQ(it->second.second, c.oneshot) << c.path;
  }
  EventInstance menu;
  // Indexing with [] would insert an empty description for a missing path, but the loop above has
  // already asserted that this event and the explosion exist.
  ASSERT_EQ(CreateInstance(events["event:/music/general/main_menu"].first, &menu), kStudioOk);
  EXPECT_EQ(SetParameterByName(menu, "main_menu", 1), kStudioOk);
  EXPECT_EQ(SetParameterByName(menu, "start_game", 1), kStudioOk);
  EventInstance explosion;
  ASSERT_EQ(CreateInstance(events["event:/impact/generic/explosion_large"].first, &explosion),
            kStudioOk);
  EXPECT_EQ(SetParameterByName(explosion, "impact_index", 3), kStudioOk);
  for (const char* path : {"bus:/ambience", "bus:/music", "bus:/sfx", "bus:/ui"}) {
    Bus bus;
    EXPECT_EQ(GetBus(system, path, &bus), kStudioOk) << path;
  }
}

// Every sample the banks name is a WAV file that makes a sound.
TEST_F(SoundDataTest, SamplesAreAudibleWavFiles) {
  // The set drops repeats, so a sample shared by several events is opened once.
  const std::set<std::string> samples(rec->SamplePaths().begin(), rec->SamplePaths().end());
  EXPECT_FALSE(samples.empty());
  for (const std::string& path : samples) {
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length), nullptr)
        << path << ": " << SDL_GetError();
    EXPECT_EQ(wavFormat.format, AUDIO_S16LSB) << path;
    int loud = 0;
    const Sint16* pcm = reinterpret_cast<const Sint16*>(data);
    // The length is in bytes and a value takes two, hence the half. Values beyond 1000 on either
    // side count as loud, and more than 100 are needed, so a file of silence or faint noise fails.
    for (Uint32 i = 0; i < length / 2; ++i) loud += (pcm[i] > 1000 || pcm[i] < -1000) ? 1 : 0;
    SDL_FreeWAV(data);
    EXPECT_GT(loud, 100) << path;
  }
}

}  // namespace
