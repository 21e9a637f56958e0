#include "render/program_cache.h"

#include <GL/glew.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/file_helper.h"
#include "formats/save_slot.h"

namespace {

std::string gFolder;
// A start that finds the mark of one that loaded cached programs and never showed a frame takes
// no program from the files: the driver may have died on one of them.
bool gDistrusted = false;
// This start's mark is on the disk: set before the first cached program is handed to the
// driver, removed once a frame has been shown.
bool gMarked = false;

// Beside the folder, so that the folder holds only programs.
std::string MarkPath() { return gFolder.substr(0, gFolder.size() - 1) + ".unproven"; }

bool MarkExists() {
  struct stat st;
  return lstat(MarkPath().c_str(), &st) == 0;
}

// "KVPROG" and the layout's version.
constexpr char kMagic[8] = {'K', 'V', 'P', 'R', 'O', 'G', '0', '1'};
// A program's binary form is a few kilobytes; anything far larger is not one of ours.
constexpr uint64_t kLargestFile = 16u << 20;

// The file: the magic, the key, the driver's binary format, the binary's length and CRC-32,
// then the binary.
struct Header {
  char magic[8];
  uint64_t key;
  uint32_t format;
  uint32_t length;
  uint32_t crc;
  uint32_t unused;
};

uint64_t Fnv1a(uint64_t hash, const void* bytes, size_t length) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < length; ++i) {
    hash ^= p[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

uint64_t AddString(uint64_t hash, const char* text) {
  const std::string s = text ? text : "";
  // The terminating zero keeps "ab" + "c" apart from "a" + "bc".
  return Fnv1a(hash, s.c_str(), s.size() + 1);
}

bool BinaryProgramsTaken() {
  if (!GLEW_VERSION_4_1 && !GLEW_ARB_get_program_binary) return false;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

std::string FileOf(uint64_t key) {
  char name[32];
  snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
  return gFolder + name;
}

}  // namespace

void SetProgramCacheFolder(const std::string& folder) {
  gFolder = folder;
  if (!gFolder.empty() && gFolder.back() != '/') gFolder += '/';
  gDistrusted = !gFolder.empty() && MarkExists();
  // The mark found is removed with this start's own, once a frame has been shown.
  gMarked = gDistrusted;
  if (gDistrusted) {
    printf(
        "Program cache: the last start that loaded programs from %s showed no frame; compiling "
        "them again.\n",
        gFolder.c_str());
    fflush(stdout);
  }
}

void ProgramCacheFrameShown() {
  if (!gMarked) return;
  gMarked = false;
  if (unlink(MarkPath().c_str()) != 0 && errno != ENOENT)
    printf("Program cache: %s could not be removed.\n", MarkPath().c_str());
}

uint64_t ProgramCacheKey(const std::string& vertexSource, const std::string& pixelSource) {
  uint64_t hash = 14695981039346656037ull;
  for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION})
    hash = AddString(hash, reinterpret_cast<const char*>(glGetString(name)));
  hash = AddString(hash, vertexSource.c_str());
  return AddString(hash, pixelSource.c_str());
}

unsigned LoadCachedProgram(uint64_t key) {
  if (gFolder.empty() || gDistrusted || !BinaryProgramsTaken()) return 0;
  std::string file;
  if (!ReadDiskFile(FileOf(key), kLargestFile, file) || file.size() < sizeof(Header)) return 0;
  Header header;
  std::memcpy(&header, file.data(), sizeof header);
  const auto* binary = reinterpret_cast<const uint8_t*>(file.data()) + sizeof header;
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.key != key ||
      header.length != file.size() - sizeof header ||
      Crc32Update(binary, header.length, Crc32Init()) != header.crc)
    return 0;
  // A binary proves itself only when the driver draws with it: until a frame is shown, a mark
  // on the disk tells the next start that this one may have died of it. Without the mark the
  // file is not used.
  if (!gMarked) {
    if (!MakeDiskFolders(gFolder) || !WriteFileWhole(MarkPath(), "", 0)) return 0;
    gMarked = true;
  }
  const GLuint program = glCreateProgram();
  glProgramBinary(program, header.format, binary, static_cast<GLsizei>(header.length));
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_TRUE) return program;
  glDeleteProgram(program);
  // A refused binary leaves an error behind on some drivers; the compile that follows starts
  // clean.
  while (glGetError() != GL_NO_ERROR) {
  }
  return 0;
}

void AllowProgramSaving(unsigned program) {
  if (gFolder.empty() || !BinaryProgramsTaken()) return;
  glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

bool SaveCachedProgram(uint64_t key, unsigned program) {
  if (gFolder.empty() || !BinaryProgramsTaken()) return false;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0 || static_cast<uint64_t>(length) > kLargestFile) return false;
  std::vector<uint8_t> file(sizeof(Header) + static_cast<size_t>(length));
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.key = key;
  GLsizei written = 0;
  GLenum format = 0;
  glGetProgramBinary(program, length, &written, &format, file.data() + sizeof header);
  if (written != length) return false;
  header.format = format;
  header.length = static_cast<uint32_t>(length);
  header.crc = Crc32Update(file.data() + sizeof header, header.length, Crc32Init());
  std::memcpy(file.data(), &header, sizeof header);
  return MakeDiskFolders(gFolder) && WriteFileWhole(FileOf(key), file.data(), file.size());
}
