/*
 * Checks the block compressors and decompressors against each other and against streams written
 * out by hand. Tests go through Compress, which turns a zero result into an empty vector, and
 * Decompress, which puts guard bytes behind the output, so decoding a stream also checks for
 * overruns. Inputs are literals or come from fixed seeds, so a failure repeats. Round trips show
 * that coder and decoder agree; the exact streams and status codes pin the format itself, which a
 * round trip would miss if both sides were wrong in the same way.
 */
#include "formats/lz.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Each value stands for one block type, shown by the first header byte: 0x10 for LZ, 0x11 for
// LZExtended and 0x20 for RL.
enum class Coder { LZ, LZExtended, RL };

const char* Name(Coder c) {
  return c == Coder::LZ ? "LZ" : c == Coder::LZExtended ? "LZ extended" : "RL";
}

// Compressed block with its padding; empty when the coder gave up.
Bytes Compress(Coder coder, const Bytes& in) {
  // The fill is not zero on purpose: the zero padding that ExactStreams expects can only be there
  // if the coder wrote it.
  Bytes out(CompressBound(in.size()) + 8, 0xCD);
  // The work size is given in bytes, hence the division. RL needs no work area.
  std::vector<int16_t> work(kCompressLZWorkSize / sizeof(int16_t));
  const uint32_t size = static_cast<uint32_t>(in.size());
  uint32_t n = coder == Coder::RL ? CompressRL(in.data(), size, out.data())
                                  : CompressLZImpl(in.data(), size, out.data(), work.data(),
                                                   coder == Coder::LZExtended);
  if (n == 0) return {};
  // Rounds up to a multiple of four: 9 bytes of data become 12. The three extra bytes are whatever
  // the coder left in the buffer.
  out.resize((n + 3) & ~3u);
  return out;
}

// The size a block's header announces; 0 for a header cut short.
uint32_t AnnouncedSize(const Bytes& in) {
  if (in.size() < 4) return 0;
  // The size is 24 bits, low byte first: 0x2C, 0x01, 0 gives 300. A zero here means that a 32-bit
  // size follows in the next four bytes, so it is read only when eight bytes are present.
  const uint32_t size = in[1] | (in[2] << 8) | (in[3] << 16);
  return size == 0 && in.size() >= 8 ? GetUncompressedSize(in.data()) : size;
}

// Decompresses into a buffer of exactly the announced size followed by guard bytes, which must
// stay untouched.
int Decompress(const Bytes& in, Bytes& out,
               int (*fn)(const uint8_t*, uint32_t, uint8_t*) = DecompressAny) {
  const uint32_t size = AnnouncedSize(in);
  // The guard also keeps the buffer from being empty when the announced size is 0.
  Bytes buffer(size + 16, 0xEE);
  int status = fn(in.data(), static_cast<uint32_t>(in.size()), buffer.data());
  for (size_t i = size; i < buffer.size(); ++i)
    EXPECT_EQ(buffer[i], 0xEE) << "written past the output at " << i;
  // Copied whatever the status, so after a failure the output may be part data and part 0xEE fill.
  out.assign(buffer.begin(), buffer.begin() + size);
  return status;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Values run from 0 to range - 1, so a small range gives data with few distinct bytes: range 3
// yields just 0, 1 and 2.
Bytes Random(size_t n, unsigned seed, int range = 256) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (uint8_t& x : b) x = static_cast<uint8_t>(rng() % range);
  return b;
}

// A picture-like block: mostly zero with blobs of coverage values.
Bytes Glyphs(size_t w, size_t h) {
  // The picture is cut into cells 9 wide and 11 high. One cell in three along each row is filled,
  // in its first six columns, with 0, 85, 170 or 255.
  Bytes b(w * h, 0);
  std::mt19937 rng(7);
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x)
      if ((x / 9 + y / 11) % 3 == 0 && x % 9 < 6)
        b[y * w + x] = static_cast<uint8_t>(rng() % 4 * 85);
  return b;
}

// Covers short, repetitive, sparse and mixed inputs. The 70000 zeros are longer than the 65808
// bytes one extended reference can cover, so the coder has to split the run.
TEST(Compression, RoundTrips) {
  std::string prose;
  for (int i = 0; i < 200; ++i) prose += "The mech steps onto the tile and the tile cracks. ";
  const std::pair<const char*, Bytes> inputs[] = {
      {"five bytes", Text("aaaaa")},
      {"one repeated byte", Bytes(20, 'a')},
      {"300 equal bytes", Bytes(300, 7)},
      {"prose", Text(prose)},
      {"long zero run", Bytes(70000, 0)},
      {"glyph-like picture", Glyphs(256, 300)},
      {"low-entropy noise", Random(20000, 3, 3)},
      {"noise then zeros",
       [] {
         Bytes b = Random(5000, 4);
         b.resize(30000, 0);
         return b;
       }()},
  };
  for (const auto& [name, input] : inputs) {
    for (Coder coder : {Coder::LZ, Coder::LZExtended, Coder::RL}) {
      SCOPED_TRACE(std::string(name) + ", " + Name(coder));
      const Bytes packed = Compress(coder, input);
      if (packed.empty()) continue;  // did not pay; checked separately
      // A coder gives up unless its data is smaller than the input, and rounding adds at most
      // three bytes, so the padded block may slightly exceed the input but stays under size + 4.
      EXPECT_LT(packed.size(), input.size() + 4);
      EXPECT_EQ(packed.size() % 4, 0u);
      Bytes out;
      ASSERT_EQ(Decompress(packed, out), kDecompressOk);
      EXPECT_EQ(out, input);
    }
  }
  // Inputs that pack well must pack with every coder.
  for (Coder coder : {Coder::LZ, Coder::LZExtended, Coder::RL}) {
    // Without these checks a coder that always gave up would pass, because the loop above skips
    // empty results.
    EXPECT_FALSE(Compress(coder, Bytes(70000, 0)).empty()) << Name(coder);
    EXPECT_FALSE(Compress(coder, Bytes(300, 7)).empty()) << Name(coder);
  }
}

TEST(Compression, GivesUpWhenTheOutputWouldNotBeSmaller) {
  for (Coder coder : {Coder::LZ, Coder::LZExtended, Coder::RL}) {
    EXPECT_TRUE(Compress(coder, Random(5000, 1)).empty()) << Name(coder);
    // Six different bytes offer nothing to refer back to, and the four-byte header alone makes the
    // block longer than the input.
    EXPECT_TRUE(Compress(coder, Text("abcdef")).empty()) << Name(coder);
  }
}

TEST(Compression, ExactStreams) {
  struct Case {
    const char* name;
    Coder coder;
    Bytes input;
    Bytes packed;  // with padding
  };
  // In the LZ run, flag byte 0x20 has its third bit from the top set: two literals, then a
  // reference. 0xF0 0x01 means length 15 + 3 = 18 and distance 1 + 1 = 2, and 2 + 18 = 20. In RL,
  // a byte with the top bit set repeats the next byte (low seven bits + 3) times, so 0xFF is 130
  // and 0xA5 is 40; otherwise it announces value + 1 literals, so 0x02 is three.
  const Case cases[] = {
      // A run of one byte: two literals, then distance 2 (distance 1 is never used).
      {"LZ run", Coder::LZ, Bytes(20, 'a'), {0x10, 20, 0, 0, 0x20, 'a', 'a', 0xF0, 0x01, 0, 0, 0}},
      // Extended form: one reference of length 18 in the three-byte form.
      {"LZ extended run",
       Coder::LZExtended,
       Bytes(20, 'a'),
       {0x11, 20, 0, 0, 0x20, 'a', 'a', 0x00, 0x10, 0x01, 0, 0}},
      // 300 equal bytes: runs of 130, 130 and 40.
      {"RL 300",
       Coder::RL,
       Bytes(300, 'z'),
       {0x20, 0x2C, 0x01, 0, 0xFF, 'z', 0xFF, 'z', 0xA5, 'z', 0, 0}},
      // A literal run, then a repeat.
      {"RL literal then repeat",
       Coder::RL,
       Text("abcddddddddd"),
       {0x20, 12, 0, 0, 0x02, 'a', 'b', 'c', 0x86, 'd', 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Compress(c.coder, c.input), c.packed) << c.name;
}

TEST(Compression, LongInputsUseTheEightByteHeader) {
  // The length needs more than 24 bits. Its low 24 bits are 0x10, so a coder that merely cut the
  // size off would announce 16 bytes.
  const Bytes input(0x1000010, 0);
  const Bytes packed = Compress(Coder::RL, input);
  ASSERT_FALSE(packed.empty());
  EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 8), (Bytes{0x20, 0, 0, 0, 0x10, 0, 0, 1}));
  EXPECT_EQ(GetUncompressedSize(packed.data()), 0x1000010u);
  Bytes out;
  ASSERT_EQ(Decompress(packed, out), kDecompressOk);
  EXPECT_EQ(out, input);
}

// The cases fix what each status means: -1 for a wrong type byte, -2 for a source that ends early,
// -3 for more than 32 bytes left after the data, -4 for a reference or run that leaves the output.
TEST(Decompression, StatusCodes) {
  Bytes trailing32 = {0x10, 0, 0, 0, 0, 0, 0, 0};
  trailing32.resize(8 + 32, 0xAB);
  Bytes trailing33 = trailing32;
  trailing33.push_back(0xAB);
  // "abc" + 33 bytes after the data.
  Bytes lzTrailing = {0x10, 3, 0, 0, 0x00, 'a', 'b', 'c'};
  lzTrailing.resize(lzTrailing.size() + 33, 0);
  struct Case {
    const char* name;
    Bytes source;
    int (*fn)(const uint8_t*, uint32_t, uint8_t*);
    int status;
    std::string output;  // compared when the status is 0
  };
  // The extended lengths sit on the edges of each form: two bytes reach 16, three bytes run from
  // 17 to 272, four bytes from 273 to 65808. Flag 0x40 puts one literal first, so the announced
  // size is the length plus one. In "reference before the start", 0x00 0x01 asks for distance 2
  // when one byte has been written.
  const Case cases[] = {
      {"size 0, 32 bytes after", trailing32, DecompressLZ, 0, ""},
      {"size 0, 33 bytes after", trailing33, DecompressLZ, -3, ""},
      {"literals with 33 bytes after", lzTrailing, DecompressLZ, -3, ""},
      {"distance 1 repeats the last byte",
       {0x10, 6, 0, 0, 0x40, 'x', 0x20, 0x00},
       DecompressLZ,
       0,
       "xxxxxx"},
      {"overlapping copy",
       {0x10, 8, 0, 0, 0x20, 'a', 'b', 0x30, 0x01},
       DecompressLZ,
       0,
       "abababab"},
      {"extended 2-byte form, length 16",
       {0x11, 17, 0, 0, 0x40, 'q', 0xF0, 0x00},
       DecompressLZ,
       0,
       std::string(17, 'q')},
      {"extended 3-byte form, length 17",
       {0x11, 18, 0, 0, 0x40, 'q', 0x00, 0x00, 0x00},
       DecompressLZ,
       0,
       std::string(18, 'q')},
      {"extended 3-byte form, length 272",
       {0x11, 0x11, 0x01, 0, 0x40, 'q', 0x0F, 0xF0, 0x00},
       DecompressLZ,
       0,
       std::string(273, 'q')},
      {"extended 4-byte form, length 273",
       {0x11, 0x12, 0x01, 0, 0x40, 'q', 0x10, 0x00, 0x00, 0x00},
       DecompressLZ,
       0,
       std::string(274, 'q')},
      {"extended 4-byte form, length 65808",
       {0x11, 0x11, 0x01, 0x01, 0x40, 'q', 0x1F, 0xFF, 0xF0, 0x00},
       DecompressLZ,
       0,
       std::string(65809, 'q')},
      {"RL literal and repeat",
       {0x20, 5, 0, 0, 0x01, 'a', 'b', 0x80, 'c'},
       DecompressRL,
       0,
       "abccc"},
      {"wrong type for LZ", {0x12, 1, 0, 0, 0x00, 'a'}, DecompressLZ, -1, ""},
      {"wrong type for RL", {0x10, 1, 0, 0, 0x00, 'a'}, DecompressRL, -1, ""},
      {"any: 0x12 through LZ", {0x12, 1, 0, 0, 0x00, 'a'}, DecompressAny, -1, ""},
      {"any: 0x30", {0x30, 1, 0, 0, 0x00, 'a'}, DecompressAny, -1, ""},
      {"any: 0x1x reaches LZ", {0x10, 1, 0, 0, 0x00, 'a'}, DecompressAny, 0, "a"},
      {"any: 0x2x reaches RL", {0x20, 1, 0, 0, 0x00, 'a'}, DecompressAny, 0, "a"},
      {"four bytes", {0x10, 1, 0, 0}, DecompressLZ, -2, ""},
      {"empty", {}, DecompressAny, -2, ""},
      {"eight-byte header cut short", {0x10, 0, 0, 0, 1, 0, 0}, DecompressLZ, -2, ""},
      {"data ends early", {0x10, 4, 0, 0, 0x00, 'a', 'b'}, DecompressLZ, -2, ""},
      {"literals only", {0x10, 4, 0, 0, 0x00, 'a', 'b', 'c', 'd'}, DecompressLZ, 0, "abcd"},
      {"reference cut", {0x10, 9, 0, 0, 0x20, 'a', 'b', 0x30}, DecompressLZ, -2, ""},
      {"extended reference cut",
       {0x11, 40, 0, 0, 0x20, 'a', 'b', 0x10, 0x00, 0x00},
       DecompressLZ,
       -2,
       ""},
      {"reference before the start", {0x10, 5, 0, 0, 0x40, 'a', 0x00, 0x01}, DecompressLZ, -4, ""},
      {"reference past the output",
       {0x10, 4, 0, 0, 0x20, 'a', 'b', 0x00, 0x01},
       DecompressLZ,
       -4,
       ""},
      {"RL repeat past the output", {0x20, 4, 0, 0, 0x82, 'a'}, DecompressRL, -4, ""},
      {"RL literal past the output", {0x20, 2, 0, 0, 0x02, 'a', 'b', 'c'}, DecompressRL, -4, ""},
      {"RL literal cut", {0x20, 3, 0, 0, 0x02, 'a', 'b'}, DecompressRL, -2, ""},
      {"RL repeat byte missing", {0x20, 3, 0, 0, 0x80}, DecompressRL, -2, ""},
  };
  for (const Case& c : cases) {
    Bytes out;
    EXPECT_EQ(Decompress(c.source, out, c.fn), c.status) << c.name;
    if (c.status == 0) {
      EXPECT_EQ(std::string(out.begin(), out.end()), c.output) << c.name;
    }
  }
}

TEST(Decompression, DamagedStreamsNeverWritePastTheOutput) {
  // Bounded fuzzing with a fixed seed: flip, cut and extend valid streams.
  std::mt19937 rng(12345);
  std::vector<Bytes> seeds;
  for (Coder coder : {Coder::LZ, Coder::LZExtended, Coder::RL}) {
    seeds.push_back(Compress(coder, Glyphs(64, 40)));
    seeds.push_back(Compress(coder, Bytes(1000, 3)));
  }
  for (int i = 0; i < 3000; ++i) {
    Bytes b = seeds[rng() % seeds.size()];
    ASSERT_FALSE(b.empty());
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      switch (rng() % 3) {
        case 0:
          // The mask is 1 to 255, never 0, so this edit always changes the byte.
          b[rng() % b.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
          break;
        case 1:
          b.resize(rng() % (b.size() + 1));
          break;
        default:
          b.push_back(static_cast<uint8_t>(rng()));
          break;
      }
      // Keeps the next edit from taking a remainder by a size of zero.
      if (b.empty()) b.push_back(0x10);
    }
    // A damaged header can announce up to 4 GiB; such streams are skipped before Decompress
    // allocates the buffer.
    if (AnnouncedSize(b) > (1u << 20)) continue;
    Bytes out;
    const int status = Decompress(b, out);
    // Any known status will do, since damage can leave a stream valid. The guard bytes inside
    // Decompress carry the real check.
    EXPECT_TRUE(status <= 0 && status >= -4) << status;
  }
}

// Each call breaks one precondition and keeps the others, so the matched text shows which check
// stopped it. The source is aligned to four bytes, which makes src + 1 odd, and size 4 is the
// largest one refused.
TEST(CompressionDeathTest, BrokenPreconditionsStop) {
  std::vector<int16_t> work(kCompressLZWorkSize / sizeof(int16_t));
  alignas(4) uint8_t src[16] = {};
  uint8_t dst[64];
  EXPECT_DEATH(CompressLZImpl(src, 4, dst, work.data(), false), "size > 4");
  EXPECT_DEATH(CompressLZImpl(src, 8, dst, nullptr, false), "work != nullptr");
  EXPECT_DEATH(CompressLZImpl(src + 1, 8, dst, work.data(), false), "srcp & 0x1");
  EXPECT_DEATH(CompressRL(src, 3, dst), "size > 4");
  EXPECT_DEATH(CompressRL(nullptr, 8, dst), "srcp != nullptr");
}

}  // namespace
