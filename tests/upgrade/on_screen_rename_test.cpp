// The on-screen keyboard's input: the key table, moving the selection, typing with its limits,
// shift and the alternate set, the accent pop-up on a controlled clock, the owner's protocol,
// and the mech's colours in customise mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard_fixture.h"
#include "profiles/profile_store.h"

namespace {

using namespace keyboard_test;
using Sounds = std::vector<std::string>;

// Indices run row by row: 0 to 9 digits, 10 to 19 from q to p, 20 to 28 from a to l, 29 Shift, 30
// to 36 from z to m, 37 Delete, then Alt, Space and Accept. kY_, kAKey and kBKey are keys of the
// keyboard, while kY, kA and kB are gamepad buttons.
const std::uint32_t kE = 12, kY_ = 15, kP = 19, kAKey = 20, kL = 28, kZ = 30, kC = 32, kV = 33,
                    kBKey = 34, kM = 36;

class OnScreenRenameTest : public KeyboardTest {
 protected:
  // Holds A on the selected key for about `seconds` of drawn frames.
  void Hold(OnScreenRename& k, double seconds) {
    // The press is not released here: the caller ends the hold with Release, or checks the state
    // while A is still down.
    Press(k, kA);
    // One frame stands for 10 ms, so 0.35 s becomes 35 frames. Adding 0.5 rounds to the nearest
    // frame, so a product slightly under 35 is not cut to 34.
    const int frames = static_cast<int>(seconds * 100.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      Step(10.0);
      DrawFrame(k);
    }
  }
};

TEST_F(OnScreenRenameTest, TheKeyTableHoldsFortyOneKeysWithCommandKeysAndAccents) {
  OnScreenRename k;
  const std::vector<KeyboardKey>& keys = k.GetKeys();
  ASSERT_EQ(keys.size(), 41u);
  struct Case {
    std::uint32_t key;
    std::wstring label, altLabel;
    bool textKey, glyphSpace;
    size_t accents;
  };
  // The five command keys have isTextKey set and carry a name such as "Gamepad_Shift" in both
  // sets, while the others carry a different character in each. Of the command keys, only Delete
  // has no glyphSpace.
  const std::vector<Case> cases = {
      {0, L"1", L"'", false, false, 0},
      {9, L"0", L"=", false, false, 0},
      {kE, L"e", L"#", false, false, 4},
      {kY_, L"y", L"\u20AC", false, false, 1},
      {kP, L"p", L"^", false, false, 0},
      {kAKey, L"a", L"\"", false, false, 4},
      {kL, L"l", L">", false, false, 0},
      {OnScreenRename::kShiftKey, L"Gamepad_Shift", L"Gamepad_Shift", true, true, 0},
      {kC, L"c", L"\u00E7", false, false, 1},
      {kM, L"m", L":", false, false, 0},
      {OnScreenRename::kDeleteKey, L"Gamepad_Del", L"Gamepad_Del", true, false, 0},
      {OnScreenRename::kAltKey, L"Gamepad_Alt", L"Gamepad_Alt", true, true, 0},
      {OnScreenRename::kSpaceKey, L"Gamepad_Space", L"Gamepad_Space", true, true, 0},
      {OnScreenRename::kAcceptKey, L"Gamepad_Accept", L"Gamepad_Accept", true, true, 0},
  };
  for (const Case& c : cases) {
    const KeyboardKey& key = keys[c.key];
    EXPECT_EQ(key.label, c.label) << c.key;
    EXPECT_EQ(key.altLabel, c.altLabel) << c.key;
    EXPECT_EQ(key.isTextKey, c.textKey) << c.key;
    EXPECT_EQ(key.glyphSpace, c.glyphSpace) << c.key;
    EXPECT_EQ(key.accents.size(), c.accents) << c.key;
  }
  EXPECT_EQ(keys[kE].accents,
            (std::vector<std::wstring>{L"\u00E9", L"\u00E8", L"\u00EA", L"\u00EB"}));
  EXPECT_EQ(keys[kAKey].accents,
            (std::vector<std::wstring>{L"\u00E1", L"\u00E0", L"\u00E2", L"\u00E4"}));
  EXPECT_EQ(keys[21].accents, std::vector<std::wstring>{L"\u00DF"});
  EXPECT_EQ(keys[35].accents, std::vector<std::wstring>{L"\u00F1"});
  // The checks above name six keys with accents: e, y, a, s, c and n. The total also catches an
  // accent list that is added to or lost from a key they do not name.
  int withAccents = 0;
  for (const KeyboardKey& key : keys) withAccents += key.accents.empty() ? 0 : 1;
  EXPECT_EQ(withAccents, 9);
}

TEST_F(OnScreenRenameTest, DirectionsFollowTheRowsAndTheTwoRowDeleteKey) {
  struct Case {
    std::uint32_t from;
    int direction;
    std::uint32_t to;
  };
  // Left and right wrap within a row, and Delete closes both the a row and the z row; right from
  // it leads to Shift, not to a. Up and down stop at the edges and otherwise follow the columns:
  // v, in column 5, goes down to Space, and b, in column 6, to Accept. From a wide key, up leads
  // to the leftmost key above it.
  const std::vector<Case> cases = {
      {kAKey, kLeft, 37}, {kL, kRight, 37},   {37, kRight, 29}, {38, kLeft, 40},  {40, kUp, kBKey},
      {39, kUp, kZ},      {38, kUp, 29},      {37, kUp, kP},    {29, kUp, kAKey}, {kZ, kUp, 22},
      {kE, kUp, 2},       {kAKey, kUp, 10},   {0, kUp, 0},      {5, kUp, 5},      {9, kUp, 9},
      {kP, kDown, 37},    {kAKey, kDown, 29}, {kE, kDown, 22},  {5, kDown, 15},   {21, kDown, 29},
      {kL, kDown, kM},    {29, kDown, 38},    {kZ, kDown, 39},  {kC, kDown, 39},  {kV, kDown, 39},
      {kBKey, kDown, 40}, {kM, kDown, 40},    {37, kDown, 40},  {38, kDown, 38},  {40, kDown, 40},
      {0, kLeft, 9},      {9, kRight, 0},     {10, kLeft, kP},  {kP, kRight, 10}, {29, kLeft, 37},
      {40, kRight, 38},   {kE, kLeft, 11},    {kE, kRight, 13},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OnScreenRename::MoveSelection(c.from, c.direction), c.to)
        << c.from << " direction " << c.direction;
}

TEST_F(OnScreenRenameTest, MovingPlaysTheHighlightAlsoWhenTheSelectionStays) {
  OnScreenRename k;
  k.Start("", nullptr);
  // Press returns the sounds that this one event caused, so an exact comparison also rules out
  // extra sounds.
  EXPECT_EQ(Press(k, kUp), Sounds{kHighlight});
  EXPECT_EQ(k.GetSelectedKey(), 0u);
  EXPECT_EQ(Press(k, kRight), Sounds{kHighlight});
  EXPECT_EQ(k.GetSelectedKey(), 1u);
  // Releases and the d-pad's second event (its own number) do not move.
  EXPECT_EQ(Release(k, kRight), Sounds{});
  EXPECT_EQ(Press(k, 14), Sounds{});
  EXPECT_EQ(k.GetSelectedKey(), 1u);
}

TEST_F(OnScreenRenameTest, AFullTextRefusesCharactersAndSpaceButDeletesAndAccepts) {
  OnScreenRename k;
  k.Start("abcdefghijklmn", nullptr);
  // 14 characters is the limit. The tests of refused typing depend on the text being exactly this
  // long.
  ASSERT_EQ(k.GetText().size(), 14u);
  Select(k, 3);
  EXPECT_EQ(Press(k, kA), Sounds{kInvalid});
  EXPECT_FALSE(k.IsFlashValid());
  EXPECT_EQ(k.GetFlashKey(), 3);
  EXPECT_TRUE(k.IsFlashRunning());
  // Y types a space whatever key is selected, so the flash moves to Space (39) although the
  // selection is still key 3.
  EXPECT_EQ(Press(k, kY), Sounds{kInvalid});
  EXPECT_FALSE(k.IsFlashValid());
  EXPECT_EQ(k.GetFlashKey(), 39);
  Select(k, OnScreenRename::kSpaceKey);
  EXPECT_EQ(Press(k, kA), Sounds{kInvalid});
  EXPECT_EQ(k.GetText(), "abcdefghijklmn");

  EXPECT_EQ(Press(k, kButtonRightTrigger), Sounds{kConfirm});
  EXPECT_EQ(k.GetText(), "abcdefghijklm");
  EXPECT_TRUE(k.IsFlashValid());
  // Accepting makes no sound of the keyboard's own, and a text of any length up to the limit is
  // taken, so the result shows only in TakeDone.
  EXPECT_EQ(Press(k, kX), Sounds{});
  EXPECT_TRUE(k.TakeDone());
}

TEST_F(OnScreenRenameTest, DeleteOnAnEmptyTextConfirmsAndFlashesDelete) {
  OnScreenRename k;
  k.Start("", nullptr);
  EXPECT_EQ(Press(k, kButtonRightTrigger), Sounds{kConfirm});
  EXPECT_EQ(k.GetText(), "");
  EXPECT_EQ(k.GetFlashKey(), 37);
  EXPECT_TRUE(k.IsFlashValid());
  // A on Delete does the same; its release does nothing.
  Select(k, OnScreenRename::kDeleteKey);
  // Starting again replaces the text but keeps the selection, so the next A still lands on Delete.
  k.Start("ab", nullptr);
  EXPECT_EQ(Press(k, kA), Sounds{kConfirm});
  EXPECT_EQ(Release(k, kA), Sounds{});
  EXPECT_EQ(k.GetText(), "a");
  EXPECT_EQ(k.GetFlashKey(), -1) << "the release clears the flash key";
}

TEST_F(OnScreenRenameTest, ShiftOnceUpperCasesOneCharacterTwiceLocksUntilTheThirdPress) {
  OnScreenRename k;
  k.Start("", nullptr);
  Select(k, 10);  // q
  EXPECT_EQ(Press(k, kButtonLeftTrigger), Sounds{kConfirm});
  EXPECT_EQ(k.GetShiftState(), 1);
  // The first tap uses up the single shift and gives "Q"; the second shows that the state has
  // fallen back to 0.
  Tap(k);
  Tap(k);
  EXPECT_EQ(k.GetText(), "Qq");
  EXPECT_EQ(k.GetShiftState(), 0);

  // A digit uses up a single shift unchanged.
  Press(k, kButtonLeftTrigger);
  // Up from q leads to the key "1", and the later down leads back to q, so the test needs no
  // further Select.
  Press(k, kUp);
  Tap(k);
  EXPECT_EQ(k.GetText(), "Qq1");
  EXPECT_EQ(k.GetShiftState(), 0);

  // Two presses in a row lead from 0 through 1 to 2. Typing clears state 1 only, so both following
  // letters are upper case.
  Press(k, kButtonLeftTrigger);
  Press(k, kButtonLeftTrigger);
  EXPECT_EQ(k.GetShiftState(), 2);
  Press(k, kDown);
  Tap(k);
  Tap(k);
  EXPECT_EQ(k.GetText(), "Qq1QQ");
  EXPECT_EQ(k.GetShiftState(), 2);
  // A on the Shift key acts as the left trigger.
  Select(k, OnScreenRename::kShiftKey);
  EXPECT_EQ(Press(k, kA), Sounds{kConfirm});
  EXPECT_EQ(k.GetShiftState(), 0);
  // The release must not count as another press of Shift, which would take the state from 0 to 1.
  Release(k, kA);
  EXPECT_EQ(k.GetShiftState(), 0);
}

TEST_F(OnScreenRenameTest, TheAlternateSetTypesSymbolsOnPressWithoutAccents) {
  OnScreenRename k;
  k.Start("", nullptr);
  EXPECT_EQ(Press(k, kLeftStick), Sounds{kConfirm});
  EXPECT_EQ(k.GetAltSet(), 1);
  Select(k, kE);
  // In the first set this key waits for the release because it has accents. In the alternate set
  // it types "#" at once, so no hold starts and the release has nothing left to type.
  EXPECT_EQ(Press(k, kA), Sounds{kConfirm});
  EXPECT_FALSE(k.IsHolding());
  EXPECT_EQ(Release(k, kA), Sounds{});
  Select(k, kY_);
  Tap(k);
  EXPECT_EQ(k.GetText(), "#\u20AC");
  // A on Alt toggles back.
  Select(k, OnScreenRename::kAltKey);
  Press(k, kA);
  EXPECT_EQ(k.GetAltSet(), 0);
}

TEST_F(OnScreenRenameTest, ACharacterTheLanguageCannotShowIsRefused) {
  SetLanguageIndex(10);  // Japanese: a non-Latin set with the Latin letters but no euro sign
  OnScreenRename k;
  k.Start("", nullptr);
  Press(k, kLeftStick);
  Select(k, 15);  // U+20AC
  EXPECT_EQ(Press(k, kA), Sounds{kInvalid});
  EXPECT_FALSE(k.IsFlashValid());
  EXPECT_EQ(k.GetFlashKey(), 15);
  EXPECT_EQ(k.GetText(), "");
  // The alternate set itself still works in this language: the refusal concerns the single
  // character, not the set.
  Select(k, 1);  // "!"
  EXPECT_EQ(Press(k, kA), Sounds{kConfirm});
  EXPECT_EQ(k.GetText(), "!");
}

TEST_F(OnScreenRenameTest, KeysWithAccentsTypeOnPressInANonLatinLanguage) {
  SetLanguageIndex(10);
  OnScreenRename k;
  k.Start("", nullptr);
  Select(k, kE);
  // The same press in a Latin language would type nothing until the release.
  EXPECT_EQ(Press(k, kA), Sounds{kConfirm});
  EXPECT_EQ(k.GetText(), "e");
  Step(10.0);
  for (int i = 0; i < 40; ++i) DrawFrame(k);
  EXPECT_TRUE(k.GetAccentChoices().empty());
  EXPECT_EQ(Release(k, kA), Sounds{});
  EXPECT_EQ(k.GetText(), "e");
}

TEST_F(OnScreenRenameTest, AShortHoldTypesTheBaseCharacterOnRelease) {
  OnScreenRename k;
  k.Start("", nullptr);
  Select(k, kE);
  // 0.2 s is too short for the pop-up. Until the release the keyboard cannot know whether the base
  // character or an accent is wanted, so the text stays empty.
  Hold(k, 0.2);
  EXPECT_TRUE(k.IsHolding());
  EXPECT_TRUE(k.GetAccentChoices().empty());
  EXPECT_EQ(k.GetText(), "");
  // The sound of typing comes with the release too, not with the press.
  EXPECT_EQ(Release(k, kA), Sounds{kConfirm});
  EXPECT_EQ(k.GetText(), "e");
  EXPECT_FALSE(k.IsHolding());
  // A key without accents types on press.
  Select(k, kP);
  EXPECT_EQ(Press(k, kA), Sounds{kConfirm});
  EXPECT_EQ(Release(k, kA), Sounds{});
  EXPECT_EQ(k.GetText(), "ep");
}

TEST_F(OnScreenRenameTest, ALongHoldOpensFourAccentsThatWrapAndTypesTheChosenOne) {
  OnScreenRename k;
  k.Start("", nullptr);
  Select(k, kE);
  // 0.35 s is long enough for the pop-up, which starts on the first accent.
  Hold(k, 0.35);
  ASSERT_EQ(k.GetAccentChoices().size(), 4u);
  EXPECT_EQ(k.GetSelectedAccent(), 0u);
  // Left from accent 0 wraps to 3. The two presses to the right then go 3, 0, 1, which selects
  // U+00E8.
  EXPECT_EQ(Press(k, kLeft), Sounds{kHighlight});
  EXPECT_EQ(k.GetSelectedAccent(), 3u);
  Press(k, kRight);
  Press(k, kRight);
  EXPECT_EQ(k.GetSelectedAccent(), 1u);
  // B, up and down do nothing while the pop-up is open.
  EXPECT_EQ(Press(k, kB), Sounds{});
  EXPECT_EQ(Press(k, kUp), Sounds{});
  EXPECT_EQ(Press(k, kDown), Sounds{});
  EXPECT_TRUE(k.IsOpen());
  EXPECT_EQ(k.GetSelectedKey(), kE);
  EXPECT_EQ(k.GetSelectedAccent(), 1u);

  EXPECT_EQ(Release(k, kA), Sounds{kConfirm});
  EXPECT_EQ(k.GetText(), "\u00E8");
  EXPECT_TRUE(k.GetAccentChoices().empty());
  EXPECT_FALSE(k.IsHolding());

  // Shifted and with a full text.
  Press(k, kButtonLeftTrigger);
  // The new pop-up starts on the first accent again, not on the one chosen last, so the single
  // shift turns U+00E9 into U+00C9.
  Hold(k, 0.35);
  Release(k, kA);
  EXPECT_EQ(k.GetText(), "\u00E8\u00C9");
  EXPECT_EQ(k.GetShiftState(), 0);
  // The selection is still on e after the new start, so the hold opens the same pop-up.
  k.Start("abcdefghijklmn", nullptr);
  Hold(k, 0.35);
  ASSERT_FALSE(k.GetAccentChoices().empty());
  // A full text does not prevent the pop-up. The refusal comes on release, when the character
  // would be added, and the pop-up closes all the same.
  EXPECT_EQ(Release(k, kA), Sounds{kInvalid});
  EXPECT_FALSE(k.IsFlashValid());
  EXPECT_TRUE(k.GetAccentChoices().empty());
  EXPECT_EQ(k.GetText(), "abcdefghijklmn");
}

TEST_F(OnScreenRenameTest, AReleaseWithoutAHoldOfItsOwnTypesNothing) {
  OnScreenRename k;
  k.Start("", nullptr);
  Select(k, kE);
  // The press that opened the window reached its owner; only the release comes here.
  EXPECT_EQ(Release(k, kA), Sounds{});
  // A hold that a direction stopped.
  Press(k, kA);
  // Right and then left bring the selection back to e while A is still down. The hold is not taken
  // up again, so the release finds nothing to type.
  Press(k, kRight);
  Press(k, kLeft);
  EXPECT_EQ(Release(k, kA), Sounds{});
  EXPECT_EQ(k.GetText(), "");
}

TEST_F(OnScreenRenameTest, BCancelsXAcceptsOnceAndTheSelectionSurvivesClosing) {
  OnScreenRename k;
  k.Start("Ada", nullptr);
  EXPECT_TRUE(k.IsOpen());
  EXPECT_FALSE(k.HasTarget());
  Select(k, kM);
  EXPECT_EQ(Press(k, kB), Sounds{kClose});
  EXPECT_FALSE(k.IsOpen());
  // Closing by B must not look like an accept, or an owner would apply the text that was
  // cancelled.
  EXPECT_FALSE(k.TakeDone());

  // Earlier sounds are dropped so that the count below covers only this start.
  Sound().requests.clear();
  k.Start("Ada", nullptr);
  EXPECT_EQ(Sound().requests.count(kOpen), 1u);
  EXPECT_EQ(k.GetSelectedKey(), kM);
  // The kept selection is m, which has no accents, so the tap turns "Ada" into "Adam".
  Tap(k);
  EXPECT_EQ(Press(k, kX), Sounds{});
  EXPECT_TRUE(k.IsOpen()) << "the owner closes the window";
  EXPECT_EQ(k.GetFlashKey(), -1);
  // The first call returns the accept and clears it; the second finds nothing. An owner that asks
  // after every event therefore applies the text once.
  EXPECT_TRUE(k.TakeDone());
  EXPECT_FALSE(k.TakeDone());
  EXPECT_EQ(k.GetText(), "Adam");
  // A on Accept accepts too.
  Select(k, OnScreenRename::kAcceptKey);
  Press(k, kA);
  EXPECT_TRUE(k.TakeDone());
  Release(k, kA);
  EXPECT_FALSE(k.TakeDone());
  k.Close();

  // A new start resets shift, the alternate set and the text.
  k.Start("x", nullptr);
  Press(k, kButtonLeftTrigger);
  Press(k, kLeftStick);
  k.Start("y", nullptr);
  EXPECT_EQ(k.GetShiftState(), 0);
  EXPECT_EQ(k.GetAltSet(), 0);
  EXPECT_EQ(k.GetText(), "y");
}

// An owner as the upgrade screen, the hangar and the profile selector are: it passes every
// gamepad event while the window is open, asks TakeDone after each, applies the text (rename
// mode) and closes the window.
struct Owner {
  void Rename() { keyboard.Start(name, nullptr); }
  void Customise(Pawn* mech) { keyboard.StartForPawn(mech); }
  void OnGamepadButton(int state, int button) {
    // The release that follows the accepting press arrives after the window has closed, and this
    // line drops it.
    if (!keyboard.IsOpen()) return;
    keyboard.OnGamepadButton(state, button);
    if (keyboard.TakeDone()) {
      // With a target the keyboard has already written the mech's name, so the owner keeps its own
      // name unchanged. The text is copied before the window is closed.
      if (!keyboard.HasTarget()) name = keyboard.GetText();
      keyboard.Close();
      ++applied;
    }
  }
  OnScreenRename keyboard;
  std::string name = "Ada";
  int applied = 0;
};

TEST_F(OnScreenRenameTest, AnOwnerAppliesTheTextOnAcceptAndNothingOnCancel) {
  Owner owner;
  owner.Rename();
  // Two deletions shorten "Ada" to "A" before B cancels, so a text applied by mistake would show
  // in the owner's name.
  for (int button :
       {static_cast<int>(kButtonRightTrigger), static_cast<int>(kButtonRightTrigger), kB})
    owner.OnGamepadButton(1, button);
  EXPECT_FALSE(owner.keyboard.IsOpen());
  EXPECT_EQ(owner.name, "Ada");
  EXPECT_EQ(owner.applied, 0);

  owner.Rename();
  EXPECT_EQ(owner.keyboard.GetText(), "Ada") << "the typed text is not kept";
  owner.OnGamepadButton(1, kY);
  owner.OnGamepadButton(1, kX);
  // The window is already closed, so this release must not raise applied to 2.
  owner.OnGamepadButton(2, kX);
  EXPECT_FALSE(owner.keyboard.IsOpen());
  EXPECT_EQ(owner.name, "Ada ");
  EXPECT_EQ(owner.applied, 1);

  Pawn* mech = MakeMech();
  owner.Customise(mech);
  // Deleting one character makes the text differ from the mech's name, so the final comparison
  // proves that the name was written.
  owner.OnGamepadButton(1, kButtonRightTrigger);
  owner.OnGamepadButton(1, kX);
  EXPECT_EQ(owner.applied, 2);
  EXPECT_EQ(owner.name, "Ada ") << "customise mode writes the mech's name, not the owner's";
  EXPECT_EQ(mech->GetMechName(), owner.keyboard.GetText());
}

TEST_F(OnScreenRenameTest, ColoursBelongToSquadsZeroToSevenThenTwoHigher) {
  const std::vector<std::pair<int, int>> cases = {{0, 0},  {3, 3},  {7, 7},
                                                  {8, 10}, {9, 11}, {14, 16}};
  // From colour 8 on the squad is the colour plus 2, which steps over squads 8 and 9: colour 7
  // gives 7, colour 8 gives 10.
  for (const auto& [colour, squad] : cases) EXPECT_EQ(GetColourSquad(colour), squad) << colour;
  // No colour belongs to the random or the custom squad.
  for (int colour = 0; colour < 20; ++colour) {
    EXPECT_NE(GetColourSquad(colour), 8);
    EXPECT_NE(GetColourSquad(colour), 9);
  }
  // Nine schemes with their patch rows; every palette as long as the first, whose colours
  // differ in each channel (a channel alone tells a colour's position), and no colour modes.
  Lua(R"lua(
    assert(GetColorCount() >= 9 and ANIMS.ColorPatch.Height == GetColorCount())
    assert(GetColorModeCount() == 0 and IsColorMapTest() == false)
    local first = GetColorMap(1)
    assert(#first == 7)
    for _, channel in ipairs({ "r", "g", "b" }) do
      local seen = {}
      for _, c in ipairs(first) do
        assert(not seen[c[channel]], channel .. " " .. c[channel])
        seen[c[channel]] = true
      end
    end
    for p = 2, GetColorCount() do assert(#GetColorMap(p) == #first, p) end
  )lua");
}

TEST_F(OnScreenRenameTest, CustomiseModeWritesTheNameOnAcceptAndCancelKeepsIt) {
  Pawn* mech = MakeMech();
  ASSERT_NE(mech, nullptr);
  mech->SetImageOffset(0);
  const std::string typeName = mech->GetMechName();
  OnScreenRename k;
  k.StartForPawn(mech);
  EXPECT_TRUE(k.HasTarget());
  EXPECT_EQ(k.GetText(), typeName);
  // The edited text differs from the name before B, otherwise the check after it could not tell
  // cancelling from accepting.
  Press(k, kButtonRightTrigger);
  EXPECT_EQ(Press(k, kB), Sounds{kClose});
  EXPECT_EQ(mech->GetMechName(), typeName) << "cancelling applies no name";

  // Start with a mech opens customise mode with the text given here, while StartForPawn takes the
  // text from the mech.
  k.Start("", mech);
  Select(k, 10);
  Tap(k);
  Press(k, kY);
  // Typing changes only the keyboard's text; the mech's name waits for the accept.
  EXPECT_EQ(mech->GetMechName(), typeName);
  Press(k, kX);
  // The name is written by the keyboard during the press of X, before the owner asks TakeDone.
  EXPECT_EQ(mech->GetMechName(), "q ");
  EXPECT_TRUE(k.TakeDone());
}

TEST_F(OnScreenRenameTest, ALockedColourIsSelectedButNotApplied) {
  // No profile is current: every colour's squad is locked.
  ASSERT_FALSE(IsColourAvailable(0));
  Pawn* mech = MakeMech();
  mech->SetImageOffset(0);
  OnScreenRename k;
  k.StartForPawn(mech);
  EXPECT_EQ(k.GetColourIndex(), 0);
  EXPECT_EQ(Press(k, kRightShoulder), Sounds{kHighlight});
  EXPECT_EQ(k.GetColourIndex(), 1);
  // The index and the mech's image offset part here: the index follows the selection, while the
  // offset keeps the last colour that was applied.
  EXPECT_EQ(mech->GetImageOffset(), 0);
  // Seven presses lead from 1 to 8, the last of nine colours, and the other five show that the
  // index neither wraps nor runs past the end.
  for (int i = 0; i < 12; ++i) Press(k, kRightShoulder);
  EXPECT_EQ(k.GetColourIndex(), 8) << "stops at the last of nine colours";
  EXPECT_EQ(Press(k, kLeftShoulder), Sounds{kHighlight});
  EXPECT_EQ(k.GetColourIndex(), 7);
  for (int i = 0; i < 10; ++i) Press(k, kLeftShoulder);
  EXPECT_EQ(k.GetColourIndex(), 0);
  // At the end of the row the highlight still plays, as it does for a key selection that cannot
  // move.
  EXPECT_EQ(Press(k, kLeftShoulder), Sounds{kHighlight});
  EXPECT_EQ(k.GetColourIndex(), 0);

  // The index survives closing; StartForPawn takes the mech's colour again.
  Press(k, kRightShoulder);
  Press(k, kB);
  // Start keeps the colour index even with a mech, so it stays at 1 while the mech's offset is 0.
  // Only StartForPawn brings the two together again.
  k.Start("", mech);
  EXPECT_EQ(k.GetColourIndex(), 1);
  k.StartForPawn(mech);
  EXPECT_EQ(k.GetColourIndex(), 0);
  // In rename mode the shoulders do nothing.
  k.Start("", nullptr);
  EXPECT_EQ(Press(k, kRightShoulder), Sounds{});
  EXPECT_EQ(k.GetColourIndex(), 0);
}

TEST_F(OnScreenRenameTest, WithoutAColourCountTheShouldersKeepTheIndexAtZero) {
  scriptErrors.Expect();  // the colour count is taken away
  Pawn* mech = MakeMech();
  mech->SetImageOffset(0);
  OnScreenRename k;
  k.StartForPawn(mech);
  // The function is removed after the keyboard has opened, so the shoulder presses are what meets
  // the missing count.
  Lua("GetColorCount = nil");
  // Without a count the press is ignored altogether: no highlight plays, unlike a press at the end
  // of the row.
  EXPECT_EQ(Press(k, kRightShoulder), Sounds{});
  EXPECT_EQ(k.GetColourIndex(), 0);
  EXPECT_EQ(Press(k, kLeftShoulder), Sounds{});
  EXPECT_EQ(k.GetColourIndex(), 0);
  EXPECT_EQ(mech->GetImageOffset(), 0);
  // The failed calls leave an error in the Lua state, which is cleared before the test ends.
  gActiveLua.ClearError();
}

// A profile that was never set up (the store's default) has no squad; unlock_all opens every
// colour's squad, and squads outside 0 to 15 stay locked.
TEST_F(OnScreenRenameTest, TheDefaultProfileUnlocksSquadsOnlyWithUnlockAll) {
  Profile profile;
  EXPECT_FALSE(profile.IsSquadUnlocked(0));
  profile.SetUnlockAll(true);
  // Colours 0 to 8 belong to squads 0 to 7 and 10, all inside the range that unlock_all opens.
  for (int colour = 0; colour < 9; ++colour)
    EXPECT_TRUE(profile.IsSquadUnlocked(GetColourSquad(colour))) << colour;
  EXPECT_FALSE(profile.IsSquadUnlocked(-1));
  // 16 is the first squad past the range. GetColourSquad(14) gives just that number, so a
  // fifteenth colour would stay locked even with unlock_all.
  EXPECT_FALSE(profile.IsSquadUnlocked(16));
}

}  // namespace
