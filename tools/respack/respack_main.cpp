// respack OUTPUT MANIFEST: packs the files that the manifest names into the resource archive
// OUTPUT, in manifest order.

#include <cstdio>
#include <exception>

#include "formats/resource_archive.h"
#include "manifest.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: respack OUTPUT MANIFEST\n");
    return 2;
  }
  try {
    const std::vector<std::uint8_t> manifestBytes = ReadWholeFile(argv[2]);
    std::vector<ManifestItem> items;
    try {
      items = ParseManifest(std::string(manifestBytes.begin(), manifestBytes.end()));
    } catch (const ArchiveError& e) {
      // ParseManifest knows only line numbers, so the manifest's path is put in front here; read
      // failures need no such step because ReadWholeFile names the path itself.
      throw ArchiveError(std::string(argv[2]) + ": " + e.what());
    }
    std::vector<ArchiveEntry> entries;
    entries.reserve(items.size());
    std::size_t dataBytes = 0;
    // All inputs are in memory before the output is touched, so an unreadable file ends the run
    // with any earlier archive unchanged.
    for (const ManifestItem& item : items) {
      entries.push_back({item.name, ReadWholeFile(item.path)});
      // Counts file contents only, without names or tables.
      dataBytes += entries.back().data.size();
    }
    WriteResourceArchive(argv[1], entries);
    std::printf("respack: %zu entries, %zu bytes of data, written to %s\n", entries.size(),
                dataBytes, argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "respack: %s\n", e.what());
    return 1;
  }
  return 0;
}
