#include "battle_ui/objective_list.h"

#include "render/gl_primitives.h"

void ObjectiveList::Draw() const {
  DrawRectOutline(rect, 2, GL_Color(73, 92, 121, 1), GL_Color(13, 15, 23, 1));
  int y = rect.y + 12;
  for (const Line& line : lines) {
    const GL_Color fill = line.state == 2   ? GL_Color(255, 50, 50, 1)
                          : line.state == 1 ? GL_Color(50, 255, 50, 1)
                                            : GL_Color(217, 199, 136, 1);
    DrawRectOutline(rect.x + 12, y, rect.w - 24, 16, 1, GL_Color(73, 92, 121, 1), fill);
    y += 22;
  }
}
