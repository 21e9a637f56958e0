// The board's per-frame update, and the small operations only it and the mission use:
// teleporter pads, tags, the leader kind, the population count and the neighbour terrain.
#include <algorithm>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/voice_link.h"
#include "core/constants.h"
#include "core/geometry.h"
#include "progress/achievements.h"
#include "skills/passive_skills.h"
#include "sound/sound.h"
#include "units/pawn.h"

namespace {

// Update asks this at three points, each time together with emergeIndex: when it notes stale
// paths, before the settled steps, and before handling the last action.
bool BusyForSettling(int busy) { return busy == 1 || busy == 2 || busy == 6 || busy == 8; }

// The radio line of the last action: the log holds the rules, the unit answers what they ask.
void RaiseRadioLine(const Pawn* actor) {
  const std::string& tileset = BoardSpace::GetTileset();
  // An acting unit that can't be found still raises the event, with a null unit and the tileset
  // alone.
  if (!actor) {
    GameEventLog::RaiseLastActionEvent(nullptr, tileset);
    return;
  }
  RadioUnit unit;
  unit.id = actor->GetId();
  unit.playerMech = actor->IsPlayerMech();
  unit.mech = actor->IsMech();
  unit.xenoEnemy = actor->MatchesTeam(TEAM_ENEMY_DEFAULT);
  unit.bot = actor->MatchesTeam(TEAM_BOTS);
  unit.shotsRemaining = actor->GetShotsRemaining();
  GameEventLog::RaiseLastActionEvent(&unit, tileset);
}

}  // namespace

// Runs one frame in a fixed order. Steps up to 16 happen every frame; the later ones change units
// for good and are held back until nothing is moving, so a busy board returns early and tries
// again next frame.
void Board::Update() {
  // 1.
  if (GetLanguage() != languageAtStart) {
    OnLanguageChanged();
    languageAtStart = GetLanguage();
  }
  // 2.
  int busy = GetBusyState();
  // Sampled at the start and used at step 18. If busy is 2 here and 0 by step 17, the paths are
  // cleared on that frame; if it was quiet both times, the cache is kept.
  const bool pathsDirty = BusyForSettling(busy) || emergeIndex != -1;
  // 3.
  BoardSpace::SetElectricSmoke(IsPassiveSkill("Electric_Smoke"));
  // 4.
  Shaker::Update();
  // 5. Weapon animations: a stopped one is deleted.
  for (std::size_t i = 0; i < weaponAnimations.size();) {
    // The index stays put after an erase, because the next animation slides into the same slot.
    if (weaponAnimations[i]->IsActive()) {
      weaponAnimations[i]->Update();
      ++i;
    } else {
      weaponAnimations.erase(weaponAnimations.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // 6. Shields for the buildings after a hit on them.
  if (GameEventLog::IsEvent(GameEvent::BuildingsHit) && IsPassiveSkill("Passive_CritDefense"))
    for (const Point& p : buildings)
      if (GetSpace(p).GetTerrain() == TERRAIN_BUILDING) GetSpace(p).AddShield();
  // 7.
  projectileAnimations.clear();
  // 8. The console's board commands, then the voice events asked for by scripts.
  TakeConsoleCommands();
  for (const std::string& event : pendingVoiceEvents)
    EngineLink<VoiceLink>::Get().TriggerVoiceEvent(event, -1, -1, -1);
  // Emptied so that each requested event is triggered once.
  pendingVoiceEvents.clear();
  // 9.
  tilesChanged = false;
  // Reset and recounted every frame, so the tracker holds how many tiles burn now rather than a
  // running total. Rust_B_3 works the same way for burning enemies.
  ResetTracker("Rust_B_2");
  // 10. Every tile.
  waterfallShown = false;
  for (auto& column : grid) {
    for (BoardSpace& tile : column) {
      // This kind comes from the last RefreshLeader, which during updates runs only on quiet
      // frames.
      tile.SetVinesKind(leaderKind);
      tile.Update();
      // The |= form calls TakePawnsChanged on every tile; a short-circuiting || would skip the
      // tiles after the first change.
      tilesChanged |= tile.TakePawnsChanged();
      if (tile.IsPod() && tile.IsFire()) tile.DestroyPod();
      if (tile.IsFire()) AddTrackerCount("Rust_B_2", 1);
      if (tile.IsWaterfallDrawn()) waterfallShown = true;
    }
  }
  // 11.
  if (tilesChanged) {
    // Done after the whole sweep, so the copies hold the terrain each tile has once it is updated.
    RefreshNeighbourTerrain();
    if (moveRecords.empty())
      for (Pawn* unit : pawns) unit->RefreshQueuedEffects();
  }
  // 12.
  ResetTracker("Rust_B_3");
  // 13. Every unit; one that should leave is removed and the same index is visited again.
  for (std::size_t i = 0; i < pawns.size();) {
    Pawn* unit = pawns[i];
    if (unit->ShouldLeaveBoard() && !unit->IsMech()) {
      RemovePawn(unit);
      continue;
    }
    if (unit->IsMutationTarget(leaderKind) && !gameOver) unit->SetMutation(leaderKind);
    if (!unit->IsDead() && unit->IsEnemy() && unit->IsFire()) AddAchievementProgress("Rust_B_3", 1);
    unit->Update();
    unit->SetTurnOrderHover(turnOrderHover >= 0);
    ++i;
  }
  // 14.
  UpdateSequence();
  // 15. Move previews: other units see the previewed moves only when the set changed.
  const bool changed = !(moveRecords == previousMoveRecords);
  // Compared before this copy and cleared after the loop, so a preview must be recorded again each
  // frame. The same record two frames running refreshes the other units only on the first.
  previousMoveRecords = moveRecords;
  for (const MoveRecord& record : moveRecords) {
    Pawn* unit = record.pawn;
    // A record is stale once its unit has left the starting tile or become busy.
    if (!unit || unit->GetSpace() != record.from || unit->IsBusy()) continue;
    GetSpace(record.to).SetPreviewPawn(unit);
    GetSpace(record.from).SetPreviewFlag(true);
    const bool grappled = unit->grappled;
    // The unit really stands on the target while the others recompute their effects, then goes
    // back. Its grappled state is saved first and restored last, so the round trip leaves it
    // unchanged.
    unit->MoveToSpace(record.to, true);
    if (changed)
      for (Pawn* other : pawns)
        if (other != unit && other->GetSpace() != highlightedPoint) other->RefreshQueuedEffects();
    unit->MoveToSpace(record.from, true);
    unit->SetGrappled(grappled);
  }
  moveRecords.clear();
  // 16. Emerge points: a point that turned to water or a hole is dropped from both lists.
  if (emergeMarks.empty())
    for (const Point& p : emergePoints) GetSpace(p).SetEmergingQuiet(true);
  // Walks backwards so an erase can't shift points still to be visited. emergeQueue pairs with
  // emergePoints by index but may be shorter, hence the bounds check.
  for (int i = static_cast<int>(emergePoints.size()) - 1; i >= 0; --i) {
    BoardSpace& tile = GetSpace(emergePoints[i]);
    if (tile.GetTerrain() != TERRAIN_HOLE && tile.GetTerrain() != TERRAIN_WATER) continue;
    tile.SetEmerging(false, false);
    emergePoints.erase(emergePoints.begin() + i);
    if (i < static_cast<int>(emergeQueue.size())) emergeQueue.erase(emergeQueue.begin() + i);
  }
  // 17. The rest waits for a quiet board.
  busy = GetBusyState();
  if (BusyForSettling(busy) || emergeIndex != -1) return;
  // 18.
  if (pathsDirty) ClearPathCache();
  // 19.
  RefreshLeader();
  // 20.
  for (Pawn* unit : pawns) {
    unit->GrantKillRewards();
    unit->ApplyDeathEffects();
  }
  // 21. Teleporter pads: the first unit new on a pad is sent on.
  for (int pad = 0; pad < static_cast<int>(teleports.size()); ++pad) {
    // An empty pad, or one holding a dead unit, forgets its history, so the next unit to step on
    // it counts as new.
    Pawn* unit = GetPawn(teleports[pad], false);
    if (!unit || unit->IsDead()) {
      SetTeleHistory(pad, -1);
      continue;
    }
    // Unit 7 on pad 0 with history -1 is sent on, and pad 1 records 7. Once it stands there, its
    // id matches and it stays instead of bouncing back. At most one pad is handled per frame.
    if (unit->GetId() != GetTeleHistory(pad)) {
      TeleportStep(pad);
      break;
    }
  }
  // 22. The last action, once everything has settled.
  if (!GameEventLog::HasLastAction()) return;
  // Read again because the rewards, death effects and teleport above may have started something.
  // The last action then stays in the log for a later frame.
  busy = GetBusyState();
  if (BusyForSettling(busy) || emergeIndex != -1) return;
  // A copy, since the log is reset below while the action's text, flags and target are still
  // needed.
  const LastAction action = GameEventLog::GetLastAction();
  Pawn* actor = GetPawn(action.pawn);
  RaiseRadioLine(actor);
  GameEventLog::ResetLastAction();
  for (const char* tracker : {"Archive_B_3", "Pinnacle_A_2", "Pinnacle_B_2"}) ResetTracker(tracker);
  const std::string& text = action.action;
  if (text != "Move" && !(action.flags & LastAction::kHurtFlag) &&
      IsPassiveSkill("Passive_VoidShock")) {
    const bool enraged = text.find("TC_Enrage") != std::string::npos;
    if (actor && (actor->IsEnemy() || enraged) && !actor->HasQueuedShot() &&
        !actor->IsVoidShockImmune()) {
      // With "TC_Enrage" in the action text the damage goes to the unit at the action's target;
      // otherwise the acting enemy takes it.
      Pawn* victim = enraged ? GetPawn(action.target) : actor;
      if (victim) {
        // Keeps a unit that was already dead from being marked as killed again.
        const bool wasAlive = !victim->IsDead();
        victim->ModifyHealth(-1, true, 0);
        BoardSpace& tile = GetSpace(victim->GetSpace());
        tile.AddAnimation("LightningBolt_Animated", 2);
        PlaySound("/weapons/electric_whip", "", -1);
        tile.ShowAlert("Passive_VoidShock_Name");
        if (wasAlive && victim->IsDead()) victim->MarkKilled();
      }
    }
  }
  if (actor && text != "Move") {
    BoardSpace& tile = GetSpace(actor->GetSpace());
    // A player's unit uses the looper up at once. Any other unit uses it only with no shot queued;
    // until then the tile keeps it.
    if (tile.looper == 1) {
      if (actor->IsPlayer()) {
        actor->GrantDoubleShot();
        tile.looper = 0;
      } else if (!actor->HasQueuedShot()) {
        tile.looper = 0;
        actor->RepeatShot(text);
      }
    }
  }
}

// With several living leaders the last in pawns wins: kinds 3 then 5 give 5. With none the kind is
// 0, and after the game ends it stays as it was.
void Board::RefreshLeader() {
  if (gameOver) return;
  leaderKind = 0;
  for (const Pawn* unit : pawns)
    if (unit->GetLeader() != 0 && !unit->IsDead()) leaderKind = unit->GetLeader();
  for (Pawn* unit : pawns)
    if (unit->IsMutationTarget(leaderKind)) unit->SetMutation(leaderKind);
}

void Board::RefreshNeighbourTerrain() {
  for (auto& column : grid)
    for (BoardSpace& tile : column)
      for (int d = 0; d < 4; ++d) {
        // Not checked against the board's edge, so GetSpace has to answer for points outside it.
        const Point n(tile.location.x + DIR_VECTORS[d].x, tile.location.y + DIR_VECTORS[d].y);
        tile.neighborTerrain[d] = GetSpace(n).GetTerrain();
      }
}

// Pads are stored in pairs, so index ^ 1 gives the partner: 2 and 3 lead to each other. Adding or
// removing a single pad would break every later pair.
void Board::AddTeleport(Point a, Point b) {
  const int mark = teleports.empty() ? 1 : 2;
  teleports.push_back(a);
  teleports.push_back(b);
  // New pads start at -1, nobody; existing entries keep their values.
  if (tele_history.size() < teleports.size()) tele_history.resize(teleports.size(), -1);
  for (const Point& pad : {a, b}) {
    GetSpace(pad).ClearSpace();
    GetSpace(pad).teleporter = mark;
  }
}

namespace {
// The tile at p and its partner pad when p is one.
std::vector<Point> WithPartnerPad(const std::vector<Point>& teleports, Point p) {
  std::vector<Point> points{p};
  for (size_t i = 0; i < teleports.size(); ++i)
    if (teleports[i] == p && (i ^ 1) < teleports.size()) points.push_back(teleports[i ^ 1]);
  return points;
}
}  // namespace

// Saves the partner pad as well, because a move onto a pad can change both tiles.
void Board::SaveUndoWithTeleport(Point p) {
  if (!IsValid(p)) return;
  for (const Point& q : WithPartnerPad(teleports, p))
    if (IsValid(q)) GetSpace(q).SaveUndoState();
}

// Undoes a move from back to left. Pads at back record whoever stands there now, so that unit
// isn't sent off again; a pad at left then takes back the unit that was swapped away.
void Board::RestoreTeleportUndo(Point left, Point back) {
  const int count = static_cast<int>(teleports.size());
  for (int pad = 0; pad < count; ++pad) {
    if (teleports[pad] != back) continue;
    const Pawn* unit = GetPawn(back, false);
    SetTeleHistory(pad, unit ? unit->GetId() : -1);
  }
  for (int pad = 0; pad < count; ++pad) {
    if (teleports[pad] != left) continue;
    const int partner = pad ^ 1;
    const int partnerHistory = GetTeleHistory(partner);
    SetTeleHistory(pad, -1);
    if (partner >= count) continue;
    // Only a unit that came through the pads in the swap goes back: a pad whose partner could
    // not send leaves a unit that stands on the partner where it is.
    if (Pawn* unit = GetPawn(teleports[partner], false); unit && unit->GetId() == partnerHistory) {
      // Recorded on this pad before the unit returns, so the next Update doesn't teleport it
      // again.
      SetTeleHistory(pad, unit->GetId());
      unit->SetSpace(left);
    }
    if (IsValid(teleports[partner])) GetSpace(teleports[partner]).RestoreUndoState();
  }
  if (IsValid(left)) GetSpace(left).RestoreUndoState();
  ClearPathCache();
}

// Queues the jump as an effect and writes both histories ahead of the arrival. A hole, water or
// crack at either end stops it.
void Board::TeleportStep(int pad) {
  const int partner = pad ^ 1;
  const int count = static_cast<int>(teleports.size());
  if (pad < 0 || pad >= count || partner >= count) return;
  const Point from = teleports[pad];
  const Point to = teleports[partner];
  Pawn* unit = GetPawn(from, false);
  if (!unit) return;
  SetTeleHistory(partner, unit->GetId());
  for (const Point& p : {from, to}) {
    const BoardSpace& tile = GetSpace(p);
    if (tile.GetTerrain() == TERRAIN_HOLE || tile.GetTerrain() == TERRAIN_WATER || tile.IsCracked())
      return;
  }
  if (unit->IsMech()) GameEventLog::AddEvent(GameEvent::MechTeleported, unit->GetId());
  Pawn* other = GetPawn(to, true);
  if (other) {
    // In a swap each pad records the unit about to arrive on it, so neither is sent back.
    SetTeleHistory(pad, other->GetId());
    if (other->MatchesTeam(TEAM_ENEMY_DEFAULT))
      GameEventLog::AddEvent(GameEvent::EnemyTeleported, 2147483647);
  } else {
    SetTeleHistory(pad, -1);
  }
  SkillEffect effect;
  // In a swap the first jump carries no delay and the second carries the full one.
  effect.AddTeleport(from, to, other ? 0.0f : FULL_DELAY);
  if (other) effect.AddTeleport(to, from, FULL_DELAY);
  AddEffect(effect);
  PlaySound("/props/teleport", "", -1);
}

void Board::RemoveTag(const std::string& tag) {
  // The set decides whether the tag exists; the list is searched only when it did.
  if (tagSet.erase(tag) == 0) return;
  auto it = std::find(tags.begin(), tags.end(), tag);
  if (it != tags.end()) tags.erase(it);
}

// Lists the buildings that still have health at the start of the count.
void Board::StartPopulationCount() {
  populationTimer.Start(0.0f);
  populationBuildings.clear();
  for (const Point& p : buildings)
    if (GetSpace(p).health.GetValue() > 0) populationBuildings.push_back(p);
}

void Board::OnLanguageChanged() {
  for (auto& column : grid)
    for (BoardSpace& tile : column) tile.ClearTileText();
}
