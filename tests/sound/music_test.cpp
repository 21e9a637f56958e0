// Loops, ambience, menu and battle music, buses and volumes, with the game's banks on the
// recording back end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "sound_fixture.h"
#include "support/script_error_log.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Drives the music, ambience and volume functions and reads the outcome in three places: the call
// lines of the recording back end, the shared state behind Sound(), and the text printed to
// stdout. Init leaves the menu music playing and the call list empty, so a battle needs a playlist
// and StartBattleMusic first. The end of a one-shot track is reported later, inside UpdateSound,
// where its stopped callback forgets the battle instance and may start the next track. That is why
// RunFrames stands between a stop and the checks on what the callback does.
const std::string kMenu = "event:/music/general/main_menu";
// Our battle track is a loop; the tests of tracks that follow one another take a one-shot with a
// sample of our banks as their track.
const std::string kCombat = "event:/ui/map/mission_start";
// A looped event, unlike kCombat, so no stopped callback is registered for it and nothing restarts
// it during a mission.
const std::string kOurTrack = "event:/music/grass/combat_delta";
const std::string kRain = "event:/ambience/amb_rain";

// From the menu music into a battle, with the menu music wanted after it.
class BattleTest : public SoundTest {
 protected:
  // The start is captured here because its text is printed before a test body runs. The closing
  // frame lets the menu music's fade end, so tests begin with the battle track alone. The call
  // list is not cleared after Init, so counts in a test include the calls made here.
  void SetUp() override {
    SoundTest::SetUp();
    Init();
    SetPlaylist("/music/general/main_menu", {"/ui/map/mission_start"});
    testing::internal::CaptureStdout();
    StartBattleMusic();
    started = testing::internal::GetCapturedStdout();
    RunFrames(1);
  }
  std::string started;
};

TEST_F(BattleTest, StartsTheBattleTrackAfterTheMenuMusic) {
  EXPECT_EQ(started, "Starting Battle Music!\nStarting track = event:/ui/map/mission_start\n");
  const std::vector<std::string> calls = Calls();
  EXPECT_EQ(CountOf(calls, "Stop " + kMenu + " fadeout"), 1);
  EXPECT_EQ(CountOf(calls, "Start " + kCombat), 1);
  // This callback is what moves a one-shot track on to the next. A looped track gets none, as
  // TracksThatAreLoopsOrMissing checks.
  EXPECT_EQ(CountOf(calls, "SetCallback " + kCombat + " 0x20"), 1);
  EXPECT_FALSE(Sound().menuActive);
  EXPECT_EQ(GetCurrentTrackName(), "/ui/map/mission_start");
}

TEST_F(BattleTest, TracksFollowEachOtherThroughTheStoppedCallback) {
  rec->ClearCalls();
  // The one-shot ends before the capture begins. If the callback ran here and not in UpdateSound,
  // its line would be missing from the captured text.
  rec->FinishOneShots();
  testing::internal::CaptureStdout();
  UpdateSound();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Starting track = event:/ui/map/mission_start\n")
      << "the callback ran inside the frame's update";
  EXPECT_EQ(CountOf(Calls(), "Start " + kCombat), 1);
  EXPECT_TRUE(studio::IsValid(Sound().battleInstance));
}

// At 32 frames a second 6.5 s is frame 208. The checks fall on frames 204 (1 + 203) and 212, four
// frames to either side, so the test does not depend on the exact frame of the hand-over.
TEST_F(BattleTest, EndBattleMusicHandsOverToTheMenuMusicAfterSixAndAHalfSeconds) {
  rec->ClearCalls();
  EndBattleMusic(1);
  EXPECT_THAT(Calls(), ElementsAre("Stop " + kCombat + " fadeout"));
  RunFrames(1);  // the fade ends; no next track while the timer runs
  // The stopped callback has run by now and cleared the handle, but the running timer keeps it
  // from starting another track.
  EXPECT_FALSE(studio::IsValid(Sound().battleInstance));
  EXPECT_EQ(CountOf(Calls(), "Start " + kCombat), 0);

  RunFrames(203);  // 6.375 s after the end
  EXPECT_FALSE(Sound().menuActive);
  EXPECT_EQ(CountOf(Calls(), "Start " + kMenu), 0);
  RunFrames(8);  // 6.625 s
  EXPECT_TRUE(Sound().menuActive);
  EXPECT_EQ(CountOf(Calls(), "Start " + kMenu), 1);
  // -1 is the timer's idle value; the hand-over has to put it back.
  EXPECT_EQ(Sound().musicTimer, -1.0f);
}

TEST_F(BattleTest, NoMenuMusicAfterTheTimerWithoutANextName) {
  SetPlaylist("", {"/ui/map/mission_start"});
  EndBattleMusic(1);
  // 250 frames are about 7.8 s, well past the 6.5 s of kind 1, so the timer has run out and found
  // no name to play.
  RunFrames(250);
  EXPECT_FALSE(Sound().menuActive);
  EXPECT_EQ(Sound().musicTimer, -1.0f);
}

// Kinds 0 and 1 keep the playlist and start a timer, 2 and 3 empty the playlist without one, and 4
// takes its music from the corporation. The unlisted kind 9 behaves like 1.
TEST_F(BattleTest, EndBattleMusicKinds) {
  host.corporation = SoundCorporation{{"/music/corp/first", "/music/corp/map"},
                                      {"/music/corp/a", "/music/corp/b"}};
  struct Case {
    int kind;
    float timer;
    std::string next;
    std::vector<std::string> playlist;
  } cases[] = {
      {0, 12.0f, "/music/general/main_menu", {"/ui/map/mission_start"}},
      {1, 6.5f, "/music/general/main_menu", {"/ui/map/mission_start"}},
      {2, -1.0f, "/music/general/victory_boss", {}},
      {3, -1.0f, "/music/general/main_menu", {}},
      {4, 0.5f, "/music/corp/map", {"/music/corp/a", "/music/corp/b"}},
      {9, 6.5f, "/music/general/main_menu", {"/ui/map/mission_start"}},
  };
  for (const Case& c : cases) {
    // Each case starts from a clean state: kinds 2 and 3 set no timer, so the 6.5 left by kind 1
    // would show up in their result, and with menuActive set EndBattleMusic would do nothing.
    Sound().musicTimer = -1.0f;
    Sound().menuActive = false;
    SetPlaylist("/music/general/main_menu", {"/ui/map/mission_start"});
    EndBattleMusic(c.kind);
    EXPECT_EQ(Sound().musicTimer, c.timer) << c.kind;
    EXPECT_EQ(Sound().nextMusicName, c.next) << c.kind;
    EXPECT_EQ(Sound().playlist, c.playlist) << c.kind;
  }
  // A corporation without music gives an empty name and playlist.
  host.corporation = SoundCorporation{};
  Sound().musicTimer = -1.0f;
  EndBattleMusic(4);
  EXPECT_EQ(Sound().nextMusicName, "");
  EXPECT_TRUE(Sound().playlist.empty());
}

TEST_F(BattleTest, AfterTheLastMissionTheStoppedTrackFindsAnEmptyPlaylist) {
  EndBattleMusic(3);
  testing::internal::CaptureStdout();
  // Kind 3 leaves the timer at -1, so nothing holds the callback back as it does after kind 1. It
  // goes looking for the next track and meets the emptied playlist.
  RunFrames(1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Battle playlist empty, failed to start.\n");
}

TEST_F(BattleTest, GameOverPlaysItsSoundAndWaitsTwelveSeconds) {
  PlayGameOverMusic();
  // Read before any frame runs, while the timer still holds its full starting value.
  EXPECT_EQ(Sound().musicTimer, 12.0f);
  RunFrames(1);
  EXPECT_EQ(CountOf(Calls(), "Start event:/music/general/gameover"), 1);
}

TEST_F(BattleTest, SwappingTracksStopsAtOnceAndTheCallbackStartsTheNext) {
  rec->ClearCalls();
  testing::internal::CaptureStdout();
  StartBattleMusic();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Starting Battle Music!\nSwapping out Battle Track\n");
  // The exact list shows that StartBattleMusic itself starts nothing while a track is playing; the
  // start comes from the stopped callback in the next frame.
  EXPECT_THAT(Calls(), ElementsAre("Stop " + kCombat + " immediate"));
  RunFrames(1);
  EXPECT_EQ(CountOf(Calls(), "Start " + kCombat), 1);
}

TEST_F(BattleTest, MenuMusicStopsTheBattleTrack) {
  testing::internal::CaptureStdout();
  StartMenuMusic();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Stopping battle music for Menu Music\n");
  EXPECT_EQ(CountOf(Calls(), "Stop " + kCombat + " fadeout"), 1);
  EXPECT_TRUE(studio::IsValid(Sound().battleInstance)) << "forgotten only by its callback";
  RunFrames(1);
  EXPECT_FALSE(studio::IsValid(Sound().battleInstance));
  // The one start counted is the one from SetUp, since the calls were not cleared. A second would
  // mean that the callback had advanced the playlist under the menu music.
  EXPECT_EQ(CountOf(Calls(), "Start " + kCombat), 1) << "no next track while the menu music plays";
}

// The menu music is already playing after Init, so there is no battle to end: no timer is set and
// no call reaches the back end.
TEST_F(SoundTest, EndBattleMusicWhileTheMenuMusicPlaysDoesNothing) {
  Init();
  EndBattleMusic(1);
  EXPECT_EQ(Sound().musicTimer, -1.0f);
  EXPECT_TRUE(rec->Calls().empty());
}

TEST_F(SoundTest, ShorterPlaylistRestartsAtTheFirstTrack) {
  Init();
  SetPlaylist("", {"/a", "/b", "/c", "/d", "/e"});
  // Index 4 is the last of five tracks but lies outside the one-track playlist set next. Playing
  // must fall back to index 0 and not read past the end.
  Sound().trackIndex = 4;
  SetPlaylist("", {"/ui/map/mission_start"});
  testing::internal::CaptureStdout();
  PlayNextTrack();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Starting track = event:/ui/map/mission_start\n");
  EXPECT_EQ(CountOf(Calls(), "Start " + kCombat), 1);
}

TEST_F(SoundTest, TracksThatAreLoopsOrMissing) {
  Init();
  SetPlaylist("", {"/ambience/amb_rain"});
  Sound().trackIndex = 0;
  rec->ClearCalls();
  PlayNextTrack();
  EXPECT_EQ(CountOf(Calls(), "Start " + kRain), 1) << "a looped track plays";
  EXPECT_EQ(CountOf(Calls(), "SetCallback " + kRain + " 0x20"), 0)
      << "and does not advance by itself";

  // Drops the handle of the rain loop, so that the final check speaks of the failed start and not
  // of the loop from the first half.
  Sound().battleInstance = {};
  SetPlaylist("", {"/no/track"});
  testing::internal::CaptureStdout();
  PlayNextTrack();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Starting track = event:/no/track\nFailed to start track /no/track\n");
  EXPECT_FALSE(studio::IsValid(Sound().battleInstance));
}

// Our battle track loops from a mission's start to its end: started once however long the
// mission lasts, stopped at its end, and started again by the next mission (or a continued one)
// although no STOPPED callback follows a looped track.
TEST_F(SoundTest, OurLoopedBattleTrackStartsOncePerMission) {
  Init();
  SetPlaylist("/music/general/main_menu", {"/music/grass/combat_delta"});
  for (int mission = 1; mission <= 2; ++mission) {
    rec->ClearCalls();
    StartBattleMusic();
    for (int minute = 0; minute < 5; ++minute) {
      // One minute of game time, so a mission lasts 9600 frames. FinishOneShots after each minute
      // would end the track and bring on a second start if it were treated as a one-shot.
      RunFrames(32 * 60);
      rec->FinishOneShots();
    }
    EXPECT_EQ(CountOf(Calls(), "Start " + kOurTrack), 1) << "mission " << mission;
    EXPECT_EQ(GetCurrentTrackName(), "/music/grass/combat_delta");
    EndBattleMusic(1);
    EXPECT_EQ(CountOf(Calls(), "Stop " + kOurTrack + " fadeout"), 1) << "mission " << mission;
    // Ten seconds, enough for the 6.5 s timer of kind 1 to run out. The next round therefore
    // starts from the menu music again.
    RunFrames(32 * 10);
    EXPECT_TRUE(Sound().menuActive) << "the menu music follows";
  }
  // Back to the menu in the middle of a mission, then the run continued.
  StartBattleMusic();
  // No frame runs between this and the next StartBattleMusic, so the track has to start afresh
  // although no update has passed since it was stopped.
  StartMenuMusic();
  rec->ClearCalls();
  StartBattleMusic();
  RunFrames(32);
  EXPECT_EQ(CountOf(Calls(), "Start " + kOurTrack), 1) << rec->Describe();
}

// Stage 0 sets main_menu and start_game to 0 and 0, stage 1 to 1 and 0, stage 2 to 1 and 1. Going
// from 2 to 0 also starts the music anew, and the start has to come before the parameters. Going
// from 0 to 1 changes the parameters alone.
TEST_F(SoundTest, MenuStageTwoThenZeroRestartsTheMenuMusic) {
  Init();
  SetMenuStage(2);
  EXPECT_THAT(Calls(), ElementsAre("SetParameterByName " + kMenu + " main_menu 1",
                                   "SetParameterByName " + kMenu + " start_game 1"));
  rec->ClearCalls();
  SetMenuStage(0);
  EXPECT_THAT(Calls(), ElementsAre("Start " + kMenu, "SetParameterByName " + kMenu + " main_menu 0",
                                   "SetParameterByName " + kMenu + " start_game 0"));
  rec->ClearCalls();
  SetMenuStage(1);
  EXPECT_THAT(Calls(), ElementsAre("SetParameterByName " + kMenu + " main_menu 1",
                                   "SetParameterByName " + kMenu + " start_game 0"));
  rec->ClearCalls();
  StopMenuMusic();
  SetMenuStage(2);
  EXPECT_THAT(Calls(), ElementsAre("Stop " + kMenu + " fadeout")) << "no stages without menu music";
}

// The theme is swapped when the mode is exactly 1 and the name is the map theme; mode 2 counts as
// off, and another name passes through unchanged.
TEST_F(SoundTest, BossModeReplacesOnlyTheFirstMap) {
  Init();
  struct Case {
    int boss;
    std::string next;
    std::string menu;
  } cases[] = {
      {1, "/music/map/map_theme", "/music/bossmap/map_theme"},
      {1, "/music/general/victory", "/music/general/victory"},
      {0, "/music/map/map_theme", "/music/map/map_theme"},
      {2, "/music/map/map_theme", "/music/map/map_theme"},
  };
  for (const Case& c : cases) {
    SetBossMode(c.boss);
    SetPlaylist(c.next, {});
    testing::internal::CaptureStdout();
    RunFrames(1);
    DiscardCapturedStdout();
    EXPECT_EQ(Sound().menuMusicName, c.menu) << c.boss << " " << c.next;
    // Empties the name between cases. The last two ask for the same music, and without this the
    // second would find the name already in place and prove nothing.
    SetPlaylist("", {});
    RunFrames(1);
  }
}

TEST_F(SoundTest, NewMenuMusicNameRestartsTheMenuMusic) {
  Init();
  SetPlaylist("/ambience/amb_rain", {});
  testing::internal::CaptureStdout();
  RunFrames(1);
  DiscardCapturedStdout();  // the rain loop has no menu stages
  EXPECT_TRUE(Sound().menuActive);
  EXPECT_EQ(Sound().menuMusicName, "/ambience/amb_rain");
  EXPECT_EQ(CountOf(Calls(), "Stop " + kMenu + " fadeout"), 1);
  EXPECT_EQ(CountOf(Calls(), "Start " + kRain), 1);
  EXPECT_EQ(GetCurrentTrackName(), "/ambience/amb_rain");
}

TEST_F(SoundTest, EmptyNextNameStopsTheMenuInstanceOnly) {
  Init();
  SetPlaylist("", {});
  EXPECT_THAT(Calls(), ElementsAre("Stop " + kMenu + " fadeout"));
  EXPECT_FALSE(studio::IsValid(Sound().menuInstance));
  // The flag and the instance are separate: menuActive can stay true with no valid menuInstance
  // behind it.
  EXPECT_TRUE(Sound().menuActive);
}

TEST_F(SoundTest, AmbienceSwitch) {
  Init();
  SetAmbience("/ambience/amb_rain");
  EXPECT_THAT(Calls(), ElementsAre("Start " + kRain));
  rec->ClearCalls();
  SetAmbience("/ambience/amb_rain");
  EXPECT_TRUE(rec->Calls().empty()) << "the same name does nothing";

  SetSoundSuppressed(true);
  testing::internal::CaptureStdout();
  SetAmbience("/ambience/amb_map");
  DiscardCapturedStdout();
  EXPECT_THAT(Calls(), ElementsAre("Stop " + kRain + " fadeout"))
      << "nothing starts, the old loop stops";
  // The name is stored even though suppression kept the loop from starting.
  EXPECT_EQ(Sound().ambienceName, "/ambience/amb_map");
}

TEST_F(SoundTest, NewAmbienceStartsBeforeTheOldStops) {
  Init();
  // Any looped event can serve as ambience. The menu loop is used so that the stopped and the
  // started event differ in the call list.
  SetAmbience("/music/general/main_menu");
  rec->ClearCalls();
  SetAmbience("/ambience/amb_rain");
  EXPECT_THAT(Calls(), ElementsAre("Start " + kRain, "Stop " + kMenu + " fadeout"));
}

// A path with or without its leading slash names the same loop. Playing it again returns the
// running instance, and stopping a loop that is not running, or an unknown name, makes no call.
TEST_F(SoundTest, LoopsStartOnceAndStopOnce) {
  Init();
  const SoundInstance first = PlayLoop("ambience/amb_rain");
  const SoundInstance second = PlayLoop("/ambience/amb_rain");
  EXPECT_TRUE(studio::IsValid(first));
  EXPECT_EQ(first, second);
  EXPECT_THAT(Calls(), ElementsAre("Start " + kRain));
  rec->ClearCalls();
  StopLoop("/ambience/amb_rain");
  StopLoop("/ambience/amb_rain");
  StopLoop("/not/a/loop");
  EXPECT_THAT(Calls(), ElementsAre("Stop " + kRain + " fadeout"));

  testing::internal::CaptureStdout();
  EXPECT_FALSE(studio::IsValid(PlayLoop("/impact/general")));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Cannot find looped event: event:/impact/general\n");
}

TEST_F(SoundTest, MenuMusicStopsTheRain) {
  Init();
  PlayLoop("/ambience/amb_rain");
  // The menu music runs from Init on, so it is stopped first to make the following StartMenuMusic
  // a real start.
  StopMenuMusic();
  rec->ClearCalls();
  StartMenuMusic();
  EXPECT_EQ(Calls().front(), "Stop " + kRain + " fadeout");
  EXPECT_EQ(Calls().back(), "Start " + kMenu);
}

TEST_F(SoundTest, MuteGoesToTheFourBusesThenTheSetting) {
  Init();
  SetMute(true);
  EXPECT_THAT(Calls(), ElementsAre("GetBus bus:/ambience", "SetMute bus:/ambience 1",
                                   "GetBus bus:/music", "SetMute bus:/music 1", "GetBus bus:/sfx",
                                   "SetMute bus:/sfx 1", "GetBus bus:/ui", "SetMute bus:/ui 1"));
  // The default passed to GetSetting is the opposite of the expected value, so a setting that was
  // never written fails the check.
  EXPECT_EQ(GetSetting("mute", 0), 1);
  ToggleMute();
  EXPECT_EQ(GetSetting("mute", 1), 0);
}

// Settings are in thousandths: 250 reaches the music bus as 0.25, and 750 reaches the other three
// as 0.75. The mute pass follows as a second round over the same buses.
TEST_F(SoundTest, ApplySoundSettingsSetsVolumesThenMute) {
  Init();
  SetSetting("music_volume", 250);
  SetSetting("sound_volume", 750);
  SetSetting("mute", 1);
  ApplySoundSettings();
  EXPECT_THAT(
      Calls(),
      ElementsAre("GetBus bus:/ambience", "SetVolume bus:/ambience 0.75", "GetBus bus:/music",
                  "SetVolume bus:/music 0.25", "GetBus bus:/sfx", "SetVolume bus:/sfx 0.75",
                  "GetBus bus:/ui", "SetVolume bus:/ui 0.75", "GetBus bus:/ambience",
                  "SetMute bus:/ambience 1", "GetBus bus:/music", "SetMute bus:/music 1",
                  "GetBus bus:/sfx", "SetMute bus:/sfx 1", "GetBus bus:/ui", "SetMute bus:/ui 1"));
}

TEST_F(SoundTest, VolumesAreWrittenOnceInThousandths) {
  Init();
  SetMusicVolume(0.5f);
  EXPECT_EQ(GetSetting("music_volume", 0), 500);
  EXPECT_FLOAT_EQ(GetMusicVolume(), 0.5f);
  EXPECT_THAT(Calls(), ElementsAre("GetBus bus:/music", "SetVolume bus:/music 0.5"));
  rec->ClearCalls();
  SetMusicVolume(0.5f);
  EXPECT_TRUE(rec->Calls().empty());

  // The setting drops the fraction, 256.7 becoming 256, while the buses get the full 0.2567.
  SetSoundVolume(0.2567f);
  EXPECT_EQ(GetSetting("sound_volume", 0), 256);
  EXPECT_THAT(Calls(), ElementsAre("GetBus bus:/sfx", "SetVolume bus:/sfx 0.2567", "GetBus bus:/ui",
                                   "SetVolume bus:/ui 0.2567", "GetBus bus:/ambience",
                                   "SetVolume bus:/ambience 0.2567"));

  // A value that is not a number is always taken, and stored as 0.
  SetMusicVolume(NAN);
  // The default of -1 tells a stored 0 from a missing setting.
  EXPECT_EQ(GetSetting("music_volume", -1), 0);
}

// While the menu music is active the name is the menu's. Otherwise it is the playlist entry at
// trackIndex, even with no track playing, and an index past the end (2 of two tracks) gives an
// empty name.
TEST_F(SoundTest, CurrentTrackName) {
  Init();
  EXPECT_EQ(GetCurrentTrackName(), "/music/general/main_menu");
  StopMenuMusic();
  EXPECT_EQ(GetCurrentTrackName(), "");
  SetPlaylist("", {"/x", "/y"});
  Sound().trackIndex = 1;
  EXPECT_EQ(GetCurrentTrackName(), "/y");
  Sound().trackIndex = 2;
  EXPECT_EQ(GetCurrentTrackName(), "");
}

}  // namespace
