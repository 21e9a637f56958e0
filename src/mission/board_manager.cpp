/*
 * Turns the pointer or the gamepad stick into a hovered board tile, and draws the board with a
 * cursor dot on top. UpdateCursor picks the tile; in gamepad mode it also moves cursorPosition,
 * which ClampToBoard holds to the outline, while NearestAreaTile ties the tile to the highlighted
 * ones. DrawBoard then eases cursorPosition toward cursorTarget and rebuilds the outline, so the
 * clamp works with the corners of the previous drawing. Point(-1, -1) stands for no tile, and
 * rememberedTile lets the gamepad cursor return after a clear.
 */
#include "mission/board_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_space.h"
#include "core/colors.h"
#include "core/console_commands.h"
#include "core/geometry.h"
#include "core/text_convert.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"

namespace {

BoardManager* gConsoleView = nullptr;

constexpr GL_Color kCursorDot(255, 255, 50, 1);

PointF ToF(Point p) { return PointF(static_cast<float>(p.x), static_cast<float>(p.y)); }
// Cuts toward zero: 12.9 becomes 12 and -0.4 becomes 0.
Point Truncated(PointF p) { return Point(static_cast<int>(p.x), static_cast<int>(p.y)); }
float Sign(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }
bool SnapNone() { return GetSetting("snap_none", 0) == 1; }

}  // namespace

BoardManager::BoardManager() {
  hoverTimer.Start(0.0f);
  stickTimer.Start(0.0f);
}

BoardManager::~BoardManager() {
  // Only the registered view clears the pointer, so destroying another view leaves the console's
  // target alone. Without this, "joymode" would reach a destroyed view.
  if (gConsoleView == this) gConsoleView = nullptr;
}

BoardManager* BoardManager::GetConsoleView() { return gConsoleView; }

void BoardManager::SetBoardAndStart(Board* shown) {
  // Stored before Start, because an override such as BoardPlayer's StartBattle uses the board at
  // once.
  board = shown;
  Start();
}

Point BoardManager::GetBoardOrigin() { return board ? board->GetOrigin(-1.0f) : Point(0, 0); }

float BoardManager::GetBoardScale() { return board ? board->GetEffectiveScale() : 1.0f; }

bool BoardManager::IsGamepadCursorActive() { return IsGamepad(); }

// False for every tile when the list is empty. Callers test for the empty list first, since there
// it means no restriction.
bool BoardManager::IsHighlighted(Point tile) const {
  return std::find(highlightedTiles.begin(), highlightedTiles.end(), tile) !=
         highlightedTiles.end();
}

PointF BoardManager::TileCentre(Point tile) const { return ToF(board->TileToScreen(tile)); }

void BoardManager::UpdateCursor(bool clear) {
  // Saved before anything changes hoverTile, so the two can be compared to see a move to another
  // tile.
  previousHoverTile = hoverTile;
  // The console's "joymode" acts on the view that updates.
  gConsoleView = this;
  if (!board) return;

  if (!IsGamepad()) {
    pointerPosition = gMouse.GetPosition();
    hoverTile = board->ScreenToTile(pointerPosition);
    if (clear || !board->IsValid(hoverTile)) hoverTile = Point(-1, -1);
  } else {
    // In gamepad mode the cursor never stays off the board.
    if (!board->IsValid(hoverTile)) {
      if (!board->IsValid(rememberedTile)) rememberedTile = Point(4, 4);
      hoverTile = rememberedTile;
      cursorPosition = TileCentre(hoverTile);
      cursorTarget = cursorPosition;
    }
    const bool snapNone = SnapNone();
    if (snapNone && !board->IsValid(board->ScreenToTile(Truncated(cursorPosition))))
      cursorPosition = TileCentre(hoverTile);
    // rememberedTile is kept, so the next update without clear finds hoverTile off the board and
    // puts the cursor back there.
    if (clear) {
      hoverTile = Point(-1, -1);
      return;
    }

    if (gGamepad.IsStickDeflected() && joyMode == 0) {
      const PointF v = gGamepad.GetStick();
      PointF d = v.Normalized();
      const float length = std::min(std::sqrt(v.x * v.x + v.y * v.y), 1.0f);
      // Squaring gives fine control near the centre: a half push (0.5) moves at a quarter of the
      // full rate.
      float m = length * length;
      // The first step from rest goes further, so that a short push leaves the tile.
      if (!stickMoving && !snapNone) m = 3.0f;
      // A push within about 18 degrees of a screen axis runs straight along it.
      if (std::fabs(d.x) > 0.95f)
        d = PointF(Sign(d.x), 0.0f);
      else if (std::fabs(d.y) > 0.95f)
        d = PointF(0.0f, Sign(d.y));

      stickMoving = true;
      const float t = FrameTimer::GetScaledDelta();
      // The speed climbs from the 7 set at rest to at most 15, so a long push accelerates; t keeps
      // the travel independent of the frame rate.
      stickSpeed = std::min(stickSpeed + 3.0f * t, 15.0f);
      const float k = t * stickSpeed * GetBoardScale() * m * GetJoystickSpeed();
      cursorPosition = ClampToBoard(PointF(cursorPosition.x + d.x * k, cursorPosition.y + d.y * k));

      hoverTile = board->ScreenToTile(Truncated(cursorPosition));
      // While tiles are highlighted, the cursor itself may pass outside them, but the hovered tile
      // stays the nearest one of the area.
      if (!highlightedTiles.empty() && !IsHighlighted(hoverTile))
        hoverTile = NearestAreaTile(cursorPosition);
      if (board->IsValid(hoverTile) && (highlightedTiles.empty() || IsHighlighted(hoverTile)))
        rememberedTile = hoverTile;
      cursorTarget = cursorPosition;
    } else if (gGamepad.IsStickDeflected()) {
      // Reached when joyMode is not 0: the target becomes the current position, which also stops
      // any glide under way.
      cursorTarget = cursorPosition;
    } else {
      // At rest the drawn cursor glides onto the tile.
      cursorTarget = snapNone ? cursorPosition : TileCentre(hoverTile);
      stickSpeed = 7.0f;
      stickMoving = false;
      stickTimer.Stop(false);
    }
  }

  board->SetHighlightedPoint(hoverTile.x, hoverTile.y);
  cursorUpdated = true;
}

void BoardManager::SnapCursorToArea() {
  // Only hoverTile changes here. With the stick at rest, the next gamepad update aims cursorTarget
  // at the new tile and the dot glides over.
  if (!highlightedTiles.empty() && !IsHighlighted(hoverTile))
    hoverTile = NearestAreaTile(cursorPosition);
}

void BoardManager::SetCursorTile(Point tile) {
  if (!board || !board->IsValid(tile) || !IsGamepad()) return;
  hoverTile = tile;
  rememberedTile = tile;
  cursorPosition = TileCentre(tile);
  cursorTarget = cursorPosition;
}

void BoardManager::StepCursor(int button) {
  if (stickMoving || !board) return;
  // Along the board's rows by default; along the screen's axes with "dpad_select" 1.
  const bool screenAxes = GetGamepadCursorMode() == 1;
  // From tile (4, 4), button 11 leads to (3, 4) by default and to (4, 3) with screen axes. A
  // button outside 11 to 14 leaves the step at zero, which just centres the cursor on its tile.
  Point step(0, 0);
  switch (button) {
    case 11:
      step = screenAxes ? Point(0, -1) : Point(-1, 0);
      break;
    case 12:
      step = screenAxes ? Point(0, 1) : Point(1, 0);
      break;
    case 13:
      step = screenAxes ? Point(-1, 0) : Point(0, 1);
      break;
    case 14:
      step = screenAxes ? Point(1, 0) : Point(0, -1);
      break;
    default:
      break;
  }
  const Point next(hoverTile.x + step.x, hoverTile.y + step.y);
  if (!board->IsValid(next)) return;
  hoverTile = next;
  cursorPosition = TileCentre(next);
  rememberedTile = next;
}

PointF BoardManager::ClampToBoard(PointF p) const {
  // Before the first drawing there is no outline to clamp to.
  if (boardOutline.size() < 4) return p;
  if (PointInPolygon(Truncated(p), boardOutline)) return p;
  PointF best = p;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < boardOutline.size(); ++i) {
    const PointF a = ToF(boardOutline[i]);
    const PointF b = ToF(boardOutline[(i + 1) % boardOutline.size()]);
    // The edge point is cut to whole pixels before it is measured, so the distance belongs to the
    // point actually returned.
    const PointF c = ToF(Truncated(ClosestPointOnSegment(a, b, p)));
    const float distance = c.DistanceSquared(p);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = c;
    }
  }
  return best;
}

Point BoardManager::NearestAreaTile(PointF p) const {
  if (highlightedTiles.empty()) return hoverTile;
  Point best(-1, -1);
  int bestDistance = std::numeric_limits<int>::max();
  for (Point tile : highlightedTiles) {
    const float distance = TileCentre(tile).DistanceSquared(p);
    if (distance < static_cast<float>(bestDistance)) {
      // Squared distances are kept as whole numbers, so of two tiles less than one unit apart,
      // such as 10.7 and then 10.5, the earlier one stays.
      bestDistance = static_cast<int>(distance);
      best = tile;
    }
  }
  return best;
}

void BoardManager::RebuildOutline() {
  if (!board) return;
  const float k = board->GetEffectiveScale();
  const auto corner = [this](Point tile, float dx, float dy) {
    const Point s = board->TileToScreen(tile);
    return Point(s.x + static_cast<int>(dx), s.y + static_cast<int>(dy));
  };
  // The centres of the four corner tiles, pushed outward to the tiles' outer tips: at scale 2 that
  // is 32 pixels up or down and 46 sideways.
  boardOutline = {corner(Point(0, 0), 0.0f, -16.0f * k), corner(Point(7, 0), 23.0f * k, 0.0f),
                  corner(Point(7, 7), 0.0f, 16.0f * k), corner(Point(0, 7), -23.0f * k, 0.0f)};
}

void BoardManager::DrawCursorDot() {
  const float t = FrameTimer::GetDelta();
  if (cursorPosition.Distance(cursorTarget) > 0.1f) {
    // Each frame covers a share of the remaining distance, so the glide slows as it arrives: with
    // t at 0.02 the share is 14 percent.
    cursorPosition.x += (cursorTarget.x - cursorPosition.x) * t * 7.0f;
    cursorPosition.y += (cursorTarget.y - cursorPosition.y) * t * 7.0f;
  }
  // The dot appears faster than it fades: 0.1 of the timer's units to full, about 0.33 back to
  // nothing. The cap keeps it no stronger than the view itself.
  cursorAlpha += stickMoving ? t * 10.0f : t * -3.0f;
  cursorAlpha = std::min(std::clamp(cursorAlpha, 0.0f, 1.0f), GetViewAlpha());

  const float s = board->GetBoardScale();
  const float offset = std::round(8.0f * s);
  GL_PushMatrix();
  GL_Translate(static_cast<float>(static_cast<int>(cursorPosition.x - offset)),
               static_cast<float>(static_cast<int>(cursorPosition.y + 5.0f - offset)), 0.0f);
  GL_Scale(s);
  DrawNamedImage("combat/artillery_dot.png", 0, 0, kCursorDot.WithAlpha(cursorAlpha));
  GL_PopMatrix();
}

void BoardManager::DrawBoard() {
  GetCustomTile();
  if (board) {
    GL_PushMatrix();
    GL_Translate(GetBoardOrigin());
    // showGrid is shared by all board drawing, so the former value is put back after this board is
    // drawn.
    const bool grid = BoardSpace::showGrid;
    BoardSpace::showGrid = GetSetting("grid", 0) == 1;
    board->Draw(0);
    BoardSpace::showGrid = grid;
    GL_PopMatrix();
  }

  // Left pushed: the colour stack is emptied at the start of every frame.
  GL_PushColor(GL_Color(1.0f, 1.0f, 1.0f, 1.0f));
  Draw();

  if (board && joyMode == 0 && IsGamepadCursorActive() && !IsModalOpen()) DrawCursorDot();
  RebuildOutline();
  cursorUpdated = false;
}

void RegisterBoardViewCommands(ConsoleCommands& commands) {
  commands.Add("joymode", [](const ConsoleCall& call) {
    const std::string value = call.Args();
    BoardManager* view = BoardManager::GetConsoleView();
    // Without a view the command is passed on; with a view but no argument it changes nothing.
    if (view == nullptr)
      call.Pass();
    else if (!value.empty())
      view->SetJoyMode(StringToInt(value));
  });
}
