/*
 * Probes a profile folder for any file a run could be continued from.
 */
#include "profiles/run_save.h"

#include "app/file_helper.h"

bool HasRunSave(const std::string& folder) {
  const std::string save = folder + "saveData.lua";
  return PathExists(save) || PathExists(save + ".old") || PathExists(save + ".backup") ||
         PathExists(save + ".backup", true);
}
