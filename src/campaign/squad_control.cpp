/*
 * Runs the squad's state between missions: it sets up a new run, prepares an island, settles the
 * pilots after a mission, and writes and reads the SquadData block. The current squad and the
 * meter are the shared state; the upgrade screen and the store are given the meter's address, so a
 * new run or a load resets it by assignment in place. SetupSquad and Load both pass mechs through
 * SetSquadPawns, which numbers them. Armory calls are forwarded to the upgrade screen, which holds
 * the items.
 */
#include "campaign/squad_control.h"

#include <algorithm>
#include <set>

#include "app/screen_metrics.h"
#include "battle_ui/voice_box.h"
#include "core/colors.h"
#include "core/lua_table_writer.h"
#include "core/random.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "progress/squad_record.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_lookups.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "skills/passive_skills.h"
#include "skills/power_slots.h"
#include "skills/skill.h"
#include "skills/tip_preview.h"
#include "sound/sound.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// A sub-table of the block; one that is there but holds no table is a damaged save.
LuaTable SubTable(const LuaTable& data, const std::string& key) {
  const LuaTable table = data.GetTable(key);
  // An absent key is accepted and yields what GetTable returned; only a key that exists with
  // another kind of value is refused.
  if (data.Exists(key) && !table.IsTable()) RefuseSave("\"" + key + "\" is not a table");
  return table;
}

constexpr int kSmallPopup = 450;
constexpr int kCorporationPopup = 660;

}  // namespace

// ---- Construction ------------------------------------------------------------------------------

SquadControl::SquadControl() {
  buttonPulse.Start(0.0f);
  // Priority order: GetOpenWindow returns the first open entry, so the tutorial offer comes before
  // the rest and the leave confirmation last.
  windows = {&tutorialChoice, &pilotNews, &upgradeScreen, &corpWindow,
             &corpReward,     &store,     &leaveConfirm};
  stack_.Push(buttonsScreen_);
  // Pushed in reverse so that the first window ends on top of the stack, above the buttons pushed
  // before the loop. Each screen is its own heap object, so it keeps its address while the vector
  // grows.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (*it == &upgradeScreen)
      windowScreens_.push_back(std::make_unique<UpgradeScreen>(upgradeScreen));
    else
      windowScreens_.push_back(std::make_unique<WindowScreen>(**it, false));
    stack_.Push(*windowScreens_.back());
  }
  upgradeScreen.SetReputationMeter(&meter);
  storeFont = storeButton.GetFont();
  storeButton.SetActive(false);
  rewardButton.SetActive(false);
  rewardFont = rewardButton.GetFont();
}

SquadControl::~SquadControl() { currentSquad = Squad(); }

// ---- The voice popups' holder ------------------------------------------------------------------

Pawn* SquadControl::GetPawn(int id) const {
  for (Pawn* pawn : currentSquad.pawns)
    if (pawn->GetId() == id) return pawn;
  return nullptr;
}

Point SquadControl::GetPortraitPosition(int id, int width) const {
  const std::vector<Pawn*>& pawns = currentSquad.pawns;
  // The tab is chosen by position in the list, not by id: the second mech uses "upgrade_tab2", and
  // the portrait's own offset is added to the tab's location.
  for (size_t i = 0; i < pawns.size(); ++i)
    if (pawns[i]->GetId() == id)
      return GetImageLoc("upgrade_tab" + std::to_string(i + 1)) +
             GetImageLoc("upgrade_tab_portrait");
  return GetImageLoc("strategy_ceo_portrait") - Point(width / 2, 0);
}

int SquadControl::GetPopupWidth(int id) const {
  return id < kCorporationSpeaker ? kSmallPopup : kCorporationPopup;
}

// ---- The current squad -------------------------------------------------------------------------

void SquadControl::SetSquadPawns(const std::vector<Pawn*>& pawns) {
  Squad& squad = currentSquad;
  // An empty list means keep the mechs already there; SetupSquad relies on this after filling the
  // current squad itself.
  if (!pawns.empty()) squad.pawns = pawns;
  upgradeScreen.SetMechs(squad.pawns);
  for (size_t i = 0; i < squad.pawns.size(); ++i) {
    Pawn* pawn = squad.pawns[i];
    pawn->SetMech();
    // Ids follow list positions, which lets GetAnotherVoicePawn return a position as an id.
    pawn->SetId(static_cast<int>(i));
  }
  if (!reading_) HandOverSquad();
}

void SquadControl::HandOverSquad() {
  ClearTipPreviewMechs();
  for (const Pawn* pawn : currentSquad.pawns) SetTipPreviewMech(pawn->GetClass(), pawn->GetType());
}

Squad SquadControl::GetSquadCopy() const { return currentSquad; }

const std::vector<Pawn*>& SquadControl::GetPawns() const { return currentSquad.pawns; }

SquadRecord SquadControl::GetCurrentSquad() const { return currentSquad.BuildRecord(); }

// ---- Resources ---------------------------------------------------------------------------------

void SquadControl::AddRepairs(int delta) {
  if (delta > 0) PlaySound("/ui/map/gain_repairs", "", 0);
  // Kept on purpose: a cost may leave the squad owing kits.
  meter.SetRepairs(meter.GetRepairs() + delta);
}

void SquadControl::AddCores(int delta) {
  // Read before the meter changes, because the shortfall is measured against the old count: with 2
  // spare and a delta of -5, 3 cores must come out of the mechs.
  const int spare = meter.GetCores();
  meter.AddCores(delta);
  if (delta < 0 && -delta > spare)
    upgradeScreen.RemoveCores(-delta - spare);
  else
    upgradeScreen.RemoveCores(0);
}

void SquadControl::AddXpToAll(int xp) {
  for (Pawn* pawn : currentSquad.pawns)
    if (pawn->HasPilot()) pawn->GetPilot()->AddXp(xp);
}

// ---- The armory --------------------------------------------------------------------------------

void SquadControl::AddWeapon(const std::string& id) { upgradeScreen.AddWeapon(id); }

void SquadControl::AddWeaponItem(const std::shared_ptr<Skill>& weapon) {
  upgradeScreen.AddToInventory(InventoryEntry::FromWeapon(weapon));
}

void SquadControl::AddPilot(const std::string& id) { upgradeScreen.AddPilot(id); }

void SquadControl::AddPilotItem(const std::shared_ptr<Pilot>& pilot) {
  if (!pilot) return;
  if (pilot->IsSpecialSpecies()) TriggerVoiceEvent("KYV_Found", -1, -1, -1);
  upgradeScreen.AddToInventory(InventoryEntry::FromPilot(pilot));
}

void SquadControl::RemoveItem(const std::string& id) { upgradeScreen.RemoveItem(id); }

std::vector<std::string> SquadControl::GetItems() const { return upgradeScreen.GetItemIds(); }

// ---- Queries -----------------------------------------------------------------------------------

bool SquadControl::HasMechClass(const std::string& className) const {
  if (className == "Any" || className.empty()) return true;
  const std::vector<Pawn*>& pawns = currentSquad.pawns;
  return std::any_of(pawns.begin(), pawns.end(),
                     [&](const Pawn* pawn) { return pawn->GetClass() == className; });
}

int SquadControl::GetGridBonus() const {
  int bonus = 0;
  for (const Pawn* pawn : currentSquad.pawns)
    if (pawn->HasPilot()) bonus += pawn->GetPilot()->GetGridBonus();
  return bonus;
}

std::vector<std::shared_ptr<Pilot>> SquadControl::GetPilots(int flag) const {
  return upgradeScreen.GetPilots(flag);
}

bool SquadControl::HasArmoryItemOfKind(int kind) const {
  return upgradeScreen.HasArmoryItemOfKind(kind);
}

Pawn* SquadControl::GetRandomVoicePawn() const {
  const std::vector<Pawn*>& pawns = currentSquad.pawns;
  if (pawns.empty()) return nullptr;
  return pawns[static_cast<size_t>(random_int(static_cast<int>(pawns.size())))];
}

int SquadControl::GetAnotherVoicePawn(int id1, int id2) const {
  const std::vector<Pawn*>& pawns = currentSquad.pawns;
  std::vector<int> others;
  // With ids 0, 1, 2 and the arguments 0 and 2, only position 1 remains and is returned; passing
  // the same id twice leaves two to draw from.
  for (size_t i = 0; i < pawns.size(); ++i)
    if (pawns[i]->GetId() != id1 && pawns[i]->GetId() != id2) others.push_back(static_cast<int>(i));
  if (others.empty()) return -1;
  return others[static_cast<size_t>(random_int(static_cast<int>(others.size())))];
}

FocusWindow* SquadControl::GetOpenWindow() const {
  for (FocusWindow* window : windows)
    if (window->IsOpen()) return window;
  return nullptr;
}

bool SquadControl::IsWindowOpen() const { return GetOpenWindow() != nullptr; }

// The tutorial offer, pilot news, headquarters dialog and leave confirmation do not count here,
// unlike in IsWindowOpen.
bool SquadControl::IsBusy() const {
  return upgradeScreen.IsOpen() || corpReward.IsOpen() || store.IsOpen();
}

// Reading the request clears it, so one request is acted on once; TakeLeaveRequest works the same
// way.
bool SquadControl::TakeStartTutorial() {
  const bool taken = startTutorial;
  startTutorial = false;
  return taken;
}

bool SquadControl::TakeLeaveRequest() {
  const bool taken = leaveRequested;
  leaveRequested = false;
  return taken;
}

// ---- The run -----------------------------------------------------------------------------------

void SquadControl::SetupSquad(const Squad& squad) {
  meter = ReputationMeter();
  upgradeScreen.Reset();
  for (const char* tracker : {"Custom_1", "Custom_2", "Custom_3"}) ResetTracker(tracker);

  std::set<std::string> seenTypes;
  std::set<std::string> seenPassives;
  const std::string firstClass = squad.pawns.empty() ? "" : squad.pawns.front()->GetClassName();
  for (Pawn* pawn : squad.pawns) {
    // Custom_3 gains nothing only if every mech flies, Custom_2 only if all share the first mech's
    // class and no type repeats, and Custom_1 only if all are of one type. One mech can add 2 to
    // Custom_2: for types A, B, B with B of another class, the second mech adds 1 and the third
    // adds 2.
    if (!pawn->IsFlying()) AddAchievementProgress("Custom_3", 1, false);
    if (pawn->GetClassName() != firstClass) AddAchievementProgress("Custom_2", 1, false);
    if (seenTypes.count(pawn->GetType()) != 0) AddAchievementProgress("Custom_2", 1, false);
    seenTypes.insert(pawn->GetType());
    if (seenTypes.size() > 1) AddAchievementProgress("Custom_1", 1, false);

    // The list is a copy of shared pointers, so removing a skill from the mech below neither
    // shifts this loop nor frees the skill in use. Entry 0 is left out of the whole treatment.
    const std::vector<std::shared_ptr<Skill>> skills = pawn->GetSkills(true);
    for (size_t s = 1; s < skills.size(); ++s) {
      Skill& skill = *skills[s];
      if (skill.IsPassive()) {
        // A passive counts once per squad: a second carrier loses it, and the free power it
        // brought.
        if (!seenPassives.insert(skill.GetId()).second) {
          pawn->RemoveSkill(&skill);
          pawn->UpdateReactor();
          pawn->GetReactor().SetNormal(0);
          // The dropped copy skips the script call and the starting mark; the first carrier
          // already went through both.
          continue;
        }
      }
      CallLuaFunction<void>(gActiveLua, "removeWeapon", skill.GetLuaName());
      skill.SetStarting(true);
    }
    if (pawn->HasPilot()) {
      CallLuaFunction<void>(gActiveLua, "removePilot", pawn->GetPilot()->GetId());
      pawn->GetPilot()->SetStarting(true);
    }
  }

  Squad& current = currentSquad;
  // The caller may pass the current squad itself; its mechs, id and data then need no copying.
  if (&squad != &current) {
    current.pawns = squad.pawns;
    current.id = squad.id;
    current.data = squad.data;
  }
  current.name = squad.name;
  current.pilot = squad.pilot;
  SetSquadPawns({});
  store.SetInventory(&upgradeScreen, &meter);
}

void SquadControl::ResetForIsland(int securedIslands) {
  CommitSquadPower();
  corpWindow.Show(GetScreenCenter());
  bIsFavor = false;
  offerCombatTutorial = !IsTutorialSeen("Tutorial_Combat");
  leaveRequested = false;
  store.CreateStock(securedIslands);
  corpReward.RollRewards();
}

void SquadControl::CommitSquadPower() {
  for (Pawn* pawn : currentSquad.pawns) pawn->CommitPower();
}

void SquadControl::AfterMission(bool testDrive) {
  const std::vector<Pawn*>& pawns = currentSquad.pawns;
  for (Pawn* pawn : pawns) {
    if (pawn->HasPilot()) {
      // In a test drive the pilot is recovered even if the mech is dead, and MarkPilotKilled is
      // not reached.
      if (testDrive)
        pawn->GetPilot()->Recover(true);
      else if (pawn->IsDead())
        pawn->MarkPilotKilled();
    }
    pawn->EndMission();
  }
  // A second pass, once all mechs have ended the mission, turns the pilots' marks into news and
  // losses.
  for (Pawn* pawn : pawns) {
    if (!pawn->HasPilot()) continue;
    // A shared copy, because the pilot's id is still needed after SetPilot(nullptr) has taken the
    // pilot from the mech.
    const std::shared_ptr<Pilot> pilot = pawn->GetPilot();
    // Reported before survival is decided, so a pilot who survives is still added as a casualty,
    // and a killed pilot can be added as a promotion too.
    if (pilot->IsKilled()) pilotNews.AddCasualty(pilot);
    if (pilot->TakeLevelUp()) pilotNews.AddPromotion(pilot);
    if (pilot->IsKilled()) {
      // The passive is tested without regard to this pilot, so it covers them all; the two
      // abilities cover only their bearer.
      const bool survives = IsPassiveSkill("Passive_Medical") ||
                            pilot->HasAbility("Survive_Death") || pilot->HasAbility("Invulnerable");
      if (survives) {
        pilot->Recover(false);
      } else {
        pawn->SetPilot(nullptr);
        GetProfile("").AddPilotDeath(pilot->GetId());
      }
    }
    pawn->UpdateReactor();
  }
  pilotNews.Update();
}

void SquadControl::RefreshNames(int oldLanguage, int newLanguage) {
  for (const std::shared_ptr<Pilot>& pilot : GetPilots(0))
    if (pilot) pilot->RefreshName(oldLanguage, newLanguage);
  currentSquad.RefreshNames(oldLanguage, newLanguage);
}

// ---- The run save ------------------------------------------------------------------------------

std::string SquadControl::Save(bool skipPawns) const {
  LuaTableWriter writer;
  writer.OpenTable("SquadData");
  writer.NewLine();
  writer.WriteInt("money", meter.GetReputation());
  writer.WriteInt("cores", meter.GetCores());
  writer.WriteBool("bIsFavor", bIsFavor);
  writer.WriteInt("repairs", meter.GetRepairs());
  corpReward.Save(writer);
  writer.NewLine();
  // With this flag written, Load creates no mechs and leaves the current squad's list as it is.
  if (skipPawns) {
    writer.WriteBool("skip_pawns", true);
  } else {
    const std::vector<Pawn*>& pawns = currentSquad.pawns;
    for (size_t i = 0; i < pawns.size(); ++i) {
      writer.NewLine();
      writer.NewLine();
      writer.OpenTable("pawn" + std::to_string(i));
      pawns[i]->Save(writer);
      writer.CloseTable();
    }
  }
  writer.NewLine();
  upgradeScreen.SaveStorage(writer);
  store.Save(writer);
  writer.CloseTable();
  return writer.GetText();
}

void SquadControl::Load() {
  const LuaTable data = LuaTable::SaveBlock("SquadData");
  store.SetInventory(&upgradeScreen, &meter);
  meter = ReputationMeter();
  // Taken as stored: a debt of cores or kits comes back as a debt.
  meter.SetReputation(data.GetInt("money", 0));
  meter.SetCores(data.GetInt("cores", 0));
  meter.SetRepairs(data.GetInt("repairs", 0));
  bIsFavor = data.GetBool("bIsFavor", false);
  corpReward.Load(data);
  upgradeScreen.Reset();
  if (!data.GetBool("skip_pawns", false)) {
    std::vector<Pawn*> pawns;
    // Exactly kSquadSize records are read, however many Save wrote; a record without a type
    // becomes a PunchMech.
    for (int i = 0; i < kSquadSize; ++i) {
      const LuaTable record = SubTable(data, "pawn" + std::to_string(i));
      Pawn* pawn = gPawnFactory.NewPawn(record.GetString("type", std::string("PunchMech")), 1);
      pawn->Load(record);
      pawns.push_back(pawn);
    }
    SetSquadPawns(pawns);
  }
  upgradeScreen.Reset();
  upgradeScreen.LoadStorage(data);
  // The store reads its own lines; a stock list that is no table is a damaged save.
  SubTable(data, "CorpStore");
  store.Load(data);
  // A resumed run counts the opening tutorial as seen, while the combat tutorial is still offered
  // unless it was seen before.
  MarkTutorialSeen("Tutorial_Opening");
  offerCombatTutorial = !IsTutorialSeen("Tutorial_Combat");
}
