#pragma once
// Untextured shapes. Each becomes a small array of coloured vertices drawn in one call.
// Coordinates are in the current model-view space, y pointing down.
//
// Colours: a GL_Color on the 0-255 scale is drawn as (r t.r / 255, g t.g / 255, b t.b / 255,
// a t.a), t being the current tint; the division always happens. The triangle takes 0-1
// colours. An optional second colour equal to the none colour means "same as the first".

#include <vector>

#include "core/colors.h"
#include "core/geometry.h"
#include "core/point.h"
#include "render/gl_vertices.h"

// Draws the vertices as given (colours not converted); nothing for count 0.
void GL_DrawVertices(unsigned mode, const ColoredVertex* vertices, int count);

// Horizontal: c1 on the left, c2 on the right. Vertical: c2 on top, c1 at the bottom.
void GL_DrawRect(bool vertical, float x, float y, float w, float h, GL_Color c1, GL_Color c2);
void GL_DrawRect(const Rect2D& rect, bool vertical, GL_Color c1, GL_Color c2);
void GL_DrawRect(Point pos, Point size, bool vertical, GL_Color c1, GL_Color c2);
bool DrawRect(float x, float y, float w, float h, GL_Color c);

// A thick line, c1 at the start and c2 at the end. Width 1 is shifted by half a unit so that
// it covers whole pixels.
void GL_DrawLine(float x1, float y1, float x2, float y2, float width, GL_Color c1, GL_Color c2);
void GL_DrawLine(int width, PointF from, PointF to, GL_Color c1, GL_Color c2);

// `col` is on the 0-1 scale.
void GL_DrawTriangle(PointF a, PointF b, PointF c, GL_Color col);
bool DrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, GL_Color col);

// An arrow filling the box, pointing up (0), right (1), down (2) or left (3).
bool DrawArrow(int x, int y, int w, int h, int direction, GL_Color c);

// An outline inside the box, snapped to whole pixels, over an optional fill.
bool DrawRectOutline(int x, int y, int w, int h, int thickness, GL_Color outline, GL_Color fill);
bool DrawRectOutline(Point pos, Point size, int thickness, GL_Color outline, GL_Color fill);
bool DrawRectOutline(const Rect2D& rect, int thickness, GL_Color outline, GL_Color fill);

// Two points: one line; more: a closed outline.
void GL_DrawPolyline(const std::vector<PointF>& points, int width, GL_Color c);
void GL_DrawPolyline(const std::vector<Point>& points, int width, GL_Color c);
// A fan from the first point, then the outline unless it is the none colour.
void GL_DrawPolygon(const std::vector<PointF>& points, int width, GL_Color fill, GL_Color outline);
// The first six points as four triangles; fewer than six points draw nothing.
void GL_DrawHexagon(const std::vector<PointF>& points, GL_Color c);

// A disc from angle 0 in steps of 10 degrees while below endAngle (370 closes it).
void GL_DrawCircle(int cx, int cy, float radius, float endAngle, GL_Color c);
bool DrawCircle(int cx, int cy, float radius, GL_Color c);
bool DrawCircle(Point centre, float radius, GL_Color c);
// A ring segment between radius - thickness and radius; false when start equals end.
bool GL_DrawArcOutline(int cx, int cy, float radius, float startDeg, float endDeg, float thickness,
                       GL_Color c);
void GL_DrawCircleOutlined(Point centre, float radius, float thickness, GL_Color outline,
                           GL_Color fill);
bool DrawEllipse(int cx, int cy, int rx, int ry, GL_Color c);
