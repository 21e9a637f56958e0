#include "progress/profiles.h"

#include "app/save_cache.h"

void Profile::FlushBufferedSaves(Profile* /*profile*/, int /*flag*/) {
  // Profiles buffer no saves yet; the flush request is what a quit needs.
  RequestSaveFlush();
}

void LoadAllProfiles() {}

Profile* GetProfile(const std::string& /*name*/) { return nullptr; }
