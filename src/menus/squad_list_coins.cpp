// The coin pictures of the squad list: a coin with a number.
#include <string>

#include "core/colors.h"
#include "menus/squad_list.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "render/texture.h"
#include "text/print.h"

void DrawIconWithNumber(Point point, const std::string& image, int number, GL_Color colour) {
  const std::string text = std::to_string(number);
  const int w = static_cast<int>(GetTextSize(18, 200, text).x);
  ImageData* icon = gResourceControl.GetImage(image);
  const int iw = icon ? icon->texture->width : 0;
  const int ih = icon ? icon->texture->height : 0;
  // The icon, a 10 px gap and the number are centred on the point as one group: a 20 wide icon
  // with a 30 wide number starts 30 px to the left, which puts the number at the point itself.
  // Without an image the number is still drawn.
  const Point at(point.x - (w + iw + 10) / 2, point.y - ih / 2);
  if (icon) icon->Render(at, false, colour);
  PrintString(700, text, at.x + iw + 10, point.y - 13, colour);
}
