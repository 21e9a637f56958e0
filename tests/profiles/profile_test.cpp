// A profile and its "profile.lua": the text written, the round trip, the defaults of old and
// short files, damaged files and the backup, unlocks and coins, and the run events.
#include "profiles/profile.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/time.h>
#include <time.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/file_helper.h"
#include "app/frame_timer.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "core/engine_link.h"
#include "lua_api/lua_api.h"
#include "profiles/current_squad_link.h"
#include "profiles/profile_store.h"
#include "progress/statistics.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/font_styles.h"
#include "support/script_error_log.h"
#include "support/tests_dir.h"
#include "text/text_tables.h"
#include "units/pilot.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The text of a golden profile, kept beside the tests.
std::string Golden() {
  // A missing golden file leaves the stream empty, so the comparison with the saved text fails
  // instead of passing unnoticed.
  std::ifstream in(TestsPath("/profiles/golden_profile.lua"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Stands in for the game as the source of the current squad: a test fills in `record`, and each
// request gets a copy of it as it is at that moment.
struct FixedSquad : CurrentSquadLink {
  SquadRecord record;
  SquadRecord GetCurrentSquad() override { return record; }
};

class ProfileTest : public UserFolderTest {
 protected:
  // Runs once for the suite, so all its tests share one Lua state, and globals set by one test are
  // still there for the next. StartFreshLua answers true on failure; the assertion then leaves
  // this function before the font styles load.
  static void SetUpTestSuite() {
    InstallLuaBindings();
    ::testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    DiscardCapturedStdout();
    ASSERT_FALSE(failed) << gActiveLua.GetError();
    // A pilot read back checks its name against the text style's characters.
    LoadFontStyles();
  }
  void SetUp() override {
    UserFolderTest::SetUp();
    InstallLuaBindings();
    // The link is given the fixture's own member, so a test can change `squad.record` after SetUp
    // and before the call that reads it.
    EngineLink<CurrentSquadLink>::Install(&squad);
    ResetProfileStore();
    SetSetting("buffered_save", 0);
    SetDifficulty(1);
    // RunString answers with the error text, empty when the script ran. The two functions read KYV
    // and SEEN at each call, so a test changes their answers by assigning the globals. Assigning
    // them here before each test also undoes what an earlier test left in the shared Lua state.
    ASSERT_EQ(
        gActiveLua.RunString("PilotList = { 'Pilot_Bastion', 'Pilot_Courier', 'Pilot_Farmhand' }\n"
                             "Achievement_Generals = { 'Global_Meta_Block', 'Global_Pilot_Max' }\n"
                             "KYV = { 'Pilot_Vortiq', 'Pilot_Pelmar', 'Pilot_Drux' }\n"
                             "SEEN = {}\n"
                             "function GetKYVPilots() return KYV end\n"
                             "function isPilotSeen(id) return SEEN[id] == true end"),
        "");
    // Reloaded uses the same two names, which is why it finds the folder that this profile writes
    // to.
    profile.InitNew("Tess", "Tess", true);
  }
  // The store and the setting are put back before the base class takes down the user folder, the
  // reverse of the order in SetUp.
  void TearDown() override {
    ResetProfileStore();
    SetSetting("buffered_save", 0);
    UserFolderTest::TearDown();
  }

  // The profile's file as the disk holds it after a flush.
  std::string Text() {
    // A save may still be waiting in memory, so it is flushed before the disk is read. Text does
    // not call Save itself, which lets a test check whether some other call has saved the profile.
    Flush();
    return ReadFile(profile.GetFolder() + "profile.lua");
  }
  // A profile of the same key read back from its folder.
  Profile Reloaded(std::string* log = nullptr) {
    // Loads into a separate Profile, so values still in memory in `profile` cannot hide a key that
    // was never written. What the load prints is captured: without `log`, a script error in it
    // fails the test; with `log`, the text replaces the string's old content and the caller has to
    // check it.
    Profile back;
    back.InitNew("Tess", "Tess", false);
    ::testing::internal::CaptureStdout();
    back.Load();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    if (log)
      *log = printed;
    else
      EXPECT_EQ(ScriptErrorIn(printed), "") << printed;
    return back;
  }
  void WriteProfile(const std::string& body) {
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(WriteTextFile(profile.GetFolder() + "profile.lua", body));
  }

  FixedSquad squad;
  Profile profile;
};

TEST_F(ProfileTest, TheSavedTextMatchesItsGoldenForm) {
  profile.SetLastSquad(2);
  profile.MarkTutorialSeen("Tutorial_Move");
  profile.GetAchievements().UpdateTracker("Global_Meta_Block", 7, true);
  profile.GetAchievements().RecordUnlock("Rust_A_1", 2);
  ASSERT_TRUE(profile.Save());
  const std::string text = Text();
  // With the variable set, the text is also written to the path it names, ready to become the new
  // golden file. This comes before the comparison, so it works even when the two differ, and the
  // comparison still runs.
  if (getenv("KORVANE_WRITE_GOLDEN")) std::ofstream(getenv("KORVANE_WRITE_GOLDEN")) << text;
  EXPECT_EQ(text, Golden());
}

TEST_F(ProfileTest, TheRoundTripKeepsEveryKey) {
  profile.SetOpening(true);
  profile.SetHideTutorials(true);
  // Squad 9 is the custom squad; with another one the three entries of last_custom would not be
  // saved.
  profile.SetLastSquad(9);
  profile.SetLastCustom({3, 11, 4});
  profile.SetLastPilot(6);
  profile.SetUnlockedIsland(3);
  profile.UnlockSquad(2);
  profile.MarkTutorialSeen("Tutorial_Fire");  // hidden tutorials record nothing
  profile.UnlockPilot("Pilot_Courier");
  for (int i = 0; i < 400; ++i) profile.AddPlayTime();
  profile.GetAchievements().RecordUnlock("Rust_B_2", 3);
  profile.GetStatTracker().AddPod();
  ASSERT_TRUE(profile.Save());

  std::string log;
  Profile back = Reloaded(&log);
  EXPECT_EQ(log.find("failed to load"), std::string::npos) << log;
  EXPECT_TRUE(back.GetOpening());
  EXPECT_FALSE(back.AreTutorialsShown());
  EXPECT_TRUE(back.SeenTutorials().empty());
  EXPECT_EQ(back.GetLastSquad(), 9);
  EXPECT_THAT(back.GetLastCustom(), ElementsAre(3, 11, 4));
  EXPECT_EQ(back.GetLastPilot(), 6);
  EXPECT_EQ(back.GetUnlockedIsland(), 3);
  EXPECT_TRUE(back.IsSquadUnlocked(2));
  // Squad 8 was never unlocked by name: unlocking squad 2 opened it as well. Squad 3, bought by
  // nobody, stays shut.
  EXPECT_TRUE(back.IsSquadUnlocked(8));
  EXPECT_FALSE(back.IsSquadUnlocked(3));
  // Pilot_Original comes with a new profile, so it stands before the one unlocked here.
  EXPECT_THAT(back.GetPilots(), ElementsAre("Pilot_Original", "Pilot_Courier"));
  // The file keeps whole milliseconds, so the value read back may be short by up to one.
  EXPECT_NEAR(back.GetTimer(), profile.GetTimer(), 0.001f);
  EXPECT_EQ(back.GetAchievements().GetUnlockDifficulty("Rust_B_2"), 3);
  EXPECT_EQ(back.GetStatTracker().GetPods(), 1);
  EXPECT_EQ(back.GetName(), "Tess");
  // The flag marks a file without a version, and Save writes one that does not raise it.
  EXPECT_FALSE(back.TakeOldProfileFlag());
}

TEST_F(ProfileTest, LastCustomTravelsOnlyWithTheCustomSquad) {
  profile.SetLastSquad(4);
  profile.SetLastCustom({1, 2, 3});
  ASSERT_TRUE(profile.Save());
  EXPECT_EQ(Text().find("last_custom"), std::string::npos);
  // Save never writes this pair, so it is written by hand to show that loading, too, drops the
  // list for any squad but 9.
  WriteProfile("Profile = { version = 1, last_squad = 4, last_custom = { 5, 6, 7 } }");
  EXPECT_TRUE(Reloaded().GetLastCustom().empty());
  WriteProfile("Profile = { version = 1, last_squad = 9, last_custom = { 5, 6, 7 } }");
  EXPECT_THAT(Reloaded().GetLastCustom(), ElementsAre(5, 6, 7));
}

TEST_F(ProfileTest, TheTimerIsWrittenInMillisecondsAndReadBackWhole) {
  FrameTimer::Reset();
  double clock = 0.0;
  // Frames of 31.25 ms are 1/32 of a second, which a float holds exactly, so the sum gathers no
  // rounding error: 400 frames of 0.03125 s give 12.5 s, written as 12500 ms.
  for (int i = 0; i < 8; ++i) {
    clock += 31.25;
    FrameTimer::UpdateAt(clock, clock);
  }
  ASSERT_FLOAT_EQ(FrameTimer::GetDelta(), 0.03125f);
  for (int i = 0; i < 400; ++i) profile.AddPlayTime();
  FrameTimer::Reset();
  ASSERT_TRUE(profile.Save());
  EXPECT_THAT(Text(), HasSubstr("[\"timer\"] = 12500.000000"));
  EXPECT_FLOAT_EQ(Reloaded().GetTimer(), 12.5f);
  EXPECT_FLOAT_EQ(profile.GetGameTime(), 12.5f) << "the game's time too";
  WriteProfile("Profile = { version = 1, timer = 12500.000000 }");
  EXPECT_FLOAT_EQ(Reloaded().GetTimer(), 12.5f);
  // The fraction is cut off, not rounded: 12500.9 becomes 12500 ms, or 12.5 s. Rounding would give
  // 12.501 s, far enough away for the comparison to fail.
  WriteProfile("Profile = { version = 1, timer = 12500.900000 }");
  EXPECT_FLOAT_EQ(Reloaded().GetTimer(), 12.5f) << "only whole milliseconds";
}

TEST_F(ProfileTest, OldAndShortFilesTakeTheirDefaults) {
  // Without a version the file counts as old: its `opening = false` is passed over and the
  // default, true, stands. With `version = 1` below, the same key is taken as written.
  WriteProfile("Profile = { opening = false }");
  Profile old = Reloaded();
  EXPECT_TRUE(old.GetOpening());
  EXPECT_TRUE(old.TakeOldProfileFlag());
  EXPECT_FALSE(old.TakeOldProfileFlag()) << "answered once";

  WriteProfile("Profile = { version = 1, opening = false, squads = {} }");
  Profile empty = Reloaded();
  EXPECT_FALSE(empty.GetOpening());
  // Squad 0 is open even when the file's list is empty; the other fifteen need an entry.
  EXPECT_TRUE(empty.IsSquadUnlocked(0));
  for (int i = 1; i < 16; ++i) EXPECT_FALSE(empty.IsSquadUnlocked(i)) << i;

  // A list of ten entries, shorter than the sixteen squads. Lua counts from 1, so the first entry
  // is squad 0 and the last is squad 9. Squad 15 has no entry and 16 is no squad at all; both must
  // read as locked, not past the end of the list.
  WriteProfile(
      "Profile = { version = 1, squads = { true, false, false, false, false, false, false, "
      "false, false, false } }");
  Profile ten = Reloaded();
  EXPECT_TRUE(ten.IsSquadUnlocked(0));
  EXPECT_FALSE(ten.IsSquadUnlocked(15));
  EXPECT_FALSE(ten.IsSquadUnlocked(16));
}

TEST_F(ProfileTest, ABoughtSquadOpensRandomAndCustomAndCountsAtEveryLoad) {
  // The fourth entry is squad 3. Owning it opens squads 8 and 9, for which the file has no
  // entries, and raises the tracker from the stored 0 to 1 during the load.
  WriteProfile(
      "Profile = { version = 1, squads = { true, false, false, true }, "
      "trackers = { Global_Meta_Unlock = 0 } }");
  Profile first = Reloaded();
  EXPECT_TRUE(first.IsSquadUnlocked(8));
  EXPECT_TRUE(first.IsSquadUnlocked(9));
  EXPECT_TRUE(first.GetAchievements().IsUnlocked("Global_Meta_Unlock", -1));
  EXPECT_EQ(first.GetAchievements().GetTracker("Global_Meta_Unlock"), 1);
}

TEST_F(ProfileTest, AStoredPilotIsSavedWithoutPowerAndLosesItInMemory) {
  // The pilot is shared with the profile, so the test's own pointer shows what storing does to it:
  // the power slot goes from 1 to 0 in the object itself, not just in the text.
  auto pilot = std::make_shared<Pilot>("Pilot_Bastion");
  PowerSlots powered;
  powered.slots = {1};
  pilot->SetPower(powered);
  profile.SetPilot(pilot);
  // No Save is called: SetPilot is enough to bring the pilot into the file.
  const std::string text = Text();
  EXPECT_THAT(text, HasSubstr("[\"pilot\"] = {[\"id\"] = \"Pilot_Bastion\""));
  EXPECT_THAT(text, HasSubstr("[\"power\"] = {0, }"));
  EXPECT_EQ(pilot->GetPower().slots, std::vector<int>{0}) << "in memory too";
  Profile back = Reloaded();
  ASSERT_NE(back.GetPilot(), nullptr);
  EXPECT_EQ(back.GetPilot()->GetId(), "Pilot_Bastion");
}

// A pilot id names a pilot type of the scripts; any other global (a bound class, the globals
// table, a function, a list) or an unknown name loads as no pilot, with a line, and no script
// error. The rest of the profile is kept.
TEST_F(ProfileTest, AStoredPilotWhoseIdNamesNoPilotTypeLoadsAsNoPilot) {
  const char* const ids[] = {"Point", "_G", "PilotList", "GetKYVPilots", "Nobody"};
  for (const char* id : ids) {
    SCOPED_TRACE(id);
    WriteProfile(std::string("Profile = { version = 1, last_pilot = 4, pilot = { id = \"") + id +
                 "\", name = \"Bo\" } }");
    std::string log;
    Profile back = Reloaded(&log);
    EXPECT_EQ(ScriptErrorIn(log), "") << log;
    // The Lua state must hold no error either, since an error left there could be blamed on a
    // later script. It is cleared so that a failure for one id does not spread to the next.
    EXPECT_EQ(gActiveLua.GetError(), "");
    gActiveLua.ClearError();
    EXPECT_EQ(back.GetPilot(), nullptr);
    EXPECT_THAT(log, HasSubstr("names no pilot type; the profile keeps no pilot"));
    EXPECT_EQ(back.GetLastPilot(), 4);
  }
  // The same short record with a listed id does load, so the refusals above come from the id and
  // not from the missing keys.
  WriteProfile("Profile = { version = 1, pilot = { id = \"Pilot_Bastion\", name = \"Bo\" } }");
  Profile good = Reloaded();
  ASSERT_NE(good.GetPilot(), nullptr);
  EXPECT_EQ(good.GetPilot()->GetId(), "Pilot_Bastion");
}

// A machine slower by a factor: a timer interrupts the thread every 10 ms and holds it for all
// but 1 / factor of that.
class SlowMachine {
 public:
  explicit SlowMachine(int factor) {
    // In microseconds: for a factor of 5, 10000 - 10000 / 5 = 8000, so the thread keeps 2000 of
    // every 10000.
    tHeld = 10000 - 10000 / factor;
    struct sigaction action {};
    action.sa_handler = [](int) {
      timespec start{}, now{};
      clock_gettime(CLOCK_MONOTONIC, &start);
      do {
        // Spins on the monotonic clock, which changes to the time of day do not move. The
        // nanosecond difference may be negative when a second has just passed, and the seconds
        // make up for it: from 1.999995 s to 2.000005 s is 1000000 - 999990 = 10 microseconds.
        clock_gettime(CLOCK_MONOTONIC, &now);
      } while ((now.tv_sec - start.tv_sec) * 1000000 + (now.tv_nsec - start.tv_nsec) / 1000 <
               tHeld);
    };
    // The handler has to be in place before the timer starts, because an unhandled SIGALRM ends
    // the process.
    sigaction(SIGALRM, &action, &old_);
    const itimerval every{{0, 10000}, {0, 10000}};
    setitimer(ITIMER_REAL, &every, nullptr);
  }
  ~SlowMachine() {
    // A zero interval stops the timer. It goes first: a tick arriving after the old handler is
    // back could end the test program.
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &old_, nullptr);
  }

 private:
  // Static because the handler is a plain function pointer: its lambda can capture nothing and so
  // cannot reach a member of the object.
  static inline volatile long tHeld = 0;
  struct sigaction old_ {};
};

// Whether a file is kept depends on the work it asks for, never on how fast the machine runs
// it: the same profile (a fraction of a second of work, a few seconds five times slower) loads
// at full speed and on a machine five times slower.
TEST_F(ProfileTest, TheSameProfileGetsTheSameAnswerOnASlowerMachine) {
  const std::string path = profile.GetFolder() + "profile.lua";
  WriteProfile(
      "local n = 0 for i = 1, 150000 do n = {i} end "
      "Profile = { version = 1, last_pilot = 4 }");
  Profile fast = Reloaded();
  EXPECT_EQ(fast.GetLastPilot(), 4);
  // The second load reads this same file, so the first one must not have set it aside.
  ASSERT_TRUE(PathExists(path));
  std::string log;
  Profile slow;
  {
    // The block ends the slowdown before the checks run, so only the load itself is slowed.
    SlowMachine machine(5);
    slow = Reloaded(&log);
  }
  EXPECT_EQ(slow.GetLastPilot(), 4) << log;
  EXPECT_TRUE(PathExists(path));
  EXPECT_FALSE(PathExists(path + ".corrupted"));
}

TEST_F(ProfileTest, ABrokenFileFallsBackToTheBackup) {
  ExpectScriptErrorsInThisTest();  // a profile file that does not compile, on purpose
  const std::string path = profile.GetFolder() + "profile.lua";
  // The text stops in the middle of the table and does not compile. The load then moves the file
  // to ".corrupted" and reads the backup. It does not write a new profile.lua itself, and as the
  // backup served, there is no warning for the player.
  WriteProfile("Profile = { version = 1, visible_name = ");
  ASSERT_TRUE(WriteTextFile(path + ".backup", "Profile = { version = 1, last_pilot = 5 }"));
  std::string log;
  Profile back = Reloaded(&log);
  EXPECT_THAT(log, HasSubstr("Profile failed to load. Trying backup.\n"));
  EXPECT_EQ(back.GetLastPilot(), 5);
  EXPECT_TRUE(PathExists(path + ".corrupted"));
  EXPECT_FALSE(PathExists(path));
  EXPECT_EQ(back.TakeCorruptedWarning(), "");

  ASSERT_TRUE(WriteTextFile(path, "Profile = "));
  // Now both files fail. The backup's call to os.exit must count as a failed script and not end
  // the program, and only in this case is the warning raised, to be taken once.
  ASSERT_TRUE(WriteTextFile(path + ".backup", "os.exit(1)"));
  Profile lost = Reloaded(&log);
  EXPECT_THAT(log, HasSubstr("Backup failed to load.\n"));
  EXPECT_EQ(lost.TakeCorruptedWarning(), "Warning_ProfileCorrupted");
  EXPECT_EQ(lost.TakeCorruptedWarning(), "");

  ASSERT_TRUE(WriteTextFile(path, "Profile = "));
  ASSERT_TRUE(WriteTextFile(path + ".backup", "Other = { last_pilot = 3 }"));
  Profile unchanged = Reloaded(&log);
  // The backup ran but set no Profile table, so nothing was read from it and the last pilot keeps
  // its default of 1, not the 3 found in the other table.
  EXPECT_EQ(unchanged.GetLastPilot(), 1);
  EXPECT_EQ(unchanged.TakeCorruptedWarning(), "") << "a backup that runs sets no flag";
}

// Hostile profile files, each on the disk at start-up beside a good backup, through the loader
// the game uses: either loaded with defaults for what it could not take and written back in a
// form that loads again, or set aside whole with the backup loaded (and kept).
TEST_F(ProfileTest, HostileFilesLoadWithDefaultsOrAreSetAsideWhole) {
  ExpectScriptErrorsInThisTest();  // broken and hostile profile files, on purpose
  const std::string folder = profile.GetFolder();
  const std::string path = folder + "profile.lua";
  const std::string backup = "Profile = { version = 1, last_pilot = 5 }";
  struct Case {
    const char* name;
    std::string text;  // empty: a file over the size limit
    // Decides which file must have won: the hostile texts that can be read carry last_pilot 4 and
    // the backup carries 5.
    bool setAside;
    const char* logged;
    std::size_t tutorials = 0;  // how many are kept
  };
  // 65536 characters: a short file (its writer doubles a string in a loop) whose profile, written
  // back, would hold the whole string.
  const std::string doubled = "local s = 'x' for i = 1, 16 do s = s .. s end ";
  // Two kinds of limit meet here. A single list that is too long is cut to 4096 entries, and
  // strings over 256 characters are dropped, while the rest of the profile loads. A script that
  // fails, runs past its budget, leaves no Profile table or holds more than 100000 entries in all
  // is refused as a whole, as is a file over the size limit: 110000 victories are not trimmed to
  // 4096 but send the loader to the backup.
  const Case cases[] = {
      {"a long tutorial",
       doubled + "Profile = { version = 1, last_pilot = 4, tutorials = { s, 'Tut_A' } }", false,
       "dropped 1 strings longer than 256 characters", 1},
      {"a long key", doubled + "Profile = { version = 1, last_pilot = 4, trackers = { [s] = 1 } }",
       false, "dropped 1 strings"},
      {"5000 tutorials",
       "local t = {} for i = 1, 5000 do t[i] = 'Tut_' .. i end "
       "Profile = { version = 1, last_pilot = 4, tutorials = t }",
       false, "Profile list \"tutorials\" has 5000 entries; keeping the first 4096.", 4096},
      {"6000 achievements",
       "local a = {} for i = 1, 6000 do a['Ach_' .. i] = 1 end "
       "Profile = { version = 1, last_pilot = 4, achievements = a }",
       false, "Profile list \"achievements\" has 6000 entries"},
      {"5000 trackers",
       "local a = {} for i = 1, 5000 do a['T_' .. i] = i end "
       "Profile = { version = 1, last_pilot = 4, trackers = a }",
       false, "Profile list \"trackers\" has 5000 entries"},
      {"5000 enemy types",
       "local a = {} for i = 1, 5000 do a['E_' .. i] = { kills = i } end "
       "Profile = { version = 1, last_pilot = 4, stat_tracker = { enemies = a } }",
       false, "Profile list \"enemies\" has 5000 entries"},
      {"5000 score records",
       "local t = { games = 1 } for i = 0, 4999 do t['score' .. i] = { score = i } end "
       "Profile = { version = 1, last_pilot = 4, stat_tracker = t }",
       false, "Profile list \"score\" has more than 4096 entries"},
      {"5000 pilots",
       "local t = {} for i = 1, 5000 do t[i] = 'Pilot_' .. i end "
       "Profile = { version = 1, last_pilot = 4, pilots = t }",
       false, "Profile list \"pilots\" has 5000 entries"},
      {"a table that holds itself",
       "local t = { games = 2 } t.t = t Profile = { version = 1, last_pilot = 4, stat_tracker = t "
       "}",
       false, ""},
      {"110000 victories",
       "local v = {} for i = 1, 110000 do v[i] = i end "
       "Profile = { version = 1, last_pilot = 4, stat_tracker = { victories = v } }",
       true, "holds more than 100000 entries"},
      {"a runtime error", "Profile = { version = 1, last_pilot = 4 } error('no')", true, ""},
      {"no Profile table", "Other = { last_pilot = 4 }", true, "holds no \"Profile\" table"},
      {"a Profile that is no table", "Profile = 4", true, "holds no \"Profile\" table"},
      {"a loop past the budget", "while true do end", true, ""},
      {"text that does not compile", "Profile = { version = 1,", true, ""},
      {"a file over the size limit", "", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder; a ".corrupted" file left by the case before would
    // spoil the check for it.
    std::filesystem::remove_all(folder);
    WriteDiskFile(path, c.text);
    // One byte over the limit, the smallest file that has to be refused.
    if (c.text.empty()) std::filesystem::resize_file(path, kLargestSaveFile + 1);
    // Measured before the load, which may move the file; the set-aside copy must have this same
    // size.
    const uintmax_t size = std::filesystem::file_size(path);
    WriteDiskFile(path + ".backup", backup);
    // The files were put on the disk directly, so the folder is scanned again, as at start-up,
    // before the loader looks for them.
    Rescan();

    std::string log;
    Profile loaded = Reloaded(&log);
    EXPECT_THAT(log, HasSubstr(c.logged));
    EXPECT_EQ(loaded.GetLastPilot(), c.setAside ? 5 : 4);
    EXPECT_EQ(loaded.SeenTutorials().size(), c.tutorials);
    EXPECT_EQ(loaded.TakeCorruptedWarning(), "");
    ASSERT_TRUE(loaded.Save());
    Flush();
    EXPECT_EQ(OnDisk(path + ".corrupted"), c.setAside);
    if (c.setAside) {
      EXPECT_EQ(std::filesystem::file_size(path + ".corrupted"), size) << "set aside whole";
      EXPECT_EQ(ReadFile(path + ".backup"), backup) << "kept until a good profile is written";
    }
    // The cut lists and dropped strings must show in the written file as well: it stays under 1
    // MiB.
    EXPECT_LT(std::filesystem::file_size(path), 1u << 20);

    // What was written back loads as it is.
    Rescan();
    Profile again = Reloaded(&log);
    EXPECT_THAT(log, Not(HasSubstr("failed to load")));
    // The saved lists are already within the limits, so a second load has nothing to cut and must
    // find the same counts as the first.
    EXPECT_THAT(log, Not(HasSubstr("Profile list")));
    EXPECT_EQ(again.GetLastPilot(), loaded.GetLastPilot());
    EXPECT_EQ(again.SeenTutorials(), loaded.SeenTutorials());
    EXPECT_EQ(again.GetAchievements().GetUnlocked().size(),
              loaded.GetAchievements().GetUnlocked().size());
    EXPECT_EQ(again.GetStatTracker().GetTopList().size(),
              loaded.GetStatTracker().GetTopList().size());
  }
}

TEST_F(ProfileTest, UnlocksAndCoins) {
  EXPECT_EQ(profile.GetAvailableCoins(), 0) << "a fresh profile";
  profile.MarkAchievementUnlocked("Rust_A_1");
  profile.MarkAchievementUnlocked("Global_Meta_Block");
  // Squad 1 uses up both coins earned by the two achievements, 2 - 2 = 0, and opens squads 8 and 9
  // without a further charge.
  profile.UnlockSquad(1);
  EXPECT_TRUE(profile.IsSquadUnlocked(8));
  EXPECT_TRUE(profile.IsSquadUnlocked(9));
  EXPECT_EQ(profile.GetAvailableCoins(), 0) << "2 achievements less squad 1";

  Profile all;
  all.InitNew("All", "All", true);
  all.SetUnlockAll(true);
  // This profile has no achievements, yet its squads are charged for: the balance goes below zero
  // and is not held at 0.
  EXPECT_EQ(all.GetAvailableCoins(), -65);
  EXPECT_FALSE(all.IsSquadUnlocked(16));
  EXPECT_FALSE(all.IsSquadUnlocked(-1));
  // Squads run from 0 to 15; a number outside that range is ignored, even with everything
  // unlocked.
  all.UnlockSquad(16);
  all.UnlockSquad(-3);  // ignored
  all.UnlockAllPilots();
  EXPECT_FALSE(all.IsSquadUnlocked(16));

  EXPECT_TRUE(profile.HasPilot("Pilot_Original"));
  const auto before = profile.GetPilots();
  // A pilot already owned is not added twice, and an id in neither PilotList nor KYV is not added
  // at all. Pilot_Drux below is only in KYV, which is enough.
  profile.UnlockPilot("Pilot_Original");
  profile.UnlockPilot("Pilot_Nobody");
  EXPECT_EQ(profile.GetPilots(), before);
  profile.UnlockPilot("Pilot_Drux");
  EXPECT_THAT(profile.GetPilots(), ElementsAre("Pilot_Original", "Pilot_Drux"));
  EXPECT_THAT(profile.GetAchievements().GetPilotQueue(), ElementsAre("Pilot_Drux"));
  // Counts the pilots owned, Pilot_Original included, while the queue of notices above holds just
  // the newly unlocked one.
  EXPECT_EQ(profile.GetAchievements().GetTracker("Global_Pilot_Unlocked"), 2);

  profile.SetHideTutorials(true);
  // While tutorials are hidden, any id is reported as seen, but none is stored, so the list is
  // still empty if they are shown again.
  EXPECT_TRUE(profile.IsTutorialSeen("Tutorial_Anything"));
  profile.MarkTutorialSeen("Tutorial_Anything");
  EXPECT_TRUE(profile.SeenTutorials().empty());

  profile.SetUnlockedIsland(3);
  // The island only goes up: setting 1 after 3 leaves 3.
  profile.SetUnlockedIsland(1);
  EXPECT_EQ(profile.GetUnlockedIsland(), 3);
  // Squad 8 picks its mechs at random, so the current squad's name is a filler text and not the
  // title of the squad's own entry.
  profile.SetLastSquad(8);
  EXPECT_EQ(GetCurrentSquadName(profile), GetText("SquadName_Filler", "", "", ""));
  EXPECT_NE(GetCurrentSquadName(profile), GetSquadTitle(8));
}

// The secret pilot is one the profile has not got and the player has not seen; without one, one
// not seen; without that, any of the list.
TEST_F(ProfileTest, TheSecretPilotPrefersUnownedUnseenPilotsThenFallsBackToTheWholeList) {
  struct Case {
    std::vector<std::string> owned;
    std::string seen;  // a Lua table body
    std::set<std::string> allowed;
  };
  // The last two rows show how the choice widens. With all three owned, only the seen test narrows
  // the list, leaving Vortiq and Drux. With Vortiq owned and the other two seen, no pilot is both
  // unowned and unseen; the choice then goes to the whole list, not to Vortiq alone, although it
  // is the only one unseen.
  const std::vector<Case> cases = {
      {{}, "", {"Pilot_Vortiq", "Pilot_Pelmar", "Pilot_Drux"}},
      {{"Pilot_Vortiq"}, "", {"Pilot_Pelmar", "Pilot_Drux"}},
      {{"Pilot_Vortiq"}, "Pilot_Pelmar = true", {"Pilot_Drux"}},
      {{}, "Pilot_Pelmar = true, Pilot_Drux = true", {"Pilot_Vortiq"}},
      {{"Pilot_Vortiq", "Pilot_Pelmar", "Pilot_Drux"},
       "Pilot_Pelmar = true",
       {"Pilot_Vortiq", "Pilot_Drux"}},
      {{"Pilot_Vortiq"},
       "Pilot_Pelmar = true, Pilot_Drux = true",
       {"Pilot_Vortiq", "Pilot_Pelmar", "Pilot_Drux"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seen + " / " + std::to_string(c.owned.size()) + " owned");
    Profile fresh;
    fresh.InitNew("Secret", "Secret", true);
    for (const std::string& id : c.owned) fresh.UnlockPilot(id);
    ASSERT_EQ(gActiveLua.RunString("SEEN = { " + c.seen + " }"), "");
    std::set<std::string> chosen;
    // Comparing whole sets shows both that no other pilot is picked and that each allowed one can
    // be. If picks are even, 60 draws miss one of three pilots about once in ten billion runs.
    for (int i = 0; i < 60; ++i) chosen.insert(fresh.ChooseSecretPilot());
    EXPECT_EQ(chosen, c.allowed);
  }
  ASSERT_EQ(gActiveLua.RunString("SEEN = {} KYV = {}"), "");
  EXPECT_EQ(profile.ChooseSecretPilot(), "") << "no secret pilot";
  ASSERT_EQ(gActiveLua.RunString("KYV = { 'Pilot_Vortiq', 'Pilot_Pelmar', 'Pilot_Drux' }"), "");
}

TEST_F(ProfileTest, RunEvents) {
  squad.record.mechTypes = {"PunchMech", "TankMech", "ArtiMech"};
  profile.StartGame();
  profile.AddScore(40);
  // Starting again without an end closes the first run, whose 40 points go into the top list as a
  // loss.
  profile.StartGame();
  ASSERT_EQ(profile.GetStatTracker().GetTopList().size(), 1u);
  EXPECT_FALSE(profile.GetStatTracker().GetTopList()[0].victory) << "filed as a loss";

  profile.RecordPodRecovered(false);
  // Looks for the key itself, as a tracker of 0 would also be wrong here: a pod without a pilot
  // must leave no entry.
  EXPECT_EQ(profile.GetAchievements().GetTrackers().count("Global_Pilot_Face"), 0u);
  profile.RecordPodRecovered(true);
  EXPECT_TRUE(profile.GetAchievements().IsUnlocked("Global_Pilot_Face", -1));

  // The score began again at 0 with the second run, so it is now -30, while the tracker runs on
  // across both: 40 - 30 = 10.
  profile.AddScore(-30);
  EXPECT_EQ(profile.GetGameScore(), -30);
  EXPECT_EQ(profile.GetAchievements().GetTracker("Global_Meta_Rescue"), 10);

  ASSERT_TRUE(profile.Save());
  const std::string saved = Text();
  for (int i = 0; i < 100; ++i) profile.AddPlayTime();
  // AddPlayTime changes the timer in memory only; otherwise the profile would be written on every
  // frame.
  EXPECT_EQ(Text(), saved) << "play time waits for the next save";

  profile.RecordGameEnd(2, false);
  EXPECT_FALSE(profile.GetAchievements().IsUnlocked("Archive_A_Victory_2", -1));
  // The abandoned first run and this one. RecordGameEnd saves on its own, so the count is in the
  // file without a call to Save.
  EXPECT_EQ(profile.GetStatTracker().GetGames(), 2);
  EXPECT_THAT(Text(), HasSubstr("[\"games\"] = 2"));
}

}  // namespace
