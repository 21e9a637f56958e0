/*
 * Snapshots the live run's global state in the constructor and writes it back in Restore. The
 * object must be built before the save is read, since it copies whatever stands at that moment. It
 * keeps the applier and the power bar as bare pointers, so both must still exist when Restore
 * runs.
 */
#include "campaign/run_state.h"

#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board_space.h"
#include "campaign/game_map.h"
#include "campaign/island_map.h"
#include "mission/board_player.h"
#include "script/lua_env.h"
#include "skills/passive_skills.h"
#include "skills/tip_preview.h"
#include "units/effect_applier.h"

namespace {

// The settings a run save sets.
const char* const kRunSettings[] = {"save_version", "difficulty", "new_enemies",
                                    "new_missions", "new_equip",  "new_abilities"};

}  // namespace

LiveRunState::LiveRunState()
    : eventCounts_(GameEventLog::GetNamedCounts()),
      lastAction_(GameEventLog::SaveLastAction()),
      previewClasses_(GetTipPreviewMechClasses()),
      previewTypes_(GetTipPreviewMechTypes()),
      applier_(GetCampaignApplier()),
      gridBar_(BoardSpace::GetPowerBar()),
      globals_(gActiveLua) {
  // An unset key gets no entry, so Restore can tell unset from 0: if "new_equip" was unset and the
  // read stored 1, Restore removes it.
  for (const char* key : kRunSettings)
    if (HasSetting(key)) settings_[key] = GetSetting(key, 0);
}

void LiveRunState::Restore(GameMap* live) {
  globals_.Restore();
  for (const char* key : kRunSettings) {
    const auto saved = settings_.find(key);
    if (saved == settings_.end())
      RemoveSetting(key);
    else
      SetSetting(key, saved->second);
  }
  GameEventLog::RestoreNamedCounts(eventCounts_);
  GameEventLog::RestoreLastAction(lastAction_);
  SetCampaignApplier(applier_);
  BoardSpace::SetPowerBar(gridBar_);
  // The refused map's squad handed its mechs to the passive test and the weapon previews, and
  // took them away again when it went.
  ClearTipPreviewMechs();
  // The two lists are paired by index, and the shorter one ends the loop.
  for (std::size_t i = 0; i < previewClasses_.size() && i < previewTypes_.size(); ++i)
    SetTipPreviewMech(previewClasses_[i], previewTypes_[i]);
  if (live != nullptr)
    live->squad.HandOverPassiveSquad();
  else
    SetPassiveSquad({});
}
