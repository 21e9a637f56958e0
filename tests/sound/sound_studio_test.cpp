// The sound studio on the recording back end: manifests, handles, instances, callbacks, buses and
// result texts.
#include "platform/sound_studio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <thread>

#include "studio_fixture.h"
#include "support/temp_home.h"

using namespace studio;

namespace {

// These tests call the studio's functions directly, on small text manifests that each test writes
// into a temporary folder. The usual path is to write a bank, load it and its samples, take an
// event description from it, create an instance and start it, which LoadEvent and Started shorten.
// Stops and ended voices take effect in UpdateSystem, so tests act first, update next and look
// last. The recording back end stands in for real playback: it lists calls, counts voices and ends
// one-shots on demand. Stopped callbacks report through two globals, and tests that read the list
// clear it first.
class StudioTest : public RecordingStudioTest {
 protected:
  // GoogleTest calls just this override, so the base's set-up has to be called by hand.
  void SetUp() override {
    RecordingStudioTest::SetUp();
    dir = MakeTempDir("studio");
  }

  std::string Write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned. Writing to a name again replaces the old file.
    std::ofstream(dir + "/" + name) << text;
    return dir + "/" + name;
  }

  // Loads a bank with the given lines and answers its first event.
  EventDescription LoadEvent(const std::string& lines) {
    // The file name is fixed, so a test can call this once per system; a second call would load
    // the same path again and be refused. A sample named in the lines must be written beforehand
    // or LoadSampleData fails. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    Bank bank;
    EXPECT_EQ(LoadBankFile(system, Write("test.bank", lines), 0, &bank), kStudioOk);
    EXPECT_EQ(LoadSampleData(bank), kStudioOk);
    EventDescription event;
    int count = 0;
    EXPECT_EQ(GetEventList(bank, &event, 1, &count), kStudioOk);
    return event;
  }

  EventInstance Started(EventDescription event) {
    EventInstance instance;
    EXPECT_EQ(CreateInstance(event, &instance), kStudioOk);
    EXPECT_EQ(Start(instance), kStudioOk);
    return instance;
  }

  std::string dir;
};

// RecordStop is a plain function with no object to write to, so it reports through globals. They
// outlive a test, which is why the list is cleared before use.
std::vector<EventInstance> gStopped;
std::thread::id gCallbackThread;
Result RecordStop(unsigned type, EventInstance instance) {
  EXPECT_EQ(type, kStudioCallbackStopped);
  gStopped.push_back(instance);
  gCallbackThread = std::this_thread::get_id();
  return kStudioOk;
}

TEST_F(StudioTest, ReadsAManifestInOrder) {
  Bank bank;
  // The manifest mixes in what the reader has to tolerate: a comment, a blank line, a double
  // space, a leading tab and a carriage return at the end. An event line holds path, kind, bus,
  // sample and then parameter names, with "-" for no sample.
  ASSERT_EQ(
      LoadBankFile(system,
                   Write("a.bank",
                         "# comment\n"
                         "\n"
                         "bus bus:/ui\n"
                         "event event:/ui/click  oneshot bus:/ui -\n"
                         "\tevent event:/music/theme loop bus:/music - main_menu start_game\r\n"),
                   0, &bank),
      kStudioOk);
  int count = 0;
  ASSERT_EQ(GetEventCount(bank, &count), kStudioOk);
  // The bus line is not counted, so the two events come out as entries 0 and 1 in file order.
  ASSERT_EQ(count, 2);
  EventDescription events[2];
  ASSERT_EQ(GetEventList(bank, events, 2, &count), kStudioOk);
  char path[100];
  bool oneshot = false;
  ASSERT_EQ(GetPath(events[0], path, 100, nullptr), kStudioOk);
  EXPECT_STREQ(path, "event:/ui/click");
  ASSERT_EQ(IsOneshot(events[0], &oneshot), kStudioOk);
  EXPECT_TRUE(oneshot);
  ASSERT_EQ(GetPath(events[1], path, 100, nullptr), kStudioOk);
  EXPECT_STREQ(path, "event:/music/theme");
  ASSERT_EQ(IsOneshot(events[1], &oneshot), kStudioOk);
  EXPECT_FALSE(oneshot);

  // Declared and implied buses both exist; the parameters are the line's.
  Bus bus;
  EXPECT_EQ(GetBus(system, "bus:/ui", &bus), kStudioOk);
  EXPECT_EQ(GetBus(system, "bus:/music", &bus), kStudioOk);
  EXPECT_EQ(GetBus(system, "bus:/sfx", &bus), kStudioBusNotFound);
  EventInstance theme;
  ASSERT_EQ(CreateInstance(events[1], &theme), kStudioOk);
  EXPECT_EQ(SetParameterByName(theme, "start_game", 1.0f), kStudioOk);
  // "-" fills the sample column, so main_menu and start_game are the parameters. A name outside
  // that list is refused, not added.
  EXPECT_EQ(SetParameterByName(theme, "impact_index", 1.0f), kStudioNoSuchParameter);
}

// The bad lines have, in order, an unknown kind, a missing field, an event path without its
// prefix, a bus without its prefix, nothing after "event:/", a bus without its prefix, a field too
// many and an unknown keyword. The last case is well formed but repeats a path within one bank,
// which has its own result.
TEST_F(StudioTest, RefusesABadBankWhole) {
  struct Case {
    const char* text;
    Result result;
  } cases[] = {
      {"event event:/a once bus:/x -\n", kStudioBadManifest},
      {"event event:/a oneshot bus:/x\n", kStudioBadManifest},
      {"event a oneshot bus:/x -\n", kStudioBadManifest},
      {"event event:/a oneshot x -\n", kStudioBadManifest},
      {"event event:/ oneshot bus:/x -\n", kStudioBadManifest},
      {"bus x\n", kStudioBadManifest},
      {"bus bus:/x bus:/y\n", kStudioBadManifest},
      {"sound event:/a\n", kStudioBadManifest},
      {"event event:/a oneshot bus:/x -\nevent event:/a loop bus:/x -\n", kStudioPathTaken},
  };
  for (const Case& c : cases) {
    // The handle starts at 99 so that the check for 0 proves the loader cleared it on failure.
    Bank bank{99};
    EXPECT_EQ(
        LoadBankFile(
            system, Write("bad.bank", std::string("event event:/good oneshot bus:/x -\n") + c.text),
            0, &bank),
        c.result)
        << c.text;
    EXPECT_EQ(bank.id, 0u);
  }
  // Nothing of the refused banks stayed: their good line still loads.
  char path[100] = {};
  EXPECT_EQ(GetPath(LoadEvent("event event:/good oneshot bus:/x -\n"), path, 100, nullptr),
            kStudioOk);
  EXPECT_STREQ(path, "event:/good");
}

TEST_F(StudioTest, BankFileFailures) {
  Bank bank;
  EXPECT_EQ(LoadBankFile(system, dir + "/missing.bank", 0, &bank), kStudioFileNotFound);
  // The path exists but is a folder, which gives a different result from a missing file.
  EXPECT_EQ(LoadBankFile(system, dir, 0, &bank), kStudioFileUnreadable);
  const std::string file = Write("one.bank", "event event:/one oneshot bus:/x -\n");
  EXPECT_EQ(LoadBankFile(system, file, 0, &bank), kStudioOk);
  EXPECT_EQ(LoadBankFile(system, file, 0, &bank), kStudioBankLoaded);
  // An event path may be loaded once only, across banks.
  EXPECT_EQ(LoadBankFile(system, Write("two.bank", "event event:/one loop bus:/x -\n"), 0, &bank),
            kStudioPathTaken);
}

// A missing sample does not stop the bank from loading; it comes to light in LoadSampleData. The
// bad event stands first on purpose, to show that the samples after it are still loaded although
// the call reports the failure.
TEST_F(StudioTest, MissingSampleFailsAloneAndPathsAreRelativeToTheBank) {
  Write("here.wav", "not decoded by the recording back end");
  Bank bank;
  ASSERT_EQ(LoadBankFile(system,
                         Write("s.bank",
                               "event event:/a oneshot bus:/x gone.wav\n"
                               "event event:/b oneshot bus:/x here.wav\n"
                               "event event:/c oneshot bus:/x here.wav\n"),
                         0, &bank),
            kStudioOk);
  EXPECT_EQ(LoadSampleData(bank), kStudioFileNotFound);
  // The same file is loaded once.
  EXPECT_THAT(rec->SamplePaths(), ::testing::ElementsAre(dir + "/here.wav"));
}

// "event:/ui/click" has 15 characters, and the reported size of 16 counts the terminator as well.
// A buffer of 6 therefore holds "event" and its terminator, and a caller can use the size to learn
// how much room the whole path needs.
TEST_F(StudioTest, PathIsCutToItsBuffer) {
  const EventDescription event = LoadEvent("event event:/ui/click oneshot bus:/ui -\n");
  char path[6];
  int retrieved = 0;
  EXPECT_EQ(GetPath(event, path, 6, &retrieved), kStudioTruncated);
  EXPECT_STREQ(path, "event");
  EXPECT_EQ(retrieved, 16);
}

TEST_F(StudioTest, EmptyAndStaleHandlesFailHarmlessly) {
  EventInstance none;
  EXPECT_EQ(Start(none), kStudioInvalidHandle);
  EXPECT_EQ(Stop(none, StopMode::Immediate), kStudioInvalidHandle);
  EXPECT_EQ(Release(none), kStudioInvalidHandle);
  EXPECT_EQ(SetParameterByName(none, "x", 1.0f), kStudioInvalidHandle);
  EXPECT_EQ(SetCallback(none, RecordStop, kStudioCallbackStopped), kStudioInvalidHandle);
  EXPECT_EQ(SetMute(Bus{}, true), kStudioInvalidHandle);
  // The null count pointer does no harm because the bad handle is what gets reported.
  EXPECT_EQ(GetEventCount(Bank{}, nullptr), kStudioInvalidHandle);
  EXPECT_EQ(CreateInstance(EventDescription{}, &none), kStudioInvalidHandle);
  EXPECT_FALSE(IsValid(none));

  // A handle of one kind is not a handle of another.
  const EventDescription event = LoadEvent("event event:/a oneshot bus:/x -\n");
  // The number is that of a live event description, so this fails only because no instance has it.
  EXPECT_EQ(Start(EventInstance{event.id}), kStudioInvalidHandle);

  // After the system is gone every handle is stale.
  EventInstance instance;
  ASSERT_EQ(CreateInstance(event, &instance), kStudioOk);
  // Releasing the system ends the instance too, without a Release of its own. The system handle
  // itself goes stale, so a second release is refused as well.
  ASSERT_EQ(ReleaseSystem(system), kStudioOk);
  EXPECT_EQ(Start(instance), kStudioInvalidHandle);
  EXPECT_EQ(UpdateSystem(system), kStudioInvalidHandle);
  EXPECT_EQ(ReleaseSystem(system), kStudioInvalidHandle);
}

TEST_F(StudioTest, ReleasedOneShotFreesItselfWhenItStops) {
  // An empty file is enough, since the recording back end does not decode samples. Without a
  // sample the one-shot would end at the next update and could not be seen playing.
  Write("s.wav", "");
  const EventDescription event = LoadEvent("event event:/a oneshot bus:/x s.wav\n");
  EventInstance instance = Started(event);
  ASSERT_EQ(Release(instance), kStudioOk);
  ASSERT_EQ(UpdateSystem(system), kStudioOk);
  // SetCallback serves as a probe for a live handle because it leaves the playback alone, which
  // Start or Stop would not.
  EXPECT_EQ(SetCallback(instance, nullptr, 0), kStudioOk) << "still playing, still valid";
  // Ending the voice is not enough by itself: the update that follows notices it and frees the
  // released instance.
  rec->FinishOneShots();
  ASSERT_EQ(UpdateSystem(system), kStudioOk);
  EXPECT_EQ(Start(instance), kStudioInvalidHandle);

  // One that was never started goes at once.
  EventInstance idle;
  ASSERT_EQ(CreateInstance(event, &idle), kStudioOk);
  ASSERT_EQ(Release(idle), kStudioOk);
  EXPECT_EQ(Start(idle), kStudioInvalidHandle);
}

// Four instances of one event take four routes: a fading stop, an immediate stop, a natural end,
// and one whose callback mask does not ask for stops.
TEST_F(StudioTest, StoppedCallbackRunsInsideTheUpdateAfterTheStop) {
  Write("s.wav", "");
  const EventDescription event = LoadEvent("event event:/a oneshot bus:/x s.wav\n");
  gStopped.clear();
  EventInstance faded = Started(event);
  EventInstance cut = Started(event);
  EventInstance ended = Started(event);
  EventInstance unasked = Started(event);
  for (EventInstance i : {faded, cut, ended})
    ASSERT_EQ(SetCallback(i, RecordStop, kStudioCallbackStopped), kStudioOk);
  ASSERT_EQ(SetCallback(unasked, RecordStop, 0x10), kStudioOk);

  ASSERT_EQ(Stop(faded, StopMode::AllowFadeOut), kStudioOk);
  ASSERT_EQ(Stop(cut, StopMode::Immediate), kStudioOk);
  EXPECT_TRUE(gStopped.empty()) << "no callback outside the update";
  ASSERT_EQ(UpdateSystem(system), kStudioOk);
  // Both kinds of stop are reported in the same update, in the order given here. The two instances
  // still playing are absent.
  EXPECT_THAT(gStopped, ::testing::ElementsAre(faded, cut));
  // The callback runs on the thread that called UpdateSystem, so the globals need no lock.
  EXPECT_EQ(gCallbackThread, std::this_thread::get_id());

  gStopped.clear();
  rec->FinishOneShots();
  ASSERT_EQ(UpdateSystem(system), kStudioOk);
  // Two voices ended, but the instance with the other mask is not reported. The two stopped
  // earlier do not come up a second time either.
  EXPECT_THAT(gStopped, ::testing::ElementsAre(ended));
}

TEST_F(StudioTest, SilentEventsAndLoops) {
  Bank bank;
  ASSERT_EQ(LoadBankFile(system,
                         Write("s.bank",
                               "event event:/shot oneshot bus:/x -\n"
                               "event event:/hum loop bus:/x -\n"),
                         0, &bank),
            kStudioOk);
  EventDescription events[2];
  int count = 0;
  ASSERT_EQ(GetEventList(bank, events, 2, &count), kStudioOk);
  gStopped.clear();
  EventInstance shot = Started(events[0]);
  EventInstance hum = Started(events[1]);
  SetCallback(shot, RecordStop, kStudioCallbackStopped);
  SetCallback(hum, RecordStop, kStudioCallbackStopped);
  ASSERT_EQ(UpdateSystem(system), kStudioOk);
  // The second update shows that the one-shot's stop is reported once, and that the silent loop
  // does not end merely by waiting longer.
  ASSERT_EQ(UpdateSystem(system), kStudioOk);
  EXPECT_THAT(gStopped, ::testing::ElementsAre(shot))
      << "a silent one-shot ends at once, a silent loop runs";
  Stop(hum, StopMode::AllowFadeOut);
  ASSERT_EQ(UpdateSystem(system), kStudioOk);
  // The list was not cleared in between, so the one-shot's earlier entry stays in front of the
  // loop's.
  EXPECT_THAT(gStopped, ::testing::ElementsAre(shot, hum));
}

TEST_F(StudioTest, LoopsRunUntilStoppedAndStartRestarts) {
  Write("s.wav", "");
  const EventDescription event = LoadEvent("event event:/hum loop bus:/x s.wav\n");
  EventInstance hum = Started(event);
  // This call ends one-shot voices and must leave the loop's voice alone, as the count after the
  // update confirms.
  rec->FinishOneShots();
  ASSERT_EQ(UpdateSystem(system), kStudioOk);
  EXPECT_EQ(rec->ActiveVoiceCount(), 1);
  ASSERT_EQ(Start(hum), kStudioOk);
  EXPECT_EQ(rec->ActiveVoiceCount(), 1) << "a restart replaces the voice";
  Stop(hum, StopMode::AllowFadeOut);
  // Stop with a fade leaves the voice in place until the next update, so the count drops from 1 to
  // 0 there and not here.
  EXPECT_EQ(rec->ActiveVoiceCount(), 1) << "fading";
  ASSERT_EQ(UpdateSystem(system), kStudioOk);
  EXPECT_EQ(rec->ActiveVoiceCount(), 0);
}

TEST_F(StudioTest, BusMuteAndVolumeReachTheVoices) {
  Write("s.wav", "");
  const EventDescription event = LoadEvent("bus bus:/sfx\nevent event:/a loop bus:/sfx s.wav\n");
  Bus bus;
  ASSERT_EQ(GetBus(system, "bus:/sfx", &bus), kStudioOk);
  // The volume is set before a voice exists, so the bus has to remember it and hand it to the
  // voice when it starts.
  ASSERT_EQ(SetVolume(bus, 0.25f), kStudioOk);
  // The returned handle is dropped, but the loop plays on, which lets the later mute reach its
  // voice. Voices are numbered from 0 in the order they start.
  Started(event);  // voice 0
  EXPECT_FLOAT_EQ(rec->VoiceVolume(0), 0.25f);
  ASSERT_EQ(SetMute(bus, true), kStudioOk);
  EXPECT_FLOAT_EQ(rec->VoiceVolume(0), 0.0f);
  Started(event);  // voice 1, on the muted bus
  EXPECT_FLOAT_EQ(rec->VoiceVolume(1), 0.0f);
  // Voice 1 began at 0 on the muted bus. It reaches 0.5 only if the bus keeps passing changes to
  // voices that started while it was muted.
  ASSERT_EQ(SetMute(bus, false), kStudioOk);
  ASSERT_EQ(SetVolume(bus, 0.5f), kStudioOk);
  EXPECT_FLOAT_EQ(rec->VoiceVolume(1), 0.5f);
}

TEST_F(StudioTest, RecordsEveryCallInOrder) {
  // Clearing first drops the calls made by the fixture's set-up, so the list begins with this
  // test's own bank.
  rec->ClearCalls();
  const EventDescription event = LoadEvent("event event:/a oneshot bus:/x - impact_index\n");
  EventInstance instance;
  CreateInstance(event, &instance);
  SetParameterByName(instance, "impact_index", 2);
  Start(instance);
  Stop(instance, StopMode::Immediate);
  Release(instance);
  Bus bus;
  GetBus(system, "bus:/x", &bus);
  SetVolume(bus, 0.5f);
  // A call on an empty handle is recorded too, with no target or arguments and the result 30.
  Start(EventInstance{});
  std::vector<std::string> lines;
  for (const StudioCall& c : rec->Calls())
    lines.push_back(c.call + "|" + c.target + "|" + c.args + "|" + std::to_string(c.result));
  EXPECT_THAT(lines, ::testing::ElementsAre(
                         "LoadBankFile|" + dir + "/test.bank|0x0|0",
                         "LoadSampleData|" + dir + "/test.bank||0",
                         "GetEventList|" + dir + "/test.bank|1|0", "CreateInstance|event:/a||0",
                         "SetParameterByName|event:/a|impact_index 2|0", "Start|event:/a||0",
                         "Stop|event:/a|immediate|0", "Release|event:/a||0", "GetBus|bus:/x||0",
                         "SetVolume|bus:/x|0.5|0", "Start|||30"));
}

TEST_F(StudioTest, SystemCallsCheckTheirState) {
  System other;
  EXPECT_EQ(CreateSystem(&other, kStudioHeaderVersion), kStudioSystemExists);
  EXPECT_EQ(InitializeSystem(system, 512, 0, 0, nullptr), kStudioAlreadyInitialised);
  EXPECT_FALSE(UseBackEnd(std::make_unique<RecordingBackEnd>())) << "not while a system exists";
  // The first system has to go before the version check can be reached, as a second CreateSystem
  // is refused while one exists.
  ASSERT_EQ(ReleaseSystem(system), kStudioOk);
  EXPECT_EQ(CreateSystem(&other, 0x20106), kStudioWrongVersion);
  EXPECT_EQ(other.id, 0u);
  // The new system goes into the fixture's own member, replacing the stale handle. It is left
  // uninitialised on purpose for the two checks below, where the bank file does exist and so
  // cannot be the cause of the failure.
  ASSERT_EQ(CreateSystem(&system, kStudioHeaderVersion), kStudioOk);
  Bank bank;
  EXPECT_EQ(LoadBankFile(system, Write("x.bank", ""), 0, &bank), kStudioNotInitialised);
  EXPECT_EQ(UpdateSystem(system), kStudioNotInitialised);
}

TEST(StudioResultText, OursInRangeUnknownOutside) {
  EXPECT_STREQ(ResultText(kStudioFileNotFound), "File not found.");
  EXPECT_STREQ(ResultText(kStudioInvalidHandle), "The handle does not name a live object.");
  // Each number from 1 to 81 needs a text of its own kind, so a gap in the range fails here and
  // names the number. The values -1 and 82 below test just beyond the range or further down.
  for (int result = 1; result <= 81; ++result)
    EXPECT_STRNE(ResultText(result), "Unknown error.") << result;
  for (int result : {-1, 82, 1000}) EXPECT_STREQ(ResultText(result), "Unknown error.") << result;
}

}  // namespace
