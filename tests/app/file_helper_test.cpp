// The file layer: user-folder paths go to the save-game cache, others to the disk; binary
// handles over both; folder deletion; the write check and the cloud-save file.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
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
