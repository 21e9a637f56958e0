/*
 * Keeps the unowned current host; null restores the default, so lookups always succeed.
 */
#include "units/unit_host.h"

namespace {
UnitHost gDefaultHost;
UnitHost* gHost = &gDefaultHost;
}  // namespace

void SetUnitHost(UnitHost* host) { gHost = host ? host : &gDefaultHost; }

UnitHost& GetUnitHost() { return *gHost; }
