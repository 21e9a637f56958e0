// The in-memory save-game cache: its log lines, the scan of the user folder, the file nodes
// and the tree operations that the flush relies on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "user_folder_fixture.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Returns the whole file as the cache holds it, or "<missing>" when the open is refused, so a
// refused file can't pass for an empty one. It closes the file again because a file left open
// can't be opened a second time.
std::string Contents(CSaveGameCache& cache, const std::string& path) {
  CSaveGameFile* file = cache.OpenFile(path, ESaveFileMode::Read);
  if (!file) return "<missing>";
  std::string bytes(file->size, '\0');
  file->Read(bytes.data(), 1, bytes.size());
  cache.CloseFile(file);
  return bytes;
}

// Write mode replaces what the file held, and the node ends up marked Store. The folder must
// already be in the cache. A failed ASSERT_NE leaves only this helper, so the calling test runs
// on.
void Put(CSaveGameCache& cache, const std::string& path, const std::string& bytes) {
  CSaveGameFile* file = cache.OpenFile(path, ESaveFileMode::Write);
  ASSERT_NE(file, nullptr) << path;
  file->Write(bytes.data(), 1, bytes.size());
  cache.CloseFile(file);
}

// Each case runs on its own cache holding just the folder p and the file p/a.lua, so cases can
// delete or rename them without affecting one another.
TEST(SaveGameCache, EveryOperationLogsOneLine) {
  struct Case {
    std::function<void(CSaveGameCache&)> op;
    std::string log;
  };
  // The set-up never makes q, so the q paths are the failing cases. Using a folder where a file is
  // wanted, or a file where a folder is wanted, fails as well.
  const Case cases[] = {
      {[](CSaveGameCache& c) { c.CloseFile(c.OpenFile("p/a.lua", ESaveFileMode::Read)); },
       "Save game cache: Opening file p/a.lua... Ok\n"},
      {[](CSaveGameCache& c) { c.OpenFile("q/a.lua", ESaveFileMode::Write); },
       "Save game cache: Opening file q/a.lua... Error opening\n"},
      {[](CSaveGameCache& c) { c.CreateDirectory("p/sub"); },
       "Save game cache: Creating directory p/sub... Ok\n"},
      {[](CSaveGameCache& c) { c.CreateDirectory("q/sub"); },
       "Save game cache: Creating directory q/sub... Error creating\n"},
      {[](CSaveGameCache& c) { c.DeleteFile("p/a.lua"); },
       "Save game cache: Deleting file p/a.lua... Ok\n"},
      {[](CSaveGameCache& c) { c.DeleteFile("p"); },
       "Save game cache: Deleting file p... Error deleting\n"},
      {[](CSaveGameCache& c) { c.DeleteDirectory("p"); },
       "Save game cache: Deleting directory p... Ok\n"},
      {[](CSaveGameCache& c) { c.DeleteDirectory("p/a.lua"); },
       "Save game cache: Deleting directory p/a.lua... Error deleting\n"},
      {[](CSaveGameCache& c) { c.RenameFile("p/a.lua", "p/b.lua", false); },
       "Save game cache: Renaming file p/a.lua -> p/b.lua... Ok\n"},
      {[](CSaveGameCache& c) { c.RenameFile("p/x.lua", "p/y.lua", false); },
       "Save game cache: Renaming file p/x.lua -> p/y.lua... Error renaming\n"},
      // Between folders: refused without a line.
      {[](CSaveGameCache& c) { c.RenameFile("p/a.lua", "q/a.lua", false); }, ""},
      {[](CSaveGameCache& c) { c.GetFileList(""); },
       "Save game cache: Getting file list for root directory...\nSave game cache:   p\n"},
      {[](CSaveGameCache& c) { c.GetFileList("p"); },
       "Save game cache: Getting file list for p...\nSave game cache:   a.lua\n"},
      {[](CSaveGameCache& c) {
         // The two existence queries are expected to print nothing at all.
         c.FileExists("p/a.lua");
         c.DirectoryExists("p");
       },
       ""},
  };
  std::string folder = MakeTempDir("logs");
  for (const Case& c : cases) {
    CSaveGameCache cache;
    cache.Init(folder, SaveCacheConfig());
    cache.CreateDirectory("p");
    Put(cache, "p/a.lua", "x");
    // Capturing starts only after the set-up, since creating p and opening p/a.lua log lines of
    // their own that would end up in front of the expected text.
    CaptureStdout();
    c.op(cache);
    EXPECT_EQ(GetCapturedStdout(), c.log);
  }
}

// Init is never called, so there is no root. The log at the end is compared as a whole: the
// listing prints its heading with no entries, and FileExists, HasActions and CloneTree add
// nothing.
TEST(SaveGameCache, WithoutARootEveryOperationFailsButStillLogs) {
  CSaveGameCache cache;
  CaptureStdout();
  EXPECT_EQ(cache.OpenFile("a.lua", ESaveFileMode::Write), nullptr);
  EXPECT_EQ(cache.CreateDirectory("p"), nullptr);
  EXPECT_FALSE(cache.DeleteFile("a.lua"));
  EXPECT_FALSE(cache.RenameFile("a.lua", "b.lua", true));
  EXPECT_TRUE(cache.GetFileList("").empty());
  EXPECT_FALSE(cache.FileExists("a.lua"));
  EXPECT_FALSE(cache.HasActions());
  EXPECT_EQ(cache.CloneTree(), nullptr);
  EXPECT_EQ(GetCapturedStdout(),
            "Save game cache: Opening file a.lua... Error opening\n"
            "Save game cache: Creating directory p... Error creating\n"
            "Save game cache: Deleting file a.lua... Error deleting\n"
            "Save game cache: Renaming file a.lua -> b.lua... Error renaming\n"
            "Save game cache: Getting file list for root directory...\n");
}

// A file of that size whose bytes are all zero, made without writing them.
void WriteSparseFile(const std::string& path, uint64_t size) {
  // resize_file needs an existing file, so an empty one is made first and then grown.
  WriteDiskFile(path, "");
  std::filesystem::resize_file(path, size);
}

TEST_F(UserFolderTest, StartUpReadsTheSaveFilesWithinLimits) {
  // The largest save file the cache holds is 64 MiB, written out here rather than taken from the
  // code so that a wrong limit shows.
  constexpr uint64_t kLimit = 67108864;
  // The expected content of fits/saveData.lua, which is exactly at the limit and must still be
  // held.
  const std::string big(kLimit, '\0');
  WriteDiskFile(user + "settings.lua", "s");
  WriteDiskFile(user + "tuning.lua", "t");
  WriteDiskFile(user + "saveData.lua.old", "o");
  WriteDiskFile(user + "notes.txt", "n");
  WriteDiskFile(user + "saveData.lua.backup", "k");
  WriteSparseFile(user + "fits/saveData.lua", kLimit);
  // One byte past the limit, 67108865, is the smallest size that must be refused.
  WriteSparseFile(user + "huge/saveData.lua", kLimit + 1);
  // Depth boundary: files in a/b, two folders down, are read, while the contents of a/b/c are not.
  WriteDiskFile(user + "a/b/profile.lua", "two levels");
  WriteDiskFile(user + "a/b/c/profile.lua", "three levels");

  CaptureStdout();
  Rescan();
  std::string log = GetCapturedStdout();
  // The user path ends in a slash; it is cut off here because the expected log text adds its own.
  std::string top = user.substr(0, user.size() - 1);
  EXPECT_NE(
      log.find("Save game cache: File " + top + "/huge/saveData.lua is too big. Ignoring it.\n"),
      std::string::npos)
      << log;
  EXPECT_NE(
      log.find("Save game cache: Max folder depth reached. Ignoring folder " + top + "/a/b/c\n"),
      std::string::npos)
      << log;
  EXPECT_NE(log.find("Save game cache: Cache file system:\n"), std::string::npos);

  struct Case {
    std::string path;
    std::string bytes;  // "<missing>" when not in the cache
  };
  const Case cases[] = {
      {"settings.lua", "s"},
      {"tuning.lua", "t"},
      {"saveData.lua.old", "o"},
      {"notes.txt", "<missing>"},
      {"saveData.lua.backup", "<missing>"},
      {"fits/saveData.lua", big},
      // Not held, and never read as an empty file: a loader finds that it cannot read it.
      {"huge/saveData.lua", "<missing>"},
      {"a/b/profile.lua", "two levels"},
      {"a/b/c/profile.lua", "<missing>"},
  };
  // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, so a mismatch prints the path and not
  // 64 MiB of zeros.
  for (const Case& c : cases) EXPECT_TRUE(Contents(gSaveGameCache, c.path) == c.bytes) << c.path;
  // The folder beyond the depth limit still has a node; only its contents are left out.
  EXPECT_TRUE(gSaveGameCache.DirectoryExists("a/b/c"));
  EXPECT_TRUE(gSaveGameCache.FileExists("huge/saveData.lua"));
  // The oversized file is known to exist, yet even Append is refused: its bytes aren't in the
  // cache, so there is nothing to append to.
  EXPECT_EQ(gSaveGameCache.OpenFile("huge/saveData.lua", ESaveFileMode::Append), nullptr);
  // Scanning marks nothing, so start-up alone gives the flush no work.
  EXPECT_FALSE(gSaveGameCache.HasActions());
  // The ".old" save gets order 1 and other files 0. The flush tests expect the old save on the
  // disk before the new one, which sorting by name would not give.
  EXPECT_EQ(gSaveGameCache.Root()->children.at("saveData.lua.old")->order, 1);
  EXPECT_EQ(gSaveGameCache.Root()->children.at("settings.lua")->order, 0);
}

TEST_F(UserFolderTest, StartUpCreatesTheDataFolderInTheWorkingDirectory) {
  std::string cwd = MakeTempDir("install");
  // chdir affects the whole process, so it is done in a child; exit code 4 tells a failed chdir
  // from a failed check.
  int code = RunInChild([&] {
    if (chdir(cwd.c_str()) != 0) return 4;
    InitSaveCache();
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(std::filesystem::is_directory(cwd + "/data"));
}

// The installed check decides whether a save is whole, here by its "-- end" marker. The backup is
// taken only if the file fails the check and the backup passes; when both are torn, the file's own
// text stays.
TEST_F(UserFolderTest, ADamagedSaveIsReplacedByAGoodBackup) {
  EndMarkerCheck check;
  EngineLink<SaveFileCheck>::Install(&check);
  struct Case {
    const char* name;
    const char* file;
    const char* backup;
    const char* cached;
  };
  const Case cases[] = {
      {"saveData.lua", "new -- end", "old -- end", "new -- end"},
      {"saveData.lua", "torn", "old -- end", "old -- end"},
      {"saveData.lua", "torn", "also torn", "torn"},
      {"profile.lua", "torn", "old -- end", "old -- end"},
      // Not one of the backed-up names: taken as it is.
      {"saveData.lua.old", "torn", "old -- end", "torn"},
  };
  for (const Case& c : cases) {
    std::string dir = user + "case/";
    // Clears the previous round's file and backup, which may have other names, before the new pair
    // is written and scanned.
    std::filesystem::remove_all(dir);
    WriteDiskFile(dir + c.name, c.file);
    WriteDiskFile(dir + c.name + ".backup", c.backup);
    Rescan();
    EXPECT_EQ(Contents(gSaveGameCache, std::string("case/") + c.name), c.cached)
        << c.name << " " << c.file;
  }
}

TEST(SaveGameFile, SeekStaysInsideTheFile) {
  struct Case {
    int64_t before;  // bytes read first
    int64_t offset;
    // 0 counts from the start, 1 from the current position, and 2 backwards from the end: with
    // five bytes, offset 1 lands on index 4, 'e'. Any other value is refused.
    int whence;
    // 0 when the position moved, -1 when refused. The target must be an existing byte, index 0 to
    // 4: after two bytes, 3 more would give 5, so the seek fails and the next byte is still 'c'.
    int result;
    char next;  // the byte read afterwards
  };
  const Case cases[] = {
      {0, 0, 2, -1, 'a'}, {0, 1, 2, 0, 'e'},  {0, 5, 2, 0, 'a'},   {0, 6, 2, -1, 'a'},
      {0, 4, 0, 0, 'e'},  {0, 5, 0, -1, 'a'}, {0, -1, 0, -1, 'a'}, {1, 2, 1, 0, 'd'},
      {2, -2, 1, 0, 'a'}, {2, 3, 1, -1, 'c'}, {0, 0, 7, -1, 'a'},
  };
  for (const Case& c : cases) {
    CSaveGameFile file(nullptr, "f", 0);
    ASSERT_TRUE(file.Open(ESaveFileMode::Write));
    file.Write("abcde", 1, 5);
    file.Close();
    ASSERT_TRUE(file.Open(ESaveFileMode::Read));
    char skip[8];
    file.Read(skip, 1, static_cast<uint64_t>(c.before));
    EXPECT_EQ(file.Seek(c.offset, c.whence), c.result) << c.offset << "," << c.whence;
    char next = 0;
    // Reading one byte shows where the position really is, which the result of Seek alone doesn't
    // prove.
    EXPECT_EQ(file.Read(&next, 1, 1), 1u);
    EXPECT_EQ(next, c.next) << c.offset << "," << c.whence;
  }
}

TEST(SaveGameFile, ModesDecideWhatReadsAndWritesDo) {
  CSaveGameFile file(nullptr, "f", 0);
  // Closed is not a mode a file can be opened in.
  EXPECT_FALSE(file.Open(ESaveFileMode::Closed));
  ASSERT_TRUE(file.Open(ESaveFileMode::Write));
  EXPECT_FALSE(file.Open(ESaveFileMode::Read));  // already open
  EXPECT_EQ(file.Write("12345", 1, 5), 5u);
  char buffer[32] = {};
  // A file open for writing gives no bytes and can't be repositioned.
  EXPECT_EQ(file.Read(buffer, 1, 5), 0u);
  EXPECT_EQ(file.Seek(0, 0), -1);
  file.Close();

  ASSERT_TRUE(file.Open(ESaveFileMode::Append));
  EXPECT_EQ(file.Write("abcdefghij", 1, 10), 10u);
  // Append starts behind the 5 bytes already there, so the position after 10 more is 15.
  EXPECT_EQ(file.Tell(), 15u);
  file.Close();
  EXPECT_EQ(file.size, 15u);

  ASSERT_TRUE(file.Open(ESaveFileMode::Read));
  EXPECT_EQ(file.Write("x", 1, 1), 0u);
  // Asks for 2 x 10 = 20 bytes and gets the 15 there are. The result counts bytes, not items as
  // fread would.
  EXPECT_EQ(file.Read(buffer, 2, 10), 15u);
  EXPECT_EQ(std::string(buffer, 15), "12345abcdefghij");
  EXPECT_EQ(file.Read(buffer, 1, 1), 0u);
  file.Close();

  // Write empties the file; many small writes grow the buffer without losing bytes.
  ASSERT_TRUE(file.Open(ESaveFileMode::Write));
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    std::string piece = std::to_string(i) + ";";
    file.Write(piece.data(), 1, piece.size());
    expected += piece;
  }
  file.Close();
  ASSERT_TRUE(file.Open(ESaveFileMode::Read));
  std::string got(file.size, '\0');
  file.Read(got.data(), 1, got.size());
  EXPECT_EQ(got, expected);
}

TEST(SaveGameCache, FilesAreMadeOnlyInFoldersTheCacheHolds) {
  CSaveGameCache cache;
  cache.Init(MakeTempDir("folders"), SaveCacheConfig());
  // Opening for writing doesn't create the folder on the way; it has to be made first.
  EXPECT_EQ(cache.OpenFile("profile_slot0/profile.lua", ESaveFileMode::Write), nullptr);
  ASSERT_NE(cache.CreateDirectory("profile_slot0"), nullptr);
  CSaveGameFile* file = cache.OpenFile("profile_slot0/profile.lua", ESaveFileMode::Write);
  ASSERT_NE(file, nullptr);
  // While the file is open for writing, a second open fails, whatever its mode.
  EXPECT_EQ(cache.OpenFile("profile_slot0/profile.lua", ESaveFileMode::Read), nullptr);
  cache.CloseFile(file);
  // A backslash separates folders just as a slash does.
  EXPECT_NE(cache.OpenFile("profile_slot0\\profile.lua", ESaveFileMode::Read), nullptr);

  auto& folder = cache.Root()->children.at("profile_slot0");
  // New folders and new files both carry Store, which is how the flush learns of them.
  EXPECT_EQ(folder->action, ESaveAction::Store);
  EXPECT_EQ(static_cast<CSaveGameDir&>(*folder).children.at("profile.lua")->action,
            ESaveAction::Store);
  // A folder's name cannot be opened as a file.
  EXPECT_EQ(cache.OpenFile("profile_slot0", ESaveFileMode::Write), nullptr);
}

TEST(SaveGameCache, DeletedAndRenamedFilesStayListedUntilTheFlushTakesThem) {
  CSaveGameCache cache;
  cache.Init(MakeTempDir("rename"), SaveCacheConfig());
  cache.CreateDirectory("p");
  Put(cache, "p/a.lua", "A");
  Put(cache, "p/b.lua", "B");
  // Makes both files look already flushed, so the marks checked below come from the calls that
  // follow.
  cache.ClearActions();

  EXPECT_TRUE(cache.DeleteFile("p/a.lua"));
  EXPECT_FALSE(cache.FileExists("p/a.lua"));
  // The deleted file keeps its node, marked Delete, so it is still listed although FileExists
  // denies it.
  EXPECT_EQ(cache.GetFileList("p"), (std::vector<std::string>{"a.lua", "b.lua"}));

  Put(cache, "p/c.lua", "C");
  // The last argument allows replacing an existing target; without it the rename is refused and
  // both files stay.
  EXPECT_FALSE(cache.RenameFile("p/b.lua", "p/c.lua", false));
  EXPECT_TRUE(cache.RenameFile("p/b.lua", "p/c.lua", true));
  EXPECT_EQ(Contents(cache, "p/c.lua"), "B");
  EXPECT_FALSE(cache.FileExists("p/b.lua"));
  // Must succeed without marking the file as deleted, or its only copy would be lost.
  EXPECT_TRUE(cache.RenameFile("p/c.lua", "p/c.lua", true));  // onto itself
  EXPECT_EQ(Contents(cache, "p/c.lua"), "B");

  // The copy has to be taken before ClearActions, which drops the nodes marked Delete and resets
  // the remaining marks.
  std::shared_ptr<CSaveGameDir> snapshot = cache.CloneTree();
  cache.ClearActions();
  EXPECT_EQ(cache.GetFileList("p"), (std::vector<std::string>{"c.lua"}));
  EXPECT_FALSE(cache.HasActions());

  // The snapshot is a deep copy with the actions.
  auto& snapDir = static_cast<CSaveGameDir&>(*snapshot->children.at("p"));
  EXPECT_EQ(snapDir.children.at("a.lua")->action, ESaveAction::Delete);
  EXPECT_EQ(snapDir.children.at("c.lua")->action, ESaveAction::Store);
  // As the target of a rename, c.lua carries order 1, like a ".old" save.
  EXPECT_EQ(snapDir.children.at("c.lua")->order, 1);
}

TEST(SaveGameCache, AFailedFlushHandsItsStoreMarksBack) {
  CSaveGameCache cache;
  cache.Init(MakeTempDir("merge"), SaveCacheConfig());
  cache.CreateDirectory("p");
  for (const char* name : {"p/kept.lua", "p/deleted.lua", "p/became_folder", "p/unchanged.lua"})
    Put(cache, name, "x");
  cache.ClearActions();
  Put(cache, "p/kept.lua", "y");
  Put(cache, "p/deleted.lua", "y");
  Put(cache, "p/became_folder", "y");
  // Mimics the start of a flush: the snapshot takes the three Store marks along, and the live tree
  // begins again without any.
  std::shared_ptr<CSaveGameDir> snapshot = cache.CloneTree();
  cache.ClearActions();

  // What happened on the main thread while the flush ran.
  cache.DeleteFile("p/became_folder");
  // Drops the deleted node, which frees the name for a folder.
  cache.ClearActions();
  cache.CreateDirectory("p/became_folder");
  cache.ClearActions();
  cache.DeleteFile("p/deleted.lua");

  // Plays the failed flush, giving the snapshot's marks back to the live tree as it now stands.
  cache.MergeBack(snapshot.get());
  auto& live = static_cast<CSaveGameDir&>(*cache.Root()->children.at("p"));
  // The file is still there and unmarked, so its Store returns and a later flush tries again.
  EXPECT_EQ(live.children.at("kept.lua")->action, ESaveAction::Store);
  EXPECT_EQ(live.children.at("unchanged.lua")->action, ESaveAction::None);
  // The newer deletion wins; putting Store back would bring a deleted file to the disk.
  EXPECT_EQ(live.children.at("deleted.lua")->action, ESaveAction::Delete);
  // The name now belongs to a folder, so the Store meant for the old file is dropped.
  EXPECT_EQ(live.children.at("became_folder")->action, ESaveAction::None);
  EXPECT_EQ(live.action, ESaveAction::None);  // folder creations are not repeated
}

}  // namespace
