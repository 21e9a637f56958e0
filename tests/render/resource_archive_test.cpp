// Reading resource.dat from the disk: the file reader's checks and its single pass over the
// bytes, and the resource control's archive operations that draw nothing.
#include "formats/resource_archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/resource_control.h"
#include "resource_fixtures.h"

namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// The string's bytes without a terminating zero, so the length equals the number of characters.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Appends the word lowest byte first whatever the host's byte order: 8 becomes 08 00 00 00.
void PutWord(Bytes& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// One entry "img/x.png" with 4 data bytes, after a header that the caller may falsify.
Bytes OneEntry(std::uint32_t count, std::uint32_t offset, std::uint32_t size,
               std::uint32_t nameLength) {
  // The layout is the entry count, one offset per entry, then at each offset the data size, the
  // name length, the name and the data. The true values here are 1, 8, 4 and 9: the entry starts
  // at byte 8, its name at 16, its data at 25, and the file ends at 29.
  Bytes b;
  PutWord(b, count);
  PutWord(b, offset);
  PutWord(b, size);
  PutWord(b, nameLength);
  // The body is the same whatever the four words claim, so each false value contradicts a known
  // file of 29 bytes.
  const Bytes body = Text("img/x.pngDATA");
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// A sample shared by several tests. The entry without data is there because "found but empty" must
// stay distinct from "not found".
const std::vector<ArchiveEntry> kSample = {
    {"img/a.png", Text("first")},
    {"fonts/b.ttf", Text("second entry")},
    {"sounds/c.wav", Text("skipped by the loader")},
    {"img/empty.png", {}},
};

// Reads the entries in table order and checks that header and data together add up to the file's
// size, so no byte is skipped or read twice.
TEST(ResourceArchiveFile, ReadsEveryByteOnceInTableOrder) {
  const std::string path = WriteArchive("archive_once", kSample);
  ResourceArchiveFile file(path);
  ASSERT_EQ(file.Entries().size(), kSample.size());
  for (size_t i = 0; i < kSample.size(); ++i) {
    EXPECT_EQ(file.Entries()[i].name, kSample[i].name);
    EXPECT_EQ(file.ReadData(file.Entries()[i]), kSample[i].data);
  }
  // Must stand before the extra read of entry 0 below, since it describes a single pass.
  EXPECT_EQ(file.BytesRead(), file.FileSize());

  Bytes terminated = file.ReadData(file.Entries()[0], true);
  // The flag appends one zero byte: the five of "first" become six.
  EXPECT_EQ(terminated.size(), 6u);
  EXPECT_EQ(terminated.back(), 0);
}

// Mapped entries hold the bytes a read gives, count as read once, and stay valid after the
// file object is gone.
TEST(ResourceArchiveFile, MapsEntriesThatOutliveTheFile) {
  const std::string path = WriteArchive("archive_mapped", kSample);
  // Declared outside the block, so the mappings are still held when the file object is destroyed
  // at its end.
  std::vector<std::shared_ptr<const std::uint8_t>> mapped;
  {
    ResourceArchiveFile file(path);
    // Taken before any mapping, so it holds only what opening the file has read: counts, offsets,
    // sizes and names.
    const std::uint64_t header = file.BytesRead();
    std::uint64_t data = 0;
    for (const ArchiveIndexEntry& entry : file.Entries()) {
      mapped.push_back(file.MapData(entry));
      data += entry.size;
    }
    EXPECT_EQ(file.BytesRead(), header + data);
    EXPECT_EQ(file.BytesRead(), file.FileSize());
  }
  for (size_t i = 0; i < kSample.size(); ++i) {
    // Also holds for the empty entry: its mapping is a valid pointer to zero bytes, not null.
    ASSERT_NE(mapped[i], nullptr) << kSample[i].name;
    EXPECT_EQ(Bytes(mapped[i].get(), mapped[i].get() + kSample[i].data.size()), kSample[i].data)
        << kSample[i].name;
  }

  ResourceArchiveFile file(path);
  ArchiveIndexEntry outside = file.Entries()[0];
  // Entry 0 is 5 bytes long, so from two bytes before the end it would run 3 bytes past it.
  // MapData has to check the range itself, since the entry passed in need not be the one the table
  // held.
  outside.dataOffset = file.FileSize() - 2;
  EXPECT_THROW(file.MapData(outside), ArchiveError);
}

TEST(ResourceArchiveFile, RefusesArchivesThatLie) {
  // The control case: with true values the same bytes are accepted, so the refusals below come
  // from the one word changed in each row.
  ASSERT_EQ(
      ResourceArchiveFile(WriteBytes("archive_honest", OneEntry(1, 8, 4, 9))).Entries().size(), 1u);
  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
  };
  // Each row breaks one rule. The data starts at byte 25 of 29, so a size of 5 is one too many.
  // The sizes and offsets near the top of the 32-bit range would wrap round in a careless 32-bit
  // sum; 0xFFFFFFFF as a size reads as -1.
  const std::vector<Case> cases = {
      {"count", OneEntry(100000, 8, 4, 9), "claims 100000 entries"},
      {"offset", OneEntry(1, 5000, 4, 9), "offset 5000 is past the end of the file"},
      {"offset into header", OneEntry(1, 2, 4, 9), "points into the archive header"},
      {"name length", OneEntry(1, 8, 4, 300), "name of 300 bytes runs past the end"},
      {"size", OneEntry(1, 8, 5, 9), "data of 5 bytes from byte 25 runs past the end"},
      {"size near 4 GiB", OneEntry(1, 8, 0x7FFFFFFF, 9), "runs past the end"},
      {"negative size", OneEntry(1, 8, 0xFFFFFFFF, 9), "negative data size -1"},
      {"offset near 4 GiB", OneEntry(1, 0xFFFFFFFC, 4, 9), "is past the end of the file"},
      {"too short", Bytes{1, 0}, "too short for the entry count"},
  };
  for (const Case& c : cases) {
    const std::string path = WriteBytes("archive_lies", c.bytes);
    // A try block instead of EXPECT_THROW, because the message is checked too: it has to name the
    // fault and the path. ADD_FAILURE is reached only if the constructor did not throw.
    try {
      ResourceArchiveFile file(path);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const ArchiveError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.what;
      EXPECT_THAT(e.what(), HasSubstr(path)) << c.what;
    }
  }
  EXPECT_THROW(ResourceArchiveFile(MakeTempDir("archive_missing") + "/none.dat"), ArchiveError);
}

// Entries that share bytes would let a small file stand for any amount of data: offsets that
// repeat or overlap are refused by the file reader and the in-memory decoder alike.
TEST(ResourceArchiveFile, RefusesEntriesThatOverlap) {
  // Takes the claimed size and the number of data bytes really written separately, so an entry can
  // claim bytes that belong to the next one.
  auto entry = [](Bytes& out, const std::string& name, std::uint32_t size, std::size_t bytes) {
    PutWord(out, size);
    PutWord(out, static_cast<std::uint32_t>(name.size()));
    const Bytes n = Text(name);
    out.insert(out.end(), n.begin(), n.end());
    out.insert(out.end(), bytes, 'd');
  };
  // Gives the same bytes to the file reader and to DecodeResourceArchive and expects the same
  // message from both, so the two checks cannot drift apart.
  auto expectRefused = [](const char* what, const Bytes& bytes, const char* message) {
    const std::string path = WriteBytes("archive_overlap", bytes);
    try {
      ResourceArchiveFile file(path);
      ADD_FAILURE() << what << " was accepted";
    } catch (const ArchiveError& e) {
      EXPECT_THAT(e.what(), HasSubstr(message)) << what;
    }
    try {
      DecodeResourceArchive(bytes);
      ADD_FAILURE() << what << " was decoded";
    } catch (const ArchiveError& e) {
      EXPECT_THAT(e.what(), HasSubstr(message)) << what;
    }
  };

  // 800,019 bytes whose 100,000 entries all point at one 400,000-byte font: about 40 GB to a
  // reader that believed it.
  Bytes repeated;
  PutWord(repeated, 100000);
  // The first byte after the count and the 100,000 offsets: 400,004. An entry there takes 8 + 7 +
  // 400,000 = 400,015 bytes, and 100,000 times that is the 40,001,500,000 in the message.
  const std::uint32_t shared = 4 + 4 * 100000;
  for (int i = 0; i < 100000; ++i) PutWord(repeated, shared);
  entry(repeated, "fonts/a", 400000, 400000);
  ASSERT_EQ(repeated.size(), 800019u);
  expectRefused("one entry 100,000 times", repeated,
                "entries add up to 40001500000 bytes, more than the 400015 bytes after its header");

  // Two entries, the second inside the first one's data; unused bytes at the end keep the total
  // within the file.
  Bytes nested;
  PutWord(nested, 2);
  PutWord(nested, 12);
  // Entry 0 starts at 12; its two words and five-letter name end at 25, and that is where entry 1
  // is placed.
  PutWord(nested, 12 + 8 + 5);
  // Claims 18 bytes but writes none. Its data thus spans bytes 25 to 43, while entry 1 takes 8 + 5
  // + 1 = 14 bytes and ends at 39, wholly inside it.
  entry(nested, "img/1", 8 + 5 + 1 + 4, 0);
  entry(nested, "img/2", 1, 1);
  // The entries claim 31 + 14 = 45 bytes. With the padding 67 bytes follow the header, so the
  // check on the total passes and the overlap check has to find the fault.
  nested.insert(nested.end(), 40, 'p');
  expectRefused("an entry inside another", nested,
                "entry 1 (\"img/2\") overlaps entry 0 (\"img/1\") at byte 25");

  // Entries side by side in any table order are fine.
  Bytes apart;
  PutWord(apart, 2);
  // The first offset points at the second entry: "img/1" fills bytes 12 to 26 and "img/2" begins
  // at 26. Touching entries do not overlap, and the table need not be sorted.
  PutWord(apart, 12 + 8 + 5 + 1);
  PutWord(apart, 12);
  entry(apart, "img/1", 1, 1);
  entry(apart, "img/2", 2, 2);
  EXPECT_EQ(ResourceArchiveFile(WriteBytes("archive_apart", apart)).Entries().size(), 2u);
}

class ArchiveOperationsTest : public testing::Test {
 protected:
  void SetUp() override { StartScripts(); }
  void TearDown() override { ResetEngineLinks(); }
  ResourceControl rc;
};

TEST_F(ArchiveOperationsTest, AMissingOrMalformedArchiveFailsTheLoad) {
  // One path where no file exists, and one file whose entry claims 5000 bytes of data. Both must
  // end in the same result and output, and the control must not count as preloaded.
  const std::vector<std::string> paths = {MakeTempDir("load_missing") + "/resource.dat",
                                          WriteBytes("load_lies", OneEntry(1, 8, 5000, 9))};
  for (const std::string& path : paths) {
    rc.SetArchivePath(path);
    CountingHandler handler;
    testing::internal::CaptureStdout();
    EXPECT_EQ(rc.LoadResources(handler), ResourceLoadResult::Failed);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, HasSubstr("Opening the resource file... \nError opening resource file\n"));
    EXPECT_THAT(out, ::testing::Not(HasSubstr("Resource file accessed")));
    EXPECT_FALSE(rc.IsPreloaded());
  }
}

TEST_F(ArchiveOperationsTest, AReadAheadOfAMissingArchiveFailsTheLoad) {
  const std::string path = MakeTempDir("read_ahead_missing") + "/resource.dat";
  rc.SetArchivePath(path);
  // Nothing is checked here: a failed read ahead has to surface in LoadResources, with the same
  // lines a direct load prints. The capture starts only after this call, so the message must come
  // from the load.
  rc.ReadAhead();
  CountingHandler handler;
  testing::internal::CaptureStdout();
  EXPECT_EQ(rc.LoadResources(handler), ResourceLoadResult::Failed);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_THAT(out, HasSubstr("Opening the resource file... \nError opening resource file\n"));
  EXPECT_THAT(out, ::testing::Not(HasSubstr("Resource file accessed")));
  EXPECT_FALSE(rc.IsPreloaded());
}

TEST_F(ArchiveOperationsTest, AnEmptyArchiveLoadsNothingAndIsPreloaded) {
  // 0x80000000 is negative as a signed 32-bit count. It is treated as no entries, unlike a
  // positive count that is too large, which is refused.
  for (std::uint32_t count : {0u, 0x80000000u}) {
    Bytes bytes;
    PutWord(bytes, count);
    // A new control for each count, so that IsPreloaded cannot still be true from the round
    // before.
    ResourceControl fresh;
    fresh.SetArchivePath(WriteBytes("load_empty", bytes));
    CountingHandler handler;
    testing::internal::CaptureStdout();
    EXPECT_EQ(fresh.LoadResources(handler), ResourceLoadResult::Loaded);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(fresh.IsPreloaded());
    EXPECT_EQ(fresh.GetLoadedCount(), 0);
    EXPECT_THAT(out, HasSubstr("Opening the resource file... \nResource file accessed... \n"
                               "Loading resources...\nFonts memory usage: 0 MB\n"
                               "Resource Preload: "));
  }
}

TEST_F(ArchiveOperationsTest, ProgressStartsAtZeroOfTwoHundred) {
  EXPECT_EQ(rc.GetLoadedCount(), 0);
  // The total before any archive has been opened.
  EXPECT_EQ(rc.GetTotalCount(), 200);
  EXPECT_FALSE(rc.IsVerboseLoading());
  EXPECT_FALSE(rc.IsPreloaded());
}

TEST_F(ArchiveOperationsTest, FindsEntriesByExactName) {
  const std::string path = WriteArchive("read_entries", kSample);
  struct Case {
    const char* name;
    int size;
    bool found;
  };
  // The names that must fail differ from a real one by a capital letter, a missing folder or a
  // trailing space.
  const std::vector<Case> cases = {{"img/a.png", 5, true},     {"fonts/b.ttf", 12, true},
                                   {"img/empty.png", 0, true}, {"img/A.png", 0, false},
                                   {"a.png", 0, false},        {"img/a.png ", 0, false}};
  for (const Case& c : cases) {
    // Starting at -1 shows that a miss really writes its result: an untouched offset would be
    // nonzero and count as found.
    int offset = -1, size = -1;
    rc.ReadResourceFile(c.name, offset, size, path);
    // Offset 0 means not found. It can never be a real place for data, since the archive begins
    // with its entry count.
    EXPECT_EQ(offset != 0, c.found) << c.name;
    if (c.found) {
      EXPECT_EQ(size, c.size) << c.name;
    }

    size = -1;
    const Bytes data = rc.ReadResourceData(c.name, size, path);
    // An entry without data still returns one byte, the closing zero, so an empty vector means
    // only that the name was not found.
    EXPECT_EQ(data.empty(), !c.found) << c.name;
    if (!c.found) continue;
    EXPECT_EQ(size, c.size);
    // The reported size leaves out the closing zero: "img/a.png" gives size 5 and a vector of 6
    // bytes.
    ASSERT_EQ(data.size(), static_cast<size_t>(c.size) + 1);
    EXPECT_EQ(data.back(), 0) << "a zero byte ends the data";
  }

  int offset = -1, size = -1;
  testing::internal::CaptureStdout();
  // A file that cannot be opened is reported on stdout rather than thrown, and both outputs are
  // set to 0.
  rc.ReadResourceFile("img/a.png", offset, size, path + ".missing");
  EXPECT_EQ(
      testing::internal::GetCapturedStdout(),
      "Error opening resource file\ncannot open " + path + ".missing: No such file or directory\n");
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(size, 0);

  rc.SetArchivePath(path);
  std::string name = "missing.png";
  EXPECT_EQ(rc.LoadSingleImage(name), nullptr);
  // The name is passed by reference and comes back with the "img/" folder in front, even though no
  // picture was found.
  EXPECT_EQ(name, "img/missing.png");
}

TEST_F(ArchiveOperationsTest, FontResourcesGoToTheFontControlByPrefix) {
  const std::vector<ArchiveEntry> entries = {{"img/a.png", Text("picture")},
                                             {"fonts/ko/one.ttf", Text("korean")},
                                             {"fonts/two.ttf", Text("classic")}};
  rc.SetArchivePath(WriteArchive("font_prefix", entries));
  // Stands in for the font control and notes what it is given as "name=data". The bytes are copied
  // into the string by their size, so nothing depends on the data outliving the call.
  struct FontControlStandIn : ResourceHost {
    std::vector<std::string> handed;
    void AddFontFile(const std::uint8_t* data, int size, const std::string& name) override {
      handed.push_back(name + "=" + std::string(reinterpret_cast<const char*>(data), size));
    }
  } fonts;
  EngineLink<ResourceHost>::Install(&fonts);
  std::vector<std::string>& handed = fonts.handed;

  EXPECT_TRUE(rc.LoadFontResources("fonts/ko/"));
  // Only the entry below the given folder is handed over; the other font is left out although it
  // is a font too.
  EXPECT_EQ(handed, std::vector<std::string>{"fonts/ko/one.ttf=korean"});
  handed.clear();
  EXPECT_TRUE(rc.LoadFontResources(""));
  // All three arrive in table order, the picture among them, so the choice depends on the prefix
  // and not on the file type.
  EXPECT_EQ(handed, (std::vector<std::string>{"img/a.png=picture", "fonts/ko/one.ttf=korean",
                                              "fonts/two.ttf=classic"}));
  // Font entries stay with the resource control; other entries are not kept.
  ASSERT_NE(rc.GetFontFile("fonts/two.ttf"), std::nullopt);
  // Reading through the optional is valid only because the ASSERT before it ends the test when the
  // font is missing.
  EXPECT_TRUE(std::ranges::equal(*rc.GetFontFile("fonts/two.ttf"), Text("classic")));
  EXPECT_EQ(rc.GetFontFile("img/a.png"), std::nullopt);

  rc.SetArchivePath(MakeTempDir("font_missing") + "/resource.dat");
  testing::internal::CaptureStdout();
  // Without an archive the call returns false and prints the error instead of throwing.
  EXPECT_FALSE(rc.LoadFontResources(""));
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Error opening resource file\n"));
}

// The loading screen shows only once loading has taken long enough for a player to see it:
// nothing before the delay after the window opened, then a frame at each interval.
TEST(LoadingFrames, AFrameIsDueOnlyAfterTheDelayThenAtEachInterval) {
  constexpr double kOpened = 5000.0;
  constexpr double kDelay = ResourceControl::kFirstLoadingFrameDelay;
  constexpr double kInterval = ResourceControl::kLoadingFrameInterval;
  // Derived from the class's own constants, so the cases stay right when the delay changes.
  constexpr double kFirst = kOpened + kDelay;
  struct Case {
    double now;
    // Either may be missing: opened when no window time is known, last when no frame has been
    // drawn yet.
    std::optional<double> opened, last;
    bool due;
  };
  // Both limits are inclusive: a frame is due exactly at the delay and exactly one interval after
  // the last frame. Once a frame has been drawn the interval decides. The rows 1 and 10 ms after a
  // frame need an interval longer than 10.
  const Case cases[] = {
      {kOpened, kOpened, std::nullopt, false},             // just opened
      {kFirst - 1.0, kOpened, std::nullopt, false},        // not long enough yet
      {kFirst, kOpened, std::nullopt, true},               // the first frame
      {kFirst + 400.0, kOpened, std::nullopt, true},       // a slow step before it
      {kFirst + 1.0, kOpened, kFirst, false},              // right after a frame
      {kFirst + kInterval - 1.0, kOpened, kFirst, false},  // not yet the next
      {kFirst + kInterval, kOpened, kFirst, true},         // the next
      {kOpened, std::nullopt, std::nullopt, true},         // no window time: at once
      {kOpened + 10.0, std::nullopt, kOpened, false},      // then at the interval
      {kOpened + kInterval, std::nullopt, kOpened, true},
  };
  // LoadingFrameDue takes the time as an argument, so the cases need neither a clock nor a control
  // object. A missing time is printed as -1 in a failure message.
  for (const Case& c : cases)
    EXPECT_EQ(ResourceControl::LoadingFrameDue(c.now, c.opened, c.last), c.due)
        << c.now << " " << c.opened.value_or(-1.0) << " " << c.last.value_or(-1.0);
}

}  // namespace
