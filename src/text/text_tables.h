#pragma once
// Language text tables: text keys resolved in the chosen language, and the bridges to the
// scripts' own text functions. Until the tables ship with the data, loading them finds nothing.

#include <string>

// Loads the text tables of every language; a start-up step.
void InitLanguageTexts();
// The language whose table answers look-ups, by name ("English" until set).
void SetCurrentLanguageName(const std::string& name);

// The scripts' "GetText" (key and three arguments; "" for unused ones): the text to show for a
// key. A failed call gives "".
std::string GetText(const std::string& key, const std::string& a, const std::string& b,
                    const std::string& c);
// The scripts' "GetDialogText"; "" when the call fails.
std::string GetDialogText(const std::string& key);
// The scripts' "IsText"; false when the call fails or its answer is not a boolean.
bool IsText(const std::string& key);
