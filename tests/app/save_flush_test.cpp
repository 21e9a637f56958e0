// The background flush: when flushes start, what reaches the disk, in which order, and what
// survives a failed write or a killed process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <future>
#include <set>
#include <string>

#include "app/settings.h"
#include "support/kill_at_folder_change.h"
#include "user_folder_fixture.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Holds every flush at its start until Open; counts the flushes that started.
class FlushGate {
 public:
  FlushGate() {
    watcher_.before = [this] {
      ++started;
      opened_.wait();
    };
    EngineLink<SaveFlushWatcher>::Install(&watcher_);
  }
  ~FlushGate() {
    if (!isOpen_) Open();
    WaitForSaveFlush();
    EngineLink<SaveFlushWatcher>::Reset();
  }
  void Open() {
    isOpen_ = true;
    promise_.set_value();
  }
  std::atomic<int> started{0};

 private:
  FlushWatcher watcher_;
  bool isOpen_ = false;
  std::promise<void> promise_;
  std::shared_future<void> opened_ = promise_.get_future().share();
};

std::string Cached(const std::string& cachePath) {
  CSaveGameFile* file = gSaveGameCache.OpenFile(cachePath, ESaveFileMode::Read);
  if (!file) return "<missing>";
  std::string bytes(file->size, '\0');
  file->Read(bytes.data(), 1, bytes.size());
  gSaveGameCache.CloseFile(file);
  return bytes;
}

TEST_F(UserFolderTest, TwoRequestsDuringAFlushGiveExactlyOneMore) {
  FlushGate gate;
  WriteTextFile(user + "settings.lua", "1");
  RequestSaveFlush();
  UpdateSaveFlush();
  WriteTextFile(user + "settings.lua", "2");
  for (int i = 0; i < 2; ++i) {
    RequestSaveFlush();
    UpdateSaveFlush();
  }
  EXPECT_FALSE(OnDisk(user + "settings.lua"));  // the first flush is still held
  gate.Open();
  WaitForSaveFlush();
  EXPECT_EQ(gate.started, 2);
  EXPECT_EQ(ReadFile(user + "settings.lua"), "2");
  EXPECT_FALSE(gSaveGameCache.HasActions());
}

TEST_F(UserFolderTest, ARequestWithoutChangesStartsNothing) {
  FlushGate gate;
  gate.Open();
  WaitForSaveFlush();  // nothing runs: returns at once
  RequestSaveFlush();
  UpdateSaveFlush();
  WriteTextFile(user + "settings.lua", "x");
  UpdateSaveFlush();  // the request was used up
  WaitForSaveFlush();
  EXPECT_EQ(gate.started, 0);
  EXPECT_FALSE(OnDisk(user + "settings.lua"));
  EXPECT_TRUE(gSaveGameCache.HasActions());
}

TEST_F(UserFolderTest, ASaveRequestedDuringAFlushIsWrittenAtExit) {
  for (bool frameRanMeanwhile : {false, true}) {
    FlushGate gate;
    WriteTextFile(user + "settings.lua", "first");
    RequestSaveFlush();
    UpdateSaveFlush();
    WriteTextFile(user + "saveData.lua", frameRanMeanwhile ? "second b" : "second a");
    RequestSaveFlush();
    if (frameRanMeanwhile) UpdateSaveFlush();
    gate.Open();
    WaitForSaveFlush();  // what main calls once the application is gone
    EXPECT_EQ(ReadFile(user + "saveData.lua"), frameRanMeanwhile ? "second b" : "second a");
    EXPECT_FALSE(gSaveGameCache.HasActions());
  }
}

TEST_F(UserFolderTest, AnUnwritableFolderIsRetriedOnALaterFlush) {
  const std::string save = user + "profile_slot0/saveData.lua";
  WriteDiskFile(save, "v1");
  Rescan();
  WriteTextFile(save, "v2");
  // A plain file where the cached folder was: nothing can be written below it, even as root.
  std::filesystem::rename(user + "profile_slot0", user + "moved");
  WriteDiskFile(user + "profile_slot0", "blocker");

  CaptureStdout();
  Flush();
  std::string log = GetCapturedStdout();
  EXPECT_NE(log.find("Save game cache: Saving physical file " + save + "... Error\n"),
            std::string::npos)
      << log;
  EXPECT_TRUE(gSaveGameCache.HasActions());

  std::filesystem::remove(user + "profile_slot0");
  std::filesystem::rename(user + "moved", user + "profile_slot0");
  Flush();
  EXPECT_EQ(ReadFile(save), "v2");
  EXPECT_EQ(ReadFile(save + ".backup"), "v1");
  EXPECT_FALSE(gSaveGameCache.HasActions());
}

TEST_F(UserFolderTest, BackupsFollowTheSettingAsItWasWhenTheFlushStarted) {
  const std::string save = user + "saveData.lua";
  for (int disable : {0, 1}) {
    std::filesystem::remove(save + ".backup");
    WriteDiskFile(save, "v1");
    Rescan();
    SetSetting("disable_backups", disable);
    {
      FlushGate gate;
      WriteTextFile(save, "v2");
      RequestSaveFlush();
      UpdateSaveFlush();
      SetSetting("disable_backups", 1 - disable);  // too late for the running flush
      gate.Open();
    }
    EXPECT_EQ(ReadFile(save), "v2");
    EXPECT_EQ(OnDisk(save + ".backup"), disable == 0);
    SetSetting("disable_backups", disable);
    WriteTextFile(save, "v3");
    Flush();
    EXPECT_EQ(ReadFile(save), "v3");
    if (disable == 0) {
      EXPECT_EQ(ReadFile(save + ".backup"), "v2");
    } else {
      EXPECT_FALSE(OnDisk(save + ".backup"));
    }
  }
  SetSetting("disable_backups", 0);
}

TEST_F(UserFolderTest, TheOldSaveIsCommittedBeforeTheNewOne) {
  WriteDiskFile(user + "saveData.lua", "old");
  Rescan();
  MoveFile(user + "saveData.lua", user + "saveData.lua.old");
  WriteTextFile(user + "saveData.lua", "new");
  CaptureStdout();
  Flush();
  std::string log = GetCapturedStdout();
  size_t oldLine =
      log.find("Save game cache: Saving physical file " + user + "saveData.lua.old... Ok\n");
  size_t newLine =
      log.find("Save game cache: Saving physical file " + user + "saveData.lua... Ok\n");
  ASSERT_NE(oldLine, std::string::npos) << log;
  ASSERT_NE(newLine, std::string::npos) << log;
  EXPECT_LT(oldLine, newLine);
  EXPECT_EQ(ReadFile(user + "saveData.lua.old"), "old");
  EXPECT_EQ(ReadFile(user + "saveData.lua"), "new");
  EXPECT_EQ(ReadFile(user + "saveData.lua.backup"), "old");
  EXPECT_FALSE(OnDisk(user + "saveData.lua.old.backup"));
}

// A file set aside is moved on the disk; the log says so, and says of no deletion of it.
TEST_F(UserFolderTest, ASetAsideFileIsMovedAndNoDeletionOfItIsLogged) {
  WriteDiskFile(user + "p/profile.lua", "broken");
  Rescan();
  ASSERT_TRUE(SetAsideFile(user + "p/profile.lua", user + "p/profile.lua.corrupted"));
  CaptureStdout();
  Flush();
  const std::string log = GetCapturedStdout();
  EXPECT_NE(log.find("Save game cache: Moving physical file " + user + "p/profile.lua -> " + user +
                     "p/profile.lua.corrupted... Ok\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Deleting physical file " + user + "p/profile.lua..."), std::string::npos)
      << log;
  EXPECT_EQ(ReadFile(user + "p/profile.lua.corrupted"), "broken");
  EXPECT_FALSE(OnDisk(user + "p/profile.lua"));
  EXPECT_FALSE(gSaveGameCache.HasActions());
}

TEST_F(UserFolderTest, ADeletionCountsAsDoneEvenWithoutABackup) {
  WriteDiskFile(user + "p/profile.lua", "x");
  Rescan();
  RemoveFile(user + "p/profile.lua");
  WriteTextFile(user + "settings.lua", "s");  // would be handed back if the flush failed
  CaptureStdout();
  Flush();
  std::string log = GetCapturedStdout();
  EXPECT_NE(log.find("Save game cache: Deleting physical file " + user + "p/profile.lua... Ok\n"),
            std::string::npos);
  EXPECT_NE(log.find("Save game cache: Deleting physical file " + user +
                     "p/profile.lua.backup... Error\n"),
            std::string::npos)
      << log;
  EXPECT_FALSE(OnDisk(user + "p/profile.lua"));
  EXPECT_FALSE(gSaveGameCache.HasActions());
}

TEST_F(UserFolderTest, AFolderDeletedInTheCacheLeavesTheDisk) {
  WriteDiskFile(user + "profile_slot1/profile.lua", "x");
  Rescan();
  RemoveFile(user + "profile_slot1/profile.lua");
  DeleteFolder(user + "profile_slot1/");
  CaptureStdout();
  Flush();
  std::string log = GetCapturedStdout();
  EXPECT_NE(
      log.find("Save game cache: Deleting physical directory " + user + "profile_slot1/... Ok\n"),
      std::string::npos)
      << log;
  EXPECT_FALSE(OnDisk(user + "profile_slot1"));
}

TEST_F(UserFolderTest, AFullDiskKeepsTheOldSaveAndRetriesTheNewOne) {
  const std::string save = user + "saveData.lua";
  const std::string old(100, 'o');
  WriteDiskFile(save, old);
  Rescan();
  // 3000 bytes fit the stream buffer and fail when it is flushed; 100000 fail in the write.
  for (size_t size : {3000u, 100000u}) {
    WriteDiskFile(save, old);  // the child of the last round saved over it
    const std::string fresh(size, 'n');
    int code = RunInChild([&] {
      SetSetting("disable_backups", 1);
      rlimit normal;
      getrlimit(RLIMIT_FSIZE, &normal);
      rlimit small = normal;
      small.rlim_cur = 2000;
      signal(SIGXFSZ, SIG_IGN);
      if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 9;
      WriteTextFile(save, fresh);
      RequestSaveFlush();
      WaitForSaveFlush();
      if (ReadFile(save) != old) return 10;
      if (!gSaveGameCache.HasActions()) return 11;  // not handed back
      if (OnDisk(save + ".tmp")) return 12;
      setrlimit(RLIMIT_FSIZE, &normal);
      RequestSaveFlush();
      WaitForSaveFlush();
      if (ReadFile(save) != fresh) return 13;
      return gSaveGameCache.HasActions() ? 14 : 0;
    });
    EXPECT_EQ(code, 0) << size;
  }
}

TEST_F(UserFolderTest, AFailedCopyLeavesTheFileAndItsBackupUntilItIsSaved) {
  const std::string save = user + "saveData.lua";
  const std::string run(3000, 'r');
  WriteDiskFile(save, run);
  WriteDiskFile(save + ".backup", "backup");
  Rescan();
  // As the run loader keeps the run it loaded: the copy's store and the deletion are a pair.
  MoveFile(save, save + ".old");
  int code = RunInChild([&] {
    rlimit normal;
    getrlimit(RLIMIT_FSIZE, &normal);
    rlimit small = normal;
    small.rlim_cur = 2000;
    signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 9;
    RequestSaveFlush();
    WaitForSaveFlush();
    if (OnDisk(save + ".old")) return 10;
    if (ReadFile(save) != run) return 11;
    if (ReadFile(save + ".backup") != "backup") return 12;
    if (!gSaveGameCache.HasActions()) return 13;  // the pair is handed back whole
    setrlimit(RLIMIT_FSIZE, &normal);
    RequestSaveFlush();
    WaitForSaveFlush();
    if (ReadFile(save + ".old") != run) return 14;
    if (OnDisk(save)) return 15;
    return gSaveGameCache.HasActions() ? 16 : 0;
  });
  EXPECT_EQ(code, 0);
}

// Kills the process before the flush's n-th change of a file on the disk (counted from 0).
struct KillBeforeChange : SaveFlushWatcher {
  explicit KillBeforeChange(int n) : left(n) {}
  void BeforeFileChange(const std::string&) override {
    if (left-- == 0) raise(SIGKILL);
  }
  int left;
};

TEST_F(UserFolderTest, AKillBetweenACopyAndItsDeletionLeavesTheFileOnTheDisk) {
  // The run loader took the run from the disk's backup and keeps it as ".old"; the backup's
  // name sorts before the copy's.
  const std::string backup = user + "saveData.lua.backup";
  const std::string old = user + "saveData.lua.old";
  for (int changes = 0; changes < 3; ++changes) {
    std::filesystem::remove(old);
    WriteDiskFile(backup, "run -- end");
    Rescan();
    ASSERT_TRUE(CacheDiskFile(backup));
    MoveFile(backup, old);
    int code = RunInChild([&] {
      KillBeforeChange kill(changes);
      EngineLink<SaveFlushWatcher>::Install(&kill);
      RequestSaveFlush();
      WaitForSaveFlush();
      return 0;
    });
    const bool whole = (OnDisk(backup) && ReadFile(backup) == "run -- end") ||
                       (OnDisk(old) && ReadFile(old) == "run -- end");
    EXPECT_TRUE(whole) << "killed before change " << changes << " (exit " << code << ")";
  }
}

TEST_F(UserFolderTest, AFileSetAsideMovesWholeAndKeepsItsBackup) {
  const std::string profile = user + "profile_a/profile.lua";
  struct Case {
    uint64_t size;    // over the limit: the cache never held its bytes
    bool savedAgain;  // a fresh profile is written in the same flush
  };
  const Case cases[] = {
      {100, false}, {100, true}, {kLargestSaveFile + 1, false}, {kLargestSaveFile + 1, true}};
  for (const Case& c : cases) {
    std::filesystem::remove_all(user + "profile_a");
    WriteDiskFile(profile, "");
    std::filesystem::resize_file(profile, c.size);
    WriteDiskFile(profile + ".backup", "good");
    Rescan();
    ASSERT_TRUE(SetAsideFile(profile, profile + ".corrupted"));
    EXPECT_FALSE(PathExists(profile));
    if (c.savedAgain) WriteTextFile(profile, "fresh");
    Flush();
    EXPECT_EQ(std::filesystem::file_size(profile + ".corrupted"), c.size) << c.size;
    EXPECT_EQ(ReadFile(profile + ".backup"), "good") << c.size;
    EXPECT_EQ(OnDisk(profile), c.savedAgain) << c.size;
    if (c.savedAgain) {
      EXPECT_EQ(ReadFile(profile), "fresh");
    }
    EXPECT_FALSE(gSaveGameCache.HasActions());
  }
}

TEST_F(UserFolderTest, ATextTheCacheCouldNotReadBackIsNotWritten) {
  const std::string profile = user + "profile.lua";
  WriteDiskFile(profile, "kept");
  Rescan();
  EXPECT_FALSE(WriteTextFile(profile, std::string(kLargestSaveFile + 1, 'x')));
  EXPECT_TRUE(WriteTextFile(profile, std::string(kLargestSaveFile, 'x')));
  EXPECT_EQ(gSaveGameCache.Root()->children.at("profile.lua")->action, ESaveAction::Store);
  ASSERT_TRUE(WriteTextFile(profile, "kept"));
  EXPECT_FALSE(WriteTextFile(profile, std::string(kLargestSaveFile + 1, 'x')));
  EXPECT_EQ(Cached("profile.lua"), "kept");
}

// A save big enough that writing it takes a while, ending with the marker that the load check
// below looks for.
std::string SaveText(int version) {
  return "-- version " + std::to_string(version) + "\n" +
         std::string(2 << 20, static_cast<char>('a' + version)) + "\n-- end";
}

TEST_F(UserFolderTest, AKillDuringAFlushLeavesAWholeSave) {
  EndMarkerCheck check;
  EngineLink<SaveFileCheck>::Install(&check);
  const std::string save = user + "saveData.lua";
  WriteDiskFile(save, SaveText(0));
  Rescan();
  int version = 0;
  for (int disable : {1, 0}) {
    // The kill comes after the flush has changed the folder this many times (as far as the
    // polling sees), or when the child ends first.
    for (int changes = 0; changes < 4; ++changes) {
      std::string before = Cached("saveData.lua");
      std::string after = SaveText(++version);
      const KilledChild child = RunKilledAtFolderChanges(user, changes, [&](const auto& ready) {
        SetSetting("disable_backups", disable);
        FlushWatcher watcher;
        watcher.before = ready;
        EngineLink<SaveFlushWatcher>::Install(&watcher);
        WriteTextFile(save, after);
        RequestSaveFlush();
        WaitForSaveFlush();
      });
      ASSERT_TRUE(child.started) << "round " << version;

      ASSERT_TRUE(OnDisk(save)) << "round " << version;
      std::string onDisk = ReadFile(save);
      EXPECT_TRUE(onDisk == before || onDisk == after) << "torn save, round " << version;
      if (OnDisk(save + ".backup")) {
        EXPECT_TRUE(check.Loads(save + ".backup")) << "torn backup, round " << version;
      }
      Rescan();
      std::string loaded = Cached("saveData.lua");
      EXPECT_TRUE(loaded == before || loaded == after) << "round " << version;
    }
  }
}

}  // namespace
