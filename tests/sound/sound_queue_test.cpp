// The sound system with the game's banks on the recording back end: start-up, the one-shot
// queue, its debug log and the "sounds" console command, the exclusive slot and the error check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/file_helper.h"
#include "sound_fixture.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Each test drives the game's sound functions and then reads what reached the back end as lines of
// text, such as "Start event:/music/general/main_menu". A request passes through PlaySound, which
// writes the debug line and queues it, and reaches the studio when UpdateSound runs, so most tests
// call Init, make requests, update and then look at Calls. The exclusive slot bypasses that queue
// and acts at once. Sound() exposes the shared state, namely the log, the waiting requests and the
// exclusive instance, and the tests also use it to tell a refused request from a played one.
const std::string kExplosion = "/impact/generic/explosion_large";

// Capturing must begin before InitSound, because a failed studio call shows up as text on standard
// output and not in the return value alone.
TEST_F(SoundTest, StartUpLoadsTheBanksInOrderAndStartsTheMenuMusic) {
  testing::internal::CaptureStdout();
  ASSERT_TRUE(InitSound());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_THAT(out, Not(HasSubstr("FMOD error"))) << "the game's banks load cleanly";

  const std::vector<std::string> calls = Calls();
  // The folder is joined without a separator, so GetWorkingDir has to end in one for these paths
  // to match.
  const std::string banks = GetWorkingDir() + "FMOD/Build/Desktop/";
  std::vector<std::string> loads;
  // rfind with position 0 can match only at the start of the text, which makes it a prefix test.
  // The list built here is compared whole, so an extra, missing or reordered bank fails.
  for (const std::string& call : calls)
    if (call.rfind("LoadBankFile", 0) == 0) loads.push_back(call);
  EXPECT_THAT(loads, ElementsAre("LoadBankFile " + banks + "Master Bank.bank 0x0",
                                 "LoadBankFile " + banks + "Master Bank.strings.bank 0x0",
                                 "LoadBankFile " + banks + "ambience.bank 0x0",
                                 "LoadBankFile " + banks + "music.bank 0x0",
                                 "LoadBankFile " + banks + "sfx.bank 0x0"));
  // These two are checked by index because the system has to exist and be initialised before a
  // bank can be loaded.
  EXPECT_EQ(calls[0], "CreateSystem 0x20107");
  EXPECT_EQ(calls[1], "InitializeSystem 512 0x0 0x0");
  // Loops get their one instance at start-up; one-shots get none.
  EXPECT_EQ(CountOf(calls, "CreateInstance event:/music/general/main_menu"), 1);
  EXPECT_EQ(CountOf(calls, "CreateInstance event:/ambience/amb_rain"), 1);
  EXPECT_EQ(CountOf(calls, "CreateInstance " + std::string("event:") + kExplosion), 0);
  // The menu music is the last thing start-up does.
  EXPECT_THAT(std::vector<std::string>(calls.end() - 3, calls.end()),
              ElementsAre("SetParameterByName event:/music/general/main_menu main_menu 0",
                          "SetParameterByName event:/music/general/main_menu start_game 0",
                          "Start event:/music/general/main_menu"));
}

// Requests are merged by event name alone. Four requests go in, three with index 2 and one with 5,
// and one instance comes out with index 2; the later value is dropped, not applied over the first.
TEST_F(SoundTest, RepeatedRequestsOfAFramePlayOnceWithTheFirstParameter) {
  Init();
  for (int i = 0; i < 3; ++i) PlaySound(kExplosion, "impact_index", 2);
  PlaySound(kExplosion, "impact_index", 5);
  UpdateSound();
  const std::vector<std::string> calls = Calls();
  const std::string path = "event:" + kExplosion;
  EXPECT_EQ(CountOf(calls, "CreateInstance " + path), 1);
  EXPECT_EQ(CountOf(calls, "SetParameterByName " + path + " impact_index 2"), 1);
  EXPECT_EQ(CountOf(calls, "SetParameterByName " + path + " impact_index 5"), 0);
  EXPECT_EQ(CountOf(calls, "Start " + path), 1);
  EXPECT_EQ(CountOf(calls, "Release " + path), 1);

  // The next frame plays it again.
  rec->ClearCalls();
  // Index 5 lost to index 2 in the frame before. It gets through now because UpdateSound emptied
  // the queue, so an old request no longer blocks a new one with the same name.
  PlaySound(kExplosion, "impact_index", 5);
  UpdateSound();
  EXPECT_EQ(CountOf(Calls(), "SetParameterByName " + path + " impact_index 5"), 1);
}

TEST_F(SoundTest, IgnoredRequestsLeaveNoTrace) {
  // Before start-up.
  PlaySound(kExplosion, "", -1);
  // Both the log and the queue are checked, since a request kept in the queue would sound late, on
  // the first update after start-up.
  EXPECT_TRUE(Sound().debugLog.empty());
  EXPECT_TRUE(Sound().requests.empty());
  Init();
  // An empty name, and any name while suppressed.
  PlaySound("", "", -1);
  SetSoundSuppressed(true);
  PlaySound(kExplosion, "impact_index", 1);
  // The log is checked before UpdateSound too, which shows that suppression acts when the request
  // is made and not only when the queue is played.
  EXPECT_TRUE(Sound().debugLog.empty());
  UpdateSound();
  EXPECT_EQ(CountOf(Calls(), "CreateInstance event:" + kExplosion), 0);
  EXPECT_TRUE(Sound().debugLog.empty());
}

TEST_F(SoundTest, HighlightSoundsPlayWithoutADebugLine) {
  Init();
  PlaySound("/ui/general/highlight_button", "", -1);
  UpdateSound();
  EXPECT_EQ(CountOf(Calls(), "Start event:/ui/general/highlight_button"), 1);
  EXPECT_TRUE(Sound().debugLog.empty());
}

// The two parameters are formatted differently. "pitch" follows the name after a space and is
// written even for -1, while "impact_index" follows a comma and is left out for -1. An index
// without a material name, such as 8 or -2, keeps its number and leaves the name empty, hence the
// two spaces.
TEST_F(SoundTest, DebugLines) {
  Init();
  struct Case {
    const char* param;
    int value;
    std::string line;
  } cases[] = {
      {"pitch", 3, "/a Pitch Index: 3"},
      {"pitch", -1, "/a Pitch Index: -1"},
      {"impact_index", 1, "/a, Impact Index: metal (1)"},
      {"impact_index", 4, "/a, Impact Index: blob (4)"},
      {"impact_index", 5, "/a, Impact Index: insect (5)"},
      {"impact_index", 7, "/a, Impact Index: water (7)"},
      {"impact_index", -1, "/a"},
      {"", -1, "/a"},
      {"impact_index", 8, "/a, Impact Index:  (8)"},
      {"impact_index", -2, "/a, Impact Index:  (-2)"},
  };
  for (const Case& c : cases) {
    Sound().debugLog.clear();
    // The line is written by the request itself. No update runs here, so "/a" need not be an event
    // in the banks.
    PlaySound("/a", c.param, c.value);
    EXPECT_THAT(Sound().debugLog, ElementsAre(c.line)) << c.param << " " << c.value;
  }
}

TEST_F(SoundTest, DebugLogKeepsTheLastFifteenLines) {
  Init();
  // Requests that the queue merges still get a log line each. Of the indices 0 to 19 the first
  // five lines drop out, so the front is 5 (insect) and the back is 19, which has no material
  // name.
  for (int i = 0; i < 20; ++i) PlaySound("/impact/general", "impact_index", i);
  UpdateSound();
  ASSERT_EQ(Sound().debugLog.size(), 15u);
  EXPECT_EQ(Sound().debugLog.front(), "/impact/general, Impact Index: insect (5)");
  EXPECT_EQ(Sound().debugLog.back(), "/impact/general, Impact Index:  (19)");
}

TEST_F(SoundTest, OnlyOneLeadingSlashIsRemoved) {
  EXPECT_EQ(StripLeadingSlash("//ui/x"), "/ui/x");
  EXPECT_EQ(StripLeadingSlash("/ui/x"), "ui/x");
  EXPECT_EQ(StripLeadingSlash("ui/x"), "ui/x");
  EXPECT_EQ(StripLeadingSlash(""), "");
  Init();
  // The path is built as "event:/" plus the stripped name, so a name with one slash and a name
  // with none lead to the same event.
  PlaySound("ui/map/mission_start", "", -1);
  UpdateSound();
  EXPECT_EQ(CountOf(Calls(), "Start event:/ui/map/mission_start"), 1)
      << "the same event without '/'";
  // One slash goes and one stays, which gives "event:/" plus "/ui/map/mission_start". That path is
  // in no bank.
  PlaySound("//ui/map/mission_start", "", -1);
  UpdateSound();
  EXPECT_THAT(Sound().debugLog, Contains("Unknown Event: event://ui/map/mission_start"));
}

TEST_F(SoundTest, UnknownEventIsLoggedAndFailsHarmlessly) {
  Init();
  testing::internal::CaptureStdout();
  // PlayEvent takes the full path with its "event:" prefix, unlike PlaySound. The output stays
  // empty because the calls on the empty handle give result 30, which CheckFmodResult passes over.
  const SoundInstance instance = PlayEvent("event:/nothing/here", "impact_index", 3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "invalid handles print nothing";
  EXPECT_FALSE(studio::IsValid(instance));
  EXPECT_THAT(Sound().debugLog, ElementsAre("Unknown Event: event:/nothing/here"));
  for (const studio::StudioCall& call : rec->Calls())
    EXPECT_EQ(call.result, studio::kStudioInvalidHandle) << call.call;
}

TEST_F(SoundTest, SoundsCommandPrintsTheLogInColour) {
  Init();
  PlaySound(kExplosion, "impact_index", 1);
  PlaySound("/not/an/event", "", -1);
  host.pending = "sounds";
  // The update has to come before the console runs. It is what looks up "/not/an/event" and adds
  // the third line to the log.
  UpdateSound();
  host.RunConsole();
  ASSERT_EQ(host.lines.size(), 3u);
  EXPECT_EQ(host.lines[0].text, "/impact/generic/explosion_large, Impact Index: metal (1)");
  EXPECT_EQ(host.lines[1].text, "/not/an/event");
  EXPECT_EQ(host.lines[2].text, "Unknown Event: event:/not/an/event");
  for (int i : {0, 1}) {
    EXPECT_FALSE(host.lines[static_cast<size_t>(i)].defaultColour);
    const Colour& c = host.lines[static_cast<size_t>(i)].colour;
    EXPECT_EQ(std::vector<float>({c.r, c.g, c.b, c.a}), std::vector<float>({255, 255, 50, 1}));
  }
  EXPECT_TRUE(host.lines[2].defaultColour);
  EXPECT_TRUE(host.pending.empty()) << "the command is taken";
  EXPECT_EQ(Sound().debugLog.size(), 3u) << "the log is not emptied";

  // No command, no lines.
  UpdateSound();
  host.RunConsole();
  EXPECT_EQ(host.lines.size(), 3u);
}

TEST_F(SoundTest, ExclusiveSlotKeepsOneInstance) {
  Init();
  SetSoundSuppressed(true);
  // No UpdateSound is needed, and no Release follows the Start: the slot keeps its handle so that
  // the sound can be stopped later.
  PlayExclusiveEvent("/ui/map/mission_start");
  EXPECT_THAT(Calls(), ElementsAre("CreateInstance event:/ui/map/mission_start",
                                   "Start event:/ui/map/mission_start"))
      << "started and kept, suppressed or not";
  rec->ClearCalls();
  PlayExclusiveEvent("impact/generic/explosion_large");
  EXPECT_THAT(Calls(), ElementsAre("Stop event:/ui/map/mission_start fadeout",
                                   "Release event:/ui/map/mission_start",
                                   "CreateInstance event:/impact/generic/explosion_large",
                                   "Start event:/impact/generic/explosion_large"));
  rec->ClearCalls();
  // The old sound is stopped and released even though the new name is unknown. The slot is then
  // left with an invalid handle, so StopExclusiveEvent adds no second Stop or Release to the list.
  PlayExclusiveEvent("/no/such/event");
  EXPECT_FALSE(studio::IsValid(Sound().exclusive));
  StopExclusiveEvent();
  EXPECT_THAT(Calls(), ElementsAre("Stop event:/impact/generic/explosion_large fadeout",
                                   "Release event:/impact/generic/explosion_large"));
}

TEST_F(SoundTest, SuppressionSwitch) {
  ToggleSoundSuppression();
  EXPECT_FALSE(IsSoundSuppressed()) << "the toggle waits for start-up";
  SetSoundSuppressed(true);
  EXPECT_TRUE(IsSoundSuppressed()) << "the setter does not";
  Init();
  EXPECT_FALSE(IsSoundSuppressed()) << "start-up clears it";
  ToggleSoundSuppression();
  EXPECT_TRUE(IsSoundSuppressed());
  ToggleSoundSuppression();
  EXPECT_FALSE(IsSoundSuppressed());
}

// Results 0 and 30 are silent. The others print the caller's file and line, the number and its
// text; 81 is the last number with a text of its own, and 82 falls to the unknown one.
TEST_F(SoundTest, CheckFmodResultPrintsOnlyRealFailures) {
  struct Case {
    int result;
    std::string printed;
  } cases[] = {
      {0, ""},
      {30, ""},
      {18, "Utilities/SoundControl(42): FMOD error 18 - File not found. \n"},
      {81, "Utilities/SoundControl(42): FMOD error 81 - Unspecified sound studio error. \n"},
      {82, "Utilities/SoundControl(42): FMOD error 82 - Unknown error. \n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    CheckFmodResult(c.result, "Utilities/SoundControl", 42);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
  }
}

TEST_F(SoundTest, PlaySoundRequestAndMissionStart) {
  Init();
  PlaySoundRequest(SoundRequest{kExplosion, "impact_index", 3});
  PlayMissionStartSound();
  UpdateSound();
  const std::vector<std::string> calls = Calls();
  EXPECT_EQ(CountOf(calls, "SetParameterByName event:" + kExplosion + " impact_index 3"), 1);
  EXPECT_EQ(CountOf(calls, "Start event:/ui/map/mission_start"), 1);
}

TEST_F(SoundTest, ReleaseSoundReleasesTheSystem) {
  ReleaseSound();
  EXPECT_TRUE(rec->Calls().empty()) << "nothing before start-up";
  Init();
  ReleaseSound();
  // One call is expected in all: instances made at start-up are not stopped or released one by one
  // before the system goes.
  EXPECT_THAT(Calls(), ElementsAre("ReleaseSystem"));
}

}  // namespace
