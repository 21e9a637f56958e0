/*
 * Builds, measures and draws a mission objective as a row of reward icons followed by its text.
 * Draw stores the row's rectangle and icon positions, and Contains and GetKindName work from that
 * stored rectangle, so they describe the last drawn row. GetDisplayText supplies the wording for
 * drawing, measuring and the Lua form alike.
 */
#include "battle_ui/rep_obj.h"

#include <algorithm>
#include <utility>

#include "battle_ui/objective_list.h"
#include "core/lua_table_writer.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/texture.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/mouse.h"

RepObj::RepObj(std::string text_, std::string param1_, std::string param2_, int rep_,
               int potential_)
    : text(std::move(text_)),
      param1(std::move(param1_)),
      param2(std::move(param2_)),
      rep(rep_),
      potential(potential_) {}

// A delegating constructor cannot initialise other members in its list, so the kind and second
// text are assigned in the body.
RepObj::RepObj(std::string text_, std::string param1_, std::string param2_, std::string extra_)
    : RepObj(std::move(text_), std::move(param1_), std::move(param2_), 1, 1) {
  category = REWARD_TECH;
  extra = std::move(extra_);
}

// The active flag is not carried over, so a failed objective that offered something is drawn in
// the red text colour.
RepObj RepObj::Failed() const {
  RepObj copy(text, param1, param2, 0, potential);
  copy.category = category;
  copy.extra = extra;
  copy.failed = true;
  return copy;
}

std::string RepObj::GetDisplayText() const {
  std::string shown = text;
  // The arguments are looked up as text keys too, not inserted as they stand.
  if (IsText(text))
    shown = GetText(text, GetText(param1, "", "", ""), GetText(param2, "", "", ""), "");
  if (failed) shown += GetText("Mission_Obj_Failed", "", "", "");
  return shown;
}

// The text is written already resolved, including any failed suffix; the kind, second text and
// failed flag are not part of the output.
std::string RepObj::GetLuaString() const {
  return "Objective(" + QuoteLuaString(GetDisplayText()) + "," + std::to_string(rep) + "," +
         std::to_string(potential) + ")";
}

Point RepObj::Draw(Point anchor, int wrap, int litFrom, float scale) {
  if (potential == -1) potential = rep;
  const int font = GetPanelFont("Objectives");
  const std::string shown = GetDisplayText();
  // Stays on through both measuring and printing, so that the text wraps as it was measured.
  SetTextNoBreakInBrackets(true);
  const PointF measured = GetTextSize(font, wrap, shown);
  const int tw = static_cast<int>(measured.x * scale);
  const int th = static_cast<int>(measured.y * scale);

  ImageData* lit = GetObjectiveIcon(category, true, false);
  const int iw = lit->texture ? lit->texture->width : 0;
  const int ih = lit->texture ? lit->texture->height : 0;
  // Centres icons, gap and text together. With 3 icons of 20 and a text of 100, the row starts 84
  // left of the anchor.
  const int x0 = anchor.x - ((potential * iw + 8) / 2 + tw / 2);
  const int y0 = anchor.y;
  // The width counts one icon whatever the potential: the hit area of the row's tooltip.
  rect = Rect2D{x0, y0, iw + 8 + tw, std::max(th, ih)};

  for (int i = 0; i < potential; ++i) {
    const Point at(x0 + i * iw, y0 + rect.h / 2 - ih / 2);
    // The vector grows but does not shrink here, so entries past the current potential may date
    // from an earlier draw.
    if (iconPositions.size() <= static_cast<std::size_t>(i))
      iconPositions.resize(static_cast<std::size_t>(i) + 1);
    iconPositions[static_cast<std::size_t>(i)] = at;
    GetObjectiveIcon(category, IsIconLit(i, litFrom), false)
        ->Render(at.x, at.y, false, GL_Color(255, 255, 255, 1));
  }

  const int x1 = potential >= 1 ? x0 + potential * iw + 8 : x0;
  // A text over 30 high is lifted by a quarter of its height, for example 10 pixels at 40.
  const int correction = th > 30 ? th / 4 : 0;
  GL_PushMatrix();
  GL_Translate(Point(x1 + tw / 2 + 8, y0 + 4 - correction));
  // Scaling happens around the text's own origin, and the wrap width applies before it, so line
  // breaks do not depend on the scale.
  GL_Scale(scale);
  PrintStringWrappedCentered(font, Point(0, 0), wrap, shown, GetTextColour());
  GL_PopMatrix();
  SetTextNoBreakInBrackets(false);
  return Point(tw, th);
}

Point RepObj::GetSize(int wrap) const {
  const PointF size = GetTextSize(GetPanelFont("Objectives"), wrap, GetDisplayText());
  return Point(static_cast<int>(size.x) + 30, static_cast<int>(size.y));
}

// Before the first draw the rectangle is empty, so no point is inside.
bool RepObj::Contains(Point p) const { return rect.Contains(p.x, p.y, false); }

void RepObj::GetKindName() const {
  gMouse.SetTooltipKey(Point(rect.x + rect.w + 35, rect.y - 10), KindName(category));
}

std::string RepObj::KindName(int kind) {
  switch (kind) {
    case 0:
      return "RepObj";
    case 1:
      return "PowerObj";
    case 2:
      return "CoreObj";
    case 3:
      return "PodObj";
    case 4:
      return "PowerUnfairObj";
    default:
      return "";
  }
}

bool RepObj::IsIconLit(int icon, int litFrom) const {
  // Earned icons fill from the right. With a potential of 3 and rep 1, only icon 2 is lit, and a
  // litFrom of 3 darkens that one too.
  return icon >= litFrom && icon >= potential - rep;
}

GL_Color RepObj::GetTextColour() const {
  return potential >= 1 && rep < 1 && !active ? GL_Color(230, 100, 100, 1)
                                              : GL_Color(255, 255, 255, 1);
}
