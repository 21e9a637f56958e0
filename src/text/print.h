#pragma once
// Text printing in a font id. Until fonts are loaded nothing is drawn, and wrapped text takes
// no room.

#include <string>

// Prints the text wrapped to `width` from (x, y); returns the vertical position where it ended.
float PrintStringWrapped(const std::string& text, int x, int y, int width, int font);
// Prints one line centred on x.
void PrintStringCentered(const std::string& text, int x, int y, int font);
