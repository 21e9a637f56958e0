#pragma once
// Save-slot blobs (formats/save_slot.h) to and from the save-game cache's profile folders.

#include <string>

#include "app/file_helper.h"
#include "formats/save_slot.h"

class CSaveGameCache;
class CSaveGameDir;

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
// The blob state the file layer keeps for the current user; emptied on a user change.
SlotMetadata& CurrentSlotMetadata();
ByteBuffer& CurrentSlotBlob();
void ClearSlotBlobState();
