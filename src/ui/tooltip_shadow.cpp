#include "ui/tooltip_shadow.h"

void DrawTooltipShadow(const Rect2D& /*r*/) {}
