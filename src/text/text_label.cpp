/*
 * Draws and measures layout elements that are looked up by name. TextLabel, ImageRef and BoxRef
 * fetch a pointer from the resource control in their constructors, and later calls read through it
 * without another lookup, so the resource control must be ready before they are built. LinePath
 * keeps only the name and fetches its points from the scripts before using them. FadeImage holds
 * its own image and two trackers, one for how long it shows and one for the blink; Update moves
 * them and Draw only reads them.
 */
#include "text/text_label.h"

#include "render/gl_primitives.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "text/ui_box_hook.h"

// ---- TextLabel ----

TextLabel::TextLabel(const std::string& name) : data_(gResourceControl.GetTextData(name)) {}

Point TextLabel::Draw(const std::string& text, GL_Color colour) const {
  return DrawTextData(*data_, text, fontOverride_, colour);
}

Point TextLabel::Draw(GL_Color colour) const {
  // The empty string selects the record's own key further down.
  return DrawTextData(*data_, "", fontOverride_, colour);
}

Point TextLabel::DrawAt(Point pos, GL_Color colour) const {
  return DrawTextDataAt(*data_, "", pos, fontOverride_, colour);
}

Point TextLabel::DrawAt(const std::string& text, Point pos, GL_Color colour) const {
  return DrawTextDataAt(*data_, text, pos, fontOverride_, colour);
}

Point TextLabel::DrawDefault(const std::string& text, Point pos) const {
  return DrawTextDataDefault(*data_, text, pos, fontOverride_);
}

Point TextLabel::DrawPlain(const std::string& text, Point pos, const PrintList& list) const {
  return DrawTextDataPlain(*data_, text, pos, list, fontOverride_);
}

std::string TextLabel::GetText() const { return TextDataText(*data_); }

int TextLabel::GetFont() const { return data_->size; }

// The override is passed here too, so the size matches what the Draw methods print.
Point TextLabel::GetSize(const std::string& text) const {
  return TextDataSize(*data_, text, fontOverride_);
}

Point TextLabel::GetPos() const { return data_->pos; }

// ---- ImageRef ----

ImageRef::ImageRef(const std::string& name) : image_(gResourceControl.GetImage(name)) {}

void ImageRef::Draw() const { image_->Render(COLOR_WHITE); }

void ImageRef::Draw(GL_Color colour) const { image_->Render(colour); }

Point ImageRef::GetPos() const { return Point(image_->x, image_->y); }

bool ImageRef::Contains(Point p) const { return image_->Contains(p); }

// ---- BoxRef ----

BoxRef::BoxRef(const std::string& name) : rect_(gResourceControl.GetBox(name)) {}

void BoxRef::DrawWindow() const { CallDrawUiBox(rect_->x, rect_->y, rect_->w, rect_->h); }

// Only the position is replaced; width and height still come from the box.
void BoxRef::DrawWindow(Point pos) const { CallDrawUiBox(pos.x, pos.y, rect_->w, rect_->h); }

void BoxRef::DrawFrame() const {
  CallDrawUiFrame(Point(rect_->x, rect_->y), Point(rect_->w, rect_->h), false);
}

void BoxRef::DrawFrame(Point pos) const { CallDrawUiFrame(pos, Point(rect_->w, rect_->h), false); }

void BoxRef::DrawFilledFrame() const {
  CallDrawUiFrame(Point(rect_->x, rect_->y), Point(rect_->w, rect_->h), true);
}

void BoxRef::DrawOutline(GL_Color colour) const { DrawOutline(Point(rect_->x, rect_->y), colour); }

void BoxRef::DrawOutline(Point pos, GL_Color colour) const {
  // The fill has a fixed alpha of 0.95, whatever alpha `colour` carries.
  DrawRectOutline(pos.x, pos.y, rect_->w, rect_->h, 2, colour, COLOR_BLUE_DARK.WithAlpha(0.95f));
}

// ---- LinePath ----

std::vector<Point> CallGetLine(LuaEnv& env, const std::string& function, const std::string& name) {
  return CallLuaFunctionList<Point>(env, function, name);
}

// Returns a copy, so a list the caller holds does not change on the next fetch. If the script call
// throws, points_ keeps its earlier content, because the assignment is not reached.
std::vector<Point> LinePath::GetPoints() {
  points_ = CallGetLine(gActiveLua, "GetLine", name_);
  return points_;
}

Point LinePath::GetStart() {
  GetPoints();
  return points_.empty() ? Point() : points_[0];
}

Point LinePath::GetEnd() {
  GetPoints();
  // This is the second point, not the last: a list of five still gives points_[1], and a list of
  // one has a start but no end.
  return points_.size() < 2 ? Point() : points_[1];
}

void LinePath::Draw(int width) {
  GetPoints();
  // A script may give fewer than the two points a line needs.
  if (points_.size() < 2) return;
  const PointF from(static_cast<float>(points_[0].x), static_cast<float>(points_[0].y));
  const PointF to(static_cast<float>(points_[1].x), static_cast<float>(points_[1].y));
  GL_DrawLine(width, from, to, COLOR_BLUE_LIGHT, COLOR_NONE);
}

// ---- FadeImage ----

FadeImage::FadeImage(const std::string& imageName, Point pos, int blink, float duration)
    : fade_(duration, true), image_(imageName, pos.x, pos.y), blink_(blink) {
  StartTrackers();
}

// Both trackers start in the same call, so the blink phase begins with the showing.
void FadeImage::StartTrackers() {
  fade_.Start(0.0f);
  blinkTracker_.Start(0.0f);
}

void FadeImage::Update() {
  fade_.Update();
  blinkTracker_.Update();
  // Comes after the update so that it sees this frame's done flag. A looping tracker is left
  // running.
  if (fade_.done && !fade_.loop) fade_.Stop(false);
}

void FadeImage::Draw() {
  // The done flag is never consumed: the image shows for the first period only.
  if (fade_.done || !fade_.active) return;
  // Gives up only when there is neither a texture nor a name; an image with a name but no texture
  // yet still gets its Draw call.
  if (!image_.GetTexture() && image_.GetImageName().empty()) return;
  float alpha = 1.0f;
  // A blinking image goes between 0.9 and 0.4, so it never vanishes; one that does not blink stays
  // at 1.
  if (blink_) alpha = IsBlinkOn() ? 0.9f : 0.4f;
  image_.Draw(GL_Color(1.0f, 1.0f, 1.0f, alpha));
}

bool FadeImage::IsBlinkOn() const {
  if (fade_.done || !fade_.active) return false;
  if (!blink_) return true;
  // Progress up to 0.5 counts as on: with the period of 0.66, that is bright for about 0.33 and
  // dim for the rest.
  return blinkTracker_.GetProgress(-1.0f) <= 0.5f;
}

void FadeImage::SetImage(const std::string& name) {
  imageName_ = name;
  image_.SetImage(name);
}

void FadeImage::Restart() {
  if (!fade_.active) StartTrackers();
}

void FadeImage::ChangeImage(const std::string& name) {
  // Both conditions are needed: the same name starts again once the showing has stopped, and a
  // different name cuts the current showing short.
  if (fade_.active && name == imageName_) return;
  SetImage(name);
  StartTrackers();
}
