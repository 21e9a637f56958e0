// The board on screen: the isometric projection and its inverse, the origin and scale, the
// order in which the tiles draw their layers, the whole-board transitions and the final bomb.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "sound/sound.h"
#include "ui/alert_box_rect.h"
#include "ui/alert_text.h"
#include "units/pawn.h"

namespace {

constexpr int kStepX = 28;
constexpr int kStepY = 21;
constexpr int kTopY = 22;
constexpr int kHalfWidth = 256;
// The board sits this far below the screen's middle.
constexpr int kOriginDrop = 32;
// The highest row of the board picture that a tile's picture reaches (a mountain's peak on the
// top tile), below the picture's top.
constexpr float kTopPeakRow = 5.5f;
// Transitions run over the 8 x 8 playing field.
constexpr int kTransitionSide = 8;
// The stencil comparisons of the final screen's mask (the GL enum values).
constexpr unsigned kStencilAlways = 0x0207;
constexpr unsigned kStencilEqual = 0x0202;

int Nearest(float v) { return static_cast<int>(std::lround(v)); }

void TranslateBy(PointF p) { GL_Translate(p.x, p.y, 0.0f); }

}  // namespace

Point Board::TileToPixel(Point p) const {
  return Point((p.x - p.y) * kStepX + kHalfWidth, (p.x + p.y) * kStepY + kTopY);
}

PointF Board::TileToPixelF(PointF p) const {
  return PointF((p.x - p.y) * kStepX + kHalfWidth, (p.x + p.y) * kStepY + kTopY);
}

Point Board::TileDeltaToPixel(Point a, Point d) const {
  const Point from = TileToPixel(a);
  const Point to = TileToPixel(Point(a.x + d.x, a.y + d.y));
  return Point(to.x - from.x, to.y - from.y);
}

Point Board::PixelToTile(Point q) {
  const float a = static_cast<float>(q.x) / kStepX;
  const float b = static_cast<float>(q.y) / kStepY;
  float x = (a + b) / 2.0f;
  float y = (b - a) / 2.0f;
  if (x < 0) x -= 1.0f;
  if (y < 0) y -= 1.0f;
  return Point(static_cast<int>(x), static_cast<int>(y));
}

float Board::GetEffectiveScale() const {
  if (boardScale > 0) return boardScale;
  if (useBoardScale) return GetBoardScale();
  return 1.0f;
}

float Board::GetBoardScale() const { return static_cast<float>(::GetBoardScale()); }

Point Board::GetOrigin(float scale) const {
  if (fixedOrigin.x != -1 && fixedOrigin.y != -1) return fixedOrigin;
  const float s = scale >= 0 ? scale : GetEffectiveScale();
  const Point size = GetBoardPixelSize();
  // A mountain on the top tile rises to 5.5 units below the picture's top: on a screen where the
  // centred board would rise higher, it comes down so that the peak stays on the screen.
  const int centred = static_cast<int>((ScreenSizeY() - size.y * s) * 0.5f + kOriginDrop);
  return Point(static_cast<int>((ScreenSizeX() - size.x * s) * 0.5f),
               std::max(centred, -static_cast<int>(kTopPeakRow * s)));
}

Point Board::TileToScreen(Point p) const {
  const Point o = GetOrigin(-1);
  const Point t = TileToPixel(p);
  const float s = GetEffectiveScale();
  return Point(o.x + Nearest(t.x * s), o.y + Nearest(t.y * s) + static_cast<int>(kStepY * s));
}

Point Board::ScreenToTile(Point screen) const {
  const Point o = GetOrigin(-1);
  Point d(screen.x - o.x, screen.y - o.y);
  const float s = GetEffectiveScale();
  if (s >= 2) d.y -= 5;
  const Point q(Nearest(d.x / s) - kHalfWidth, Nearest(d.y / s) - kStepY);
  return PixelToTile(q);
}

bool Board::HidesATile(const Rect2D& screen) const {
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      const Point middle = TileToScreen(Point(x, y));
      if (screen.Contains(middle.x, middle.y, false)) return true;
    }
  return false;
}

void Board::SetTurnOrderHover(int index) {
  if (index >= 0 && turnOrderHover < 0) PlaySound("/ui/battle/turnorder_mouseover", "", -1);
  turnOrderHover = index;
}

float Board::GetTransitionAlpha() const {
  if (transitionMode == 1) return 1.0f;
  if (!transitionTimer.active) return transitionTimer.reverse ? 0.0f : 1.0f;
  const float progress = transitionTimer.GetProgress(-1);
  if (transitionTimer.reverse) return progress;
  return progress < 0.5f ? 0.0f : (progress - 0.5f) * 2.0f;
}

void Board::PlayBoardTransition(bool dropIn) {
  float duration = 0.6f;
  float delay = 0.0f;
  int count = 0;
  for (int x = 0; x < kTransitionSide; ++x) {
    for (int y = 0; y < kTransitionSide; ++y) {
      ++count;
      if (count % 8 == 0) duration *= 0.95f;
      GetSpace(x, y).Bounce(-35, dropIn ? 2 : 3, duration, delay);
      delay += 0.01f;
    }
  }
  if (dropIn) {
    transitionTimer.SetDuration(2.0f);
    transitionTimer.Start(0.0f);
  } else {
    transitionTimer.SetDuration(1.0f);
    transitionTimer.StartReverse(-1.0f);
  }
  transitionMode = 0;
}

void Board::Fade(int mode) {
  if (mode == FADE_EXPLODE) {
    PlaySound("/props/final_bomb_explode", "", -1);
    StopExclusiveEvent();
    bombTimer.SetDuration(1.5f);
    bombTimer.Start(0.0f);
    return;
  }
  for (int x = 0; x < kTransitionSide; ++x)
    for (int y = 0; y < kTransitionSide; ++y) GetSpace(x, y).Fade(mode);
  transitionTimer.SetDuration(2.0f);
  if (mode == FADE_OUT)
    transitionTimer.StartReverse(-1.0f);
  else
    transitionTimer.Start(0.0f);
  transitionMode = 0;
}

void Board::Slide(bool in) {
  transitionTimer.SetDuration(0.5f);
  // The offset follows the timer's progress: run in reverse it ends at 0, the board in place.
  if (in) {
    transitionTimer.SetEase(0.0f, 0.2f);
    transitionTimer.StartReverse(-1.0f);
  } else {
    transitionTimer.SetEase(0.1f, 0.0f);
    transitionTimer.Start(0.0f);
  }
  transitionMode = 1;
}

float Board::GetSlideOffset() const {
  if (transitionMode != 1) return 0.0f;
  const int v = static_cast<int>(1.1f * ScreenSizeY());
  const float travel = static_cast<float>(transitionTimer.reverse ? v : -v);
  return travel * transitionTimer.GetProgress(-1);
}

void Board::UpdateBomb() {
  if (!IsValid(bombPoint)) return;
  if (bombBeepTimer.active) {
    bombBeepTimer.Update();
    if (!bombBeepTimer.active) {
      bombBeepTimer.Stop(false);
      bombBeepTimer.SetDuration(std::max(0.945f * bombBeepTimer.duration, 0.15f));
      bombBeepTimer.Start(0.0f);
      PlaySound("/props/final_bomb_beep", "", -1);
    }
  }
  if (bombTimer.active) bombTimer.Update();
}

void Board::Draw(int mode) {
  transitionTimer.Update();
  // In the minimap the tiles are not updated by the board, so their fixed animations are
  // advanced here.
  if (mode == 1)
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) GetSpace(x, y).UpdateTileAnimations();
  GL_PushMatrix();
  if (transitionMode == 1) GL_Translate(0.0f, GetSlideOffset(), 0.0f);
  GL_Scale(GetEffectiveScale());
  if (mode == 3)
    DrawNamedImage("combat/map_shadow_final.png", COLOR_WHITE);
  else if (mode == 0 && size.x == 8)
    DrawNamedImage("combat/map_shadow.png", COLOR_WHITE);
  TranslateBy(GetOffset());
  if (mode == 3) {
    GL_PushStencilMode();
    GL_SetStencilMode(STENCIL_WRITE, 1, 0xFF, kStencilAlways);
    DrawNamedImage("main_menus/map_stencil.png", 0, 0, COLOR_WHITE);
    GL_SetStencilMode(STENCIL_TEST, 1, 0xFF, kStencilEqual);
  }
  if (drawEdges) DrawCaveEdges();

  auto drawTile = [this](int x, int y, int layer) {
    GL_PushMatrix();
    GL_Translate(TileToPixel(Point(x, y)));
    GetSpace(x, y).Draw(layer, false);
    if (layer == 2 && bombPoint == Point(x, y)) {
      const float alpha = bombBeepTimer.active ? 1.0f - bombBeepTimer.GetPingPong(false) : 1.0f;
      DrawNamedImage("units/mission/bomb_lights.png", alpha);
    }
    GL_PopMatrix();
  };
  if (mode == 3) {
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y)
        for (int layer = 0; layer < 3; ++layer) drawTile(x, y, layer);
  } else {
    for (int layer = 0; layer < 3; ++layer)
      for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y) drawTile(x, y, layer);
  }
  // The artillery previews of this frame, then the weapon animations in flight.
  for (const auto& arc : projectileAnimations) arc->DrawArtilleryDots();
  for (const auto& animation : weaponAnimations) animation->Draw();
  if (mode == 1) {
    for (Point p : emergeMarks) GetSpace(p).SetEmerging(true, true);
    emergeMarks.clear();
  }
  weather.UpdateAndDraw();
  if (IsValid(bombPoint)) {
    UpdateBomb();
    if (bombTimer.active) {
      ImageData* blast = gResourceControl.GetImage("main_menus/final_bomb_explosion.png");
      if (blast != nullptr && blast->texture != nullptr) {
        const float s = 20.0f * bombTimer.GetProgress(-1);
        const Point at = TileToPixel(bombPoint);
        const int w = static_cast<int>(blast->texture->width * s);
        const int h = static_cast<int>(blast->texture->height * s);
        blast->RenderScaled(s, Point(at.x - w / 2, at.y - h / 2), false, COLOR_WHITE);
      }
    }
  }
  if (mode == 3) GL_PopStencilMode();
  GL_PopMatrix();
}

namespace {

// A rectangle of the screen in the units of the board drawn at its origin, scaled and shaken,
// grown to whole units.
Rect2D ScreenToBoardRect(const Board& board, const Rect2D& r) {
  const float s = board.GetEffectiveScale();
  const Point o = board.GetOrigin(-1);
  const PointF shake = board.GetOffset();
  const int x0 = static_cast<int>(std::floor(static_cast<float>(r.x - o.x) / s - shake.x));
  const int y0 = static_cast<int>(std::floor(static_cast<float>(r.y - o.y) / s - shake.y));
  const int x1 = static_cast<int>(std::ceil(static_cast<float>(r.x + r.w - o.x) / s - shake.x));
  const int y1 = static_cast<int>(std::ceil(static_cast<float>(r.y + r.h - o.y) / s - shake.y));
  return Rect2D(x0, y0, x1 - x0, y1 - y0);
}

Rect2D BoardToScreenRect(const Board& board, const Rect2D& r) {
  const float s = board.GetEffectiveScale();
  const Point o = board.GetOrigin(-1);
  const PointF shake = board.GetOffset();
  const int x0 = o.x + Nearest((static_cast<float>(r.x) + shake.x) * s);
  const int y0 = o.y + Nearest((static_cast<float>(r.y) + shake.y) * s);
  return Rect2D(x0, y0, Nearest(static_cast<float>(r.w) * s), Nearest(static_cast<float>(r.h) * s));
}

// Where a unit's body stands from its tile's point, in board units: a mech's, about.
const Rect2D kUnitBody(-20, -10, 40, 34);

// Draws the tiles' alerts and answers where their boxes stand on the screen.
std::vector<Rect2D> DrawAlerts(Board& board, const std::vector<Rect2D>& keepOut) {
  // The tiles' alerts over every unit and mark, moved apart where neighbouring tiles' boxes
  // would overlap (several units that can still act, say), and below the panels over the board
  // that would cover them.
  std::vector<Point> tiles;
  std::vector<Rect2D> boxes;
  for (int x = 0; x < board.GetSize().x; ++x)
    for (int y = 0; y < board.GetSize().y; ++y) {
      const AlertText& alert = board.GetSpace(x, y).alert;
      if (!alert.IsShowing()) continue;
      Rect2D box = GetAlertBoxRect(alert.GetText(), alert.GetStyle(), alert.IsLargeFont(),
                                   alert.IsFlipped());
      const Point at = board.TileToPixel(Point(x, y)) + alert.GetOffset();
      box.x += at.x;
      box.y += at.y;
      tiles.push_back(Point(x, y));
      boxes.push_back(box);
    }
  // The bodies of the units standing on the board: a box rises clear of every one but its own
  // tile's, which stands under it.
  std::vector<Rect2D> units;
  std::vector<Point> unitTiles;
  for (const Pawn* pawn : board.GetPawnList()) {
    const Point p = pawn->GetSpace();
    if (!board.IsValid(p) || pawn->IsDead()) continue;
    const Point at = board.TileToPixel(p);
    units.push_back(Rect2D(at.x + kUnitBody.x, at.y + kUnitBody.y, kUnitBody.w, kUnitBody.h));
    unitTiles.push_back(p);
  }
  std::vector<int> own(tiles.size(), -1);
  for (std::size_t i = 0; i < tiles.size(); ++i)
    for (std::size_t k = 0; k < unitTiles.size(); ++k)
      if (unitTiles[k] == tiles[i]) own[i] = static_cast<int>(k);
  std::vector<Rect2D> spread = boxes;
  SpreadAlertBoxes(spread, units, own);
  if (!keepOut.empty() && !spread.empty()) {
    std::vector<Rect2D> panels;
    for (const Rect2D& r : keepOut)
      if (r.w > 0 && r.h > 0) panels.push_back(ScreenToBoardRect(board, r));
    KeepAlertBoxesOut(spread, panels);
  }
  std::vector<Rect2D> placed;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    GL_PushMatrix();
    GL_Translate(board.TileToPixel(tiles[i]) + Point(0, spread[i].y - boxes[i].y));
    board.GetSpace(tiles[i]).Draw(4, false);
    GL_PopMatrix();
    placed.push_back(BoardToScreenRect(board, spread[i]));
  }
  return placed;
}

}  // namespace

void Board::DrawForeground() {
  GL_PushMatrix();
  GL_Scale(GetEffectiveScale());
  TranslateBy(GetOffset());
  auto drawIcons = [this](int x, int y) {
    GL_PushMatrix();
    GL_Translate(TileToPixel(Point(x, y)));
    GetSpace(x, y).Draw(3, false);
    GL_PopMatrix();
  };
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) drawIcons(x, y);
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y)
      if (!GetSpace(x, y).IsSimpleMark()) drawIcons(x, y);
  if (turnOrderHover >= 0) DrawAttackOrderNumbers();
  placedAlerts = DrawAlerts(*this, alertKeepOut);
  GL_PopMatrix();
}

void Board::DrawAttackOrderNumbers() {
  int n = turnOrderHover;
  for (Pawn* pawn : pawns) {
    if (pawn->IsPlayer() && (pawn->MatchesTeam(TEAM_BOTS) || pawn->GetType() == "Filler_Pawn"))
      continue;
    if (pawn->IsControllable() || !pawn->IsPowered()) continue;
    // A unit with a single skill and no leader value never attacks (rocks, walls, dams): it has
    // no place in the attack order list either.
    if (!pawn->HasMultipleWeapons() && pawn->GetLeader() == 0) continue;
    const Point at = pawn->GetDrawPosition();
    DrawNamedImage("combat/icons/damage_" + std::to_string(n) + ".png", Point(at.x - 9, at.y + 9),
                   COLOR_WHITE);
    ++n;
  }
}

void Board::DrawTilePicture(Point p) {
  BoardSpace& space = GetSpace(p);
  space.Draw(0, true);
  space.Draw(1, true);
  DrawNamedImage("combat/square_fadeaway.png", Point(-28, 1), COLOR_WHITE);
}
