// Fuzz target: the block decompressors on any input, and every compressor's output read back.
#include <cstdint>
#include <cstring>
#include <vector>

#include "formats/lz.h"

namespace {

uint32_t AnnouncedSize(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint32_t size24 = data[1] | (data[2] << 8) | (data[3] << 16);
  return size24 == 0 && size >= 8 ? GetUncompressedSize(data) : size24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // The destination holds exactly the announced size, so any write past it is caught.
  const uint32_t announced = AnnouncedSize(data, size);
  if (announced <= (1u << 16)) {
    std::vector<uint8_t> out(announced);
    DecompressAny(data, static_cast<uint32_t>(size), out.data());
  }

  if (size <= 4) return 0;
  std::vector<uint8_t> input(data, data + size);  // the LZ coder wants 2-byte alignment
  std::vector<int16_t> work(kCompressLZWorkSize / sizeof(int16_t));
  for (int coder = 0; coder < 3; ++coder) {
    std::vector<uint8_t> packed(CompressBound(size));
    const uint32_t n = coder == 2
                           ? CompressRL(input.data(), static_cast<uint32_t>(size), packed.data())
                           : CompressLZImpl(input.data(), static_cast<uint32_t>(size),
                                            packed.data(), work.data(), coder == 1);
    if (n == 0) continue;
    if (n >= size) __builtin_trap();
    std::vector<uint8_t> back(size);
    if (DecompressAny(packed.data(), n, back.data()) != 0 || back != input) __builtin_trap();
  }
  return 0;
}
