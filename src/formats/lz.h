#pragma once
// Block compression: an LZ77 coder in two variants (block types 0x10 and 0x11, the second with
// longer matches) and a run-length coder (type 0x20). A block starts with a little-endian
// header: the type byte, then the uncompressed size in three bytes, or 0 there and the size in
// the next four bytes when it does not fit. Compressed output is followed by zero bytes up to a
// multiple of 4; decompressors accept up to 32 bytes of anything after the data.

#include <cstddef>
#include <cstdint>

// The LZ compressor's work area: 4,096 window links and 256 list heads and tails.
inline constexpr size_t kCompressLZWorkSize = 4608 * sizeof(int16_t);

// Room a compressor's destination needs for any input of `size` bytes.
inline constexpr size_t CompressBound(size_t size) { return size + 8; }

// Compresses `size` bytes (above 4) from `srcp` (2-byte aligned) into `dstp`, using `work`
// (kCompressLZWorkSize bytes). `extended` picks type 0x11, else 0x10. Returns the compressed
// size without the padding, or 0 when the result would not be smaller than the input.
uint32_t CompressLZImpl(const uint8_t* srcp, uint32_t size, uint8_t* dstp, void* work,
                        bool extended);
// The same with type 0x20 (runs of 3 to 130 equal bytes, literal runs of 1 to 128).
uint32_t CompressRL(const uint8_t* srcp, uint32_t size, uint8_t* dstp);

// Decompressor status codes.
enum DecompressStatus : int {
  kDecompressOk = 0,
  kDecompressWrongType = -1,
  kDecompressSourceShort = -2,  // the source ends before the data does
  kDecompressTrailing = -3,     // more than 32 source bytes left after the data
  kDecompressInconsistent = -4  // a run or reference beyond the output, or before its start
};

// Decompress a block of `srcSize` bytes into `dst`, which must hold the uncompressed size.
// DecompressLZ takes types 0x10 and 0x11, DecompressRL type 0x20, DecompressAny either by the
// type's high nibble.
int DecompressLZ(const uint8_t* src, uint32_t srcSize, uint8_t* dst);
int DecompressRL(const uint8_t* src, uint32_t srcSize, uint8_t* dst);
int DecompressAny(const uint8_t* src, uint32_t srcSize, uint8_t* dst);

// The uncompressed size a header announces. The header must be readable up to offset 8 when its
// three-byte size is 0.
uint32_t GetUncompressedSize(const uint8_t* header);
