#include "text/text_tables.h"

void InitLanguageTexts() {}
