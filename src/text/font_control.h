#pragma once
// Font sets per language and scale, and the named text styles of the scripts. Until the font
// files and the style script are read, there is nothing to load, free or forget.

class FontControl {
 public:
  // Reads the text styles from the style script.
  static void LoadStyleScript();
  // Releases every loaded font.
  static void FreeAllFonts();
  // Forgets the resolved styles, so that the next lookup follows the large-font settings.
  static void ClearStyleCache();
};
