#pragma once
// The hangar: where a new run's squad and pilots are chosen and the run is launched. It is not
// a window of its own but a plain object that the main menu owns and drives: Enter, Draw on every
// menu frame (open or not), input while IsOpen, and, once IsLaunchDone, Exit and GetChosenSquad.
//
// The model (hangar.cpp): sixteen squad entries of three mechs each (8 the random squad, 9 the
// custom squad, the others the scripts' starting squads), the three pilots, the mech catalogue
// the custom squad is built from, and the launch. The random and chaos rolls live in
// hangar_rolls.cpp, the drawing of the hangar picture and its bottom bar in hangar_draw.cpp.
//
// Stand-in: the hangar's panels (pilot panel, squad customiser, custom squad builder) and the
// windows it owns (squad list, pilot choice window, mech colour window) are not built yet. Until
// then the hangar draws its picture with the squad on its platforms and the bottom bar, and its
// input is the least form: the start button opens the advanced options, whose Start launches;
// the back button and Escape leave; no press acts during a launch.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "menus/advanced_options.h"
#include "menus/squad_achievement_panel.h"
#include "render/anim_tracker.h"
#include "render/animation.h"
#include "sound/sound.h"
#include "ui/kaiju_button.h"
#include "units/pawn_factory.h"

class ImageData;
class Pawn;
class Pilot;

// One mech the custom squad builder offers.
struct CatalogueMech {
  bool unlocked = false;  // the squad it comes from is unlocked in the current profile
  std::string mechType;   // the unit type
  std::string squadName;  // the first element of that squad's definition
  std::string mechClass;  // the type's class
  Pawn* pawn = nullptr;   // made for drawing; the unit factory's
};

// One class tab of the custom squad builder.
struct MechClassGroup {
  std::string className;
  std::vector<KaijuButton> buttons;   // one per mech of the class
  std::vector<int> catalogueIndices;  // the catalogue index of each of those mechs
};

class Hangar {
 public:
  static constexpr int kSquadCount = 16;
  static constexpr int kRandomSquad = 8;
  static constexpr int kCustomSquad = 9;
  static constexpr int kSecretSquad = 10;
  // launchState while no launch runs.
  static constexpr int kLaunchIdle = -2;

  Hangar();
  ~Hangar();
  Hangar(const Hangar&) = delete;
  Hangar& operator=(const Hangar&) = delete;

  // ---- Driven by the main menu -----------------------------------------------------------------
  void Enter();
  // Enter, with the fade already at its end.
  void EnterSkippingFade();
  // Open and not fading out: the main menu routes input to the hangar only then.
  bool IsOpen() const;
  // The per-frame update, then (while the fade shows anything) the drawing.
  void Draw();
  void OnMouseButton(int state, int button);
  void OnMouseMove(int x, int y);
  void OnKey(int state, int key);
  void OnGamepadButton(int state, int button);
  bool IsLaunchDone() const { return launchDone; }
  // Closes the hangar. Without a launch the units it made go back to the unit factory; after a
  // launch the root object deletes all but the chosen squad's, so the lists are only emptied.
  void Exit();
  // A copy of the current squad: the same units, each with its pilot, name and colour.
  Squad GetChosenSquad();

  // ---- The model ----------------------------------------------------------------------------
  void StartGame();
  void ResetLaunch();
  void SelectSquad(int index);
  // Index 8: a balanced roll; any other: the scripts' "getStartingSquad" for the index.
  std::vector<std::string> GetSquadDefinition(int index);
  void BuildCustomSquad();
  // Random and chaos squads (hangar_rolls.cpp).
  std::vector<std::string> RollRandomSquad(bool chaos);
  void Reroll(bool chaos);
  bool TravellerCanFly() const;
  void MoveTraveller();
  int AvailableColourCount() const;
  // Starts the backward fade: the hangar closes when it is done.
  void FadeOut();

  // ---- Drawing (hangar_draw.cpp) ------------------------------------------------------------
  int GetLeftPanelX() const;
  // The hangar picture's whole-number scale on this screen.
  int GetHangarScale() const;
  // Where the picture's top-left corner lands on the screen.
  Point GetArtOrigin() const;
  void DrawArt();
  void DrawBottomBar();

  // ---- State, for the main menu, the panels and tests ---------------------------------------
  const std::vector<Squad>& GetSquads() const { return squads; }
  const Squad& GetCurrentSquad() const { return currentSquad; }
  int GetCurrentSquadIndex() const { return currentSquadIndex; }
  const std::vector<std::shared_ptr<Pilot>>& GetPilots() const { return pilots; }
  int GetTravellerSlot() const { return travellerSlot; }
  const std::vector<CatalogueMech>& GetCatalogue() const { return mechCatalogue; }
  const std::vector<MechClassGroup>& GetClassGroups() const { return classGroups; }
  const std::vector<int>& GetCustomSquad() const { return customSquad; }
  void SetCustomPicks(const std::vector<int>& picks) { customPicks = picks; }
  int GetLaunchState() const { return launchState; }
  float GetLaunchFlashAlpha() const { return launchFlashAlpha; }
  float GetFadeProgress() const { return fadeTracker.GetProgress(-1.0f); }
  bool IsFadingOut() const { return fadeTracker.reverse && fadeTracker.active; }
  const Animation& GetDropAnimation(int i) const { return dropAnimations[static_cast<size_t>(i)]; }
  const AnimTracker& GetDropTracker(int i) const { return dropTrackers[static_cast<size_t>(i)]; }
  const AnimTracker& GetLaunchTracker() const { return launchTracker; }
  float GetSkyScroll() const { return skyScroll; }
  bool HasStartSound() const { return studio::IsValid(startGameSound); }
  SoundInstance GetStartSound() const { return startGameSound; }
  KaijuButton& GetStartButton() { return startButton; }
  KaijuButton& GetBackButton() { return backButton; }
  AdvancedOptions& GetAdvancedOptions() { return advancedOptions; }
  // The hangar picture; null before the first Enter.
  ImageData* GetHangarImage() const { return hangarImage; }

 private:
  // Rebuilds the builder's catalogue, giving the old one's units back first.
  void RebuildCatalogue();
  // The three pilots: the last pilot (or the carried traveller) and two recruits.
  void BuildPilots();
  // Pilot k flies mech k of the current squad, except mechs that keep their own pilot.
  void SeatPilots();
  // Gives the units of every entry and of the catalogue back to the unit factory.
  void ReleaseUnits();
  // The per-frame update at the start of Draw.
  void Update();
  // The launch steps, run while the picture is drawn.
  void UpdateLaunch();
  // The start request of the advanced options, after each event they took.
  void TakeAdvancedStart();

  // Stand-in: the pilot choice window (PilotScreen) keeps this list once it exists: entry 0 the
  // profile's time traveller (may be empty), then the scripts' "PilotList" with the three special
  // pilots at 4, 10 and 16.
  void BuildPilotList();
  std::shared_ptr<Pilot> GetListPilot(int index) const;
  bool IsPilotAvailable(int index) const;
  std::vector<std::shared_ptr<Pilot>> pilotList_;
  int pilotListLanguage_ = -1;

  std::vector<Squad> squads;
  std::vector<std::shared_ptr<Pilot>> pilots;
  AnimTracker fadeTracker{0.35f, false};
  bool isOpen = false;
  Squad currentSquad;
  int currentSquadIndex = 0;
  KaijuButton startButton{"hangar_start"};
  KaijuButton backButton{"hangar_back"};
  bool launchDone = false;
  SquadAchievementPanel achievementPanel{1};
  float launchFlashAlpha = 1.0f;
  ImageData* hangarImage = nullptr;
  float skyScroll = 0.0f;
  AnimTracker introTracker{1.0f, false};
  std::array<Animation, 3> dropAnimations;
  int launchState = kLaunchIdle;
  std::array<AnimTracker, 3> dropTrackers{};
  AnimTracker launchTracker{0.5f, false};
  SoundInstance startGameSound{};
  std::vector<KaijuButton> paletteButtons;
  int travellerSlot = 0;
  std::vector<CatalogueMech> mechCatalogue;
  std::vector<MechClassGroup> classGroups;
  std::vector<KaijuButton> classTabButtons;
  std::vector<int> customPicks;
  std::vector<int> customSquad;
  int padArea = 0;
  int padItem = 7;
  int enterLanguage = 0;
  AdvancedOptions advancedOptions;
  // Set by a launch that reached its end; Exit then leaves the units to the root object.
  bool launched_ = false;
};

// The largest whole scale (at most 3) at which the image fits the screen; 0 when it does not
// fit at all.
int GetFitScale(const ImageData* image);
int GetFitScale(int imageWidth, int imageHeight);
