// The file layer: user-folder paths go to the save-game cache, others to the disk; binary
// handles over both; folder deletion; the write check and the cloud-save file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "user_folder_fixture.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

std::string Int(int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

TEST_F(UserFolderTest, PathsInsideTheUserFolderAreCachePaths) {
  EXPECT_EQ(user.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(user));
  struct Case {
    std::string path;
    bool inside;
    std::string cachePath;
  };
  const Case cases[] = {
      {user, true, ""},
      {user + "profile_slot0/profile.lua", true, "profile_slot0/profile.lua"},
      {user.substr(0, user.size() - 1), false, user.substr(0, user.size() - 1)},
      {"/elsewhere" + user, false, "/elsewhere" + user},
      {"data/x.lua", false, "data/x.lua"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsInUserFolder(c.path), c.inside) << c.path;
    EXPECT_EQ(ToCachePath(c.path), c.cachePath) << c.path;
  }

  SetUserSubfolder("alice");
  EXPECT_EQ(GetUserFolder(), user + "alice/");
  EXPECT_TRUE(std::filesystem::is_directory(user + "alice"));
  EXPECT_EQ(ToCachePath(user + "alice/settings.lua"), "settings.lua");
  EXPECT_FALSE(IsInUserFolder(user + "settings.lua"));
  SetUserSubfolder("");
  EXPECT_EQ(GetUserFolder(), user);
}

TEST_F(UserFolderTest, ASubfolderSwitchRebuildsTheCacheFromTheNewFolder) {
  WriteDiskFile(user + "bob/settings.lua", "bob's");
  WriteTextFile(user + "settings.lua", "unflushed");
  SetUserSubfolder("bob");
  EXPECT_TRUE(PathExists(user + "bob/settings.lua"));
  EXPECT_FALSE(gSaveGameCache.HasActions());
  SetUserSubfolder("");
  EXPECT_FALSE(PathExists(user + "settings.lua"));  // lost, as the caller was warned
}

TEST_F(UserFolderTest, AWriteIsVisibleAtOnceAndReachesTheDiskOnTheFlush) {
  const std::string path = user + "settings.lua";
  EXPECT_TRUE(WriteTextFile(path, "volume = 3"));
  EXPECT_TRUE(PathExists(path));
  EXPECT_FALSE(PathExists(path, true));
  EXPECT_FALSE(OnDisk(path));
  Flush();
  EXPECT_EQ(ReadFile(path), "volume = 3");
  EXPECT_TRUE(PathExists(path, true));

  // A file the cache was not told about does not exist for the game.
  WriteDiskFile(user + "stray.lua", "x");
  EXPECT_FALSE(PathExists(user + "stray.lua"));
  EXPECT_TRUE(PathExists(user + "stray.lua", true));
  // Writing into a folder the cache does not hold fails.
  EXPECT_FALSE(WriteTextFile(user + "nowhere/settings.lua", "x"));
}

TEST_F(UserFolderTest, FoldersOnBothRoutes) {
  std::string disk = MakeTempDir("folders") + "/";
  struct Case {
    std::string path;
    bool created;
    bool existsAfter;
  };
  const Case cases[] = {
      {user + "profile_slot0", true, true},
      {user + "profile_slot0", false, true},
      {user + "missing/deeper", false, false},
      {disk + "made", true, true},
      {disk + "made", false, true},
      {disk + "missing/deeper", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CreateFolder(c.path), c.created) << c.path;
    EXPECT_EQ(FolderExists(c.path), c.existsAfter) << c.path;
  }
  EXPECT_FALSE(OnDisk(user + "profile_slot0"));  // until the flush
  EXPECT_FALSE(FolderExists(user + "profile_slot0", true));

  WriteTextFile(user + "settings.lua", "s");
  std::vector<std::string> top = ListFolder(user);
  EXPECT_EQ(std::set<std::string>(top.begin(), top.end()),
            (std::set<std::string>{"profile_slot0", "settings.lua"}));
  EXPECT_EQ(ListFolder(disk), std::vector<std::string>{"made"});
  EXPECT_TRUE(ListFolder(disk + "absent").empty());
}

TEST_F(UserFolderTest, MovingAndRemovingOnBothRoutes) {
  std::string disk = MakeTempDir("moves") + "/";
  for (const std::string& base : {user, disk}) {
    auto exists = [&](const std::string& name) { return PathExists(base + name); };
    WriteTextFile(base + "a.lua", "A");
    WriteTextFile(base + "b.lua", "B");
    MoveFile(base + "a.lua", base + "b.lua");  // no replace: refused in the cache, replaced on disk
    if (base == user) {
      EXPECT_TRUE(exists("a.lua"));
      MoveFile(base + "a.lua", base + "b.lua", true);
    }
    EXPECT_FALSE(exists("a.lua")) << base;
    ReplaceFile(base + "b.lua", base + "c.lua");
    EXPECT_FALSE(exists("b.lua")) << base;
    EXPECT_TRUE(exists("c.lua")) << base;
    RemoveFile(base + "c.lua");
    EXPECT_FALSE(exists("c.lua")) << base;
  }
  WriteDiskFile(user + "settings.lua", "on disk");
  Rescan();
  RemoveFile(user + "settings.lua", true);
  EXPECT_FALSE(OnDisk(user + "settings.lua"));
}

TEST_F(UserFolderTest, DeleteFolderOnTheDiskRefusesTenOrMoreEntries) {
  struct Case {
    int files;
    bool deleted;
  };
  const Case cases[] = {{0, true}, {5, true}, {9, true}, {10, false}, {12, false}};
  for (const Case& c : cases) {
    std::string dir = MakeTempDir("delete") + "/";
    for (int i = 0; i < c.files; ++i) WriteDiskFile(dir + "f" + std::to_string(i), "x");
    std::string expected =
        "Found " + std::to_string(c.files) + " files to remove from " + dir + "!\n";
    if (!c.deleted)
      expected +=
          "That's a lot of files. Something went wrong. Not actually going to delete them.\n";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      expected += "Found file " + entry.path().filename().string() + "\n";
    if (!c.deleted) expected += "Could not delete " + dir + "\n";

    CaptureStdout();
    bool result = DeleteFolder(dir);
    EXPECT_EQ(GetCapturedStdout(), expected);
    EXPECT_EQ(result, c.deleted) << c.files;
    EXPECT_EQ(OnDisk(dir), !c.deleted) << c.files;
    if (!c.deleted) {
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), c.files);
    }
  }
}

TEST_F(UserFolderTest, DeleteFolderInTheUserFolderHidesIt) {
  CreateFolder(user + "profile_slot2");
  WriteTextFile(user + "profile_slot2/profile.lua", "p");
  EXPECT_TRUE(DeleteFolder(user + "profile_slot2/"));
  EXPECT_FALSE(FolderExists(user + "profile_slot2"));
  EXPECT_FALSE(PathExists(user + "profile_slot2/profile.lua"));
  EXPECT_FALSE(DeleteFolder(user + "profile_slot2/"));
}

TEST_F(UserFolderTest, BinaryReadsOnBothRoutes) {
  const std::string content =
      Int(1234) + Int(-2500) + Int(11) + std::string("hello\0world", 11) + "xyz";
  std::string disk = MakeTempDir("binary") + "/data.bin";
  WriteDiskFile(disk, content);
  WriteTextFile(user + "settings.lua", content);
  for (const std::string& path : {disk, user + "settings.lua"}) {
    int h = readBinaryFile(path);
    ASSERT_GE(h, 0) << path;
    seekBinaryFile(h, 0);
    EXPECT_EQ(GetBinaryFileSize(h), static_cast<int32_t>(content.size()));
    EXPECT_EQ(readBinaryInt(h), 1234);
    EXPECT_EQ(GetBinaryFileSize(h), static_cast<int32_t>(content.size()));  // position kept
    EXPECT_EQ(readBinaryFloat(h), -2.5f);
    EXPECT_EQ(readBinaryString(h), "hello");
    char* bytes = readBinaryBytes(h, 3, true);
    EXPECT_EQ(std::string(bytes, 4), std::string("xyz\0", 4));
    delete[] bytes;
    EXPECT_EQ(GetBinaryReadTotal(), static_cast<int32_t>(content.size()));
    EXPECT_EQ(readBinaryInt(h), 0);  // nothing left
    // Read-only handles.
    EXPECT_FALSE(writeBinaryInt(h, 1));
    EXPECT_FALSE(writeBinaryFloat(h, 1.0f));
    EXPECT_FALSE(writeBinaryString(h, "x"));
    seekBinaryFile(h, 100);
    EXPECT_EQ(GetBinaryReadTotal(), 100);
    closeBinaryFile(h);
  }

  // Opening a cached file keeps the read total; a disk open resets it, even when it fails.
  seekBinaryFile(-7, 100);
  int h = readBinaryFile(user + "settings.lua");
  EXPECT_EQ(GetBinaryReadTotal(), 100);
  EXPECT_EQ(readBinaryFile(user + "settings.lua"), -1);  // a cached file opens once
  closeBinaryFile(h);
  EXPECT_EQ(readBinaryFile(disk + ".missing"), -1);
  EXPECT_EQ(GetBinaryReadTotal(), 0);
  EXPECT_EQ(readBinaryFile(user + "missing.lua"), -1);

  // Unknown handles transfer nothing.
  EXPECT_EQ(readBinaryInt(9999), 0);
  EXPECT_EQ(GetBinaryFileSize(9999), 0);
  EXPECT_EQ(readBinaryString(9999), "");
  EXPECT_FALSE(writeBinaryInt(9999, 1));
  closeBinaryFile(9999);
}

TEST_F(UserFolderTest, AStringLengthFromTheFileIsHeldToWhatIsLeft) {
  struct Case {
    int32_t length;
    std::string rest;
    std::string result;
  };
  const Case cases[] = {
      {3, "abcdef", "abc"},
      {1000, "abc", "abc"},
      {0x7fffffff, "abc", "abc"},
      {-5, "abc", ""},
      {4, std::string("ab\0d", 4), "ab"},
      {0, "abc", ""},
  };
  std::string disk = MakeTempDir("strings") + "/s.bin";
  for (const Case& c : cases) {
    WriteDiskFile(disk, Int(c.length) + c.rest);
    WriteTextFile(user + "settings.lua", Int(c.length) + c.rest);
    for (const std::string& path : {disk, user + "settings.lua"}) {
      int h = readBinaryFile(path);
      ASSERT_GE(h, 0);
      EXPECT_EQ(readBinaryString(h), c.result) << c.length << " " << path;
      closeBinaryFile(h);
    }
  }
}

TEST_F(UserFolderTest, ReleasedHandlesAreReusedOldestFirstBeforeNewOnes) {
  std::string disk = MakeTempDir("handles") + "/f";
  WriteDiskFile(disk, "x");
  int first = readBinaryFile(disk);
  int second = readBinaryFile(disk);
  closeBinaryFile(first);
  closeBinaryFile(second);
  // Handles released by earlier tests come out of the queue before these two.
  std::vector<int> open;
  int highest = std::max(first, second);
  int h;
  while ((h = readBinaryFile(disk)) != first) {
    ASSERT_GE(h, 0);
    ASSERT_NE(h, second);
    open.push_back(h);
    highest = std::max(highest, h);
  }
  open.push_back(h);
  EXPECT_EQ(readBinaryFile(disk), second);
  open.push_back(second);
  // The queue is empty now: a number never handed out before.
  int fresh = readBinaryFile(disk);
  open.push_back(fresh);
  EXPECT_GT(fresh, highest);
  for (int handle : open) closeBinaryFile(handle);
}

TEST(CheckWriteAccess, ReportsWhetherTheUserFolderTakesAFile) {
  std::string dir = MakeTempDir("check");
  WriteDiskFile(dir + "/blocked", "a file, so nothing can be made below it, even as root");
  struct Case {
    std::string xdg;
    bool writable;
  };
  const Case cases[] = {{dir, true}, {dir + "/blocked", false}};
  for (const Case& c : cases) {
    int code = RunInChild([&] {
      setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
      std::string folder = c.xdg + "/Korvane/";
      CaptureStdout();
      CheckWriteAccess();
      std::string expected = "Final location for profile file: " + folder +
                             "\nAttempting file write check to " + folder + "\n" +
                             (c.writable ? "File write successful\n"
                                         : "No write permissions on foler: " + folder + "\n");
      if (GetCapturedStdout() != expected) return 3;
      return OnDisk(folder + "io_test.txt") == c.writable ? 0 : 4;
    });
    EXPECT_EQ(code, 0) << c.xdg;
  }
}

TEST_F(UserFolderTest, DiskTextWritesReportFailure) {
  std::string dir = MakeTempDir("text");
  WriteDiskFile(dir + "/file", "x");
  EXPECT_TRUE(WriteTextFile(dir + "/out.txt", "line\n"));
  EXPECT_EQ(ReadFile(dir + "/out.txt"), "line\n");
  CaptureStdout();
  EXPECT_FALSE(WriteTextFile(dir + "/file/out.txt", "x"));
  EXPECT_EQ(GetCapturedStdout(), dir + "/file/out.txt couldn't save!\n");
}

TEST_F(UserFolderTest, TheCloudSaveFileGoesStraightToTheDisk) {
  ByteBuffer out;
  EXPECT_FALSE(ReadCloudSaveFile(out));
  EXPECT_EQ(CloudSaveFilePath(), user + "cloudSave.dat");

  ByteBuffer in;
  in.size = 5;
  in.data = std::shared_ptr<uint8_t[]>(new uint8_t[5]{1, 0, 2, 0, 3});
  EXPECT_TRUE(WriteCloudSaveFile(in));
  EXPECT_EQ(ReadFile(user + "cloudSave.dat"), std::string("\1\0\2\0\3", 5));
  ASSERT_TRUE(ReadCloudSaveFile(out));
  ASSERT_EQ(out.size, 5u);
  EXPECT_EQ(memcmp(out.data.get(), in.data.get(), 5), 0);
  EXPECT_FALSE(PathExists(user + "cloudSave.dat"));  // not a cached file
}

// Runs `op`. A FIFO that it waits on is opened from the other side after two seconds and closed
// again, so that the wait ends (a read then finds the end of the file, a write no reader); the
// answer is whether `op` returned before that.
bool ReturnsAtOnce(const std::vector<std::string>& fifos, const std::function<void()>& op) {
  std::atomic<bool> done{false};
  std::atomic<bool> released{false};
  std::thread releaser([&] {
    for (int i = 0; i < 200 && !done; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done) return;
    released = true;
    for (const std::string& fifo : fifos) {
      const int fd = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
      if (fd >= 0) close(fd);
    }
  });
  op();
  done = true;
  releaser.join();
  return !released;
}

// A FIFO (or any file that is not a regular one) named like a file the game reads from the
// user's folders is refused at once, with a line, and never waited on; one named like a
// temporary is replaced by a new file.
TEST_F(UserFolderTest, FifosNamedLikeFilesAreRefusedWithoutWaiting) {
  signal(SIGPIPE, SIG_IGN);
  const std::string outside = MakeTempDir("fifo") + "/";
  std::filesystem::create_directories(outside + "maps");
  std::filesystem::create_directories(outside + "programs");
  const std::string map = outside + "maps/x.map";
  const std::string program = outside + "programs/0123456789abcdef.bin";
  const std::string backup = user + "saveData.lua.backup";
  const std::string cloud = user + "cloudSave.dat";
  for (const std::string& fifo : {map, program, program + ".tmp", backup, cloud})
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0) << fifo;
  Rescan();

  struct Case {
    const char* name;
    std::string fifo;
    std::function<bool()> op;  // whether the file was taken
  };
  const Case cases[] = {
      {"a player map", map,
       [&] {
         std::string text;
         return ReadDiskFile(map, 1 << 20, text);
       }},
      {"a program file", program,
       [&] {
         std::string text;
         return ReadDiskFile(program, 1 << 20, text);
       }},
      {"a file read through a handle", map,
       [&] {
         const int handle = readBinaryFile(map);
         if (handle >= 0) closeBinaryFile(handle);
         return handle >= 0;
       }},
      {"a save's backup", backup, [&] { return CacheDiskFile(backup); }},
      {"the cloud-save file", cloud,
       [&] {
         ByteBuffer buffer;
         return ReadCloudSaveFile(buffer);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool taken = true;
    CaptureStdout();
    EXPECT_TRUE(ReturnsAtOnce({c.fifo}, [&] { taken = c.op(); }));
    const std::string printed = GetCapturedStdout();
    EXPECT_FALSE(taken);
    EXPECT_NE(printed.find(c.fifo + " is not a regular file. Ignoring it.\n"), std::string::npos)
        << printed;
  }

  // A FIFO named like the temporary of a file written whole.
  bool written = false;
  EXPECT_TRUE(
      ReturnsAtOnce({program + ".tmp"}, [&] { written = WriteFileWhole(program, "bytes", 5); }));
  EXPECT_TRUE(written);
  EXPECT_EQ(ReadFile(program), "bytes");
  EXPECT_FALSE(OnDisk(program + ".tmp"));
}

// A link named like the temporary (or the file) being written is never followed: the file it
// points to is untouched, and the file written is a regular file of its own.
TEST_F(UserFolderTest, AFileWrittenWholeNeverGoesThroughALink) {
  const std::string folder = MakeTempDir("links") + "/";
  const std::string elsewhere = MakeTempDir("elsewhere") + "/";
  WriteDiskFile(elsewhere + "a", "outside a");
  WriteDiskFile(elsewhere + "b", "outside b");
  // A link at the temporary's name, and a link at the file's own name.
  std::filesystem::create_symlink(elsewhere + "a", folder + "x.map.tmp");
  std::filesystem::create_symlink(elsewhere + "b", folder + "y.map");
  for (const char* name : {"x.map", "y.map"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WriteFileWhole(folder + name, "map", 3));
    EXPECT_FALSE(std::filesystem::is_symlink(folder + name));
    EXPECT_EQ(ReadFile(folder + name), "map");
    EXPECT_FALSE(OnDisk(folder + name + ".tmp"));
  }
  EXPECT_EQ(ReadFile(elsewhere + "a"), "outside a");
  EXPECT_EQ(ReadFile(elsewhere + "b"), "outside b");
  // A stale temporary that is a plain file is replaced too.
  WriteDiskFile(folder + "z.map.tmp", "stale");
  ASSERT_TRUE(WriteFileWhole(folder + "z.map", "new", 3));
  EXPECT_EQ(ReadFile(folder + "z.map"), "new");
  EXPECT_FALSE(OnDisk(folder + "z.map.tmp"));
}

}  // namespace

// The flush keeps "X.backup" on the disk only; taken into the cache it can be read, moved and
// removed like any cached file, and the flush carries that to the disk.
TEST_F(UserFolderTest, ADiskOnlyBackupCanBeTakenIntoTheCache) {
  WriteDiskFile(user + "saveData.lua.backup", "GameData = {}\n");
  Rescan();
  EXPECT_FALSE(PathExists(user + "saveData.lua.backup"));
  EXPECT_FALSE(CacheDiskFile(user + "missing.lua"));
  ASSERT_TRUE(CacheDiskFile(user + "saveData.lua.backup"));
  EXPECT_FALSE(CacheDiskFile(user + "saveData.lua.backup"));  // already held
  ASSERT_TRUE(PathExists(user + "saveData.lua.backup"));
  MoveFile(user + "saveData.lua.backup", user + "saveData.lua.old");
  Flush();
  EXPECT_FALSE(OnDisk(user + "saveData.lua.backup"));
  EXPECT_EQ(ReadFile(user + "saveData.lua.old"), "GameData = {}\n");
}
