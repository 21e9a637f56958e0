#pragma once
// The in-memory save-game cache and its background flush, as the frame drives them.
// Until the cache holds files, every user file goes straight to the disk and there is
// nothing to flush.

void InitSaveCache();
void RequestSaveFlush();
// Once per frame: retires a finished flush or starts a requested one.
void UpdateSaveFlush();
// Blocks until no flush is running.
void WaitForSaveFlush();
