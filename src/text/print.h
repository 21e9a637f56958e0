#pragma once
// Text printing. Every text on screen is drawn by corePrint, reached through the print family
// below, which differ in alignment, wrapping, line spacing, colour handling and an optional
// outline pass. Glyphs go out in batches of up to 32 per draw call. Positions are UI units with
// y down; the y of a print is the top of its first line. Every print returns the printed size.
//
// Colours are on the 0-255 scale (alpha 0-1); the none colour keeps the current colour. The
// switches below change the next prints; callers set them around one print and reset them.
// ColourWord markup is not interpreted: it prints as ordinary characters.

#include <climits>
#include <string>
#include <vector>

#include "core/colors.h"
#include "core/point.h"
#include "text/ft_font.h"

// The list argument of some prints: 16-byte values, passed along and ignored.
using PrintList = std::vector<GL_Color>;

PointF corePrint(FTFont* ft_font, int maxWidth, int fontId, const char* text, float x, float y,
                 float spacing);

PointF PrintString(int fontId, const std::string& text, int x, int y, GL_Color colour);
PointF PrintStringAt(int fontId, Point pos, const std::string& text, GL_Color colour);
PointF PrintStringPlain(int fontId, const std::string& text, int x, int y);
PointF PrintStringPlain(int fontId, Point pos, const std::string& text, PrintList list);
PointF PrintStringOutlined(int fontId, Point pos, const std::string& text, GL_Color colour,
                           GL_Color outlineColour);
PointF PrintStringRight(int fontId, Point pos, const std::string& text, GL_Color colour);
PointF PrintStringRight(int fontId, const std::string& text, int x, int y, GL_Color colour);
PointF PrintStringRight(int fontId, const std::string& text, PrintList list, int x, int y);
PointF PrintStringRightOutlined(int fontId, Point pos, const std::string& text, GL_Color colour,
                                GL_Color outlineColour);
PointF PrintStringWrapped(int fontId, int maxWidth, const std::string& text, int x, int y,
                          GL_Color colour);
PointF PrintStringWrapped(int fontId, Point pos, int maxWidth, const std::string& text,
                          GL_Color colour);
PointF PrintStringWrapped(int fontId, int maxWidth, const std::string& text, int x, int y,
                          float spacing, GL_Color colour);
PointF PrintStringWrapped(int fontId, int maxWidth, const std::string& text, int x, int y);
PointF PrintStringWrappedRight(int fontId, int maxWidth, const std::string& text, int x, int y,
                               GL_Color colour);
PointF PrintStringWrappedRight(int fontId, int maxWidth, const std::string& text, int x, int y,
                               float spacing, GL_Color colour);
// The colour forms also make their colour the line colour (strike-through, last-glyph box).
PointF PrintStringWrappedCentered(int fontId, int maxWidth, const std::string& text, int x, int y,
                                  GL_Color colour);
PointF PrintStringWrappedCentered(int fontId, int maxWidth, const std::string& text, int x, int y,
                                  float spacing, GL_Color colour);
PointF PrintStringWrappedCentered(int fontId, Point pos, int maxWidth, const std::string& text,
                                  GL_Color colour);
PointF PrintStringWrappedCentered(int fontId, Point pos, int maxWidth, const std::string& text,
                                  float spacing, GL_Color colour);
PointF PrintStringWrappedCentered(int fontId, Point pos, int maxWidth, const std::string& text);
// Also centred vertically on pos.y.
PointF PrintStringWrappedCenteredXY(int fontId, Point pos, int maxWidth, const std::string& text,
                                    GL_Color colour);
PointF PrintStringWrappedCenteredXY(int fontId, Point pos, int maxWidth, const std::string& text,
                                    float spacing, GL_Color colour);
PointF PrintStringWrappedCenteredXY(int fontId, Point pos, int maxWidth, const std::string& text,
                                    PrintList list);
PointF PrintStringCentered(int fontId, Point pos, const std::string& text, GL_Color colour);
PointF PrintStringCentered(int fontId, const std::string& text, int x, int y, GL_Color colour);
PointF PrintStringCentered(int fontId, const std::string& text, PrintList list, int x, int y);
PointF PrintStringCentered(int fontId, Point pos, const std::string& text, PrintList list);
PointF PrintStringCenteredOutlined(int fontId, Point pos, const std::string& text, GL_Color colour,
                                   GL_Color outlineColour);
PointF PrintStringCenteredXY(int fontId, Point pos, const std::string& text, GL_Color colour);

// The size the text would take; nothing is drawn.
PointF GetTextSize(int fontId, int maxWidth, const std::string& text);
PointF GetTextSize(int fontId, int maxWidth, const std::string& text, float spacing);
// The rows that the glyphs of a one-line text cover, as (top, bottom) below the y it would be
// printed at; (0, 0) for a text without glyphs.
PointF GetTextInkRows(int fontId, const std::string& text);

// The scripts' "PrintText".
Point PrintText(int fontId, const char* text, float x, float y, GL_Color colour);

// Switches.
void SetTextOutlinePass(bool on);
void SetTextStrikethrough(bool on);
void SetTextLastGlyphBox(bool on);
void SetTextRightToLeft(bool on);  // on by default
// The language used to pick fonts, spacing and Thai and Arabic handling; 0: the game's.
void SetTextLanguage(int language);
int GetTextLanguage();
void SetTextNoBreakInBrackets(bool on);
bool GetTextNoBreakInBrackets();

// Makes c (0-1 scale) the colour of the following text quads.
void ApplyTintedTextColor(GL_Color c);

// Wraps every occurrence of word as "<==color=" + colourName + "==>" word "<==restore_color==>".
std::string ColourWord(std::string text, const std::string& word, const std::string& colourName);
