// The whole program killed (SIGKILL) while a save of its run is being flushed, at several points
// of the flush, then started again in the same user folder: the profile is found with its
// statistics, the settings are there, Continue is offered and brings the run back from a whole
// save, and the folder's other files are as they were.
//
// A prepared folder holds the profile "Alpha" (with statistics), its settings, a run saved in a
// battle ("saveData.lua", and the same run as "undoSave.lua") and a file of the player's own. In
// each round a copy of it is started, Continue is clicked, and the program is killed once the
// profile folder has changed the round's number of times after the first flush that follows the
// load (the load's own flush, the run's fresh save, the removal of the loaded copy). The killed
// program keeps every version of every file it was about to write, and the disk's files before
// that first flush, beside the user folder: after the kill each file of the folder must be one
// of those versions, whole.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/save_cache.h"
#include "app/save_flush.h"
#include "app/settings.h"
#include "campaign/game_map.h"
#include "core/engine_link.h"
#include "game/game.h"
#include "main/injected_input.h"
#include "main/screen_capture.h"
#include "menus/main_menu.h"
#include "mission/board_player.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/stat_tracker.h"
#include "support/child.h"
#include "support/kill_at_folder_change.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "support/tests_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGiveUpFrame = 3000;
constexpr int kLastRound = 16;  // the rounds kill after 0 to 15 changes at most
constexpr int kPods = 3;        // the prepared profile's statistics
constexpr const char* kOwnFile = "profile_Alpha/notes.txt";
constexpr const char* kOwnText = "the player's own notes\n";

// The child's side. `gVersions` is the folder the killed program keeps its versions in.
std::string gVersions;
std::string gUser;
const std::function<void()>* gReady = nullptr;
std::atomic<bool> gArmed{false};
bool gToldReady = false;  // worker thread only
int gKept = 0;            // worker thread only

std::string VersionPrefix(std::string rel) {
  std::replace(rel.begin(), rel.end(), '/', '%');
  return rel + "#";
}

void Keep(const std::string& rel, const std::string& bytes) {
  std::ofstream(gVersions + "/" + VersionPrefix(rel) + std::to_string(gKept++), std::ios::binary)
      << bytes;
}

void KeepSnapshot(const CSaveGameDir& dir, const std::string& prefix) {
  for (const auto& [name, entry] : dir.children) {
    if (entry->IsDirectory()) {
      KeepSnapshot(static_cast<const CSaveGameDir&>(*entry), prefix + name + "/");
    } else if (entry->action == ESaveAction::Store) {
      const auto& file = static_cast<const CSaveGameFile&>(*entry);
      const char* bytes = reinterpret_cast<const char*>(file.data.get());
      Keep(prefix + name, bytes ? std::string(bytes, file.size) : std::string());
    }
  }
}

// On the worker thread, before each flush once armed: the disk as it stands before the first
// such flush, and whatever each flush is about to write.
struct KeepingWatcher : SaveFlushWatcher {
  void BeforeWrite(const CSaveGameDir& snapshot) override {
    if (!gArmed.load() || gVersions.empty()) return;
    if (!gToldReady) {
      for (const auto& e : fs::recursive_directory_iterator(gUser))
        if (e.is_regular_file() && e.path().filename() != "log.txt")
          Keep(fs::relative(e.path(), gUser).string(), ReadFile(e.path().string()));
    }
    KeepSnapshot(snapshot, "");
    if (!gToldReady && gReady) {
      gToldReady = true;
      (*gReady)();
    }
  }
};

// What the started program saw.
struct Seen {
  bool continueOffered = false;
  bool loaded = false;
  bool battle = false;
};
Seen gSeen;

enum class Role { Prepare, Continue };
Role gRole = Role::Continue;

// Prepares the folder (statistics for the profile), or clicks Continue on the title and, some
// frames into the loaded run, quits.
struct ContinuingGame : Game {
  void Update() override {
    Game::Update();
    ++frame;
    if (frame >= kGiveUpFrame) return PushQuit();
    if (GetMode() == GameMode::kMainMenu) {
      if (!GetMainMenu().AreEntriesIn()) return;
      if (gRole == Role::Prepare) {
        if (inFrame >= 0) return;
        inFrame = frame;
        StatTracker& stats = GetProfile("").GetStatTracker();
        for (int i = 0; i < kPods; ++i) stats.AddPod();
        GetProfile("").Save();
        RequestSaveFlush();
        return PushQuit();
      }
      if (inFrame < 0) {
        inFrame = frame;
        gSeen.continueOffered = GetMainMenu().GetEntry(MainMenu::kEntryContinue).IsActive();
      }
      for (const MainMenu::EntryView& b : GetMainMenu().Buttons())
        if (b.textKey == "Button_MainContinue") RetryingClick(CentreOf(b.rect), frame - inFrame);
      return;
    }
    if (GetMode() != GameMode::kCampaign) return;
    // The load's flush starts at the end of this frame.
    gArmed = true;
    if (++runFrames < 10) return;
    gSeen.loaded = GetGameMap() != nullptr;
    gSeen.battle = gSeen.loaded && GetGameMap()->GetMission() != nullptr;
    PushQuit();
  }
  int frame = 0;
  int inFrame = -1;
  int runFrames = 0;
};

struct ContinuingServices : KorvaneServices {
  ContinuingServices() { EngineLink<SaveFlushWatcher>::Install(&watcher); }
  GameRoot* CreateGame() override { return new ContinuingGame(); }
  KeepingWatcher watcher;
};

// The versions the killed program kept of the files `rels` (paths below the user folder).
std::set<std::string> VersionsOf(const std::string& versions,
                                 const std::vector<std::string>& rels) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(versions))
    for (const std::string& rel : rels)
      if (e.path().filename().string().rfind(VersionPrefix(rel), 0) == 0)
        out.insert(ReadFile(e.path().string()));
  return out;
}

std::string PrepareFolder() {
  const std::string dir = MakeTempDir("save_kill_prepared");
  const std::string user = dir + "/Korvane/";
  fs::create_directories(user + "profile_Alpha");
  std::ofstream(user + "settings.lua")
      << "Settings = {\n  speed = 1000,\n  no_confirm = 1,\n  timer_ui = 1,\n}\n";
  // A run the game saved at the player's turn of its first mission.
  for (const char* name : {"saveData.lua", "undoSave.lua"})
    fs::copy_file(TestsPath("/fuzz/seeds/run_save/real_player_turn.lua"),
                  user + "profile_Alpha/" + name);
  std::ofstream(user + kOwnFile) << kOwnText;
  const int status = RunInChild([&] {
    gRole = Role::Prepare;
    return RunProgramIn<ContinuingServices>(dir, [](ContinuingServices&) { return 0; });
  });
  EXPECT_EQ(status, 0) << ReadFile(user + "log.txt");
  EXPECT_NE(ReadFile(user + "profile_Alpha/profile.lua").find("stat_tracker"), std::string::npos);
  return dir;
}

// The rounds of kills after `first` to `last` - 1 changes, stopping at the round whose program
// ends by itself, on a prepared folder of their own. The rounds are split into groups, each a
// test of its own, so that the groups run side by side: the program starts are what they cost.
// The last group reaches the round that ends by itself.
void PlayRounds(int first, int last) {
  const std::string prepared = PrepareFolder();
  ASSERT_FALSE(testing::Test::HasFailure());
  bool endedByItself = false;
  for (int changes = first; changes < last && !endedByItself; ++changes) {
    SCOPED_TRACE("killed after " + std::to_string(changes) + " changes");
    const std::string dir = MakeTempDir("save_kill_" + std::to_string(changes));
    const std::string user = dir + "/Korvane/";
    const std::string versions = dir + "/versions";
    fs::copy(prepared + "/Korvane", dir + "/Korvane", fs::copy_options::recursive);
    fs::create_directories(versions);

    const KilledChild child =
        RunKilledAtFolderChanges(user + "profile_Alpha", changes, [&](const auto& ready) {
          gVersions = versions;
          gUser = user;
          gReady = &ready;
          gRole = Role::Continue;
          _exit(RunProgramIn<ContinuingServices>(
              dir, [](ContinuingServices&) { return gSeen.loaded ? 0 : 70; }));
        });
    const std::string killedLog = ReadFile(user + "log.txt");
    ASSERT_TRUE(child.started) << killedLog;
    if (child.ended) {
      endedByItself = true;
      ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status << "\n"
                                                                             << killedLog;
    }

    // Every file is one of the versions the program had of it, whole.
    for (const std::string rel :
         {"settings.lua", "profile_Alpha/profile.lua", "profile_Alpha/undoSave.lua"}) {
      ASSERT_TRUE(fs::exists(user + rel)) << rel;
      EXPECT_EQ(VersionsOf(versions, {rel}).count(ReadFile(user + rel)), 1u) << "torn " << rel;
    }
    const std::vector<std::string> runNames = {"profile_Alpha/saveData.lua",
                                               "profile_Alpha/saveData.lua.old",
                                               "profile_Alpha/saveData.lua.backup"};
    const std::set<std::string> runs = VersionsOf(versions, runNames);
    int runFiles = 0;
    for (const std::string& rel : runNames) {
      if (!fs::exists(user + rel)) continue;
      ++runFiles;
      EXPECT_EQ(runs.count(ReadFile(user + rel)), 1u) << "torn " << rel;
    }
    EXPECT_GT(runFiles, 0) << "no copy of the run is left";
    printf("%s after %d changes; run files:", child.ended ? "ended by itself" : "killed", changes);
    for (const std::string& rel : runNames)
      if (fs::exists(user + rel)) printf(" %s", rel.c_str());
    printf("\n");
    EXPECT_EQ(ReadFile(user + kOwnFile), kOwnText);

    // The next start: the profile, its statistics and the settings are there, and Continue
    // brings the run back into its battle.
    const int status = RunInChild([&] {
      gSeen = Seen();
      gVersions.clear();
      gReady = nullptr;
      gRole = Role::Continue;
      return RunProgramIn<ContinuingServices>(
          dir,
          [&](ContinuingServices&) {
            if (!HasCurrentProfile() || GetProfile("").GetFolderName() != "Alpha") return 80;
            if (GetProfile("").GetStatTracker().GetPods() != kPods) return 81;
            if (GetSetting("speed", 0) != 1000) return 82;
            if (!gSeen.continueOffered) return 83;
            if (!gSeen.loaded) return 84;
            if (!gSeen.battle) return 85;
            return 0;
          },
          true, false);
    });
    const std::string log = ReadFile(user + "log.txt");
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(ScriptErrorIn(log), "") << log;
    EXPECT_NE(log.find("Found profile: profile_Alpha\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("giving up"), std::string::npos) << log;
    if (testing::Test::HasFailure()) break;
  }
  if (last == kLastRound) {
    EXPECT_TRUE(endedByItself) << "the rounds never reached the end of the saves";
  }
}

TEST(SaveKill, AKilledFlushLeavesTheFilesWholeAfter0To2Changes) { PlayRounds(0, 3); }
TEST(SaveKill, AKilledFlushLeavesTheFilesWholeAfter3To4Changes) { PlayRounds(3, 5); }
TEST(SaveKill, AKilledFlushLeavesTheFilesWholeAfter5To6Changes) { PlayRounds(5, 7); }
TEST(SaveKill, AKilledFlushLeavesTheFilesWholeUntilTheFlushEnds) { PlayRounds(7, kLastRound); }

}  // namespace
