/*
 * Packs the save files of the profile slots into one blob and unpacks such a blob back into the
 * save cache. Both directions work on the cache tree only, so loaded files reach the disk with a
 * later flush. Loading builds detached folders first and attaches them once the whole blob has
 * been accepted. The current metadata and blob are kept here as shared state, handed out by
 * reference.
 */
#include "app/save_slot.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/save_cache.h"

namespace {

const char* const kSlotFiles[] = {"profile.lua", "saveData.lua", "undoSave.lua", "undoLastSave.lua",
                                  "saveData.lua.old"};

// A stored name becomes a file name inside a slot folder: nothing that could reach another
// folder when the cache writes it out.
bool IsPlainFileName(const std::string& name) {
  // An embedded null counts too: the flush passes paths through c_str(), which would cut
  // "a.lua\0x" down to "a.lua".
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

bool SerializeProfile(CSaveGameCache& cache, const std::string& secondText,
                      const std::string& firstText, const SlotMetadata& metadata,
                      ByteBuffer* pSlot) {
  if (!pSlot) {
    fprintf(stderr, "assertion failed: pSlot\n");
    abort();
  }
  std::vector<SlotFile> files;
  for (int n = 0; n < kSlotCount; ++n) {
    for (const char* name : kSlotFiles) {
      CSaveGameFile* file = cache.OpenFile(ProfileSlotName(n) + "/" + name, ESaveFileMode::Read);
      if (!file) continue;
      // A file of exactly kSlotBufferSize bytes still passes.
      if (file->size > kSlotBufferSize) {
        // Closed before failing, so that the file can still be opened by later saves.
        cache.CloseFile(file);
        return false;
      }
      SlotFile& entry = files.emplace_back();
      entry.name = name;
      entry.slot = n;
      entry.bytes.resize(file->size);
      file->Read(entry.bytes.data(), 1, entry.bytes.size());
      cache.CloseFile(file);
    }
  }
  // The blob is written before the emptiness test, so with no files found pSlot is still filled
  // although the result is false.
  return WriteSlotBlob(files, secondText, firstText, metadata, pSlot) && !files.empty();
}

bool FillCacheWithSlot(const ByteBuffer& blob, CSaveGameDir* const* folders, int folderCount,
                       std::string& secondText, SlotMetadata& metadata) {
  // An empty blob succeeds with no files added, and leaves secondText and metadata as they were.
  if (blob.size == 0) return true;
  ParsedSlotBlob parsed;
  if (!ParseSlotBlob(blob, parsed)) return false;
  // Every record is checked before the first file is added, so a bad one leaves the folders
  // untouched.
  for (const SlotFileRecord& r : parsed.files) {
    if (r.slot < 0 || r.slot >= folderCount || !folders[r.slot]) return false;
    if (!IsPlainFileName(r.name)) return false;
  }

  for (const SlotFileRecord& r : parsed.files) {
    std::vector<uint8_t> bytes;
    if (!ReadSlotFile(blob, parsed, r, bytes)) continue;
    CSaveGameFile* file = AddFile(*folders[r.slot], r.name, 0);
    if (!file || !file->Open(ESaveFileMode::Write)) continue;
    file->Write(bytes.data(), 1, bytes.size());
    file->Close();
  }
  secondText = parsed.secondText;
  metadata = parsed.metadata;
  return true;
}

bool LoadSlotBlob(CSaveGameCache& cache, const ByteBuffer& blob, std::string& secondText,
                  SlotMetadata& metadata) {
  // A cache that was never set up has nowhere to put the folders.
  if (cache.Root() == nullptr) return false;
  std::shared_ptr<CSaveGameDir> nodes[kSlotCount];
  CSaveGameDir* folders[kSlotCount];
  for (int n = 0; n < kSlotCount; ++n) {
    // No parent yet: a failed fill drops these nodes and the cache keeps its old folders.
    nodes[n] = std::make_shared<CSaveGameDir>(nullptr, ProfileSlotName(n));
    folders[n] = nodes[n].get();
  }
  if (!FillCacheWithSlot(blob, folders, kSlotCount, secondText, metadata)) return false;
  for (int n = 0; n < kSlotCount; ++n) {
    // A slot without files in the blob loses its cached folder, so an empty blob clears all slots.
    if (!nodes[n]->children.empty())
      AddEntry(*cache.Root(), nodes[n]);
    else
      cache.DeleteDirectory(ProfileSlotName(n));
  }
  return true;
}

namespace {
SlotMetadata gSlotMetadata;
ByteBuffer gSlotBlob;
}  // namespace

SlotMetadata& CurrentSlotMetadata() { return gSlotMetadata; }
ByteBuffer& CurrentSlotBlob() { return gSlotBlob; }

void ClearSlotBlobState() {
  gSlotMetadata.clear();
  gSlotBlob = ByteBuffer();
}
