#pragma once
// The save-slot blob: the save files of the three profile folders "profile_slot0" to
// "profile_slot2" packed into one buffer (header texts, metadata, zlib-packed files and a
// CRC-32). The cloud-save file can hold one; app/save_slot.h moves blobs to and from the
// save-game cache.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/byte_buffer.h"

// Blobs and their data areas never grow beyond this many bytes.
constexpr size_t kSlotBufferSize = 131072;
constexpr int kSlotCount = 3;
constexpr size_t kMaxSlotMetadata = 16;

struct SlotMetadataValue {
  int32_t stamp = 0;
  std::string value;
};
using SlotMetadata = std::unordered_map<std::string, SlotMetadataValue>;

struct SlotFileRecord {
  std::string name;
  int32_t slot = 0;
  int32_t packed = 0;
  int32_t offset = 0;
  uint32_t uCompressedSize = 0;
  uint32_t uUncompressedSize = 0;

  bool operator==(const SlotFileRecord&) const = default;
};

struct ParsedSlotBlob {
  std::string secondText;
  std::string firstText;
  SlotMetadata metadata;
  std::vector<SlotFileRecord> files;
  size_t dataStart = 0;
  uint64_t dataTotal = 0;
};

std::string SlotName(int n);
std::string ProfileSlotName(int n);

// CRC-32 (reflected 0xEDB88320) started at 0xFFFFFFFF, without the final inversion.
uint32_t Crc32Init();
uint32_t Crc32Update(const uint8_t* bytes, size_t length, uint32_t crc);
uint32_t Crc32Update(uint8_t byte, uint32_t crc);

// Erases the entries with the smallest stamps (never `keep`) until at most 16 are left.
void TrimSlotMetadata(SlotMetadata& metadata, const std::string& keep);

// One file of a profile folder as it goes into a blob.
struct SlotFile {
  std::string name;
  int32_t slot = 0;
  std::vector<uint8_t> bytes;
};

// Packs the files (each zlib-packed when that makes it smaller) into a blob that stores
// `firstText` before `secondText`. False when the files or the blob outgrow kSlotBufferSize;
// `out` is then unchanged.
bool WriteSlotBlob(const std::vector<SlotFile>& files, const std::string& secondText,
                   const std::string& firstText, const SlotMetadata& metadata, ByteBuffer* out);
bool ParseSlotBlob(const ByteBuffer& blob, ParsedSlotBlob& out);
// Same second text, file records and data; false when either blob does not parse.
bool SlotBlobsEqual(const ByteBuffer& a, const ByteBuffer& b);
// The bytes of one parsed file record, unpacked. False for a record whose sizes do not check
// out or whose packed data does not unpack to its stated size.
bool ReadSlotFile(const ByteBuffer& blob, const ParsedSlotBlob& parsed,
                  const SlotFileRecord& record, std::vector<uint8_t>& bytes);
