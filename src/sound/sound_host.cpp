/*
 * Keeps one replaceable, never-null sound host.
 */
#include "sound/sound_host.h"

namespace {
SoundHost gDefaultHost;
SoundHost* gHost = &gDefaultHost;
}  // namespace

// Null restores the default; the host isn't owned.
void SetSoundHost(SoundHost* host) { gHost = host ? host : &gDefaultHost; }

SoundHost& GetSoundHost() { return *gHost; }
