#include "app/save_cache.h"

namespace {
bool gFlushRequested = false;
}

void InitSaveCache() { gFlushRequested = false; }
void RequestSaveFlush() { gFlushRequested = true; }
void UpdateSaveFlush() { gFlushRequested = false; }
void WaitForSaveFlush() {}
