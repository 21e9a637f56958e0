/*
 * Splits the manifest text into name and path pairs in one pass, keeping file order and throwing
 * at the first bad entry, so a caller gets the complete list or none.
 */
#include "manifest.h"

#include "formats/resource_archive.h"

std::vector<ManifestItem> ParseManifest(const std::string& text) {
  std::vector<ManifestItem> items;
  std::size_t start = 0;
  // Skipped lines are counted too, so an error's number matches what an editor shows.
  for (int lineNumber = 1; start < text.size(); ++lineNumber) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;

    const std::size_t tab = line.find('\t');
    const std::string where = "manifest line " + std::to_string(lineNumber);
    if (tab == std::string::npos) {
      throw ArchiveError(where + ": expected an entry name, a tab and a file path");
    }
    // Only the first tab splits; later ones stay in the path.
    ManifestItem item{line.substr(0, tab), line.substr(tab + 1)};
    if (item.name.empty()) throw ArchiveError(where + ": empty entry name");
    if (item.path.empty()) throw ArchiveError(where + ": empty file path for " + item.name);
    items.push_back(std::move(item));
  }
  return items;
}
