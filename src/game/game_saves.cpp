// The run saves: writing the run, loading it with its fallbacks, the undo saves, a new run and
// the end of a run.
//
// A run save is text that anyone may have edited. It runs in the save sandbox, and only the
// data it assigned reaches the game's environment. A load builds its campaign map aside and puts
// it in place only once the file has run, so a failed load leaves the live run as it was. The
// file a load came from stays as ".old" until a fresh "saveData.lua" has reached the disk.

#include <cstdio>

#include "app/file_helper.h"
#include "app/game_event_log.h"
#include "app/save_cache.h"
#include "app/save_flush.h"
#include "app/settings.h"
#include "battle_ui/tip_preview.h"
#include "campaign/game_map.h"
#include "game/game.h"
#include "game/save_text_link.h"
#include "mission/board_player.h"
#include "profiles/profile_store.h"
#include "profiles/run_save.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "script/save_globals.h"
#include "script/save_read.h"
#include "script/save_text.h"
#include "ui/confirm_box.h"
#include "units/pawn_factory.h"

namespace {

constexpr const char* kRunSave = "saveData.lua";
constexpr const char* kUndoSave = "undoSave.lua";
constexpr const char* kUndoLastSave = "undoLastSave.lua";

// A refused run save has been said on screen since the last save that was written.
bool gRunSaveRefusalShown = false;

void PrintLine(const char* line) {
  printf("%s\n", line);
  fflush(stdout);
}

void RemoveIfPresent(const std::string& path) {
  if (PathExists(path)) RemoveFile(path);
}

}  // namespace

std::string Game::ProfileFolder() {
  // Without a current profile (none made yet) the runs live in the user folder.
  const std::string folder = GetCurrentProfileFolder();
  return folder.empty() ? GetUserFolder() : folder;
}

void Game::Save(const std::string& name) {
  if (GetMode() != GameMode::kCampaign || !gameMap_) return;
  if (gameMap_->CheckGameOver() != RunEnd::kNone) return;
  Profile& profile = CurrentProfile();
  profile.Save();
  const std::string text = gameMap_->GetSaveText();
  const bool buffered =
      HasCurrentProfile() && GetSetting("buffered_save", 0) == 1 && name != kUndoSave;
  // A save the cache would not take (too big, or no place for it) keeps the last good one, and
  // the player is told, once until a save is written again.
  if (text.size() > gSaveCacheConfig.largestFile ||
      (!buffered && !WriteTextFile(ProfileFolder() + name, text))) {
    printf("The run could not be saved as %s; its last save is kept.\n", name.c_str());
    fflush(stdout);
    if (!gRunSaveRefusalShown) screens_.confirm->ShowMessage("Warning_RunNotSaved");
    gRunSaveRefusalShown = true;
    return;
  }
  gRunSaveRefusalShown = false;
  if (buffered) {
    profile.SetBufferedSaveText(text);
    return;
  }
  // The end of the frame starts the flush that takes it to the disk.
  RequestSaveFlush();
  if (name == kRunSave) DropOldCopyOnceSaved();
}

void Game::DropOldCopyOnceSaved() {
  if (oldCopy_.empty()) return;
  RequestSaveFlush();
  WaitForSaveFlush();
  // A failed flush hands its changes back to the cache: then the copy stays for the next try.
  if (gSaveGameCache.HasActions() || !PathExists(ProfileFolder() + kRunSave, true)) return;
  RemoveIfPresent(oldCopy_);
  oldCopy_.clear();
  RequestSaveFlush();
}

bool Game::RunRunSave(const std::string& path, std::unique_ptr<GameMap>& loaded) {
  if (path.empty()) return false;
  LuaTable assigned;
  SaveTextBudget budget;
  budget.longestString = kMaxRunSaveStringLength;
  if (!RunSaveText(gActiveLua, path, assigned,
                   EngineLink<SaveTextLink>::Get().RunSaveConstructors(), budget)) {
    // The log's "LoadFile Error:" line holds Lua's message; the last error holds it too.
    const std::string error = gActiveLua.GetError();
    const std::string start = "Lua Error: ";
    if (loadRefusal_.empty())
      loadRefusal_ = error.rfind(start, 0) == 0 ? error.substr(start.size()) : error;
    // The brace hint follows the message after a blank line: the screen takes one line.
    loadRefusal_ = loadRefusal_.substr(0, loadRefusal_.find('\n'));
    return false;
  }
  // A read writes its own map only, but the save's blocks and the scripts' LoadGame write the
  // game's environment, the one Lua state every script shares: a refused read puts its globals
  // back.
  GlobalsSnapshot liveGlobals(gActiveLua);
  CopySaveGlobals(gActiveLua, assigned, GameMap::SaveGlobalNames());
  // The units a damaged read made before it stopped are deleted with its map.
  const std::vector<Pawn*> before = gPawnFactory.GetPawns();
  loaded = NewGameMap();
  readingMap_ = loaded.get();
  const bool accepted = ReadSaveData(path, [&] { loaded->LoadSave(); });
  readingMap_ = nullptr;
  if (accepted) return true;
  if (loadRefusal_.empty()) loadRefusal_ = LastSaveRefusal();
  loaded.reset();
  gPawnFactory.DeletePawnsExcept(before);
  liveGlobals.Restore();
  RelinkLiveRun();
  return false;
}

void Game::RelinkLiveRun() {
  ActiveLuaLinks& links = EngineLink<ActiveLuaLinks>::Get();
  links.SetGame(gActiveLua, gameMap_.get());
  BoardPlayer* mission = gameMap_ ? gameMap_->GetMission() : nullptr;
  links.SetBoard(gActiveLua, mission ? mission->GetBoard() : nullptr);
}

bool Game::LoadSave(const std::string& name) {
  const std::string folder = ProfileFolder();
  const std::string path = folder + name;
  std::string backup;
  std::string old;
  std::string undo;
  if (name == kRunSave) {
    backup = path + ".backup";
    old = path + ".old";
    undo = folder + kUndoSave;
  }
  // The flush keeps ".backup" on the disk only; the cache takes it in when it is needed.
  const bool hasBackup = !backup.empty() && (PathExists(backup) || PathExists(backup, true));
  // A run loaded earlier whose fresh save never reached the disk (the game was ended first).
  const bool hasOld = !old.empty() && PathExists(old);
  loadRefusal_.clear();
  if (name == kRunSave ? !HasRunSave(folder) : !PathExists(path)) return false;

  SetAchievementsSuspended(true);
  std::unique_ptr<GameMap> loaded;
  std::string loadedFrom;
  if (RunRunSave(path, loaded)) {
    loadedFrom = path;
  } else {
    gActiveLua.ClearError();
    // A missing run save is no damaged one: only a file that did not run is kept aside, whole,
    // and its backup stays on the disk for the steps below.
    if (PathExists(path)) {
      SetAsideFile(path, path + ".corrupted");
      PrintLine("Save file corrupted, could not run!");
    } else {
      PrintLine("Save file missing!");
    }
    if (!hasBackup && !hasOld) {
      PrintLine("No backup!");
      SetAchievementsSuspended(false);
      return false;
    }
    PrintLine("Backup exists, loading...");
    // The copy of the last loaded run is newer than the backup when both are there.
    if (hasOld && RunRunSave(old, loaded)) {
      loadedFrom = old;
    } else {
      gActiveLua.ClearError();
      if (hasBackup) {
        CacheDiskFile(backup);
        if (RunRunSave(backup, loaded)) loadedFrom = backup;
      }
    }
    if (loadedFrom.empty()) {
      gActiveLua.ClearError();
      PrintLine("Backup failed too! Checking for undo save.");
      if (!RunRunSave(undo, loaded)) {
        gActiveLua.ClearError();
        PrintLine("Undo save failed, giving up.");
        SetAchievementsSuspended(false);
        return false;
      }
      // The run goes on from the undo save; the backup's copy is what it came from.
      loadedFrom = hasBackup ? backup : undo;
    }
  }

  gameMap_ = std::move(loaded);
  gameMap_->AcceptLoad();
  EnterCampaign();

  if (name != kUndoSave) {
    // The file the run came from stays, as ".old", until the next "saveData.lua" is on the disk;
    // the other run saves go.
    const std::string kept = path + ".old";
    if (loadedFrom != kept) {
      RemoveIfPresent(kept);
      if (loadedFrom != undo) MoveFile(loadedFrom, kept, false);
    }
    if (!backup.empty()) RemoveIfPresent(backup + ".old");
    Profile& profile = CurrentProfile();
    profile.ClearBufferedSaveText();
    RemoveIfPresent(folder + kRunSave);
    RemoveIfPresent(folder + kRunSave + ".backup");
    if (name != kRunSave) RemoveIfPresent(folder + kRunSave + ".old");
    profile.FlushBufferedSaves();
    oldCopy_ = PathExists(kept) ? kept : std::string();
  } else {
    GameEventLog::AddEvent(GameEvent::TurnStarted, kAnyEventValue);
  }
  GameEventLog::AddEvent(GameEvent::SaveRun, kAnyEventValue);
  SetAchievementsSuspended(false);
  return true;
}

void Game::DeleteSave() {
  Profile& profile = CurrentProfile();
  profile.ClearBufferedSaveText();
  const std::string folder = ProfileFolder();
  RemoveIfPresent(folder + kRunSave);
  RemoveIfPresent(folder + kRunSave + ".old");
  RemoveIfPresent(folder + kRunSave + ".backup");
  profile.FlushBufferedSaves();
  oldCopy_.clear();
}

void Game::RotateUndoSaves(const std::string& from, const std::string& to) {
  if (PathExists(from)) ReplaceFile(from, to);
}

void Game::StartNewGame(const Squad& squad) {
  DeleteSave();
  DiscardRun(squad);
  gameMap_ = NewGameMap();
  gameMap_->StartNewGame(squad);
  EnterCampaign();
  Save(kRunSave);
}

void Game::DiscardRun(const Squad& keep) {
  ClearTipPreviews();
  gameMap_.reset();
  gPawnFactory.DeletePawnsExcept(keep.pawns);
}

void Game::RunSaveTriggers() {
  const std::string folder = ProfileFolder();
  if (GameEventLog::IsEvent(GameEvent::ResetTurn)) {
    LoadSave(kUndoSave);
  } else if (GameEventLog::IsEvent(GameEvent::TurnStarted)) {
    RotateUndoSaves(folder + kUndoSave, folder + kUndoLastSave);
    Save(kUndoSave);
    CurrentProfile().FlushBufferedSaves();
  }
  if (unsaveableLastFrame_ && gameMap_ && gameMap_->IsSaveable()) Save(kRunSave);
  if (GameEventLog::IsEvent(GameEvent::SaveRun)) Save(kRunSave);
  unsaveableLastFrame_ = !(gameMap_ && gameMap_->IsSaveable());
}
