/*
 * Checks that resource archives survive encoding and decoding, in memory and through files, and
 * that malformed archives and manifests are refused with a message naming the fault. Expected
 * bytes are built by hand with the word and entry helpers, so the layout is pinned independently
 * of the encoder, while the round trips compare the encoder with the decoder. Refusals are checked
 * through the text of the ArchiveError thrown. The last test runs the packer as a separate
 * program: it writes input files and a manifest, then reads back the archive that comes out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "formats/resource_archive.h"
#include "manifest.h"
#include "support/exe_dir.h"
#include "support/temp_home.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::HasSubstr;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Appends the low byte first whatever the host's byte order: 12 becomes 0C 00 00 00. The cast
// keeps the low eight bits of each shifted value.
void PutWord(Bytes& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Both lengths come before the name and the data size comes first, so an entry takes 8 + name +
// data bytes: 20 for "img/a.png" with "xyz".
void PutEntry(Bytes& out, const std::string& name, const std::string& data) {
  PutWord(out, static_cast<std::uint32_t>(data.size()));
  PutWord(out, static_cast<std::uint32_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  out.insert(out.end(), data.begin(), data.end());
}

void ExpectSameEntries(const std::vector<ArchiveEntry>& got,
                       const std::vector<ArchiveEntry>& want) {
  // A size mismatch leaves this helper before the loop can index past the end of got. It returns
  // only from the helper, so the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].name, want[i].name) << "entry " << i;
    EXPECT_EQ(got[i].data, want[i].data) << "entry " << i;
  }
}

std::string ArchiveErrorOf(const Bytes& bytes) {
  try {
    DecodeResourceArchive(bytes);
  } catch (const ArchiveError& e) {
    return e.what();
  }
  // Returning a text instead of failing here lets the caller's substring match report the
  // acceptance along with its own case. Exceptions of other types pass through and fail the test.
  return "(accepted)";
}

std::vector<ArchiveEntry> SampleEntries() {
  Bytes everyByte;
  for (int i = 0; i < 256; ++i) everyByte.push_back(static_cast<std::uint8_t>(i));
  // Larger than a 16-bit size can express. The multiplier is odd, so the low byte runs through all
  // 256 values before it repeats, and data shifted by a few bytes would not compare equal.
  Bytes large(200000);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 31 + 7);
  // The explicit length 5 keeps the NUL and what follows it, since a plain literal would end at
  // "a". The NUL and the CR LF show that data is not handled as text.
  return {{"img/nullResource.png", everyByte},
          {"img/empty.png", {}},
          {"fonts/c&c.ttf", large},
          {"img/main_menus/loc-ko/Loading_main.png", Text(std::string("a\0b\r\n", 5))}};
}

std::string WriteFile(const std::string& dir, const std::string& name, const Bytes& bytes) {
  const std::string path = dir + "/" + name;
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the caller can use the returned path.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(ResourceArchive, RoundTripsEntriesByteForByte) {
  const std::vector<std::vector<ArchiveEntry>> cases = {{}, {{"img/a.png", {}}}, SampleEntries()};
  for (const auto& entries : cases) {
    ExpectSameEntries(DecodeResourceArchive(EncodeResourceArchive(entries)), entries);
  }
}

TEST(ResourceArchive, WritesTheDocumentedLayout) {
  // Count, absolute offsets, then per entry: size, name length, name, data; little-endian.
  Bytes want;
  PutWord(want, 2);
  // The count and two offsets take 4 + 2 * 4 = 12 bytes, so the first entry starts at 12. It takes
  // 8 + 9 + 3 = 20 bytes, which puts the second at 32.
  PutWord(want, 12);
  PutWord(want, 12 + 8 + 9 + 3);
  PutEntry(want, "img/a.png", "xyz");
  PutEntry(want, "fonts/b", "");
  EXPECT_EQ(EncodeResourceArchive({{"img/a.png", Text("xyz")}, {"fonts/b", {}}}), want);
}

TEST(ResourceArchive, ReadsEntriesInOffsetTableOrder) {
  Bytes bytes;
  PutWord(bytes, 2);
  PutWord(bytes, 12 + 8 + 5 + 1);  // the second entry in the file comes first
  PutWord(bytes, 12);
  PutEntry(bytes, "img/1", "A");
  PutEntry(bytes, "img/2", "BB");
  const auto entries = DecodeResourceArchive(bytes);
  ExpectSameEntries(entries, {{"img/2", Text("BB")}, {"img/1", Text("A")}});
}

TEST(ResourceArchive, ACountOfZeroOrLessIsEmpty) {
  // The count is read as signed, so 0xFFFFFFFF is -1 and 0x80000000 is the lowest 32-bit value.
  // Neither may be taken for a huge number of entries.
  for (std::uint32_t count : {0u, 0xFFFFFFFFu, 0x80000000u}) {
    Bytes bytes;
    PutWord(bytes, count);
    EXPECT_TRUE(DecodeResourceArchive(bytes).empty()) << count;
  }
}

TEST(ResourceArchive, RefusesEveryTruncation) {
  const Bytes whole = EncodeResourceArchive(SampleEntries());
  // Every byte lies in some checked field, so every shorter prefix is refused; every length of
  // the header and the small entries, then a sample through the large one.
  for (std::size_t length = 4; length < whole.size(); length += (length < 400 ? 1 : 997)) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THAT(ArchiveErrorOf(cut), HasSubstr("past the end")) << "length " << length;
  }
  // Below four bytes even the count is incomplete, which has a message of its own; that is why the
  // loop above starts at 4.
  for (std::size_t length : {0, 3}) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THAT(ArchiveErrorOf(cut), HasSubstr("too short for the entry count"));
  }
  // The steps of 997 can jump over the last bytes, so the cut just before the end is tried
  // separately.
  const Bytes lastByteMissing(whole.begin(), whole.end() - 1);
  EXPECT_THAT(ArchiveErrorOf(lastByteMissing), HasSubstr("runs past the end"));
}

TEST(ResourceArchive, RefusesLyingHeaders) {
  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
  };
  // Builds a one-entry body under whatever header the case claims. With one offset the sizes lie
  // at bytes 8 to 15, the name at 16 to 24 and the data at 25 to 28, 29 bytes in all. A size of 5
  // therefore ends at 30, one byte too far.
  auto archive = [](std::uint32_t count, std::vector<std::uint32_t> offsets, std::uint32_t size,
                    std::uint32_t nameLength) {
    Bytes b;
    PutWord(b, count);
    for (std::uint32_t o : offsets) PutWord(b, o);
    PutWord(b, size);
    PutWord(b, nameLength);
    const std::string body =
        "img/x.png"
        "DATA";
    b.insert(b.end(), body.begin(), body.end());
    return b;
  };
  // The honest form: one entry at offset 8, name of 9 bytes, 4 bytes of data.
  ASSERT_EQ(DecodeResourceArchive(archive(1, {8}, 4, 9)).at(0).data, Text("DATA"));
  // The huge size added to byte 25 exceeds a signed 32-bit value, so the bounds check must not
  // wrap round. The values with the top bit set must be reported as negative, not as merely too
  // long.
  const std::vector<Case> cases = {
      {"count", archive(100000, {8}, 4, 9), "claims 100000 entries"},
      {"offset", archive(1, {5000}, 4, 9), "offset 5000 is past the end of the file"},
      {"offset into header", archive(1, {2}, 4, 9), "points into the archive header"},
      {"name length", archive(1, {8}, 4, 300), "name of 300 bytes runs past the end"},
      {"size", archive(1, {8}, 5, 9), "data of 5 bytes from byte 25 runs past the end"},
      {"huge size", archive(1, {8}, 0x7FFFFFFF, 9), "runs past the end"},
      {"negative size", archive(1, {8}, 0xFFFFFFFF, 9), "negative data size -1"},
      {"negative name length", archive(1, {8}, 4, 0x80000000), "negative name length"},
  };
  for (const Case& c : cases) EXPECT_THAT(ArchiveErrorOf(c.bytes), HasSubstr(c.message)) << c.what;
}

TEST(ResourceArchive, RefusesEntriesItCannotWrite) {
  EXPECT_THROW(EncodeResourceArchive({{"img/a.png", {}}, {"img/a.png", {}}}), ArchiveError);
  EXPECT_THROW(EncodeResourceArchive({{"", {}}}), ArchiveError);
}

TEST(ResourceArchive, FileRoundTripLeavesNoTemporaryFile) {
  const std::string dir = MakeTempDir("respack_file");
  const std::string path = dir + "/resource.dat";
  WriteResourceArchive(path, SampleEntries());
  ExpectSameEntries(ReadResourceArchive(path), SampleEntries());
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // Two bytes cannot hold the count. The error from reading a file must start with its path, which
  // the in-memory decoder does not know.
  WriteFile(dir, "bad.dat", {1, 0});
  try {
    ReadResourceArchive(dir + "/bad.dat");
    ADD_FAILURE() << "a two-byte archive was accepted";
  } catch (const ArchiveError& e) {
    EXPECT_THAT(e.what(), HasSubstr(dir + "/bad.dat: "));
  }
}

TEST(Manifest, ParsesNamesAndPaths) {
  // Covers a comment, a blank line, a CR before the line end, a space inside a path and a last
  // line with no newline. Only the three real entries may come back.
  const auto items = ParseManifest(
      "# comment\n\nimg/a.png\t/tmp/a b.png\r\nfonts/c&c.ttf\t/usr/x.ttf\nimg/last\tlast");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].name, "img/a.png");
  EXPECT_EQ(items[0].path, "/tmp/a b.png");
  EXPECT_EQ(items[1].name, "fonts/c&c.ttf");
  EXPECT_EQ(items[2].path, "last");
}

TEST(Manifest, NamesTheLineOfAMalformedEntry) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"img/a\t/a\nimg/b /b\n", "manifest line 2: expected an entry name, a tab"},
      {"\t/a\n", "manifest line 1: empty entry name"},
      {"# x\nimg/a\t\n", "manifest line 2: empty file path for img/a"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseManifest(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ArchiveError& e) {
      EXPECT_THAT(e.what(), HasSubstr(message));
    }
  }
}

TEST(RespackProgram, PacksTheManifestAndFailsWithoutOutputOnAMissingFile) {
  const std::string dir = MakeTempDir("respack_program");
  const auto entries = SampleEntries();
  std::string manifest;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Input files are called in0, in1 and so on because the entry names contain slashes, and
    // WriteFile creates no directories.
    manifest +=
        entries[i].name + "\t" + WriteFile(dir, "in" + std::to_string(i), entries[i].data) + "\n";
  }
  WriteFile(dir, "manifest.txt", Text(manifest));
  // Joined without a separator, so ExecutableDir must supply the trailing slash itself.
  const std::string respack = ExecutableDir() + "respack";
  const std::string out = dir + "/resource.dat";
  ASSERT_EQ(std::system((respack + " " + out + " " + dir + "/manifest.txt > /dev/null").c_str()),
            0);
  ExpectSameEntries(ReadResourceArchive(out), entries);

  WriteFile(dir, "broken.txt", Text("img/a.png\t" + dir + "/missing.png\n"));
  const std::string second = dir + "/second.dat";
  EXPECT_NE(std::system((respack + " " + second + " " + dir + "/broken.txt 2> /dev/null").c_str()),
            0);
  // A missing input must leave no archive behind, not even a partial one, besides giving a nonzero
  // exit status.
  EXPECT_FALSE(std::filesystem::exists(second));
}

}  // namespace
