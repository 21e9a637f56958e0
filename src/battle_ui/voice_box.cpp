/*
 * Runs the radio box from queued line to drawn frame. Lines wait in one function-static queue
 * until Update swaps them out, resolves their speaker ids and appends them to the box's own list;
 * AddLine appends there directly. One line at a time becomes `current`: slideTimer opens and
 * closes the box, openTimer holds it, and textTimer drives the change from the speaker's language
 * to the player's. The last two advance only while the box stands open, so sliding costs no
 * reading time. Draw renders `current` from the progress of these timers.
 */
#include "battle_ui/voice_box.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/voice_popups.h"
#include "board/campaign_link.h"
#include "board/pawn_holder.h"
#include "core/colors.h"
#include "core/engine_link.h"
#include "render/geometry_draw.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_layout.h"
#include "text/text_tables.h"
#include "ui/tooltip_box.h"
#include "ui/tooltip_shadow.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

constexpr int kPortrait = 122;
constexpr int kHalfPortrait = 61;
constexpr int kArabic = 17;
// Speaker ids up to this one are looked up in the PawnHolder; ids from kFirstCeoId on mean the
// current corporation's CEO.
constexpr int kLastUnitId = 999;
constexpr int kFirstCeoId = 2000;
constexpr int kCeoNameFont = 10;
constexpr int kCeoNameWidth = 105;
// The widest name a plate holds, and the room between the plate's edges and its name.
constexpr int kWidestPlateName = 180;
constexpr int kPlateMargin = 6;
constexpr float kTimeTravelLead = 0.8f;
// Replaces the hold computed from the text length when a time travel line opens the box, so its
// animation has a fixed moment to start.
constexpr float kTimeTravelHold = 4.0f;
constexpr float kCeoTextChange = 0.1f;

constexpr GL_Color kWhite(255, 255, 255, 1);
constexpr GL_Color kCeoFrame(73, 92, 121, 1);
constexpr GL_Color kPortraitBack(13, 15, 23, 1);
constexpr GL_Color kPlateFill(0, 0, 0, 1);
constexpr GL_Color kSpeakerHighlight(255, 255, 50, 1);

const char* const kOpenSound = "/ui/battle/radio_window_in";
const char* const kCloseSound = "/ui/battle/radio_window_out";

// FitPlateName measures with this font and Draw prints with it, so both must keep using the same
// one or a fitted name could overrun its plate.
int PlateFont() { return g_FontControl.GetFontStyle("TooltipText", 0) - (IsLargeFont() ? 3 : 0); }

std::vector<VoicePopup>& Queue() {
  static std::vector<VoicePopup> queue;
  return queue;
}

// Byte offsets of the code points of a UTF-8 text, and its end.
std::vector<std::size_t> CodePointStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  // The end offset is added even for an empty text, so the list is never empty and size() - 1 is
  // the number of code points. "aé" takes three bytes and gives 0, 1, 3.
  starts.push_back(text.size());
  return starts;
}

// The first `count` code points.
std::string FirstCodePoints(const std::string& text, std::size_t count) {
  const std::vector<std::size_t> starts = CodePointStarts(text);
  // Clamping to the last entry turns a count past the end into the whole text instead of an index
  // out of range.
  return text.substr(0, starts[std::min(count, starts.size() - 1)]);
}

// From code point `from` to the end.
std::string CodePointsFrom(const std::string& text, std::size_t from) {
  const std::vector<std::size_t> starts = CodePointStarts(text);
  return text.substr(starts[std::min(from, starts.size() - 1)]);
}

std::size_t CodePointCount(const std::string& text) { return CodePointStarts(text).size() - 1; }

ImageData* CeoPortrait(const Corporation& corp) {
  if (corp.ceoImage.empty()) return nullptr;
  return gResourceControl.GetImage("portraits/" + corp.ceoImage + ".png");
}

// The holder's anchor, or the default one without a holder.
Point AnchorOf(const PawnHolder* holder, int pawn, int width) {
  static const PawnHolder fallback;
  return (holder ? holder : &fallback)->GetVoiceAnchor(pawn, width);
}

// The held line's reading time and its language change (0 when both texts are the same).
float ChangeTime(const VoicePopup& line, float duration) {
  return line.nativeText == line.text ? 0.0f : duration;
}

}  // namespace

// ---- The shared queue ----------------------------------------------------------------------

void TriggerVoiceEvent(const std::string& id, int pawn1, int pawn2, int extra) {
  if (VoicePopupsSuppressed) return;
  const VoiceEvent event(id, pawn1, pawn2);
  if (extra == -1)
    CallLuaFunction<void>(gActiveLua, "TriggerVoiceEvent", event);
  else
    CallLuaFunction<void>(gActiveLua, "TriggerVoiceEvent", event, extra);
}

void QueueVoicePopup(const VoicePopup& popup) {
  if (VoicePopupsSuppressed) return;
  Queue().push_back(popup);
}

bool IsVoiceQueued() { return !Queue().empty(); }

void ClearVoiceQueue() { Queue().clear(); }

// ---- The box -------------------------------------------------------------------------------

VoiceBox::VoiceBox() : radio("Radio"), timeTravel("Pilot_TimeTravel"), language(GetLanguage()) {}

float VoiceBox::LineDuration(const VoicePopup& line, float maxLineTime) {
  const float bytes = static_cast<float>(GetDialogText(line.text).size());
  // With the default cap of 3.5 s, 50 bytes give 2.5 s, and everything from 84 bytes up gives 3.5
  // s. Bytes are counted, not characters, so scripts with multi-byte letters reach the cap sooner.
  return std::min(1.0f + 0.03f * bytes, maxLineTime);
}

bool VoiceBox::IsActive() const { return openTimer.active || slideTimer.active || ceoLine; }

bool VoiceBox::IsOpen() const {
  // The reverse check keeps a box that has finished closing from counting as open.
  return !slideTimer.active && !slideTimer.reverse && slideTimer.time >= slideTimer.duration;
}

// Callers include the change time in the hold. A 50-byte line in a foreign language changes over
// 2.5 s and holds for 1.5 * 2.5 + 2.5 = 6.25 s, which leaves 3.75 s to read the finished text.
void VoiceBox::StartLineTimers(float hold, float change) {
  openTimer.SetDuration(hold);
  openTimer.Start(0.0f);
  textTimer.SetDuration(change);
  textTimer.Start(0.0f);
}

void VoiceBox::Clear() {
  // Only this box's lines go; the shared queue stays, which is why Update clears that one
  // separately on a language change.
  if (IsActive() || !lines.empty()) lines.clear();
  ResetAnimations();
}

void VoiceBox::ResetAnimations() {
  openTimer.Stop(false);
  slideTimer.Stop(false);
  textTimer.Stop(false);
  ceoLine = false;
}

void VoiceBox::Update() {
  if (GetLanguage() != language) {
    Clear();
    ClearVoiceQueue();
    language = GetLanguage();
  }
  // Returning before the swap leaves the shared queue and the timers as they are while the setting
  // is on.
  if (GetSetting("hidebarks", 0) == 1) return;

  // Every queued line, its speaker resolved; lines nobody can say are thrown away.
  std::vector<VoicePopup> taken;
  // The swap empties the shared queue at once, so a box updated later finds none of these lines,
  // even when dropLines discards them here.
  taken.swap(Queue());
  if (!dropLines) {
    for (VoicePopup& line : taken) {
      if (!holder || line.pawn == -1) continue;
      // Ids from 1000 to 1999 match neither branch and keep the portrait and name they were queued
      // with, as does a line whose unit the holder doesn't find.
      if (line.pawn <= kLastUnitId) {
        if (Pawn* unit = holder->GetPawn(line.pawn)) {
          line.unit = unit;
          line.portrait = unit->GetPilotPortrait();
          // The plate widens to the name, so it is cut only past the widest plate.
          line.name = FitPlateName(unit->GetPilotName(0), 2);
        }
      } else if (line.pawn >= kFirstCeoId) {
        const Corporation corp = EngineLink<CampaignLink>::Get().GetCurrentCorporation();
        line.name =
            ShortenNameToWidth(GetText(corp.ceo_name, "", "", ""), 1, kCeoNameFont, kCeoNameWidth);
        line.portrait = CeoPortrait(corp);
      }
      lines.push_back(line);
    }
  }

  if (IsActive()) {
    slideTimer.Update();
    bool lineEnded = false;
    if (IsOpen()) {
      // Comparing the timer before and after its update catches the one frame in which the hold
      // runs out, so the line is chained or closed once.
      const bool wasHolding = openTimer.active;
      openTimer.Update();
      textTimer.Update();
      lineEnded = wasHolding && !openTimer.active;
      // Starts in the last 0.8 s of the hold, which is 3.2 s into a 4 s hold. The tracker check
      // stops it from being restarted on each frame of that stretch.
      if (current.timetravel && openTimer.duration - openTimer.time < kTimeTravelLead &&
          !timeTravel.tracker.active) {
        const bool damaged = current.unit && current.unit->IsNearDeath();
        timeTravel = Animation(damaged ? "Pilot_TimeTravelDamaged" : "Pilot_TimeTravel");
        timeTravel.Start(true);
      }
      timeTravel.Update();
    } else {
      timeTravel.tracker.Stop(false);
    }

    // A CEO line ignores the end of its hold; ceoLine keeps IsActive true, so waiting lines don't
    // start until ResetAnimations clears it.
    if (lineEnded && !ceoLine) {
      // When the next line has the same portrait, the open box swaps its text and restarts the
      // timers without sliding shut and open again.
      if (!lines.empty() && chainLines && lines.front().portrait == current.portrait) {
        current = lines.front();
        lines.erase(lines.begin());
        const float d = LineDuration(current, maxLineTime);
        const float x = ChangeTime(current, d);
        StartLineTimers(1.5f * d + x, x);
        ShowNext();
      } else {
        // The closing box keeps the line as it ended (in the player's language).
        openTimer.Stop(false);
        textTimer.Stop(true);
        slideTimer.StartReverse(-1.0f);
        PlaySound(kCloseSound, "", 0);
      }
    }

    if (current.unit) {
      current.unit->SetSpeaking();
      current.unit->SetHighlightColor(kSpeakerHighlight);
    }
  }

  // Checked again after the timers have moved, so the next line can start in the same call in
  // which the closing slide ends.
  if (!IsActive()) ShowFirstQueued();
}

void VoiceBox::ShowFirstQueued() {
  if (lines.empty()) return;
  current = lines.front();
  // Removed before the text is checked, so an empty line can't block the list; the line behind it
  // gets its turn in the next Update.
  lines.erase(lines.begin());
  if (current.text.empty()) return;
  ShowNext();
  const float d = LineDuration(current, maxLineTime);
  const float x = ChangeTime(current, d);
  StartLineTimers(current.timetravel ? kTimeTravelHold + x : 1.5f * d + x, x);
  slideTimer.Start(0.0f);
  ceoLine = false;
}

void VoiceBox::ShowNext() {
  if (current.unit) {
    const std::shared_ptr<Pilot> pilot = current.unit->GetPilot();
    if (pilot && !pilot->GetVoice().empty()) PlaySound(pilot->GetVoice(), "", 0);
  }
  PlaySound(kOpenSound, "", 0);
}

void VoiceBox::StartCeoLine(const std::string& key) {
  const Corporation corp = EngineLink<CampaignLink>::Get().GetCurrentCorporation();
  current.portrait = CeoPortrait(corp);
  current.nativeLanguage = 0;
  // Equal texts mean no language change: Draw then keeps the progress at 0 and shows the whole
  // line as the native part.
  current.nativeText = current.text = GetDialogText(key);
  PlaySound(kOpenSound, "", 0);
  ceoLine = true;
  slideTimer.Start(0.0f);
  StartLineTimers(1.5f * LineDuration(current, maxLineTime), kCeoTextChange);
  flip = true;
}

void VoiceBox::ShowCeoText(const std::string& key) {
  StartCeoLine(key);
  // Has to follow StartCeoLine, which sets flip to true.
  flip = false;
}

void VoiceBox::ShowCeoLineAt(const std::string& key, Point position) {
  current.position = position;
  StartCeoLine(key);
  ceoTitle = true;
  flip = GetLanguage() != kArabic;
}

std::string VoiceBox::FitPlateName(const std::string& name, int mode) {
  return ShortenNameToWidth(name, mode, PlateFont(), kWidestPlateName);
}

void VoiceBox::AddLine(const std::string& key, ImageData* portrait, Point position,
                       Point radioPoint, const std::string& name) {
  VoicePopup line;
  line.nativeText = line.text = GetDialogText(key);
  line.portrait = portrait;
  line.position = position;
  line.radioPoint = radioPoint;
  line.name = name;
  // The line skips the speaker lookup in Update, so portrait and name are used as given. A
  // position of (0, 0) makes Draw ask the holder for the anchor.
  lines.push_back(line);
}

int VoiceBox::GetWidth() const {
  const auto step = [](const char* style) { return g_FontControl.FindFontStyle(style, 0); };
  if (ceoLine) return 660 + 40 * step("CeoBriefing");
  const int base = holder ? holder->GetVoiceWidth(current.pawn) : 450;
  return base + 20 * step("PilotBarks");
}

void VoiceBox::Draw() {
  if (!IsActive() || current.text.empty()) return;

  // The line turns from the speaker's language into the player's, left to right.
  const bool changes = current.nativeText != current.text;
  // At p = 0.5, a 20-character translation shows its first 10 characters while a 30-character
  // original keeps those from the 15th on. Cutting by code points keeps multi-byte letters whole.
  const float p = changes ? textTimer.GetProgress(-1.0f) : 0.0f;
  std::string shown = FirstCodePoints(
      current.text, static_cast<std::size_t>(std::floor(p * CodePointCount(current.text))));
  std::string native =
      CodePointsFrom(current.nativeText,
                     static_cast<std::size_t>(std::floor(p * CodePointCount(current.nativeText))));

  GL_PushMatrix();
  const int width = widthOverride != 0 ? widthOverride : GetWidth();
  fontId =
      g_FontControl.GetFontStyle(ceoLine ? "CeoBriefing" : "PilotBarks", current.nativeLanguage);

  // The native rest continues the last line of the translated part.
  Point nativeOffset(0, 0);
  if (!shown.empty()) {
    const FormattedText* laid =
        LayoutText(&g_FontControl.GetFont(fontId, 0), width, fontId, shown, GetLineSpacingFactor());
    if (!laid->lines.empty()) {
      const float lastWidth = laid->lines.back().width;
      const int lineCount = static_cast<int>(laid->lines.size());
      SetTextLanguage(current.nativeLanguage);
      const float space = std::max(1.0f, GetTextSize(fontId, INT_MAX, " ").x);
      SetTextLanguage(0);
      native.insert(0, static_cast<std::size_t>(std::ceil(lastWidth / space)), ' ');
      nativeOffset.y = (lineCount - 1) * GetFontLineHeight(fontId);
    }
  }
  const Rect2D nativeBox =
      GetTooltipBoxRect(Point(0, 0), native, fontId, width, current.nativeLanguage);
  const Rect2D shownBox = GetTooltipBoxRect(Point(0, 0), shown, fontId, width, 0);
  const int boxW = std::max(nativeBox.w, shownBox.w);
  const int boxH = std::max(nativeBox.h, shownBox.h);

  Point anchor = current.position;
  if (anchor == Point(0, 0)) anchor = AnchorOf(holder, current.pawn, width);
  if (centred) {
    const int half =
        kHalfPortrait + GetTooltipBoxRect(Point(0, 0), current.text, fontId, width, 0).w / 2;
    anchor.x += flip ? half : -half;
  }
  GL_Translate(anchor);

  const GL_Color frame = ceoLine ? kCeoFrame : kWhite;
  Point textAt(flip ? -boxW : 120, kHalfPortrait - boxH / 2);
  if (flip) {
    GL_Translate(static_cast<float>(-kPortrait), 0.0f, 0.0f);
    // Together with the -122 above and the 5 added when the text is drawn, this puts the box 1
    // right of the anchor whatever its width.
    if (ceoTitle) GL_Translate(static_cast<float>(boxW + 118), 0.0f, 0.0f);
  }
  if (externalPortrait) textAt.x += 1;
  const std::string title = ceoTitle ? "Title_CEO_Briefing" : "";
  const Rect2D square(0, 0, kPortrait, kPortrait);

  // The matrix is popped first because the outer frame and the radio are placed in screen
  // coordinates, not relative to the anchor.
  const auto finish = [&] {
    GL_PopMatrix();
    if (externalPortrait)
      DrawRectOutline(anchor.x - 1, anchor.y, kPortrait + 2, kPortrait + 2, 2, kWhite, COLOR_NONE);
    if (current.radioPoint.x > 0) {
      radio.SetPosition(PointF(static_cast<float>(current.radioPoint.x),
                               static_cast<float>(current.radioPoint.y)));
      radio.Update();
      radio.Draw(kWhite);
    }
  };

  if (slideTimer.active) {
    const float s = slideTimer.GetProgress(-1.0f);
    if (s < 0.5f) {
      // A thin line grows out of the portrait's middle first.
      const int start = externalPortrait ? kPortrait : 0;
      const int reach = externalPortrait ? boxW : boxW + kPortrait;
      const float length = std::round(static_cast<float>(reach) * 2.0f * s);
      const float from = flip ? static_cast<float>(kPortrait - start) : static_cast<float>(start);
      const float to = flip ? from - length : from + length;
      GL_DrawLine(from, static_cast<float>(kHalfPortrait), to, static_cast<float>(kHalfPortrait),
                  2.0f, frame, frame);
      // This early exit skips finish(), so it must pop the matrix itself; the radio appears only
      // from the second half of the slide.
      GL_PopMatrix();
      return;
    }
    // Then the boxes grow from that line with everything they hold, squeezed towards their
    // middle: the portrait, its plate and the line, never an empty plate.
    const float q = 2.0f * (s - 0.5f);
    // Shifting before scaling keeps the middle fixed: at s = 0.75, q is 0.5, the shift is 30.5,
    // and y = 61 lands on 61 again.
    GL_Translate(0.0f, kHalfPortrait - kHalfPortrait * q, 0.0f);
    GL_Scale(1.0f, q, 1.0f);
  }

  const auto drawText = [&](Point at) {
    DrawTooltipBox(at, native, shown, fontId, width, 2, frame, current.nativeLanguage, 0,
                   nativeOffset, Point(0, 0), false, title);
    GL_PopColor();
  };

  if (!flip) {
    if (!externalPortrait && current.portrait) {
      DrawRect2D(square, kPortraitBack);
      if (current.unit && current.unit->GetPilot())
        current.unit->GetPilot()->DrawPortraitAnimated(Point(0, 0), 2, false);
      else
        current.portrait->RenderScaled(2.0f, Point(0, 0), false, kWhite);
      if (timeTravel.tracker.active) {
        timeTravel.position = Point(0, 0);
        timeTravel.scale = 2.0f;
        timeTravel.Draw(kWhite);
      }
      if (!ceoLine) {
        const bool arabic = GetLanguage() == kArabic;
        const int font = PlateFont();
        const int nameWidth = static_cast<int>(GetTextSize(font, INT_MAX, current.name).x);
        // A name 150 wide needs 162 with its margins, so the plate grows by 40 and starts at -20,
        // staying centred under the portrait.
        const int extra = std::max(0, nameWidth + 2 * kPlateMargin - kPortrait);
        // The shadow follows the outline of the portrait and its plate: a plate of the
        // portrait's width casts it with the portrait; a wider plate casts its own, and the
        // portrait only beside itself down to the plate.
        const Rect2D plate(-extra / 2, 120, kPortrait + extra, arabic ? 32 : 25);
        if (extra == 0) {
          DrawTooltipShadow(Rect2D(0, 0, kPortrait, plate.y + plate.h));
        } else {
          DrawTooltipShadowRight(Rect2D(0, 0, kPortrait, plate.y));
          DrawTooltipShadow(plate);
        }
        DrawRectOutline(plate, 2, kWhite, kPlateFill);
        PrintStringCentered(font, Point(kHalfPortrait, 125), current.name, kWhite);
      } else {
        DrawTooltipShadow(square);
      }
      DrawRectOutline(square, 2, frame, COLOR_NONE);
    }
    drawText(textAt);
  } else {
    drawText(Point(textAt.x + 5, textAt.y));
    if (!externalPortrait) {
      DrawRect2D(square, kPortraitBack);
      if (current.portrait) current.portrait->RenderScaled(2.0f, Point(0, 0), false, kWhite);
      DrawRectOutline(square, 2, frame, COLOR_NONE);
      DrawTooltipShadow(square);
    }
  }
  finish();
}
