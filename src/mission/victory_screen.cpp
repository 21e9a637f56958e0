/*
 * Runs and draws the screen after a mission: a results page with objectives, pilots and civilians,
 * then a page for opening the pod if there is one. The objectives, pod, CEO line and pawns are
 * filled in before Open, which resets the showing and starts the board's zoom into its frame.
 * Update then reveals the rows one by one and enables the continue button, which leads to the pod
 * page or to Close. Close grants the pod's reward once and starts a fade, during which the screen
 * still counts as shown. Drawing also sets the button's and item boxes' rectangles, which the
 * input methods test against.
 */
#include "mission/victory_screen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/campaign_link.h"
#include "core/colors.h"
#include "core/console_commands.h"
#include "core/engine_link.h"
#include "profiles/profile_store.h"
#include "progress/achievements.h"
#include "render/emitter.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "script/lua_lookups.h"
#include "skills/passive_skills.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/alert_box_rect.h"
#include "ui/alert_text.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "units/effect_applier.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

constexpr int kObjectivesQuest = 0;
constexpr GL_Color kOutline = COLOR_TABLE[30];
constexpr GL_Color kHighlight = COLOR_TABLE[36];
constexpr GL_Color kWarning = COLOR_TABLE[29];
constexpr GL_Color kPromotion = COLOR_TABLE[38];
constexpr GL_Color kFill = COLOR_BLUE_DARK;
// The "Open" label's anchor from the pod picture's place.
const Point kOpenLabelAt(150, 55);
constexpr int kContinueFont = 18;
constexpr int kContinueHeight = 49;
constexpr int kPodFrameCut = 110;
// The CEO's line wraps narrow enough to stay within the board's frame.
constexpr int kCeoTextWidth = 280;
// The stencil test functions.
constexpr unsigned kStencilAlways = 0x0207;
constexpr unsigned kStencilEqual = 0x0202;

// The shown screen, for the console's "reset".
VictoryScreen* gConsoleScreen = nullptr;

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, where a plain cast would cut
// both towards zero.
int RoundInt(float v) { return static_cast<int>(std::lround(v)); }

void Line(Point from, Point to, GL_Color colour) {
  GL_DrawLine(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x),
              static_cast<float>(to.y), 2.0f, colour, colour);
}

void Outline(const Rect2D& r, GL_Color colour) {
  DrawRectOutline(r.x, r.y, r.w, r.h, 2, colour, COLOR_NONE);
}

// May give null; the drawing code tests the pointer before each use.
ImageData* Image(const std::string& name) { return gResourceControl.GetImage(name); }

}  // namespace

void RegisterVictoryScreenCommands(ConsoleCommands& commands) {
  commands.Add("reset", [](const ConsoleCall& call) {
    if (gConsoleScreen != nullptr)
      gConsoleScreen->ReplayReveal();
    else
      call.Pass();
  });
}

// The door's pulse starts once here and is advanced only on the pod page. The button starts
// inactive, and Update is what turns it on.
VictoryScreen::VictoryScreen() {
  doorPulse.Start(0.0f);
  mapZoom.SetDefaultEase();
  fadeOut.SetDefaultEase();
  continueButton.SetText("");
  continueButton.SetActive(false);
}

VictoryScreen::~VictoryScreen() {
  if (gConsoleScreen == this) gConsoleScreen = nullptr;
}

// ---- Filling -----------------------------------------------------------------------------------

void VictoryScreen::SetObjectives(std::vector<RepObj> list) {
  // Besides storing the list this reports progress to the campaign, achievements and profile, so
  // calling it twice for one mission reports everything twice.
  objectives = std::move(list);
  objectiveReward = Effect();
  for (const RepObj& objective : objectives) {
    if (objective.category == REWARD_TECH) {
      // Set, not added: two technology objectives still leave one core. RevealNext hands this same
      // resolved effect to the technology rows.
      objectiveReward.cores = 1;
      objectiveReward.ResolveRandomDrops(false);
    }
    // Anything below the full potential counts as a shortfall, so 1 of 2 lands here as well as 0
    // of 2.
    if (objective.rep != objective.potential) {
      EngineLink<CampaignLink>::Get().SetQuestProgress(kObjectivesQuest, 1);
      AddAchievementProgress("Global_Island_Perfect", 1);
      AddAchievementProgress("Global_Challenge_Perfect", 1);
      GetProfile("").AddFailure();
    }
    if (objective.category == REWARD_REP)
      AddAchievementProgress("Global_Island_Rep", objective.rep);
  }
}

void VictoryScreen::SetPod(PodState state, const Effect& reward, bool rare) {
  podState = state;
  if (HasPod()) {
    podReward = reward;
    podPage = false;
    // The emitter is built once and reused. Update does not step it, so it is run 500 steps ahead
    // here to have its smoke ready for the first drawing.
    if (!podSmoke) podSmoke = std::make_unique<Emitter>("Emitter_Pod_Crashed");
    for (int i = 0; i < 500; ++i) podSmoke->Update();
  }
  rarePod = rare;
}

// Only prepares the voice box; the line itself is shown by Update once the board has arrived.
// Clearing ceoShown lets a new text be shown.
void VictoryScreen::SetCeoText(const std::string& text) {
  ceoText = text;
  voice.SetDropLines(true);
  voice.SetPawnHolder(this);
  voice.SetMode(true);
  voice.SetWidthOverride(kCeoTextWidth);
  ceoShown = false;
}

// ---- Lifecycle ---------------------------------------------------------------------------------

bool VictoryScreen::IsShown() const { return fadeOut.active || isOpen_; }

// Ignored while the screen is open or still fading out. Clearing granted is what allows the next
// Close to grant rewards again, and shownObjectives is emptied while objectives is kept, so the
// rows are revealed anew.
void VictoryScreen::Open() {
  if (fadeOut.active || isOpen_) return;
  granted = false;
  showInfo = false;
  podPage = false;
  podOpened = false;
  doorOpen.Stop(false);
  // Stop alone is not relied on: done is read elsewhere as "finished in this showing", so a value
  // left from the last showing would make the door look open already.
  doorOpen.done = false;
  itemReveal.Stop(false);
  itemReveal.done = false;
  hoveredItem = -1;
  highlightStarted = false;
  shownObjectives.clear();
  fadeOut.Stop(false);
  fadeOut.done = false;
  continueButton.SetActive(false);
  killCounts.clear();
  leveledUp.clear();
  // Kills and promotions are copied now, so the pilot rows keep showing the values of this moment
  // even if the units change while the screen is up. The pawns must therefore be set before Open.
  for (Pawn* mech : pawns) {
    killCounts.push_back(mech->GetKillCount());
    leveledUp.push_back(mech->GetPilot() && mech->GetPilot()->HasLeveledUp());
  }
  FocusWindow::Open();
  mapZoom.Start(0.0f);
  mapZoom.done = false;
  voice.Clear();
  ceoShown = false;
  gConsoleScreen = this;
}

void VictoryScreen::Reopen() {
  // Runs the whole reset, then puts the zoom at its end, so the board does not travel from full
  // screen again.
  Open();
  mapZoom.SetProgress(1.0f);
}

void VictoryScreen::Close() {
  // One grant for each Open: a second call returns here. The flag is set even when there is no
  // campaign to apply anything to.
  if (granted) return;
  granted = true;
  if (EffectApplier* campaign = GetCampaignApplier()) {
    // The pod's reward is paid only from the pod page, where the continue button stays inactive
    // until the contents are revealed.
    if (podPage) {
      podReward.ResolveRandomDrops(false);
      campaign->ApplyEffect(podReward);
    }
    campaign->ApplyEffect(Effect());
  }
  continueButton.SetActive(false);
  FocusWindow::Close();
  // The running fade keeps IsShown true after the window has closed, so Update and Draw go on
  // until it ends.
  fadeOut.Start(0.0f);
  fadeOut.done = false;
}

// ---- Once per frame
// ------------------------------------------------------------------------------

void VictoryScreen::Update() {
  // Advanced before the IsShown test, so the frame that ends the fade also gives up the console's
  // "reset".
  fadeOut.Update();
  if (!IsShown()) {
    if (gConsoleScreen == this) gConsoleScreen = nullptr;
    return;
  }
  // If the player leaves the gamepad while holding the info button, its release may not arrive
  // here, and the tooltips would stay up.
  if (!IsGamepad()) showInfo = false;
  if (board != nullptr) board->Update();
  mapZoom.Update();
  const bool arrived = mapZoom.done && !mapZoom.active;
  if (replayReveal) {
    replayReveal = false;
    // With the list empty, RevealNext brings the rows back one at a time.
    shownObjectives.clear();
  }

  // With three or more rows the panel's bottom edge lies 35 lower (see GetPanelRect); the continue
  // button and the gamepad hints follow it by this offset.
  panelOffset = !podPage && ObjectiveCount() >= 3 ? Point(0, 35) : Point(0, 0);
  if (podPage) {
    doorPulse.Update();
    if (podOpened) {
      doorOpen.Update();
      // The sound needs the step from active to done, which happens on one frame; testing done
      // alone would play it on every later frame.
      const bool wasRevealing = itemReveal.active;
      itemReveal.Update();
      if (wasRevealing && itemReveal.done) PlaySound("/props/pod_item_recovered", "", -1);
    }
    // Returning here keeps the results page's reveal and the CEO's voice from advancing behind the
    // pod.
    continueButton.SetActive(IsPodRevealed() && !fadeOut.active);
    return;
  }

  // The results page.
  if (arrived && !highlightStarted && result != MissionResult::kLost && board != nullptr) {
    // The flag limits the population count to once per showing; a lost mission gets none.
    highlightStarted = true;
    board->StartPopulationCount();
  }
  if (arrived) {
    if (!ceoShown && !ceoText.empty()) {
      ceoShown = true;
      voice.ShowCeoText(ceoText);
    }
    voice.Update();
  }
  RevealNext();
  // True for an empty list, and also between rows: with 1 of 3 shown and finished it holds, and
  // the size comparison below is what keeps the button off.
  const bool rowsDone = std::all_of(shownObjectives.begin(), shownObjectives.end(),
                                    [](const ObjectiveRewardRow& row) { return row.IsDone(); });
  // The reveal starts once the board has arrived, also when there is no row to reveal.
  continueButton.SetActive(arrived && shownObjectives.size() == objectives.size() && rowsDone &&
                           (board == nullptr || !board->IsBusy()) && !fadeOut.active && isOpen_);
}

// Adds at most one row per call, and only when the board has arrived and the last row has
// finished. The number of rows shown is also the index of the next one: with 1 shown,
// objectives[1] follows.
void VictoryScreen::RevealNext() {
  if (!mapZoom.done || mapZoom.active) return;
  if (shownObjectives.size() >= objectives.size()) return;
  if (!shownObjectives.empty() && !shownObjectives.back().IsDone()) return;
  const RepObj& next = objectives[shownObjectives.size()];
  // Any reputation at all gets the success sound, also when it is below the potential.
  PlaySound(next.rep != 0 ? "/ui/battle/mission_complete_objective_completed"
                          : "/ui/battle/mission_complete_objective_failed",
            "", -1);
  shownObjectives.emplace_back(next);
  if (next.category == REWARD_TECH) shownObjectives.back().SetEffect(objectiveReward);
}

// ---- Layout
// --------------------------------------------------------------------------------------

Rect2D VictoryScreen::GetPanelRect() const {
  // Three rows stretch the panel 35 downwards. Four or more stretch it 35 both ways: y - 35 with h
  // + 70 puts the bottom at y + h + 35, the same as for three, so panelOffset needs one value for
  // both.
  Rect2D r = statsBox.GetRect();
  const int n = ObjectiveCount();
  if (n == 3) r.h += 35;
  if (n >= 4) {
    r.y -= 35;
    r.h += 70;
  }
  return r;
}

Point VictoryScreen::GetRowAnchor(int index) const {
  const int n = ObjectiveCount();
  // The more rows, the higher the first one starts: 5 below the layout's place for one row, 50
  // above it for four or more, in step with the panel growing upwards.
  const int shift = n <= 1 ? 5 : n == 2 ? 0 : n == 3 ? -10 : -50;
  return GetImageLoc("victory_reputation") + Point(0, shift + kRowGap * index);
}

Point VictoryScreen::GetPilotRowAt(int index) const {
  return GetImageLoc("victory_pilot") + Point(kPilotGap * index, 0);
}

// Splits the pod's reward into one or two item boxes. A weapon alone or cores alone stay in one
// box; a pilot with 1 core gives a pilot box and a core box.
std::vector<Effect> VictoryScreen::GetPodItems() const {
  Effect first = podReward;
  const bool object =
      !first.weapon.empty() || first.weaponObject || !first.pilot.empty() || first.pilotObject;
  // No cores means nothing to split off, and cores with neither an object nor money fill one box
  // by themselves.
  if (first.cores == 0 || (!object && first.money <= 0)) return {first};
  // Cores beside a weapon or pilot, or beside reputation, get a box of their own.
  Effect second = podReward;
  if (object) {
    first.cores = 0;
    second.weapon.clear();
    second.weaponObject.reset();
    second.pilot.clear();
    second.pilotObject.reset();
  } else {
    // Here the order is the other way round: the cores take the first box and the money the
    // second.
    first.money = 0;
    second.cores = 0;
  }
  return {first, second};
}

Point VictoryScreen::GetCeoPortraitLocation() const { return GetImageLoc("victory_ceo_portrait"); }

// The voice box asks by unit and width, but only the CEO speaks here, so the answer is the
// portrait's place for any id.
Point VictoryScreen::GetVoiceAnchor(int /*id*/, int /*width*/) const {
  return GetCeoPortraitLocation();
}

// ---- Pilot rows
// ----------------------------------------------------------------------------------

VictoryScreen::PilotText VictoryScreen::GetPilotText(const Pawn& mech, int kills, bool promoted) {
  // The order of the tests decides what a row says: an artificial pilot shows "---" even in a
  // destroyed mech, death hides a promotion, and a promotion hides the maximum level. A negative
  // count is shown as a loss without its sign, so -2 passes "2" to the loss text.
  PilotText out;
  out.text = kills < 0 ? GetText("Victory_XP_Loss", std::to_string(-kills), "", "")
                       : GetText("Victory_XP_Gain", std::to_string(kills), "", "");
  const std::shared_ptr<Pilot> pilot = mech.GetPilot();
  if (pilot && pilot->IsArtificial()) {
    out.text = "---";
    return out;
  }
  // The medical passive and the invulnerable ability spare the pilot, as they do in
  // BoardPlayer::StartNextPhase, so such a row goes on to its experience.
  if (mech.IsDead() && !IsPassiveSkill("Passive_Medical") && !mech.IsAbility("Invulnerable")) {
    out.warning = true;
    out.text = GetText(pilot && pilot->HasAbility("Survive_Death") ? "Victory_Severely_Injured"
                                                                   : "Victory_Killed_In_Action",
                       "", "", "");
    return out;
  }
  if (promoted) {
    out.promoted = true;
    // Leaves the second line empty: DrawPilotRow writes the promotion there in its own colour and
    // uses this line break to find where the first line ends.
    out.text += " \n";
    return out;
  }
  if (mech.HasPilot() && pilot->IsMaxLevel()) {
    out.text = GetText("Victory_Max_Level", "", "", "");
    return out;
  }
  // A mech without a pilot gets only the first line.
  if (pilot)
    out.text += " \n" + std::to_string(pilot->GetXp()) + "/" + std::to_string(pilot->GetXpMax());
  return out;
}

void VictoryScreen::DrawPilotRow(int index) {
  Pawn* mech = pawns[static_cast<std::size_t>(index)];
  const Point at = GetPilotRowAt(index);
  const std::shared_ptr<Pilot> pilot = mech->GetPilot();
  const Point portrait = at + Point(15, 0);
  DrawPortraitBack(portrait, 1, 0);
  if (pilot) pilot->DrawPortrait(portrait, 1);
  DrawRectOutline(portrait.x, portrait.y, 61, 61, 1, kOutline, COLOR_NONE);
  mech->DrawAt(at + Point(20, 45), 1, -1, COLOR_NONE);

  const std::size_t i = static_cast<std::size_t>(index);
  // Uses the values copied by Open, and falls back to the live count if pawns has grown since.
  const int kills = i < killCounts.size() ? killCounts[i] : mech->GetKillCount();
  const bool promoted = i < leveledUp.size() && leveledUp[i];
  const PilotText text = GetPilotText(*mech, kills, promoted);
  const int width = IsTraditionalChinese() ? 80 : IsSimplifiedChinese() ? 100 : 90;
  const int font = g_FontControl.GetFontStyle("PilotXP", 0);
  const Point textAt = at + xpLabel.GetPos() + Point(15 + 61 / 2, 61 + 10);
  PrintStringWrappedCentered(font, textAt, width, text.text, text.warning ? kWarning : COLOR_WHITE);
  if (text.promoted) {
    // The promotion's line sits a few pixels lower in some languages, on top of the first line's
    // height.
    const int language = GetLanguage();
    int lower = 0;
    if (language == 2 || language == 12)
      lower = 10;
    else if (language == 13 && IsTouchMode())
      lower = 7;
    else if (language == 15)
      lower = 7;
    else if (language == 17)
      lower = 12;
    // Measures only the text before the line break, so the promotion starts below the first line
    // even if that line wraps.
    const PointF first = GetTextSize(font, width, text.text.substr(0, text.text.find('\n')));
    PrintStringWrappedCentered(font - 2, textAt + Point(0, static_cast<int>(first.y) + lower),
                               width, GetText("Victory_Promoted", "", "", ""), kPromotion);
  }
}

// ---- Drawing
// -------------------------------------------------------------------------------------

void VictoryScreen::Draw() {
  if (!IsShown()) return;
  const Rect2D panel = GetPanelRect();
  const Rect2D stats = statsBox.GetRect();
  // The gamepad's button hints under the panel.
  if (IsGamepad()) {
    // Collected first, because the hints depend on the page and on whether the pod is open and the
    // button active; with none, nothing is drawn.
    std::vector<GlyphTextLine> hints;
    if (podPage && !podOpened) hints.emplace_back(0, GetText("Gamepad_Open_Pod", "", "", ""));
    if (continueButton.IsActive()) {
      if (podPage) hints.emplace_back(9, GetText("Gamepad_Info", "", "", ""));
      hints.emplace_back(0, GetText("Gamepad_Continue", "", "", ""));
    }
    if (!hints.empty())
      DrawTextLines(Point(stats.x + stats.w / 2, stats.y + stats.h + panelOffset.y + 9), hints,
                    true, -1);
  }
  if (podPage) {
    DrawMap();
    DrawPodReward();
  } else {
    // The fade has two halves: the board's frame closes in the first (DrawMap) and the results
    // panel in the second, from here.
    const bool clipped = fadeOut.active && fadeOut.GetProgress(-1.0f) > 0.5f;
    if (clipped) {
      // The visible width shrinks towards the panel's right edge. At progress 0.5 f is 1 and the
      // full width shows; at 0.75 f is 0.5 and 0.6 / 1.1, about 55%, is left; at 1 about 9%
      // remains.
      const float f = 1.0f - 2.0f * (fadeOut.GetProgress(-1.0f) - 0.5f);
      const int w = RoundInt((0.1f + f) * static_cast<float>(panel.w) / 1.1f);
      GL_PushClipRect(panel.x + panel.w - w, panel.y - 2, w, panel.h + 4 + panelOffset.y, false);
    }
    DrawResults();
    if (clipped) GL_PopClipRect();
    DrawMap();
    // The CEO waits until the board has arrived; the line shows over the board's frame.
    if (mapZoom.done && !mapZoom.active && !fadeOut.active) voice.Draw();
  }
  if (continueButton.IsActive()) DrawContinue();
}

// Places the button on every frame it is active, also for the gamepad, which shows a hint instead
// of the button. OnClick tests against the place set here.
void VictoryScreen::DrawContinue() {
  const Rect2D stats = statsBox.GetRect();
  continueButton.SetText("Button_Victory_Done");
  continueButton.SetFont(kContinueFont);
  const std::string label = GetText("Button_Victory_Done", "", "", "");
  // At least 200 wide, or the label plus 20: a label of 150 gives 200, one of 190 gives 210. It is
  // measured in the font the button was just given.
  const int width =
      IsGamepad() ? 230
                  : std::max(200, static_cast<int>(GetTextSize(kContinueFont, 0, label).x) + 20);
  continueButton.SetSize(Point(width, kContinueHeight));
  continueButton.SetPosition(stats.x + stats.w - width, stats.y + stats.h + panelOffset.y - 1);
  if (!IsGamepad()) continueButton.Draw();
}

void VictoryScreen::DrawMap() {
  if (board == nullptr) return;
  board->SetUseBoardScale(false);
  const Point screen = GetScreenSize();
  const Rect2D box = mapBox.GetRect();
  // An idle zoom counts as finished, so the board stays in its frame for the rest of the showing.
  const float zoom = mapZoom.active ? mapZoom.GetProgress(-1.0f) : 1.0f;
  // The frame reaches its box at half the zoom while the board inside travels for the whole of it.
  // At zoom 0.25 e is 0.5, so a box 400 wide on a screen of 1200 is drawn 400 + 800 * 0.5 = 800
  // wide.
  const float e = std::min(2.0f * zoom, 1.0f);
  float x = e * static_cast<float>(box.x);
  float y = e * static_cast<float>(box.y);
  float w = static_cast<float>(box.w) + static_cast<float>(screen.x - box.w) * (1.0f - e);
  const float h = static_cast<float>(box.h) + static_cast<float>(screen.y - box.h) * (1.0f - e);
  if (fadeOut.active) {
    // Moving x right by what w loses keeps the right edge still. At progress 0.25 half the width
    // is left, and from 0.5 on nothing is.
    const float f = std::max(0.0f, 1.0f - 2.0f * fadeOut.GetProgress(-1.0f));
    x += w * (1.0f - f);
    w *= f;
  }
  // Leaves before anything is pushed, so the clip and matrix stacks stay balanced.
  if (w <= 1.0f) return;
  DrawRect(x, y, w, h, kFill);
  // The outline waits until the frame has stopped shrinking, which is at zoom 0.5.
  if (zoom > 0.5f) {
    GL_DrawLine(x + 1, y, x + w, y, 2, kOutline, kOutline);
    GL_DrawLine(x + 1, y + h + 1, x + w, y + h + 1, 2, kOutline, kOutline);
    GL_DrawLine(x, y - 1, x, y + h + 2, 2, kOutline, kOutline);
    // The frame ends inside the screen: its right edge is drawn too.
    GL_DrawLine(x + w, y - 1, x + w, y + h + 2, 2, kOutline, kOutline);
  }

  const float s = board->GetBoardScale();
  const Point o = board->GetOrigin(s);
  const Point target = GetImageLoc("victory_map");
  // Moves in a straight line from the board's usual origin at zoom 0 to the layout's place at zoom
  // 1.
  const Point at(o.x + RoundInt(static_cast<float>(target.x - o.x) * zoom),
                 o.y + RoundInt(static_cast<float>(target.y - o.y) * zoom));
  GL_PushClipRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                  static_cast<int>(h), false);
  const bool tinted = fadeOut.active;
  if (tinted)
    GL_PushTint(
        GL_Color(1.0f, 1.0f, 1.0f, std::max(0.0f, 1.0f - 2.0f * fadeOut.GetProgress(-1.0f))));
  GL_PushMatrix();
  GL_Translate(at);
  // Goes from the board's scale s to 1 along with the zoom: with s at 2 and zoom at 0.5 it is 1.5.
  GL_Scale((1.0f - s) * zoom + s);
  board->Draw(2);
  GL_PopMatrix();
  if (tinted) GL_PopTint();
  GL_PopClipRect();
}

void VictoryScreen::DrawResults() {
  const Rect2D panel = GetPanelRect();
  DrawRect(static_cast<float>(panel.x), static_cast<float>(panel.y), static_cast<float>(panel.w),
           static_cast<float>(panel.h), kFill);
  Outline(panel, kOutline);

  for (std::size_t i = 0; i < shownObjectives.size(); ++i)
    shownObjectives[i].Draw(GetRowAnchor(static_cast<int>(i)));
  // The title after the rows: their reward stars fly up to the counters behind it.
  const std::string heading = title.empty() ? titleLabel.GetText() : GetDialogText(title);
  // Follows the panel's top edge, which moves up 35 with four or more rows.
  const Point titleAt = titleLabel.GetPos() + Point(0, ObjectiveCount() >= 4 ? -35 : 0);
  titleLabel.DrawAt(heading, titleAt, COLOR_WHITE);

  for (int i = 0; i < static_cast<int>(pawns.size()); ++i) DrawPilotRow(i);

  const std::vector<Point> vertical = verticalLine.GetPoints();
  if (vertical.size() >= 2) Line(vertical[0] + Point(30, 0), vertical[1] + Point(30, 0), kOutline);
  for (LinePath* line : {&horizontalLine, &horizontalLine2}) {
    const std::vector<Point> points = line->GetPoints();
    if (points.size() >= 2) Line(points[0], points[1], kOutline);
  }

  // The civilians' label and count are centred in the column between the pilots' line and the
  // panel's right edge, clear of both.
  const int centre = GetCiviliansCentre();
  const std::string civilians = civiliansLabel.GetText();
  // DrawAt takes a left edge, hence half the label's width is subtracted; the count below is given
  // the centre itself.
  civiliansLabel.DrawAt(
      civilians, Point(centre - civiliansLabel.GetSize(civilians).x / 2, civiliansLabel.GetPos().y),
      COLOR_WHITE);
  DrawIconCount(COLOR_WHITE, Point(centre, GetImageLoc("victory_civilians").y),
                "ui/strategy/people.png", board != nullptr ? board->GetTotalPopulation() : 0);
}

int VictoryScreen::GetCiviliansCentre() {
  const Rect2D panel = GetPanelRect();
  const std::vector<Point> vertical = verticalLine.GetPoints();
  // The 30 matches the shift DrawResults gives the vertical line, so both must change together.
  // With the line at 470 and the panel ending at 700, the centre is (500 + 700) / 2 = 600.
  const int left = vertical.empty() ? panel.x + panel.w / 2 : vertical[0].x + 30;
  return (left + panel.x + panel.w) / 2;
}

bool VictoryScreen::IsOverDoor(Point at) const {
  // The pod page is drawn kPodLift higher than its layout, so the pointer is lowered by as much
  // before it is compared with layout rectangles.
  const Point lifted(at.x, at.y + kPodLift);
  if (podDoor.GetRect().Contains(lifted.x, lifted.y, true)) return true;
  // The "Open" label beside the door reads as its button, and is one.
  Rect2D label = GetAlertBoxRect("Alert_Open", 0, true, false);
  const Point anchor = GetImageLoc("pod_image") + kOpenLabelAt;
  label.x += anchor.x;
  label.y += anchor.y;
  return label.Contains(lifted.x, lifted.y, true);
}

void VictoryScreen::DrawPodReward() {
  GL_PushMatrix();
  GL_Translate(Point(0, -kPodLift));
  Rect2D frame = statsBox.GetRect();
  // Moving up by kPodLift and growing by the same amount leaves the frame's bottom edge where the
  // results page has it.
  frame.h += kPodLift;
  Outline(frame, kOutline);
  const Rect2D inside(frame.x + 2, frame.y + 2, frame.w - 4, frame.h - 4);
  const auto fillInside = [&] {
    DrawRect(static_cast<float>(inside.x), static_cast<float>(inside.y),
             static_cast<float>(inside.w), static_cast<float>(inside.h), kFill);
  };
  fillInside();
  // The inside is also the mask that keeps the pod's drawing within the frame.
  GL_PushStencilMode();
  // The first fill writes 1 into the stencil; from the next mode on only pixels holding 1 are
  // drawn, so smoke and pod cannot spill over the frame.
  GL_SetStencilMode(STENCIL_WRITE, 1, 0xFF, kStencilAlways);
  fillInside();
  GL_SetStencilMode(STENCIL_TEST, 1, 0xFF, kStencilEqual);

  const Point podAt = GetImageLoc("pod_image");
  GL_PushMatrix();
  GL_Translate(podAt);
  if (podSmoke) podSmoke->Draw();
  GL_Scale(2.0f);
  if (ImageData* back = Image("ui/combat/pod_back.png")) back->Render(0, 0, false, COLOR_WHITE);
  const bool hovered = !podOpened && IsOverDoor(pointer);
  // Full strength under the pointer, otherwise the pulse, which fades the door's outline in and
  // out until the pod is opened.
  const float highlight = hovered ? 1.0f : doorPulse.GetPingPong(false);
  if (podOpened) {
    const float p = doorOpen.done ? 1.0f : doorOpen.GetProgress(-1.0f);
    // The door slides 45 along the direction (1, -5), whose length is the root of 26. Fully open
    // that is (9, -44), doubled on screen by the scale of 2 set above.
    const float len = std::sqrt(26.0f);
    const float d = 45.0f * p;
    if (ImageData* door = Image("ui/combat/pod_door.png"))
      door->Render(RoundInt(d / len), RoundInt(-5.0f * d / len), false, COLOR_WHITE);
  } else {
    if (ImageData* door = Image("ui/combat/pod_door.png")) door->Render(0, 0, false, COLOR_WHITE);
    if (hovered)
      if (ImageData* lit = Image("ui/combat/pod_door_selected.png"))
        lit->Render(0, 0, false, COLOR_WHITE);
  }
  if (ImageData* base = Image(rarePod ? "ui/combat/pod_base_kyv.png" : "ui/combat/pod_base.png"))
    base->Render(0, 0, false, COLOR_WHITE);
  if (!podOpened) {
    if (ImageData* outline = Image("ui/combat/pod_door_OL.png")) {
      outline->Render(0, 0, false, kOutline);
      outline->Render(0, 0, false, kHighlight.WithAlpha(highlight));
    }
  }
  GL_PopMatrix();
  if (!podOpened) DrawAlertBoxAt("Alert_Open", podAt + kOpenLabelAt, 0, 1, true, false, kHighlight);
  // The mask ends here, so the item boxes drawn next are not cut at the frame.
  GL_PopStencilMode();

  // Rebuilt on every drawing in the order of GetPodItems; hoveredItem is an index into this list.
  itemRects.clear();
  if (IsPodRevealed()) {
    const std::vector<Effect> items = GetPodItems();
    Rect2D box = podBox.GetRect();
    // A single item needs no room for a second box.
    if (items.size() == 1) box.h -= kPodFrameCut;
    DrawRect(static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
             static_cast<float>(box.h), kFill);
    Outline(box, kOutline);
    // Two places are enough, as GetPodItems returns at most two items.
    const char* places[] = {"pod_reward", "pod_reward2"};
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Point at = GetImageLoc(places[i]);
      const bool lit = hoveredItem == static_cast<int>(i);
      itemRects.push_back(items[i].DrawItemBox(lit ? kHighlight : kOutline, at));
    }
    podContains.Draw(COLOR_WHITE);
  }
  podTitle.Draw(COLOR_WHITE);
  podLine.Draw(2);
  GL_PopMatrix();
}

void VictoryScreen::DrawOverlay() {
  if (!IsShown()) return;
  if (podPage && (hoveredItem >= 0 || showInfo)) {
    GL_PushMatrix();
    GL_Translate(Point(0, -kPodLift));
    const std::vector<Effect> items = GetPodItems();
    // Checks both sizes because the rectangles come from the last drawing while the items are
    // worked out again now.
    for (std::size_t i = 0; i < itemRects.size() && i < items.size(); ++i) {
      // Holding the info button shows the tooltips of all items; otherwise only the hovered one
      // gets its own.
      if (!showInfo && static_cast<int>(i) != hoveredItem) continue;
      const Effect& item = items[i];
      Point at(itemRects[i].x + 160, itemRects[i].y);
      if (!item.weapon.empty() || item.weaponObject || !item.pilot.empty() || item.pilotObject)
        at.y -= 45;
      else if (item.cores != 0)
        at.y -= 25;
      // With the gamepad, tooltips of items without cores go to the left instead: 160 - 435 puts
      // them 275 left of the box's edge.
      if (IsGamepad() && item.cores == 0) at.x -= 435;
      item.DrawTooltip(at);
    }
    GL_PopMatrix();
  }
  // Drawn a second time, so that a hovered button lies above the tooltips.
  if (continueButton.IsActive() && !IsGamepad() &&
      continueButton.ContainsPoint(pointer.x, pointer.y))
    continueButton.Draw();
}

// ---- Input
// ---------------------------------------------------------------------------------------

void VictoryScreen::PressContinue() {
  // With a pod the first press only turns the page. The button goes off at once, and Update brings
  // it back when the contents are revealed, so the next press closes the screen.
  if (!podPage && HasPod()) {
    podPage = true;
    continueButton.SetActive(false);
    PlaySound("/ui/general/button_confirm", "", -1);
    return;
  }
  Close();
}

void VictoryScreen::OnClick() {
  if (fadeOut.active || !isOpen_) return;
  // The door is tested before the button, and only while it has neither started nor finished
  // opening, so a second click cannot record the pod again.
  if (podPage && IsOverDoor(pointer) && !doorOpen.active && !doorOpen.done && !podOpened) {
    OpenPod();
    return;
  }
  if (continueButton.IsActive() && continueButton.ContainsPoint(pointer.x, pointer.y))
    PressContinue();
}

bool VictoryScreen::OnMouseMove(int x, int y) {
  // The result tells whether the screen takes the movement: it does for as long as it is shown,
  // the fade included.
  const bool taken = IsShown();
  pointer = Point(x, y);
  continueButton.OnMouseMove(x, y);
  // Cleared first, so that leaving the boxes or turning the page drops the highlight.
  hoveredItem = -1;
  if (!IsPodRevealed()) return taken;
  for (std::size_t i = 0; i < itemRects.size(); ++i)
    if (itemRects[i].Contains(x, y + kPodLift, true)) hoveredItem = static_cast<int>(i);
  return taken;
}

bool VictoryScreen::OnGamepadButton(int state, int button) {
  const bool taken = IsShown();
  if (fadeOut.active || !isOpen_) return taken;
  // Held, not toggled: any state other than a press turns it off.
  if (button == 9) showInfo = state == kPress;
  if (state != kPress || button != 0) return taken;
  // One button does both jobs. The continue button is inactive while the pod is closed, so there
  // the press opens the pod.
  if (continueButton.IsActive()) {
    PressContinue();
  } else if (podPage && !podOpened && !doorOpen.active && !doorOpen.done) {
    OpenPod();
  }
  return taken;
}

// Both callers check that the door is still closed; the profile's count relies on that. Setting
// podOpened is what lets Update advance the two timers started here, the door's and the items',
// which run side by side.
void VictoryScreen::OpenPod() {
  PlaySound("/ui/battle/pod_open", "", -1);
  gGamepad.RumbleForEvent("pod_open");
  GetProfile("").RecordPodRecovered(rarePod);
  doorOpen.Start(0.0f);
  doorOpen.done = false;
  itemReveal.Start(0.0f);
  itemReveal.done = false;
  podOpened = true;
}
