#include "app/languages.h"

namespace {
int gLanguage = 0;  // English until the language tables arrive
}

void ApplyLanguage() { gLanguage = 0; }
int GetLanguage() { return gLanguage; }
