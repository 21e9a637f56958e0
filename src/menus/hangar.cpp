// The hangar's model: entering, the pilots, the squad entries and the catalogue, choosing a
// squad, the traveller, the launch, leaving, and the least input.
#include "menus/hangar.h"

#include <algorithm>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_list_readers.h"
#include "skills/tip_preview.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

constexpr int kEscapeKey = 27;
constexpr int kBackKey = 0x4000010E;  // SDLK_AC_BACK
constexpr int kDropFrame = 13;
// The classes a squad is sorted by; units of any other class are not offered.
const char* const kClassOrder[] = {"Prime", "Brute", "Ranged", "Science", "TechnoXeno"};
// Where the three special pilots stand in the pilot list.
const std::pair<int, const char*> kSpecialPilots[] = {
    {4, "Pilot_Vortiq"}, {10, "Pilot_Drux"}, {16, "Pilot_Pelmar"}};
const char* const kDefaultPilotType = "Pilot_Soldier";

Profile& CurrentProfile() { return GetProfile(""); }

// The squad definitions of the scripts name at most three unit types after the name.
Squad MakeSquad(const std::vector<std::string>& definition,
                const std::vector<std::shared_ptr<Pilot>>& pilots, int id) {
  Squad squad(definition, pilots);
  squad.id = id;
  return squad;
}

}  // namespace

Hangar::Hangar() {
  for (AnimTracker& t : dropTrackers) t = AnimTracker(0.5f, false);
}

Hangar::~Hangar() = default;

// ---- Entering ---------------------------------------------------------------------------------

void Hangar::Enter() {
  introTracker.SetDuration(4.0f);
  introTracker.Start(0.0f);
  if (advancedOptions.IsOpen()) advancedOptions.Close();
  padArea = 0;
  padItem = 7;
  // A second visit gives the first one's units back before making its own.
  for (Squad& squad : squads) squad.ReleasePawns();
  squads.clear();
  currentSquad = Squad();
  RebuildCatalogue();
  if (paletteButtons.empty()) {
    while (static_cast<int>(paletteButtons.size()) <
           CallLuaFunction<int>(gActiveLua, "GetColorCount"))
      paletteButtons.emplace_back("hangar_color");
  }
  startGameSound = SoundInstance{};
  PlaySound("/ui/general/pre_start_game", "", -1);
  hangarImage = gResourceControl.GetImage("strategy/hangar_main.png");

  BuildPilots();

  for (int i = 0; i < kSquadCount; ++i) {
    // Secret pilots' first names are drawn afresh for the squads from 10 on.
    if (i == kSecretSquad) ClearPilotNameCache();
    if (i == kCustomSquad) {
      Squad custom;
      custom.id = kCustomSquad;
      custom.name = GetLocalizedText("Hangar_Custom");
      squads.push_back(custom);
      continue;
    }
    squads.push_back(MakeSquad(GetSquadDefinition(i), pilots, i));
  }
  customPicks.clear();
  customSquad.clear();

  Profile& profile = CurrentProfile();
  int start = profile.GetLastSquad();
  if (start < 0 || start >= kSquadCount || !profile.IsSquadUnlocked(start)) start = 0;
  if (start == kCustomSquad) {
    // A stored list the builder could not have confirmed leaves the custom squad empty.
    const std::vector<int> stored = profile.GetLastCustom();
    const int size = static_cast<int>(mechCatalogue.size());
    const bool valid = stored.size() == 3 && std::all_of(stored.begin(), stored.end(),
                                                         [&](int i) { return i >= 0 && i < size; });
    if (valid) customPicks = stored;
    BuildCustomSquad();
  } else {
    SelectSquad(start);
  }
  if (!TravellerCanFly()) MoveTraveller();

  isOpen = true;
  fadeTracker.Start(0.0f);
  launchDone = false;
  launched_ = false;
  ResetLaunch();

  enterLanguage = GetLanguage();
  for (const std::shared_ptr<Pilot>& pilot : pilots)
    pilot->RefreshName(enterLanguage, enterLanguage);
  currentSquad.ValidateMechNames(enterLanguage);
}

void Hangar::EnterSkippingFade() {
  Enter();
  fadeTracker.SetProgress(1.0f);
  fadeTracker.Stop(true);
}

bool Hangar::IsOpen() const { return isOpen && !(fadeTracker.reverse && fadeTracker.active); }

void Hangar::RebuildCatalogue() {
  for (CatalogueMech& mech : mechCatalogue) gPawnFactory.RemovePawn(mech.pawn);
  mechCatalogue.clear();
  classGroups.clear();
  classTabButtons.clear();
  const Profile& profile = CurrentProfile();
  std::vector<CatalogueMech> found;
  for (int i = 0; i < kSquadCount; ++i) {
    if (i == kRandomSquad || i == kCustomSquad) continue;
    const std::vector<std::string> definition = GetSquadDefinition(i);
    for (std::size_t k = 1; k < definition.size(); ++k) {
      CatalogueMech mech;
      mech.unlocked = profile.IsSquadUnlocked(i);
      mech.mechType = definition[k];
      mech.squadName = definition[0];
      mech.mechClass = CallLuaMethod<std::string>(gActiveLua, mech.mechType, "GetClass");
      mech.pawn = gPawnFactory.CreatePawn(mech.mechType);
      found.push_back(mech);
    }
  }
  const int classCount = profile.IsSquadUnlocked(kSecretSquad) ? 5 : 4;
  for (int c = 0; c < classCount; ++c) {
    const std::string className = kClassOrder[c];
    MechClassGroup group;
    group.className = className;
    classTabButtons.emplace_back("Skill_Class" + className, Rect2D(-1, -1, -1, -1));
    for (CatalogueMech& mech : found) {
      if (mech.mechClass != className) continue;
      group.buttons.emplace_back("hangar_custommech");
      group.catalogueIndices.push_back(static_cast<int>(mechCatalogue.size()));
      mechCatalogue.push_back(mech);
      mech.pawn = nullptr;
    }
    classGroups.push_back(std::move(group));
  }
  // Units of a class the builder does not offer are not kept.
  for (CatalogueMech& mech : found) gPawnFactory.RemovePawn(mech.pawn);
}

// ---- Pilots -----------------------------------------------------------------------------------

void Hangar::BuildPilotList() {
  if (pilotListLanguage_ != GetLanguage()) pilotList_.clear();
  pilotListLanguage_ = GetLanguage();
  if (pilotList_.empty()) {
    pilotList_.push_back(nullptr);
    for (const std::string& id : gActiveLua.GetGlobalStringList("PilotList"))
      pilotList_.push_back(std::make_shared<Pilot>(id));
    for (const auto& [index, id] : kSpecialPilots) {
      const std::size_t at = std::min(static_cast<std::size_t>(index), pilotList_.size());
      pilotList_.insert(pilotList_.begin() + static_cast<std::ptrdiff_t>(at),
                        std::make_shared<Pilot>(id));
    }
  }
  pilotList_[0] = CurrentProfile().GetPilot();
}

std::shared_ptr<Pilot> Hangar::GetListPilot(int index) const {
  if (index < 0 || index >= static_cast<int>(pilotList_.size())) return nullptr;
  return pilotList_[static_cast<std::size_t>(index)];
}

bool Hangar::IsPilotAvailable(int index) const {
  // An index the list does not hold (a profile from a longer list) is not available.
  if (index < 0 || index >= static_cast<int>(pilotList_.size())) return false;
  const std::shared_ptr<Pilot>& pilot = pilotList_[static_cast<std::size_t>(index)];
  if (index == 0) return pilot != nullptr;
  return pilot && CurrentProfile().HasPilot(pilot->GetId());
}

void Hangar::BuildPilots() {
  BuildPilotList();
  pilots.clear();
  int last = CurrentProfile().GetLastPilot();
  if (last <= 0 || !IsPilotAvailable(last)) last = 1;
  std::shared_ptr<Pilot> first = GetListPilot(last);
  if (!first) first = std::make_shared<Pilot>("Pilot_Original");
  pilots.push_back(first);
  std::vector<std::string> recruits = CallLuaFunctionStringList(gActiveLua, "Pilot_Recruits");
  travellerSlot = 0;
  std::string travellerId;
  if (std::shared_ptr<Pilot> carried = GetListPilot(0)) {
    travellerId = carried->GetId();
    std::erase(recruits, travellerId);
    pilots[0] = carried;
    carried->SetRecruit(false);
  }
  // Two recruits, whatever the list holds: a short list is eked out with the unlockable pilots,
  // then with plain soldiers, so that three pilots always sit in the hangar.
  std::vector<std::string> spare;
  bool spareRead = false;
  while (pilots.size() < 3) {
    std::string id = TakeRandomString(recruits);
    if (id.empty()) {
      if (!spareRead) {
        spare = gActiveLua.GetGlobalStringList("PilotList");
        std::erase(spare, travellerId);
        spareRead = true;
      }
      id = TakeRandomString(spare);
    }
    if (id.empty()) id = kDefaultPilotType;
    auto recruit = std::make_shared<Pilot>(id);
    recruit->SetRecruit(true);
    pilots.push_back(recruit);
  }
  for (const std::shared_ptr<Pilot>& pilot : pilots) pilot->SetPortraitState(0);
}

void Hangar::SeatPilots() {
  for (std::size_t i = 0; i < currentSquad.pawns.size() && i < pilots.size(); ++i) {
    Pawn* pawn = currentSquad.pawns[i];
    if (!pawn->IsNotTechnoXeno()) continue;
    if (pawn->GetPilot() != pilots[i]) {
      pawn->SetPilot(pilots[i]);
    } else {
      // Already seated, but another entry's unit may have taken the pilot's mech id last.
      pilots[i]->SetMechId(pawn->GetId());
    }
  }
}

bool Hangar::TravellerCanFly() const {
  if (currentSquad.pawns.empty()) return true;
  if (travellerSlot < 0 || travellerSlot >= static_cast<int>(currentSquad.pawns.size()))
    return true;
  return currentSquad.pawns[static_cast<std::size_t>(travellerSlot)]->IsNotTechnoXeno();
}

void Hangar::MoveTraveller() {
  for (int step = 0; step < 3; ++step) {
    const int next = (travellerSlot + 1) % 3;
    std::swap(pilots[static_cast<std::size_t>(travellerSlot)],
              pilots[static_cast<std::size_t>(next)]);
    travellerSlot = next;
    if (TravellerCanFly()) break;
  }
  SeatPilots();
}

// ---- Squads -----------------------------------------------------------------------------------

std::vector<std::string> Hangar::GetSquadDefinition(int index) {
  if (index == kRandomSquad) return RollRandomSquad(false);
  return CallLuaStringListInt(gActiveLua, "getStartingSquad", index);
}

void Hangar::SelectSquad(int index) {
  if (index < 0 || index >= static_cast<int>(squads.size())) return;
  currentSquad = squads[static_cast<std::size_t>(index)];
  currentSquadIndex = index;
  Profile& profile = CurrentProfile();
  profile.SetLastSquad(index);
  if (index == kCustomSquad) profile.SetLastCustom(customSquad);
  achievementPanel.Rebuild();
  std::vector<Pawn*> sorted;
  for (const char* className : kClassOrder)
    for (Pawn* pawn : currentSquad.pawns)
      if (pawn->GetClass() == className) sorted.push_back(pawn);
  currentSquad.pawns = sorted;
  for (Pawn* pawn : currentSquad.pawns) {
    SetTipPreviewMech(pawn->GetClass(), pawn->GetType());
    pawn->ResetAppearance();
  }
  if (!TravellerCanFly()) MoveTraveller();
  SeatPilots();
}

void Hangar::BuildCustomSquad() {
  Squad& custom = squads[kCustomSquad];
  custom.ReleasePawns();
  custom.pawns.clear();
  std::vector<std::string> definition{GetLocalizedText("Hangar_Custom")};
  for (int pick : customPicks)
    if (pick >= 0 && pick < static_cast<int>(mechCatalogue.size()))
      definition.push_back(mechCatalogue[static_cast<std::size_t>(pick)].mechType);
  if (definition.size() > 1) custom = MakeSquad(definition, pilots, kCustomSquad);
  customSquad = customPicks;
  SelectSquad(kCustomSquad);
}

int Hangar::AvailableColourCount() const {
  const int count = CallLuaFunction<int>(gActiveLua, "GetColorCount");
  return CurrentProfile().IsSquadUnlocked(kSecretSquad) ? count : count - 1;
}

Squad Hangar::GetChosenSquad() {
  SeatPilots();
  return currentSquad;
}

// ---- Launch -----------------------------------------------------------------------------------

void Hangar::StartGame() {
  if (GetSetting("music_version", 0) == 0) SetMenuStage(2);
  startGameSound = PlayEvent("event:/ui/general/start_game", "", -1);
  ResetLaunch();
  for (Animation& drop : dropAnimations) drop.Start(true);
  launchState = -1;
  introTracker.SetDuration(0.5f);
  introTracker.Start(0.0f);
  gGamepad.RumbleForEvent("start_hangar");
}

void Hangar::ResetLaunch() {
  for (Animation& drop : dropAnimations) {
    drop = Animation("hangar_drop");
    drop.tracker.Stop(false);
  }
  for (AnimTracker& t : dropTrackers) {
    t = AnimTracker(0.5f, false);
    t.Stop(false);
  }
  launchTracker.Start(0.0f);
  launchTracker.Stop(false);
  launchFlashAlpha = 1.0f;
  launchState = kLaunchIdle;
}

void Hangar::UpdateLaunch() {
  introTracker.Update();
  for (Animation& drop : dropAnimations) drop.Update();
  for (AnimTracker& t : dropTrackers) t.Update();
  if (dropAnimations[2].GetFrame() == kDropFrame && dropAnimations[2].IsValid() &&
      !launchTracker.active) {
    launchTracker.SetDuration(1.0f);
    launchTracker.Start(0.0f);
  }
  launchTracker.Update();
  if (!launchTracker.ConsumeDone()) return;
  if (launchState > 1) {
    launchDone = true;
    launched_ = true;
    pilotList_.clear();
    return;
  }
  ++launchState;
  dropTrackers[static_cast<std::size_t>(launchState)].Start(0.0f);
  launchTracker.SetDuration(launchState == 2 ? 1.0f : 0.5f);
  launchTracker.Start(0.0f);
  gGamepad.RumbleForEvent("single_hangar");
}

// ---- Per frame and leaving --------------------------------------------------------------------

void Hangar::Update() {
  if (isOpen && !IsFadingOut() && GetLanguage() != enterLanguage) {
    for (const std::shared_ptr<Pilot>& pilot : pilots)
      pilot->RefreshName(enterLanguage, GetLanguage());
    currentSquad.RefreshNames(enterLanguage, GetLanguage());
    enterLanguage = GetLanguage();
  }
  if (isOpen && GameEventLog::IsEvent(GameEvent::SquadBought)) RebuildCatalogue();
  // Stand-in: the gamepad areas belong to the hangar's panels; outside gamepad input they rest.
  if (!IsGamepad()) padArea = 0;
  if (!(IsGamepad() && padArea == 2)) padItem = 7;
  fadeTracker.Update();
  if (fadeTracker.reverse && fadeTracker.ConsumeDone()) Exit();
}

void Hangar::FadeOut() { fadeTracker.StartReverse(-1.0f); }

void Hangar::Exit() {
  const bool wasLaunched = launched_ || launchDone;
  isOpen = false;
  fadeTracker.Stop(false);
  fadeTracker.reverse = false;
  launchDone = false;
  launched_ = false;
  if (studio::IsValid(startGameSound) && launchState <= 1)
    studio::Stop(startGameSound, studio::StopMode::Immediate);
  if (advancedOptions.IsOpen()) advancedOptions.Close();
  if (wasLaunched) {
    // The root object keeps the chosen squad's units and deletes the others itself.
    squads.clear();
    mechCatalogue.clear();
  } else {
    ReleaseUnits();
    currentSquad = Squad();
  }
  classGroups.clear();
}

void Hangar::ReleaseUnits() {
  for (Squad& squad : squads) squad.ReleasePawns();
  squads.clear();
  for (CatalogueMech& mech : mechCatalogue) gPawnFactory.RemovePawn(mech.pawn);
  mechCatalogue.clear();
}

// ---- Input ------------------------------------------------------------------------------------
// Stand-in: the hangar's full input comes with its panels; until then the start button opens the
// advanced options, whose Start launches, and the back button and Escape leave.

void Hangar::TakeAdvancedStart() {
  if (advancedOptions.TakeStartRequest()) StartGame();
}

void Hangar::OnMouseButton(int state, int button) {
  if (advancedOptions.IsOpen()) {
    advancedOptions.OnMouseButton(state, button);
    return TakeAdvancedStart();
  }
  if (state != 1 || launchState != kLaunchIdle || button != 1) return;
  if (startButton.IsHovered()) {
    advancedOptions.Open();
  } else if (backButton.IsHovered() && !IsGamepad()) {
    FadeOut();
  }
}

void Hangar::OnMouseMove(int x, int y) {
  if (advancedOptions.IsOpen()) return advancedOptions.OnMouseMove(x, y);
  if (IsGamepad()) return;
  if (fadeTracker.active || fadeTracker.GetProgress(-1.0f) == 0.0f) x = y = -1;
  startButton.OnMouseMove(x, y);
  backButton.OnMouseMove(x, y);
}

void Hangar::OnKey(int state, int key) {
  if (advancedOptions.IsOpen()) return advancedOptions.OnKey(state, key);
  if (state == 1 && (key == kEscapeKey || key == kBackKey)) FadeOut();
}

void Hangar::OnGamepadButton(int state, int button) {
  constexpr int kB = 1, kStart = 6;
  if (launchState != kLaunchIdle) return;
  if (advancedOptions.IsOpen()) {
    advancedOptions.OnGamepadButton(state, button);
    return TakeAdvancedStart();
  }
  if (state != 1) return;
  if (button == kB) {
    FadeOut();
  } else if (button == kStart && !currentSquad.pawns.empty()) {
    advancedOptions.Open();
  }
}
