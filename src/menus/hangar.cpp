// The hangar's model: entering, the pilots, the squad entries and the catalogue, choosing a
// squad, the traveller, the windows' results, renaming, the builder's picks, the launch and
// leaving.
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
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// The frame of the third drop animation at which UpdateLaunch starts its timed steps.
constexpr int kDropFrame = 13;
// The classes a squad is sorted by; units of any other class are not offered.
const char* const kClassOrder[] = {"Prime", "Brute", "Ranged", "Science", "TechnoXeno"};
// The last resort of BuildPilots when both pilot lists have run out.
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
  // The casts give the differing layer types one common pointer type, which the braced list needs
  // for the loop.
  for (Screen* layer : {static_cast<Screen*>(&ownLayer_), static_cast<Screen*>(&builderLayer_),
                        static_cast<Screen*>(&pilotLayer_), static_cast<Screen*>(&squadLayer_),
                        static_cast<Screen*>(&padRenameLayer_), static_cast<Screen*>(&colourLayer_),
                        static_cast<Screen*>(&advancedLayer_)})
    windows_.Push(*layer);
}

Hangar::~Hangar() = default;

// ---- Entering ---------------------------------------------------------------------------------

void Hangar::Enter() {
  // Set on every visit, because StartGame shortens the same tracker to 0.5.
  introTracker.SetDuration(4.0f);
  introTracker.Start(0.0f);
  if (advancedOptions.IsOpen()) advancedOptions.Close();
  padArea = 0;
  padItem = kPadNothing;
  // A visit starts with no window, builder or rename of an earlier one.
  if (squadList.IsOpen()) squadList.Close();
  if (pilotScreen.IsOpen()) pilotScreen.Close();
  if (padRename.IsOpen()) padRename.Close();
  if (phoneRename.IsOpen()) phoneRename.Close();
  builderOpen = false;
  selectedClassTab = 0;
  padCatalogueIndex = -1;
  // Deactivated without CommitRename, so text left over from an earlier visit is dropped, not
  // written. The target has to be cleared as well: Update treats a target with an inactive field
  // as a finished rename and would write the text.
  if (renameField.IsActive()) renameField.Deactivate();
  renameTarget = kRenameNone;
  // A second visit gives the first one's units back before making its own.
  for (Squad& squad : squads) squad.ReleasePawns();
  // currentSquad holds pointers to the same units as one of these entries, so it is emptied along
  // with them.
  squads.clear();
  currentSquad = Squad();
  // Has to come before the stored custom picks are checked and used below, because those are
  // indices into this catalogue.
  RebuildCatalogue();
  // Made on the first visit and kept for later ones.
  if (paletteButtons.empty()) {
    while (static_cast<int>(paletteButtons.size()) <
           CallLuaFunction<int>(gActiveLua, "GetColorCount"))
      paletteButtons.emplace_back("hangar_color");
  }
  // Forgets the sound of an earlier launch, which may still be playing into the run. With the old
  // handle kept, leaving this visit without a launch would stop it in Exit.
  startGameSound = SoundInstance{};
  PlaySound("/ui/general/pre_start_game", "", -1);
  hangarImage = gResourceControl.GetImage("strategy/hangar_main.png");

  // The pilots come before the squads, as MakeSquad is given them.
  BuildPilots();

  // Each entry's place in the list must equal its squad number, because SelectSquad and
  // BuildCustomSquad index by it. That is why the custom squad gets an entry here even though it
  // has no units yet.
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
  // Squad 0 stands in for a stored number that is out of range or no longer unlocked.
  if (start < 0 || start >= kSquadCount || !profile.IsSquadUnlocked(start)) start = 0;
  if (start == kCustomSquad) {
    // A stored list the builder could not have confirmed leaves the custom squad empty.
    const std::vector<int> stored = profile.GetLastCustom();
    const int size = static_cast<int>(mechCatalogue.size());
    // Exactly three picks, each inside the catalogue: with 30 entries, a stored 4, 9, 30 is
    // refused because the last index is 29.
    const bool valid = stored.size() == 3 && std::all_of(stored.begin(), stored.end(),
                                                         [&](int i) { return i >= 0 && i < size; });
    if (valid) customPicks = stored;
    // Selects the custom squad as its last step, so both branches end with a selected squad, even
    // when the custom one is empty.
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

  // Remembers which language the names are in. Update compares it with the current one and passes
  // it on as the old language when the names have to change.
  enterLanguage = GetLanguage();
  for (const std::shared_ptr<Pilot>& pilot : pilots)
    pilot->RefreshName(enterLanguage, enterLanguage);
  currentSquad.ValidateMechNames(enterLanguage);
}

void Hangar::EnterSkippingFade() {
  // A normal entry whose fade-in is then set to its end and stopped.
  Enter();
  fadeTracker.SetProgress(1.0f);
  fadeTracker.Stop(true);
}

// Turns false as soon as the fade-out begins, while the isOpen member stays true until Exit. Code
// that has to run during the fade must look at the member.
bool Hangar::IsOpen() const { return isOpen && !(fadeTracker.reverse && fadeTracker.active); }

void Hangar::RebuildCatalogue() {
  // The catalogue has units of its own, made below, and they must be given back before the list
  // that names them is cleared.
  for (CatalogueMech& mech : mechCatalogue) gPawnFactory.RemovePawn(mech.pawn);
  mechCatalogue.clear();
  classGroups.clear();
  classTabButtons.clear();
  const Profile& profile = CurrentProfile();
  // The unlocks this catalogue was built from, kept for AreUnlocksChanged to compare with.
  catalogueUnlocks.clear();
  for (int i = 0; i < kSquadCount; ++i) catalogueUnlocks.push_back(profile.IsSquadUnlocked(i));
  // Works in two passes: first every unit of the fixed squads is collected in squad order, then
  // the units are moved into the catalogue class by class. Catalogue indices therefore run through
  // one class after another, and a different set of classes can shift them.
  std::vector<CatalogueMech> found;
  for (int i = 0; i < kSquadCount; ++i) {
    if (i == kRandomSquad || i == kCustomSquad) continue;
    const std::vector<std::string> definition = GetSquadDefinition(i);
    // Starts at 1 because entry 0 of a definition is the squad's name.
    for (std::size_t k = 1; k < definition.size(); ++k) {
      CatalogueMech mech;
      // Units of locked squads are listed too; the flag is what makes BuilderClick refuse them.
      mech.unlocked = profile.IsSquadUnlocked(i);
      mech.mechType = definition[k];
      mech.squadName = definition[0];
      mech.mechClass = CallLuaMethod<std::string>(gActiveLua, mech.mechType, "GetClass");
      mech.pawn = gPawnFactory.CreatePawn(mech.mechType);
      found.push_back(mech);
    }
  }
  // The fifth class, TechnoXeno, is offered only once the secret squad is unlocked.
  const int classCount = profile.IsSquadUnlocked(kSecretSquad) ? 5 : 4;
  for (int c = 0; c < classCount; ++c) {
    const std::string className = kClassOrder[c];
    MechClassGroup group;
    group.className = className;
    classTabButtons.emplace_back("Skill_Class" + className, Rect2D(-1, -1, -1, -1));
    for (CatalogueMech& mech : found) {
      if (mech.mechClass != className) continue;
      group.buttons.emplace_back("hangar_custommech");
      // Taken before the push, so it is the index that the unit is about to get: with 7 units
      // already listed, the button points to 7. Buttons and indices grow together and are matched
      // by position.
      group.catalogueIndices.push_back(static_cast<int>(mechCatalogue.size()));
      mechCatalogue.push_back(mech);
      // The catalogue's copy now holds the unit. Clearing the pointer here keeps the clean-up
      // after the loops from giving the same unit back.
      mech.pawn = nullptr;
    }
    classGroups.push_back(std::move(group));
  }
  // Units of a class the builder does not offer are not kept.
  for (CatalogueMech& mech : found) gPawnFactory.RemovePawn(mech.pawn);
}

// A squad missing from the stored list counts as a change, so an empty list also asks for a
// rebuild.
bool Hangar::AreUnlocksChanged() const {
  const Profile& profile = CurrentProfile();
  for (int i = 0; i < kSquadCount; ++i)
    if (i >= static_cast<int>(catalogueUnlocks.size()) ||
        catalogueUnlocks[static_cast<std::size_t>(i)] != profile.IsSquadUnlocked(i))
      return true;
  return false;
}

// ---- Pilots -----------------------------------------------------------------------------------

void Hangar::BuildPilots() {
  pilotScreen.BuildList();
  pilots.clear();
  int last = CurrentProfile().GetLastPilot();
  // Pilot 1 replaces a stored number that is zero, negative or not available now.
  if (last <= 0 || !pilotScreen.IsPilotAvailable(last)) last = 1;
  std::shared_ptr<Pilot> first = pilotScreen.GetPilot(last);
  if (!first) first = std::make_shared<Pilot>("Pilot_Original");
  pilots.push_back(first);
  std::vector<std::string> recruits = CallLuaFunctionStringList(gActiveLua, "Pilot_Recruits");
  travellerSlot = 0;
  std::string travellerId;
  // A carried pilot takes the first seat from the stored choice. His id is removed from the
  // recruits here and from the spare list below, so he can't sit in the hangar twice.
  if (std::shared_ptr<Pilot> carried = pilotScreen.GetCarriedPilot()) {
    travellerId = carried->GetId();
    std::erase(recruits, travellerId);
    pilots[0] = carried;
    carried->SetRecruit(false);
  }
  // Two recruits, whatever the list holds: a short list is eked out with the unlockable pilots,
  // then with plain soldiers, so that three pilots always sit in the hangar.
  std::vector<std::string> spare;
  bool spareRead = false;
  // An empty id means that a list has nothing left to give. With one recruit listed, seat 1 takes
  // that recruit and seat 2 draws from PilotList. The default type guarantees an id in every
  // round, so the loop ends with three pilots.
  while (pilots.size() < 3) {
    std::string id = TakeRandomString(recruits);
    if (id.empty()) {
      // The spare list is read at most once, and only when the recruits fall short.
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
  // Pilot i goes with unit i of the sorted squad, up to the shorter of the two lists. TechnoXeno
  // units are passed over, and the pilot of that place is left without a mech in this squad.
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
  // An empty squad, or a slot with no unit, counts as flyable, since there is nothing the
  // traveller would have to be moved away from.
  if (currentSquad.pawns.empty()) return true;
  if (travellerSlot < 0 || travellerSlot >= static_cast<int>(currentSquad.pawns.size()))
    return true;
  return currentSquad.pawns[static_cast<std::size_t>(travellerSlot)]->IsNotTechnoXeno();
}

void Hangar::MoveTraveller() {
  // Swaps the traveller with the next seat until he reaches a unit that takes a pilot. If none
  // does, three steps bring him back to where he began: from T, A, B the seats go to A, T, B, then
  // A, B, T, then T, B, A. The limit keeps a squad made up of TechnoXenos from looping forever.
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
  // The random squad is rolled again on every call, so two calls may differ; the others come from
  // the scripts. Either way the name comes first and the unit types after it.
  if (index == kRandomSquad) return RollRandomSquad(false);
  return CallLuaStringListInt(gActiveLua, "getStartingSquad", index);
}

void Hangar::SelectSquad(int index) {
  if (index < 0 || index >= static_cast<int>(squads.size())) return;
  // currentSquad is a value of its own that points to the entry's units. Sorting it below leaves
  // the order in the squads list alone.
  currentSquad = squads[static_cast<std::size_t>(index)];
  currentSquadIndex = index;
  Profile& profile = CurrentProfile();
  // The custom list first: choosing the squad saves the profile, and the list must be in it.
  if (index == kCustomSquad) profile.SetLastCustom(customSquad);
  profile.SetLastSquad(index);
  achievementPanel.Rebuild();
  // Puts the units in class order, keeping the given order within a class, and drops any unit
  // whose class isn't in the table. Science, Prime, Ranged becomes Prime, Ranged, Science. This
  // has to happen before the pilots are seated, because a unit's place decides its pilot.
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
  // Needs the squads list to be filled up to the custom entry. The old units are given back before
  // the entry is replaced.
  Squad& custom = squads[kCustomSquad];
  custom.ReleasePawns();
  custom.pawns.clear();
  std::vector<std::string> definition{GetLocalizedText("Hangar_Custom")};
  // Picks outside the catalogue are skipped. With none left, the entry stays without units.
  for (int pick : customPicks)
    if (pick >= 0 && pick < static_cast<int>(mechCatalogue.size()))
      definition.push_back(mechCatalogue[static_cast<std::size_t>(pick)].mechType);
  if (definition.size() > 1) custom = MakeSquad(definition, pilots, kCustomSquad);
  // Must be set before SelectSquad, which writes customSquad to the profile. customPicks can go on
  // changing in the builder without touching this confirmed list.
  customSquad = customPicks;
  SelectSquad(kCustomSquad);
}

int Hangar::AvailableColourCount() const {
  const int count = CallLuaFunction<int>(gActiveLua, "GetColorCount");
  // The last colour is held back until the secret squad is unlocked: of 10 colours, 9 are offered.
  return CurrentProfile().IsSquadUnlocked(kSecretSquad) ? count : count - 1;
}

Squad Hangar::GetChosenSquad() {
  // Seats the pilots once more, because the squads share them and another squad's unit may have
  // been the last to claim one.
  SeatPilots();
  return currentSquad;
}

// ---- Launch -----------------------------------------------------------------------------------

void Hangar::StartGame() {
  if (GetSetting("music_version", 0) == 0) SetMenuStage(2);
  startGameSound = PlayEvent("event:/ui/general/start_game", "", -1);
  // Renews the drop animations, so it has to run before they are started; it also sets
  // launchState, which is given its starting value after it.
  ResetLaunch();
  for (Animation& drop : dropAnimations) drop.Start(true);
  // One before the first drop tracker: UpdateLaunch raises it before using it as an index.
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
  // Backing out stops the launch where it is: its end must not start a run from a hangar that
  // is leaving.
  if (IsFadingOut()) return;
  introTracker.Update();
  for (Animation& drop : dropAnimations) drop.Update();
  for (AnimTracker& t : dropTrackers) t.Update();
  // The third drop animation gives the signal. The test for an inactive tracker keeps the wait
  // from starting over on every update that still shows this frame.
  if (dropAnimations[2].GetFrame() == kDropFrame && dropAnimations[2].IsValid() &&
      !launchTracker.active) {
    launchTracker.SetDuration(1.0f);
    launchTracker.Start(0.0f);
  }
  launchTracker.Update();
  if (!launchTracker.ConsumeDone()) return;
  // After a first wait of 1.0, the steps run as state 0 for 0.5, state 1 for 0.5 and state 2 for
  // 1.0. When that last wait ends, the state is 2 and the launch is complete. The check before the
  // increment also keeps the index below within the three trackers.
  if (launchState > 1) {
    launchDone = true;
    launched_ = true;
    pilotScreen.ClearList();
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
  // The names are converted from the old language to the new one, so enterLanguage may only be
  // updated after both calls.
  if (isOpen && !IsFadingOut() && GetLanguage() != enterLanguage) {
    for (const std::shared_ptr<Pilot>& pilot : pilots)
      pilot->RefreshName(enterLanguage, GetLanguage());
    currentSquad.RefreshNames(enterLanguage, GetLanguage());
    enterLanguage = GetLanguage();
  }
  weaponTipRect = Rect2D(0, 0, 0, 0);
  // The random rolls and the builder offer the mechs of the squads unlocked now: a squad bought
  // in the squad list or unlocked from the console takes part from the next frame on.
  if (isOpen && (GameEventLog::IsEvent(GameEvent::SquadBought) || AreUnlocksChanged()))
    RebuildCatalogue();
  // The input mode's upkeep: a gamepad cannot type into the field nor use the colour window, the
  // pointer cannot use the rename keyboard.
  if (IsGamepad()) {
    CommitRename();
    if (phoneRename.IsOpen()) phoneRename.Close();
  } else {
    padArea = 0;
    if (padRename.IsOpen()) padRename.Close();
  }
  // The selected pad item lasts only while a gamepad is in use and area 2 has the focus.
  if (!(IsGamepad() && padArea == 2)) padItem = kPadNothing;
  renameField.Update();
  if (renameTarget != kRenameNone && !renameField.IsActive()) {
    // The field accepted (or cancelled) a key of its own: its text is what stays, and an
    // unchanged name is left as it was.
    const std::string text = renameField.GetText();
    const std::shared_ptr<Pilot> pilot = TravellerPilot();
    const bool pilotTarget = renameTarget == kRenamePilot;
    const std::size_t mech = static_cast<std::size_t>(renameTarget);
    // If the pilot or mech being renamed is gone, the old name is taken to be the text itself, so
    // the comparison below writes nothing.
    const std::string old = pilotTarget ? (pilot ? pilot->GetDisplayName() : text)
                            : mech < currentSquad.pawns.size()
                                ? currentSquad.pawns[mech]->GetMechName()
                                : text;
    // WriteRename reads renameTarget, so the target is cleared only after it.
    if (text != old) WriteRename(text);
    renameTarget = kRenameNone;
  }
  fadeTracker.Update();
  // The end of the way out: FadeOut starts the reversed fade, and when it has run down Exit does
  // the actual closing.
  if (fadeTracker.reverse && fadeTracker.ConsumeDone()) Exit();
}

void Hangar::FadeOut() { fadeTracker.StartReverse(-1.0f); }

void Hangar::Exit() {
  // Read before both flags are cleared, because the sound and the units further down depend on it.
  const bool wasLaunched = launched_ || launchDone;
  isOpen = false;
  fadeTracker.Stop(false);
  fadeTracker.reverse = false;
  launchDone = false;
  launched_ = false;
  // A launch left before its end takes its start sound along; a finished one keeps it playing
  // into the run.
  if (studio::IsValid(startGameSound) && !wasLaunched)
    studio::Stop(startGameSound, studio::StopMode::Immediate);
  if (advancedOptions.IsOpen()) advancedOptions.Close();
  // Has to come before the units are released: a rename still being typed is written into a pilot
  // or a unit of the current squad.
  CommitRename();
  builderOpen = false;
  if (wasLaunched) {
    // The root object keeps the chosen squad's units and deletes the others itself.
    squads.clear();
    // Cleared without giving the units back, unlike ReleaseUnits in the other branch. currentSquad
    // also keeps its units here.
    mechCatalogue.clear();
  } else {
    ReleaseUnits();
    // Its units have just been released, so no pointer to them may stay behind.
    currentSquad = Squad();
  }
  // The groups hold indices into the catalogue, which is empty by now.
  classGroups.clear();
}

void Hangar::ReleaseUnits() {
  for (Squad& squad : squads) squad.ReleasePawns();
  squads.clear();
  for (CatalogueMech& mech : mechCatalogue) gPawnFactory.RemovePawn(mech.pawn);
  mechCatalogue.clear();
}

// ---- Pilot and squad choices -------------------------------------------------------------------

std::shared_ptr<Pilot> Hangar::TravellerPilot() const {
  if (travellerSlot < 0 || travellerSlot >= static_cast<int>(pilots.size())) return nullptr;
  return pilots[static_cast<std::size_t>(travellerSlot)];
}

void Hangar::SetTravellerPilot(const std::shared_ptr<Pilot>& pilot) {
  // A missing pilot is ignored and the present one keeps the seat, so callers may pass on a lookup
  // that found nothing.
  if (!pilot || travellerSlot < 0 || travellerSlot >= static_cast<int>(pilots.size())) return;
  pilots[static_cast<std::size_t>(travellerSlot)] = pilot;
  SeatPilots();
}

void Hangar::GiveRandomPilot() {
  PlaySound(Button::kConfirmSound, "", -1);
  const int index = pilotScreen.PickRandomPilot(TravellerPilot());
  // Number 0 is not stored; BuildPilots would not accept it and would fall back to pilot 1.
  if (index != 0) CurrentProfile().SetLastPilot(index);
  SetTravellerPilot(pilotScreen.GetPilot(index));
}

void Hangar::ApplyPilotChoice() {
  const int choice = pilotScreen.TakeChoice();
  // With -1 no choice is waiting, and nothing is changed or played.
  if (choice == -1) return;
  if (choice != 0) CurrentProfile().SetLastPilot(choice);
  PlaySound(Button::kConfirmSound, "", -1);
  SetTravellerPilot(pilotScreen.GetPilot(choice));
}

void Hangar::ApplySquadChoice() {
  const int choice = squadList.TakeChoice();
  if (choice == -1) return;
  // Choosing the current squad again only plays the sound. For a new squad, the pad's selection
  // among the former squad's items is dropped.
  if (choice != currentSquadIndex) {
    SelectSquad(choice);
    padItem = kPadNothing;
  }
  PlaySound(Button::kConfirmSound, "", -1);
}

// ---- Renaming -----------------------------------------------------------------------------------

void Hangar::StartRename(int target, const Rect2D& area) {
  // The target is either the traveller or the index of a unit in the current squad. If there is no
  // such pilot or unit, nothing is changed and the field stays as it was.
  if (target == kRenamePilot) {
    const std::shared_ptr<Pilot> pilot = TravellerPilot();
    if (!pilot) return;
    renameField.SetText(pilot->GetDisplayName());
  } else if (target >= 0 && target < static_cast<int>(currentSquad.pawns.size())) {
    renameField.SetText(currentSquad.pawns[static_cast<std::size_t>(target)]->GetMechName());
  } else {
    return;
  }
  renameTarget = target;
  renameField.Activate(area);
}

void Hangar::WriteRename(const std::string& text) {
  // Does nothing when the target no longer exists, for example an index beyond a squad that has
  // become smaller.
  if (renameTarget == kRenamePilot) {
    if (const std::shared_ptr<Pilot> pilot = TravellerPilot()) pilot->SetName(text);
  } else if (renameTarget >= 0 && renameTarget < static_cast<int>(currentSquad.pawns.size())) {
    currentSquad.pawns[static_cast<std::size_t>(renameTarget)]->SetMechName(text);
  }
}

void Hangar::CommitRename() {
  // Returns at once when nothing is being typed, which lets Update call it on every frame with a
  // gamepad. The target is cleared here so that Update doesn't handle the same rename a second
  // time.
  if (!renameField.IsActive()) return;
  WriteRename(renameField.GetText());
  renameField.Deactivate();
  renameTarget = kRenameNone;
}

void Hangar::CommitPadRename() {
  // The done mark is asked for only while the keyboard is open, and until it is set the keyboard
  // stays up.
  if (!padRename.IsOpen() || !padRename.TakeDone()) return;
  // With a target the keyboard has renamed the mech itself.
  if (!padRename.HasTarget()) {
    if (const std::shared_ptr<Pilot> pilot = TravellerPilot()) pilot->SetName(padRename.GetText());
  }
  padRename.Close();
}

void Hangar::CommitColourWindow() {
  if (phoneRename.IsOpen() && phoneRename.TakeDone()) phoneRename.Close();
}

// ---- The custom squad builder's picks ----------------------------------------------------------

bool Hangar::IsLastCatalogueLocked() const {
  // An empty catalogue counts as not locked, which also keeps back() from being called on it.
  return !mechCatalogue.empty() && !mechCatalogue.back().unlocked;
}

void Hangar::CloseBuilder() {
  builderOpen = false;
  gMouse.ResetTouchPointer();
  PlaySound("/ui/map/window_close", "", -1);
}

void Hangar::ToggleCustomMech(int index, bool remove) {
  // A left click adds, and the same unit may be added more than once. With three picks already
  // made, it instead removes every pick of that unit, while a right click removes just the first.
  // From 4, 4, 7, a left click on 4 leaves 7 and a right click leaves 4, 7. A left click on an
  // unpicked unit then changes nothing.
  if (!remove && customPicks.size() < 3) {
    customPicks.push_back(index);
    PlaySound("/ui/battle/character_select", "", -1);
    return;
  }
  PlaySound("/ui/battle/unhighlight_character_unit", "", -1);
  if (remove) {
    const auto at = std::find(customPicks.begin(), customPicks.end(), index);
    if (at != customPicks.end()) customPicks.erase(at);
  } else {
    std::erase(customPicks, index);
  }
}

void Hangar::BuilderClick(bool rightButton) {
  // Only the buttons of the open class tab are tested; without a valid tab the click can still
  // reach the slots below.
  if (selectedClassTab >= 0 && selectedClassTab < static_cast<int>(classGroups.size())) {
    MechClassGroup& group = classGroups[static_cast<std::size_t>(selectedClassTab)];
    for (std::size_t b = 0; b < group.buttons.size(); ++b) {
      if (!group.buttons[b].IsHovered()) continue;
      const int entry = group.catalogueIndices[b];
      if (entry < 0 || entry >= static_cast<int>(mechCatalogue.size())) continue;
      // A click on a locked unit ends here, and the slots are not looked at either.
      if (!mechCatalogue[static_cast<std::size_t>(entry)].unlocked) return;
      ToggleCustomMech(entry, rightButton);
    }
  }
  // The slots are tested against the picks as they were before this click's change.
  const std::vector<int> picks = customPicks;
  for (std::size_t k = 0; k < picks.size() && k < builderSlotButtons.size(); ++k)
    if (builderSlotButtons[k].IsHovered()) ToggleCustomMech(picks[k], true);
  if (IsTouch()) gMouse.ResetTouchPointer();
}
