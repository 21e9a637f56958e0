#pragma once
// The game's packed archive as the whole-game fixtures load it: every picture (the pointer's
// aside) routed into the resource control, the battle's small pictures sharing textures as the
// game's load places them, and the classic fonts' files kept for the caller to add.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/data_dir.h"
#include "formats/resource_archive.h"
#include "render/resource_control.h"
#include "render/texture_loader.h"

// A font file of the archive: its name and its bytes (the font control reads them in place, so
// they must outlive it).
using ArchiveFont = std::pair<std::string, std::vector<std::uint8_t>>;

// Routes the archive's pictures into gResourceControl; returns its classic fonts.
inline std::vector<ArchiveFont> RouteArchivePictures() {
  std::vector<ArchiveFont> fonts;
  ResourceArchiveFile archive(DataDir() + "resource.dat");
  GL_BeginTexturePacking();
  for (const ArchiveIndexEntry& entry : archive.Entries()) {
    if (entry.name.rfind("fonts/Dovrik", 0) == 0)
      fonts.emplace_back(entry.name, archive.ReadData(entry));
    if (entry.name.rfind("img/", 0) != 0 || entry.name.rfind("img/mouse", 0) == 0) continue;
    const std::vector<std::uint8_t> data = archive.ReadData(entry);
    gResourceControl.RouteImage(entry.name, data.data(), static_cast<int>(data.size()));
  }
  GL_EndTexturePacking();
  return fonts;
}
