#include "core/random.h"

#include <cstdlib>
#include <cstring>

namespace {

// Two's-complement wrap instead of signed overflow, for extreme script arguments.
int WrapAdd(int a, int b) {
  return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
int WrapSub(int a, int b) {
  return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}

// A state for the C library's generator to stand on for a moment: initstate and setstate hand
// back the state in use with its position written into its first word, which is how that state
// is read and written here.
std::array<std::uint32_t, 32> gScratch{};
bool gScratchReady = false;

char* SwapToScratch() {
  char* scratch = reinterpret_cast<char*>(gScratch.data());
  if (gScratchReady) return setstate(scratch);
  gScratchReady = true;
  return initstate(1u, scratch, sizeof(gScratch));
}

}  // namespace

RandomState RandomState::Save() {
  RandomState saved;
  char* current = SwapToScratch();
  std::memcpy(saved.words_.data(), current, sizeof(saved.words_));
  setstate(current);
  return saved;
}

void RandomState::Restore() const {
  char* current = SwapToScratch();
  std::memcpy(current, words_.data(), sizeof(words_));
  setstate(current);
}

int Random() { return rand(); }

void SeedRandom(int seed) { srand(static_cast<unsigned>(seed)); }

int RandomNot(int previous) {
  int r = rand();
  for (int i = 0; i < 10 && r == previous; ++i) r = rand();
  if (r == previous) return WrapAdd(previous, 2);
  return r;
}

int random_int(int n) {
  if (n == 0) return 0;
  return rand() % n;
}

int random_int(int a, int b) {
  if (a == b) return b;
  return WrapAdd(a, rand() % WrapSub(b, a));
}

// Scripts reach the next three, so a non-positive n must not divide by zero.
bool random_bool(int n) {
  if (n <= 0) return false;
  return rand() % n == 0;
}

bool random_bool(int a, int b) {
  if (b <= 0) return false;
  return rand() % b < a;
}

int RandomFlip(int n) {
  if (n <= 0) return 1;
  return rand() % n == 0 ? -1 : 1;
}

int RandomIndexExcept(int n, int except) {
  if (static_cast<unsigned>(n) < 2u) return 0;
  int r;
  do {
    r = rand() % n;
  } while (r == except);
  return r;
}

bool PercentChance(int p) { return rand() % 100 < p; }

float RandomFloatBelow(float x) {
  int k = static_cast<int>(x * 1000.0f);
  if (k == 0) return 0.0f;
  return static_cast<float>(rand() % k) / 1000.0f;
}

float RandomFloat(float min, float max) {
  int lo = static_cast<int>(min * 1000.0f);
  int hi = static_cast<int>(max * 1000.0f);
  if (hi == lo) return static_cast<float>(lo) / 1000.0f;
  return static_cast<float>(WrapAdd(lo, rand() % WrapSub(hi, lo))) / 1000.0f;
}
