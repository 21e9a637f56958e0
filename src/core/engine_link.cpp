/*
 * Collects the reset functions that link types register on first install, and runs them all on
 * request.
 */
#include "core/engine_link.h"

#include <vector>

namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

void engine_link_detail::RememberReset(void (*reset)()) { Resets().push_back(reset); }

void ResetEngineLinks() {
  for (void (*reset)() : Resets()) reset();
}
