// datacache: runs the commands that make data files through a cache shared by every build folder
// and clone on this machine. When the same command has already run on inputs with the same
// bytes, its outputs are copied from the cache instead of made again.
//
//   datacache run KEY INPUT... -o OUTPUT... -- COMMAND...
//   datacache batch JOB_FILE
//
// KEY is the text that decides the outputs besides the inputs' bytes: the tool's name, version
// and arguments, without the paths of its inputs and outputs (those differ between build folders
// and clones). The INPUTs are every file the outputs are made from, the tool's own sources among
// them; their bytes, in this order, join KEY in the entry's name, so a changed input, tool source
// or argument makes the outputs again.
//
// "batch" does the same for each line of JOB_FILE, whose tab-separated fields are the arguments
// of one "run": many small commands (the pictures' renders) cost the build one process, and
// those whose outputs are in the cache start none.
//
// An entry is a folder of the outputs (o0, o1, ...) and a "sums" file in the format of
// sha256sum, written under a temporary name and renamed when whole. An entry whose files do not
// match their sums is removed and the command runs. Each use of an entry sets its folder's time,
// and about once a day the cache drops the entries unused for 30 days and then the least
// recently used ones beyond its size bound (KORVANE_DATA_CACHE_MAX_BYTES, default 2 GiB), so it
// never grows without end. The cache is only a help: without one (no home folder, a read-only or
// full disk) the command runs and the build goes on. KORVANE_DATA_CACHE names the cache folder
// (default: $XDG_CACHE_HOME/korvane/data).
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// SHA-256 (FIPS 180-4), enough for files of any length read in blocks.
class Sha256 {
 public:
  void Add(const unsigned char* data, size_t size) {
    length_ += size;
    while (size > 0) {
      const size_t take = std::min(size, block_.size() - used_);
      std::memcpy(block_.data() + used_, data, take);
      used_ += take;
      data += take;
      size -= take;
      if (used_ == block_.size()) {
        Compress();
        used_ = 0;
      }
    }
  }
  void Add(const std::string& text) {
    Add(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  }
  std::string Hex() {
    const uint64_t bits = length_ * 8;
    const unsigned char pad = 0x80;
    Add(&pad, 1);
    const unsigned char zero = 0;
    while (used_ != 56) Add(&zero, 1);
    for (int i = 7; i >= 0; --i) {
      const unsigned char byte = static_cast<unsigned char>(bits >> (i * 8));
      Add(&byte, 1);
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint32_t word : state_) {
      for (int i = 7; i >= 0; --i) hex += kDigits[(word >> (i * 4)) & 15];
    }
    return hex;
  }

 private:
  static uint32_t Rotate(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
  void Compress() {
    static const uint32_t kRound[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
        0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
        0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
        0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
        0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
        0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
        0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
        0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
        0xc67178f2};
    uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
      w[i] = (uint32_t{block_[i * 4]} << 24) | (uint32_t{block_[i * 4 + 1]} << 16) |
             (uint32_t{block_[i * 4 + 2]} << 8) | uint32_t{block_[i * 4 + 3]};
    }
    for (int i = 16; i < 64; ++i) {
      const uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<uint32_t, 8> v = state_;
    for (int i = 0; i < 64; ++i) {
      const uint32_t s1 = Rotate(v[4], 6) ^ Rotate(v[4], 11) ^ Rotate(v[4], 25);
      const uint32_t choose = (v[4] & v[5]) ^ (~v[4] & v[6]);
      const uint32_t t1 = v[7] + s1 + choose + kRound[i] + w[i];
      const uint32_t s0 = Rotate(v[0], 2) ^ Rotate(v[0], 13) ^ Rotate(v[0], 22);
      const uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
      const uint32_t t2 = s0 + majority;
      for (int j = 7; j > 0; --j) v[j] = v[j - 1];
      v[4] += t1;
      v[0] = t1 + t2;
    }
    for (int i = 0; i < 8; ++i) state_[i] += v[i];
  }

  std::array<uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                    0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::array<unsigned char, 64> block_{};
  size_t used_ = 0;
  uint64_t length_ = 0;
};

// The file's SHA-256 in hexadecimal, or nothing when it cannot be read.
std::optional<std::string> FileSum(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Sha256 sum;
  std::array<char, 65536> buffer;
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    sum.Add(reinterpret_cast<const unsigned char*>(buffer.data()),
            static_cast<size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) return std::nullopt;
  return sum.Hex();
}

struct Job {
  std::string key;
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  std::vector<std::string> command;
};

// KEY INPUT... -o OUTPUT... -- COMMAND...
std::optional<Job> ParseJob(const std::vector<std::string>& args) {
  if (args.size() < 4) return std::nullopt;
  Job job;
  job.key = args[0];
  size_t i = 1;
  for (; i < args.size() && args[i] != "-o"; ++i) job.inputs.push_back(args[i]);
  if (i < args.size()) ++i;
  for (; i < args.size() && args[i] != "--"; ++i) job.outputs.push_back(args[i]);
  if (i < args.size()) ++i;
  for (; i < args.size(); ++i) job.command.push_back(args[i]);
  if (job.outputs.empty() || job.command.empty()) return std::nullopt;
  return job;
}

std::optional<fs::path> CacheFolder() {
  auto env = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    return value ? value : "";
  };
  if (!env("KORVANE_DATA_CACHE").empty()) return fs::path(env("KORVANE_DATA_CACHE"));
  std::string base = env("XDG_CACHE_HOME");
  if (base.empty() && !env("HOME").empty()) base = env("HOME") + "/.cache";
  if (base.empty()) return std::nullopt;
  return fs::path(base) / "korvane" / "data";
}

// Runs the command and returns its exit status (127 when it cannot start).
int RunCommand(const std::vector<std::string>& command) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("datacache: fork");
    return 127;
  }
  if (child == 0) {
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    std::fprintf(stderr, "datacache: cannot run %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// The entry's name: KEY, the number of outputs and the sum of each input, in order.
std::optional<std::string> EntryName(const Job& job) {
  std::string material =
      "korvane data cache 1\n" + job.key + "\n" + std::to_string(job.outputs.size()) + "\n";
  for (const std::string& input : job.inputs) {
    std::optional<std::string> sum = FileSum(input);
    if (!sum) {
      std::fprintf(stderr, "datacache: cannot read %s\n", input.c_str());
      return std::nullopt;
    }
    material += *sum + "\n";
  }
  Sha256 key;
  key.Add(material);
  return key.Hex();
}

// A whole entry holds a sum for each output, in order, and every file matches its sum.
bool EntryIsWhole(const fs::path& entry, size_t outputs) {
  std::ifstream in(entry / "sums");
  if (!in) return false;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() != outputs) return false;
  for (size_t i = 0; i < outputs; ++i) {
    const std::string name = "o" + std::to_string(i);
    const std::string& line = lines[i];
    if (line.size() != 64 + 2 + name.size() || line.compare(64, std::string::npos, "  " + name)) {
      return false;
    }
    const std::optional<std::string> sum = FileSum(entry / name);
    if (!sum || line.compare(0, 64, *sum) != 0) return false;
  }
  return true;
}

void Touch(const fs::path& path) {
  std::error_code error;
  fs::last_write_time(path, fs::file_time_type::clock::now(), error);
}

// Writes the outputs into a new entry under a temporary name, renamed when whole; a failed step
// leaves the cache as it was.
void Store(const fs::path& cache, const fs::path& entry, const Job& job) {
  std::error_code error;
  fs::create_directories(cache, error);
  std::string pattern = (cache / ".new.XXXXXX").string();
  if (!mkdtemp(pattern.data())) return;
  const fs::path fresh = pattern;
  std::ostringstream sums;
  bool whole = true;
  for (size_t i = 0; whole && i < job.outputs.size(); ++i) {
    const std::string name = "o" + std::to_string(i);
    const std::optional<std::string> sum = FileSum(job.outputs[i]);
    whole = sum && fs::copy_file(job.outputs[i], fresh / name, error) && !error;
    if (whole) sums << *sum << "  " << name << "\n";
  }
  if (whole) {
    std::ofstream out(fresh / "sums.part");
    out << sums.str();
    out.close();
    whole = out.good();
  }
  if (whole) fs::rename(fresh / "sums.part", fresh / "sums", error);
  if (whole && !error) fs::rename(fresh, entry, error);
  if (!whole || error) fs::remove_all(fresh, error);
}

bool IsEntryName(const std::string& name) {
  return name.size() == 64 && std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Drops the entries unused for 30 days, then the least recently used ones until the cache is
// within its size bound, and temporary folders left by runs that stopped midway. It runs when
// the ".pruned" mark is a day old or missing.
void Prune(const fs::path& cache) {
  using namespace std::chrono_literals;
  std::error_code error;
  const fs::path mark = cache / ".pruned";
  const auto now = fs::file_time_type::clock::now();
  const fs::file_time_type marked = fs::last_write_time(mark, error);
  if (!error && now - marked < 24h) return;
  if (!fs::is_directory(cache, error)) return;
  std::ofstream(mark).close();
  Touch(mark);

  uintmax_t limit = uintmax_t{2} << 30;
  if (const char* text = std::getenv("KORVANE_DATA_CACHE_MAX_BYTES"); text && *text) {
    limit = std::strtoull(text, nullptr, 10);
  }
  struct Entry {
    fs::path path;
    fs::file_time_type used;
    uintmax_t size = 0;
  };
  std::vector<Entry> entries;
  uintmax_t total = 0;
  for (fs::directory_iterator it(cache, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const fs::file_time_type used = fs::last_write_time(it->path(), error);
    if (error) {
      error.clear();
      continue;
    }
    std::error_code ignored;
    if (name.starts_with(".new.")) {
      if (now - used > 24h) fs::remove_all(it->path(), ignored);
      continue;
    }
    if (!IsEntryName(name) || !it->is_directory(ignored)) continue;
    if (now - used > 30 * 24h) {
      fs::remove_all(it->path(), ignored);
      continue;
    }
    Entry entry{it->path(), used};
    for (fs::directory_iterator file(it->path(), ignored), last; !ignored && file != last;
         file.increment(ignored)) {
      std::error_code size_error;
      const uintmax_t size = file->file_size(size_error);
      if (!size_error) entry.size += size;
    }
    total += entry.size;
    entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.used < b.used; });
  for (const Entry& entry : entries) {
    if (total <= limit) break;
    std::error_code ignored;
    fs::remove_all(entry.path, ignored);
    total -= entry.size;
  }
}

// Copies the outputs from the cache or runs the command and stores them; returns the exit status.
int Run(const Job& job, const std::optional<fs::path>& cache) {
  std::error_code error;
  for (const std::string& output : job.outputs) {
    const fs::path parent = fs::path(output).parent_path();
    if (!parent.empty()) fs::create_directories(parent, error);
  }
  if (!cache) return RunCommand(job.command);

  const std::optional<std::string> name = EntryName(job);
  if (!name) return 1;
  const fs::path entry = *cache / *name;
  if (EntryIsWhole(entry, job.outputs.size())) {
    bool copied = true;
    for (size_t i = 0; copied && i < job.outputs.size(); ++i) {
      fs::copy_file(entry / ("o" + std::to_string(i)), job.outputs[i],
                    fs::copy_options::overwrite_existing, error);
      copied = !error;
    }
    if (copied) {
      Touch(entry);
      return 0;
    }
  } else if (fs::exists(entry, error)) {
    // Anything else under the entry's name is removed, so that this run can store a whole one.
    fs::remove_all(entry, error);
  }

  if (const int status = RunCommand(job.command); status != 0) return status;
  for (const std::string& output : job.outputs) {
    if (!fs::is_regular_file(output, error)) {
      std::fprintf(stderr, "datacache: the command did not make %s\n", output.c_str());
      return 1;
    }
  }
  Store(*cache, entry, job);
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: datacache run KEY INPUT... -o OUTPUT... -- COMMAND...\n"
               "       datacache batch JOB_FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  std::vector<Job> jobs;
  if (args[0] == "run") {
    std::optional<Job> job = ParseJob({args.begin() + 1, args.end()});
    if (!job) return Usage();
    jobs.push_back(*job);
  } else if (args[0] == "batch" && args.size() == 2) {
    std::ifstream in(args[1]);
    if (!in) {
      std::fprintf(stderr, "datacache: cannot read %s\n", args[1].c_str());
      return 2;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (line.empty()) continue;
      std::vector<std::string> fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      std::optional<Job> job = ParseJob(fields);
      if (!job) {
        std::fprintf(stderr, "datacache: %s:%d: not a job\n", args[1].c_str(), number);
        return 2;
      }
      jobs.push_back(*job);
    }
  } else {
    return Usage();
  }

  const std::optional<fs::path> cache = CacheFolder();
  for (const Job& job : jobs) {
    if (const int status = Run(job, cache); status != 0) return status;
  }
  if (cache) Prune(*cache);
  return 0;
}
