// The test build is optimised a little and keeps only line tables: a sanitizer's report must
// still name the file and the line of the fault, or a failure in the run says nothing useful.
#include <gtest/gtest.h>

#include <string>

// GCC tells a build with AddressSanitizer by a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define KORVANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(KORVANE_ADDRESS_SANITIZER)

// The report carries its stack when the program is run by hand too, not only under the test
// command's UBSAN_OPTIONS.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

namespace {

// Writes one element past a heap block; returns the line of the write.
__attribute__((noinline)) int WritePastEnd(int index) {
  volatile int* block = new int[4];
  block[index] = 1;
  const int line = __LINE__ - 1;
  delete[] block;
  return line;
}

}  // namespace

TEST(SanitizerReport, NamesTheFileAndLineOfAWritePastAHeapBlock) {
  // Inside the block, the write only tells its line.
  const int line = WritePastEnd(0);
  // Whichever check sees it first, the report's stack names the function, the file and the line.
  EXPECT_DEATH(
      WritePastEnd(4),
      "#0 [^\n]* in [^\n]*WritePastEnd[^\n]*sanitizer_report_test\\.cpp:" + std::to_string(line));
}

#endif
