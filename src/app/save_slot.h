#pragma once
// The save-slot blob: the save files of the three profile folders "profile_slot0" to
// "profile_slot2" packed into one buffer (header texts, metadata, zlib-packed files and a
// CRC-32), and unpacked back into the save-game cache. The cloud-save file can hold one.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/file_helper.h"

class CSaveGameCache;
class CSaveGameDir;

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

// Packs the slot folders of the cache. The blob stores `firstText` before `secondText`. True
// only when at least one file went in; `pSlot` must not be null.
bool SerializeProfile(CSaveGameCache& cache, const std::string& secondText,
                      const std::string& firstText, const SlotMetadata& metadata,
                      ByteBuffer* pSlot);
// Replaces the cache's slot folders by the blob's files; a blob that does not check out
// changes nothing.
bool LoadSlotBlob(CSaveGameCache& cache, const ByteBuffer& blob, std::string& secondText,
                  SlotMetadata& metadata);
bool FillCacheWithSlot(const ByteBuffer& blob, CSaveGameDir* const* folders, int folderCount,
                       std::string& secondText, SlotMetadata& metadata);
bool ParseSlotBlob(const ByteBuffer& blob, ParsedSlotBlob& out);
// Same second text, file records and data; false when either blob does not parse.
bool SlotBlobsEqual(const ByteBuffer& a, const ByteBuffer& b);

// The blob state the file layer keeps for the current user; emptied on a user change.
SlotMetadata& CurrentSlotMetadata();
ByteBuffer& CurrentSlotBlob();
void ClearSlotBlobState();
