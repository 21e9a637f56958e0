#pragma once
// Draws from the platform's global generator (rand/srand): one sequence for the whole
// program, repeatable for a given seed. "%" below is the truncating remainder.

#include <array>
#include <cstdint>

int Random();
void SeedRandom(int seed);
// A fresh value that differs from `previous` (up to ten redraws, then previous + 2).
int RandomNot(int previous);
// 0 when n is 0, else r % n.
int random_int(int n);
// b when a equals b, else a + r % (b - a): a is possible, b is not.
int random_int(int a, int b);
// A 1-in-n chance; false for n <= 0.
bool random_bool(int n);
// An a-in-b chance; false for b <= 0.
bool random_bool(int a, int b);
// -1 with a 1-in-n chance, else 1; 1 for n <= 0.
int RandomFlip(int n);
// An index below n other than `except`; 0 when n is 0 or 1.
int RandomIndexExcept(int n, int except);
// True with p percent chance.
bool PercentChance(int p);
// Below x, in thousandths.
float RandomFloatBelow(float x);
// From min up to (not including) max, in thousandths.
float RandomFloat(float min, float max);

// The generator's whole state, set aside so that a sequence of draws spread over several frames
// goes on where it stopped whatever else draws in between: Save, let others draw, Restore, and
// the next draw is the one that would have followed the saved ones.
class RandomState {
 public:
  static RandomState Save();
  void Restore() const;

 private:
  // The C library's generator of rand(): 31 words of state behind a word telling its position.
  std::array<std::uint32_t, 32> words_{};
};
