#pragma once
// The packer's manifest: one entry a line, the entry name and the file that holds its data,
// separated by a tab (file paths may hold spaces). Blank lines and lines starting with '#' are
// skipped. Lines may end in CR LF.

#include <string>
#include <vector>

struct ManifestItem {
  std::string name;
  std::string path;
};

// Throws ArchiveError naming the line of the first malformed entry.
std::vector<ManifestItem> ParseManifest(const std::string& text);
