#pragma once
// The hangar: where a new run's squad and pilots are chosen and the run is launched. It is not
// a window of its own but a plain object that the main menu owns and drives: Enter, Draw on every
// menu frame (open or not), input while IsOpen, and, once IsLaunchDone, Exit and GetChosenSquad.
//
// The model (hangar.cpp): sixteen squad entries of three mechs each (8 the random squad, 9 the
// custom squad, the others the scripts' starting squads), the three pilots, the mech catalogue
// the custom squad is built from, renaming, and the launch. The random and chaos rolls live in
// hangar_rolls.cpp; the drawing of the hangar picture, its bottom bar, the tooltips and the open
// window in hangar_draw.cpp; the pilot panel and the squad customiser in hangar_panels.cpp; the
// custom squad builder in hangar_builder.cpp; all input in hangar_input.cpp.
//
// The panels place and (de)activate the buttons they draw; input tests those buttons, so what a
// frame drew is what the pointer can hit next.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "menus/advanced_options.h"
#include "menus/phone_rename.h"
#include "menus/pilot_screen.h"
#include "menus/squad_list.h"
#include "progress/squad_achievement_panel.h"
#include "render/anim_tracker.h"
#include "render/animation.h"
#include "sound/sound.h"
#include "text/text_label.h"
#include "ui/button.h"
#include "ui/kaiju_button.h"
#include "ui/screen_stack.h"
#include "ui/text_field.h"
#include "units/pawn_factory.h"
#include "upgrade/on_screen_rename.h"

class ImageData;
class Pawn;
class Pilot;
class Skill;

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
  // renameTarget: 0..2 a mech of the current squad, 3 the traveller pilot.
  static constexpr int kRenameNone = -1;
  static constexpr int kRenamePilot = 3;
  static constexpr int kRenameLength = 14;
  // padItem: 0..2 achievements, 3 the re-roll or rebuild control, 4..6 the mechs, 7 nothing.
  static constexpr int kPadNothing = 7;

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
  // Each goes down the hangar's stack and answers whether it was taken: the hangar's own
  // controls at the bottom take every pointer move, button and key.
  bool OnMouseButton(int state, int button);
  bool OnWheel(int steps);
  bool OnMouseMove(int x, int y);
  bool OnKey(int state, int key);
  bool OnGamepadButton(int state, int button);
  // The hangar itself takes no touch: true when one of its windows took it.
  bool OnTouch(int kind, int x, int y);
  // The gamepad's squad-panel item after a d-pad press (25 up, 26 down, 27 left, 28 right) from
  // `item`; `hasUnits`: the current squad has mechs.
  static int MovePadItem(int item, int direction, bool hasUnits);
  // The builder's grid move: the position in a tab of `count` mechs after a d-pad press from
  // `position`, six a row; the same position when there is no move.
  static int MoveBuilderGrid(int position, int count, int direction);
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
  void GiveRandomPilot();
  void ApplyPilotChoice();
  void ApplySquadChoice();
  void CommitRename();
  void CommitPadRename();
  void CommitColourWindow();
  void CloseBuilder();
  // The builder's picking: a press on a grid button or a picks-panel slot.
  void BuilderClick(bool rightButton);
  void ToggleCustomMech(int index, bool remove);
  // The last catalogue entry is locked: the "TechnoXeno" mechs are not offered.
  bool IsLastCatalogueLocked() const;
  // Starts an in-place rename of the target (0..2 a mech, 3 the pilot) over the rectangle.
  void StartRename(int target, const Rect2D& area);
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
  // The panels (hangar_panels.cpp) and the builder (hangar_builder.cpp).
  void DrawPilotPanel();
  void DrawSquadCustomiser();
  void DrawCustomBuilder();
  // The hovered element's tooltip and the first open window over the panels.
  void DrawTooltips();
  void DrawOpenWindow();
  // The customiser's origin (X, Y) on this screen, before the squad kind moves it.
  Point GetCustomiserOrigin() const;
  // The corner of the first mech card.
  Point GetFirstCardCorner() const;
  // The repeat marks of the six weapon boxes of the current squad (mech i, box k at 2i + k).
  std::array<bool, 6> GetRepeatMarks() const;
  // The pilot panel's texts: the special ability's description ("Hangar_NoAbility" when empty),
  // and the learned skills' names joined by ", " (empty at level 0).
  static std::string PilotAbilityText(const Pilot& pilot);
  static std::string PilotSkillsLine(const Pilot& pilot);
  // The builder's tab widths: each label width (+ 40 already added) and an equal share of what
  // is left of `total`; the last tab also takes the rest of the division.
  static std::vector<int> SplitTabWidths(const std::vector<int>& widths, int total);
  // Weapon k + 1 of the mech's usable skills, or null.
  static std::shared_ptr<Skill> GetShownWeapon(Pawn* pawn, int k);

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
  KaijuButton& GetSquadButton() { return squadButton; }
  KaijuButton& GetPilotsButton() { return pilotsButton; }
  KaijuButton& GetRandomPilotButton() { return randomPilotButton; }
  KaijuButton& GetTravelMechButton() { return travelMechButton; }
  KaijuButton& GetPilotNameButton() { return pilotNameButton; }
  KaijuButton& GetRerollBalancedButton() { return rerollBalancedButton; }
  KaijuButton& GetRerollChaosButton() { return rerollChaosButton; }
  KaijuButton& GetRecustomButton() { return recustomButton; }
  KaijuButton& GetMechButton(int i) { return mechButtons[static_cast<std::size_t>(i)]; }
  KaijuButton& GetMechNameButton(int i) { return mechNameButtons[static_cast<std::size_t>(i)]; }
  KaijuButton& GetMechColourButton(int i) { return mechColourButtons[static_cast<std::size_t>(i)]; }
  Button& GetWeaponButton(int i) { return weaponButtons[static_cast<std::size_t>(i)]; }
  Button& GetHealthInfoButton(int i) { return healthInfoButtons[static_cast<std::size_t>(i)]; }
  Button& GetMoveInfoButton(int i) { return moveInfoButtons[static_cast<std::size_t>(i)]; }
  Button& GetTraitInfoButton(int i) { return traitInfoButtons[static_cast<std::size_t>(i)]; }
  Button& GetClassInfoButton(int i) { return classInfoButtons[static_cast<std::size_t>(i)]; }
  std::vector<KaijuButton>& GetClassTabButtons() { return classTabButtons; }
  std::vector<MechClassGroup>& GetClassGroupsForInput() { return classGroups; }
  KaijuButton& GetBuilderDoneButton() { return builderDoneButton; }
  Button& GetBuilderSlotButton(int i) { return builderSlotButtons[static_cast<std::size_t>(i)]; }
  const Rect2D& GetBuilderPanelRect() const { return builderPanelRect; }
  const Rect2D& GetWeaponTipRect() const { return weaponTipRect; }
  // The "Repeat" tooltip of a hovered repeat mark as last drawn; all zero for none.
  const Rect2D& GetRepeatTipRect() const { return repeatTipRect_; }
  const Rect2D& GetPilotNameRect() const { return pilotNameRect; }
  // The pilot panel and the customiser as last drawn.
  const Rect2D& GetPilotPanelRect() const { return pilotPanelRect_; }
  const Rect2D& GetCustomiserRect() const { return customiserRect_; }
  // Where the pilot's name was centred in the last frame.
  Point GetPilotNameAnchor() const { return pilotNameAnchor_; }
  const std::vector<int>& GetCustomPicks() const { return customPicks; }
  int GetSelectedClassTab() const { return selectedClassTab; }
  void SetSelectedClassTab(int tab) { selectedClassTab = tab; }
  bool IsBuilderOpen() const { return builderOpen; }
  void OpenBuilder() {
    builderOpen = true;
    customPicks = customSquad;
  }
  int GetRenameTarget() const { return renameTarget; }
  TextField& GetRenameField() { return renameField; }
  int GetPadArea() const { return padArea; }
  int GetPadItem() const { return padItem; }
  void SetPadFocus(int area, int item) {
    padArea = area;
    padItem = item;
  }
  int GetPadCatalogueIndex() const { return padCatalogueIndex; }
  void SetPadCatalogueIndex(int index) { padCatalogueIndex = index; }
  bool IsPadShoulderHeld() const { return padShoulderHeld; }
  SquadList& GetSquadList() { return squadList; }
  PilotScreen& GetPilotScreen() { return pilotScreen; }
  OnScreenRename& GetPadRename() { return padRename; }
  PhoneRename& GetColourWindow() { return phoneRename; }
  SquadAchievementPanel& GetAchievementPanel() { return achievementPanel; }
  const AnimTracker& GetTravelHintTracker() const { return travelHintTracker; }

 private:
  // Rebuilds the builder's catalogue, giving the old one's units back first.
  void RebuildCatalogue();
  // The profile's squad unlocks differ from those the catalogue was built with (a squad bought,
  // or unlocked from the console, since).
  bool AreUnlocksChanged() const;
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

  // Input (hangar_input.cpp): the hangar's own controls, after the windows had their turn.
  void OwnMousePress(int button);
  void OwnMouseMove(int x, int y);
  void OwnKey(int state, int key);
  void OwnGamepadPress(int button);
  void BuilderMousePress(int button);
  void BuilderMouseMove(int x, int y);
  void BuilderGamepadPress(int button);
  // A press that the builder, the squad list, the pilot window and the hangar's own controls
  // act on: a press while no launch runs.
  bool IsActingPress(int state) const { return state == 1 && launchState == kLaunchIdle; }
  // The pointer as the builder, the squad list, the pilot window and the hangar's own controls
  // see it: false when the move is dropped (gamepad mode, the pointer on the weapon tooltip);
  // no pointer while the hangar fades.
  bool FilterPointer(int& x, int& y) const;
  // The traveller pilot, the one in travellerSlot.
  std::shared_ptr<Pilot> TravellerPilot() const;
  void SetTravellerPilot(const std::shared_ptr<Pilot>& pilot);
  // The tooltip of the customiser's hovered weapon box (hangar_panels.cpp).
  void DrawCardWeaponTooltip();
  // Writes the text to the rename target (a pilot's or a mech's name).
  void WriteRename(const std::string& text);

  std::vector<Squad> squads;
  std::vector<std::shared_ptr<Pilot>> pilots;
  AnimTracker fadeTracker{0.35f, false};
  bool isOpen = false;
  Squad currentSquad;
  int currentSquadIndex = 0;
  KaijuButton startButton{"hangar_start"};
  KaijuButton backButton{"hangar_back"};
  bool launchDone = false;
  SquadAchievementPanel achievementPanel{AchLook::kCoins};
  float launchFlashAlpha = 1.0f;
  ImageData* hangarImage = nullptr;
  float skyScroll = 0.0f;
  AnimTracker introTracker{1.0f, false};
  std::array<Animation, 3> dropAnimations;
  int launchState = kLaunchIdle;
  std::array<AnimTracker, 3> dropTrackers{};
  AnimTracker launchTracker{0.5f, false};
  SoundInstance startGameSound{};
  KaijuButton squadButton{"hangar_squad"};
  KaijuButton pilotsButton{"hangar_pilots"};
  KaijuButton randomPilotButton{"hangar_random_pilot"};
  std::array<KaijuButton, 3> mechButtons{KaijuButton("hangar_mech"), KaijuButton("hangar_mech"),
                                         KaijuButton("hangar_mech")};
  BoxRef selectBox{"hangar_select"};
  KaijuButton rerollBalancedButton{"hangar_reroll_small"};
  KaijuButton rerollChaosButton{"hangar_reroll_chaos"};
  KaijuButton recustomButton{"hangar_recustom"};
  std::array<Animation, 3> colourPatchAnims;
  std::array<KaijuButton, 3> mechColourButtons{
      KaijuButton("hangar_color"), KaijuButton("hangar_color"), KaijuButton("hangar_color")};
  std::vector<KaijuButton> paletteButtons;
  std::array<KaijuButton, 3> mechNameButtons{
      KaijuButton("hangar_color"), KaijuButton("hangar_color"), KaijuButton("hangar_color")};
  KaijuButton pilotNameButton{"hangar_color"};
  int renameTarget = kRenameNone;
  TextField renameField{kRenameLength, false, ""};
  std::array<Button, 6> weaponButtons;
  KaijuButton travelMechButton{"hangar_travelmech"};
  int travellerSlot = 0;
  std::array<Button, 3> moveInfoButtons{Button("hangar_info"), Button("hangar_info"),
                                        Button("hangar_info")};
  std::array<Button, 3> classInfoButtons{Button("hangar_info"), Button("hangar_info"),
                                         Button("hangar_info")};
  std::array<Button, 3> traitInfoButtons{Button("hangar_info"), Button("hangar_info"),
                                         Button("hangar_info")};
  std::array<Button, 3> healthInfoButtons{Button("hangar_info"), Button("hangar_info"),
                                          Button("hangar_info")};
  std::vector<CatalogueMech> mechCatalogue;
  // Each squad's unlock state when the catalogue was built.
  std::vector<bool> catalogueUnlocks;
  bool builderOpen = false;
  std::vector<MechClassGroup> classGroups;
  std::vector<KaijuButton> classTabButtons;
  int selectedClassTab = 0;
  KaijuButton builderDoneButton{"victory_done"};
  std::vector<int> customPicks;
  std::vector<int> customSquad;
  SquadList squadList;
  PilotScreen pilotScreen;
  int padArea = 0;
  int padItem = kPadNothing;
  int padCatalogueIndex = -1;
  bool padShoulderHeld = false;
  AnimTracker hintTracker{3.0f, false};
  AnimTracker travelHintTracker{0.5f, false};
  OnScreenRename padRename;
  PhoneRename phoneRename;
  std::array<Button, 9> builderSlotButtons{
      Button("hangar_mech"), Button("hangar_mech"), Button("hangar_mech"),
      Button("hangar_mech"), Button("hangar_mech"), Button("hangar_mech"),
      Button("hangar_mech"), Button("hangar_mech"), Button("hangar_mech")};
  Rect2D builderPanelRect{-1, -1, -1, -1};
  Rect2D weaponTipRect{0, 0, 0, 0};
  Rect2D pilotNameRect{-1, -1, 0, 0};
  int enterLanguage = 0;
  AdvancedOptions advancedOptions;
  // The hovered weapon box of this frame: its mech and box (2i + k), -1 for none; a repeat.
  int hoveredWeapon_ = -1;
  bool hoveredRepeat_ = false;
  Rect2D repeatTipRect_{0, 0, 0, 0};
  Rect2D pilotPanelRect_{-1, -1, 0, 0};
  Rect2D customiserRect_{-1, -1, 0, 0};
  Point pilotNameAnchor_{-1, -1};
  // Set by a launch that reached its end; Exit then leaves the units to the root object.
  bool launched_ = false;

  // The screens of the hangar's stack (hangar_input.cpp). Each window stands on it while open
  // and takes every event given to it, so only what no window took reaches the screens below
  // and the hangar's own controls at the bottom; mouse, keys, gamepad and touch go in the same
  // order. Front to back: the advanced options, the colour window, the gamepad's rename
  // keyboard, the squad list, the pilot window, the custom squad builder, the hangar.
  // The advanced options: a start they ask for launches the run.
  class AdvancedLayer : public WindowScreen {
   public:
    explicit AdvancedLayer(Hangar& h) : WindowScreen(h.advancedOptions, false), hangar_(h) {}
    bool OnMouseButton(int state, int button) override;
    bool OnGamepadButton(int state, int button) override;

   private:
    Hangar& hangar_;
  };
  // The gamepad's rename keyboard: a name it finished is written after each button.
  class PadRenameLayer : public WindowScreen {
   public:
    explicit PadRenameLayer(Hangar& h) : WindowScreen(h.padRename, false), hangar_(h) {}
    bool OnGamepadButton(int state, int button) override;

   private:
    Hangar& hangar_;
  };
  // The squad list and the pilot window: a left press acts, and each event may make a choice.
  class ChoiceLayer : public WindowScreen {
   public:
    ChoiceLayer(Hangar& h, FocusWindow& window, int padArea)
        : WindowScreen(window, false), hangar_(h), padArea_(padArea) {}
    bool OnMouseButton(int state, int button) override;
    bool OnKey(int state, int key) override;
    bool OnPointerMove(int x, int y) override;
    bool OnGamepadButton(int state, int button) override;

   private:
    void Apply();
    Hangar& hangar_;
    int padArea_;  // the gamepad's area that the window belongs to
  };
  // The custom squad builder, while it is open.
  class BuilderLayer : public Screen {
   public:
    explicit BuilderLayer(Hangar& h) : hangar_(h) {}
    bool IsShown() const override { return hangar_.builderOpen; }
    bool OnMouseButton(int state, int button) override;
    bool OnKey(int state, int key) override;
    bool OnPointerMove(int x, int y) override;
    bool OnGamepadButton(int state, int button) override;
    bool OnTouch(int, int, int) override { return true; }

   private:
    Hangar& hangar_;
  };
  // The hangar's own controls; they take no touch.
  class OwnLayer : public Screen {
   public:
    explicit OwnLayer(Hangar& h) : hangar_(h) {}
    bool OnMouseButton(int state, int button) override;
    bool OnKey(int state, int key) override;
    bool OnPointerMove(int x, int y) override;
    bool OnGamepadButton(int state, int button) override;

   private:
    Hangar& hangar_;
  };
  OwnLayer ownLayer_{*this};
  BuilderLayer builderLayer_{*this};
  ChoiceLayer pilotLayer_{*this, pilotScreen, 1};
  ChoiceLayer squadLayer_{*this, squadList, 2};
  PadRenameLayer padRenameLayer_{*this};
  WindowScreen colourLayer_{phoneRename};
  AdvancedLayer advancedLayer_{*this};
  ScreenStack windows_;
};

// The largest whole scale (at most 3) at which the image fits the screen; 0 when it does not
// fit at all.
int GetFitScale(const ImageData* image);
int GetFitScale(int imageWidth, int imageHeight);
